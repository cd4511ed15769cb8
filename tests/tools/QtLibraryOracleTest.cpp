// SPDX-License-Identifier: MIT
// Every listed name of every Qt module against Qt's own answers: each class, gadget and
// namespace is found by its exported staticMetaObject symbol (not through the Qt library's
// list), and every field of its JSON record is compared with QMetaObject, QMetaProperty,
// QMetaMethod and QMetaEnum.
#include "MetaWords.h"
#include "QtLibrary.h"
#include "LiveQtModules.h"
#include "TypeJsonTesting.h"

#include <QMetaEnum>
#include <QMetaMethod>
#include <QMetaProperty>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// A QByteArray goes in by way of std::string, so that the JSON value is a string.
Json Text(const QByteArray& text) { return text.toStdString(); }
// Qt's revision 0 means none was declared and becomes JSON null; another revision is packed into
// 16 bits, which the cast keeps.
Json Revision(int revision) { return revision != 0 ? Json(RevisionText(static_cast<std::uint16_t>(revision))) : Json(); }

// The result can be null. ExpectEntry and ExpectEnumerator assert on it before they read anything
// through it.
const QMetaObject* Exported(std::string_view className) { return LiveQtMetaObject(className); }

// The class of the chain whose own table holds property, method or class info `index`.
template <typename Offset>
std::string Declarer(const QMetaObject* m, int index, Offset offset) {
  while (m->superClass() != nullptr && offset(m) > index) m = m->superClass();
  // Offsets grow from base to derived, so the first class whose offset is not above the index owns
  // the entry. With offsets 0, 1 and 5 along a chain, index 3 passes the class at 5 and stops at
  // the one at 1.
  return m->className();
}

// One object is handed by reference through the whole run. The test reads it at the end, so that
// comparisons which never took place cannot pass unnoticed.
struct Seen {
  // Defaults counts methods with at least one defaulted parameter, not the parameters themselves.
  int Constant = 0, Final = 0, Shadowed = 0, Defaults = 0, Classes = 0, Namespaces = 0, Enumerators = 0;
};

void ExpectProperties(const QMetaObject& m, const Json& properties, Seen& seen) {
  // The sizes must agree before the loop indexes the JSON by Qt's index. A failure leaves only
  // this function; ExpectClass goes on with its other comparisons.
  ASSERT_EQ(properties.size(), static_cast<std::size_t>(m.propertyCount()));
  for (int i = 0; i < m.propertyCount(); ++i) {
    const QMetaProperty p = m.property(i);
    const Json& json = properties[static_cast<std::size_t>(i)];
    SCOPED_TRACE(p.name());
    // The name with its scope, such as QSizePolicy::Policy, because the declared type name may
    // lack the scope. It stays empty for a property that is no enum.
    const std::string enumName = p.isEnumType() ? std::string(p.enumerator().scope()) + "::" + p.enumerator().name() : "";
    EXPECT_TRUE(json["type"] == p.typeName() || json["type"] == enumName) << json["type"];
    // indexOfProperty looks in the most derived class first. If a name stands at 3 and again at 12
    // it answers 12, so 3 is shadowed and 12 is not.
    const bool shadowed = m.indexOfProperty(p.name()) != i;
    // The type is copied from the record because both accepted spellings were checked above. The
    // whole object is compared, so a missing or an extra field fails too.
    const Json expected = {
        {"index", i}, {"name", Text(p.name())}, {"type", json["type"]}, {"event", false},
        {"class", Declarer(&m, i, [](const QMetaObject* c) { return c->propertyOffset(); })},
        {"readable", p.isReadable()}, {"writable", p.isWritable()}, {"constant", p.isConstant()},
        {"designable", p.isDesignable()}, {"final", p.isFinal()}, {"required", p.isRequired()},
        {"resettable", p.isResettable()}, {"bindable", p.isBindable()}, {"user", p.isUser()},
        {"stored", p.isStored()}, {"scriptable", p.isScriptable()}, {"revision", Revision(p.revision())},
        {"notify", p.hasNotifySignal() ? Text(p.notifySignal().methodSignature()) : Json()}, {"shadowed", shadowed}};
    EXPECT_EQ(json, expected);
    seen.Constant += p.isConstant();
    seen.Final += p.isFinal();
    seen.Shadowed += shadowed;
  }
}

