// kaleidex-describe: prints type descriptions exactly as the describer hands them over, the type
// list, each type's record as JSON data, and who uses a type, for scripts and for checking
// descriptions without the window.
#include "Describer.h"
#include "LibraryChoice.h"
#include "StandardStreams.h"
#include "TypeCatalog.h"
#include "TypeJson.h"
#include "TypeListing.h"
#include "TypeUses.h"
#include "TextRules.h"
#ifdef KALEIDEX_QT_LIBRARY
#include "QtLibrary.h"
#endif

#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kUsage =
    "Usage: kaleidex-describe [--library LIBRARY] [--no-ancestors] [--format FORMAT] NAME...\n"
    "  or:  kaleidex-describe [--library LIBRARY] --list [--long | --format FORMAT [--no-ancestors]]\n"
    "  or:  kaleidex-describe [--library LIBRARY] --used-by NAME [--format FORMAT]\n"
    "  or:  kaleidex-describe --help | --version\n"
    "\n"
    "Describes each named type of the class library's catalog, one line per description line,\n"
    "trailing blanks kept. Names are looked up ignoring case.\n"
    "\n"
    "Options:\n"
    "  --library LIBRARY  class (the default): the class library; qt: Qt's own meta-objects\n"
    "                     of every installed Qt module, in a build that has them\n"
    "  --no-ancestors     leave out the parent chain of a class\n"
    "  --format FORMAT    text (the default): the description lines; json: one JSON document\n"
    "                     with each type's record as data\n"
    "  --list             the types in type-list order: their names, or with --format json\n"
    "                     every type's record\n"
    "  --long             with --list: each name with its kind and, for a class, its unit,\n"
    "                     tab-separated\n"
    "  --used-by NAME     every type whose record refers to NAME, and how (property, parent,\n"
    "                     element type, base, parameter, result type), in type-list order\n"
    "  --help             show this help and exit\n"
    "  --version          show the version and exit\n"
    "\n"
    "Exit status: 0 when all went well, 1 when a name names no type, 2 for wrong usage.\n";

enum class OutputFormat { Text, Json };

struct Request {
  std::vector<std::string_view> Names;
  bool List = false;
  bool Long = false;
  bool NoAncestors = false;
  std::optional<OutputFormat> Format;
  std::optional<std::string_view> UsedBy;
  TTypeLibrary Source = TTypeLibrary::ClassLibrary;
};

struct UsageError {
  std::string Message;  // empty: the usage alone
};

std::optional<OutputFormat> ParseFormat(std::string_view text) {
  if (text == "text") return OutputFormat::Text;
  if (text == "json") return OutputFormat::Json;
  return std::nullopt;
}

// The request the arguments make, or the UsageError they are.
Request ParseArguments(int argc, char** argv) {
  Request request;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const auto value = [&](std::string_view option) -> std::string_view {
      if (arg.size() > option.size()) return arg.substr(option.size() + 1);  // --option=value
      if (i + 1 >= argc) throw UsageError{"option '" + std::string(option) + "' needs a value"};
      return argv[++i];
    };
    const auto is = [&](std::string_view option) {
      return arg == option || (arg.starts_with(option) && arg.size() > option.size() && arg[option.size()] == '=');
    };
    if (arg == "--list") {
      request.List = true;
    } else if (arg == "--long") {
      request.Long = true;
    } else if (arg == "--no-ancestors") {
      request.NoAncestors = true;
    } else if (is("--format")) {
      const std::string_view name = value("--format");
      request.Format = ParseFormat(name);
      if (!request.Format) throw UsageError{"unknown format '" + std::string(name) + "'"};
    } else if (is("--library")) {
      const std::string_view name = value("--library");
      const std::optional<TTypeLibrary> library = LibraryNamed(name);
      if (!library) throw UsageError{"unknown library '" + std::string(name) + "'"};
      request.Source = *library;
    } else if (is("--used-by")) {
      if (request.UsedBy) throw UsageError{"--used-by takes one name"};
      request.UsedBy = value("--used-by");
    } else if (arg.starts_with("-")) {
      throw UsageError{"unknown option '" + std::string(arg) + "'"};
    } else {
      request.Names.push_back(arg);
    }
  }
  const bool json = request.Format == OutputFormat::Json;
  const int modes = (request.List ? 1 : 0) + (request.UsedBy ? 1 : 0) + (request.Names.empty() ? 0 : 1);
  if (modes != 1) throw UsageError{};
  if (request.Long && (!request.List || json)) throw UsageError{};
  if (request.NoAncestors && ((request.List && !json) || request.UsedBy)) throw UsageError{};
  return request;
}

