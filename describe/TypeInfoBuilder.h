// SPDX-License-Identifier: MIT
// Lays out type-information records from declarations that read like a class library's
// interface. Names are resolved to references and published properties are numbered here, so
// indices, counts and own-property tables cannot drift apart. A name that resolves to nothing
// is an error that names it.
#pragma once

#include "TypeInfo.h"

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace builder {
struct Decl;
}

class TypeInfoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One block of records that lives as long as its owner and is never changed, followed by
// typeinfo::kBlockSpareBytes spare bytes.
class TypeInfoBlock {
 public:
  TypeInfoBlock() = default;
  TypeInfoBlock(TypeInfoBlock&&) = default;
  TypeInfoBlock& operator=(TypeInfoBlock&&) = default;
  TypeInfoBlock(const TypeInfoBlock&) = delete;
  TypeInfoBlock& operator=(const TypeInfoBlock&) = delete;

  // The record whose Name is exactly `name`, or nullptr.
  const TypeInfoRecord* Find(std::string_view name) const;
  // Every record, in declaration order.
  const std::vector<const TypeInfoRecord*>& Records() const { return records_; }
  std::size_t SizeInBytes() const { return size_; }

 private:
  friend class TypeInfoBuilder;
  std::unique_ptr<std::uint8_t[]> bytes_;
  std::size_t size_ = 0;
  std::vector<const TypeInfoRecord*> records_;
  std::vector<const TypeInfoRecord*> byName_;  // sorted by Name
};

class TypeInfoBuilder {
 public:
  TypeInfoBuilder();
  ~TypeInfoBuilder();
  TypeInfoBuilder(const TypeInfoBuilder&) = delete;
  TypeInfoBuilder& operator=(const TypeInfoBuilder&) = delete;

  // A class declaration. Declares() lists properties that the class introduces without
  // publishing them (protected or public), so that a descendant can publish them by name alone;
  // Publishes() lists its published section, in declaration order. Each entry is
  // "Name: Type", or just "Name" for a property whose type an ancestor declares.
  class ClassDecl {
   public:
    ClassDecl& Declares(std::initializer_list<std::string_view> properties);
    ClassDecl& Publishes(std::initializer_list<std::string_view> properties);

    // Of a meta-object class (MetaClass): a property of its own with the next index, also
    // when an ancestor has one of the same name; its attributes are PropertyAttributeBits and
    // its notify signal a signature ("toggled(bool)") or empty; revision 0 is none.
    ClassDecl& MetaProperty(std::string_view name, std::string_view type, std::uint16_t attributes,
                            std::string_view notifySignal, std::uint16_t revision = 0);
    // Of a meta-object class: a name and value pair of its class info, in its order.
    ClassDecl& ClassInfo(std::string_view name, std::string_view value);
    // Of a meta-object class: an enumerator or flags type it declares, by its record's name.
    ClassDecl& Enumerator(std::string_view name);
    struct MetaMethodDecl {
      TMetaMethodKind Kind = mtMethod;
      TMetaAccess Access = maPublic;
      std::string Name, ReturnTypeName;
      std::vector<std::pair<std::string, std::string>> Parameters;  // type name, name
      std::uint8_t Flags = 0;         // MetaMethodFlagBits
      std::uint16_t Revision = 0;     // 0: none
      std::uint8_t DefaultCount = 0;  // how many of the last parameters have defaults
    };
    // Of a meta-object class: a signal, slot, invokable method or constructor, in its order.
    ClassDecl& Method(MetaMethodDecl method);

    struct Property {
      std::string Name;
      std::string TypeName;  // empty: taken from the ancestor that declares it
      bool Meta = false;
      std::uint16_t Attributes = 0;
      std::string NotifySignal;
      std::uint16_t Revision = 0;
    };

   private:
    friend class TypeInfoBuilder;
    std::string name_, parent_, unit_;
    bool meta_ = false;
    std::vector<Property> declared_, published_;
    std::vector<std::string> enumerators_;
    std::vector<std::pair<std::string, std::string>> classInfos_;
    std::vector<MetaMethodDecl> methods_;
  };

  // tkInteger, tkChar or tkWChar with its storage and range.
  void Ordinal(std::string_view name, TTypeKind kind, TOrdType storage, std::int32_t low, std::int32_t high);
  // A base enumeration: values "(first, second, ...)", stored in a byte when they fit.
  void Enumeration(std::string_view name, std::string_view values);
  // A subrange of a base enumeration, from value name `first` to value name `last`.
  void Subrange(std::string_view name, std::string_view base, std::string_view first, std::string_view last);
  // "set of element"; the storage follows from the element's range unless given.
  void Set(std::string_view name, std::string_view element);
  void Set(std::string_view name, std::string_view element, TOrdType storage);
  void ShortString(std::string_view name, std::uint8_t maxLength);
  void Float(std::string_view name, TFloatType format);
  // A type whose record is its kind and name alone: tkUnknown, tkLString, tkLWString, tkVariant.
  void KindOnly(std::string_view name, TTypeKind kind);
  // A method type from its signature: "procedure(Sender: TObject; var Key: Word)",
  // "function(Sender: TObject): Boolean", "procedure". Grouped names ("X, Y: Integer") become
  // separate parameters; "var", "const" and "array of" set the parameter flags.
  void Method(std::string_view name, std::string_view signature);
  ClassDecl& Class(std::string_view name, std::string_view parent, std::string_view unit);

  // Types of Qt's meta-object system.
  // A class with meta data (property attributes, enumerators, methods); its parent, when it
  // has one, is a meta-object class too.
  ClassDecl& MetaClass(std::string_view name, std::string_view parent, std::string_view unit);
  // A namespace with the enumerators it declares, by their records' names.
  void Namespace(std::string_view name, std::string_view unit, const std::vector<std::string>& enumerators);
  struct EnumeratorKey {
    std::string Key;
    std::int32_t Value;
  };
  // An enumerator (tkEnumerator) or flags type (tkFlags) declared by the class or namespace
  // `scope`, with its EnumeratorFlagBits and its keys and their values in declaration order.
  void Enumerator(std::string_view name, TMetaTypeKind kind, std::string_view scope, std::string_view enumName,
                  std::uint8_t flags, std::vector<EnumeratorKey> keys);
  // A type known by its meta-type id (0: none that lasts) and its size in bytes.
  void ValueType(std::string_view name, std::int32_t metaTypeId, std::int32_t size = 0);
  // An integer type wider than 32 signed bits; the range is given as its stored bits.
  void WideOrdinal(std::string_view name, std::uint8_t storage, std::uint64_t lowBits, std::uint64_t highBits);

  TypeInfoBlock Build() const;
  // Resolves every declaration as Build() does, without laying out a record: what Build()
  // would refuse is refused here, with the same error.
  void Check() const;
  // The records of the named types and of every type they refer to, directly or not, in
  // declaration order: all that describing those types reads. A name not declared is an error.
  TypeInfoBlock BuildReachable(const std::vector<std::string_view>& names) const;

 private:
  // The steps of Build(), each in its own file.
  class Resolver;
  class RecordWriter;
  std::vector<std::unique_ptr<builder::Decl>> decls_;
  std::deque<ClassDecl> classes_;
  builder::Decl& Add(std::string_view name, TRecordKind kind);
  static std::vector<std::string_view> References(const builder::Decl& decl);
  static TypeInfoBlock BuildOf(const std::vector<const builder::Decl*>& decls);
  std::vector<const builder::Decl*> AllDecls() const;
};
