// SPDX-License-Identifier: MIT
#include "MemberListings.h"

#include "MetaWords.h"
#include "TextRules.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <vector>

namespace describer {

namespace {
// Turns type records into the text of member lines: enumeration values, properties, parameter
// lists, and the enumerators, class info and methods of meta-object classes. The Emit functions
// and DescribeEnumerator send complete lines, while the others extend a line that their caller has
// started and leave Send to it. Text goes out in stretches: Reserve an upper bound, write through
// the returned pointer, then Commit the end reached. EmitPropertyLines has to collect and order
// its properties first, whereas EmitMetaPropertyLines follows the stored order; both build the
// start of a line with AppendPropertyHead.
constexpr std::size_t kPropertyLabelWidth = 24;

// Calls `visit(value, name)` for each value of an enumeration from its RangeLow up to its
// RangeHigh, with the name EnumValueName gives it, walking the base's name list once.
template <typename Visit>
void ForEachValueName(const TypeInfoRecord* enumeration, Visit visit) {
  const OrdinalData own = ReadOrdinalData(enumeration);
  // A subrange has its own bounds but takes its names from the base record. An enumeration that is
  // its own base is read only once.
  const OrdinalData base = own.BaseRecord == enumeration ? own : ReadOrdinalData(own.BaseRecord);
  const std::uint8_t* name = base.ValueNames;
  // The value whose name `name` points at. The two advance together and the list starts with the
  // name of 0, even when RangeLow is higher.
  std::int64_t nameValue = 0;
  // The counter is 64 bits wide, so a RangeHigh of 2147483647 still ends the loop.
  for (std::int64_t v = own.RangeLow; v <= own.RangeHigh; ++v) {
    std::string_view text;
    if (v >= 0 && v <= base.RangeHigh && name != nullptr) {
      // Each name is a length byte and its characters, so a step is 1 + length. For a range 2..3
      // over "a", "bc", "d", "e", the first visit skips 2 and 3 bytes to reach "d", the second
      // skips 2 more to reach "e".
      for (; nameValue < v; ++nameValue) name += 1 + *name;
      text = typeinfo::ReadShortString(name);
    }
    // A value without a name is still visited, with empty text, so the visitor sees the whole
    // range.
    visit(v, text);
  }
}

// The label of a value line: "Value " and the value.
class ValueLabel {
 public:
  // The result views text_ and holds only until the next call on the same label. The 26 characters
  // after "Value " are enough for the longest 64-bit number, 20 with its sign.
  std::string_view Decimal(std::int64_t value) { return Finish(std::to_chars(number_, End(), value).ptr); }
  // Flags read as bits, and so do an unsigned enum's values from the high bit up: unsigned
  // hexadecimal, so a mask of the high bits is no negative number.
  std::string_view Hexadecimal(std::uint32_t value) {
    // to_chars writes no prefix, so it is put here by hand. Whatever an earlier, longer number
    // left behind lies past the returned end.
    number_[0] = '0';
    number_[1] = 'x';
    return Finish(std::to_chars(number_ + 2, End(), value, 16).ptr);
  }

 private:
  char* End() { return text_ + sizeof text_; }
  std::string_view Finish(const char* end) { return {text_, static_cast<std::size_t>(end - text_)}; }

