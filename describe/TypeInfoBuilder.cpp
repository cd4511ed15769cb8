// SPDX-License-Identifier: MIT
#include "TypeInfoBuilder.h"

#include "TextRules.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <functional>
#include <optional>

namespace {

std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}


// Identifiers of the library's language compare ignoring the case of A to Z.
bool SameIdentifier(std::string_view a, std::string_view b) { return SameTextAscii(a, b); }

bool StartsWithWord(std::string_view text, std::string_view word) {
  return text.size() > word.size() && SameIdentifier(text.substr(0, word.size()), word) &&
         (text[word.size()] == ' ' || text[word.size()] == '\t');
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const auto end = text.find(separator, start);
    parts.push_back(Trim(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

void CheckShortString(std::string_view text, std::string_view what) {
  if (text.size() > kShortStringMax)
    throw TypeInfoError(std::string(what) + " '" + std::string(text.substr(0, 40)) + "...' is longer than 255 characters");
}

// "Name: Type" or "Name".
std::pair<std::string, std::string> SplitProperty(std::string_view entry) {
  const auto colon = entry.find(':');
  if (colon == std::string_view::npos) return {Trim(entry), {}};
  return {Trim(entry.substr(0, colon)), Trim(entry.substr(colon + 1))};
}

}  // namespace

struct TypeInfoBuilder::Decl {
  struct Parameter {
    std::uint8_t Flags = 0;
    std::string Name, TypeName;
  };

  std::string Name;
  TTypeKind Kind = tkUnknown;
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
  // Methods.
  std::uint8_t MethodKind = mkProcedure;
  std::vector<Parameter> Parameters;
  std::string Result;
  // Classes.
  const ClassDecl* Class = nullptr;
  // Meta-object kinds: a namespace's unit and enumerators; an enumerator's scope, enum name,
  // keys; a value type's id; a wide ordinal's range bits.
  std::string Unit, Scope, EnumName;
  std::vector<std::string> Enumerators;
  std::uint8_t EnumeratorFlags = 0;
  std::vector<EnumeratorKey> Keys;
  std::int32_t MetaTypeId = 0, Size = 0;
  std::uint64_t LowBits = 0, HighBits = 0;
};

TypeInfoBuilder::TypeInfoBuilder() = default;
TypeInfoBuilder::~TypeInfoBuilder() = default;

TypeInfoBuilder::ClassDecl& TypeInfoBuilder::ClassDecl::Declares(std::initializer_list<std::string_view> properties) {
  for (std::string_view entry : properties) {
    auto [name, type] = SplitProperty(entry);
    if (type.empty()) throw TypeInfoError("class " + name_ + " declares " + name + " without a type");
    declared_.push_back({name, type, false, 0, {}});
  }
  return *this;
}

TypeInfoBuilder::ClassDecl& TypeInfoBuilder::ClassDecl::Publishes(std::initializer_list<std::string_view> properties) {
  for (std::string_view entry : properties) {
    auto [name, type] = SplitProperty(entry);
    CheckShortString(name, "property name");
    published_.push_back({name, type, false, 0, {}});
  }
  return *this;
}

TypeInfoBuilder::ClassDecl& TypeInfoBuilder::ClassDecl::MetaProperty(std::string_view name, std::string_view type,
                                                                 std::uint16_t attributes, std::string_view notifySignal,
                                                                 std::uint16_t revision) {
  if (!meta_) throw TypeInfoError("class " + name_ + " is no meta-object class and has no property " + std::string(name));
  CheckShortString(name, "property name");
  CheckShortString(notifySignal, "notify signal");
  if (type.empty()) throw TypeInfoError("property " + name_ + "." + std::string(name) + " has no type");
  published_.push_back({std::string(name), std::string(type), true, attributes, std::string(notifySignal), revision});
  return *this;
}

TypeInfoBuilder::ClassDecl& TypeInfoBuilder::ClassDecl::ClassInfo(std::string_view name, std::string_view value) {
  if (!meta_) throw TypeInfoError("class " + name_ + " is no meta-object class and has no class info " + std::string(name));
  CheckShortString(name, "class info name");
  CheckShortString(value, "class info value");
  classInfos_.emplace_back(name, value);
  return *this;
}

TypeInfoBuilder::ClassDecl& TypeInfoBuilder::ClassDecl::Enumerator(std::string_view name) {
  if (!meta_) throw TypeInfoError("class " + name_ + " is no meta-object class and has no enumerator " + std::string(name));
  enumerators_.emplace_back(name);
  return *this;
}

TypeInfoBuilder::ClassDecl& TypeInfoBuilder::ClassDecl::Method(MetaMethodDecl method) {
  if (!meta_) throw TypeInfoError("class " + name_ + " is no meta-object class and has no method " + method.Name);
  CheckShortString(method.Name, "method name");
  CheckShortString(method.ReturnTypeName, "return type name");
  if (method.Parameters.size() > 255) throw TypeInfoError("method " + name_ + "::" + method.Name + " has too many parameters");
  for (const auto& [type, name] : method.Parameters) {
    CheckShortString(type, "parameter type name");
    CheckShortString(name, "parameter name");
  }
  methods_.push_back(std::move(method));
  return *this;
}

TypeInfoBuilder::Decl& TypeInfoBuilder::Add(std::string_view name, TTypeKind kind) {
  CheckShortString(name, "type name");
  Decl& decl = *decls_.emplace_back(std::make_unique<Decl>());
  decl.Name = std::string(name);
  decl.Kind = kind;
  return decl;
}

void TypeInfoBuilder::Ordinal(std::string_view name, TTypeKind kind, TOrdType storage, std::int32_t low, std::int32_t high) {
  if (kind != tkInteger && kind != tkChar && kind != tkWChar)
    throw TypeInfoError("ordinal type " + std::string(name) + " must be tkInteger, tkChar or tkWChar");
  Decl& decl = Add(name, kind);
  decl.Storage = storage;
  decl.Low = low;
  decl.High = high;
}

void TypeInfoBuilder::Enumeration(std::string_view name, std::string_view values) {
  std::string list = Trim(values);
  if (list.size() < 2 || list.front() != '(' || list.back() != ')')
    throw TypeInfoError("enumeration " + std::string(name) + " needs its values in parentheses");
  Decl& decl = Add(name, tkEnumeration);
  decl.Values = Split(std::string_view(list).substr(1, list.size() - 2), ',');
  for (const std::string& value : decl.Values) {
    if (value.empty()) throw TypeInfoError("enumeration " + decl.Name + " has an empty value name");
    CheckShortString(value, "value name");
  }
  decl.Low = 0;
  decl.High = static_cast<std::int32_t>(decl.Values.size()) - 1;
  decl.Storage = decl.Values.size() <= 256 ? otUByte : otUWord;
}

void TypeInfoBuilder::Subrange(std::string_view name, std::string_view base, std::string_view first, std::string_view last) {
  Decl& decl = Add(name, tkEnumeration);
  decl.Base = std::string(base);
  decl.First = std::string(first);
  decl.Last = std::string(last);
}

void TypeInfoBuilder::Set(std::string_view name, std::string_view element) {
  Add(name, tkSet).Element = std::string(element);
}

void TypeInfoBuilder::Set(std::string_view name, std::string_view element, TOrdType storage) {
  Decl& decl = Add(name, tkSet);
  decl.Element = std::string(element);
  decl.GivenStorage = storage;
}

void TypeInfoBuilder::ShortString(std::string_view name, std::uint8_t maxLength) { Add(name, tkString).MaxLength = maxLength; }

void TypeInfoBuilder::Float(std::string_view name, TFloatType format) { Add(name, tkFloat).FloatFormat = format; }

void TypeInfoBuilder::Plain(std::string_view name, TTypeKind kind) {
  if (kind != tkUnknown && kind != tkLString && kind != tkLWString && kind != tkVariant)
    throw TypeInfoError("type " + std::string(name) + " of this kind carries data; use its own declaration");
  Add(name, kind);
}

void TypeInfoBuilder::Method(std::string_view name, std::string_view signature) {
  Decl& decl = Add(name, tkMethod);
  std::string text = Trim(signature);
  const auto fail = [&] { throw TypeInfoError("method type " + decl.Name + " has a malformed signature: " + text); };
  if (!text.empty() && text.back() == ';') text = Trim(std::string_view(text).substr(0, text.size() - 1));
  if (text.size() > 9 && SameIdentifier(std::string_view(text).substr(text.size() - 9), "of object"))
    text = Trim(std::string_view(text).substr(0, text.size() - 9));

  std::string_view rest = text;
  if (rest.size() >= 9 && SameIdentifier(rest.substr(0, 9), "procedure")) {
    decl.MethodKind = mkProcedure;
    rest.remove_prefix(9);
  } else if (rest.size() >= 8 && SameIdentifier(rest.substr(0, 8), "function")) {
    decl.MethodKind = mkFunction;
    rest.remove_prefix(8);
  } else {
    fail();
  }
  std::string tail = Trim(rest);
  rest = tail;
  if (!rest.empty() && rest.front() == '(') {
    const auto close = rest.find(')');
    if (close == std::string_view::npos) fail();
    for (const std::string& group : Split(rest.substr(1, close - 1), ';')) {
      if (group.empty()) fail();
      std::string_view g = group;
      std::uint8_t flags = 0;
      if (StartsWithWord(g, "var")) flags = pfVar, g.remove_prefix(3);
      else if (StartsWithWord(g, "const")) flags = pfConst, g.remove_prefix(5);
      auto [names, type] = SplitProperty(g);
      if (StartsWithWord(type, "array")) {
        std::string_view t = type;
        t.remove_prefix(5);
        std::string after = Trim(t);
        if (!StartsWithWord(after, "of")) fail();
        type = Trim(std::string_view(after).substr(2));
        flags |= pfArray;
      }
      for (const std::string& parameterName : Split(names, ',')) {
        if (parameterName.empty()) fail();
        decl.Parameters.push_back({flags, parameterName, type});
      }
    }
    rest.remove_prefix(close + 1);
  }
  std::string after = Trim(rest);
  if (decl.MethodKind == mkFunction) {
    if (after.empty() || after.front() != ':') fail();
    decl.Result = Trim(std::string_view(after).substr(1));
    if (decl.Result.empty()) fail();
  } else if (!after.empty()) {
    fail();
  }
  if (decl.Parameters.size() > 255) fail();
}

TypeInfoBuilder::ClassDecl& TypeInfoBuilder::Class(std::string_view name, std::string_view parent, std::string_view unit) {
  CheckShortString(unit, "unit name");
  ClassDecl& cls = classes_.emplace_back();
  cls.name_ = std::string(name);
  cls.parent_ = std::string(parent);
  cls.unit_ = std::string(unit);
  Add(name, tkClass).Class = &cls;
  return cls;
}

TypeInfoBuilder::ClassDecl& TypeInfoBuilder::MetaClass(std::string_view name, std::string_view parent, std::string_view unit) {
  ClassDecl& cls = Class(name, parent, unit);
  cls.meta_ = true;
  return cls;
}

void TypeInfoBuilder::Namespace(std::string_view name, std::string_view unit, const std::vector<std::string>& enumerators) {
  CheckShortString(unit, "unit name");
  Decl& decl = Add(name, static_cast<TTypeKind>(tkNamespace));
  decl.Unit = std::string(unit);
  decl.Enumerators = enumerators;
}

void TypeInfoBuilder::Enumerator(std::string_view name, TMetaTypeKind kind, std::string_view scope,
                                 std::string_view enumName, std::uint8_t flags, const std::vector<EnumeratorKey>& keys) {
  if (kind != tkEnumerator && kind != tkFlags)
    throw TypeInfoError("enumerator " + std::string(name) + " must be tkEnumerator or tkFlags");
  CheckShortString(enumName, "enum name");
  if (keys.size() > 0xFFFF) throw TypeInfoError("enumerator " + std::string(name) + " has too many keys");
  for (const EnumeratorKey& key : keys) CheckShortString(key.Key, "key");
  Decl& decl = Add(name, static_cast<TTypeKind>(kind));
  decl.Scope = std::string(scope);
  decl.EnumName = std::string(enumName);
  decl.EnumeratorFlags = flags;
  decl.Keys = keys;
}

void TypeInfoBuilder::ValueType(std::string_view name, std::int32_t metaTypeId, std::int32_t size) {
  Decl& decl = Add(name, static_cast<TTypeKind>(tkValueType));
  decl.MetaTypeId = metaTypeId;
  decl.Size = size;
}

void TypeInfoBuilder::WideOrdinal(std::string_view name, std::uint8_t storage, std::uint64_t lowBits, std::uint64_t highBits) {
  if (storage < otSByte || storage > otUQWord) throw TypeInfoError("wide ordinal " + std::string(name) + " has no storage type");
  Decl& decl = Add(name, static_cast<TTypeKind>(tkInt64));
  decl.Storage = storage;
  decl.LowBits = lowBits;
  decl.HighBits = highBits;
}

namespace {

struct ResolvedProperty {
  std::string Name;
  std::string TypeName;
  std::uint16_t Index;
  std::uint16_t Attributes = 0;
  std::string NotifySignal;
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
  bool Done = false, InProgress = false;

  // The type that the nearest class of the chain declares for `name`, or null.
  const std::string* DeclaredType(std::string_view name) const {
    for (const ResolvedClass* c = this; c != nullptr; c = c->Parent)
      for (const auto& p : *c->Declared)
        if (SameIdentifier(p.Name, name)) return &p.TypeName;
    return nullptr;
  }
};

class Writer {
 public:
  explicit Writer(const std::map<std::string, std::size_t>* offsets) : offsets_(offsets) {}
  void U8(std::uint8_t v) { bytes_.push_back(v); }
  void U16(std::uint16_t v) { U8(v & 0xFF), U8(v >> 8); }
  void S32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(u >> (8 * i)));
  }
  void Zeros(int n) { bytes_.insert(bytes_.end(), n, 0); }
  void Short(std::string_view s) {
    U8(static_cast<std::uint8_t>(s.size()));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
  }
  // A reference to the record named `target`; the first pass only measures.
  void Reference(const std::string& target) {
    const std::size_t here = bytes_.size();
    if (!offsets_) return S32(0);
    const auto it = offsets_->find(target);
    S32(static_cast<std::int32_t>(static_cast<std::int64_t>(it->second) - static_cast<std::int64_t>(here)));
  }
  void NoReference() { S32(0); }
  // A reference to a place of the same record that is written later: Patch() sets it.
  std::size_t PlaceholderReference() {
    const std::size_t here = bytes_.size();
    S32(0);
    return here;
  }
  void Patch(std::size_t at) {
    const auto distance = static_cast<std::int32_t>(bytes_.size() - at);
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(distance) >> (8 * i));
  }
  void U64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  std::size_t Size() const { return bytes_.size(); }
  std::vector<std::uint8_t>& Bytes() { return bytes_; }

 private:
  const std::map<std::string, std::size_t>* offsets_;
  std::vector<std::uint8_t> bytes_;
};

