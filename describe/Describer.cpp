// SPDX-License-Identifier: MIT
#include "Describer.h"

#include "LineWriter.h"
#include "MemberListings.h"
#include "PlatformEnumerations.h"

// Walks one record and sends its description line by line. Describe writes the name and kind,
// DescribeKind chooses what follows by kind, and a class's parent or a set's element type leads
// back into Describe one level deeper. One LineWriter and one `below` serve the whole walk, so a
// line must be sent before the next one is started. Lines reach the sink as they are finished, so
// a failure midway leaves the earlier ones delivered. IncludeAncestors is consulted at each class
// and decides whether the walk climbs to its parent.
bool IncludeAncestors = true;

namespace describer {
namespace {

// `below` holds the property names of the meta-object classes described so far, the chain below
// `record`: Qt resolves a name to the lowest of them.
void Describe(LineWriter& line, std::int32_t depth, std::string_view requestedName, const TypeInfoRecord* record,
              PropertiesDeclaredBelow& below);

// "Range" with both bounds.
void RangeLine(LineWriter& line, std::int32_t depth, std::int64_t low, std::int64_t high) {
  line.Start(depth, "Range");
  line.AppendDecimal(low);
  line.Append(" to ");
  line.AppendDecimal(high);
  line.Send();
}

void DescribeClass(LineWriter& line, std::int32_t depth, const TypeInfoRecord* record,
                   PropertiesDeclaredBelow& below) {
  const ClassData data = ReadClassData(record);
  line.Line(depth, "UnitName", data.UnitName);
  if (HasMetaData(record)) {
    EmitMetaClassLines(line, depth, record, below);
    // The names are added after the class's own lines, or its own properties would count as
    // declared below and be left out. Without a parent to describe, nothing would look them up.
    if (data.ParentRecord != nullptr && IncludeAncestors) below.Add(record);
  } else if (data.PropertyCount > 0) {
    line.Line(depth, "Properties", data.PropertyCount);
    EmitPropertyLines(line, depth, record, data.PropertyCount);
  }
  if (data.ParentRecord != nullptr && IncludeAncestors) {
    // Passing the parent's own name keeps Describe from adding a "Name" line, as the "Parent" line
    // already shows it.
    const std::string_view parentName = RecordName(data.ParentRecord);
    line.Line(depth, "Parent", parentName);
    Describe(line, depth + 1, parentName, data.ParentRecord, below);
  }
}

void DescribeValueType(LineWriter& line, std::int32_t depth, const TypeInfoRecord* record) {
  // An id handed out at run time differs between processes: none is shown.
  if (ReadMetaTypeId(record) != 0) line.Line(depth, "MetaTypeId", std::int64_t{ReadMetaTypeId(record)});
  // A size of zero gets no line.
  if (ReadValueTypeSize(record) != 0) line.Line(depth, "Size", std::int64_t{ReadValueTypeSize(record)});
}

void DescribeMethod(LineWriter& line, std::int32_t depth, const TypeInfoRecord* record) {
  line.Line(depth, "MethodKind", EnumValueName(MethodKindRecord(), ReadMethodData(record).MethodKind));
  // ParameterList appends to the line begun here. The line has to be sent before the next Start,
  // which empties the buffer.
  line.Start(depth, "Parameters");
  ParameterList(line, record);
  line.Send();
}

void DescribeWideOrdinal(LineWriter& line, std::int32_t depth, const TypeInfoRecord* record) {
  const WideOrdinalData data = ReadWideOrdinalData(record);
  line.Line(depth, "Type", OrdTypeName(data.StorageType));
  line.Start(depth, "Range");
  // The bounds are 64 raw bits, so RangeLine's signed numbers would not do: with all bits set, a
  // bound reads 18446744073709551615 unsigned and -1 signed.
  line.AppendWideDecimal(data.RangeLow, data.Unsigned);
  line.Append(" to ");
  line.AppendWideDecimal(data.RangeHigh, data.Unsigned);
  line.Send();
}

void DescribeKind(LineWriter& line, std::int32_t depth, const TypeInfoRecord* record, PropertiesDeclaredBelow& below) {
  switch (RecordKind(record)) {
    case tkInteger:
    case tkChar:
    case tkWChar: {
      const OrdinalData data = ReadOrdinalData(record);
      line.Line(depth, "Type", EnumValueName(OrdTypeRecord(), data.StorageType));
      RangeLine(line, depth, data.RangeLow, data.RangeHigh);
      break;
    }
    case tkEnumeration:
      line.Line(depth, "Type", EnumValueName(OrdTypeRecord(), ReadOrdinalData(record).StorageType));
      EmitValueLines(line, depth, record);
      break;
    case tkFloat:
      line.Line(depth, "Type", EnumValueName(FloatTypeRecord(), typeinfo::ReadU8(KindData(record))));
      break;
    case tkString:
      line.Line(depth, "MaxLength", std::int64_t{typeinfo::ReadU8(KindData(record))});
      break;
    case tkSet: {
      const SetData data = ReadSetData(record);
      // This is the storage of the set itself, not of its elements.
      line.Line(depth, "Type", EnumValueName(OrdTypeRecord(), data.StorageType));
      // An enumeration's values are listed at the set's own depth. Another element type gets a
      // nested description, where the label "CompType" differs from the type's name and so brings
      // out a "Name" line.
      if (RecordKind(data.CompType) == tkEnumeration)
        EmitValueLines(line, depth, data.CompType);
      else
        Describe(line, depth + 1, "CompType", data.CompType, below);
      break;
    }
    case tkClass:
      DescribeClass(line, depth, record, below);
      break;
    case tkMethod:
      DescribeMethod(line, depth, record);
      break;
    case tkNamespace: {
      const NamespaceData data = ReadNamespaceData(record);
      line.Line(depth, "UnitName", data.UnitName);
      // The single list is passed as a span of length one over the local `data`, which outlives
      // the call.
      EmitEnumeratorLines(line, depth, data.Enumerators.Count, {&data.Enumerators, 1});
      break;
    }
    case tkEnumerator:
    case tkFlags:
      DescribeEnumerator(line, depth, record);
      break;
    case tkValueType:
      DescribeValueType(line, depth, record);
      break;
    case tkInt64:
      DescribeWideOrdinal(line, depth, record);
      break;
    default:  // tkUnknown, tkLString, tkLWString, tkVariant and unknown kinds: nothing more
      break;
  }
}

void Describe(LineWriter& line, std::int32_t depth, std::string_view requestedName, const TypeInfoRecord* record,
              PropertiesDeclaredBelow& below) {
  // Only the outermost description needs a heading; a nested one follows a line of its parent. The
  // heading has a label's form: "TButton" becomes "TButton:" and eight blanks.
  if (depth == 0) {
    line.Start(0, requestedName);
    line.Send();
  }
  // The record's name lives in the record, so the buffer can be rewritten while it is read.
  const std::string_view ownName = RecordName(record);
  if (requestedName != ownName) line.Line(depth, "Name", ownName);
  line.Line(depth, "Kind", TypeKindName(RecordKind(record)));
  DescribeKind(line, depth, record, below);
  // Deeper levels return first and add no blank, so a class with ancestors at depths 1, 2 and 3
  // ends in one blank line, after the deepest ancestor.
  if (depth == 1) line.SendBlank();
}

// Keeps the one line it is sent.
void KeepLine(void* context, std::string_view line) { static_cast<std::string*>(context)->assign(line); }

}  // namespace
}  // namespace describer

void DescribeType(std::int32_t depth, std::string_view requestedName, const TypeInfoRecord* record, LineSink sink,
                  void* context) {
  // The requested name may point into a caller's buffer; it is read, never written, here.
  describer::LineWriter line(sink, context);
  // Each description starts with no names, so one call's classes never hide properties in the
  // next.
  PropertiesDeclaredBelow below;
  describer::Describe(line, depth, requestedName, record, below);
}

// Going through LineWriter::Start keeps this text equal to what real lines begin with: depth 1 and
// "Kind" give two blanks, "Kind:" and eleven blanks, 18 characters.
std::string FormatLabel(std::int32_t depth, std::string_view label) {
  std::string result;
  describer::LineWriter line(describer::KeepLine, &result);
  line.Start(depth, label);
  line.Send();
  return result;
}