void Write(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

void AppendLine(void* context, std::string_view line) {
  auto* out = static_cast<std::string*>(context);
  out->append(line);
  out->push_back('\n');
}

const CatalogEntry* FindEntry(const std::vector<CatalogEntry>& list, std::string_view name) {
  const std::size_t at = FindTextAscii(list.size(), name, [&list](std::size_t i) { return list[i].Name; });
  return at < list.size() ? &list[at] : nullptr;
}

void ReportUnknown(std::string_view name) {
  std::cerr << "kaleidex-describe: no type named '" << name << "'\n";
}

int PrintList(const Request& request, const std::vector<CatalogEntry>& list) {
  if (request.Format == OutputFormat::Json) {
    Write(JsonText(TypesDocument(list, !request.NoAncestors)));
  } else if (request.Long) {
    Write(LongTypeList(list));
  } else {
    std::string out;
    for (const CatalogEntry& entry : list) AppendLine(&out, entry.Name);
    Write(out);
  }
  return 0;
}

int PrintUsedBy(const Request& request, const std::vector<CatalogEntry>& list) {
  const CatalogEntry* entry = FindEntry(list, *request.UsedBy);
  const std::vector<TypeUse> uses = TypeUses(list, *request.UsedBy);
  // A name is known when the catalog lists it or some record refers to it (an element type
  // such as TFontStyle has no entry of its own).
  if (entry == nullptr && uses.empty()) {
    ReportUnknown(*request.UsedBy);
    return 1;
  }
  if (request.Format == OutputFormat::Json)
    Write(JsonText(TypeUsesJson(entry != nullptr ? entry->Name : *request.UsedBy, uses)));
  else
    Write(TypeUsesText(uses));
  return 0;
}

int PrintTypes(const Request& request, const std::vector<CatalogEntry>& list) {
  int status = 0;
  if (request.Format == OutputFormat::Json) {
    // One valid document of the types found; the others are reported beside it.
    std::vector<CatalogEntry> found;
    for (std::string_view name : request.Names) {
      if (const CatalogEntry* entry = FindEntry(list, name)) {
        found.push_back(*entry);
      } else {
        ReportUnknown(name);
        status = 1;
      }
    }
    Write(JsonText(TypesDocument(found, !request.NoAncestors)));
    return status;
  }
  IncludeAncestors = !request.NoAncestors;
  std::string out;
  for (std::string_view name : request.Names) {
    const CatalogEntry* entry = FindEntry(list, name);
    if (entry == nullptr) {
      // What came before stays in order with the report.
      Write(out);
      out.clear();
      std::fflush(stdout);
      ReportUnknown(name);
      status = 1;
      continue;
    }
    DescribeType(0, entry->Name, entry->Record, AppendLine, &out);
  }
  Write(out);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  UseBinaryStandardStreams();  // the same bytes on every machine
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--version") {
      std::cout << "kaleidex-describe " KALEIDEX_VERSION "\n";
      return 0;
    }
  }
  Request request;
  try {
    request = ParseArguments(argc, argv);
  } catch (const UsageError& error) {
    if (!error.Message.empty()) std::cerr << "kaleidex-describe: " << error.Message << '\n';
    std::cerr << kUsage;
    return 2;
  }

  try {
    std::vector<CatalogEntry> list;
    if (request.Source == TTypeLibrary::Qt) {
#ifdef KALEIDEX_QT_LIBRARY
      list = QtLibraryCatalog();
      for (const std::string& notice : QtLibraryNotices()) std::cerr << "kaleidex-describe: " << notice << '\n';
#else
      std::cerr << "kaleidex-describe: this build has no Qt library\n";
      return 2;
#endif
    } else {
      list = SortedCatalog();
    }
    if (request.List) return PrintList(request, list);
    if (request.UsedBy) return PrintUsedBy(request, list);
    return PrintTypes(request, list);
  } catch (const std::exception& error) {
    std::cerr << "kaleidex-describe: " << error.what() << '\n';
    return 1;
  }
}