TOrdType SetStorageFor(std::int32_t high) {
  if (high < 8) return otUByte;
  if (high < 16) return otUWord;
  return otSLong;
}

}  // namespace

// One run of Build(): the steps that turn the declarations into one block of records, and what
// the steps share.
class TypeInfoBuilder::Assembly {
 public:
  explicit Assembly(const std::vector<std::unique_ptr<Decl>>& decls) : decls_(decls) {}

  // The records of every declaration, back to back, and where each one starts.
  struct Layout {
    std::vector<std::uint8_t> Bytes;
    std::map<std::string, std::size_t> Offsets;
  };

  Layout Run() {
    IndexNames();
    ResolveSubranges();
    ResolveSets();
    ResolveClasses();
    CheckScopes();
    return LayOut();
  }

 private:
  // Every name once, ignoring case.
  void IndexNames() {
    std::map<std::string, std::string> byUpperName;
    for (const auto& owned : decls_) {
      const Decl& decl = *owned;
      const auto [it, fresh] = byUpperName.emplace(UpperAscii(std::string(decl.Name)), decl.Name);
      if (!fresh) throw TypeInfoError("type " + decl.Name + " is declared twice (also as " + it->second + ")");
      byName_[decl.Name] = &decl;
    }
  }

  const Decl& Lookup(const std::string& name, const std::string& user) const {
    const auto it = byName_.find(name);
    if (it == byName_.end()) throw TypeInfoError("type " + user + " refers to " + (name.empty() ? "an empty type name" : name) + ", which is not declared");
    return *it->second;
  }

