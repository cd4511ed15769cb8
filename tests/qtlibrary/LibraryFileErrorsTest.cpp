// SPDX-License-Identifier: MIT
// Every kind of file that cannot be shown as a Qt library: one line naming the file and the
// cause, and nothing of it loaded where a check before loading can tell.
#include "NewerQtPlugin.h"
#include "MetaObjectFile.h"
#include "QtLibraryFile.h"
#include "TemporaryDirectory.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <elf.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>

namespace {

// Each case in the table is a path, an optional step that makes the file there, and the error text
// expected. The test runs that step, hands the path to QtLibraryFile::Open, and compares the text
// of the LibraryFileError with the table. It then reads the process's memory map to see that the
// file was not left loaded. The damaged libraries come from the bytes of a real fixture library,
// either cut short or with one header field overwritten.
std::string Gauges() { return ReadWholeFile(KALEIDEX_FIXTURE_GAUGES); }

// Changes only the two bytes at offset 18 of its own copy, so the machine is the one thing that
// differs from a good library. The input must hold at least 20 bytes.
std::string WithMachine(std::string elf, std::uint16_t machine) {
  std::memcpy(elf.data() + offsetof(Elf64_Ehdr, e_machine), &machine, sizeof machine);
  return elf;
}

// The header of a 32-bit x86 shared library, as such a file begins.
std::string Elf32Header() {
  Elf32_Ehdr header{};
  std::memcpy(header.e_ident, ELFMAG, SELFMAG);
  header.e_ident[EI_CLASS] = ELFCLASS32;
  header.e_ident[EI_DATA] = ELFDATA2LSB;
  header.e_ident[EI_VERSION] = EV_CURRENT;
  header.e_type = ET_DYN;
  header.e_machine = EM_386;
  header.e_version = EV_CURRENT;
  header.e_ehsize = sizeof header;
  // The 52-byte header and the zeros make 4148 bytes, more than the 64 of a 64-bit header, so the
  // file cannot be refused merely for being short.
  return std::string(reinterpret_cast<const char*>(&header), sizeof header) + std::string(4096, '\0');
}

// Whether the file is mapped into this process, read from the process's own map: asking the
// loader would open the file, and a FIFO would block that.
bool Mapped(const std::string& path) {
  std::ifstream maps("/proc/self/maps");
  // The path is the last field of a map line. The space before it keeps /tmp/a.so from matching a
  // line for /x/tmp/a.so.
  for (std::string line; std::getline(maps, line);)
    if (line.ends_with(" " + path)) return true;
  return false;
}

// The fixture library with the revision of Gauge's meta-object data changed: its header, as
// moc wrote it, is found by its ints.
std::string WithGaugeRevision(std::uint32_t revision) {
  std::string gauges = Gauges();
  const std::uint32_t header[] = {10, 0, 0, 0, 5, 14, 5, 57, 2, 82, 0, 0, 0, 2};
  const std::size_t at = gauges.find(std::string(reinterpret_cast<const char*>(header), sizeof header));
  if (at == std::string::npos) {
    ADD_FAILURE() << "no header of Gauge's meta-object data";
    return gauges;
  }
  std::memcpy(gauges.data() + at, &revision, sizeof revision);
  return gauges;
}

// The newest Qt 6 a file asks for names the Qt it was built with, wherever it stands among the
// versions it needs.
TEST(LibraryFileErrors, TheNewestQt6VersionAFileNeedsIsTheQtItWasBuiltWith) {
  EXPECT_EQ(NewestQt6Minor(ElfImage::Read(KALEIDEX_FIXTURE_NEWER_QT)), 99);
  EXPECT_EQ(NewestQt6Minor(ElfImage::Read(KALEIDEX_FIXTURE_NEWER_QT_LAST)), 99);
  EXPECT_EQ(NewestQt6Minor(ElfImage::Read(KALEIDEX_FIXTURE_GAUGES)), QT_VERSION_MINOR);
}

// Files that loading could not show, read from their bytes: a plugin built for a newer Qt 6
// than this one, a library whose dependency is missing.
TEST(LibraryFileErrors, AFileThatCouldNotBeLoadedIsReadAllTheSame) {
  const TTemporaryDirectory dir;
  WriteWholeFile(dir / "newer-plugin.so", PluginForNewerQt());
  const std::unique_ptr<QtLibraryFile> plugin = QtLibraryFile::Open(dir / "newer-plugin.so");
  EXPECT_EQ(plugin->Title(), "newer-plugin.so (Qt 6.99)");
  ASSERT_FALSE(plugin->Catalog().empty());
  const std::unique_ptr<QtLibraryFile> missing = QtLibraryFile::Open(KALEIDEX_FIXTURE_MISSING_DEPENDENCY);
  EXPECT_FALSE(missing->Catalog().empty());
  EXPECT_FALSE(Mapped(KALEIDEX_FIXTURE_MISSING_DEPENDENCY));
}

TEST(LibraryFileErrors, EachBadFileGivesOneLineNamingItAndItsCauseAndLoadsNothing) {
  const TTemporaryDirectory dir;
  const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0", 29);
  const struct {
    const char* Label;
    std::string Path;
    std::function<void(const std::string&)> Make;  // empty: the path is a fixture
    std::string Message;                            // after "PATH: "; with "%": the whole line
  } cases[] = {
      {"missing", dir / "libnone.so", nullptr, "no such file"},
      {"directory", dir.Path(), nullptr,
       "no Qt 6 library in the folder (it looked for lib/libQt6*.so.6 or usr/lib/TRIPLET/libQt6*.so.6)"},
      {"fifo", dir / "pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
      {"text", dir / "notes.so", [](const std::string& p) { WriteWholeFile(p, "just words\n"); }, "not an ELF file"},
      {"empty", dir / "empty.so", [](const std::string& p) { WriteWholeFile(p, ""); }, "not an ELF file"},
      {"png", dir / "picture.so", [&](const std::string& p) { WriteWholeFile(p, png); }, "not an ELF file"},
      {"cut in the header", dir / "cut20.so", [](const std::string& p) { WriteWholeFile(p, Gauges().substr(0, 20)); },
       "truncated or corrupted ELF file (shorter than its header)"},
      {"header only", dir / "cut64.so", [](const std::string& p) { WriteWholeFile(p, Gauges().substr(0, 64)); },
       "truncated or corrupted ELF file (the section headers lie past the end of the file)"},
      {"cut in half", dir / "half.so",
       [](const std::string& p) { const std::string g = Gauges(); WriteWholeFile(p, g.substr(0, g.size() / 2)); },
       "truncated or corrupted ELF file (the section headers lie past the end of the file)"},
      {"unknown machine", dir / "sparc.so", [](const std::string& p) { WriteWholeFile(p, WithMachine(Gauges(), EM_SPARCV9)); },
       "built for an architecture this program does not read (ELF machine 43)"},
      {"32-bit header only", dir / "x86.so", [](const std::string& p) { WriteWholeFile(p, Elf32Header()); },
       "truncated or corrupted ELF file (the section headers lie past the end of the file)"},
      {"Qt 5", KALEIDEX_FIXTURE_QT5, nullptr, "built against Qt 5 (it needs libQt5Core.so.5), not Qt 6"},
      {"Qt 5's versions needed", KALEIDEX_FIXTURE_QT5_VERSIONS, nullptr,
       "built against Qt 5 (it needs Qt_5 of libQt6Core.so.6), not Qt 6"},
      {"Qt 5's versions defined", KALEIDEX_FIXTURE_QT5_VERSIONS_CORE, nullptr, "a library of Qt 5 (it defines Qt_5), not Qt 6"},
      {"newer meta-object revision", dir / "revision14.so",
       [](const std::string& p) { WriteWholeFile(p, WithGaugeRevision(14)); },
       "meta-object revision 14, newer than this program reads (13)"},
      {"no meta-objects", KALEIDEX_FIXTURE_NO_METAOBJECTS, nullptr,
       "%no meta-objects are exported by " KALEIDEX_FIXTURE_NO_METAOBJECTS},
  };
  for (const auto& c : cases) {
    if (c.Make) c.Make(c.Path);
    std::string message;
    try {
      QtLibraryFile::Open(c.Path);
    } catch (const LibraryFileError& error) {
      message = error.what();
    }
    const std::string expected = c.Message.starts_with('%') ? c.Message.substr(1) : c.Path + ": " + c.Message;
    EXPECT_EQ(message, expected) << c.Label;
    EXPECT_EQ(message.find('\n'), std::string::npos) << c.Label;
    EXPECT_FALSE(Mapped(c.Path)) << c.Label << ": loaded all the same";
  }
}

// A file comes back whole or not at all: what keeps its records from being built is found in
// opening, and an opened file's list is there to read.
TEST(LibraryFileErrors, AFileWhoseRecordsCannotBeBuiltIsRefusedInOpening) {
  std::string message;
  try {
    QtLibraryFile::Open(KALEIDEX_FIXTURE_LONG_METHOD_NAME);
  } catch (const LibraryFileError& error) {
    message = error.what();
  }
  EXPECT_EQ(message, KALEIDEX_FIXTURE_LONG_METHOD_NAME ": its meta-objects cannot be described: method name "
                     "'measuremeasuremeasuremeasuremeasuremeasu...' is longer than 255 characters");
  const std::unique_ptr<const QtLibraryFile> opened = QtLibraryFile::Open(KALEIDEX_FIXTURE_GAUGES);
  EXPECT_FALSE(opened->Catalog().empty());
}

}  // namespace
