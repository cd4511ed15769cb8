// SPDX-License-Identifier: MIT
#include "TypeJson.h"

#include "JsonStream.h"
#include "MetaWords.h"
#include "PlatformEnumerations.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Writes a type record as a JSON object straight into the stream: WriteTypeJson puts the name and
// kind, then WriteKindFields picks the writer for that kind. Set element types and, where
// ancestors are asked for, class parents come back through WriteNestedType to WriteTypeJson, so
// the output nests as deep as the records refer to each other. The stream checks nothing, so each
// Key needs one value after it and each Begin its End. Optional values are mostly written as null
// rather than left out, which keeps the keys of a kind the same.
void WriteOrdinalFields(JsonStream& json, const TypeInfoRecord* record) {
  const OrdinalData data = ReadOrdinalData(record);
  json.Member("ordType", OrdTypeName(data.StorageType));
  json.Key("range");
  json.BeginObject();
  json.Member("low", data.RangeLow);
  json.Member("high", data.RangeHigh);
  json.EndObject();
  // Integer and character kinds end here; an enumeration goes on to its base and values.
  if (RecordKind(record) != tkEnumeration) return;
  // An enumeration without a base record is named as its own base.
  json.Member("base", data.BaseRecord != nullptr ? RecordName(data.BaseRecord) : RecordName(record));
  json.Key("values");
  json.BeginArray();
  // Both ends are included. The 64-bit counter can step past a high end of 2147483647, where a
  // 32-bit one would overflow and the loop could not end.
  for (std::int64_t v = data.RangeLow; v <= data.RangeHigh; ++v) {
    json.BeginObject();
    json.Member("value", v);
    json.Member("name", EnumValueName(record, static_cast<std::int32_t>(v)));
    json.EndObject();
  }
  json.EndArray();
}

// A type that the record refers to, as a nested object of its own; null for none.
void WriteNestedType(JsonStream& json, std::string_view key, const TypeInfoRecord* record, bool includeAncestors) {
  json.Key(key);
  if (record != nullptr)
    WriteTypeJson(json, record, includeAncestors);
  else
    json.Null();
}

// ForEachOwnMetaProperty in index order: the records keep the table in listing order.
template <typename Visit>
void ForEachOwnMetaPropertyByIndex(const TypeInfoRecord* cls, Visit visit) {
  std::vector<std::pair<const PropertyRecord*, PropertyAttributes>> own;
  ForEachOwnMetaProperty(cls, [&](const PropertyRecord* property, const PropertyAttributes& attributes) {
    own.emplace_back(property, attributes);
  });
  // Only the index is compared, and std::sort promises no order among equal ones, so the order is
  // settled only while the indexes within a class differ.
  std::sort(own.begin(), own.end(), [](const auto& a, const auto& b) { return PropertyIndex(a.first) < PropertyIndex(b.first); });
  for (const auto& [property, attributes] : own) visit(property, attributes);
}

// Everything a meta-object property's attribute entry keeps.
void WritePropertyAttributes(JsonStream& json, const PropertyAttributes& entry) {
  json.Member("readable", (entry.Attributes & paReadable) != 0);
  json.Member("writable", (entry.Attributes & paWritable) != 0);
  json.Member("constant", (entry.Attributes & paConstant) != 0);
  json.Member("designable", (entry.Attributes & paDesignable) != 0);
  for (const PropertyAttributeWord& word : UnusualPropertyAttributeWords())
    json.Member(word.Json, (entry.Attributes & word.Bit) != 0);
  // Revision 0 means none here.
  if (entry.Revision != 0)
    json.Member("revision", RevisionText(entry.Revision));
  else
    json.NullMember("revision");
  if (!entry.NotifySignal.empty())
    json.Member("notify", entry.NotifySignal);
  else
    json.NullMember("notify");
}

