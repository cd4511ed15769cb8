// SPDX-License-Identifier: MIT
#include "MetaObjectLibrary.h"

#include "QtModules.h"
#include "TextRules.h"

#include <QMetaEnum>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QMetaType>

#include <dlfcn.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <string_view>

namespace {

std::string QualifiedEnumeratorName(const QMetaObject& owner, const QMetaEnum& e) {
  return std::string(owner.className()) + "::" + e.name();
}

// The unit of an ancestor nobody listed: for one of Qt's public classes its module, as the Qt
// library says; for any other the file of the shared library that holds it.
std::string UnitOfUnlistedClass(const QMetaObject& m) {
  if (const std::string_view module = QtModuleOfClass(m.className()); !module.empty()) return std::string(module);
  Dl_info info{};
  if (dladdr(&m, &info) == 0 || info.dli_fname == nullptr) return std::string();
  return std::filesystem::path(info.dli_fname).filename().string();
}

// The listed meta-objects, each name once, followed by the ancestors not among them.
std::vector<ListedMetaObject> WithUnlistedAncestors(const std::vector<ListedMetaObject>& listed) {
  std::vector<ListedMetaObject> all;
  std::set<std::string_view> names;
  for (const ListedMetaObject& entry : listed)
    if (names.insert(entry.MetaObject->className()).second) all.push_back(entry);
  const std::size_t listedCount = all.size();
  for (std::size_t i = 0; i < listedCount; ++i)
    for (const QMetaObject* m = all[i].MetaObject->superClass(); m != nullptr; m = m->superClass())
      if (names.insert(m->className()).second) all.push_back({UnitOfUnlistedClass(*m), all[i].Kind, m});
  return all;
}

// Declares what the meta-objects are made of, each type once, through one builder.
class MetaObjectDeclarations {
 public:
  MetaObjectDeclarations(const std::vector<ListedMetaObject>& listed, const std::set<std::string>& unsignedEnums)
      : listed_(WithUnlistedAncestors(listed)), listedCount_(DistinctNames(listed)), unsignedEnums_(unsignedEnums) {}

  TypeInfoBlock Build() {
    // A property may name a listed class before that class is declared.
    for (const ListedMetaObject& entry : listed_) declared_.insert(entry.MetaObject->className());
    for (const ListedMetaObject& entry : listed_) NoteEnumTypes(*entry.MetaObject);
    for (const ListedMetaObject& entry : listed_) DeclareEnumerators(*entry.MetaObject);
    for (std::size_t i = 0; i < listed_.size(); ++i) {
      declaringListed_ = i < listedCount_;
      const ListedMetaObject& entry = listed_[i];
      if (entry.Kind == MetaObjectKind::Namespace)
        DeclareNamespace(*entry.MetaObject, entry.Unit);
      else
        DeclareClass(*entry.MetaObject, entry.Unit, entry.MoreClassInfo);
    }
    return builder_.Build();
  }

 private:
  const std::vector<ListedMetaObject> listed_;  // the listed ones first, each name once
  const std::size_t listedCount_;                // then the ancestors nobody listed
  bool declaringListed_ = false;
  std::set<std::string> basicTypes_;  // declared by DeclareBasicType

  static std::size_t DistinctNames(const std::vector<ListedMetaObject>& listed) {
    std::set<std::string_view> names;
    for (const ListedMetaObject& entry : listed) names.insert(entry.MetaObject->className());
    return names.size();
  }
  TypeInfoBuilder builder_;
  std::set<std::string> declared_;       // every declared record name
  std::set<std::string> unsignedEnums_;  // given, and those whose meta type says they are unsigned

 public:
  std::set<std::string> ValueTypes;  // the built-in types that members use, declared on the way

 private:
  // Qt keeps whether an enum is unsigned in the enum's meta type, which a meta-object hands out
  // where a member uses the enum.
  void NoteEnumType(QMetaType type) {
    if (type.isValid() && (type.flags() & QMetaType::IsUnsignedEnumeration)) unsignedEnums_.insert(type.name());
  }
  void NoteEnumTypes(const QMetaObject& m) {
    for (int i = m.propertyOffset(); i < m.propertyCount(); ++i) NoteEnumType(m.property(i).metaType());
    for (int i = m.methodOffset(); i < m.methodCount(); ++i) {
      const QMetaMethod method = m.method(i);
      NoteEnumType(method.returnMetaType());
      for (int k = 0; k < method.parameterCount(); ++k) NoteEnumType(method.parameterMetaType(k));
    }
  }
  bool IsUnsigned(const QMetaEnum& e) const {
    const std::string name = std::string(e.scope()) + "::" + e.enumName();
    if (unsignedEnums_.count(name)) return true;
    const QMetaType type = QMetaType::fromName(name.c_str());
    return type.isValid() && (type.flags() & QMetaType::IsUnsignedEnumeration);
  }

