// SPDX-License-Identifier: MIT
// A library's data read from its file's bytes with every form of relocation applied, and every
// kind of bad file refused in one line that names it.
#include "ElfImage.h"
#include "FileBytes.h"
#include "ElfRelocations.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <elf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace {

std::string Fixture(const std::string& name) { return std::string(KALEIDEX_ELF_FIXTURES) + "/" + name; }

// Returns the first symbol of that name. A fixture without it throws, which ends the test there
// instead of letting it read from a wrong address.
const ElfSymbol& SymbolNamed(const ElfImage& image, const std::string& name) {
  for (const ElfSymbol& symbol : image.Symbols())
    if (symbol.Name == name) return symbol;
  throw std::runtime_error("no symbol " + name);
}

// Turns the outcome into text, so a test can compare success and failure alike: "(no error)" is a
// failed expectation in one place and the expected result in another. Exceptions other than
// LibraryFileError pass through and fail the test.
std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const LibraryFileError& error) {
    return error.what();
  }
  return "(no error)";
}

// WordSize is in bytes and is also the step from one pointer of a fixture's table to the next.
struct FixtureCase {
  const char* File;
  std::uint16_t Machine;
  unsigned WordSize;
};
constexpr FixtureCase kFixtures[] = {
    {"pointers-rela.so", EM_X86_64, 8},   // RELA: the addend in the entry
    {"pointers-relr.so", EM_X86_64, 8},   // packed relative relocations
    {"pointers-rel32.so", EM_386, 4},     // REL: the addend in the place
};

TEST(ElfImage, PointersOfEveryRelocationFormReadAsTheLoaderWouldSetThem) {
  for (const FixtureCase& fixture : kFixtures) {
    SCOPED_TRACE(fixture.File);
    const ElfImage image = ElfImage::Read(Fixture(fixture.File));
    EXPECT_EQ(image.Machine(), fixture.Machine);
    ASSERT_EQ(image.WordSize(), fixture.WordSize);
    // Entry n of the table lies at table + n * word, so the same checks serve 8-byte and 4-byte
    // pointers.
    const std::uint64_t table = SymbolNamed(image, "kPointers").Value, word = image.WordSize();

    const ElfPointer inside = image.Pointer(table);
    EXPECT_EQ(inside.Symbol, nullptr);
    EXPECT_EQ(image.Text(inside.Address, 10), "inside");
    const ElfPointer outside = image.Pointer(table + word);
    ASSERT_NE(outside.Symbol, nullptr);
    EXPECT_EQ(outside.Symbol->Name, "kOutside");
    EXPECT_FALSE(outside.InThisFile());
    // With the symbol defined elsewhere, Address holds only the offset from it, here 4.
    EXPECT_EQ(outside.Address, 4u);
    EXPECT_TRUE(image.Pointer(table + 2 * word).IsNull());
    // "side" is "inside" from its third character on, so this fails if the offset of 2 is lost.
    EXPECT_EQ(image.Text(image.Pointer(table + 3 * word).Address, 10), "side");
    const ElfPointer exported = image.Pointer(table + 4 * word);
    // A pointer to an exported symbol keeps that symbol even though its target is in this file.
    // Address is then a place in the file, with the offset of 1 already added: "exported" reads as
    // "xported".
    ASSERT_NE(exported.Symbol, nullptr);
    EXPECT_TRUE(exported.InThisFile());
    EXPECT_EQ(image.Text(exported.Address, 10), "xported");

    // Runs longer than one bitmap of packed relocations, with gaps: each entry as written.
    const std::uint64_t many = SymbolNamed(image, "kMany").Value;
    // On 64-bit one bitmap covers 63 words, so 136 words reach past two of them. The entries
    // repeat in groups of eight: i = 10 gives 10 % 8 = 2 and reads "side", i = 14 gives 6 and is
    // null, i = 15 gives 7 and points at the end of "inside", an empty text.
    for (unsigned i = 0; i < 136; ++i) {
      const ElfPointer pointer = image.Pointer(many + i * word);
      if (i % 8 == 6) {
        EXPECT_TRUE(pointer.IsNull()) << i;
        continue;
      }
      EXPECT_EQ(image.Text(pointer.Address, 10), std::string("inside").substr(i % 8 == 7 ? 6 : i % 8)) << i;
    }
  }
}