  // Names the property only when its type is missing, so that success builds no text.
  void RequirePropertyType(const std::string& type, const Decl& owner, std::string_view property) const {
    if (byName_.find(type) == byName_.end()) Lookup(type, std::string(owner.Name).append(".").append(property));
  }

  // A declaration with what the resolving steps worked out for it.
  const Decl& Effective(const Decl& decl) const {
    const auto it = resolved_.find(&decl);
    return it == resolved_.end() ? decl : it->second;
  }

  // Subranges take their range and storage from their base enumeration.
  void ResolveSubranges() {
    for (const auto& owned : decls_) {
      const Decl& decl = *owned;
      if (decl.Kind == tkEnumeration && !decl.Base.empty()) {
        const Decl& base = Lookup(decl.Base, decl.Name);
        if (base.Kind != tkEnumeration || !base.Base.empty())
          throw TypeInfoError("subrange " + decl.Name + " needs a base enumeration, and " + base.Name + " is not one");
        const auto position = [&](const std::string& value) {
          for (std::size_t i = 0; i < base.Values.size(); ++i)
            if (base.Values[i] == value) return static_cast<std::int32_t>(i);
          throw TypeInfoError("subrange " + decl.Name + " names " + value + ", which is no value of " + base.Name);
        };
        Decl copy = decl;
        copy.Low = position(decl.First);
        copy.High = position(decl.Last);
        copy.Storage = base.Storage;
        if (copy.Low > copy.High) throw TypeInfoError("subrange " + decl.Name + " runs backwards");
        resolved_[&decl] = copy;
      }
    }
  }

