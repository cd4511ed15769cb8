// SPDX-License-Identifier: MIT
// kaleidex-describe: prints type descriptions exactly as the describer hands them over, the type
// list, each type's record as JSON data, and who uses a type, for scripts and for checking
// descriptions without the window.
#include "ComparisonJson.h"
#include "Describer.h"
#include "LibraryComparison.h"
#include "LibrarySources.h"
#include "MessageText.h"
#include "StandardStreams.h"
#include "TypeJson.h"
#include "TypeListing.h"
#include "TypeUses.h"
#include "TypesDocumentWriter.h"
#ifdef KALEIDEX_QT_LIBRARY
#include "QtLibrarySources.h"
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kUsage =
    "Usage: kaleidex-describe [--library LIBRARY | PATH] [--no-ancestors] [--format FORMAT] NAME...\n"
    "  or:  kaleidex-describe [--library LIBRARY | PATH] --list [--long | --format FORMAT [--no-ancestors]]\n"
    "  or:  kaleidex-describe [--library LIBRARY | PATH] --used-by NAME [--format FORMAT]\n"
    "  or:  kaleidex-describe --compare OLD NEW [--format FORMAT] [NAME...]\n"
    "  or:  kaleidex-describe -h | --help | -V | --version\n"
    "\n"
    "Describes each named type of a library, the GUI class library (the default), Qt's own\n"
    "meta-objects or a Qt library or plugin on disk, one line per description line, trailing\n"
    "blanks kept. Names are looked up ignoring case. A PATH, a word with a slash or one that\n"
    "names an existing file or folder, is the library, as after --library; any other word is a\n"
    "type name.\n"
    "\n"
    "Options:\n"
    "  --library LIBRARY  class (the default): the class library; qt: Qt's own meta-objects\n"
    "                     of every Qt module installed here, in a build that has them; a path\n"
    "                     (anything with a slash, or an existing file or folder): a Qt 6 shared\n"
    "                     library or plugin, or a Qt installation's folder (an installer's\n"
    "                     prefix or a root holding usr/lib/TRIPLET), read from the files' bytes\n"
    "  --no-ancestors     leave out the parent chain of a class\n"
    "  --format FORMAT    text (the default): the description lines; json: one JSON document\n"
    "                     with each type's record as data\n"
    "  --list             the types in type-list order: their names, or with --format json\n"
    "                     every type's record\n"
    "  --long             with --list: each name with its kind and, for a class, its unit,\n"
    "                     tab-separated\n"
    "  --used-by NAME     every type whose record refers to NAME, and how (property, parent,\n"
    "                     element type, base, parameter, result type), in type-list order\n"
    "  --compare OLD NEW  what changed from library OLD to library NEW (each a library as\n"
    "                     --library takes it), of the NAMEd types or of all: per changed\n"
    "                     type its name, then one line per change, marked + (added),\n"
    "                     - (removed) or ~ (changed, old -> new), with its verdict,\n"
    "                     compatible or incompatible; nothing when they are equal; with\n"
    "                     --format json one document of every change\n"
    "  -h, --help         show this help and exit\n"
    "  -V, --version      show the version and exit\n"
    "\n"
    "A library file is only read, never loaded: nothing of it runs, and no other file is opened\n"
    "for it.\n"
    "\n"
    "An option's value follows it as the next argument or after '=' (--format=json). '--' ends\n"
    "the options: every argument after it is a type name.\n"
    "\n"
    "Exit status: 0 when all went well, 1 when a name names no type, the library file cannot be\n"
    "shown or the output could not be written, 2 for wrong usage. With --compare: 0 when\n"
    "nothing changed, 4 when all changes are compatible, 12 when one is incompatible.\n";

enum class OutputFormat { Text, Json };

struct Request {
  std::vector<std::string_view> Names;
  bool List = false;
  bool Long = false;
  bool NoAncestors = false;
  bool Help = false;
  bool Version = false;
  std::optional<OutputFormat> Format;
  std::optional<std::string_view> UsedBy;
  std::optional<LibraryChoice> Library;  // none: the first listed library
  std::vector<LibraryChoice> Compared;   // with --compare: the old and the new library
};

struct UsageError {
  std::string Message;
};

// The libraries the tool offers.
LibrarySourceList& Sources() {
#ifdef KALEIDEX_QT_LIBRARY
  static LibrarySourceList sources = StandardLibrarySources();
#else
  static LibrarySourceList sources = ClassLibrarySources();
#endif
  return sources;
}