TEST(ElfImage, ReadsOutsideTheDataOrANumberTakenForAPointerAreErrorsOfTheFile) {
  const std::string path = Fixture("pointers-rela.so");
  const ElfImage image = ElfImage::Read(path);
  const std::uint64_t numbers = SymbolNamed(image, "kNumbers").Value;
  // The error names the address of the pointer, not the number found there, so the place can be
  // looked up in the file.
  EXPECT_EQ(ErrorOf([&] { image.Pointer(numbers); }),
            path + ": truncated or corrupted ELF file (the pointer at 0x" + Hex(numbers) + " has no relocation)");
  // The word right after it reads as null, so not every word of kNumbers is refused.
  EXPECT_TRUE(image.Pointer(numbers + 8).IsNull());
  EXPECT_NE(ErrorOf([&] { image.Bytes(numbers, 1u << 30); }).find("lies outside the file's sections"), std::string::npos);
  // The start is 2^64 - 3, and adding 8 wraps round to 5. A bounds check that only compared this
  // sum with the end of a section would let it through.
  EXPECT_NE(ErrorOf([&] { image.Bytes(~std::uint64_t{0} - 2, 8); }).find("lies outside"), std::string::npos);
  const std::uint64_t text = SymbolNamed(image, "kExported").Value;
  EXPECT_EQ(image.Text(text, 8), "exported");
  // The limit counts characters without the closing zero: "exported" has 8, so 8 is enough and 7
  // is not.
  EXPECT_NE(ErrorOf([&] { image.Text(text, 7); }).find("has no end within 7 bytes"), std::string::npos);
}

// Takes the file by value, so the caller's good copy stays whole for the next case. The two bytes
// go in with the byte order of the machine running the test, and offset + 2 must lie within the
// text.
std::string WithHeaderField(std::string elf, std::size_t offset, std::uint16_t value) {
  std::memcpy(elf.data() + offset, &value, sizeof value);
  return elf;
}

