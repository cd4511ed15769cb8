// SPDX-License-Identifier: MIT
#include "TypeInfoBuilder.h"

#include "BuilderSteps.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

using builder::CheckShortString;
using builder::Decl;
using builder::SplitEntry;
using builder::Trim;

// Collects type declarations and turns them into one block of packed records. Declaring calls
// check their arguments and append a Decl, in which other types are mostly kept as names, so a
// type can be mentioned before it is declared. Build takes all declarations and BuildReachable
// those that given names lead to; both end in BuildOf, which resolves the names, lays out the
// records and copies them into a TypeInfoBlock. Building leaves the builder unchanged, so it can
// be repeated. The block's Find then relies on the name order that BuildOf sorted.
TypeInfoBuilder::TypeInfoBuilder() = default;
TypeInfoBuilder::~TypeInfoBuilder() = default;

TypeInfoBuilder::ClassDecl& TypeInfoBuilder::ClassDecl::Declares(std::initializer_list<std::string_view> properties) {
  for (std::string_view entry : properties) {
    auto [name, type] = SplitEntry(entry);
    // Entries before the one that throws have already been added to the class.
    if (type.empty()) throw TypeInfoError("class " + name_ + " declares " + name + " without a type");
    declared_.push_back({name, type, false, 0, {}});
  }
  return *this;
}

TypeInfoBuilder::ClassDecl& TypeInfoBuilder::ClassDecl::Publishes(std::initializer_list<std::string_view> properties) {
  for (std::string_view entry : properties) {
    auto [name, type] = SplitEntry(entry);
    CheckShortString(name, "property name");
    // Unlike in Declares, the type may be empty here; References then reports no type name for the
    // property. The false, 0 and empty text stand where MetaProperty passes true, the attributes
    // and the notify signal.
    published_.push_back({name, type, false, 0, {}});
  }
  return *this;
}

TypeInfoBuilder::ClassDecl& TypeInfoBuilder::ClassDecl::MetaProperty(std::string_view name, std::string_view type,
                                                                 std::uint16_t attributes, std::string_view notifySignal,
                                                                 std::uint16_t revision) {
  // MetaClass sets meta_, so a class made by Class is refused here. This and the checks below come
  // before the push, so a refused property leaves the class as it was.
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
  // Only the name is kept. The enumerator needs a declaration of its own, which BuildReachable
  // finds through References.
  enumerators_.emplace_back(name);
  return *this;
}

TypeInfoBuilder::ClassDecl& TypeInfoBuilder::ClassDecl::Method(MetaMethodDecl method) {
  if (!meta_) throw TypeInfoError("class " + name_ + " is no meta-object class and has no method " + method.Name);
  CheckShortString(method.Name, "method name");
  CheckShortString(method.ReturnTypeName, "return type name");
  // The method entry stores its parameter count in 8 bits, so the number has to be limited before
  // anything is written.
  if (method.Parameters.size() > builder::kParameterCountMax) throw TypeInfoError("method " + name_ + "::" + method.Name + " has too many parameters");
  for (const auto& [type, name] : method.Parameters) {
    CheckShortString(type, "parameter type name");
    CheckShortString(name, "parameter name");
  }
  // The move comes last because the checks and their messages still read the method.
  methods_.push_back(std::move(method));
  return *this;
}

// Every declaration enters decls_ here. Each Decl has its own allocation, so the returned
// reference and the pointers handed out by AllDecls stay valid when decls_ grows.
Decl& TypeInfoBuilder::Add(std::string_view name, TRecordKind kind) {
  CheckShortString(name, "type name");
  Decl& decl = *decls_.emplace_back(std::make_unique<Decl>());
  decl.Name = std::string(name);
  decl.Kind = kind;
  return decl;
}

void TypeInfoBuilder::Ordinal(std::string_view name, TTypeKind kind, TOrdType storage, std::int32_t low, std::int32_t high) {
  // The kind is checked before Add, so a refused type leaves no declaration behind. Enumerations
  // are refused because their records also need a base and value names.
  if (kind != tkInteger && kind != tkChar && kind != tkWChar)
    throw TypeInfoError("ordinal type " + std::string(name) + " must be tkInteger, tkChar or tkWChar");
  Decl& decl = Add(name, kind);
  decl.Storage = storage;
  decl.Low = low;
  decl.High = high;
}

void TypeInfoBuilder::Enumeration(std::string_view name, std::string_view values) {
  std::string list = Trim(values);
  // The size test must come first: front and back need a character to read, and the substr below
  // subtracts 2 from the size.
  if (list.size() < 2 || list.front() != '(' || list.back() != ')')
    throw TypeInfoError("enumeration " + std::string(name) + " needs its values in parentheses");
  Decl& decl = Add(name, tkEnumeration);
  decl.Values = builder::Split(std::string_view(list).substr(1, list.size() - 2), ',');
  for (const std::string& value : decl.Values) {
    if (value.empty()) throw TypeInfoError("enumeration " + decl.Name + " has an empty value name");
    CheckShortString(value, "value name");
  }
  decl.Low = 0;
  decl.High = static_cast<std::int32_t>(decl.Values.size()) - 1;
  // Ordinals start at 0, so 256 values end at 255 and still fit a byte; a 257th has ordinal 256
  // and needs a word.
  decl.Storage = decl.Values.size() <= 256 ? otUByte : otUWord;
}

