// SPDX-License-Identifier: MIT
// A meta-object class against its other build: members matched by name, methods by name and
// parameter types; a member that moved up into an ancestor of the chain is not gone.
#include "ComparisonSteps.h"

#include "LineWriter.h"
#include "MemberListings.h"
#include "MetaWords.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace comparison {
namespace {

// Compares one class's meta-object in two builds and adds a change to a ChangeList for each
// difference it finds. CompareMetaClasses runs the steps one after the other, and their order is
// the order of the changes in the list. The steps for members gather each side into a map by name,
// walk the old map for what is gone or different, then the new map for what was added; the maps
// are sorted, so the order of declaration does not show in the result. Keys and many values are
// views of the records' text, so both libraries' records must stay alive during a comparison,
// while the ChangeList makes copies of its own.
std::string_view ParentName(const TypeInfoRecord* classRecord) {
  const TypeInfoRecord* parent = ReadClassData(classRecord).ParentRecord;
  return parent ? RecordName(parent) : std::string_view{};
}

// The class itself is not tested. Parents without a meta-object count too, unlike in
// MetaAncestors, because a superclass is compared by name alone.
bool InChainAbove(const TypeInfoRecord* classRecord, std::string_view name) {
  for (const TypeInfoRecord* c = ReadClassData(classRecord).ParentRecord; c; c = ReadClassData(c).ParentRecord)
    if (RecordName(c) == name) return true;
  return false;
}

// Tells a class slipped into the chain from a real change of superclass. If Button had the parent
// Widget and now has Control, whose parent is Widget, then Widget is still found above the new
// Button and the row is SuperclassInserted, from "Widget" to "Control". If Widget is nowhere above
// it, the row is SuperclassChanged.
void CompareSuperclasses(const TypeInfoRecord* older, const TypeInfoRecord* newer, ChangeList& changes) {
  const std::string_view oldParent = ParentName(older), newParent = ParentName(newer);
  if (oldParent == newParent) return;
  // A class that had no superclass loses nothing by getting one. The reverse, a superclass gone
  // altogether, has a name that is not found above and so counts as changed.
  const bool chainKept = oldParent.empty() || InChainAbove(newer, oldParent);
  changes.Add(chainKept ? ChangeRow::SuperclassInserted : ChangeRow::SuperclassChanged, "Parent", {},
              oldParent.empty() ? "none" : oldParent, newParent.empty() ? "none" : newParent);
}

struct Property {
  std::string_view Type;
  PropertyAttributes Attributes;
};

// Inherited properties are left out, so that a change in a base class is told once, at that base,
// and not again at each class below it.
std::map<std::string_view, Property> OwnProperties(const TypeInfoRecord* classRecord) {
  std::map<std::string_view, Property> properties;
  ForEachOwnMetaProperty(classRecord, [&](const PropertyRecord* property, const PropertyAttributes& attributes) {
    // emplace keeps the entry that is there, so of two properties with the same name the first one
    // counts.
    properties.emplace(PropertyName(property), Property{RecordName(PropertyTypeRecord(property)), attributes});
  });
  return properties;
}

// Builds each ancestor's map anew until one holds the name, which is paid only for properties that
// the newer class no longer declares. Only the name is matched, not the type or the attributes.
bool AncestorHasProperty(const TypeInfoRecord* classRecord, std::string_view name) {
  for (const TypeInfoRecord* ancestor : MetaAncestors(classRecord))
    if (OwnProperties(ancestor).contains(name)) return true;
  return false;
}

// The attributes whose loss or gain is a row of its own, each with its description word.
struct AttributeRows {
  std::uint16_t Bit;
  std::string_view Word;
  // Lost is for a bit that was set and is now clear, Gained for the reverse; neither says which of
  // the two is incompatible.
  ChangeRow Lost, Gained;
};
// For constant, final and required the compatible row stands under Lost, since a property that
// stops being final is NoLongerFinal. The last five attributes share one pair of rows and are told
// apart only by Word in the change's values, as in "stored" to "not stored". NOTIFY is not here,
// because it has a signal name to compare and not just a bit.
constexpr std::array kAttributeRows{
    AttributeRows{paReadable, "readable", ChangeRow::ReadLost, ChangeRow::ReadAdded},
    AttributeRows{paWritable, "writable", ChangeRow::WriteLost, ChangeRow::WriteAdded},
    AttributeRows{paResettable, "resettable", ChangeRow::ResetLost, ChangeRow::ResetAdded},
    AttributeRows{paConstant, "constant", ChangeRow::NoLongerConstant, ChangeRow::BecameConstant},
    AttributeRows{paFinal, "final", ChangeRow::NoLongerFinal, ChangeRow::BecameFinal},
    AttributeRows{paRequired, "required", ChangeRow::NoLongerRequired, ChangeRow::BecameRequired},
    AttributeRows{paDesignable, "designable", ChangeRow::AttributeLost, ChangeRow::AttributeAdded},
    AttributeRows{paScriptable, "scriptable", ChangeRow::AttributeLost, ChangeRow::AttributeAdded},
    AttributeRows{paStored, "stored", ChangeRow::AttributeLost, ChangeRow::AttributeAdded},
    AttributeRows{paUser, "user", ChangeRow::AttributeLost, ChangeRow::AttributeAdded},
    AttributeRows{paBindable, "bindable", ChangeRow::AttributeLost, ChangeRow::AttributeAdded},
};

std::string Either(bool set, std::string_view word) { return set ? std::string(word) : "not " + std::string(word); }

std::string NotifyText(std::string_view signal) { return signal.empty() ? "no notify" : "notify " + std::string(signal); }

// Each difference becomes a change of its own, so one property can add several: its type first,
// then the attributes in the order of kAttributeRows, then the signal and the revision.
void CompareProperty(std::string_view name, const Property& older, const Property& newer, ChangeList& changes) {
  if (older.Type != newer.Type) changes.Add(ChangeRow::PropertyTypeChanged, "Property", name, older.Type, newer.Type);
  for (const AttributeRows& row : kAttributeRows) {
    // Storing the masked number as a bool makes both sides plain true or false, whichever bit it
    // was.
    const bool was = older.Attributes.Attributes & row.Bit, is = newer.Attributes.Attributes & row.Bit;
    if (was != is) changes.Add(was ? row.Lost : row.Gained, "Property", name, Either(was, row.Word), Either(is, row.Word));
  }
  const std::string_view oldNotify = older.Attributes.NotifySignal, newNotify = newer.Attributes.NotifySignal;
  // The names differ here, so at most one of them is empty and the three cases cover everything:
  // none to "changed" is NotifyAdded, "changed" to none is NotifyLost, and "changed" to
  // "textChanged" is NotifyChanged.
  if (oldNotify != newNotify)
    changes.Add(oldNotify.empty()   ? ChangeRow::NotifyAdded
                : newNotify.empty() ? ChangeRow::NotifyLost
                                    : ChangeRow::NotifyChanged,
                "Property", name, NotifyText(oldNotify), NotifyText(newNotify));
  if (older.Attributes.Revision != newer.Attributes.Revision)
    changes.Add(ChangeRow::PropertyRevisionChanged, "Property", name, RevisionWords(older.Attributes.Revision),
                RevisionWords(newer.Attributes.Revision));
}

// Borrows the describer's own formatting, so a property reads the same here as in a description.
// The writer's output function drops what it gets, because only the text gathered in the line is
// wanted, and that is copied before the writer goes.
std::string PropertyText(const Property& property) {
  describer::LineWriter line([](void*, std::string_view) {}, nullptr);
  line.Append(property.Type);
  line.Append(' ');
  describer::AppendPropertyAttributes(line, property.Attributes);
  return std::string(line.Text());
}

// A property missing from the newer class but declared by one of its ancestors has moved up and
// can still be reached by name, so it is not told. The second pass makes no such exception: a
// property the class now declares itself is added even if an ancestor has it.
void CompareProperties(const TypeInfoRecord* older, const TypeInfoRecord* newer, ChangeList& changes) {
  const auto oldProperties = OwnProperties(older), newProperties = OwnProperties(newer);
  for (const auto& [name, property] : oldProperties) {
    const auto found = newProperties.find(name);
    if (found != newProperties.end())
      CompareProperty(name, property, found->second, changes);
    else if (!AncestorHasProperty(newer, name))
      changes.Add(ChangeRow::PropertyRemoved, "Property", name, PropertyText(property), {});
  }
  for (const auto& [name, property] : newProperties)
    if (!oldProperties.contains(name)) changes.Add(ChangeRow::PropertyAdded, "Property", name, {}, PropertyText(property));
}

std::string_view EnumeratorLabel(const TypeInfoRecord* enumerator) {
  return RecordKind(enumerator) == tkFlags ? "Flags" : "Enum";
}

// Class info has no look at the ancestors, so an entry that moved to a base class is told as
// removed here.
void CompareClassInfo(const TypeInfoRecord* older, const TypeInfoRecord* newer, ChangeList& changes) {
  std::map<std::string_view, std::string_view> oldInfo, newInfo;
  ForEachClassInfo(ReadClassMetaData(older), [&](const ClassInfo& info) { oldInfo.emplace(info.Name, info.Value); });
  ForEachClassInfo(ReadClassMetaData(newer), [&](const ClassInfo& info) { newInfo.emplace(info.Name, info.Value); });
  for (const auto& [name, value] : oldInfo) {
    const auto found = newInfo.find(name);
    if (found == newInfo.end())
      changes.Add(ChangeRow::ClassInfoRemoved, "ClassInfo", name, value, {});
    else if (found->second != value)
      changes.Add(ChangeRow::ClassInfoValueChanged, "ClassInfo", name, value, found->second);
  }
  for (const auto& [name, value] : newInfo)
    if (!oldInfo.contains(name)) changes.Add(ChangeRow::ClassInfoAdded, "ClassInfo", name, {}, value);
}

}  // namespace

