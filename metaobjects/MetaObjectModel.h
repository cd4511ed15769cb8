// SPDX-License-Identifier: MIT
// Qt's meta-objects as plain data: everything moc writes for a class, gadget or namespace, as
// a reader found it (live QMetaObjects, or the meta-object data of a file's bytes). One builder
// turns a list of them into records. Flag words keep moc's own bit values, so a reader of a
// file copies them as they are.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// What declares the meta-object: a QObject class (Q_OBJECT), a gadget (Q_GADGET) or a
// namespace (Q_NAMESPACE).
enum class MetaObjectKind { Object, Gadget, Namespace };

// Qt's meta-type ids that mean something to every reader.
inline constexpr std::int32_t kMetaTypeUnknown = 0;
inline constexpr std::int32_t kMetaTypeVoid = 43;
inline constexpr std::int32_t kMetaTypeUser = 65536;  // this and above: a type registered at run time

// Qt's meta-type flags (QMetaType::TypeFlag).
inline constexpr std::uint32_t kMetaTypePointerToQObject = 0x8;
inline constexpr std::uint32_t kMetaTypeIsEnumeration = 0x10;
inline constexpr std::uint32_t kMetaTypeIsUnsignedEnumeration = 0x100;
inline constexpr std::uint32_t kMetaTypeIsGadget = 0x200;
inline constexpr std::uint32_t kMetaTypePointerToGadget = 0x400;
inline constexpr std::uint32_t kMetaTypeIsPointer = 0x800;

// A type as a member's signature names it, with what Qt's meta type of it tells where one is
// known (Id not kMetaTypeUnknown).
struct MetaTypeUse {
  std::string Name;          // as written: "QString", "QObject*", "Qt::Alignment", "qreal"
  std::string MetaTypeName;  // the meta type's own name ("double" for "qreal"); empty when none
  std::int32_t Id = kMetaTypeUnknown;  // a built-in id below kMetaTypeUser, or kMetaTypeUser and above
  std::uint32_t Flags = 0;             // kMetaType... bits
  std::int32_t Size = 0;               // in bytes; 0 when not known
};

// moc's property flags.
inline constexpr std::uint32_t kPropertyReadable = 0x1;
inline constexpr std::uint32_t kPropertyWritable = 0x2;
inline constexpr std::uint32_t kPropertyResettable = 0x4;
inline constexpr std::uint32_t kPropertyEnumOrFlag = 0x8;
inline constexpr std::uint32_t kPropertyAlias = 0x10;
inline constexpr std::uint32_t kPropertyStdCppSet = 0x100;
inline constexpr std::uint32_t kPropertyConstant = 0x400;
inline constexpr std::uint32_t kPropertyFinal = 0x800;
inline constexpr std::uint32_t kPropertyDesignable = 0x1000;
inline constexpr std::uint32_t kPropertyScriptable = 0x4000;
inline constexpr std::uint32_t kPropertyStored = 0x10000;
inline constexpr std::uint32_t kPropertyUser = 0x100000;
inline constexpr std::uint32_t kPropertyRequired = 0x1000000;
inline constexpr std::uint32_t kPropertyBindable = 0x2000000;

struct MetaPropertyModel {
  std::string Name;
  MetaTypeUse Type;
  // The enumerator or flags type the property holds, qualified by the meta-object that
  // declares it ("QSizePolicy::Policy", "Qt::Alignment"); empty when it holds none.
  std::string Enumerator;
  std::uint32_t Flags = 0;  // kProperty... bits
  // The notify signal: its index among the meta-object's own methods (-1: none, or a signal
  // of an ancestor) and its signature ("toggled(bool)"; empty: none).
  std::int32_t NotifySignalIndex = -1;
  std::string NotifySignal;
  std::uint16_t Revision = 0;  // 0: none
};

// In moc's order of kinds and accesses.
enum class MetaMethodKind { Method, Signal, Slot, Constructor };
enum class MetaMethodAccess { Private, Protected, Public };

// moc's method flags beyond kind and access.
inline constexpr std::uint32_t kMethodCompatibility = 0x10;
inline constexpr std::uint32_t kMethodCloned = 0x20;  // a copy without a defaulted last parameter
inline constexpr std::uint32_t kMethodScriptable = 0x40;
inline constexpr std::uint32_t kMethodRevisioned = 0x80;
inline constexpr std::uint32_t kMethodConst = 0x100;

struct MetaParameterModel {
  MetaTypeUse Type;
  std::string Name;  // empty when the declaration names none
};

struct MetaMethodModel {
  std::string Name;
  MetaMethodKind Kind = MetaMethodKind::Method;
  MetaMethodAccess Access = MetaMethodAccess::Public;
  std::uint32_t Flags = 0;     // kMethod... bits
  std::uint16_t Revision = 0;  // 0: none
  MetaTypeUse Result;          // "void" for none; empty Name for a constructor
  std::vector<MetaParameterModel> Parameters;
};

// moc's enum flags.
inline constexpr std::uint32_t kEnumIsFlag = 0x1;
inline constexpr std::uint32_t kEnumIsScoped = 0x2;
inline constexpr std::uint32_t kEnumIs64Bit = 0x40;

// Whether the enum's underlying type is unsigned, where something tells it.
enum class EnumSignedness { Unknown, Signed, Unsigned };

struct MetaEnumKey {
  std::string Name;
  std::uint64_t Value = 0;  // the stored bits; a 32-bit enum's in the low 32
};

struct MetaEnumModel {
  std::string Name;      // as Q_ENUM or Q_FLAG names it: "Alignment"
  std::string EnumName;  // the enum it stands for: "AlignmentFlag"; Name when it has no alias
  std::uint32_t Flags = 0;  // kEnum... bits
  EnumSignedness Signedness = EnumSignedness::Unknown;
  std::vector<MetaEnumKey> Keys;  // in declaration order
};

// Where a superclass's meta-object lives.
enum class SuperclassHome {
  None,       // no superclass
  Listed,     // in the same list, among the listed meta-objects or their ancestors
  Qt,         // one of Qt's public classes: described in the Qt library
  OtherFile,  // another file's: described under that file
};

struct MetaSuperclass {
  std::string Name;  // "QObject"; empty for none
  SuperclassHome Home = SuperclassHome::None;
  std::string Unit;  // the Qt module or the file that holds it: "QtCore", "libshapes.so"
};

using MetaClassInfo = std::vector<std::pair<std::string, std::string>>;  // name, value

struct MetaObjectModel {
  std::string ClassName;
  MetaObjectKind Kind = MetaObjectKind::Object;
  std::string Unit;  // the module or library that declares it: "QtWidgets", "libshapes.so"
  MetaSuperclass Superclass;
  std::int32_t Revision = 0;  // of moc's meta-object data; 0 when not known
  MetaClassInfo ClassInfo;
  std::vector<MetaPropertyModel> Properties;  // its own, in declaration order
  std::vector<MetaMethodModel> Methods;       // its own signals, slots and methods, in moc's order
  std::vector<MetaMethodModel> Constructors;
  std::vector<MetaEnumModel> Enums;
  // Name and value pairs shown after its own class info: a plugin's IID and metadata, which Qt
  // keeps apart from its instance's meta-object.
  MetaClassInfo MoreClassInfo;
};

struct MetaObjectList {
  std::vector<MetaObjectModel> MetaObjects;  // the listed ones, in the order they are listed
  // Ancestors of the listed ones that are not listed themselves: described, so that a
  // description can follow the chain, but not in the type list.
  std::vector<MetaObjectModel> Ancestors;
};
