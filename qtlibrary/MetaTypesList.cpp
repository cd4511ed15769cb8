// SPDX-License-Identifier: MIT
// qt-metatypes-list: writes the list of Qt's public meta-objects from the metatypes files that
// moc wrote for each module, so the list is Qt's own and follows the Qt built against.
//   qt-metatypes-list OUTPUT (MODULE METATYPES_JSON INCLUDE_DIR LIBRARY)...
// A meta-object is public when moc read it from a header that lies directly in the module's
// include folder: neither a source file nor a header under private/ or qpa/. Each is found at
// run time by its exported staticMetaObject symbol in the module's LIBRARY. The list includes
// the headers that declare enums, so the compiler can say which enums are unsigned: the
// meta-objects do not keep it.
#include "TextRules.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Module {
  std::string Name, MetaTypes, IncludeDir, Library;
};

struct MetaObject {
  std::string Kind, ClassName;
  std::string Header;              // "QtCore/qnamespace.h"
  std::vector<std::string> Enums;  // the enums it declares, qualified: "Qt::KeyboardModifier"
};

class ListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  if (!file) throw ListError("cannot read " + path.string());
  return text.str();
}

// The Itanium name of Name::staticMetaObject, for a name of plain identifiers ("QFoo::Bar").
std::string StaticMetaObjectSymbol(const std::string& qualifiedName) {
  std::string symbol = "_ZN";
  std::size_t start = 0;
  while (true) {
    const std::size_t end = qualifiedName.find("::", start);
    const std::string part = qualifiedName.substr(start, end - start);
    symbol += std::to_string(part.size()) + part;
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return symbol + "16staticMetaObjectE";
}

std::string KindOf(const nlohmann::json& cls) {
  if (cls.value("namespace", false)) return "Namespace";
  if (cls.value("gadget", false)) return "Gadget";
  if (cls.value("object", false)) return "Object";
  throw ListError(cls.value("qualifiedClassName", "?") + " is neither object, gadget nor namespace");
}

bool IsPublicHeader(const Module& module, const std::string& inputFile) {
  const fs::path header = fs::path(inputFile).filename();
  return header.extension() == ".h" && fs::is_regular_file(fs::path(module.IncludeDir) / header);
}

// A flags type names its enum as its alias; an enum is listed once, however many flags name it.
std::vector<std::string> EnumsOf(const nlohmann::json& cls, const std::string& className) {
  std::vector<std::string> enums;
  for (const nlohmann::json& e : cls.value("enums", nlohmann::json::array())) {
    const std::string name = className + "::" + e.value("alias", e.at("name").get<std::string>());
    if (std::find(enums.begin(), enums.end(), name) == enums.end()) enums.push_back(name);
  }
  return enums;
}

std::vector<MetaObject> PublicMetaObjectsOf(const Module& module) {
  std::vector<MetaObject> found;
  const std::string folder = fs::path(module.IncludeDir).filename().string();
  try {
    for (const nlohmann::json& file : nlohmann::json::parse(ReadFile(module.MetaTypes))) {
      const std::string inputFile = file.at("inputFile").get<std::string>();
      if (!IsPublicHeader(module, inputFile)) continue;
      const std::string header = folder + "/" + fs::path(inputFile).filename().string();
      for (const nlohmann::json& cls : file.at("classes")) {
        const std::string className = cls.at("qualifiedClassName").get<std::string>();
        found.push_back({KindOf(cls), className, header, EnumsOf(cls, className)});
      }
    }
  } catch (const std::exception& e) {
    throw ListError(module.MetaTypes + ": " + e.what());
  }
  return found;
}

// Names are looked up ignoring case, so two that differ only in case cannot both be listed.
void CheckNamesDifferIgnoringCase(const std::vector<std::vector<MetaObject>>& lists) {
  std::map<std::string, std::string> byUpper;
  for (const auto& list : lists)
    for (const MetaObject& m : list) {
      const auto [it, fresh] = byUpper.emplace(UpperAscii(m.ClassName), m.ClassName);
      if (!fresh) throw ListError(m.ClassName + " and " + it->second + " differ only in case");
    }
}

// The headers that declare the listed enums, each once.
std::string EnumHeaderIncludes(const std::vector<std::vector<MetaObject>>& lists) {
  std::set<std::string> headers;
  for (const auto& list : lists)
    for (const MetaObject& m : list)
      if (!m.Enums.empty()) headers.insert(m.Header);
  std::string includes;
  for (const std::string& header : headers) includes += "#include <" + header + ">\n";
  return includes;
}

std::string ListSource(const std::vector<Module>& modules, const std::vector<std::vector<MetaObject>>& lists) {
  std::ostringstream text;
  text << "// Generated by qt-metatypes-list from Qt's metatypes files; do not edit.\n";
  text << "#include \"QtModules.h\"\n\n" << EnumHeaderIncludes(lists) << "\n";
  text << "const std::vector<QtModule>& InstalledQtModules() {\n";
  text << "  static const std::vector<QtModule> modules = {\n";
  for (std::size_t i = 0; i < modules.size(); ++i) {
    if (lists[i].empty()) continue;  // nothing to open the library for
    text << "      {\"" << modules[i].Name << "\", \"" << modules[i].Library << "\", {\n";
    for (const MetaObject& m : lists[i])
      text << "          {MetaObjectKind::" << m.Kind << ", \"" << m.ClassName << "\", \""
           << StaticMetaObjectSymbol(m.ClassName) << "\"},\n";
    text << "      }, {\n";
    for (const MetaObject& m : lists[i])
      for (const std::string& e : m.Enums) text << "          {\"" << e << "\", UnsignedEnum<" << e << ">},\n";
    text << "      }},\n";
  }
  text << "  };\n  return modules;\n}\n";
  return text.str();
}

// Rewrites only on a change, so an unchanged Qt rebuilds nothing.
void WriteIfChanged(const fs::path& out, const std::string& text) {
  if (fs::exists(out) && ReadFile(out) == text) return;
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  file << text;
  if (!file) throw ListError("cannot write " + out.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || (argc - 2) % 4 != 0) {
    std::cerr << "usage: qt-metatypes-list OUTPUT (MODULE METATYPES_JSON INCLUDE_DIR LIBRARY)...\n";
    return 2;
  }
  try {
    std::vector<Module> modules;
    for (int i = 2; i < argc; i += 4) modules.push_back({argv[i], argv[i + 1], argv[i + 2], argv[i + 3]});
    std::vector<std::vector<MetaObject>> lists;
    std::size_t count = 0;
    for (const Module& module : modules) {
      lists.push_back(PublicMetaObjectsOf(module));
      count += lists.back().size();
    }
    CheckNamesDifferIgnoringCase(lists);
    WriteIfChanged(argv[1], ListSource(modules, lists));
    std::cout << "qt-metatypes-list: " << count << " meta-objects in " << modules.size() << " modules\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "qt-metatypes-list: " << e.what() << '\n';
    return 1;
  }
}