std::optional<OutputFormat> ParseFormat(std::string_view text) {
  if (text == "text") return OutputFormat::Text;
  if (text == "json") return OutputFormat::Json;
  return std::nullopt;
}

// Whether the options go together; throws the UsageError that says why not.
void CheckComparison(const Request& request) {
  if (request.List || request.UsedBy || request.Long || request.NoAncestors || request.Library)
    throw UsageError{"--compare goes with --format and type names only"};
}

void CheckCombination(const Request& request) {
  if (!request.Compared.empty()) return CheckComparison(request);
  const bool json = request.Format == OutputFormat::Json;
  if (request.List && request.UsedBy) throw UsageError{"--list and --used-by do not go together"};
  if (request.UsedBy && !request.Names.empty()) throw UsageError{"--used-by takes one name"};
  if (request.List && !request.Names.empty()) throw UsageError{"--list takes no type names"};
  if (!request.List && !request.UsedBy && request.Names.empty())
    throw UsageError{"no type names given, nor --list or --used-by"};
  if (request.Long && !request.List) throw UsageError{"--long goes with --list only"};
  if (request.Long && json) throw UsageError{"--long and --format json do not go together"};
  if (request.NoAncestors && request.UsedBy) throw UsageError{"--no-ancestors does not go with --used-by"};
  if (request.NoAncestors && request.List && !json)
    throw UsageError{"--no-ancestors goes with --list only in --format json"};
}

// The words of a command line that are no options: one of them may name the library by its path.
struct Words {
  std::optional<std::string_view> LibraryPath;
  std::optional<std::string_view> LibraryOption;  // the last --library value
};

void TakeWord(Request& request, Words& words, std::string_view word) {
  const std::optional<LibraryChoice> library = Sources().ChoosePath(word);
  if (!library) {
    request.Names.push_back(word);
    return;
  }
  if (words.LibraryPath)
    throw UsageError{"one library at most, not '" + std::string(*words.LibraryPath) + "' and '" + std::string(word) + "'"};
  words.LibraryPath = word;
  request.Library = *library;
}

void CheckOneLibrary(const Words& words) {
  if (words.LibraryPath && words.LibraryOption)
    throw UsageError{"one library at most, not '--library " + std::string(*words.LibraryOption) + "' and '" +
                     std::string(*words.LibraryPath) + "'"};
}

// A flag, an option without a value; false for any other argument.
bool TakeFlag(Request& request, std::string_view arg) {
  if (arg == "--list")
    request.List = true;
  else if (arg == "--long")
    request.Long = true;
  else if (arg == "--no-ancestors")
    request.NoAncestors = true;
  else
    return false;
  return true;
}

// The option with a value that `arg` is, alone or as --option=value; empty for none.
std::string_view ValueOptionOf(std::string_view arg) {
  for (const std::string_view option : {"--format", "--library", "--used-by"})
    if (arg == option || (arg.starts_with(option) && arg.size() > option.size() && arg[option.size()] == '=')) return option;
  return {};
}

// The value of the option at argv[i]: after its '=', or the next argument, which is taken.
std::string_view OptionValue(int argc, char** argv, int& i, std::string_view option) {
  const std::string_view arg = argv[i];
  if (arg.size() > option.size()) return arg.substr(option.size() + 1);
  if (i + 1 >= argc) throw UsageError{"option '" + std::string(option) + "' needs a value"};
  return argv[++i];
}

void TakeValue(Request& request, Words& words, std::string_view option, std::string_view value) {
  if (option == "--format") {
    request.Format = ParseFormat(value);
    if (!request.Format) throw UsageError{"unknown format '" + std::string(value) + "'"};
  } else if (option == "--library") {
    request.Library = Sources().Choose(value);
    if (!request.Library) throw UsageError{"unknown library '" + std::string(value) + "'"};
    words.LibraryOption = value;
  } else {
    if (request.UsedBy) throw UsageError{"--used-by takes one name"};
    request.UsedBy = value;
    if (request.UsedBy->empty()) throw UsageError{"--used-by needs a type name"};
  }
}

// --compare and the two libraries after it, which are taken.
void TakeComparison(Request& request, int argc, char** argv, int& i) {
  if (!request.Compared.empty()) throw UsageError{"--compare is given once"};
  if (i + 2 >= argc) throw UsageError{"--compare needs two libraries"};
  for (const std::string_view name : {std::string_view(argv[i + 1]), std::string_view(argv[i + 2])}) {
    const std::optional<LibraryChoice> library = Sources().Choose(name);
    if (!library) throw UsageError{"unknown library '" + std::string(name) + "'"};
    request.Compared.push_back(*library);
  }
  i += 2;
}

