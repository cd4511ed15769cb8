// SPDX-License-Identifier: MIT
#include "MetaObjectDecoder.h"

#include "BuiltInMetaTypes.h"
#include "ElfRelocations.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace {

// moc's header of the data array: the index of each field.
enum HeaderField : std::uint32_t {
  kRevision = 0, kClassName, kClassInfoCount, kClassInfoData, kMethodCount, kMethodData, kPropertyCount,
  kPropertyData, kEnumCount, kEnumData, kConstructorCount, kConstructorData, kFlags, kSignalCount, kHeaderInts
};
constexpr std::uint32_t kIntsPerMethod = 6, kIntsPerProperty = 5, kIntsPerEnum = 5, kIntsPerClassInfo = 2;
constexpr std::uint32_t kUnresolvedType = 0x80000000u, kTypeNameIndexMask = 0x7fffffffu;
constexpr std::uint32_t kUnresolvedSignal = 0x70000000u, kNoSignal = 0xffffffffu;
constexpr std::uint32_t kPropertyAccessInStaticMetaCall = 0x4;  // moc's mark of a gadget or namespace
constexpr std::uint32_t kMethodRevisionedFlag = 0x80;
// The longest text a meta-type interface's name may be.
constexpr std::size_t kLongestTypeName = 4096;

std::string Demangled(std::string_view symbol) {
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> text(
      abi::__cxa_demangle(std::string(symbol).c_str(), nullptr, nullptr, &status), &std::free);
  return status == 0 && text != nullptr ? std::string(text.get()) : std::string();
}

// "T" of "QtPrivate::QMetaTypeInterfaceWrapper<T>::metaType"; empty for any other symbol.
std::string TypeOfInterfaceSymbol(std::string_view symbol) {
  constexpr std::string_view head = "QtPrivate::QMetaTypeInterfaceWrapper<", tail = ">::metaType";
  const std::string text = Demangled(symbol);
  if (!std::string_view(text).starts_with(head) || !std::string_view(text).ends_with(tail)) return {};
  return text.substr(head.size(), text.size() - head.size() - tail.size());
}

}  // namespace

std::string ClassOfMetaObjectSymbol(std::string_view symbol) {
  constexpr std::string_view member = "::staticMetaObject";
  if (!symbol.ends_with("16staticMetaObjectE")) return {};
  const std::string text = Demangled(symbol);
  if (!std::string_view(text).ends_with(member) || text.size() == member.size()) return {};
  return text.substr(0, text.size() - member.size());
}

MetaObjectDecoder::MetaObjectDecoder(const ElfImage& image, std::uint64_t address) : image_(image), address_(address) {
  const unsigned word = image.WordSize();
  const ElfPointer strings = image.Pointer(address + word), data = image.Pointer(address + 2 * word);
  if (strings.IsNull() || !strings.InThisFile() || data.IsNull() || !data.InThisFile())
    image.Broken("the meta-object at 0x" + Hex(address) + " has no string table or data of this file");
  strings_ = strings.Address;
  data_ = data.Address;
  stringCount_ = image.Word32(strings_) / 8;  // the first string begins right after the table
  image.Bytes(strings_, std::uint64_t{stringCount_} * 8);
  dataInts_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(image.RoomAt(data_) / 4, kUnresolvedType));
  revision_ = static_cast<int>(Int(kRevision));
  if (revision_ > kNewestMetaObjectRevision)
    image.Fail("meta-object revision " + std::to_string(revision_) + ", newer than this program reads (" +
               std::to_string(kNewestMetaObjectRevision) + ")");
  if (revision_ < kOldestMetaObjectRevision)
    image.Fail("meta-object revision " + std::to_string(revision_) + ", older than Qt 6.2's");
  CheckInts(0, kHeaderInts, "header");
  const ElfPointer metaTypes = image.Pointer(address + 5 * word);
  if (!metaTypes.IsNull() && metaTypes.InThisFile()) {
    metaTypes_ = metaTypes.Address;
    metaTypeCount_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(image.RoomAt(metaTypes_) / word, kUnresolvedType));
  }
}

bool MetaObjectDecoder::Holds(const ElfImage& image, std::uint64_t address, std::string_view className) {
  try {
    const unsigned word = image.WordSize();
    const ElfPointer strings = image.Pointer(address + word), data = image.Pointer(address + 2 * word);
    if (strings.IsNull() || !strings.InThisFile() || data.IsNull() || !data.InThisFile()) return false;
    const std::uint32_t revision = image.Word32(data.Address);
    if (revision < 7 || revision > 100) return false;
    // moc writes the class's own name into the metadata, without its namespaces.
    const std::string name = MetaObjectDecoder(image, address).ClassName();
    return name == className || (name.size() > className.size() + 2 && name.ends_with(className) &&
                                 name.compare(name.size() - className.size() - 2, 2, "::") == 0);
  } catch (const LibraryFileError&) {
    return false;
  }
}

