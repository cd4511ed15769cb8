#include "TypeUses.h"

#include "TextRules.h"

#include <string>

namespace {

bool Names(const TypeInfoRecord* record, std::string_view name) {
  return record != nullptr && SameTextAscii(RecordName(record), name);
}

void AddClassUses(std::vector<TypeUse>& uses, const CatalogEntry& entry, std::string_view name) {
  const ClassData data = ReadClassData(entry.Record);
  if (data.PropertyCount > 0) {
    std::vector<const PropertyRecord*> slots(static_cast<std::size_t>(data.PropertyCount));
    CollectProperties(entry.Record, slots.data());
    for (const PropertyRecord* property : slots)
      if (property != nullptr && Names(PropertyTypeRecord(property), name))
        uses.push_back({entry.Name, "property", PropertyName(property)});
  }
  if (Names(data.ParentRecord, name)) uses.push_back({entry.Name, "parent", {}});
}

void AddMethodUses(std::vector<TypeUse>& uses, const CatalogEntry& entry, std::string_view name) {
  const MethodData data = ReadMethodData(entry.Record);
  const std::uint8_t* at = data.Parameters;
  for (int i = 0; i < data.ParameterCount; ++i) {
    const MethodParameter parameter = ReadMethodParameter(at);
    if (SameTextAscii(parameter.ParameterTypeName, name)) uses.push_back({entry.Name, "parameter", parameter.ParameterName});
    at = parameter.Next;
  }
  if (data.MethodKind == mkFunction && SameTextAscii(typeinfo::ReadShortString(at), name))
    uses.push_back({entry.Name, "result type", {}});
}

}  // namespace

std::vector<TypeUse> TypeUses(std::span<const CatalogEntry> entries, std::string_view name) {
  std::vector<TypeUse> uses;
  for (const CatalogEntry& entry : entries) {
    if (entry.Record == nullptr) continue;
    switch (RecordKind(entry.Record)) {
      case tkClass: AddClassUses(uses, entry, name); break;
      case tkSet:
        if (Names(ReadSetData(entry.Record).CompType, name)) uses.push_back({entry.Name, "element type", {}});
        break;
      case tkEnumeration: {
        const TypeInfoRecord* base = ReadOrdinalData(entry.Record).BaseRecord;
        if (base != entry.Record && Names(base, name)) uses.push_back({entry.Name, "base", {}});
        break;
      }
      case tkMethod: AddMethodUses(uses, entry, name); break;
      default: break;
    }
  }
  return uses;
}

std::string TypeUsesText(const std::vector<TypeUse>& uses) {
  std::string text;
  for (const TypeUse& use : uses) {
    text.append(use.User).append("\t").append(use.How);
    if (!use.Member.empty()) text.append("\t").append(use.Member);
    text.push_back('\n');
  }
  return text;
}

nlohmann::ordered_json TypeUsesJson(std::string_view name, const std::vector<TypeUse>& uses) {
  nlohmann::ordered_json usedBy = nlohmann::ordered_json::array();
  for (const TypeUse& use : uses) {
    nlohmann::ordered_json item = {{"type", std::string(use.User)}, {"how", std::string(use.How)}};
    if (!use.Member.empty()) item["member"] = std::string(use.Member);
    usedBy.push_back(std::move(item));
  }
  return {{"name", std::string(name)}, {"usedBy", std::move(usedBy)}};
}
