// SPDX-License-Identifier: MIT
// The builder's resolving steps: every name once, subranges and sets from the types they
// name, classes with their published properties numbered, parents first.
#include "BuilderSteps.h"

#include "TextRules.h"

#include <algorithm>

using builder::ResolvedClass;
using builder::ResolvedProperty;
using builder::SameIdentifier;

namespace {

// The storage of a set whose element type's highest value is `high`.
TOrdType SetStorageFor(std::int32_t high) {
  if (high < 8) return otUByte;
  if (high < 16) return otUWord;
  return otSLong;
}

bool IsEnumerator(std::uint8_t kind) { return kind == tkEnumerator || kind == tkFlags; }

// How many of a class's own properties have the exact name of a property of an ancestor's own
// table.
std::size_t CountDeclaredAgain(const ResolvedClass& resolved) {
  std::size_t count = 0;
  for (const ResolvedProperty& own : resolved.Own)
    for (const ResolvedClass* ancestor = resolved.Parent; ancestor != nullptr; ancestor = ancestor->Parent)
      if (std::any_of(ancestor->Own.begin(), ancestor->Own.end(), [&](const ResolvedProperty& p) { return p.Name == own.Name; })) {
        ++count;
        break;
      }
  return count;
}

// A class's property table and its member lists are counted in 16 bits; the property count
// is read signed.
constexpr std::size_t kMemberCountMax = 0xFFFF;
constexpr std::size_t kPropertyCountMax = 0x7FFF;

}  // namespace

const std::string* ResolvedClass::DeclaredType(std::string_view name) const {
  for (const ResolvedClass* c = this; c != nullptr; c = c->Parent)
    for (const auto& p : *c->Declared)
      if (SameIdentifier(p.Name, name)) return &p.TypeName;
  return nullptr;
}

TypeInfoBuilder::Resolver::Resolver(const Decls& decls) : decls_(decls) {
  IndexNames();
  ResolveSubranges();
  ResolveSets();
  ResolveClasses();
  CheckScopes();
}

// Every name once, ignoring case.
void TypeInfoBuilder::Resolver::IndexNames() {
  std::unordered_map<std::string, const Decl*> byUpperName;
  byUpperName.reserve(decls_.size());
  byName_.reserve(decls_.size());
  for (const auto& owned : decls_) {
    const Decl& decl = *owned;
    const auto [it, fresh] = byUpperName.emplace(UpperAscii(std::string(decl.Name)), &decl);
    if (!fresh) throw TypeInfoError("type " + decl.Name + " is declared twice (also as " + it->second->Name + ")");
    byName_.emplace(decl.Name, &decl);
  }
}

const builder::Decl& TypeInfoBuilder::Resolver::Lookup(std::string_view name, const std::string& user) const {
  const auto it = byName_.find(name);
  if (it == byName_.end())
    throw TypeInfoError("type " + user + " refers to " + (name.empty() ? "an empty type name" : std::string(name)) +
                        ", which is not declared");
  return *it->second;
}

// Names the property only when its type is missing, so that success builds no text.
void TypeInfoBuilder::Resolver::RequirePropertyType(std::string_view type, const Decl& owner,
                                                    std::string_view property) const {
  if (byName_.find(type) == byName_.end()) Lookup(type, std::string(owner.Name).append(".").append(property));
}

const builder::Decl& TypeInfoBuilder::Resolver::Resolved(const Decl& decl) const {
  const auto it = resolved_.find(&decl);
  return it == resolved_.end() ? decl : it->second;
}

// Subranges take their range and storage from their base enumeration.
void TypeInfoBuilder::Resolver::ResolveSubranges() {
  for (const auto& owned : decls_)
    if (owned->Kind == tkEnumeration && !owned->Base.empty()) ResolveSubrange(*owned);
}

void TypeInfoBuilder::Resolver::ResolveSubrange(const Decl& decl) {
  const Decl& base = Lookup(decl.Base, decl.Name);
  if (base.Kind != tkEnumeration || !base.Base.empty())
    throw TypeInfoError("subrange " + decl.Name + " needs a base enumeration, and " + base.Name + " is not one");
  const auto position = [&](const std::string& value) {
    const auto it = std::find(base.Values.begin(), base.Values.end(), value);
    if (it == base.Values.end())
      throw TypeInfoError("subrange " + decl.Name + " names " + value + ", which is no value of " + base.Name);
    return static_cast<std::int32_t>(it - base.Values.begin());
  };
  Decl copy = decl;
  copy.Low = position(decl.First);
  copy.High = position(decl.Last);
  copy.Storage = base.Storage;
  if (copy.Low > copy.High) throw TypeInfoError("subrange " + decl.Name + " runs backwards");
  resolved_[&decl] = copy;
}

// Sets take their storage from the range of their element type.
void TypeInfoBuilder::Resolver::ResolveSets() {
  for (const auto& owned : decls_) {
    const Decl& decl = *owned;
    if (decl.Kind != tkSet) continue;
    const Decl& element = Resolved(Lookup(decl.Element, decl.Name));
    if (element.Kind != tkEnumeration && element.Kind != tkChar && element.Kind != tkInteger && element.Kind != tkWChar)
      throw TypeInfoError("set " + decl.Name + " needs an ordinal element type, and " + element.Name + " is not one");
    Decl copy = decl;
    copy.Storage = decl.GivenStorage ? *decl.GivenStorage : static_cast<std::uint8_t>(SetStorageFor(element.High));
    resolved_[&decl] = copy;
  }
}

void TypeInfoBuilder::Resolver::ResolveClasses() {
  for (const auto& owned : decls_)
    if (owned->Kind == tkClass) ResolveClass(*owned);
}

