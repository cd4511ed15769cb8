// SPDX-License-Identifier: MIT
// Every kind of change a comparison of two libraries tells, with its verdict, in one table.
// The rule behind it: a change that a user of the meta-object system can notice at run time
// (a QML binding, a string-based connect, invokeMethod, a D-Bus adaptor, a saved enum key)
// is incompatible; everything else is compatible.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

enum class ChangeRow : std::uint8_t {
  TypeAdded, TypeRemoved, KindChanged,
  SuperclassChanged, SuperclassInserted,
  PropertyAdded, PropertyRemoved, PropertyTypeChanged,
  ReadLost, ReadAdded, WriteLost, WriteAdded, ResetLost, ResetAdded, NotifyLost, NotifyAdded, NotifyChanged,
  BecameConstant, NoLongerConstant, BecameFinal, NoLongerFinal, BecameRequired, NoLongerRequired,
  AttributeLost, AttributeAdded, PropertyRevisionChanged,
  MethodAdded, MethodRemoved, ParametersChanged, DefaultedParameterAdded, DefaultAdded, DefaultLost,
  ResultTypeChanged, AccessNarrowed, AccessWidened, MethodKindChanged, MethodBecameSlot, MethodRevisionChanged,
  EnumAdded, EnumRemoved, KeyAdded, KeyRemoved, KeyValueChanged, EnumFlagsChanged, EnumScopeChanged,
  ClassInfoAdded, ClassInfoRemoved, ClassInfoValueChanged,
  ValueTypeSizeWordSize,
  LineAdded, LineRemoved,
};

enum class ChangeMark : char { Added = '+', Removed = '-', Changed = '~' };

struct ChangeVerdict {
  ChangeRow Row;
  ChangeMark Mark;
  bool Incompatible;
  std::string_view Name;  // the row's name in the JSON document: "notify-lost"
  std::string_view What;  // what the row is, as the documentation's table says it
};

// The table, in the order of ChangeRow.
std::span<const ChangeVerdict> ChangeVerdicts();
const ChangeVerdict& VerdictOf(ChangeRow row);
// "incompatible" or "compatible".
std::string_view VerdictWord(bool incompatible);