  // Sets take their storage from the range of their element type.
  void ResolveSets() {
    for (const auto& owned : decls_) {
      const Decl& decl = *owned;
      if (decl.Kind != tkSet) continue;
      const Decl& element = Effective(Lookup(decl.Element, decl.Name));
      if (element.Kind != tkEnumeration && element.Kind != tkChar && element.Kind != tkInteger && element.Kind != tkWChar)
        throw TypeInfoError("set " + decl.Name + " needs an ordinal element type, and " + element.Name + " is not one");
      Decl copy = decl;
      copy.Storage = decl.GivenStorage ? *decl.GivenStorage : static_cast<std::uint8_t>(SetStorageFor(element.High));
      resolved_[&decl] = copy;
    }
  }

  // Classes: number the published properties, parents first.
  void ResolveClasses() {
    for (const auto& owned : decls_)
      if (owned->Kind == tkClass) ResolveClass(*owned);
  }

  const ResolvedClass& ResolveClass(const Decl& decl) {
    ResolvedClass& rc = classes_[decl.Name];
    if (rc.Done) return rc;
    if (rc.InProgress) throw TypeInfoError("class " + decl.Name + " is its own ancestor");
    rc.InProgress = true;
    const ClassDecl& cls = *decl.Class;
    if (!cls.parent_.empty()) {
      const Decl& parent = Lookup(cls.parent_, decl.Name);
      if (parent.Kind != tkClass) throw TypeInfoError("class " + decl.Name + " has parent " + parent.Name + ", which is not a class");
      if (cls.meta_ != parent.Class->meta_)
        throw TypeInfoError("class " + decl.Name + " and its parent " + parent.Name + " are not both meta-object classes");
      const ResolvedClass& pc = ResolveClass(parent);
      rc.All = pc.All;
      rc.Parent = &pc;
      rc.EnumeratorCount = pc.EnumeratorCount;
      rc.InheritedMethodCount = pc.InheritedMethodCount;
      for (const auto& m : parent.Class->methods_)
        if (m.Kind != mtConstructor) ++rc.InheritedMethodCount;
    }
    rc.Declared = &cls.declared_;
    for (const std::string& e : cls.enumerators_) {
      const Decl& enumerator = Lookup(e, decl.Name);
      if (enumerator.Kind != static_cast<TTypeKind>(tkEnumerator) && enumerator.Kind != static_cast<TTypeKind>(tkFlags))
        throw TypeInfoError("class " + decl.Name + " lists " + e + ", which is no enumerator");
    }
    rc.EnumeratorCount += cls.enumerators_.size();
    rc.MethodCount = rc.InheritedMethodCount + cls.methods_.size();
    if (rc.EnumeratorCount > 0xFFFF || rc.MethodCount > 0xFFFF) throw TypeInfoError("class " + decl.Name + " has too many members");
    for (const auto& p : cls.published_) {
      if (p.Meta) {
        RequirePropertyType(p.TypeName, decl, p.Name);
        if (rc.All.size() >= 0x7FFF) throw TypeInfoError("class " + decl.Name + " has too many properties");
        ResolvedProperty property{p.Name, p.TypeName, static_cast<std::uint16_t>(rc.All.size()), p.Attributes,
                                  p.NotifySignal, p.Revision};
        rc.All.push_back(property);
        rc.Own.push_back(std::move(property));
        continue;
      }
      std::string type = p.TypeName;
      const auto inherited = std::find_if(rc.All.begin(), rc.All.end(), [&](const ResolvedProperty& q) { return SameIdentifier(q.Name, p.Name); });
      if (inherited != rc.All.end()) {
        if (type.empty()) type = inherited->TypeName;
        RequirePropertyType(type, decl, p.Name);
        // Published again: a new record that keeps the inherited index.
        if (std::any_of(rc.Own.begin(), rc.Own.end(), [&](const ResolvedProperty& q) { return q.Index == inherited->Index; }))
          throw TypeInfoError("class " + decl.Name + " publishes " + p.Name + " twice");
        inherited->TypeName = type;
        rc.Own.push_back({p.Name, type, inherited->Index, 0, {}});
        continue;
      }
      if (type.empty()) {
        const std::string* declared = rc.DeclaredType(p.Name);
        if (declared == nullptr)
          throw TypeInfoError("class " + decl.Name + " publishes " + p.Name + ", whose type no class of its ancestry declares");
        type = *declared;
      }
      RequirePropertyType(type, decl, p.Name);
      if (rc.All.size() >= 0x7FFF) throw TypeInfoError("class " + decl.Name + " has too many properties");
      const ResolvedProperty property{p.Name, type, static_cast<std::uint16_t>(rc.All.size()), 0, {}};
      rc.All.push_back(property);
      rc.Own.push_back(property);
    }
    rc.InProgress = false;
    rc.Done = true;
    return rc;
  }