const ResolvedClass& TypeInfoBuilder::Resolver::ResolveClass(const Decl& decl) {
  ResolvedClass& resolved = classes_[&decl];
  if (resolved.Done) return resolved;
  if (resolved.InProgress) throw TypeInfoError("class " + decl.Name + " is its own ancestor");
  resolved.InProgress = true;
  const ClassDecl& cls = *decl.Class;
  if (!cls.parent_.empty()) InheritFromParent(resolved, decl);
  resolved.Declared = &cls.declared_;
  CountMembers(resolved, decl);
  for (const auto& p : cls.published_) Publish(resolved, decl, p);
  if (cls.meta_) resolved.DeclaredAgainCount = CountDeclaredAgain(resolved);
  resolved.InProgress = false;
  resolved.Done = true;
  return resolved;
}

void TypeInfoBuilder::Resolver::InheritFromParent(ResolvedClass& resolved, const Decl& decl) {
  const ClassDecl& cls = *decl.Class;
  const Decl& parent = Lookup(cls.parent_, decl.Name);
  if (parent.Kind != tkClass) throw TypeInfoError("class " + decl.Name + " has parent " + parent.Name + ", which is not a class");
  if (cls.meta_ != parent.Class->meta_)
    throw TypeInfoError("class " + decl.Name + " and its parent " + parent.Name + " are not both meta-object classes");
  const ResolvedClass& parentClass = ResolveClass(parent);
  resolved.All = parentClass.All;
  resolved.Parent = &parentClass;
  resolved.EnumeratorCount = parentClass.EnumeratorCount;
  resolved.InheritedMethodCount = parentClass.InheritedMethodCount;
  for (const auto& m : parent.Class->methods_)
    if (m.Kind != mtConstructor) ++resolved.InheritedMethodCount;
}

// A meta-object class's enumerators and methods, its ancestors' included.
void TypeInfoBuilder::Resolver::CountMembers(ResolvedClass& resolved, const Decl& decl) const {
  const ClassDecl& cls = *decl.Class;
  for (const std::string& e : cls.enumerators_)
    if (!IsEnumerator(Lookup(e, decl.Name).Kind))
      throw TypeInfoError("class " + decl.Name + " lists " + e + ", which is no enumerator");
  resolved.EnumeratorCount += cls.enumerators_.size();
  resolved.MethodCount = resolved.InheritedMethodCount + cls.methods_.size();
  if (resolved.EnumeratorCount > kMemberCountMax || resolved.MethodCount > kMemberCountMax)
    throw TypeInfoError("class " + decl.Name + " has too many members");
}

// A meta-object property always takes the next index. Any other property published
// again keeps its inherited index in a new record; one published first takes the next index,
// its type from the ancestry's declaration when it gives none.
void TypeInfoBuilder::Resolver::Publish(ResolvedClass& resolved, const Decl& decl, const ClassDecl::Property& p) const {
  if (p.Meta) {
    RequirePropertyType(p.TypeName, decl, p.Name);
    return AddProperty(resolved, decl, {p.Name, p.TypeName, 0, p.Attributes, p.NotifySignal, p.Revision});
  }
  std::string_view type = p.TypeName;
  const auto inherited = std::find_if(resolved.All.begin(), resolved.All.end(),
                                      [&](const ResolvedProperty& q) { return SameIdentifier(q.Name, p.Name); });
  if (inherited != resolved.All.end()) {
    if (type.empty()) type = inherited->TypeName;
    RequirePropertyType(type, decl, p.Name);
    if (std::any_of(resolved.Own.begin(), resolved.Own.end(),
                    [&](const ResolvedProperty& q) { return q.Index == inherited->Index; }))
      throw TypeInfoError("class " + decl.Name + " publishes " + p.Name + " twice");
    inherited->TypeName = type;
    resolved.Own.push_back({p.Name, type, inherited->Index, 0, {}, 0});
    return;
  }
  if (type.empty()) {
    const std::string* declared = resolved.DeclaredType(p.Name);
    if (declared == nullptr)
      throw TypeInfoError("class " + decl.Name + " publishes " + p.Name + ", whose type no class of its ancestry declares");
    type = *declared;
  }
  RequirePropertyType(type, decl, p.Name);
  AddProperty(resolved, decl, {p.Name, type, 0, 0, {}, 0});
}

// A property with the next index, in the class's own table and in the chain's.
void TypeInfoBuilder::Resolver::AddProperty(ResolvedClass& resolved, const Decl& decl, ResolvedProperty property) const {
  if (resolved.All.size() >= kPropertyCountMax) throw TypeInfoError("class " + decl.Name + " has too many properties");
  property.Index = static_cast<std::uint16_t>(resolved.All.size());
  resolved.All.push_back(property);
  resolved.Own.push_back(property);
}

// Namespaces list enumerators; an enumerator lives in a class or a namespace.
void TypeInfoBuilder::Resolver::CheckScopes() const {
  for (const auto& owned : decls_) {
    const Decl& decl = *owned;
    if (decl.Kind == tkNamespace) {
      if (decl.Enumerators.size() > kMemberCountMax) throw TypeInfoError("namespace " + decl.Name + " has too many enumerators");
      for (const std::string& e : decl.Enumerators)
        if (!IsEnumerator(Lookup(e, decl.Name).Kind))
          throw TypeInfoError("namespace " + decl.Name + " lists " + e + ", which is no enumerator");
    } else if (IsEnumerator(decl.Kind)) {
      const Decl& scope = Lookup(decl.Scope, decl.Name);
      if (scope.Kind != tkClass && scope.Kind != tkNamespace)
        throw TypeInfoError("enumerator " + decl.Name + " has scope " + scope.Name + ", which is no class or namespace");
    }
  }
}