  void DeclareEnumerators(const QMetaObject& m) {
    for (int i = m.enumeratorOffset(); i < m.enumeratorCount(); ++i) {
      const QMetaEnum e = m.enumerator(i);
      std::vector<TypeInfoBuilder::EnumeratorKey> keys;
      keys.reserve(static_cast<std::size_t>(e.keyCount()));
      for (int k = 0; k < e.keyCount(); ++k) keys.push_back({e.key(k), e.value(k)});
      const std::string name = QualifiedEnumeratorName(m, e);
      const std::uint8_t flags = (e.isScoped() ? efScoped : 0) | (IsUnsigned(e) ? efUnsigned : 0);
      builder_.Enumerator(name, e.isFlag() ? tkFlags : tkEnumerator, m.className(), e.enumName(), flags, std::move(keys));
      declared_.insert(name);
    }
  }

  std::vector<std::string> OwnEnumerators(const QMetaObject& m) {
    std::vector<std::string> names;
    for (int i = m.enumeratorOffset(); i < m.enumeratorCount(); ++i)
      names.push_back(QualifiedEnumeratorName(m, m.enumerator(i)));
    return names;
  }

  void DeclareNamespace(const QMetaObject& m, const std::string& module) {
    builder_.Namespace(m.className(), module, OwnEnumerators(m));
  }

  void DeclareClass(const QMetaObject& m, const std::string& module,
                    const std::vector<std::pair<std::string, std::string>>& moreClassInfo) {
    const QMetaObject* parent = m.superClass();
    TypeInfoBuilder::ClassDecl& cls = builder_.MetaClass(m.className(), parent ? parent->className() : "", module);
    for (const std::string& e : OwnEnumerators(m)) cls.Enumerator(e);
    for (int i = m.classInfoOffset(); i < m.classInfoCount(); ++i)
      cls.ClassInfo(ShortString(m.classInfo(i).name()), ShortString(m.classInfo(i).value()));
    for (const auto& [name, value] : moreClassInfo) cls.ClassInfo(ShortString(name), ShortString(value));
    for (int i = m.propertyOffset(); i < m.propertyCount(); ++i) {
      const QMetaProperty p = m.property(i);
      const std::string notify = p.hasNotifySignal() ? p.notifySignal().methodSignature().toStdString() : std::string();
      cls.MetaProperty(p.name(), PropertyType(p), PropertyAttributeBitsOf(p), notify,
                       static_cast<std::uint16_t>(p.revision()));
    }
    std::vector<TypeInfoBuilder::ClassDecl::MetaMethodDecl> methods;
    for (int i = m.methodOffset(); i < m.methodCount(); ++i) DeclareMethod(methods, m.method(i));
    for (int i = 0; i < m.constructorCount(); ++i) DeclareMethod(methods, m.constructor(i));
    for (auto& method : methods) cls.Method(std::move(method));
  }

  // A record keeps at most 255 bytes of a name or value.
  static std::string_view ShortString(std::string_view text) { return text.substr(0, kShortStringMax); }

  static std::uint16_t PropertyAttributeBitsOf(const QMetaProperty& p) {
    const std::pair<bool, PropertyAttributeBits> bits[] = {
        {p.isReadable(), paReadable},     {p.isWritable(), paWritable}, {p.isResettable(), paResettable},
        {p.isDesignable(), paDesignable}, {p.isConstant(), paConstant}, {p.isFinal(), paFinal},
        {p.isRequired(), paRequired},     {p.isStored(), paStored},     {p.isUser(), paUser},
        {p.isBindable(), paBindable},     {p.isScriptable(), paScriptable}};
    std::uint16_t attributes = 0;
    for (const auto& [set, bit] : bits)
      if (set) attributes |= bit;
    return attributes;
  }