// What every listed property says first: its index, name, type and whether it is an event.
void WritePropertyHead(JsonStream& json, const PropertyRecord* property, bool event) {
  const TypeInfoRecord* type = PropertyTypeRecord(property);
  json.Member("index", PropertyIndex(property));
  json.Member("name", PropertyName(property));
  // A property without a type record keeps the key, with an empty string for its type.
  json.Member("type", type != nullptr ? RecordName(type) : std::string_view());
  json.Member("event", event);
}

// A meta-object class's properties by index, its ancestors' first, each with the class that
// declares it; one that a class further down declares again is marked shadowed.
void WriteMetaProperties(JsonStream& json, const TypeInfoRecord* record) {
  json.BeginArray();
  // Sorting is done class by class, so an ancestor's properties stay ahead of those of the classes
  // below it.
  for (const TypeInfoRecord* cls : MetaObjectChain(record))
    ForEachOwnMetaPropertyByIndex(cls, [&](const PropertyRecord* property, const PropertyAttributes& attributes) {
      json.BeginObject();
      WritePropertyHead(json, property, false);
      json.Member("class", RecordName(cls));
      WritePropertyAttributes(json, attributes);
      json.Member("shadowed", PropertyDeclaredAgainBelow(PropertyName(property), cls, record));
      json.EndObject();
    });
  json.EndArray();
}

// Has CollectProperties fill a table of `count` slots and writes the filled ones in slot order.
// The collector gets a bare pointer without a length, so `count` has to be the record's own
// property count. A property is an event when its type is of kind tkMethod.
void WriteProperties(JsonStream& json, const TypeInfoRecord* record, std::int16_t count) {
  json.BeginArray();
  // A negative count cast to size_t would ask for an enormous table; it is taken as no slots.
  std::vector<const PropertyRecord*> slots(static_cast<std::size_t>(count > 0 ? count : 0));
  if (count > 0) CollectProperties(record, slots.data());
  for (const PropertyRecord* property : slots) {
    if (property == nullptr) continue;  // an index no record carries: nothing to say about it
    const TypeInfoRecord* type = PropertyTypeRecord(property);
    json.BeginObject();
    WritePropertyHead(json, property, type != nullptr && RecordKind(type) == tkMethod);
    json.EndObject();
  }
  json.EndArray();
}

// Writes names only and leaves the brackets to the caller, so that the lists of a whole class
// chain can run together in one array.
void WriteEnumeratorNames(JsonStream& json, const EnumeratorList& list) {
  for (int i = 0; i < list.Count; ++i) json.String(RecordName(EnumeratorAt(list, i)));
}

// Adds to an array the caller has open; each entry names its class, because the entries of the
// whole chain end up in the same array.
void WriteClassInfo(JsonStream& json, const TypeInfoRecord* cls) {
  ForEachClassInfo(ReadClassMetaData(cls), [&](const ClassInfo& info) {
    json.BeginObject();
    json.Member("name", info.Name);
    json.Member("value", info.Value);
    json.Member("class", RecordName(cls));
    json.EndObject();
  });
}

void WriteMetaMethod(JsonStream& json, const MetaMethod& method, const TypeInfoRecord* cls) {
  json.BeginObject();
  json.Member("kind", MethodKindWordsOf(method.MethodKind).Json);
  json.Member("access", AccessWord(method.Access));
  json.Member("name", method.Name);
  json.Key("parameters");
  json.BeginArray();
  ForEachParameter(method, [&](const MetaParameter& parameter, int position) {
    json.BeginObject();
    json.Member("name", parameter.Name);
    json.Member("type", parameter.TypeName);
    // With 3 parameters of which 1 has a default, the test is position > 2: counting positions
    // from 1, only the third is marked.
    json.Member("default", position > method.ParameterCount - method.DefaultCount);
    json.EndObject();
  });
  json.EndArray();
  // An empty return type name becomes null, so a script need not tell an empty text from a missing
  // type.
  if (!method.ReturnTypeName.empty())
    json.Member("resultType", method.ReturnTypeName);
  else
    json.NullMember("resultType");
  json.Member("const", (method.Flags & mfConst) != 0);
  if (method.Revision != 0)
    json.Member("revision", RevisionText(method.Revision));
  else
    json.NullMember("revision");
  json.Member("class", RecordName(cls));
  json.EndObject();
}