// `defaults` is the number of cloned entries that ExpectedMethods folded into this method, and
// `owner` the class that declares it.
Json ExpectedMethod(const QMetaObject& m, const QMetaMethod& method, int defaults, const std::string& owner) {
  Json parameters = Json::array();
  const QList<QByteArray> types = method.parameterTypes(), names = method.parameterNames();
  // Only trailing parameters can have defaults. With three parameters and two defaults, k = 1 and
  // k = 2 are marked.
  for (qsizetype k = 0; k < types.size(); ++k)
    parameters.push_back({{"name", Text(names[k])}, {"type", Text(types[k])}, {"default", k >= types.size() - defaults}});
  // A constructor has no result, which the record gives as null rather than as an empty string.
  const bool constructor = method.methodType() == QMetaMethod::Constructor;
  (void)m;
  return {{"kind", MethodKindWordsOf(static_cast<std::uint8_t>(method.methodType())).Json},
          {"access", AccessWord(static_cast<std::uint8_t>(method.access()))},
          {"name", Text(method.name())},
          {"parameters", std::move(parameters)},
          {"resultType", constructor ? Json() : Text(method.typeName())},
          {"const", method.isConst()},
          {"revision", Revision(method.revision())},
          {"class", owner}};
}

// Qt's methods with moc's copies for defaulted parameters folded into the full one, then the
// class's own constructors.
Json ExpectedMethods(const QMetaObject& m, Seen& seen) {
  Json methods = Json::array();
  // The same folding serves methods and constructors; the callers supply how to fetch an entry and
  // how to name its owner.
  const auto add = [&](int count, auto methodAt, auto owner) {
    for (int i = 0; i < count; ++i) {
      // moc writes the full signature first and its clones right after it, each one parameter
      // shorter. For f(int, int = 0, int = 0) at i, entries i + 1 and i + 2 are clones, so
      // defaults becomes 2.
      const QMetaMethod method = methodAt(i);
      int defaults = 0;
      while (i + 1 + defaults < count && (methodAt(i + 1 + defaults).attributes() & QMetaMethod::Cloned)) ++defaults;
      methods.push_back(ExpectedMethod(m, method, defaults, owner(i)));
      seen.Defaults += defaults > 0;
      // Skips the clones just counted; the loop's own step then lands on the next full signature.
      i += defaults;
    }
  };
  // The count takes in inherited methods, so each owner has to be looked up in the chain.
  add(m.methodCount(), [&](int i) { return m.method(i); },
      [&](int i) { return Declarer(&m, i, [](const QMetaObject* c) { return c->methodOffset(); }); });
  // Constructors are not inherited in the meta-object, so the owner is the class itself.
  add(m.constructorCount(), [&](int i) { return m.constructor(i); }, [&](int) { return std::string(m.className()); });
  return methods;
}

// Starting at 0 takes in the enumerators of base classes; starting at enumeratorOffset() gives
// those of this meta-object alone.
Json EnumeratorNames(const QMetaObject& m, int from) {
  Json names = Json::array();
  for (int i = from; i < m.enumeratorCount(); ++i)
    names.push_back(std::string(m.enumerator(i).scope()) + "::" + m.enumerator(i).name());
  return names;
}

void ExpectClass(const QMetaObject& m, const Json& json, Seen& seen) {
  Json ancestors = Json::array();
  // Nearest parent first, the root last.
  for (const QMetaObject* a = m.superClass(); a != nullptr; a = a->superClass()) ancestors.push_back(a->className());
  EXPECT_EQ(json["ancestors"], ancestors);
  EXPECT_EQ(json["propertyCount"], m.propertyCount());
  ExpectProperties(m, json["properties"], seen);
  EXPECT_EQ(json["enumerators"], EnumeratorNames(m, 0));
  // Inherited entries are included, each under its declaring class. Values are expected cut to 255
  // bytes, so one of 300 bytes loses its last 45.
  Json classInfo = Json::array();
  for (int i = 0; i < m.classInfoCount(); ++i)
    classInfo.push_back({{"name", m.classInfo(i).name()},
                         {"value", std::string(m.classInfo(i).value()).substr(0, 255)},
                         {"class", Declarer(&m, i, [](const QMetaObject* c) { return c->classInfoOffset(); })}});
  EXPECT_EQ(json["classInfo"], classInfo);
  EXPECT_EQ(json["methods"], ExpectedMethods(m, seen));
  ++seen.Classes;
}