  void DeclareMethod(std::vector<TypeInfoBuilder::ClassDecl::MetaMethodDecl>& methods, const QMetaMethod& method) {
    // moc adds a copy without the last parameter for each one that has a default, right after
    // the method; the full signature stands for them all.
    if ((method.attributes() & QMetaMethod::Cloned) && !methods.empty()) {
      ++methods.back().DefaultCount;
      return;
    }
    TypeInfoBuilder::ClassDecl::MetaMethodDecl decl;
    decl.Kind = static_cast<TMetaMethodKind>(method.methodType());
    decl.Access = static_cast<TMetaAccess>(method.access());
    decl.Name = method.name().toStdString();
    decl.Flags = method.isConst() ? mfConst : 0;
    decl.Revision = static_cast<std::uint16_t>(method.revision());
    if (method.methodType() != QMetaMethod::Constructor) {
      decl.ReturnTypeName = method.typeName();
      DeclareUsedType(method.returnMetaType(), decl.ReturnTypeName);
    }
    const QList<QByteArray> types = method.parameterTypes(), names = method.parameterNames();
    for (qsizetype k = 0; k < types.size(); ++k) {
      decl.Parameters.emplace_back(types[k].toStdString(), k < names.size() ? names[k].toStdString() : std::string());
      DeclareUsedType(method.parameterMetaType(static_cast<int>(k)), decl.Parameters.back().first);
    }
    methods.push_back(std::move(decl));
  }

  // A built-in type a parameter or result names gets its record too, so that it can be listed.
  // Named by its own name, a type is declared by its id alone, the first time: the listed
  // meta-objects come first, so a later use changes nothing.
  void DeclareUsedType(QMetaType type, const std::string& typeName) {
    if (!type.isValid()) return;
    const int id = type.id();
    if (id == QMetaType::Void || id >= QMetaType::User) return;
    if (typeName != type.name()) return;  // "QObject*", "const char*": no value type of its own
    if (usedTypesDeclared_[static_cast<std::size_t>(id)]) return;
    usedTypesDeclared_[static_cast<std::size_t>(id)] = true;
    DeclareBasicType(type, typeName);
  }
  std::vector<bool> usedTypesDeclared_ = std::vector<bool>(QMetaType::User);  // by built-in id

  // The record a property's type is described by: a listed class, gadget or enumerator; a
  // type of the describer's own kinds; or a value type known by its meta-type id.
  std::string PropertyType(const QMetaProperty& p) {
    if (p.isEnumType()) {
      const QMetaEnum e = p.enumerator();
      const std::string name = std::string(e.scope()) + "::" + e.name();
      if (declared_.count(name)) return name;
    }
    const std::string typeName = p.typeName();
    if (declared_.count(typeName)) return typeName;
    return DeclareBasicType(p.metaType(), typeName);
  }

  std::string DeclareBasicType(QMetaType type, const std::string& typeName) {
    const int id = type.id();
    const std::string name = IsBasic(id) ? std::string(type.name()) : typeName;
    // A built-in value type that a listed meta-object's member uses gets an entry; a pointer is
    // no value type.
    const bool builtIn = id > QMetaType::UnknownType && id < QMetaType::User;
    const bool pointer = type.flags() & (QMetaType::IsPointer | QMetaType::PointerToQObject);
    if (builtIn && !pointer && declaringListed_ && (basicTypes_.count(name) || !declared_.count(name)))
      ValueTypes.insert(name);
    if (!declared_.insert(name).second) return name;
    basicTypes_.insert(name);
    DeclareBuiltInRecord(type, name, builtIn);
    return name;
  }

