// SPDX-License-Identifier: MIT
#include "TypeJson.h"

#include "MetaWords.h"
#include "PlatformEnumerations.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

std::string Text(std::string_view text) { return std::string(text); }

void AddOrdinalFields(Json& out, const TypeInfoRecord* record) {
  const OrdinalData data = ReadOrdinalData(record);
  out["ordType"] = Text(OrdTypeName(data.StorageType));
  out["range"] = {{"low", data.RangeLow}, {"high", data.RangeHigh}};
  if (RecordKind(record) != tkEnumeration) return;
  out["base"] = data.BaseRecord != nullptr ? Text(RecordName(data.BaseRecord)) : Text(RecordName(record));
  Json values = Json::array();
  for (std::int64_t v = data.RangeLow; v <= data.RangeHigh; ++v)
    values.push_back({{"value", v}, {"name", Text(EnumValueName(record, static_cast<std::int32_t>(v)))}});
  out["values"] = std::move(values);
}

void AddSetFields(Json& out, const TypeInfoRecord* record, bool includeAncestors) {
  const SetData data = ReadSetData(record);
  out["ordType"] = Text(OrdTypeName(data.StorageType));
  out["elementType"] = data.CompType != nullptr ? TypeJson(data.CompType, includeAncestors) : Json();
}

// ForEachOwnMetaProperty in index order: the records keep the table in listing order.
template <typename Visit>
void ForEachOwnMetaPropertyByIndex(const TypeInfoRecord* cls, Visit visit) {
  std::vector<std::pair<const PropertyRecord*, PropertyAttributes>> own;
  ForEachOwnMetaProperty(cls, [&](const PropertyRecord* property, const PropertyAttributes& attributes) {
    own.emplace_back(property, attributes);
  });
  std::sort(own.begin(), own.end(), [](const auto& a, const auto& b) { return PropertyIndex(a.first) < PropertyIndex(b.first); });
  for (const auto& [property, attributes] : own) visit(property, attributes);
}

// Everything a meta-object property's attribute entry keeps.
void AddPropertyAttributes(Json& out, const PropertyAttributes& entry) {
  out["readable"] = (entry.Attributes & paReadable) != 0;
  out["writable"] = (entry.Attributes & paWritable) != 0;
  out["constant"] = (entry.Attributes & paConstant) != 0;
  out["designable"] = (entry.Attributes & paDesignable) != 0;
  for (const PropertyAttributeWord& word : UnusualPropertyAttributeWords())
    out[word.Json] = (entry.Attributes & word.Bit) != 0;
  out["revision"] = entry.Revision != 0 ? Json(RevisionText(entry.Revision)) : Json();
  out["notify"] = entry.NotifySignal.empty() ? Json() : Json(Text(entry.NotifySignal));
}

// A meta-object class's properties by index, its ancestors' first, each with the class that
// declares it; one that a class further down declares again is marked shadowed.
Json MetaPropertiesJson(const TypeInfoRecord* record) {
  Json properties = Json::array();
  for (const TypeInfoRecord* cls : MetaObjectChain(record))
    ForEachOwnMetaPropertyByIndex(cls, [&](const PropertyRecord* property, const PropertyAttributes& attributes) {
      const TypeInfoRecord* type = PropertyTypeRecord(property);
      Json item = {{"index", PropertyIndex(property)},
                   {"name", Text(PropertyName(property))},
                   {"type", type != nullptr ? Text(RecordName(type)) : std::string()},
                   {"event", false},
                   {"class", Text(RecordName(cls))}};
      AddPropertyAttributes(item, attributes);
      item["shadowed"] = PropertyDeclaredAgainBelow(PropertyName(property), cls, record);
      properties.push_back(std::move(item));
    });
  return properties;
}