void ExpectEnumerator(std::string_view name, const Json& json, Seen& seen) {
  // Splitting at the last "::" keeps a nested scope whole: A::B::C gives scope A::B and name C.
  const std::string scopeName(name.substr(0, name.rfind("::")));
  const QMetaObject* scope = Exported(scopeName);
  ASSERT_NE(scope, nullptr) << scopeName;
  const int index = scope->indexOfEnumerator(std::string(name.substr(name.rfind("::") + 2)).c_str());
  // The lookup also searches base classes and gives -1 when nothing matches. An index at or above
  // the offset proves that the scope itself declares the enumerator.
  ASSERT_GE(index, scope->enumeratorOffset()) << name;
  const QMetaEnum e = scope->enumerator(index);
  EXPECT_EQ(json["kind"], e.isFlag() ? "tkFlags" : "tkEnumerator");
  EXPECT_EQ(json["scope"], scopeName);
  EXPECT_EQ(json["enumName"], e.enumName());
  EXPECT_EQ(json["scoped"], e.isScoped());
  Json keys = Json::array();
  for (int k = 0; k < e.keyCount(); ++k) {
    // QMetaEnum hands out int, so an unsigned 0xFFFFFFFF arrives as -1; the cast turns it back
    // into 4294967295.
    const Json value = json["unsigned"] == true ? Json(static_cast<std::uint32_t>(e.value(k))) : Json(e.value(k));
    keys.push_back({{"key", e.key(k)}, {"value", value}});
  }
  EXPECT_EQ(json["keys"], keys);
  ++seen.Enumerators;
}

void ExpectEntry(const CatalogEntry& entry, Seen& seen) {
  const std::string name(entry.Name);
  SCOPED_TRACE(name);
  // Without ancestors the parent is not nested, but the flat "ancestors" list that ExpectClass
  // reads is still there.
  const Json json = TypeJson(entry.Record, false);
  const std::string kind = json["kind"];
  if (kind == "tkClass" || kind == "tkNamespace") {
    const QMetaObject* m = Exported(name);
    ASSERT_NE(m, nullptr) << "no exported meta-object";
    EXPECT_EQ(json["name"], m->className());
    // The unit is the module whose library holds the meta-object.
    Dl_info info{};
    // dladdr returns 0 on failure; otherwise it gives the path of the shared library that contains
    // the address.
    ASSERT_NE(dladdr(m, &info), 0);
    const std::string unit = json["unit"];
    // QtCore loses its first two letters and gives libQt6Core.so.6.
    EXPECT_EQ(std::filesystem::path(info.dli_fname).filename().string(), "libQt6" + unit.substr(2) + ".so.6");
    if (kind == "tkClass") {
      ExpectClass(*m, json, seen);
    } else {
      EXPECT_EQ(json["enumerators"], EnumeratorNames(*m, m->enumeratorOffset()));
      ++seen.Namespaces;
    }
  } else if (kind == "tkEnumerator" || kind == "tkFlags") {
    // A flags type is listed under its own name and under its enum's.
    const std::string own = json["name"];
    // An entry Qt::AlignmentFlag may carry the record named Qt::Alignment; its scope and enumName
    // must then join to the listed name.
    if (own != name) {
      EXPECT_EQ(name, json["scope"].get<std::string>() + "::" + json["enumName"].get<std::string>());
    }
    ExpectEnumerator(own, json, seen);
  } else {
    // A built-in value type: Qt's id and size for it.
    const QMetaType type = QMetaType::fromName(name.c_str());
    ASSERT_TRUE(type.isValid());
    // Ids from QMetaType::User upward belong to types registered at run time, so a lower id shows
    // that the type is built in.
    EXPECT_LT(type.id(), QMetaType::User);
    if (kind == "tkValueType") {
      EXPECT_EQ(json["metaTypeId"], type.id());
      EXPECT_EQ(json["size"], type.sizeOf());
    }
  }
}

TEST(QtLibraryOracle, EveryListedNameOfEveryModuleSaysWhatQtSays) {
  Seen seen;
  for (const CatalogEntry& entry : QtLibraryCatalog()) ExpectEntry(entry, seen);
  // The loop sees only what is listed; this comparison notices a class or namespace that the list
  // lacks.
  EXPECT_EQ(seen.Classes + seen.Namespaces, static_cast<int>(QtLibraryMetaObjects().MetaObjects.size()));
  // A floor, not an exact count. A flags type listed under two names counts twice.
  EXPECT_GT(seen.Enumerators, 300);
  // The attributes that few properties have were there to compare.
  EXPECT_GT(seen.Constant, 0);
  EXPECT_GT(seen.Final, 0);
  EXPECT_GT(seen.Shadowed, 0);
  EXPECT_GT(seen.Defaults, 0);
  for (const char* name : {"QEventPoint", "QAction", "QDialog"}) EXPECT_NE(Exported(name), nullptr) << name;
}

}  // namespace
