// SPDX-License-Identifier: MIT
// One meta-object that moc wrote into a file, decoded from the file's relocated bytes into the
// model: its string table, its data array of moc's revision, and the meta-type interfaces
// it points at. Every index and count is checked against the data that holds it.
#pragma once

#include "ElfImage.h"
#include "MetaObjectModel.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The meta-object revisions this reader knows: moc's of Qt 6.2 (10) to Qt 6.9 and later (13).
// 11 (Qt 6.5) records void's meta type; 12 (Qt 6.6) each enum's meta type after the
// properties'; 13 (Qt 6.9) 64-bit enums and each method's revision before its parameters.
inline constexpr int kNewestMetaObjectRevision = 13;
inline constexpr int kOldestMetaObjectRevision = 10;

class MetaObjectDecoder {
 public:
  // The meta-object at `address` of `image`; `unit` is what the model says declares it.
  MetaObjectDecoder(const ElfImage& image, std::uint64_t address);

  std::string ClassName() const { return String(Int(1)); }
  // The superclass pointer as the file's relocation sets it.
  ElfPointer Superclass() const { return image_.Pointer(address_); }
  MetaObjectModel Decode(const std::string& unit) const;

  // Whether the bytes at `address` look like a meta-object of a known revision whose class
  // name is `className`: stringdata and data pointers into this file, a sane header.
  static bool Holds(const ElfImage& image, std::uint64_t address, std::string_view className);

 private:
  struct MethodData;
  const ElfImage& image_;
  std::uint64_t address_;
  std::uint64_t strings_ = 0, data_ = 0, metaTypes_ = 0;
  std::uint32_t stringCount_ = 0, dataInts_ = 0, metaTypeCount_ = 0;
  int revision_ = 0;

  std::uint32_t Int(std::uint32_t index) const;
  void CheckInts(std::uint32_t index, std::uint64_t count, const char* what) const;
  std::string String(std::uint32_t index) const;
  std::string TypeName(std::uint32_t typeInfo) const;
  MetaTypeUse TypeUse(std::uint32_t typeInfo, std::uint32_t metaTypeIndex) const;
  std::optional<std::uint64_t> MetaTypeInterface(std::uint32_t index) const;
  void ReadInterface(std::uint64_t iface, MetaTypeUse& use) const;

  std::uint32_t SelfMetaTypeIndex() const;
  MetaObjectKind Kind() const;
  MetaClassInfo ClassInfo() const;
  std::vector<MetaPropertyModel> Properties(const std::vector<MetaMethodModel>& methods) const;
  std::vector<MetaMethodModel> Methods(std::uint32_t countIndex, bool constructors) const;
  MetaMethodModel Method(std::uint32_t at, std::uint32_t ownIndex, std::uint32_t methodCount, bool constructor) const;
  std::vector<MetaEnumModel> Enums() const;
  void NoteEnumSignedness(MetaObjectModel& model) const;
  MetaEnumModel Enum(std::uint32_t at, std::uint32_t index) const;
};

// "QObject" for "_ZN7QObject16staticMetaObjectE", "Qt" for "_ZN2Qt16staticMetaObjectE"; empty
// for any symbol that is not a class's or namespace's staticMetaObject.
std::string ClassOfMetaObjectSymbol(std::string_view symbol);
// "toggled(bool)": the method's name and its parameters' types, as Qt writes a signature.
std::string MethodSignature(const MetaMethodModel& method);