// The bounds are kept as value names, because their numbers depend on the base, which may not be
// declared yet. Low, High and Storage are therefore not set here.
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
  // The other overload leaves GivenStorage untouched; this one records the storage the caller asks
  // for.
  decl.GivenStorage = storage;
}

void TypeInfoBuilder::ShortString(std::string_view name, std::uint8_t maxLength) { Add(name, tkString).MaxLength = maxLength; }

void TypeInfoBuilder::Float(std::string_view name, TFloatType format) { Add(name, tkFloat).FloatFormat = format; }

void TypeInfoBuilder::KindOnly(std::string_view name, TTypeKind kind) {
  // These kinds have no data after the name. For any other kind, a record made here would lack the
  // fields its readers expect.
  if (kind != tkUnknown && kind != tkLString && kind != tkLWString && kind != tkVariant)
    throw TypeInfoError("type " + std::string(name) + " of this kind carries data; use its own declaration");
  Add(name, kind);
}

void TypeInfoBuilder::Method(std::string_view name, std::string_view signature) {
  Decl& decl = Add(name, tkMethod);
  // The signature is parsed at once and kept in parsed form. Method records hold their parameter
  // and result types as text, so References reports none of them.
  decl.Signature = builder::ParseMethodSignature(decl.Name, signature);
}

TypeInfoBuilder::ClassDecl& TypeInfoBuilder::Class(std::string_view name, std::string_view parent, std::string_view unit) {
  CheckShortString(unit, "unit name");
  ClassDecl& cls = classes_.emplace_back();
  cls.name_ = std::string(name);
  cls.parent_ = std::string(parent);
  cls.unit_ = std::string(unit);
  // The Decl keeps the address of the ClassDecl, and the caller goes on filling it through the
  // returned reference. Elements of classes_ must therefore stay in place when more classes are
  // added.
  Add(name, tkClass).Class = &cls;
  return cls;
}

TypeInfoBuilder::ClassDecl& TypeInfoBuilder::MetaClass(std::string_view name, std::string_view parent, std::string_view unit) {
  ClassDecl& cls = Class(name, parent, unit);
  // Set before the caller gets the reference, so that MetaProperty, ClassInfo, Enumerator and
  // Method accept the class from the first call.
  cls.meta_ = true;
  return cls;
}

void TypeInfoBuilder::Namespace(std::string_view name, std::string_view unit, const std::vector<std::string>& enumerators) {
  CheckShortString(unit, "unit name");
  Decl& decl = Add(name, tkNamespace);
  decl.Unit = std::string(unit);
  decl.Enumerators = enumerators;
}

void TypeInfoBuilder::Enumerator(std::string_view name, TMetaTypeKind kind, std::string_view scope,
                                 std::string_view enumName, std::uint8_t flags, std::vector<EnumeratorKey> keys) {
  if (kind != tkEnumerator && kind != tkFlags)
    throw TypeInfoError("enumerator " + std::string(name) + " must be tkEnumerator or tkFlags");
  CheckShortString(enumName, "enum name");
  // KeyCount is a 16-bit field, so 65535 keys are the most a record can count.
  if (keys.size() > 0xFFFF) throw TypeInfoError("enumerator " + std::string(name) + " has too many keys");
  for (const EnumeratorKey& key : keys) CheckShortString(key.Key, "key");
  Decl& decl = Add(name, kind);
  decl.Scope = std::string(scope);
  decl.EnumName = std::string(enumName);
  decl.EnumeratorFlags = flags;
  decl.Keys = std::move(keys);
}

void TypeInfoBuilder::ValueType(std::string_view name, std::int32_t metaTypeId, std::int32_t size) {
  Decl& decl = Add(name, tkValueType);
  decl.MetaTypeId = metaTypeId;
  decl.Size = size;
}

void TypeInfoBuilder::WideOrdinal(std::string_view name, std::uint8_t storage, std::uint64_t lowBits, std::uint64_t highBits) {
  // TOrdType runs from 0 to 4 and TWideOrdType goes on from 5 to 7, so one range test covers both
  // and 8 is the first number refused.
  if (storage < otSByte || storage > otUQWord) throw TypeInfoError("wide ordinal " + std::string(name) + " has no storage type");
  Decl& decl = Add(name, tkInt64);
  decl.Storage = storage;
  decl.LowBits = lowBits;
  decl.HighBits = highBits;
}

