// SPDX-License-Identifier: MIT
#include "MetaObjectLibrary.h"

#include "BuiltInMetaTypes.h"
#include "TextRules.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace {

using MethodDecl = TypeInfoBuilder::ClassDecl::MetaMethodDecl;

std::string Qualified(std::string_view scope, std::string_view name) {
  std::string qualified(scope);
  return qualified.append("::").append(name);
}

// A record keeps at most 255 bytes of a name or value.
std::string_view ShortText(std::string_view text) { return text.substr(0, kShortStringMax); }

std::uint16_t PropertyAttributes(std::uint32_t flags) {
  constexpr std::pair<std::uint32_t, PropertyAttributeBits> kBits[] = {
      {kPropertyReadable, paReadable},     {kPropertyWritable, paWritable}, {kPropertyResettable, paResettable},
      {kPropertyDesignable, paDesignable}, {kPropertyConstant, paConstant}, {kPropertyFinal, paFinal},
      {kPropertyRequired, paRequired},     {kPropertyStored, paStored},     {kPropertyUser, paUser},
      {kPropertyBindable, paBindable},     {kPropertyScriptable, paScriptable}};
  std::uint16_t attributes = 0;
  for (const auto& [flag, bit] : kBits)
    if (flags & flag) attributes |= bit;
  return attributes;
}

// The record of an enum keeps each value's low 32 bits.
std::vector<TypeInfoBuilder::EnumeratorKey> EnumeratorKeys(const MetaEnumModel& e) {
  std::vector<TypeInfoBuilder::EnumeratorKey> keys;
  keys.reserve(e.Keys.size());
  for (const MetaEnumKey& key : e.Keys)
    keys.push_back({key.Name, static_cast<std::int32_t>(static_cast<std::uint32_t>(key.Value))});
  return keys;
}

std::vector<std::string> OwnEnumerators(const MetaObjectModel& m) {
  std::vector<std::string> names;
  for (const MetaEnumModel& e : m.Enums) names.push_back(Qualified(m.ClassName, e.Name));
  return names;
}

// The listed meta-objects, each name once, followed by their ancestors not among them.
std::vector<const MetaObjectModel*> DistinctMetaObjects(const MetaObjectList& list, std::size_t& listedCount) {
  std::vector<const MetaObjectModel*> all;
  std::set<std::string_view> names;
  for (const MetaObjectModel& m : list.MetaObjects)
    if (names.insert(m.ClassName).second) all.push_back(&m);
  listedCount = all.size();
  for (const MetaObjectModel& m : list.Ancestors)
    if (names.insert(m.ClassName).second) all.push_back(&m);
  return all;
}

// Declares what the meta-objects are made of, each type once, through one builder.
class MetaObjectDeclarations {
 public:
  // Declares every record; the list is not kept.
  explicit MetaObjectDeclarations(const MetaObjectList& list);
  const TypeInfoBuilder& Builder() const { return builder_; }
  const std::set<std::string>& RecordNames() const { return declared_; }
  std::set<std::string> ValueTypes;  // the built-in types that members use, declared on the way

 private:
  void NoteUnsignedEnums(const MetaObjectModel& m);
  bool IsUnsigned(const MetaObjectModel& m, const MetaEnumModel& e) const;
  void DeclareEnumerators(const MetaObjectModel& m);
  void DeclareClass(const MetaObjectModel& m);
  void DeclareMethod(std::vector<MethodDecl>& methods, const MetaMethodModel& method);
  void DeclareUsedType(const MetaTypeUse& type);
  std::string PropertyType(const MetaPropertyModel& p);
  std::string DeclareBasicType(const MetaTypeUse& type);

  std::vector<const MetaObjectModel*> all_;  // the listed ones first, each name once
  std::size_t listedCount_ = 0;               // then the ancestors nobody listed
  bool declaringListed_ = false;
  TypeInfoBuilder builder_;
  std::set<std::string> declared_;       // every declared record name
  std::set<std::string> basicTypes_;     // declared by DeclareBasicType
  std::set<std::string> unsignedEnums_;  // whose meta type, where a member uses one, says so
  std::set<std::int32_t> usedTypesDeclared_;  // by built-in id
};

MetaObjectDeclarations::MetaObjectDeclarations(const MetaObjectList& list) {
  all_ = DistinctMetaObjects(list, listedCount_);
  // A property may name a listed class before that class is declared.
  for (const MetaObjectModel* m : all_) declared_.insert(m->ClassName);
  for (const MetaObjectModel* m : all_) NoteUnsignedEnums(*m);
  for (const MetaObjectModel* m : all_) DeclareEnumerators(*m);
  for (std::size_t i = 0; i < all_.size(); ++i) {
    declaringListed_ = i < listedCount_;
    const MetaObjectModel& m = *all_[i];
    if (m.Kind == MetaObjectKind::Namespace)
      builder_.Namespace(m.ClassName, m.Unit, OwnEnumerators(m));
    else
      DeclareClass(m);
  }
  all_.clear();
}

