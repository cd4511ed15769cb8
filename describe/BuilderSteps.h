// SPDX-License-Identifier: MIT
// The builder's own parts, shared by its steps and by no one else: a declaration as the
// builder keeps it, the text helpers of the declaration syntax, the resolver that works out
// ranges, storage and property numbers, and the writer that lays the records out.
#pragma once

#include "TextRules.h"
#include "TypeInfoBuilder.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace builder {

// The most parameters a method entry holds: its ParameterCount is 8 bits.
inline constexpr std::size_t kParameterCountMax = 255;

std::string Trim(std::string_view text);
// The trimmed parts of `text` between separators.
std::vector<std::string> Split(std::string_view text, char separator);
// "Name: Type" or "Name" (then the type is empty).
std::pair<std::string, std::string> SplitEntry(std::string_view entry);
// Identifiers of the library's language compare ignoring the case of A to Z.
inline bool SameIdentifier(std::string_view a, std::string_view b) { return SameTextAscii(a, b); }
// Throws unless `text` fits a short string; `what` names it in the message.
void CheckShortString(std::string_view text, std::string_view what);

struct Parameter {
  std::uint8_t Flags = 0;
  std::string Name, TypeName;
};

// A method type's signature, read from its declaration text.
struct MethodSignature {
  std::uint8_t Kind = mkProcedure;
  std::vector<Parameter> Parameters;
  std::string Result;  // a function's result type name
};
// Throws a TypeInfoError naming `typeName` when the signature is malformed.
MethodSignature ParseMethodSignature(std::string_view typeName, std::string_view signature);

struct Decl {
  std::string Name;
  TRecordKind Kind = tkUnknown;
  // Ordinals and sets.
  std::uint8_t Storage = otUByte;
  std::optional<std::uint8_t> GivenStorage;
  std::int32_t Low = 0, High = 0;
  std::vector<std::string> Values;  // a base enumeration's value names
  std::string Base, First, Last;    // a subrange enumeration
  std::string Element;              // a set's element type
  // Short strings, floats.
  std::uint8_t MaxLength = 0;
  std::uint8_t FloatFormat = 0;
  MethodSignature Signature;  // method types
  const TypeInfoBuilder::ClassDecl* Class = nullptr;
  // Meta-object kinds: a namespace's unit and enumerators; an enumerator's scope, enum name,
  // keys; a value type's id; a wide ordinal's range bits.
  std::string Unit, Scope, EnumName;
  std::vector<std::string> Enumerators;
  std::uint8_t EnumeratorFlags = 0;
  std::vector<TypeInfoBuilder::EnumeratorKey> Keys;
  std::int32_t MetaTypeId = 0, Size = 0;
  std::uint64_t LowBits = 0, HighBits = 0;
};

// Views into the declarations, which outlive every resolving and writing step.
struct ResolvedProperty {
  std::string_view Name;
  std::string_view TypeName;
  std::uint16_t Index;
  std::uint16_t Attributes = 0;
  std::string_view NotifySignal;
  std::uint16_t Revision = 0;
};

// A class with its published properties numbered.
struct ResolvedClass {
  std::vector<ResolvedProperty> All;  // every published property, by index
  std::vector<ResolvedProperty> Own;  // the records of the class's own table, in declaration order
  const ResolvedClass* Parent = nullptr;
  const std::vector<TypeInfoBuilder::ClassDecl::Property>* Declared = nullptr;  // this class's own
  // Meta-object classes: the enumerators and the listed methods of the chain.
  std::size_t EnumeratorCount = 0;
  std::size_t InheritedMethodCount = 0;  // the ancestors' methods, their constructors left out
  std::size_t MethodCount = 0;
  std::size_t DeclaredAgainCount = 0;  // own properties with the name of an ancestor's
  bool Done = false, InProgress = false;

  // The type that the nearest class of the chain declares for `name`, or null.
  const std::string* DeclaredType(std::string_view name) const;
};

// The records of every declaration, back to back, and where each one starts, in declaration
// order.
struct Layout {
  std::vector<std::uint8_t> Bytes;
  std::vector<std::size_t> Offsets;
};

class ByteWriter;

}  // namespace builder

// Checks the declarations against each other and works out what a record needs beyond its own
// declaration: a subrange's range, a set's storage, a class's numbered properties.
class TypeInfoBuilder::Resolver {
 public:
  using Decl = builder::Decl;
  using Decls = std::vector<const Decl*>;  // in declaration order
  explicit Resolver(const Decls& decls);

  // A declaration with what the resolving steps worked out for it.
  const Decl& Resolved(const Decl& decl) const;
  const builder::ResolvedClass& ResolvedClassOf(const Decl& decl) const { return classes_.at(&decl); }

 private:
  using ClassDecl = TypeInfoBuilder::ClassDecl;
  void IndexNames();
  const Decl& Lookup(std::string_view name, const std::string& user) const;
  void RequirePropertyType(std::string_view type, const Decl& owner, std::string_view property) const;
  void ResolveSubranges();
  void ResolveSubrange(const Decl& decl);
  void ResolveSets();
  void ResolveClasses();
  const builder::ResolvedClass& ResolveClass(const Decl& decl);
  void InheritFromParent(builder::ResolvedClass& resolved, const Decl& decl);
  void CountMembers(builder::ResolvedClass& resolved, const Decl& decl) const;
  void Publish(builder::ResolvedClass& resolved, const Decl& decl, const ClassDecl::Property& p) const;
  void AddProperty(builder::ResolvedClass& resolved, const Decl& decl, builder::ResolvedProperty property) const;
  void CheckScopes() const;

  const Decls& decls_;
  std::unordered_map<std::string_view, const Decl*> byName_;  // views of the declarations' names
  std::map<const Decl*, Decl> resolved_;
  std::map<const Decl*, builder::ResolvedClass> classes_;
};

// Lays out the records of the resolved declarations.
class TypeInfoBuilder::RecordWriter {
 public:
  RecordWriter(const Resolver::Decls& decls, const Resolver& resolver);
  builder::Layout LayOut() const;

 private:
  using Decl = builder::Decl;
  void Write(builder::ByteWriter& out, const Decl& declared) const;
  void WriteClass(builder::ByteWriter& out, const Decl& decl) const;
  // The meta data, its property attributes in the order of the class's own table.
  void WriteMetaData(builder::ByteWriter& out, const ClassDecl& cls, const builder::ResolvedClass& resolved,
                     const std::vector<const builder::ResolvedProperty*>& order) const;

  const Resolver::Decls& decls_;
  const Resolver& resolver_;
};