Json PropertiesJson(const TypeInfoRecord* record, std::int16_t count) {
  Json properties = Json::array();
  if (count <= 0) return properties;
  std::vector<const PropertyRecord*> slots(static_cast<std::size_t>(count));
  CollectProperties(record, slots.data());
  for (const PropertyRecord* property : slots) {
    if (property == nullptr) continue;  // an index no record carries: nothing to say about it
    const TypeInfoRecord* type = PropertyTypeRecord(property);
    Json item = {{"index", PropertyIndex(property)},
                 {"name", Text(PropertyName(property))},
                 {"type", type != nullptr ? Text(RecordName(type)) : std::string()},
                 {"event", type != nullptr && RecordKind(type) == tkMethod}};
    properties.push_back(std::move(item));
  }
  return properties;
}

Json EnumeratorNames(const EnumeratorList& list, Json names = Json::array()) {
  for (int i = 0; i < list.Count; ++i) names.push_back(Text(RecordName(EnumeratorAt(list, i))));
  return names;
}

Json ClassInfoJson(const TypeInfoRecord* cls, Json infos) {
  ForEachClassInfo(ReadClassMetaData(cls), [&](const ClassInfo& info) {
    infos.push_back({{"name", Text(info.Name)}, {"value", Text(info.Value)}, {"class", Text(RecordName(cls))}});
  });
  return infos;
}

Json MetaMethodJson(const MetaMethod& method, const TypeInfoRecord* cls) {
  Json parameters = Json::array();
  ForEachParameter(method, [&](const MetaParameter& parameter, int position) {
    parameters.push_back({{"name", Text(parameter.Name)},
                          {"type", Text(parameter.TypeName)},
                          {"default", position > method.ParameterCount - method.DefaultCount}});
  });
  return {{"kind", MethodKindWordsOf(method.MethodKind).Json},
          {"access", AccessWord(method.Access)},
          {"name", Text(method.Name)},
          {"parameters", std::move(parameters)},
          {"resultType", method.ReturnTypeName.empty() ? Json() : Json(Text(method.ReturnTypeName))},
          {"const", (method.Flags & mfConst) != 0},
          {"revision", method.Revision != 0 ? Json(RevisionText(method.Revision)) : Json()},
          {"class", Text(RecordName(cls))}};
}

// A meta-object class's enumerators, class info and methods, its ancestors' first.
void AddMetaObjectFields(Json& out, const TypeInfoRecord* record) {
  Json enumerators = Json::array(), classInfo = Json::array(), methods = Json::array();
  for (const TypeInfoRecord* cls : MetaObjectChain(record)) {
    enumerators = EnumeratorNames(ReadClassMetaData(cls).OwnEnumerators, std::move(enumerators));
    classInfo = ClassInfoJson(cls, std::move(classInfo));
  }
  ForEachListedMethod(record, [&methods](const MetaMethod& method, const TypeInfoRecord* cls) {
    methods.push_back(MetaMethodJson(method, cls));
  });
  out["enumerators"] = std::move(enumerators);
  out["classInfo"] = std::move(classInfo);
  out["methods"] = std::move(methods);
}

void AddEnumeratorFields(Json& out, const TypeInfoRecord* record) {
  const EnumeratorData data = ReadEnumeratorData(record);
  out["scope"] = Text(RecordName(data.ScopeRecord));
  out["enumName"] = Text(data.EnumName);
  out["scoped"] = data.Scoped;
  out["unsigned"] = data.Unsigned;
  Json keys = Json::array();
  ForEachKey(data, [&](const EnumeratorKey& key) {
    const Json value = data.Unsigned ? Json(static_cast<std::uint32_t>(key.Value)) : Json(key.Value);
    keys.push_back({{"key", Text(key.Key)}, {"value", value}});
  });
  out["keys"] = std::move(keys);
}

void AddWideOrdinalFields(Json& out, const TypeInfoRecord* record) {
  const WideOrdinalData data = ReadWideOrdinalData(record);
  out["ordType"] = Text(OrdTypeName(data.StorageType));
  if (data.Unsigned)
    out["range"] = {{"low", data.RangeLow}, {"high", data.RangeHigh}};
  else
    out["range"] = {{"low", static_cast<std::int64_t>(data.RangeLow)}, {"high", static_cast<std::int64_t>(data.RangeHigh)}};
}

