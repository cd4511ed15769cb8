// SPDX-License-Identifier: MIT
// Hands every input to kaleidex-describe's argument handling as its command line, the arguments
// apart at NUL bytes, and carries out what a valid one asks of the class library or the Qt
// library (never of a library file), without printing. What the handling promises: a command
// line is a request or a usage error, nothing else; a usage error's message shows no control
// character once escaped; a request's names are looked up and described in the library it
// chose, and a lookup that finds nothing is no failure.
#define main KaleidexDescribeMain  // the tool's own entry stays unused; the fuzzer has its own
#include "kaleidex-describe.cpp"
#undef main

#include "MessageText.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Require(bool holds, const char* promise) {
  if (holds) return;
  std::fprintf(stderr, "broken promise: %s\n", promise);
  std::abort();
}

// At most this many names are described, so that no input takes long.
constexpr std::size_t kMostNames = 8;

void CountLine(void* context, std::string_view) { ++*static_cast<std::size_t*>(context); }

void CarryOut(const Request& request) {
  // A library file is never opened here: an input can name any file there is (a FIFO, a device,
  // the whole disk), and the reader of a file's bytes has a fuzz target of its own.
  if (request.Library && request.Library->Word.empty()) return;
  std::shared_ptr<LibrarySource> library;
  try {
    library = request.Library ? Sources().Open(*request.Library) : Sources().Listed().front().Source;
  } catch (const LibraryUnavailable&) {
    return;  // a library this build has not
  }
  if (request.UsedBy) {
    (void)TypeUses(library->Entries(), *request.UsedBy);
    return;
  }
  IncludeAncestors = !request.NoAncestors;
  std::vector<CatalogEntry> found;
  for (std::size_t i = 0; i < request.Names.size() && i < kMostNames; ++i) {
    const std::size_t at = library->Find(request.Names[i]);
    if (at == library->TypeCount()) continue;
    std::size_t lines = 0;
    DescribeType(0, library->TypeName(at), library->TypeRecord(at), CountLine, &lines);
    Require(lines > 0, "a type that is found is described");
    found.push_back({library->TypeName(at), library->TypeRecord(at)});
  }
  if (request.Format != OutputFormat::Json) return;
  TypesDocumentWriter document([](std::string_view) {}, !request.NoAncestors);
  for (const CatalogEntry& entry : found) document.Add(entry.Record);
  document.Finish();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments{"kaleidex-describe"};
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  for (std::size_t start = 0; start <= input.size();) {
    std::size_t end = input.find('\0', start);
    if (end == std::string_view::npos) end = input.size();
    arguments.emplace_back(input.substr(start, end - start));
    start = end + 1;
  }
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(arguments.size());

  Request request;
  try {
    request = ParseArguments(argc, argv.data());
  } catch (const UsageError& error) {
    for (const char byte : EscapedControlCharacters(error.Message))
      Require(static_cast<unsigned char>(byte) >= 0x20 && byte != 0x7F, "a usage error shows no control character");
    return 0;
  }
  CarryOut(request);
  return 0;
}