  char text_[32] = "Value ";
  // Points just past the six characters of "Value " in this object's own buffer, so a label is to
  // be used in place: a copy's pointer would still lead to the first one's text.
  char* const number_ = text_ + 6;
};

// A property line up to its attributes: "Property " or "Event ", the name and ": ", at most a
// short string, padded; the type's name and a blank; then what the type's kind adds.
void AppendPropertyHead(LineWriter& line, std::int32_t depth, const PropertyRecord* property, std::uint8_t kind,
                        std::string_view name) {
  const TypeInfoRecord* type = PropertyTypeRecord(property);
  const std::string_view typeName = RecordName(type);
  const std::string_view word = kind == tkMethod ? std::string_view("Event ") : std::string_view("Property ");
  line.StartIndented(depth);
  // An upper bound: the label counts in full and the padding with its whole width, though only one
  // of them decides where the type name starts. "Property Caption: " has 18 characters and is
  // padded to 24.
  char* const label = line.Reserve(word.size() + name.size() + 2 + kPropertyLabelWidth + typeName.size() + 1);
  char* at = LineWriter::Put(LineWriter::PutRecordText(LineWriter::Put(label, word), name), ": ");
  at = LineWriter::PadTo(label, std::min(at, label + kShortStringMax), kPropertyLabelWidth);
  // Committed before the switch, because the lists below reserve room of their own at the end of
  // the line.
  line.Commit(LineWriter::Put(LineWriter::PutRecordText(at, typeName), ' '));
  switch (kind) {
    case tkEnumeration: EnumValueList(line, type); break;
    case tkSet: {
      const TypeInfoRecord* element = ReadSetData(type).CompType;
      // Only an enumeration has value names to list; a set over another ordinal kind shows just
      // its type name.
      if (RecordKind(element) == tkEnumeration) EnumValueList(line, element);
      break;
    }
    case tkMethod: ParameterList(line, type); break;
    default: break;
  }
}
}  // namespace

void EmitValueLines(LineWriter& line, std::int32_t depth, const TypeInfoRecord* enumeration) {
  ValueLabel label;
  ForEachValueName(enumeration, [&](std::int64_t v, std::string_view name) {
    line.Start(depth, label.Decimal(v));
    line.AppendRecordText(name);
    line.Send();
  });
}

void EnumValueList(LineWriter& out, const TypeInfoRecord* enumeration) {
  // Booleans read as their type name alone, the class library's and Qt's.
  if (RecordName(enumeration) == "Boolean" || RecordName(enumeration) == "bool") return;
  // The last value decides between ", " and the closing parenthesis, so 0..2 gives "(a, b, c)".
  const std::int32_t high = ReadOrdinalData(enumeration).RangeHigh;
  out.Append('(');
  ForEachValueName(enumeration, [&](std::int64_t v, std::string_view name) {
    char* const at = LineWriter::PutRecordText(out.Reserve(name.size() + 2), name);
    out.Commit(v == high ? LineWriter::Put(at, ')') : LineWriter::Put(at, ", "));
  });
}

void AppendParameterFlags(LineWriter& out, std::uint8_t flags) {
  if (flags == 0) return;
  // The table's order sets the order of the words, whatever the order of the bits.
  for (const ParameterFlagWord& word : ParameterFlagWords())
    if (flags & word.Bit) {
      out.Append(word.Word);
      out.Append(' ');
    }
}

void ParameterList(LineWriter& out, const TypeInfoRecord* method) {
  const MethodData data = ReadMethodData(method);
  if (data.ParameterCount > 0) out.Append('(');
  // Positions count from 1, so the last parameter has position ParameterCount and closes the list.
  // The walk returns the place after the last parameter, which is where a function's record holds
  // its result type.
  const std::uint8_t* result = ForEachParameter(data, [&](const MethodParameter& parameter, int position) {
    AppendParameterFlags(out, parameter.ParameterFlags);
    const std::string_view name = parameter.ParameterName, type = parameter.ParameterTypeName;
    // The 4 covers ": " and the longer of the two endings, "; ".
    char* at = LineWriter::Put(LineWriter::PutRecordText(out.Reserve(name.size() + type.size() + 4), name), ": ");
    at = LineWriter::PutRecordText(at, type);
    out.Commit(position == data.ParameterCount ? LineWriter::Put(at, ')') : LineWriter::Put(at, "; "));
  });
  // Only a function's record has a result name after its parameters; for another kind there is
  // nothing to read there. One parameter and a result give "(A: T): U;", no parameters and no
  // result just ";".
  if (data.MethodKind == mkFunction) {
    out.Append(": ");
    out.AppendRecordText(typeinfo::ReadShortString(result));
  }
  out.Append(';');
}

// `propertyCount` must match the number of slots CollectProperties fills for the class: that call
// is given no array size, and each slot up to the count is read afterwards.
void EmitPropertyLines(LineWriter& line, std::int32_t depth, const TypeInfoRecord* classRecord,
                       std::int32_t propertyCount) {
  if (propertyCount <= 0) return;
  // The slots and their keys live on the stack for every class of a real library; a larger one
  // gets heap arrays. Either way they are released when a failure passes through.
  constexpr std::int32_t kStackSlots = 256;
  const PropertyRecord* stackSlots[kStackSlots];
  PropertyKey stackKeys[kStackSlots];
  std::unique_ptr<const PropertyRecord*[]> heapSlots;
  std::unique_ptr<PropertyKey[]> heapKeys;
  const PropertyRecord** slots = stackSlots;
  PropertyKey* keys = stackKeys;
  // 256 properties still fit on the stack; 257 take the heap arrays.
  if (propertyCount > kStackSlots) {
    heapSlots = std::make_unique<const PropertyRecord*[]>(static_cast<std::size_t>(propertyCount));
    heapKeys = std::make_unique<PropertyKey[]>(static_cast<std::size_t>(propertyCount));
    slots = heapSlots.get();
    keys = heapKeys.get();
  }
  // OrderProperties expects its keys in property index order, as its result depends on the order
  // it is given, so the slots become keys unchanged and only then are sorted.
  CollectProperties(classRecord, slots);
  for (std::int32_t i = 0; i < propertyCount; ++i) keys[i] = KeyOf(slots[i]);
  OrderProperties(keys, propertyCount);
  for (std::int32_t i = 0; i < propertyCount; ++i) {
    AppendPropertyHead(line, depth, keys[i].Property, keys[i].Kind, keys[i].Name());
    line.Send();
  }
}


void AppendPropertyAttributes(LineWriter& out, const PropertyAttributes& entry) {
  static constexpr std::string_view kAccess[] = {"no access", "read-only", "write-only", "writable"};
  static_assert(paReadable == 1 && paWritable == 2);
  constexpr std::size_t kWordsRoom = 32;  // the longest run of fixed words below
  // The two access bits form the index into kAccess: 0 is "no access", 1 "read-only", 2
  // "write-only" and 3 "writable". The assertion above ties the table's order to the bit values.
  char* at = LineWriter::Put(out.Reserve(kWordsRoom), kAccess[entry.Attributes & (paReadable | paWritable)]);
  if (entry.Attributes & paConstant) at = LineWriter::Put(at, ", constant");
  out.Commit(at);
  // A bit in `unusual` means that its word is due, not that the attribute is set: for stored it
  // stands for a clear bit.
  if (const std::uint16_t unusual = UnusualPropertyAttributes(entry.Attributes); unusual != 0)
    for (const PropertyAttributeWord& word : UnusualPropertyAttributeWords())
      if (unusual & word.Bit) {
        out.Append(", ");
        out.Append(word.UnusualText);
      }
  if (entry.Revision != 0) {
    out.Append(", revision ");
    out.Append(RevisionText(entry.Revision));
  }
  // Reserved afresh, since the appends in between have moved the end of the line. The fixed words
  // here come to at most 25 characters, ", notify " and ", not designable".
  at = out.Reserve(entry.NotifySignal.size() + kWordsRoom);
  if (!entry.NotifySignal.empty()) at = LineWriter::PutRecordText(LineWriter::Put(at, ", notify "), entry.NotifySignal);
  if (entry.Attributes & paDesignable)
    at = LineWriter::Put(at, ", designable");
  else
    at = LineWriter::Put(at, ", not designable");
  out.Commit(at);
}

void AppendMetaMethod(LineWriter& out, const MetaMethod& method) {
  // Room for the longest fixed words and number of a stretch: "protected ", ", " and "arg255".
  constexpr std::size_t kWordsRoom = 16;
  char* at = out.Reserve(method.ReturnTypeName.size() + method.Name.size() + kWordsRoom);
  if (method.Access == maPrivate || method.Access == maProtected)
    at = LineWriter::Put(LineWriter::Put(at, std::string_view(AccessWord(method.Access))), ' ');
  if (!method.ReturnTypeName.empty()) at = LineWriter::Put(LineWriter::PutRecordText(at, method.ReturnTypeName), ' ');
  out.Commit(LineWriter::Put(LineWriter::PutRecordText(at, method.Name), '('));
  ForEachParameter(method, [&](const MetaParameter& parameter, int i) {
    char* p = LineWriter::Put(LineWriter::PutRecordText(out.Reserve(parameter.TypeName.size() + parameter.Name.size() + kWordsRoom),
                                                        parameter.TypeName),
                              ' ');
    // moc keeps no name for a parameter left unnamed in the declaration.
    if (parameter.Name.empty())
      p = std::to_chars(LineWriter::Put(p, "arg"), p + kWordsRoom, i).ptr;
    else
      p = LineWriter::PutRecordText(p, parameter.Name);
    // Defaults belong to the last parameters, and i counts from 1: with three parameters and one
    // default, only i = 3 exceeds 3 - 1.
    if (i > method.ParameterCount - method.DefaultCount) p = LineWriter::Put(p, " = ...");
    if (i < method.ParameterCount) p = LineWriter::Put(p, ", ");
    out.Commit(p);
  });
  at = LineWriter::Put(out.Reserve(kWordsRoom), ')');
  if (method.Flags & mfConst) at = LineWriter::Put(at, " const");
  out.Commit(at);
  if (method.Revision != 0) {
    out.Append(" revision ");
    out.Append(RevisionText(method.Revision));
  }
}

// `count` is printed as given and not checked against `lists`, so the caller has to pass the sum
// of their counts.
void EmitEnumeratorLines(LineWriter& line, std::int32_t depth, std::uint16_t count,
                         std::span<const EnumeratorList> lists) {
  if (count == 0) return;
  line.Line(depth, "Enumerators", std::int64_t{count});
  for (const EnumeratorList& list : lists)
    for (int i = 0; i < list.Count; ++i) {
      const TypeInfoRecord* enumerator = EnumeratorAt(list, i);
      line.Line(depth, RecordKind(enumerator) == tkFlags ? "Flags" : "Enum", RecordName(enumerator));
    }
}

namespace {

void EmitMetaPropertyLines(LineWriter& line, std::int32_t depth, const TypeInfoRecord* classRecord,
                           const PropertiesDeclaredBelow& below) {
  // The record keeps the table in the order of the listing.
  const ClassData data = ReadClassData(classRecord);
  // The heading with the count precedes the lines, so a first pass takes off one for each property
  // declared again below: 5 own properties with 2 of them redeclared show as 3.
  std::int64_t shown = data.OwnPropertyCount;
  if (!below.Empty())
    ForEachOwnProperty(data, [&](const PropertyRecord* property) { shown -= below.Contains(PropertyName(property)); });
  if (shown == 0) return;
  line.Line(depth, "Properties", shown);
  ForEachOwnMetaProperty(classRecord, [&](const PropertyRecord* property, const PropertyAttributes& attributes) {
    const std::string_view name = PropertyName(property);
    // The same test as in the counting pass; the two must agree or the heading's number would not
    // match the lines.
    if (below.Contains(name)) return;
    AppendPropertyHead(line, depth, property, RecordKind(PropertyTypeRecord(property)), name);
    AppendPropertyAttributes(line, attributes);
    line.Send();
  });
}

void EmitClassInfoLines(LineWriter& line, std::int32_t depth, const ClassMetaData& meta) {
  ForEachClassInfo(meta, [&](const ClassInfo& info) {
    line.Start(depth, "ClassInfo");
    line.Append(info.Name);
    line.Append(" = ");
    line.Append(info.Value);
    line.Send();
  });
}

}  // namespace

void EmitMetaClassLines(LineWriter& line, std::int32_t depth, const TypeInfoRecord* classRecord,
                        const PropertiesDeclaredBelow& below) {
  EmitMetaPropertyLines(line, depth, classRecord, below);
  const ClassMetaData meta = ReadClassMetaData(classRecord);
  // The class has a single list, passed as a span of one over `meta`, which lives until the end of
  // this function.
  EmitEnumeratorLines(line, depth, meta.OwnEnumerators.Count, {&meta.OwnEnumerators, 1});
  EmitClassInfoLines(line, depth, meta);
  if (meta.OwnMethodCount == 0) return;
  line.Line(depth, "Methods", std::int64_t{meta.OwnMethodCount});
  ForEachOwnMethod(meta, [&](const MetaMethod& method) {
    line.Start(depth, MethodKindWordsOf(method.MethodKind).Label);
    AppendMetaMethod(line, method);
    line.Send();
  });
}

void DescribeEnumerator(LineWriter& line, std::int32_t depth, const TypeInfoRecord* enumerator) {
  const EnumeratorData data = ReadEnumeratorData(enumerator);
  const bool flags = RecordKind(enumerator) == tkFlags;
  line.Line(depth, "Scope", RecordName(data.ScopeRecord));

  line.Start(depth, "Declaration");
  if (flags) {
    std::string_view name = RecordName(enumerator);
    // The scope has a line of its own, so only the part after the last "::" is kept:
    // "A::B::Options" becomes "Options". A name without "::" stays whole.
    if (const auto colons = name.rfind("::"); colons != std::string_view::npos) name.remove_prefix(colons + 2);
    line.Append("flags ");
    line.Append(name);
    line.Append(" of ");
  }
  line.Append(data.Scoped ? "enum class " : "enum ");
  line.Append(data.EnumName);
  line.Send();

  ValueLabel label;
  ForEachKey(data, [&](const EnumeratorKey& key) {
    // Key values are held signed, so an unsigned enum's value with the high bit set arrives
    // negative: -2147483648 is written as 0x80000000, while 5 in the same enum stays decimal.
    const bool bits = flags || (data.Unsigned && key.Value < 0);
    line.Line(depth, bits ? label.Hexadecimal(static_cast<std::uint32_t>(key.Value)) : label.Decimal(key.Value),
              key.Key);
  });
}

}  // namespace describer
