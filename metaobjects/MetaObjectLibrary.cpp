// SPDX-License-Identifier: MIT
#include "MetaObjectLibrary.h"

#include "BasicMetaTypes.h"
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
  explicit MetaObjectDeclarations(const MetaObjectList& list) { all_ = DistinctMetaObjects(list, listedCount_); }
  TypeInfoBlock Build();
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

TypeInfoBlock MetaObjectDeclarations::Build() {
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
  return builder_.Build();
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
  const BasicMetaType* basic = FindBasicMetaType(type.Id);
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

// The entries of the listed meta-objects, of the enumerators they declare and of the built-in
// value types their members use; a flags type also under the name of its enum
// ("Qt::AlignmentFlag"), as a Qt developer writes it, where no record has that name.
void FillCatalog(MetaObjectLibrary& library, const MetaObjectList& list, const std::set<std::string>& valueTypes) {
  std::set<std::string_view> names;
  const auto add = [&](std::string_view name, const TypeInfoRecord* record) {
    if (record != nullptr && names.insert(name).second) library.Catalog.push_back({name, record});
  };
  // Names point into the records, not into the list, which need not outlive them.
  for (const MetaObjectModel& m : list.MetaObjects) {
    if (const TypeInfoRecord* record = library.Types.Find(m.ClassName)) add(RecordName(record), record);
    for (const MetaEnumModel& e : m.Enums) {
      const TypeInfoRecord* record = library.Types.Find(Qualified(m.ClassName, e.Name));
      if (record == nullptr) continue;
      add(RecordName(record), record);
      const std::string alias = Qualified(m.ClassName, e.EnumName);
      if ((e.Flags & kEnumIsFlag) && library.Types.Find(alias) == nullptr && !names.count(alias))
        add(library.OtherNames.emplace_back(alias), record);
    }
  }
  for (const std::string& name : valueTypes) add(RecordName(library.Types.Find(name)), library.Types.Find(name));
  std::stable_sort(library.Catalog.begin(), library.Catalog.end(),
                   [](const CatalogEntry& a, const CatalogEntry& b) { return CompareTextAscii(a.Name, b.Name) < 0; });
}

}  // namespace

MetaObjectLibrary BuildMetaObjectLibrary(const MetaObjectList& list) {
  MetaObjectLibrary library;
  MetaObjectDeclarations declarations(list);
  library.Types = declarations.Build();
  FillCatalog(library, list, declarations.ValueTypes);
  return library;
}