void AddClassFields(Json& out, const TypeInfoRecord* record, bool includeAncestors) {
  const ClassData data = ReadClassData(record);
  out["unit"] = Text(data.UnitName);
  out["propertyCount"] = data.PropertyCount;
  out["properties"] = HasMetaData(record) ? MetaPropertiesJson(record) : PropertiesJson(record, data.PropertyCount);
  Json ancestors = Json::array();
  for (const TypeInfoRecord* cls = data.ParentRecord; cls != nullptr; cls = ReadClassData(cls).ParentRecord)
    ancestors.push_back(Text(RecordName(cls)));
  out["ancestors"] = std::move(ancestors);
  if (HasMetaData(record)) AddMetaObjectFields(out, record);
  if (includeAncestors)
    out["parent"] = data.ParentRecord != nullptr ? TypeJson(data.ParentRecord, true) : Json();
}

Json ParameterFlagsJson(std::uint8_t flags) {
  Json words = Json::array();
  for (const ParameterFlagWord& word : ParameterFlagWords())
    if (flags & word.Bit) words.push_back(word.Word);
  return words;
}

void AddMethodFields(Json& out, const TypeInfoRecord* record) {
  const MethodData data = ReadMethodData(record);
  out["methodKind"] = Text(EnumValueName(MethodKindRecord(), data.MethodKind));
  Json parameters = Json::array();
  const std::uint8_t* result = ForEachParameter(data, [&](const MethodParameter& parameter) {
    parameters.push_back({{"flags", ParameterFlagsJson(parameter.ParameterFlags)},
                          {"name", Text(parameter.ParameterName)},
                          {"type", Text(parameter.ParameterTypeName)}});
  });
  out["parameters"] = std::move(parameters);
  out["resultType"] = data.MethodKind == mkFunction ? Json(Text(typeinfo::ReadShortString(result))) : Json();
}

}  // namespace

nlohmann::ordered_json TypeJson(const TypeInfoRecord* record, bool includeAncestors) {
  Json out;
  const std::uint8_t kind = RecordKind(record);
  out["name"] = Text(RecordName(record));
  out["kind"] = Text(TypeKindName(kind));
  switch (kind) {
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkEnumeration: AddOrdinalFields(out, record); break;
    case tkFloat: out["floatType"] = Text(EnumValueName(FloatTypeRecord(), typeinfo::ReadU8(KindData(record)))); break;
    case tkString: out["maxLength"] = typeinfo::ReadU8(KindData(record)); break;
    case tkSet: AddSetFields(out, record, includeAncestors); break;
    case tkClass: AddClassFields(out, record, includeAncestors); break;
    case tkMethod: AddMethodFields(out, record); break;
    case tkNamespace: {
      const NamespaceData data = ReadNamespaceData(record);
      out["unit"] = Text(data.UnitName);
      out["enumerators"] = EnumeratorNames(data.Enumerators);
      break;
    }
    case tkEnumerator:
    case tkFlags: AddEnumeratorFields(out, record); break;
    case tkValueType:
      out["metaTypeId"] = ReadMetaTypeId(record) != 0 ? Json(ReadMetaTypeId(record)) : Json();
      out["size"] = ReadValueTypeSize(record);
      break;
    case tkInt64: AddWideOrdinalFields(out, record); break;
    default: break;
  }
  return out;
}

nlohmann::ordered_json TypesDocument(std::span<const CatalogEntry> entries, bool includeAncestors,
                                     std::string_view library) {
  Json types = Json::array();
  for (const CatalogEntry& entry : entries)
    if (entry.Record != nullptr) types.push_back(TypeJson(entry.Record, includeAncestors));
  Json document = {{"$schema", Text(kDocumentSchema)}};
  if (!library.empty()) document["library"] = Text(library);
  document["types"] = std::move(types);
  return document;
}

std::string JsonText(const nlohmann::ordered_json& document) {
  return document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}