std::uint32_t MetaObjectDecoder::Int(std::uint32_t index) const {
  if (index >= dataInts_)
    image_.Broken("the data of the meta-object at 0x" + Hex(address_) + " ends before its int " + std::to_string(index));
  return image_.Word32(data_ + std::uint64_t{index} * 4);
}

void MetaObjectDecoder::CheckInts(std::uint32_t index, std::uint64_t count, const char* what) const {
  if (index > dataInts_ || count > dataInts_ - index)
    image_.Broken(std::string("the ") + what + " of the meta-object at 0x" + Hex(address_) + " lie past its data");
}

std::string MetaObjectDecoder::String(std::uint32_t index) const {
  if (index >= stringCount_)
    image_.Broken("the meta-object at 0x" + Hex(address_) + " names string " + std::to_string(index) + " of " +
                  std::to_string(stringCount_));
  const std::uint64_t at = strings_ + std::uint64_t{index} * 8;
  const std::span<const std::uint8_t> text = image_.Bytes(strings_ + image_.Word32(at), image_.Word32(at + 4));
  return {reinterpret_cast<const char*>(text.data()), text.size()};
}

std::string MetaObjectDecoder::TypeName(std::uint32_t typeInfo) const {
  if (typeInfo & kUnresolvedType) return String(typeInfo & kTypeNameIndexMask);
  const BuiltInMetaType* builtIn = BuiltInMetaTypeOf(static_cast<std::int32_t>(typeInfo));
  return builtIn != nullptr ? std::string(builtIn->Name) : std::string();
}

// The interface's address when this file holds it; nullopt for none or another file's.
std::optional<std::uint64_t> MetaObjectDecoder::MetaTypeInterface(std::uint32_t index) const {
  if (metaTypes_ == 0 || index >= metaTypeCount_) return std::nullopt;
  const ElfPointer iface = image_.Pointer(metaTypes_ + std::uint64_t{index} * image_.WordSize());
  if (iface.IsNull() || !iface.InThisFile()) return std::nullopt;
  return iface.Address;
}

// QtPrivate::QMetaTypeInterface: revision, alignment (16 bits each), size, flags, type id (32
// bits each), then the meta-object function's pointer and the name's.
void MetaObjectDecoder::ReadInterface(std::uint64_t iface, MetaTypeUse& use) const {
  const unsigned word = image_.WordSize();
  use.Size = static_cast<std::int32_t>(image_.Word32(iface + 4));
  use.Flags = image_.Word32(iface + 8);
  const auto id = static_cast<std::int32_t>(image_.Word32(iface + 12));
  if (id > kMetaTypeUnknown && id < kMetaTypeUser) use.Id = id;
  else use.Id = kMetaTypeUser;  // registered when the program runs
  const ElfPointer name = image_.Pointer(iface + 16 + word);
  if (!name.IsNull() && name.InThisFile()) use.MetaTypeName = image_.Text(name.Address, kLongestTypeName);
}

// A type as Qt's meta type of it says: the interface the file holds, or for another file's
// interface (or none) the built-in type that its id or its name names.
MetaTypeUse MetaObjectDecoder::TypeUse(std::uint32_t typeInfo, std::uint32_t metaTypeIndex) const {
  MetaTypeUse use;
  use.Name = TypeName(typeInfo);
  if (const std::optional<std::uint64_t> iface = MetaTypeInterface(metaTypeIndex)) {
    ReadInterface(*iface, use);
    return use;
  }
  const BuiltInMetaType* builtIn = (typeInfo & kUnresolvedType) ? BuiltInMetaTypeNamed(use.Name)
                                                                : BuiltInMetaTypeOf(static_cast<std::int32_t>(typeInfo));
  if (builtIn != nullptr) {
    use.Id = builtIn->Id;
    use.MetaTypeName = std::string(builtIn->Name);
    use.Flags = builtIn->Flags;
    use.Size = image_.Is64Bit() ? builtIn->Size : 0;  // the table's sizes are a 64-bit machine's
  }
  return use;
}

// The meta type of the meta-object's own class follows its properties' (from revision 12, its
// enums' too).
std::uint32_t MetaObjectDecoder::SelfMetaTypeIndex() const {
  return Int(kPropertyCount) + (revision_ >= 12 ? Int(kEnumCount) : 0);
}

