#include "Describer.h"

#include "MemberListings.h"
#include "PlatformEnumerations.h"
#include "TextRules.h"

#include <algorithm>
#include <charconv>

bool IncludeAncestors = true;

namespace describer {

constexpr std::int32_t kLabelWidth = 16;
void AppendLabel(std::string& out, std::int32_t depth, std::string_view label) {
  AppendBlanks(out, 2 * std::int64_t{depth});
  const std::size_t start = out.size();
  out += label;
  out += ": ";
  AppendBlanks(out, kLabelWidth - static_cast<std::int64_t>(out.size() - start));
}

void AppendDecimal(std::string& out, std::int64_t value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

void AppendWideDecimal(std::string& out, std::uint64_t bits, bool isUnsigned) {
  char digits[24];
  const auto result = isUnsigned ? std::to_chars(digits, digits + sizeof digits, bits)
                                 : std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(bits));
  out.append(digits, result.ptr);
}

namespace {

struct Sink {
  LineSink Send;
  void* Context;
  void operator()(const std::string& line) const { Send(Context, line); }
};

// `described` is the record of depth 0, whose chain decides which of a property name's
// declarations Qt resolves to.
void Describe(std::string& line, std::int32_t depth, std::string_view requestedName, const TypeInfoRecord* record,
              const TypeInfoRecord* described, const Sink& sink);

// One "Label: value" line where the value is an enumeration value name.
void SendNamedValue(std::string& line, std::int32_t depth, std::string_view label, const TypeInfoRecord* enumeration,
                    std::int32_t value, const Sink& sink) {
  line.clear();
  AppendLabel(line, depth, label);
  line += EnumValueName(enumeration, value);
  sink(line);
}

void DescribeKind(std::string& line, std::int32_t depth, const TypeInfoRecord* record, const TypeInfoRecord* described,
                  const Sink& sink) {
  switch (RecordKind(record)) {
    case tkInteger:
    case tkChar:
    case tkWChar: {
      const OrdinalData data = ReadOrdinalData(record);
      SendNamedValue(line, depth, "Type", OrdTypeRecord(), data.StorageType, sink);
      line.clear();
      AppendLabel(line, depth, "Range");
      AppendDecimal(line, data.RangeLow);
      line += " to ";
      AppendDecimal(line, data.RangeHigh);
      sink(line);
      break;
    }
    case tkEnumeration:
      SendNamedValue(line, depth, "Type", OrdTypeRecord(), ReadOrdinalData(record).StorageType, sink);
      EmitValueLines(depth, record, sink.Send, sink.Context);
      break;
    case tkFloat:
      SendNamedValue(line, depth, "Type", FloatTypeRecord(), typeinfo::ReadU8(KindData(record)), sink);
      break;
    case tkString:
      line.clear();
      AppendLabel(line, depth, "MaxLength");
      AppendDecimal(line, typeinfo::ReadU8(KindData(record)));
      sink(line);
      break;
    case tkSet: {
      const SetData data = ReadSetData(record);
      SendNamedValue(line, depth, "Type", OrdTypeRecord(), data.StorageType, sink);
      if (RecordKind(data.CompType) == tkEnumeration)
        EmitValueLines(depth, data.CompType, sink.Send, sink.Context);
      else
        Describe(line, depth + 1, "CompType", data.CompType, described, sink);
      break;
    }
    case tkClass: {
      const ClassData data = ReadClassData(record);
      line.clear();
      AppendLabel(line, depth, "UnitName");
      line += data.UnitName;
      sink(line);
      if (HasMetaData(record)) {
        EmitMetaClassLines(line, depth, record, described, sink.Send, sink.Context);
      } else if (data.PropertyCount > 0) {
        line.clear();
        AppendLabel(line, depth, "Properties");
        AppendDecimal(line, data.PropertyCount);
        sink(line);
        EmitPropertyLines(depth, record, data.PropertyCount, sink.Send, sink.Context);
      }
      if (data.ParentRecord != nullptr && IncludeAncestors) {
        const std::string_view parentName = RecordName(data.ParentRecord);
        line.clear();
        AppendLabel(line, depth, "Parent");
        line += parentName;
        sink(line);
        Describe(line, depth + 1, parentName, data.ParentRecord, described, sink);
      }
      break;
    }
    case tkMethod: {
      SendNamedValue(line, depth, "MethodKind", MethodKindRecord(), ReadMethodData(record).MethodKind, sink);
      line.clear();
      AppendLabel(line, depth, "Parameters");
      ParameterList(line, record);
      sink(line);
      break;
    }
    case tkNamespace: {
      const NamespaceData data = ReadNamespaceData(record);
      line.clear();
      AppendLabel(line, depth, "UnitName");
      line += data.UnitName;
      sink(line);
      EmitEnumeratorLines(line, depth, data.Enumerators.Count, {&data.Enumerators, 1}, sink.Send, sink.Context);
      break;
    }
    case tkEnumerator:
    case tkFlags:
      DescribeEnumerator(line, depth, record, sink.Send, sink.Context);
      break;
    case tkValueType:
      // An id handed out at run time differs between processes: none is shown.
      if (ReadMetaTypeId(record) != 0) {
        line.clear();
        AppendLabel(line, depth, "MetaTypeId");
        AppendDecimal(line, ReadMetaTypeId(record));
        sink(line);
      }
      if (ReadValueTypeSize(record) != 0) {
        line.clear();
        AppendLabel(line, depth, "Size");
        AppendDecimal(line, ReadValueTypeSize(record));
        sink(line);
      }
      break;
    case tkInt64: {
      const WideOrdinalData data = ReadWideOrdinalData(record);
      line.clear();
      AppendLabel(line, depth, "Type");
      line += OrdTypeName(data.StorageType);
      sink(line);
      line.clear();
      AppendLabel(line, depth, "Range");
      AppendWideDecimal(line, data.RangeLow, data.Unsigned);
      line += " to ";
      AppendWideDecimal(line, data.RangeHigh, data.Unsigned);
      sink(line);
      break;
    }
    default:  // tkUnknown, tkLString, tkLWString, tkVariant and unknown kinds: nothing more
      break;
  }
}

void Describe(std::string& line, std::int32_t depth, std::string_view requestedName, const TypeInfoRecord* record,
              const TypeInfoRecord* described, const Sink& sink) {
  if (depth == 0) {
    line.clear();
    AppendLabel(line, 0, requestedName);
    sink(line);
  }
  // The record's name lives in the record, so the buffer can be rewritten while it is read.
  const std::string_view ownName = RecordName(record);
  if (requestedName != ownName) {
    line.clear();
    AppendLabel(line, depth, "Name");
    line += ownName;
    sink(line);
  }
  line.clear();
  AppendLabel(line, depth, "Kind");
  line += TypeKindName(RecordKind(record));
  sink(line);
  DescribeKind(line, depth, record, described, sink);
  if (depth == 1) sink.Send(sink.Context, {});
}

}  // namespace
}  // namespace describer

void DescribeType(std::int32_t depth, std::string_view requestedName, const TypeInfoRecord* record, LineSink sink,
                  void* context) {
  std::string line;
  line.reserve(256);
  // The requested name may point into a caller's buffer; keep it apart from the line buffer.
  describer::Describe(line, depth, requestedName, record, record, describer::Sink{sink, context});
}

std::string FormatLabel(std::int32_t depth, std::string_view label) {
  std::string result;
  describer::AppendLabel(result, depth, label);
  return result;
}