std::vector<const Decl*> TypeInfoBuilder::AllDecls() const {
  std::vector<const Decl*> all;
  all.reserve(decls_.size());
  for (const auto& owned : decls_) all.push_back(owned.get());
  return all;
}

TypeInfoBlock TypeInfoBuilder::Build() const { return BuildOf(AllDecls()); }

// Every reference the writer follows is looked up by the resolving steps.
void TypeInfoBuilder::Check() const {
  const std::vector<const Decl*> all = AllDecls();
  // Constructing the resolver is the whole check; the object is not used afterwards and no block
  // is laid out.
  const Resolver resolver(all);
}

// The names of the records that a declaration's record refers to.
std::vector<std::string_view> TypeInfoBuilder::References(const Decl& decl) {
  std::vector<std::string_view> names;
  // An empty string means the declaration has no such reference. The views point into the Decl and
  // its ClassDecl, so they must not outlive them.
  for (const std::string* name : {&decl.Base, &decl.Element, &decl.Scope})
    if (!name->empty()) names.push_back(*name);
  names.insert(names.end(), decl.Enumerators.begin(), decl.Enumerators.end());
  if (decl.Class == nullptr) return names;
  const ClassDecl& cls = *decl.Class;
  if (!cls.parent_.empty()) names.push_back(cls.parent_);
  names.insert(names.end(), cls.enumerators_.begin(), cls.enumerators_.end());
  for (const auto* properties : {&cls.declared_, &cls.published_})
    for (const ClassDecl::Property& p : *properties)
      if (!p.TypeName.empty()) names.push_back(p.TypeName);
  return names;
}

TypeInfoBlock TypeInfoBuilder::BuildReachable(const std::vector<std::string_view>& names) const {
  std::unordered_map<std::string_view, const Decl*> byName;
  byName.reserve(decls_.size());
  // The keys view the names inside the Decls, which outlive this map. For a repeated name, emplace
  // keeps the first declaration.
  for (const auto& owned : decls_) byName.emplace(owned->Name, owned.get());
  std::unordered_set<const Decl*> reached;
  std::vector<const Decl*> pending;
  for (std::string_view name : names) {
    const auto it = byName.find(name);
    if (it == byName.end()) throw TypeInfoError("type " + std::string(name) + " is not declared");
    if (reached.insert(it->second).second) pending.push_back(it->second);
  }
  // A name nothing declares is left to the writer, whose error names the record that refers to it.
  while (!pending.empty()) {
    const Decl* decl = pending.back();
    pending.pop_back();
    for (std::string_view name : References(*decl))
      if (const auto it = byName.find(name); it != byName.end() && reached.insert(it->second).second)
        pending.push_back(it->second);
  }
  std::vector<const Decl*> subset;
  subset.reserve(reached.size());
  // Going through decls_ instead of the hash set keeps the declaration order, so the subset does
  // not depend on hashing.
  for (const auto& owned : decls_)
    if (reached.count(owned.get())) subset.push_back(owned.get());
  return BuildOf(subset);
}

TypeInfoBlock TypeInfoBuilder::BuildOf(const std::vector<const Decl*>& decls) {
  const Resolver resolver(decls);
  builder::Layout layout = RecordWriter(decls, resolver).LayOut();
  TypeInfoBlock block;
  block.size_ = layout.Bytes.size();
  // The spare bytes are allocated, and zeroed by make_unique, but not counted in size_: a layout
  // of 100 bytes gets 116 and reports 100.
  block.bytes_ = std::make_unique<std::uint8_t[]>(block.size_ + typeinfo::kBlockSpareBytes);
  std::copy(layout.Bytes.begin(), layout.Bytes.end(), block.bytes_.get());
  block.records_.reserve(layout.Offsets.size());
  // Record pointers must be formed from the block's own buffer, not the layout's, which is gone
  // after this call. The references inside the records survive the copy because they are relative
  // to themselves.
  for (const std::size_t offset : layout.Offsets) block.records_.push_back(typeinfo::AsRecord(block.bytes_.get() + offset));
  block.byName_ = block.records_;
  // Find searches with the same byte-wise comparison of names; changing the order in one place
  // only would make it miss records. records_ keeps the layout order.
  std::sort(block.byName_.begin(), block.byName_.end(),
            [](const TypeInfoRecord* a, const TypeInfoRecord* b) { return RecordName(a) < RecordName(b); });
  return block;
}

const TypeInfoRecord* TypeInfoBlock::Find(std::string_view name) const {
  const auto it = std::lower_bound(byName_.begin(), byName_.end(), name,
                                   [](const TypeInfoRecord* r, std::string_view n) { return RecordName(r) < n; });
  // lower_bound gives the first name not less than the one sought: with TA and TC in the block, TB
  // lands on TC, so equality must still be tested.
  return it != byName_.end() && RecordName(*it) == name ? *it : nullptr;
}