  // Namespaces list enumerators; an enumerator lives in a class or a namespace.
  void CheckScopes() const {
    for (const auto& owned : decls_) {
      const Decl& decl = *owned;
      const auto isEnumerator = [](const Decl& d) {
        return d.Kind == static_cast<TTypeKind>(tkEnumerator) || d.Kind == static_cast<TTypeKind>(tkFlags);
      };
      if (decl.Kind == static_cast<TTypeKind>(tkNamespace)) {
        if (decl.Enumerators.size() > 0xFFFF) throw TypeInfoError("namespace " + decl.Name + " has too many enumerators");
        for (const std::string& e : decl.Enumerators)
          if (!isEnumerator(Lookup(e, decl.Name))) throw TypeInfoError("namespace " + decl.Name + " lists " + e + ", which is no enumerator");
      } else if (isEnumerator(decl)) {
        const Decl& scope = Lookup(decl.Scope, decl.Name);
        if (scope.Kind != tkClass && scope.Kind != static_cast<TTypeKind>(tkNamespace))
          throw TypeInfoError("enumerator " + decl.Name + " has scope " + scope.Name + ", which is no class or namespace");
      }
    }
  }

  void Emit(Writer& out, const Decl& original) const {
    const Decl& decl = Effective(original);
    out.U8(static_cast<std::uint8_t>(decl.Kind));
    out.Short(decl.Name);
    switch (static_cast<std::uint8_t>(decl.Kind)) {
      case tkInteger: case tkChar: case tkWChar: case tkEnumeration:
        out.U8(decl.Storage);
        out.S32(decl.Low);
        out.S32(decl.High);
        if (decl.Kind == tkEnumeration) {
          out.Reference(decl.Base.empty() ? decl.Name : decl.Base);
          for (const std::string& value : decl.Values) out.Short(value);
        }
        break;
      case tkFloat: out.U8(decl.FloatFormat); break;
      case tkString: out.U8(decl.MaxLength); break;
      case tkSet:
        out.U8(decl.Storage);
        out.Reference(decl.Element);
        break;
      case tkClass: {
        const ClassDecl& cls = *decl.Class;
        const ResolvedClass& rc = classes_.at(decl.Name);
        // The class library leaves the class reference at 0; a meta-object class refers to its
        // meta data there.
        const std::size_t metaReference = cls.meta_ ? out.PlaceholderReference() : (out.NoReference(), 0);
        if (cls.parent_.empty())
          out.NoReference();
        else
          out.Reference(cls.parent_);
        out.U16(static_cast<std::uint16_t>(rc.All.size()));
        out.Short(cls.unit_);
        out.U16(static_cast<std::uint16_t>(rc.Own.size()));
        for (const ResolvedProperty& p : rc.Own) {
          out.Reference(p.TypeName);
          out.Zeros(typeinfo::kPropertyAccessSize);
          out.U16(p.Index);
          out.Short(p.Name);
        }
        if (cls.meta_) {
          out.Patch(metaReference);
          for (const ResolvedProperty& p : rc.Own) {
            out.U16(p.Attributes);
            out.U16(p.Revision);
            out.Short(p.NotifySignal);
          }
          out.U16(static_cast<std::uint16_t>(rc.EnumeratorCount));
          out.U16(static_cast<std::uint16_t>(cls.enumerators_.size()));
          for (const std::string& e : cls.enumerators_) out.Reference(e);
          out.U16(static_cast<std::uint16_t>(cls.classInfos_.size()));
          for (const auto& [name, value] : cls.classInfos_) {
            out.Short(name);
            out.Short(value);
          }
          out.U16(static_cast<std::uint16_t>(rc.MethodCount));
          out.U16(static_cast<std::uint16_t>(cls.methods_.size()));
          for (const auto& m : cls.methods_) {
            out.U8(m.Kind);
            out.U8(m.Access);
            out.U8(m.Flags);
            out.U16(m.Revision);
            out.U8(m.DefaultCount);
            out.Short(m.Name);
            out.Short(m.ReturnTypeName);
            out.U8(static_cast<std::uint8_t>(m.Parameters.size()));
            for (const auto& [type, name] : m.Parameters) {
              out.Short(type);
              out.Short(name);
            }
          }
        }
        break;
      }
      case tkNamespace:
        out.Short(decl.Unit);
        out.U16(static_cast<std::uint16_t>(decl.Enumerators.size()));
        for (const std::string& e : decl.Enumerators) out.Reference(e);
        break;
      case tkEnumerator:
      case tkFlags:
        out.Reference(decl.Scope);
        out.U8(decl.EnumeratorFlags);
        out.Short(decl.EnumName);
        out.U16(static_cast<std::uint16_t>(decl.Keys.size()));
        for (const EnumeratorKey& key : decl.Keys) {
          out.S32(key.Value);
          out.Short(key.Key);
        }
        break;
      case tkValueType:
        out.S32(decl.MetaTypeId);
        out.S32(decl.Size);
        break;
      case tkInt64:
        out.U8(decl.Storage);
        out.U64(decl.LowBits);
        out.U64(decl.HighBits);
        break;
      case tkMethod:
        out.U8(decl.MethodKind);
        out.U8(static_cast<std::uint8_t>(decl.Parameters.size()));
        for (const auto& p : decl.Parameters) {
          out.U8(p.Flags);
          out.Short(p.Name);
          out.Short(p.TypeName);
        }
        if (decl.MethodKind == mkFunction) out.Short(decl.Result);
        break;
      default: break;
    }
  }

