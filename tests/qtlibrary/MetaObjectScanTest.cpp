// qt-metaobject-scan on small header trees made for each rule: what it lists, what it leaves
// out, and that the list it writes names each meta-object with its module and kind.
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Each test writes small headers under include/ in a temporary directory, runs the scanner on them
// as a separate process, and looks for pieces of text in the source it generates or in its error
// output. The headers must be written before Scan is called, since the scanner reads the tree as
// it stands at that moment. Every scan asks for the same two modules, QtCore and QtGui.
struct ScanResult {
  int Status;
  std::string Source;
  std::string Errors;
};

ScanResult Scan(const TTemporaryDirectory& dir) {
  // Both files lie beside include/, outside the tree being scanned.
  const std::string out = dir / "list.cpp", errors = dir / "errors.txt";
  const std::string command = std::string(KALEIDEX_SCAN) + " " + out + " " + dir.Path() + "/include QtCore QtGui > /dev/null 2> " + errors;
  const int status = std::system(command.c_str());
  // std::system returns a wait status, so an exit code of 1 has to be extracted with WEXITSTATUS.
  // A failed scan may leave no list, which reads as empty text; the error file is created by the
  // shell's redirection even when nothing is written to it.
  return {WEXITSTATUS(status), std::filesystem::exists(out) ? ReadWholeFile(out) : std::string(), ReadWholeFile(errors)};
}

void Header(const TTemporaryDirectory& dir, const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(dir / ("include/" + path)).parent_path());
  WriteWholeFile(dir / ("include/" + path), text);
}

// A plain substring search: an entry with its braces checks module, kind and name together, while
// a bare name must not occur anywhere in the generated source.
bool Lists(const std::string& source, const std::string& entry) { return source.find(entry) != std::string::npos; }

TEST(MetaObjectScan, ListsExportedMetaObjectsAndLeavesOutWhatCannotBeLinkedOrIsPrivate) {
  TTemporaryDirectory dir;
  // Among the real classes are decoys: a marker in a comment, another in a string, an enum class,
  // a template and a forward declaration. QReal stands in the #else of a Q_QDOC block, so the
  // scanner must take that branch and drop the other.
  Header(dir, "QtCore/qwidgetish.h",
         "#include <QtCore/qobject.h>\n"
         "class Q_CORE_EXPORT QExported : public QObject\n{\n    Q_OBJECT\n    // Q_GADGET in a comment\n"
         "public:\n    struct Q_CORE_EXPORT Nested { Q_GADGET };\n    struct Inner { Q_GADGET };\n"
         "    enum class Mode { A, B };\n    const char *text = \"Q_OBJECT\";\n};\n"
         "class QHidden : public QObject { Q_OBJECT };\n"
         "class Q_CORE_EXPORT QPrinterPrivate : public QObject { Q_OBJECT };\n"
         "namespace QtPrivate { class Q_CORE_EXPORT QDetail { Q_GADGET }; }\n"
         "#ifdef Q_QDOC\nclass Q_CORE_EXPORT QDocOnly { Q_GADGET };\n#else\n"
         "class Q_CORE_EXPORT QReal final { Q_GADGET };\n#endif\n"
         "#if 0\nclass Q_CORE_EXPORT QNever { Q_GADGET };\n#endif\n"
         "template <typename T> class QTemplate;\nclass Q_CORE_EXPORT QForward;\n");
  // Both namespaces have a meta-object, but only Qt's is exported; Plain's could not be linked
  // against.
  Header(dir, "QtCore/qnamespaceish.h", "namespace Qt {\n    Q_NAMESPACE_EXPORT(Q_CORE_EXPORT)\n    enum Flag { X };\n}\n"
                                          "namespace Plain {\n    Q_NAMESPACE\n}\n");
  Header(dir, "QtGui/qgadget.h", "struct Q_GUI_EXPORT QGuiGadget {\n    Q_GADGET_EXPORT(Q_GUI_EXPORT)\n};\n");
  // This class and the next carry the export macro, so it is their place in private/ and qpa/ that
  // must keep them out.
  Header(dir, "QtGui/private/qsecret_p.h", "class Q_GUI_EXPORT QSecret : public QObject { Q_OBJECT };\n");
  Header(dir, "QtGui/qpa/qplatformthing.h", "class Q_GUI_EXPORT QPlatformThing : public QObject { Q_OBJECT };\n");

  const ScanResult result = Scan(dir);
  // Stops here on failure, because an empty source would pass all the checks for absent names
  // below.
  ASSERT_EQ(result.Status, 0) << result.Errors;
  EXPECT_TRUE(Lists(result.Source, "{\"QtCore\", MetaObjectKind::Object, &QExported::staticMetaObject}"));
  EXPECT_TRUE(Lists(result.Source, "{\"QtCore\", MetaObjectKind::Gadget, &QExported::Nested::staticMetaObject}"));
  // Members of an exported class are exported with it.
  EXPECT_TRUE(Lists(result.Source, "&QExported::Inner::staticMetaObject"));
  EXPECT_TRUE(Lists(result.Source, "&QReal::staticMetaObject"));
  EXPECT_TRUE(Lists(result.Source, "{\"QtCore\", MetaObjectKind::Namespace, &Qt::staticMetaObject}"));
  EXPECT_TRUE(Lists(result.Source, "{\"QtGui\", MetaObjectKind::Gadget, &QGuiGadget::staticMetaObject}"));
  EXPECT_TRUE(Lists(result.Source, "#include <QtCore/qwidgetish.h>"));
  EXPECT_TRUE(Lists(result.Source, "#include <QtGui/qgadget.h>"));
  for (const char* absent : {"QHidden", "QPrinterPrivate", "QDetail", "QDocOnly", "QNever", "QTemplate", "QForward",
                             "Plain", "QSecret", "QPlatformThing"})
    EXPECT_FALSE(Lists(result.Source, absent)) << absent;
}

TEST(MetaObjectScan, NamesEqualIgnoringCaseAndMissingModulesFail) {
  TTemporaryDirectory dir;
  // QThing and Qthing are different names to C++ but equal when case is ignored, even across
  // modules, and that must fail the whole scan.
  Header(dir, "QtCore/qa.h", "class Q_CORE_EXPORT QThing { Q_GADGET };\n");
  Header(dir, "QtGui/qb.h", "class Q_GUI_EXPORT Qthing { Q_GADGET };\n");
  ScanResult result = Scan(dir);
  EXPECT_EQ(result.Status, 1);
  EXPECT_NE(result.Errors.find("differ only in case"), std::string::npos) << result.Errors;

  // A fresh directory, since the first already has a QtGui folder. The QtCore header is a good
  // one, leaving the absent module as the only cause of failure.
  TTemporaryDirectory empty;
  Header(empty, "QtCore/qa.h", "class Q_CORE_EXPORT QThing { Q_GADGET };\n");
  result = Scan(empty);  // no QtGui folder
  EXPECT_EQ(result.Status, 1);
  EXPECT_NE(result.Errors.find("no headers"), std::string::npos) << result.Errors;
}

}  // namespace
