// SPDX-License-Identifier: MIT
#include "MetaObjectLibrary.h"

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

// The unit of an ancestor nobody listed: the file of the shared library that holds it.
std::string UnitOfUnlistedClass(const QMetaObject& m) {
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
  explicit MetaObjectDeclarations(const std::vector<ListedMetaObject>& listed)
      : listed_(WithUnlistedAncestors(listed)) {}

  TypeInfoBlock Build() {
    // A property may name a listed class before that class is declared.
    for (const ListedMetaObject& entry : listed_) declared_.insert(entry.MetaObject->className());
    for (const ListedMetaObject& entry : listed_) DeclareEnumerators(*entry.MetaObject);
    for (const ListedMetaObject& entry : listed_) {
      if (entry.Kind == MetaObjectKind::Namespace)
        DeclareNamespace(*entry.MetaObject, entry.Unit);
      else
        DeclareClass(*entry.MetaObject, entry.Unit);
    }
    return builder_.Build();
  }

 private:
  const std::vector<ListedMetaObject> listed_;  // ancestors first, each name once
  TypeInfoBuilder builder_;
  std::set<std::string> declared_;  // every declared record name

  void DeclareEnumerators(const QMetaObject& m) {
    for (int i = m.enumeratorOffset(); i < m.enumeratorCount(); ++i) {
      const QMetaEnum e = m.enumerator(i);
      std::vector<TypeInfoBuilder::EnumeratorKey> keys;
      keys.reserve(static_cast<std::size_t>(e.keyCount()));
      for (int k = 0; k < e.keyCount(); ++k) keys.push_back({e.key(k), e.value(k)});
      const std::string name = QualifiedEnumeratorName(m, e);
      builder_.Enumerator(name, e.isFlag() ? tkFlags : tkEnumerator, m.className(), e.enumName(), e.isScoped(), keys);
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

  void DeclareClass(const QMetaObject& m, const std::string& module) {
    const QMetaObject* parent = m.superClass();
    TypeInfoBuilder::ClassDecl& cls = builder_.MetaClass(m.className(), parent ? parent->className() : "", module);
    for (const std::string& e : OwnEnumerators(m)) cls.Enumerator(e);
    for (int i = m.propertyOffset(); i < m.propertyCount(); ++i) {
      const QMetaProperty p = m.property(i);
      std::uint16_t attributes = 0;
      if (p.isReadable()) attributes |= paReadable;
      if (p.isWritable()) attributes |= paWritable;
      if (p.isResettable()) attributes |= paResettable;
      if (p.isDesignable()) attributes |= paDesignable;
      if (p.isConstant()) attributes |= paConstant;
      if (p.isFinal()) attributes |= paFinal;
      if (p.isRequired()) attributes |= paRequired;
      const std::string notify = p.hasNotifySignal() ? p.notifySignal().methodSignature().toStdString() : std::string();
      cls.MetaProperty(p.name(), PropertyType(p), attributes, notify);
    }
    for (int i = m.methodOffset(); i < m.methodCount(); ++i) DeclareMethod(cls, m.method(i));
    for (int i = 0; i < m.constructorCount(); ++i) DeclareMethod(cls, m.constructor(i));
  }

  static void DeclareMethod(TypeInfoBuilder::ClassDecl& cls, const QMetaMethod& method) {
    // moc adds a copy for each defaulted parameter; the full signature stands for them all.
    if (method.attributes() & QMetaMethod::Cloned) return;
    TypeInfoBuilder::ClassDecl::MetaMethodDecl decl;
    decl.Kind = static_cast<TMetaMethodKind>(method.methodType());
    decl.Access = static_cast<TMetaAccess>(method.access());
    decl.Name = method.name().toStdString();
    if (method.methodType() != QMetaMethod::Constructor) decl.ReturnTypeName = method.typeName();
    const QList<QByteArray> types = method.parameterTypes(), names = method.parameterNames();
    for (qsizetype k = 0; k < types.size(); ++k)
      decl.Parameters.emplace_back(types[k].toStdString(), k < names.size() ? names[k].toStdString() : std::string());
    cls.Method(std::move(decl));
  }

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
    if (!declared_.insert(name).second) return name;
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
        builder_.Plain(name, tkLWString);
        break;
      case QMetaType::QByteArray:
        builder_.Plain(name, tkLString);
        break;
      case QMetaType::QVariant:
        builder_.Plain(name, tkVariant);
        break;
      default:
        builder_.ValueType(name, id);
        break;
    }
    return name;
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

// The entries of the listed meta-objects and of the enumerators they declare.
std::vector<CatalogEntry> CatalogOf(const TypeInfoBlock& types, const std::vector<ListedMetaObject>& listed) {
  std::vector<CatalogEntry> catalog;
  std::set<std::string_view> names;
  auto add = [&](const std::string& name) {
    const TypeInfoRecord* record = types.Find(name);
    if (record != nullptr && names.insert(RecordName(record)).second) catalog.push_back({RecordName(record), record});
  };
  for (const ListedMetaObject& entry : listed) {
    const QMetaObject& m = *entry.MetaObject;
    add(m.className());
    for (int i = m.enumeratorOffset(); i < m.enumeratorCount(); ++i) add(QualifiedEnumeratorName(m, m.enumerator(i)));
  }
  std::stable_sort(catalog.begin(), catalog.end(),
                   [](const CatalogEntry& a, const CatalogEntry& b) { return CompareTextAscii(a.Name, b.Name) < 0; });
  return catalog;
}

}  // namespace

MetaObjectLibrary BuildMetaObjectLibrary(const std::vector<ListedMetaObject>& metaObjects) {
  MetaObjectLibrary library;
  library.Types = MetaObjectDeclarations(metaObjects).Build();
  library.Catalog = CatalogOf(library.Types, metaObjects);
  return library;
}
