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

class TypeInfoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One block of records that lives as long as its owner and is never changed.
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

    struct Property {
      std::string Name;
      std::string TypeName;  // empty: taken from the ancestor that declares it
    };

   private:
    friend class TypeInfoBuilder;
    std::string name_, parent_, unit_;
    std::vector<Property> declared_, published_;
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
  // A kind that carries no data: tkUnknown, tkLString, tkLWString, tkVariant.
  void Plain(std::string_view name, TTypeKind kind);
  // A method type from its signature: "procedure(Sender: TObject; var Key: Word)",
  // "function(Sender: TObject): Boolean", "procedure". Grouped names ("X, Y: Integer") become
  // separate parameters; "var", "const" and "array of" set the parameter flags.
  void Method(std::string_view name, std::string_view signature);
  ClassDecl& Class(std::string_view name, std::string_view parent, std::string_view unit);

  TypeInfoBlock Build() const;

 private:
  struct Decl;
  std::vector<std::unique_ptr<Decl>> decls_;
  std::deque<ClassDecl> classes_;
  Decl& Add(std::string_view name, TTypeKind kind);
};
