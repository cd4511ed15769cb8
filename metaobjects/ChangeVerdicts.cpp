// SPDX-License-Identifier: MIT
#include "ChangeVerdicts.h"

#include <array>
#include <cstddef>

namespace {

using enum ChangeRow;
// Gives each kind of change its mark, its verdict and its two texts, in one constant table, and
// answers lookups in it. The position in the table is the key: VerdictOf turns a ChangeRow into an
// index and reads that element without a search. This works only while the rows stand in the
// enum's order, so a check run at compile time walks the table and stops the build when a row is
// missing or misplaced. What is handed out refers to the table itself, which lives for the whole
// run.
constexpr ChangeMark kAdded = ChangeMark::Added, kRemoved = ChangeMark::Removed, kChanged = ChangeMark::Changed;
// These fill Incompatible, so true is the bad verdict. An added row keeps and a removed row breaks
// throughout the table; for a changed row the verdict has to be decided case by case.
constexpr bool kBreaks = true, kKeeps = false;

// A new change needs an enumerator in ChangeRow and a row at the same position here; the array
// takes its length from the rows. Verdicts of a pair depend on the direction: losing READ breaks
// and gaining it keeps, while for CONSTANT, FINAL and REQUIRED it is the gain that breaks. Some
// rows are the compatible exception to a wider one, as SuperclassInserted is to SuperclassChanged,
// DefaultedParameterAdded to ParametersChanged and MethodBecameSlot to MethodKindChanged, so a
// comparison must choose between them with care.
constexpr std::array kVerdicts{
    ChangeVerdict{TypeAdded, kAdded, kKeeps, "type-added", "a type added"},
    ChangeVerdict{TypeRemoved, kRemoved, kBreaks, "type-removed", "a type removed"},
    ChangeVerdict{KindChanged, kChanged, kBreaks, "kind-changed", "a type became another kind of type"},
    ChangeVerdict{SuperclassChanged, kChanged, kBreaks, "superclass-changed",
                  "the superclass changed, and the old one left the chain"},
    ChangeVerdict{SuperclassInserted, kChanged, kKeeps, "superclass-inserted",
                  "a class put between a class and its superclass, which stays in the chain"},
    ChangeVerdict{PropertyAdded, kAdded, kKeeps, "property-added", "a property added"},
    ChangeVerdict{PropertyRemoved, kRemoved, kBreaks, "property-removed", "a property removed or renamed"},
    ChangeVerdict{PropertyTypeChanged, kChanged, kBreaks, "property-type-changed", "a property's type changed"},
    ChangeVerdict{ReadLost, kChanged, kBreaks, "read-lost", "a property lost READ"},
    ChangeVerdict{ReadAdded, kChanged, kKeeps, "read-added", "a property got READ"},
    ChangeVerdict{WriteLost, kChanged, kBreaks, "write-lost", "a property lost WRITE"},
    ChangeVerdict{WriteAdded, kChanged, kKeeps, "write-added", "a property got WRITE"},
    ChangeVerdict{ResetLost, kChanged, kBreaks, "reset-lost", "a property lost RESET"},
    ChangeVerdict{ResetAdded, kChanged, kKeeps, "reset-added", "a property got RESET"},
    ChangeVerdict{NotifyLost, kChanged, kBreaks, "notify-lost", "a property lost NOTIFY"},
    ChangeVerdict{NotifyAdded, kChanged, kKeeps, "notify-added", "a property got NOTIFY"},
    ChangeVerdict{NotifyChanged, kChanged, kBreaks, "notify-changed", "a property's NOTIFY signal changed"},
    ChangeVerdict{BecameConstant, kChanged, kBreaks, "became-constant", "a property became CONSTANT"},
    ChangeVerdict{NoLongerConstant, kChanged, kKeeps, "no-longer-constant", "a property is no longer CONSTANT"},
    ChangeVerdict{BecameFinal, kChanged, kBreaks, "became-final", "a property became FINAL"},
    ChangeVerdict{NoLongerFinal, kChanged, kKeeps, "no-longer-final", "a property is no longer FINAL"},
    ChangeVerdict{BecameRequired, kChanged, kBreaks, "became-required", "a property became REQUIRED"},
    ChangeVerdict{NoLongerRequired, kChanged, kKeeps, "no-longer-required", "a property is no longer REQUIRED"},
    ChangeVerdict{AttributeLost, kChanged, kBreaks, "attribute-lost",
                  "a property is no longer designable, scriptable, stored, user or bindable"},
    ChangeVerdict{AttributeAdded, kChanged, kKeeps, "attribute-added",
                  "a property became designable, scriptable, stored, user or bindable"},
    ChangeVerdict{PropertyRevisionChanged, kChanged, kKeeps, "property-revision-changed",
                  "a property's revision added, changed or removed"},
    ChangeVerdict{MethodAdded, kAdded, kKeeps, "method-added", "a signal, slot, invokable or constructor added"},
    ChangeVerdict{MethodRemoved, kRemoved, kBreaks, "method-removed",
                  "a signal, slot, invokable or constructor removed or renamed"},
    ChangeVerdict{ParametersChanged, kChanged, kBreaks, "parameters-changed",
                  "a method's parameter types or count changed"},
    ChangeVerdict{DefaultedParameterAdded, kChanged, kKeeps, "defaulted-parameter-added",
                  "a parameter with a default added to a method"},
    ChangeVerdict{DefaultAdded, kChanged, kKeeps, "default-added", "a method's parameter got a default"},
    ChangeVerdict{DefaultLost, kChanged, kBreaks, "default-lost", "a method's parameter lost its default"},
    ChangeVerdict{ResultTypeChanged, kChanged, kBreaks, "result-type-changed", "a method's result type changed"},
    ChangeVerdict{AccessNarrowed, kChanged, kBreaks, "access-narrowed", "a method's access narrowed"},
    ChangeVerdict{AccessWidened, kChanged, kKeeps, "access-widened", "a method's access widened"},
    ChangeVerdict{MethodKindChanged, kChanged, kBreaks, "method-kind-changed",
                  "a signal became a slot or an invokable, or the other way"},
    ChangeVerdict{MethodBecameSlot, kChanged, kKeeps, "method-became-slot", "an invokable became a slot"},
    ChangeVerdict{MethodRevisionChanged, kChanged, kKeeps, "method-revision-changed",
                  "a method's revision added, changed or removed"},
    ChangeVerdict{EnumAdded, kAdded, kKeeps, "enum-added", "an enum or flags added to a class"},
    ChangeVerdict{EnumRemoved, kRemoved, kBreaks, "enum-removed", "an enum or flags removed from a class"},
    ChangeVerdict{KeyAdded, kAdded, kKeeps, "key-added", "an enum key added"},
    ChangeVerdict{KeyRemoved, kRemoved, kBreaks, "key-removed", "an enum key removed or renamed"},
    ChangeVerdict{KeyValueChanged, kChanged, kBreaks, "key-value-changed", "an enum key's value changed"},
    ChangeVerdict{EnumFlagsChanged, kChanged, kBreaks, "enum-flags-changed", "an enum became flags or the other way"},
    ChangeVerdict{EnumScopeChanged, kChanged, kBreaks, "enum-scope-changed",
                  "an enum became scoped or unscoped"},
    ChangeVerdict{ClassInfoAdded, kAdded, kKeeps, "class-info-added", "a class-info entry added"},
    ChangeVerdict{ClassInfoRemoved, kRemoved, kBreaks, "class-info-removed", "a class-info entry removed or renamed"},
    ChangeVerdict{ClassInfoValueChanged, kChanged, kBreaks, "class-info-value-changed",
                  "a class-info entry's value changed"},
    ChangeVerdict{ValueTypeSizeWordSize, kChanged, kKeeps, "size-32-bit",
                  "a value type's size differs only because one side is 32-bit"},
    ChangeVerdict{LineAdded, kAdded, kKeeps, "line-added",
                  "a line added to the description of a type that has no meta-object"},
    ChangeVerdict{LineRemoved, kRemoved, kBreaks, "line-removed",
                  "a line gone from the description of a type that has no meta-object"},
};

// ChangeRow gives no explicit values, so its enumerators count up from 0 and each must equal its
// row's index. With the row of TypeRemoved left out, KindChanged, which is 2, would stand at index
// 1 and the check would fail.
constexpr bool InRowOrder() {
  for (std::size_t i = 0; i < kVerdicts.size(); ++i)
    if (static_cast<std::size_t>(kVerdicts[i].Row) != i) return false;
  return true;
}
// The order check alone would accept a table that stops too early, since the rows it has still
// match their indexes. Asking for LineRemoved, the enum's last enumerator, as the last row closes
// that gap. Whoever adds an enumerator after it must name the new one here, or a forgotten row
// would go unnoticed and VerdictOf would read past the end.
static_assert(InRowOrder() && kVerdicts.back().Row == LineRemoved, "one row per change, in ChangeRow's order");

}  // namespace

// The span views the static array, so a caller may keep it; nothing is copied.
std::span<const ChangeVerdict> ChangeVerdicts() { return kVerdicts; }

// There is no range check, so row must be one of the enum's named values and not a number cast
// from elsewhere. KindChanged, for example, is 2 and gives the third row, "kind-changed".
const ChangeVerdict& VerdictOf(ChangeRow row) { return kVerdicts[static_cast<std::size_t>(row)]; }

// It takes the flag and not a row, so it can also word a verdict that belongs to no single row.
// The view is of a literal and never dangles.
std::string_view VerdictWord(bool incompatible) { return incompatible ? "incompatible" : "compatible"; }