// The request the arguments make, or the UsageError they are. "--" ends the options: every
// argument after it is a name. Help and version end the reading where they stand.
Request ParseArguments(int argc, char** argv) {
  Request request;
  Words words;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (optionsEnded) {
      request.Names.push_back(arg);
    } else if (!arg.starts_with("-") || arg == "-") {
      TakeWord(request, words, arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      request.Help = true;
      return request;
    } else if (arg == "--version" || arg == "-V") {
      request.Version = true;
      return request;
    } else if (arg == "--compare") {
      TakeComparison(request, argc, argv, i);
    } else if (!TakeFlag(request, arg)) {
      const std::string_view option = ValueOptionOf(arg);
      if (option.empty()) throw UsageError{"unknown option '" + std::string(arg) + "'"};
      TakeValue(request, words, option, OptionValue(argc, argv, i, option));
    }
  }
  CheckOneLibrary(words);
  CheckCombination(request);
  return request;
}

// Standard output is buffered; a write that fails leaves the stream's error set, which
// FinishOutput reports. Long outputs look at it between types and stop early.
bool OutputWritten = false;

void Write(std::string_view text) {
  OutputWritten = true;
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stdout);  // an empty view may hold no pointer
}
bool OutputFailed() { return std::ferror(stdout) != 0; }

// A name from a library file may hold control characters: they are written escaped, so that
// none acts on the terminal or splits a line.
void WriteLine(void*, std::string_view line) {
  if (HoldsControlCharacters(line))
    Write(EscapedControlCharacters(line));
  else
    Write(line);
  std::fputc('\n', stdout);
}

// The exit status once standard output is complete: a write, flush or close that failed makes
// a cut output, which is an error whatever the status was. A closed standard output that was
// given nothing to write is no error.
int FinishOutput(int status) {
  errno = 0;
  const bool written = std::fflush(stdout) == 0 && !OutputFailed();
  const int writeError = errno;
  const bool closed = std::fclose(stdout) == 0 || (errno == EBADF && !OutputWritten);
  if (written && closed) return status;
  const int error = written ? errno : writeError;
  std::cerr << "kaleidex-describe: cannot write to standard output";
  if (error != 0) std::cerr << ": " << std::strerror(error);
  std::cerr << '\n';
  return 1;
}

// What came before stays in order with the report when both streams go to one place.
void ReportUnknown(std::string_view name) {
  std::fflush(stdout);
  std::cerr << "kaleidex-describe: no type named '" << EscapedControlCharacters(name) << "'\n";
}

int PrintList(const Request& request, LibrarySource& library, std::string_view title) {
  if (request.Format == OutputFormat::Json) {
    TypesDocumentWriter document(Write, !request.NoAncestors, title);
    for (const TypeInfoRecord* record : library.DocumentRecords()) {
      if (OutputFailed()) break;
      document.Add(record);
    }
    document.Finish();
  } else if (request.Long) {
    Write(LongTypeList(library.Entries(), EscapedControlCharacters));
  } else {
    for (std::size_t i = 0, count = library.TypeCount(); i < count; ++i) WriteLine(nullptr, library.TypeName(i));
  }
  return 0;
}

int PrintUsedBy(const Request& request, LibrarySource& library) {
  const std::size_t at = library.Find(*request.UsedBy);
  const bool listed = at < library.TypeCount();
  const std::vector<TypeUse> uses = TypeUses(library.Entries(), *request.UsedBy);
  // A name is known when the library lists it or some record refers to it (an element type
  // such as TFontStyle has no entry of its own).
  if (!listed && uses.empty()) {
    // A script reading JSON still gets one valid document.
    if (request.Format == OutputFormat::Json) Write(JsonText(TypeUsesJson(*request.UsedBy, uses)));
    ReportUnknown(*request.UsedBy);
    return 1;
  }
  if (request.Format == OutputFormat::Json)
    Write(JsonText(TypeUsesJson(listed ? library.TypeName(at) : *request.UsedBy, uses)));
  else
    Write(TypeUsesText(uses));
  return 0;
}

