#include "MemberListings.h"

#include "MetaWords.h"
#include "TextRules.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <vector>

using describer::AppendDecimal;
using describer::AppendLabel;

namespace {
constexpr std::int32_t kPropertyLabelWidth = 24;
}  // namespace

void EmitValueLines(std::int32_t depth, const TypeInfoRecord* enumeration, LineSink sink, void* context) {
  const OrdinalData data = ReadOrdinalData(enumeration);
  std::string line, label;
  for (std::int64_t v = data.RangeLow; v <= data.RangeHigh; ++v) {
    line.clear();
    label.assign("Value ");
    AppendDecimal(label, v);
    AppendLabel(line, depth, label);
    line += EnumValueName(enumeration, static_cast<std::int32_t>(v));
    sink(context, line);
  }
}

void EnumValueList(std::string& out, const TypeInfoRecord* enumeration) {
  // Booleans read as their type name alone, the class library's and Qt's.
  if (RecordName(enumeration) == "Boolean" || RecordName(enumeration) == "bool") return;
  const OrdinalData data = ReadOrdinalData(enumeration);
  out += '(';
  for (std::int64_t v = data.RangeLow; v <= data.RangeHigh; ++v) {
    out += EnumValueName(enumeration, static_cast<std::int32_t>(v));
    out += v == data.RangeHigh ? ")" : ", ";
  }
}

void ParameterFlagWords(std::string& out, std::uint8_t flags) {
  if (flags & pfConst) out += "const ";
  if (flags & pfVar) out += "var ";
  if (flags & pfArray) out += "array ";
}

void ParameterList(std::string& out, const TypeInfoRecord* method) {
  const MethodData data = ReadMethodData(method);
  if (data.ParameterCount > 0) out += '(';
  const std::uint8_t* entry = data.Parameters;
  for (int i = 1; i <= data.ParameterCount; ++i) {
    const MethodParameter parameter = ReadMethodParameter(entry);
    ParameterFlagWords(out, parameter.ParameterFlags);
    out += parameter.ParameterName;
    out += ": ";
    out += parameter.ParameterTypeName;
    out += i == data.ParameterCount ? ")" : "; ";
    entry = parameter.Next;
  }
  if (data.MethodKind == mkFunction) {
    out += ": ";
    out += typeinfo::ReadShortString(entry);
  }
  out += ';';
}

static void AppendPropertyLine(std::string& line, std::string& label, std::int32_t depth, const PropertyRecord* property) {
  const TypeInfoRecord* type = PropertyTypeRecord(property);
  const std::uint8_t kind = RecordKind(type);
  line.clear();
  AppendBlanks(line, 2 * std::int64_t{depth});
  label.assign(kind == tkMethod ? "Event " : "Property ");
  label += PropertyName(property);
  label += ": ";
  if (label.size() > kShortStringMax) label.resize(kShortStringMax);
  AppendPadRight(line, label, kPropertyLabelWidth);
  line += RecordName(type);
  line += ' ';
  switch (kind) {
    case tkEnumeration: EnumValueList(line, type); break;
    case tkSet: {
      const TypeInfoRecord* element = ReadSetData(type).CompType;
      if (RecordKind(element) == tkEnumeration) EnumValueList(line, element);
      break;
    }
    case tkMethod: ParameterList(line, type); break;
    default: break;
  }
}

void EmitPropertyLines(std::int32_t depth, const TypeInfoRecord* classRecord, std::int32_t propertyCount,
                       LineSink sink, void* context) {
  if (propertyCount <= 0) return;
  // The slots live on the stack for every class of a real library; a larger one gets a heap
  // array. Either way they are released when a failure passes through.
  constexpr std::int32_t kStackSlots = 256;
  const PropertyRecord* stackSlots[kStackSlots];
  std::unique_ptr<const PropertyRecord*[]> heapSlots;
  const PropertyRecord** slots = stackSlots;
  if (propertyCount > kStackSlots) {
    heapSlots = std::make_unique<const PropertyRecord*[]>(static_cast<std::size_t>(propertyCount));
    slots = heapSlots.get();
  }
  CollectProperties(classRecord, slots);
  InsertionSort(slots, propertyCount, CompareProperties);
  // A meta-object class's properties carry attributes, found by property index.
  std::unique_ptr<const std::uint8_t*[]> attributes;
  if (HasMetaData(classRecord)) {
    attributes = std::make_unique<const std::uint8_t*[]>(static_cast<std::size_t>(propertyCount));
    CollectPropertyAttributes(classRecord, attributes.get());
  }

  std::string line, label;
  line.reserve(256);
  for (std::int32_t i = 0; i < propertyCount; ++i) {
    const PropertyRecord* property = slots[i];
    AppendPropertyLine(line, label, depth, property);
    if (attributes && attributes[PropertyIndex(property)] != nullptr)
      describer::AppendPropertyAttributes(line, ReadPropertyAttributes(attributes[PropertyIndex(property)]));
    sink(context, line);
  }
}