  // The record of a type that Qt knows by its meta-type id: declaration data, one case a type.
  void DeclareBuiltInRecord(QMetaType type, const std::string& name, bool builtIn) {
    const int id = type.id();
    constexpr auto all = std::numeric_limits<std::uint64_t>::max();
    switch (id) {
      case QMetaType::Bool:
        builder_.Enumeration(name, "(false, true)");
        break;
      case QMetaType::Int:
        builder_.Ordinal(name, tkInteger, otSLong, INT_MIN, INT_MAX);
        break;
      case QMetaType::Short:
        builder_.Ordinal(name, tkInteger, otSWord, SHRT_MIN, SHRT_MAX);
        break;
      case QMetaType::UShort:
        builder_.Ordinal(name, tkInteger, otUWord, 0, USHRT_MAX);
        break;
      case QMetaType::SChar:
        builder_.Ordinal(name, tkInteger, otSByte, SCHAR_MIN, SCHAR_MAX);
        break;
      case QMetaType::UChar:
        builder_.Ordinal(name, tkInteger, otUByte, 0, UCHAR_MAX);
        break;
      case QMetaType::Char:
        builder_.Ordinal(name, tkChar, CHAR_MIN < 0 ? otSByte : otUByte, CHAR_MIN, CHAR_MAX);
        break;
      case QMetaType::QChar:
      case QMetaType::Char16:
        builder_.Ordinal(name, tkWChar, otUWord, 0, 0xFFFF);
        break;
      case QMetaType::UInt:
      case QMetaType::Char32:
        builder_.WideOrdinal(name, otULong, 0, UINT_MAX);
        break;
      case QMetaType::LongLong:
        builder_.WideOrdinal(name, otSQWord, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::min()),
                             static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
        break;
      case QMetaType::ULongLong:
        builder_.WideOrdinal(name, otUQWord, 0, all);
        break;
      case QMetaType::Long:
        if (sizeof(long) == 8)
          builder_.WideOrdinal(name, otSQWord, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::min()),
                               static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
        else
          builder_.Ordinal(name, tkInteger, otSLong, INT_MIN, INT_MAX);
        break;
      case QMetaType::ULong:
        builder_.WideOrdinal(name, sizeof(long) == 8 ? otUQWord : otULong, 0, sizeof(long) == 8 ? all : UINT_MAX);
        break;
      case QMetaType::Double:
        builder_.Float(name, ftDouble);
        break;
      case QMetaType::Float:
        builder_.Float(name, ftSingle);
        break;
      case QMetaType::QString:
        builder_.KindOnly(name, tkLWString);
        break;
      case QMetaType::QByteArray:
        builder_.KindOnly(name, tkLString);
        break;
      case QMetaType::QVariant:
        builder_.KindOnly(name, tkVariant);
        break;
      default:
        builder_.ValueType(name, builtIn ? id : 0, static_cast<std::int32_t>(type.sizeOf()));
        break;
    }
  }

  static bool IsBasic(int id) {
    switch (id) {
      case QMetaType::Bool:
      case QMetaType::Int:
      case QMetaType::Short:
      case QMetaType::UShort:
      case QMetaType::SChar:
      case QMetaType::UChar:
      case QMetaType::Char:
      case QMetaType::QChar:
      case QMetaType::Char16:
      case QMetaType::UInt:
      case QMetaType::Char32:
      case QMetaType::LongLong:
      case QMetaType::ULongLong:
      case QMetaType::Long:
      case QMetaType::ULong:
      case QMetaType::Double:
      case QMetaType::Float:
      case QMetaType::QString:
      case QMetaType::QByteArray:
      case QMetaType::QVariant:
        return true;
      default:
        return false;
    }
  }
};

// The entries of the listed meta-objects, of the enumerators they declare and of the built-in
// value types their members use; a flags type also under the name of its enum
// ("Qt::AlignmentFlag"), as a Qt developer writes it, where no record has that name.
void FillCatalog(MetaObjectLibrary& library, const std::vector<ListedMetaObject>& listed,
                 const std::set<std::string>& valueTypes) {
  std::set<std::string_view> names;
  const auto add = [&](std::string_view name, const TypeInfoRecord* record) {
    if (record != nullptr && names.insert(name).second) library.Catalog.push_back({name, record});
  };
  for (const ListedMetaObject& entry : listed) {
    const QMetaObject& m = *entry.MetaObject;
    add(m.className(), library.Types.Find(m.className()));
    for (int i = m.enumeratorOffset(); i < m.enumeratorCount(); ++i) {
      const QMetaEnum e = m.enumerator(i);
      const TypeInfoRecord* record = library.Types.Find(QualifiedEnumeratorName(m, e));
      if (record == nullptr) continue;
      add(RecordName(record), record);
      const std::string alias = std::string(m.className()) + "::" + e.enumName();
      if (e.isFlag() && library.Types.Find(alias) == nullptr && !names.count(alias))
        add(library.OtherNames.emplace_back(alias), record);
    }
  }
  for (const std::string& name : valueTypes) add(RecordName(library.Types.Find(name)), library.Types.Find(name));
  std::stable_sort(library.Catalog.begin(), library.Catalog.end(),
                   [](const CatalogEntry& a, const CatalogEntry& b) { return CompareTextAscii(a.Name, b.Name) < 0; });
}

}  // namespace

MetaObjectLibrary BuildMetaObjectLibrary(const std::vector<ListedMetaObject>& metaObjects,
                                         const std::set<std::string>& unsignedEnums) {
  MetaObjectLibrary library;
  MetaObjectDeclarations declarations(metaObjects, unsignedEnums);
  library.Types = declarations.Build();
  FillCatalog(library, metaObjects, declarations.ValueTypes);
  return library;
}