// Each type is written as soon as it is described. A JSON document stays one valid document
// of the types found; the others are reported beside it.
int PrintTypes(const Request& request, LibrarySource& library, std::string_view title) {
  const bool json = request.Format == OutputFormat::Json;
  std::optional<TypesDocumentWriter> document;
  if (json) document.emplace(Write, !request.NoAncestors, title);
  IncludeAncestors = !request.NoAncestors;
  int status = 0;
  for (std::string_view name : request.Names) {
    if (OutputFailed()) break;
    const std::size_t at = library.Find(name);
    if (at == library.TypeCount()) {
      ReportUnknown(name);
      status = 1;
    } else if (json) {
      document->Add(library.TypeRecord(at));
    } else {
      DescribeType(0, library.TypeName(at), library.TypeRecord(at), WriteLine, nullptr);
    }
  }
  if (document) document->Finish();
  return status;
}

// The chosen library, opened; what it has to tell goes to standard error first.
std::shared_ptr<LibrarySource> OpenLibrary(const std::optional<LibraryChoice>& choice) {
  std::shared_ptr<LibrarySource> library;
  try {
    library = choice ? Sources().Open(*choice) : Sources().Listed().front().Source;
  } catch (const LibraryUnavailable& error) {
    throw UsageError{error.what()};
  }
  for (const std::string& notice : library->TakeNotices())
    std::cerr << "kaleidex-describe: " << EscapedControlCharacters(notice) << '\n';
  return library;
}

// What is wrong and where to read more, in two lines; the exit status of wrong usage.
int ReportUsageError(const UsageError& error) {
  std::cerr << "kaleidex-describe: " << EscapedControlCharacters(error.Message) << "\nTry 'kaleidex-describe --help'.\n";
  return 2;
}

// The entries of the names asked for, or all; a name neither library lists is reported.
std::vector<CatalogEntry> EntriesNamed(LibrarySource& library, const std::vector<std::string_view>& names) {
  std::vector<CatalogEntry> entries = library.Entries();
  if (names.empty()) return entries;
  std::erase_if(entries, [&](const CatalogEntry& entry) {
    return std::ranges::none_of(names, [&](std::string_view name) { return SameTextAscii(entry.Name, name); });
  });
  return entries;
}

int PrintComparison(const Request& request) {
  const std::shared_ptr<LibrarySource> older = OpenLibrary(request.Compared[0]);
  const std::shared_ptr<LibrarySource> newer = OpenLibrary(request.Compared[1]);
  bool unknown = false;
  for (std::string_view name : request.Names)
    if (older->Find(name) == older->TypeCount() && newer->Find(name) == newer->TypeCount()) {
      ReportUnknown(name);
      unknown = true;
    }
  if (unknown) return 1;
  const ListedTypes own =
      older->NamesQtTypes() && newer->NamesQtTypes() ? ListedTypes::MetaObjectTypes : ListedTypes::All;
  const LibraryComparison comparison =
      CompareTypeLists(EntriesNamed(*older, request.Names), EntriesNamed(*newer, request.Names), own);
  if (request.Format == OutputFormat::Json)
    Write(JsonText(ComparisonJson(older->Title(), newer->Title(), comparison)));
  else
    Write(ComparisonText(comparison));
  return ComparisonStatus(comparison);
}

int Run(const Request& request) {
  if (request.Help) {
    Write(kUsage);
    return 0;
  }
  if (request.Version) {
    Write("kaleidex-describe " KALEIDEX_VERSION "\n");
    return 0;
  }
  if (!request.Compared.empty()) return PrintComparison(request);
  const std::shared_ptr<LibrarySource> library = OpenLibrary(request.Library);
  // A library file's documents name it; a listed library's name none.
  const std::string title = request.Library && request.Library->Word.empty() ? library->Title() : std::string();
  if (request.List) return PrintList(request, *library, title);
  if (request.UsedBy) return PrintUsedBy(request, *library);
  return PrintTypes(request, *library, title);
}

}  // namespace

int main(int argc, char** argv) {
  UseBinaryStandardStreams();  // the same bytes on every machine
  Request request;
  try {
    request = ParseArguments(argc, argv);
  } catch (const UsageError& error) {
    return ReportUsageError(error);
  }
  int status = 1;
  try {
    status = Run(request);
  } catch (const UsageError& error) {
    status = ReportUsageError(error);
  } catch (const std::exception& error) {
    std::cerr << "kaleidex-describe: " << EscapedControlCharacters(error.what()) << '\n';
  }
  return FinishOutput(status);
}