MetaObjectKind MetaObjectDecoder::Kind() const {
  if ((Int(kFlags) & kPropertyAccessInStaticMetaCall) == 0) return MetaObjectKind::Object;
  // A gadget's own meta type is one; a namespace's is void.
  const std::uint32_t self = SelfMetaTypeIndex();
  if (const std::optional<std::uint64_t> iface = MetaTypeInterface(self))
    return image_.Word32(*iface + 8) & kMetaTypeIsGadget ? MetaObjectKind::Gadget : MetaObjectKind::Namespace;
  if (metaTypes_ == 0 || self >= metaTypeCount_) return MetaObjectKind::Namespace;
  const ElfPointer other = image_.Pointer(metaTypes_ + std::uint64_t{self} * image_.WordSize());
  if (other.IsNull() || other.Symbol == nullptr) return MetaObjectKind::Namespace;
  return TypeOfInterfaceSymbol(other.Symbol->Name) == "void" ? MetaObjectKind::Namespace : MetaObjectKind::Gadget;
}

MetaClassInfo MetaObjectDecoder::ClassInfo() const {
  const std::uint32_t count = Int(kClassInfoCount), at = Int(kClassInfoData);
  CheckInts(at, std::uint64_t{count} * kIntsPerClassInfo, "class info");
  MetaClassInfo info;
  for (std::uint32_t i = 0; i < count; ++i)
    info.emplace_back(String(Int(at + 2 * i)), String(Int(at + 2 * i + 1)));
  return info;
}

std::vector<MetaMethodModel> MetaObjectDecoder::Methods(std::uint32_t countIndex, bool constructors) const {
  const std::uint32_t count = Int(countIndex), at = Int(countIndex + 1);
  CheckInts(at, std::uint64_t{count} * kIntsPerMethod, "methods");
  std::vector<MetaMethodModel> methods;
  methods.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) methods.push_back(Method(at + i * kIntsPerMethod, i, count, constructors));
  return methods;
}

// A method's ints: name, parameter count, where its types and names lie, tag, flags, where its
// meta types begin. Its types: the result's (none for a constructor), then each parameter's.
MetaMethodModel MetaObjectDecoder::Method(std::uint32_t at, std::uint32_t ownIndex, std::uint32_t methodCount,
                                          bool constructor) const {
  MetaMethodModel method;
  method.Name = String(Int(at));
  const std::uint32_t argc = Int(at + 1), types = Int(at + 2), flags = Int(at + 4), metaTypes = Int(at + 5);
  if ((flags & 3) == 3) image_.Broken("a method of the meta-object at 0x" + Hex(address_) + " has no access");
  method.Kind = static_cast<MetaMethodKind>((flags >> 2) & 3);
  method.Access = static_cast<MetaMethodAccess>(flags & 3);
  method.Flags = flags & ~0xfu;
  CheckInts(types, 1 + std::uint64_t{argc} * 2, "parameters");
  // The revisions lie after all methods, one each; from revision 13 right before the types.
  if ((flags & kMethodRevisionedFlag) && !constructor)
    method.Revision = static_cast<std::uint16_t>(
        revision_ >= 13 ? Int(types - 1) : Int(Int(kMethodData) + methodCount * kIntsPerMethod + ownIndex));
  if (!constructor) method.Result = TypeUse(Int(types), metaTypes);
  const std::uint32_t firstParameterType = metaTypes + (constructor ? 0 : 1);
  method.Parameters.reserve(argc);
  for (std::uint32_t k = 0; k < argc; ++k)
    method.Parameters.push_back({TypeUse(Int(types + 1 + k), firstParameterType + k), String(Int(types + 1 + argc + k))});
  return method;
}

std::string MethodSignature(const MetaMethodModel& method) {
  std::string text = method.Name + "(";
  for (std::size_t k = 0; k < method.Parameters.size(); ++k) text += (k ? "," : "") + method.Parameters[k].Type.Name;
  return text + ")";
}