// Qt keeps whether an enum is unsigned in the enum's meta type, which a meta-object hands out
// where a member uses the enum.
void MetaObjectDeclarations::NoteUnsignedEnums(const MetaObjectModel& m) {
  const auto note = [this](const MetaTypeUse& type) {
    if (type.Id != kMetaTypeUnknown && (type.Flags & kMetaTypeIsUnsignedEnumeration))
      unsignedEnums_.insert(type.MetaTypeName);
  };
  for (const MetaPropertyModel& p : m.Properties) note(p.Type);
  for (const MetaMethodModel& method : m.Methods) {
    note(method.Result);
    for (const MetaParameterModel& parameter : method.Parameters) note(parameter.Type);
  }
}

bool MetaObjectDeclarations::IsUnsigned(const MetaObjectModel& m, const MetaEnumModel& e) const {
  return e.Signedness == EnumSignedness::Unsigned || unsignedEnums_.count(Qualified(m.ClassName, e.EnumName));
}

void MetaObjectDeclarations::DeclareEnumerators(const MetaObjectModel& m) {
  for (const MetaEnumModel& e : m.Enums) {
    const std::string name = Qualified(m.ClassName, e.Name);
    const std::uint8_t flags = ((e.Flags & kEnumIsScoped) ? efScoped : 0) | (IsUnsigned(m, e) ? efUnsigned : 0);
    builder_.Enumerator(name, (e.Flags & kEnumIsFlag) ? tkFlags : tkEnumerator, m.ClassName, e.EnumName, flags,
                        EnumeratorKeys(e));
    declared_.insert(name);
  }
}

void MetaObjectDeclarations::DeclareClass(const MetaObjectModel& m) {
  TypeInfoBuilder::ClassDecl& cls = builder_.MetaClass(m.ClassName, m.Superclass.Name, m.Unit);
  for (const std::string& e : OwnEnumerators(m)) cls.Enumerator(e);
  for (const auto& [name, value] : m.ClassInfo) cls.ClassInfo(ShortText(name), ShortText(value));
  for (const auto& [name, value] : m.MoreClassInfo) cls.ClassInfo(ShortText(name), ShortText(value));
  for (const MetaPropertyModel& p : m.Properties)
    cls.MetaProperty(p.Name, PropertyType(p), PropertyAttributes(p.Flags), p.NotifySignal, p.Revision);
  std::vector<MethodDecl> methods;
  for (const MetaMethodModel& method : m.Methods) DeclareMethod(methods, method);
  for (const MetaMethodModel& method : m.Constructors) DeclareMethod(methods, method);
  for (MethodDecl& method : methods) cls.Method(std::move(method));
}

void MetaObjectDeclarations::DeclareMethod(std::vector<MethodDecl>& methods, const MetaMethodModel& method) {
  // moc adds a copy without the last parameter for each one that has a default, right after
  // the method; the full signature stands for them all.
  if ((method.Flags & kMethodCloned) && !methods.empty()) {
    ++methods.back().DefaultCount;
    return;
  }
  MethodDecl decl;
  decl.Kind = static_cast<TMetaMethodKind>(method.Kind);
  decl.Access = static_cast<TMetaAccess>(method.Access);
  decl.Name = method.Name;
  decl.Flags = (method.Flags & kMethodConst) ? mfConst : 0;
  decl.Revision = method.Revision;
  if (method.Kind != MetaMethodKind::Constructor) {
    decl.ReturnTypeName = method.Result.Name;
    DeclareUsedType(method.Result);
  }
  for (const MetaParameterModel& parameter : method.Parameters) {
    decl.Parameters.emplace_back(parameter.Type.Name, parameter.Name);
    DeclareUsedType(parameter.Type);
  }
  methods.push_back(std::move(decl));
}

// A built-in type a parameter or result names gets its record too, so that it can be listed.
// Named by its own name, a type is declared by its id alone, the first time: the listed
// meta-objects come first, so a later use changes nothing.
void MetaObjectDeclarations::DeclareUsedType(const MetaTypeUse& type) {
  if (type.Id == kMetaTypeUnknown || type.Id == kMetaTypeVoid || type.Id >= kMetaTypeUser) return;
  if (type.Name != type.MetaTypeName) return;  // "QObject*", "const char*": no value type of its own
  if (usedTypesDeclared_.insert(type.Id).second) DeclareBasicType(type);
}

