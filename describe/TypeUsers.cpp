// SPDX-License-Identifier: MIT
#include "TypeUsers.h"

#include "TextRules.h"

#include <string>

namespace {

// A flags type is also named by its enum, as a Qt developer writes it: Qt::AlignmentFlag.
bool RecordIsNamed(const TypeInfoRecord* record, std::string_view name) {
  if (record == nullptr) return false;
  if (SameTextAscii(RecordName(record), name)) return true;
  if (RecordKind(record) != tkFlags) return false;
  const EnumeratorData data = ReadEnumeratorData(record);
  const std::string_view scope = RecordName(data.ScopeRecord);
  return name.size() == scope.size() + 2 + data.EnumName.size() && SameTextAscii(name.substr(0, scope.size()), scope) &&
         name.substr(scope.size(), 2) == "::" && SameTextAscii(name.substr(scope.size() + 2), data.EnumName);
}

bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == ':';
}

// Whether `name` stands in `declared` as a whole name, as the double-click jump reads a word.
bool HoldsWholeName(std::string_view declared, std::string_view name) {
  if (name.empty()) return false;
  for (std::size_t at = 0; at + name.size() <= declared.size(); ++at) {
    if (!SameTextAscii(declared.substr(at, name.size()), name)) continue;
    const bool startsWord = at == 0 || !IsNameCharacter(declared[at - 1]);
    const std::size_t end = at + name.size();
    if (startsWord && (end == declared.size() || !IsNameCharacter(declared[end]))) return true;
  }
  return false;
}

// The type sought, by the name given and, when that names a flags type whose enum is no type of
// its own, by the flags type's other name too: Qt::Alignment is Qt::AlignmentFlag.
struct SoughtType {
  std::string_view Name;
  std::string OtherName;  // empty when there is none
};

const TypeInfoRecord* RecordNamed(std::span<const CatalogEntry> entries, std::string_view name) {
  const std::size_t at = FindTextAscii(entries.size(), name, [&entries](std::size_t i) { return entries[i].Name; });
  return at < entries.size() ? entries[at].Record : nullptr;
}

SoughtType SoughtTypeNamed(std::span<const CatalogEntry> entries, std::string_view name) {
  const TypeInfoRecord* record = RecordNamed(entries, name);
  if (record == nullptr || RecordKind(record) != tkFlags) return {name, {}};
  const EnumeratorData data = ReadEnumeratorData(record);
  const std::string enumName = std::string(RecordName(data.ScopeRecord)) + "::" + std::string(data.EnumName);
  std::string other = SameTextAscii(RecordName(record), name) ? enumName : std::string(RecordName(record));
  if (RecordNamed(entries, other) != record) other.clear();
  return {name, std::move(other)};
}

// Whether a declared C++ type ("const QWidget*", "QList<QAction*>", "QFlags<Qt::AlignmentFlag>")
// names the type sought by either of its names.
bool DeclarationMentions(std::string_view declared, const SoughtType& sought) {
  return HoldsWholeName(declared, sought.Name) || HoldsWholeName(declared, sought.OtherName);
}

// A property's type: its record, or the declared type that a Qt property's record is named by
// ("QAbstractItemModel*", "QFlags<QColorDialog::ColorDialogOption>").
bool PropertyTypeMentions(const PropertyRecord* property, const SoughtType& sought) {
  const TypeInfoRecord* type = PropertyTypeRecord(property);
  return RecordIsNamed(type, sought.Name) || (type != nullptr && DeclarationMentions(RecordName(type), sought));
}

bool AnyEnumeratorIsNamed(const EnumeratorList& list, std::string_view name) {
  for (int i = 0; i < list.Count; ++i)
    if (RecordIsNamed(EnumeratorAt(list, i), name)) return true;
  return false;
}

// A meta-object class uses the enumerators it and its ancestors declare, and the types of its
// methods' parameters and results, each method's named as the member.
void AddMetaObjectUses(std::vector<TypeUse>& uses, const CatalogEntry& entry, const SoughtType& sought) {
  for (const TypeInfoRecord* cls : MetaObjectChain(entry.Record))
    if (AnyEnumeratorIsNamed(ReadClassMetaData(cls).OwnEnumerators, sought.Name)) uses.push_back({entry.Name, "enumerator", {}});
  ForEachListedMethod(entry.Record, [&](const MetaMethod& method) {
    bool usesType = DeclarationMentions(method.ReturnTypeName, sought);
    ForEachParameter(method, [&](const MetaParameter& parameter) {
      usesType = usesType || DeclarationMentions(parameter.TypeName, sought);
    });
    if (usesType) uses.push_back({entry.Name, "method", method.Name});
  });
}

void AddClassUses(std::vector<TypeUse>& uses, const CatalogEntry& entry, const SoughtType& sought) {
  const ClassData data = ReadClassData(entry.Record);
  if (data.PropertyCount > 0) {
    std::vector<const PropertyRecord*> slots(static_cast<std::size_t>(data.PropertyCount));
    CollectProperties(entry.Record, slots.data());
    for (const PropertyRecord* property : slots)
      if (property != nullptr && PropertyTypeMentions(property, sought))
        uses.push_back({entry.Name, "property", PropertyName(property)});
  }
  if (RecordIsNamed(data.ParentRecord, sought.Name)) uses.push_back({entry.Name, "parent", {}});
  if (HasMetaData(entry.Record)) AddMetaObjectUses(uses, entry, sought);
}

void AddMethodUses(std::vector<TypeUse>& uses, const CatalogEntry& entry, std::string_view name) {
  const MethodData data = ReadMethodData(entry.Record);
  const std::uint8_t* result = ForEachParameter(data, [&](const MethodParameter& parameter) {
    if (SameTextAscii(parameter.ParameterTypeName, name)) uses.push_back({entry.Name, "parameter", parameter.ParameterName});
  });
  if (data.MethodKind == mkFunction && SameTextAscii(typeinfo::ReadShortString(result), name))
    uses.push_back({entry.Name, "result type", {}});
}

}  // namespace

std::vector<TypeUse> TypeUses(std::span<const CatalogEntry> entries, std::string_view name) {
  std::vector<TypeUse> uses;
  const SoughtType sought = SoughtTypeNamed(entries, name);
  for (const CatalogEntry& entry : entries) {
    if (entry.Record == nullptr) continue;
    switch (RecordKind(entry.Record)) {
      case tkClass: AddClassUses(uses, entry, sought); break;
      case tkSet:
        if (RecordIsNamed(ReadSetData(entry.Record).CompType, name)) uses.push_back({entry.Name, "element type", {}});
        break;
      case tkEnumeration: {
        const TypeInfoRecord* base = ReadOrdinalData(entry.Record).BaseRecord;
        if (base != entry.Record && RecordIsNamed(base, name)) uses.push_back({entry.Name, "base", {}});
        break;
      }
      case tkMethod: AddMethodUses(uses, entry, name); break;
      case tkNamespace:
        if (AnyEnumeratorIsNamed(ReadNamespaceData(entry.Record).Enumerators, name)) uses.push_back({entry.Name, "enumerator", {}});
        break;
      case tkEnumerator:
      case tkFlags:
        if (RecordIsNamed(ReadEnumeratorData(entry.Record).ScopeRecord, name)) uses.push_back({entry.Name, "scope", {}});
        break;
      default: break;
    }
  }
  return uses;
}