// A property's ints: name, type, flags, notify signal, revision; its meta type is the one of
// the same index.
std::vector<MetaPropertyModel> MetaObjectDecoder::Properties(const std::vector<MetaMethodModel>& methods) const {
  const std::uint32_t count = Int(kPropertyCount), at = Int(kPropertyData);
  CheckInts(at, std::uint64_t{count} * kIntsPerProperty, "properties");
  std::vector<MetaPropertyModel> properties;
  properties.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t base = at + i * kIntsPerProperty;
    MetaPropertyModel property;
    property.Name = String(Int(base));
    property.Type = TypeUse(Int(base + 1), i);
    // Qt names a property's type by its meta type, where it has one: "QList<QModelIndex>" for
    // "QModelIndexList".
    if (!property.Type.MetaTypeName.empty()) property.Type.Name = property.Type.MetaTypeName;
    property.Flags = Int(base + 2);
    if (property.Flags & kPropertyEnumOrFlag) property.Enumerator = TypeName(Int(base + 1));
    const std::uint32_t notify = Int(base + 3);
    if (notify != kNoSignal && (notify & kUnresolvedSignal) == kUnresolvedSignal) {
      property.NotifySignal = String(notify & ~kUnresolvedSignal);  // an ancestor's, by name alone
    } else if (notify != kNoSignal) {
      if (notify >= methods.size()) image_.Broken("a property's notify signal " + std::to_string(notify) + " is no method");
      property.NotifySignalIndex = static_cast<std::int32_t>(notify);
      property.NotifySignal = MethodSignature(methods[notify]);
    }
    property.Revision = static_cast<std::uint16_t>(Int(base + 4));
    properties.push_back(std::move(property));
  }
  return properties;
}

// An enum's ints: name, alias, flags, key count, where its keys lie; each key a name and a
// 32-bit value.
std::vector<MetaEnumModel> MetaObjectDecoder::Enums() const {
  const std::uint32_t count = Int(kEnumCount), at = Int(kEnumData);
  CheckInts(at, std::uint64_t{count} * kIntsPerEnum, "enums");
  std::vector<MetaEnumModel> enums;
  enums.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) enums.push_back(Enum(at + i * kIntsPerEnum, i));
  return enums;
}

// A 64-bit enum's keys are followed by the high 32 bits of each value. From revision 12 the
// enum's meta type, after the properties', says whether it is unsigned.
MetaEnumModel MetaObjectDecoder::Enum(std::uint32_t at, std::uint32_t index) const {
  MetaEnumModel e;
  e.Name = String(Int(at));
  e.EnumName = String(Int(at + 1));
  e.Flags = Int(at + 2);
  const std::uint32_t keyCount = Int(at + 3), keys = Int(at + 4);
  const bool wide = revision_ >= 13 && (e.Flags & kEnumIs64Bit);
  CheckInts(keys, std::uint64_t{keyCount} * (wide ? 3 : 2), "enum keys");
  e.Keys.reserve(keyCount);
  for (std::uint32_t k = 0; k < keyCount; ++k) {
    const std::uint64_t high = wide ? Int(keys + 2 * keyCount + k) : 0;
    e.Keys.push_back({String(Int(keys + 2 * k)), high << 32 | Int(keys + 2 * k + 1)});
  }
  if (revision_ >= 12)
    if (const std::optional<std::uint64_t> iface = MetaTypeInterface(Int(kPropertyCount) + index))
      e.Signedness = image_.Word32(*iface + 8) & kMetaTypeIsUnsignedEnumeration ? EnumSignedness::Unsigned
                                                                                 : EnumSignedness::Signed;
  return e;
}

// Whether an enum is unsigned is in its meta type, which the file holds where a member of the
// meta-object uses the enum.
void MetaObjectDecoder::NoteEnumSignedness(MetaObjectModel& model) const {
  const auto note = [&](const MetaTypeUse& use) {
    if (!(use.Flags & kMetaTypeIsEnumeration)) return;
    for (MetaEnumModel& e : model.Enums)
      if (e.Signedness == EnumSignedness::Unknown && use.MetaTypeName == model.ClassName + "::" + e.EnumName)
        e.Signedness = use.Flags & kMetaTypeIsUnsignedEnumeration ? EnumSignedness::Unsigned : EnumSignedness::Signed;
  };
  for (const MetaPropertyModel& property : model.Properties) note(property.Type);
  for (const MetaMethodModel& method : model.Methods) {
    note(method.Result);
    for (const MetaParameterModel& parameter : method.Parameters) note(parameter.Type);
  }
}

MetaObjectModel MetaObjectDecoder::Decode(const std::string& unit) const {
  MetaObjectModel model;
  model.ClassName = ClassName();
  model.Kind = Kind();
  model.Unit = unit;
  model.Revision = revision_;
  model.ClassInfo = ClassInfo();
  model.Methods = Methods(kMethodCount, false);
  model.Constructors = Methods(kConstructorCount, true);
  model.Properties = Properties(model.Methods);
  model.Enums = Enums();
  NoteEnumSignedness(model);
  return model;
}
