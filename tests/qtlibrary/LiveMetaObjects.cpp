// SPDX-License-Identifier: MIT
#include "LiveMetaObjects.h"

#include "QtLibrary.h"

#include <QMetaEnum>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QMetaType>

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <string_view>
#include <utility>

namespace {

// Building a std::string from a null pointer is undefined, so null becomes an empty string here.
std::string Text(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

std::string Qualified(const char* scope, const char* name) { return Text(scope) + "::" + Text(name); }

// The name is the one written in the declaration and may differ from the type's own, as for an
// alias. A type Qt does not know keeps just that name, with the other fields at their defaults.
// Asking for the id registers the type with Qt if it was not registered yet.
MetaTypeUse UseOf(QMetaType type, std::string name) {
  MetaTypeUse use;
  use.Name = std::move(name);
  if (!type.isValid()) return use;
  use.MetaTypeName = Text(type.name());
  use.Id = type.id();
  use.Flags = static_cast<std::uint32_t>(type.flags().toInt());
  use.Size = static_cast<std::int32_t>(type.sizeOf());
  return use;
}

std::uint32_t PropertyFlagsOf(const QMetaProperty& p) {
  const std::pair<bool, std::uint32_t> flags[] = {
      {p.isReadable(), kPropertyReadable},     {p.isWritable(), kPropertyWritable},
      {p.isResettable(), kPropertyResettable}, {p.isEnumType(), kPropertyEnumOrFlag},
      {p.isDesignable(), kPropertyDesignable}, {p.isScriptable(), kPropertyScriptable},
      {p.isStored(), kPropertyStored},         {p.isUser(), kPropertyUser},
      {p.isConstant(), kPropertyConstant},     {p.isFinal(), kPropertyFinal},
      {p.isRequired(), kPropertyRequired},     {p.isBindable(), kPropertyBindable}};
  std::uint32_t bits = 0;
  for (const auto& [set, bit] : flags)
    if (set) bits |= bit;
  return bits;
}

MetaPropertyModel PropertyOf(const QMetaObject& m, const QMetaProperty& p) {
  MetaPropertyModel property;
  property.Name = Text(p.name());
  property.Type = UseOf(p.metaType(), Text(p.typeName()));
  if (p.isEnumType()) property.Enumerator = Qualified(p.enumerator().scope(), p.enumerator().name());
  property.Flags = PropertyFlagsOf(p);
  if (p.hasNotifySignal()) {
    // Qt counts methods from the root ancestor, the model from this class. With a method offset of
    // 5, signal 7 becomes 2. Signal 2 belongs to an ancestor and becomes -1, and then only the
    // signature tells which signal it is.
    const int own = p.notifySignalIndex() - m.methodOffset();
    property.NotifySignalIndex = own >= 0 ? own : -1;
    property.NotifySignal = p.notifySignal().methodSignature().toStdString();
  }
  // Qt packs a revision as major times 256 plus minor, so 2.1 is 513 and 16 bits hold it.
  property.Revision = static_cast<std::uint16_t>(p.revision());
  return property;
}

std::uint32_t MethodFlagsOf(const QMetaMethod& method) {
  const int attributes = method.attributes();
  return ((attributes & QMetaMethod::Compatibility) ? kMethodCompatibility : 0) |
         ((attributes & QMetaMethod::Cloned) ? kMethodCloned : 0) |
         ((attributes & QMetaMethod::Scriptable) ? kMethodScriptable : 0) |
         (method.revision() != 0 ? kMethodRevisioned : 0) | (method.isConst() ? kMethodConst : 0);
}

MetaMethodModel MethodOf(const QMetaMethod& method) {
  MetaMethodModel model;
  model.Name = method.name().toStdString();
  // Cast without a table, here and for the access, so both model enums must keep the numbering of
  // Qt's own.
  model.Kind = static_cast<MetaMethodKind>(method.methodType());
  model.Access = static_cast<MetaMethodAccess>(method.access());
  model.Flags = MethodFlagsOf(method);
  model.Revision = static_cast<std::uint16_t>(method.revision());
  // A constructor returns nothing, so its Result stays at the default.
  if (method.methodType() != QMetaMethod::Constructor) model.Result = UseOf(method.returnMetaType(), Text(method.typeName()));
  const QList<QByteArray> types = method.parameterTypes(), names = method.parameterNames();
  // Types and names are matched by position. A parameter without a name still gets its entry, with
  // an empty string.
  for (qsizetype k = 0; k < types.size(); ++k)
    model.Parameters.push_back({UseOf(method.parameterMetaType(static_cast<int>(k)), types[k].toStdString()),
                                k < names.size() ? names[k].toStdString() : std::string()});
  return model;
}

// The caller's set decides first. Otherwise Qt is asked by name, which finds only types it has
// registered, so an enum that is merely declared comes out as Unknown. For flags the name asked
// for is the enum's, not the flag type's: "AlignmentFlag", not "Alignment".
EnumSignedness SignednessOf(const QMetaEnum& e, const std::set<std::string>& unsignedEnums) {
  const std::string name = Qualified(e.scope(), e.enumName());
  if (unsignedEnums.count(name)) return EnumSignedness::Unsigned;
  const QMetaType type = QMetaType::fromName(name.c_str());
  if (!type.isValid()) return EnumSignedness::Unknown;
  return (type.flags() & QMetaType::IsUnsignedEnumeration) ? EnumSignedness::Unsigned : EnumSignedness::Signed;
}

MetaEnumModel EnumOf(const QMetaEnum& e, const std::set<std::string>& unsignedEnums) {
  MetaEnumModel model;
  model.Name = Text(e.name());
  model.EnumName = Text(e.enumName());
  model.Flags = (e.isFlag() ? kEnumIsFlag : 0) | (e.isScoped() ? kEnumIsScoped : 0);
  model.Signedness = SignednessOf(e, unsignedEnums);
  // Values are stored as unsigned bits, so -1 becomes 4294967295, and Signedness tells a reader
  // how to take them.
  for (int k = 0; k < e.keyCount(); ++k)
    model.Keys.push_back({Text(e.key(k)), static_cast<std::uint32_t>(e.value(k))});
  return model;
}

// Everything the meta-object itself declares; its ancestors' members are theirs.
void ReadMembers(MetaObjectModel& model, const QMetaObject& m, const std::set<std::string>& unsignedEnums) {
  for (int i = m.classInfoOffset(); i < m.classInfoCount(); ++i)
    model.ClassInfo.emplace_back(Text(m.classInfo(i).name()), Text(m.classInfo(i).value()));
  // The offset is the number of inherited properties: with an offset of 1 and a count of 4, the
  // class's own are 1 to 3. Properties and methods come before the enums because UseOf registers
  // their types, which lets SignednessOf find an enum used in them.
  for (int i = m.propertyOffset(); i < m.propertyCount(); ++i) model.Properties.push_back(PropertyOf(m, m.property(i)));
  for (int i = m.methodOffset(); i < m.methodCount(); ++i) model.Methods.push_back(MethodOf(m.method(i)));
  // Constructors are not inherited, so they have no offset and start at 0.
  for (int i = 0; i < m.constructorCount(); ++i) model.Constructors.push_back(MethodOf(m.constructor(i)));
  for (int i = m.enumeratorOffset(); i < m.enumeratorCount(); ++i)
    model.Enums.push_back(EnumOf(m.enumerator(i), unsignedEnums));
}

// The module of one of the machine's Qt's public meta-objects ("QtCore" for "QObject"); empty
// for any other name. Reads the Qt library on the first call.
std::string_view QtModuleOfClass(std::string_view className) {
  // Built once and kept until the program ends, so the views returned from it stay valid. The
  // transparent comparison lets a string_view be looked up without making a string. If a class
  // name occurs twice, the first unit stays.
  static const std::map<std::string, std::string, std::less<>> modules = [] {
    std::map<std::string, std::string, std::less<>> byClass;
    for (const MetaObjectModel& m : QtLibraryMetaObjects().MetaObjects) byClass.emplace(m.ClassName, m.Unit);
    return byClass;
  }();
  const auto found = modules.find(className);
  return found != modules.end() ? std::string_view(found->second) : std::string_view();
}

// The unit of an ancestor nobody listed: for one of Qt's public classes its module, as the Qt
// library says; for any other the file of the shared library that holds it.
std::string UnitOfUnlistedClass(const QMetaObject& m) {
  if (const std::string_view module = QtModuleOfClass(m.className()); !module.empty()) return std::string(module);
  // A static meta-object lies inside the library that defines it, so its address leads to the
  // file. One made at run time on the heap belongs to no library, and the unit is then empty.
  Dl_info info{};
  if (dladdr(&m, &info) == 0 || info.dli_fname == nullptr) return std::string();
  return std::filesystem::path(info.dli_fname).filename().string();
}

// Works in two passes: Read first settles the unit of each class name, then builds the models,
// whose superclass units come from that map through UnitOf. Building a model earlier could miss
// the unit a later entry gives to its superclass.
class LiveReader {
 public:
  explicit LiveReader(const std::set<std::string>& unsignedEnums) : unsignedEnums_(unsignedEnums) {}
  MetaObjectList Read(const std::vector<ListedMetaObject>& listed);

 private:
  MetaObjectModel ModelOf(const QMetaObject& m, MetaObjectKind kind, const std::string& unit) const;
  std::string UnitOf(const QMetaObject& m) const;
  // Held by reference, so the caller's set must outlive the reader.
  const std::set<std::string>& unsignedEnums_;
  // The keys are views of the class names inside the meta-objects, so the libraries holding those
  // must stay loaded while this map is in use.
  std::map<std::string_view, std::string> units_;  // of every meta-object read, by class name
};

// A second meta-object of a listed name keeps its own chain out of the list: its ancestors'
// units are found as an unlisted one's.
std::string LiveReader::UnitOf(const QMetaObject& m) const {
  const auto found = units_.find(m.className());
  return found != units_.end() ? found->second : UnitOfUnlistedClass(m);
}

MetaObjectModel LiveReader::ModelOf(const QMetaObject& m, MetaObjectKind kind, const std::string& unit) const {
  MetaObjectModel model;
  model.ClassName = Text(m.className());
  model.Kind = kind;
  model.Unit = unit;
  // A root class has no parent and keeps the default Superclass.
  if (const QMetaObject* parent = m.superClass())
    model.Superclass = {Text(parent->className()), SuperclassHome::Listed, UnitOf(*parent)};
  // The first integer of the meta-object's data is its format revision.
  model.Revision = m.d.data != nullptr ? static_cast<std::int32_t>(m.d.data[0]) : 0;
  ReadMembers(model, m, unsignedEnums_);
  return model;
}

MetaObjectList LiveReader::Read(const std::vector<ListedMetaObject>& listed) {
  // The first meta-object of a name stands for it, with its chain of ancestors.
  std::vector<const ListedMetaObject*> first;
  // All listed entries go in before any ancestor, so a listed class keeps its given unit even when
  // it is also another's ancestor.
  for (const ListedMetaObject& entry : listed)
    if (units_.emplace(entry.MetaObject->className(), entry.Unit).second) first.push_back(&entry);
  std::vector<std::pair<const QMetaObject*, MetaObjectKind>> ancestors;
  // An ancestor shared by several classes is taken once, with the kind of the first entry that
  // reaches it. If two listed classes derive from an unlisted QObject, it appears once in
  // Ancestors.
  for (const ListedMetaObject* entry : first)
    for (const QMetaObject* m = entry->MetaObject->superClass(); m != nullptr; m = m->superClass())
      if (units_.emplace(m->className(), UnitOfUnlistedClass(*m)).second) ancestors.emplace_back(m, entry->Kind);
  MetaObjectList list;
  // Runs over the whole input, not just the first of each name, so duplicates get their own models
  // and the order stays the caller's.
  for (const ListedMetaObject& entry : listed) {
    list.MetaObjects.push_back(ModelOf(*entry.MetaObject, entry.Kind, entry.Unit));
    list.MetaObjects.back().MoreClassInfo = entry.MoreClassInfo;
  }
  // The lookup cannot fail, since each ancestor was collected only when its name went into the
  // map.
  for (const auto& [m, kind] : ancestors) list.Ancestors.push_back(ModelOf(*m, kind, units_.at(m->className())));
  return list;
}

}  // namespace

MetaObjectList ReadLiveMetaObjects(const std::vector<ListedMetaObject>& listed,
                                   const std::set<std::string>& unsignedEnums) {
  // The reader is a temporary that lives until Read returns, so its reference to the set stays
  // good, and no units carry over from one call to the next.
  return LiveReader(unsignedEnums).Read(listed);
}