  // The first pass measures, the second writes with every offset known.
  Layout LayOut() const {
    Layout layout;
    {
      Writer measure(nullptr);
      for (const auto& owned : decls_) {
        layout.Offsets[owned->Name] = measure.Size();
        Emit(measure, *owned);
      }
    }
    Writer out(&layout.Offsets);
    for (const auto& owned : decls_) Emit(out, *owned);
    layout.Bytes = std::move(out.Bytes());
    return layout;
  }

  const std::vector<std::unique_ptr<Decl>>& decls_;
  std::map<std::string, const Decl*> byName_;
  std::map<const Decl*, Decl> resolved_;
  std::map<std::string, ResolvedClass> classes_;
};

TypeInfoBlock TypeInfoBuilder::Build() const {
  Assembly::Layout layout = Assembly(decls_).Run();
  TypeInfoBlock block;
  block.size_ = layout.Bytes.size();
  block.bytes_ = std::make_unique<std::uint8_t[]>(block.size_ + typeinfo::kBlockSpareBytes);
  std::copy(layout.Bytes.begin(), layout.Bytes.end(), block.bytes_.get());
  for (const auto& owned : decls_)
    block.records_.push_back(typeinfo::AsRecord(block.bytes_.get() + layout.Offsets[owned->Name]));
  block.byName_ = block.records_;
  std::sort(block.byName_.begin(), block.byName_.end(),
            [](const TypeInfoRecord* a, const TypeInfoRecord* b) { return RecordName(a) < RecordName(b); });
  return block;
}

const TypeInfoRecord* TypeInfoBlock::Find(std::string_view name) const {
  const auto it = std::lower_bound(byName_.begin(), byName_.end(), name,
                                   [](const TypeInfoRecord* r, std::string_view n) { return RecordName(r) < n; });
  return it != byName_.end() && RecordName(*it) == name ? *it : nullptr;
}