// The record a property's type is described by: a listed class, gadget or enumerator; a
// type of the describer's own kinds; or a value type known by its meta-type id.
std::string MetaObjectDeclarations::PropertyType(const MetaPropertyModel& p) {
  if (!p.Enumerator.empty() && declared_.count(p.Enumerator)) return p.Enumerator;
  if (declared_.count(p.Type.Name)) return p.Type.Name;
  return DeclareBasicType(p.Type);
}

std::string MetaObjectDeclarations::DeclareBasicType(const MetaTypeUse& type) {
  const BuiltInMetaType* basic = FindBasicMetaType(type.Id);
  const std::string name = basic ? std::string(basic->Name) : type.Name;
  // A built-in value type that a listed meta-object's member uses gets an entry; a pointer is
  // no value type.
  const bool builtIn = type.Id > kMetaTypeUnknown && type.Id < kMetaTypeUser;
  const bool pointer = type.Flags & (kMetaTypeIsPointer | kMetaTypePointerToQObject);
  if (builtIn && !pointer && declaringListed_ && (basicTypes_.count(name) || !declared_.count(name)))
    ValueTypes.insert(name);
  if (!declared_.insert(name).second) return name;
  basicTypes_.insert(name);
  if (basic)
    basic->Declare(builder_, name);
  else
    builder_.ValueType(name, builtIn ? type.Id : 0, type.Size);
  return name;
}

// The type list: the listed meta-objects, the enumerators they declare and the built-in value
// types their members use; a flags type also under the name of its enum ("Qt::AlignmentFlag"),
// as a Qt developer writes it, where no record has that name. A to Z ignoring case. Names point
// into the declarations' record names and into `otherNames`.
std::vector<MetaObjectRecords::ListedName> ListNames(const MetaObjectList& list,
                                                     const MetaObjectDeclarations& declarations,
                                                     std::deque<std::string>& otherNames) {
  const std::set<std::string>& records = declarations.RecordNames();
  std::vector<MetaObjectRecords::ListedName> listed;
  std::set<std::string_view> names;
  const auto add = [&](std::string_view name, std::string_view record) {
    if (names.insert(name).second) listed.push_back({name, record});
  };
  for (const MetaObjectModel& m : list.MetaObjects) {
    if (const auto cls = records.find(m.ClassName); cls != records.end()) add(*cls, *cls);
    for (const MetaEnumModel& e : m.Enums) {
      const auto record = records.find(Qualified(m.ClassName, e.Name));
      if (record == records.end()) continue;
      add(*record, *record);
      const std::string alias = Qualified(m.ClassName, e.EnumName);
      if ((e.Flags & kEnumIsFlag) && !records.count(alias) && !names.count(alias))
        add(otherNames.emplace_back(alias), *record);
    }
  }
  for (const std::string& name : declarations.ValueTypes) {
    const auto record = records.find(name);
    add(*record, *record);
  }
  std::stable_sort(listed.begin(), listed.end(),
                   [](const auto& a, const auto& b) { return CompareTextAscii(a.Name, b.Name) < 0; });
  return listed;
}

}  // namespace

MetaObjectLibrary BuildMetaObjectLibrary(const MetaObjectList& list) {
  MetaObjectLibrary library;
  const MetaObjectDeclarations declarations(list);
  library.Types = declarations.Builder().Build();
  std::deque<std::string> otherNames;
  for (const MetaObjectRecords::ListedName& listed : ListNames(list, declarations, otherNames)) {
    const TypeInfoRecord* record = library.Types.Find(listed.Record);
    // Names point into the records, not into the declarations, which are gone.
    const bool own = listed.Name == listed.Record;
    library.Catalog.push_back({own ? RecordName(record) : library.OtherNames.emplace_back(listed.Name), record});
  }
  return library;
}

class MetaObjectRecords::Declarations : public MetaObjectDeclarations {
  using MetaObjectDeclarations::MetaObjectDeclarations;
};

MetaObjectRecords::MetaObjectRecords(const MetaObjectList& list)
    : declarations_(std::make_unique<Declarations>(list)), names_(ListNames(list, *declarations_, otherNames_)) {
  // Whole or an error: what resolves here builds, whichever names are asked later.
  declarations_->Builder().Check();
}

MetaObjectRecords::~MetaObjectRecords() = default;

const TypeInfoRecord* MetaObjectRecords::TypeRecord(std::size_t index) {
  const std::string_view name = names_.at(index).Record;
  if (const auto built = built_.find(name); built != built_.end()) return built->second;
  // The first name asked builds what describing it reads; one more, every record at once.
  blocks_.push_back(blocks_.empty() ? declarations_->Builder().BuildReachable({name}) : declarations_->Builder().Build());
  // A record built before keeps its place: each name has one record for the run.
  for (const TypeInfoRecord* record : blocks_.back().Records()) built_.emplace(RecordName(record), record);
  return built_.at(name);
}