TEST(ElfImage, EachBadFileGivesOneLineNamingItAndItsCause) {
  const TTemporaryDirectory dir;
  const std::string good = ReadWholeFile(Fixture("pointers-rela.so"));
  // Path is both what is opened and what the message must begin with. The fifo and /dev/zero need
  // the kind of file judged before its content is read: a fifo without a writer can block, and
  // /dev/zero never ends. The cuts fall on both sides of a limit: 20 bytes are less than the
  // 64-byte header, while 64 hold it and nothing after it.
  const struct {
    const char* Label;
    std::string Path;
    std::function<void(const std::string&)> Make;  // empty: the path is there already
    std::string Cause;
  } cases[] = {
      {"missing", dir / "libnone.so", nullptr, "no such file"},
      {"directory", dir.Path(), nullptr, "is a directory, not a library"},
      {"fifo", dir / "pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
      {"device", "/dev/zero", nullptr, "not a regular file"},
      {"link loop", dir / "loop", [](const std::string& p) { ASSERT_EQ(symlink(p.c_str(), p.c_str()), 0); },
       "cannot be read: Too many levels of symbolic links"},
      {"text", dir / "notes.so", [](const std::string& p) { WriteWholeFile(p, "just words\n"); }, "not an ELF file"},
      {"empty", dir / "empty.so", [](const std::string& p) { WriteWholeFile(p, ""); }, "not an ELF file"},
      {"cut in the header", dir / "cut20.so", [&](const std::string& p) { WriteWholeFile(p, good.substr(0, 20)); },
       "truncated or corrupted ELF file (shorter than its header)"},
      {"header only", dir / "cut64.so", [&](const std::string& p) { WriteWholeFile(p, good.substr(0, 64)); },
       "truncated or corrupted ELF file (the section headers lie past the end of the file)"},
      {"unknown machine", dir / "sparc.so",
       [&](const std::string& p) { WriteWholeFile(p, WithHeaderField(good, offsetof(Elf64_Ehdr, e_machine), EM_SPARCV9)); },
       "built for an architecture this program does not read (ELF machine 43)"},
      {"not a library", dir / "object.o",
       [&](const std::string& p) { WriteWholeFile(p, WithHeaderField(good, offsetof(Elf64_Ehdr, e_type), ET_REL)); },
       "an ELF file, but not a shared library"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    // Calling an empty std::function would throw. An ASSERT that fails inside Make leaves only
    // that lambda, so the comparison below still runs.
    if (c.Make) c.Make(c.Path);
    // Full equality, so a second line or a path named twice fails as well.
    EXPECT_EQ(ErrorOf([&] { ElfImage::Read(c.Path); }), c.Path + ": " + c.Cause);
  }
}

// A file that grows or shrinks between its opening and the end of its reading is refused, never
// read half old, half new.
TEST(ElfImage, AFileThatChangesWhileItIsReadIsRefused) {
  const TTemporaryDirectory dir;
  const std::string path = dir / "libchanging.so";
  const std::string good = ReadWholeFile(Fixture("pointers-rela.so"));
  const std::string changed = path + ": changed while it was read";
  const struct {
    const char* Label;
    std::function<void()> Change;
  } cases[] = {
      {"grown", [&] { WriteWholeFile(path, good + "more"); }},
      {"cut short", [&] { ASSERT_EQ(truncate(path.c_str(), 100), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    // Written afresh for each case, since the one before left the file changed.
    WriteWholeFile(path, good);
    // The reader must be open and its size taken before Change runs; otherwise it would simply see
    // the new file as its starting point.
    const FileReader file(path);
    FileByteBuffer bytes(static_cast<std::size_t>(file.Size()));
    c.Change();
    // Either call may be the one that notices; the message has to be the same.
    EXPECT_EQ(ErrorOf([&] {
                file.Read(0, file.Size(), bytes.data());
                file.CheckUnchanged();
              }),
              changed);
  }
  // A second name or a new mode leaves the bytes as they were: the file reads.
  const struct {
    // A new link or mode updates the file's status-change time but not its content, so that time
    // alone must not count as a change.
    const char* Label;
    std::function<void()> Touch;
  } unchanged[] = {
      {"untouched", [] {}},
      {"linked under a second name", [&] { std::filesystem::create_hard_link(path, path + ".second"); }},
      {"mode changed", [&] { ASSERT_EQ(chmod(path.c_str(), 0700), 0); }},
  };
  for (const auto& c : unchanged) {
    SCOPED_TRACE(c.Label);
    // Takes away the name left by the link case; where there is none, remove does nothing.
    std::filesystem::remove(path + ".second");
    WriteWholeFile(path, good);
    const FileReader same(path);
    FileByteBuffer bytes(static_cast<std::size_t>(same.Size()));
    c.Touch();
    // Outside ErrorOf on purpose of the check: an error thrown by the read itself escapes and
    // fails the test.
    same.Read(0, same.Size(), bytes.data());
    EXPECT_EQ(ErrorOf([&] { same.CheckUnchanged(); }), "(no error)");
  }
}

// Cut short at every byte, or with any byte changed: the file reads, or one error names it.
TEST(ElfImage, AFileCutOrChangedAnywhereReadsOrIsRefused) {
  const std::string path = Fixture("pointers-rel32.so");
  const std::string good = ReadWholeFile(path);
  // The bytes are parsed from memory and path serves only as the name in errors. Every whole word
  // of each defined object is then read as a pointer; for a size of 10 and words of 4 that means
  // offsets 0 and 4, and the last 2 bytes are left out.
  const auto readAll = [&](const std::string& bytes) {
    try {
      const ElfImage image = ElfImage::FromBytes(path, FileByteBuffer(bytes.begin(), bytes.end()));
      for (const ElfSymbol& symbol : image.Symbols())
        if (symbol.Defined && symbol.Object)
          for (std::uint64_t at = 0; at + image.WordSize() <= symbol.Size; at += image.WordSize())
            image.Pointer(symbol.Value + at);
    } catch (const LibraryFileError& error) {
      // rfind with position 0 looks only at the start, so this asks whether the message begins
      // with the path.
      EXPECT_EQ(std::string(error.what()).rfind(path + ": ", 0), 0u) << error.what();
    }
  };
  // Starts with an empty file and stops one byte short of the whole one.
  for (std::size_t size = 0; size < good.size(); ++size) readAll(good.substr(0, size));
  for (std::size_t at = 0; at < good.size(); ++at)
    for (const unsigned char value : {0x00, 0xff, 0x7f}) {
      // A fresh copy each time, so at most one byte differs from the good file; where the byte
      // already had that value, the good file itself is read.
      std::string changed = good;
      changed[at] = static_cast<char>(value);
      readAll(changed);
    }
}

}  // namespace
