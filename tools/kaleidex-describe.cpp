// kaleidex-describe: prints type descriptions exactly as the describer hands them over, for
// scripting and for checking descriptions without the window.
#include "ClassLibrary.h"
#include "Describer.h"
#include "TypeCatalog.h"
#include "TextRules.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kUsage =
    "usage: kaleidex-describe [--no-ancestors] NAME...\n"
    "       kaleidex-describe --list\n"
    "       kaleidex-describe --help\n"
    "\n"
    "Describes each named type of the catalog, one line per description line, trailing blanks\n"
    "kept. Names are looked up ignoring case. --no-ancestors leaves out the parent chain of a\n"
    "class; --list prints the type names in type-list order.\n";

void PrintLine(void* context, std::string_view line) {
  auto* out = static_cast<std::string*>(context);
  out->append(line);
  out->push_back('\n');
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> names;
  bool list = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--list") {
      list = true;
    } else if (arg == "--no-ancestors") {
      IncludeAncestors = false;
    } else if (arg.starts_with("-")) {
      std::cerr << "kaleidex-describe: unknown option '" << arg << "'\n" << kUsage;
      return 2;
    } else {
      names.push_back(arg);
    }
  }
  if (list == !names.empty() || (list && !IncludeAncestors)) {
    std::cerr << kUsage;
    return 2;
  }

  try {
    const std::vector<CatalogEntry> catalog = SortedCatalog();
    std::string out;
    if (list) {
      for (const CatalogEntry& entry : catalog) PrintLine(&out, entry.Name);
      std::fwrite(out.data(), 1, out.size(), stdout);
      return 0;
    }
    int status = 0;
    for (std::string_view name : names) {
      const std::size_t index =
          FindTextAscii(catalog.size(), name, [&catalog](std::size_t i) { return catalog[i].Name; });
      if (index == catalog.size()) {
        std::fwrite(out.data(), 1, out.size(), stdout);
        out.clear();
        std::cerr << "kaleidex-describe: no type named '" << name << "'\n";
        status = 1;
        continue;
      }
      DescribeType(0, catalog[index].Name, catalog[index].Record, PrintLine, &out);
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return status;
  } catch (const std::exception& error) {
    std::cerr << "kaleidex-describe: " << error.what() << '\n';
    return 1;
  }
}