// A meta-object class's enumerators, class info and methods, its ancestors' first.
void WriteMetaObjectFields(JsonStream& json, const TypeInfoRecord* record) {
  // Read once for the two loops below; the methods come from ForEachListedMethod, which hands over
  // the class with each method.
  const std::vector<const TypeInfoRecord*> chain = MetaObjectChain(record);
  json.Key("enumerators");
  json.BeginArray();
  for (const TypeInfoRecord* cls : chain) WriteEnumeratorNames(json, ReadClassMetaData(cls).OwnEnumerators);
  json.EndArray();
  json.Key("classInfo");
  json.BeginArray();
  for (const TypeInfoRecord* cls : chain) WriteClassInfo(json, cls);
  json.EndArray();
  json.Key("methods");
  json.BeginArray();
  ForEachListedMethod(record, [&json](const MetaMethod& method, const TypeInfoRecord* cls) { WriteMetaMethod(json, method, cls); });
  json.EndArray();
}

void WriteEnumeratorFields(JsonStream& json, const TypeInfoRecord* record) {
  const EnumeratorData data = ReadEnumeratorData(record);
  json.Member("scope", RecordName(data.ScopeRecord));
  json.Member("enumName", data.EnumName);
  json.Member("scoped", data.Scoped);
  json.Member("unsigned", data.Unsigned);
  json.Key("keys");
  json.BeginArray();
  ForEachKey(data, [&](const EnumeratorKey& key) {
    json.BeginObject();
    json.Member("key", key.Key);
    json.Key("value");
    if (data.Unsigned)
      json.Unsigned(static_cast<std::uint32_t>(key.Value));
    else
      json.Number(key.Value);
    json.EndObject();
  });
  json.EndArray();
}

void WriteWideOrdinalFields(JsonStream& json, const TypeInfoRecord* record) {
  const WideOrdinalData data = ReadWideOrdinalData(record);
  json.Member("ordType", OrdTypeName(data.StorageType));
  json.Key("range");
  json.BeginObject();
  if (data.Unsigned) {
    json.Member("low", data.RangeLow);
    json.Member("high", data.RangeHigh);
  } else {
    // Member picks signed or unsigned digits from the static type, so this cast decides the
    // output: a value with all 64 bits set reads -1 here.
    json.Member("low", static_cast<std::int64_t>(data.RangeLow));
    json.Member("high", static_cast<std::int64_t>(data.RangeHigh));
  }
  json.EndObject();
}

// HasMetaData chooses between the two ways of listing properties and, after the ancestors, adds
// the enumerators, class info and methods. "propertyCount" is taken from the class data and not
// counted from the entries written, so it need not equal the length of "properties":
// WriteProperties, for one, skips empty slots.
void WriteClassFields(JsonStream& json, const TypeInfoRecord* record, bool includeAncestors) {
  const ClassData data = ReadClassData(record);
  json.Member("unit", data.UnitName);
  json.Member("propertyCount", data.PropertyCount);
  json.Key("properties");
  if (HasMetaData(record))
    WriteMetaProperties(json, record);
  else
    WriteProperties(json, record, data.PropertyCount);
  json.Key("ancestors");
  json.BeginArray();
  // Starts at the parent, so the class itself is not in the list and a root class gives []. Only a
  // null parent ends the walk.
  for (const TypeInfoRecord* cls = data.ParentRecord; cls != nullptr; cls = ReadClassData(cls).ParentRecord)
    json.String(RecordName(cls));
  json.EndArray();
  if (HasMetaData(record)) WriteMetaObjectFields(json, record);
  // Passing true on makes each parent carry its own parent in turn, until the root writes null.
  if (includeAncestors) WriteNestedType(json, "parent", data.ParentRecord, true);
}