// The walk goes on past a class without a meta-object instead of stopping, so the ones above it
// are still found. The class itself is not in the list.
std::vector<const TypeInfoRecord*> MetaAncestors(const TypeInfoRecord* classRecord) {
  std::vector<const TypeInfoRecord*> ancestors;
  for (const TypeInfoRecord* c = ReadClassData(classRecord).ParentRecord; c; c = ReadClassData(c).ParentRecord)
    if (RecordKind(c) == tkClass && HasMetaData(c)) ancestors.push_back(c);
  return ancestors;
}

std::string RevisionWords(std::uint16_t revision) {
  return revision == 0 ? "no revision" : "revision " + RevisionText(revision);
}

// Only the presence of a name is compared. An enumerator that both sides have adds nothing here,
// even if its keys differ or it turned from an enum into flags.
void CompareEnumeratorLists(const EnumeratorList& older, const EnumeratorList& newer, ChangeList& changes) {
  std::map<std::string_view, const TypeInfoRecord*> oldNames, newNames;
  for (int i = 0; i < older.Count; ++i) oldNames.emplace(RecordName(EnumeratorAt(older, i)), EnumeratorAt(older, i));
  for (int i = 0; i < newer.Count; ++i) newNames.emplace(RecordName(EnumeratorAt(newer, i)), EnumeratorAt(newer, i));
  for (const auto& [name, enumerator] : oldNames)
    if (!newNames.contains(name)) changes.Add(ChangeRow::EnumRemoved, EnumeratorLabel(enumerator), name, {}, {});
  for (const auto& [name, enumerator] : newNames)
    if (!oldNames.contains(name)) changes.Add(ChangeRow::EnumAdded, EnumeratorLabel(enumerator), name, {}, {});
}

// Both records must be classes with a meta-object, since their class metadata is read without
// asking HasMetaData first.
void CompareMetaClasses(const TypeInfoRecord* older, const TypeInfoRecord* newer, ChangeList& changes) {
  CompareSuperclasses(older, newer, changes);
  CompareProperties(older, newer, changes);
  CompareEnumeratorLists(ReadClassMetaData(older).OwnEnumerators, ReadClassMetaData(newer).OwnEnumerators, changes);
  CompareClassInfo(older, newer, changes);
  CompareMethods(older, newer, changes);
}

}  // namespace comparison