int CompareProperties(const PropertyRecord* a, const PropertyRecord* b) {
  const std::uint8_t kindA = RecordKind(PropertyTypeRecord(a));
  const std::uint8_t kindB = RecordKind(PropertyTypeRecord(b));
  if (kindA != kindB) return kindA == tkMethod ? 1 : -1;
  return CompareTextAscii(PropertyName(a), PropertyName(b));
}

void InsertionSort(const PropertyRecord** slots, std::int32_t count, PropertyComparison compare) {
  for (std::int32_t i = 1; i < count; ++i) {
    const PropertyRecord* x = slots[i];
    std::int32_t j = i;
    while (j > 0 && compare(slots[j - 1], x) > 0) {
      slots[j] = slots[j - 1];
      --j;
    }
    slots[j] = x;
  }
}

namespace describer {

void AppendPropertyAttributes(std::string& out, const PropertyAttributes& entry) {
  const bool readable = entry.Attributes & paReadable, writable = entry.Attributes & paWritable;
  out += readable && writable ? "writable" : readable ? "read-only" : writable ? "write-only" : "no access";
  if (entry.Attributes & paConstant) out += ", constant";
  for (const PropertyAttributeWord& word : UnusualPropertyAttributeWords())
    if (((entry.Attributes & word.Bit) != 0) == word.UnusualWhenSet) {
      out += ", ";
      out += word.UnusualText;
    }
  if (entry.Revision != 0) out += ", revision " + RevisionText(entry.Revision);
  if (!entry.NotifySignal.empty()) {
    out += ", notify ";
    out += entry.NotifySignal;
  }
  out += entry.Attributes & paDesignable ? ", designable" : ", not designable";
}

void AppendMetaMethod(std::string& out, const MetaMethod& method) {
  if (method.Access == maPrivate) out += "private ";
  else if (method.Access == maProtected) out += "protected ";
  if (!method.ReturnTypeName.empty()) {
    out += method.ReturnTypeName;
    out += ' ';
  }
  out += method.Name;
  out += '(';
  const std::uint8_t* entry = method.Parameters;
  for (int i = 1; i <= method.ParameterCount; ++i) {
    const MetaParameter parameter = ReadMetaParameter(entry);
    entry = parameter.Next;
    out += parameter.TypeName;
    out += ' ';
    // moc keeps no name for a parameter left unnamed in the declaration.
    if (parameter.Name.empty()) {
      out += "arg";
      AppendDecimal(out, i);
    } else {
      out += parameter.Name;
    }
    if (i > method.ParameterCount - method.DefaultCount) out += " = ...";
    if (i < method.ParameterCount) out += ", ";
  }
  out += ')';
  if (method.Flags & mfConst) out += " const";
  if (method.Revision != 0) out += " revision " + RevisionText(method.Revision);
}

void EmitEnumeratorLines(std::string& line, std::int32_t depth, std::uint16_t count,
                         std::span<const EnumeratorList> lists, LineSink sink, void* context) {
  if (count == 0) return;
  line.clear();
  AppendLabel(line, depth, "Enumerators");
  AppendDecimal(line, count);
  sink(context, line);
  for (const EnumeratorList& list : lists)
    for (int i = 0; i < list.Count; ++i) {
      const TypeInfoRecord* enumerator = EnumeratorAt(list, i);
      line.clear();
      AppendLabel(line, depth, RecordKind(enumerator) == tkFlags ? "Flags" : "Enum");
      line += RecordName(enumerator);
      sink(context, line);
    }
}

namespace {

void EmitMetaPropertyLines(std::string& line, std::int32_t depth, const TypeInfoRecord* classRecord,
                           const TypeInfoRecord* described, LineSink sink, void* context) {
  std::vector<std::pair<const PropertyRecord*, PropertyAttributes>> shown;
  ForEachOwnMetaProperty(classRecord, [&](const PropertyRecord* property, const PropertyAttributes& attributes) {
    if (!PropertyDeclaredAgainBelow(PropertyName(property), classRecord, described)) shown.emplace_back(property, attributes);
  });
  if (shown.empty()) return;
  std::stable_sort(shown.begin(), shown.end(),
                   [](const auto& a, const auto& b) { return CompareTextAscii(PropertyName(a.first), PropertyName(b.first)) < 0; });
  line.clear();
  AppendLabel(line, depth, "Properties");
  AppendDecimal(line, static_cast<std::int64_t>(shown.size()));
  sink(context, line);
  std::string label;
  for (const auto& [property, attributes] : shown) {
    AppendPropertyLine(line, label, depth, property);
    AppendPropertyAttributes(line, attributes);
    sink(context, line);
  }
}

void EmitClassInfoLines(std::string& line, std::int32_t depth, const ClassMetaData& meta, LineSink sink,
                        void* context) {
  const std::uint8_t* entry = meta.ClassInfos;
  for (int i = 0; i < meta.ClassInfoCount; ++i) {
    const ClassInfo info = ReadClassInfo(entry);
    entry = info.Next;
    line.clear();
    AppendLabel(line, depth, "ClassInfo");
    line += info.Name;
    line += " = ";
    line += info.Value;
    sink(context, line);
  }
}

}  // namespace

void EmitMetaClassLines(std::string& line, std::int32_t depth, const TypeInfoRecord* classRecord,
                        const TypeInfoRecord* described, LineSink sink, void* context) {
  EmitMetaPropertyLines(line, depth, classRecord, described, sink, context);
  const ClassMetaData meta = ReadClassMetaData(classRecord);
  EmitEnumeratorLines(line, depth, meta.OwnEnumerators.Count, {&meta.OwnEnumerators, 1}, sink, context);
  EmitClassInfoLines(line, depth, meta, sink, context);
  if (meta.OwnMethodCount == 0) return;
  line.clear();
  AppendLabel(line, depth, "Methods");
  AppendDecimal(line, meta.OwnMethodCount);
  sink(context, line);
  const std::uint8_t* entry = meta.OwnMethods;
  for (int i = 0; i < meta.OwnMethodCount; ++i) {
    const MetaMethod method = ReadMetaMethod(entry);
    entry = method.Next;
    line.clear();
    AppendLabel(line, depth, MethodKindWordsOf(method.MethodKind).Label);
    AppendMetaMethod(line, method);
    sink(context, line);
  }
}

void DescribeEnumerator(std::string& line, std::int32_t depth, const TypeInfoRecord* enumerator, LineSink sink,
                        void* context) {
  const EnumeratorData data = ReadEnumeratorData(enumerator);
  const bool flags = RecordKind(enumerator) == tkFlags;
  line.clear();
  AppendLabel(line, depth, "Scope");
  line += RecordName(data.ScopeRecord);
  sink(context, line);

  line.clear();
  AppendLabel(line, depth, "Declaration");
  if (flags) {
    std::string_view name = RecordName(enumerator);
    if (const auto colons = name.rfind("::"); colons != std::string_view::npos) name.remove_prefix(colons + 2);
    line += "flags ";
    line += name;
    line += " of ";
  }
  line += data.Scoped ? "enum class " : "enum ";
  line += data.EnumName;
  sink(context, line);

  std::string label;
  const std::uint8_t* entry = data.Keys;
  for (int i = 0; i < data.KeyCount; ++i) {
    const EnumeratorKey key = ReadEnumeratorKey(entry);
    entry = key.Next;
    label.assign("Value ");
    // Bits, and an unsigned enum's numbers from the high bit up, read as unsigned hexadecimal.
    if (flags || (data.Unsigned && key.Value < 0)) {
      char digits[16];
      const auto result = std::to_chars(digits, digits + sizeof digits, static_cast<std::uint32_t>(key.Value), 16);
      label += "0x";
      label.append(digits, result.ptr);
    } else {
      AppendDecimal(label, key.Value);
    }
    line.clear();
    AppendLabel(line, depth, label);
    line += key.Key;
    sink(context, line);
  }
}

}  // namespace describer