void WriteParameterFlags(JsonStream& json, std::uint8_t flags) {
  json.BeginArray();
  // The words follow the order of the table, not of the bits in the record; a set bit that the
  // table lacks leaves no trace, and no set bits give [].
  for (const ParameterFlagWord& word : ParameterFlagWords())
    if (flags & word.Bit) json.String(word.Word);
  json.EndArray();
}

void WriteMethodFields(JsonStream& json, const TypeInfoRecord* record) {
  const MethodData data = ReadMethodData(record);
  json.Member("methodKind", EnumValueName(MethodKindRecord(), data.MethodKind));
  json.Key("parameters");
  json.BeginArray();
  // The walk returns the pointer from which a function's result type is read, so the parameters
  // have to be visited before "resultType" can be written.
  const std::uint8_t* result = ForEachParameter(data, [&](const MethodParameter& parameter) {
    json.BeginObject();
    json.Key("flags");
    WriteParameterFlags(json, parameter.ParameterFlags);
    json.Member("name", parameter.ParameterName);
    json.Member("type", parameter.ParameterTypeName);
    json.EndObject();
  });
  json.EndArray();
  // The returned pointer is read as a short string for mkFunction alone; every other method kind
  // gets null without touching it.
  if (data.MethodKind == mkFunction)
    json.Member("resultType", typeinfo::ReadShortString(result));
  else
    json.NullMember("resultType");
}

void WriteValueTypeFields(JsonStream& json, const TypeInfoRecord* record) {
  // An id of 0 is written as null, so that it is not taken for a real id.
  if (ReadMetaTypeId(record) != 0)
    json.Member("metaTypeId", ReadMetaTypeId(record));
  else
    json.NullMember("metaTypeId");
  json.Member("size", ReadValueTypeSize(record));
}

void WriteNamespaceFields(JsonStream& json, const TypeInfoRecord* record) {
  const NamespaceData data = ReadNamespaceData(record);
  json.Member("unit", data.UnitName);
  json.Key("enumerators");
  json.BeginArray();
  WriteEnumeratorNames(json, data.Enumerators);
  json.EndArray();
}

// Adds members to the object that WriteTypeJson has open, so it writes no brackets around them. A
// kind without a case adds nothing, and its object then holds just "name" and "kind".
void WriteKindFields(JsonStream& json, const TypeInfoRecord* record, bool includeAncestors) {
  switch (RecordKind(record)) {
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkEnumeration: WriteOrdinalFields(json, record); break;
    // The first byte of the kind data is the ordinal of the float type, turned into its name
    // through the enumeration's record; for tkString the same byte is the maximum length.
    case tkFloat: json.Member("floatType", EnumValueName(FloatTypeRecord(), typeinfo::ReadU8(KindData(record)))); break;
    case tkString: json.Member("maxLength", typeinfo::ReadU8(KindData(record))); break;
    case tkSet: {
      const SetData data = ReadSetData(record);
      json.Member("ordType", OrdTypeName(data.StorageType));
      WriteNestedType(json, "elementType", data.CompType, includeAncestors);
      break;
    }
    case tkClass: WriteClassFields(json, record, includeAncestors); break;
    case tkMethod: WriteMethodFields(json, record); break;
    case tkNamespace: WriteNamespaceFields(json, record); break;
    case tkEnumerator:
    case tkFlags: WriteEnumeratorFields(json, record); break;
    case tkValueType: WriteValueTypeFields(json, record); break;
    case tkInt64: WriteWideOrdinalFields(json, record); break;
    default: break;
  }
}

}  // namespace

// Also the point of recursion for nested types. It opens and closes its own object, so it can
// stand wherever the stream takes a value: after a key, in an array or at the very start. The
// record must not be null; WriteNestedType checks that before it calls.
void WriteTypeJson(JsonStream& json, const TypeInfoRecord* record, bool includeAncestors) {
  json.BeginObject();
  json.Member("name", RecordName(record));
  json.Member("kind", TypeKindName(RecordKind(record)));
  WriteKindFields(json, record, includeAncestors);
  json.EndObject();
}

std::string JsonText(const nlohmann::ordered_json& document) {
  return document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}
