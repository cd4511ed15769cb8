// SPDX-License-Identifier: MIT
// A shared library's ELF file as its bytes say, never loaded: its sections, dynamic symbols,
// needed libraries and symbol versions, and its initialised data at virtual addresses with the
// file's relocations applied to a private copy. Any ELF class, byte order and machine whose
// relocations it knows. Every count, offset and size the file holds is checked before use.
#pragma once

#include "FileBytes.h"
#include "LibraryFileError.h"

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Names point into the image that holds the symbol; a function the file defines has none.
struct ElfSymbol {
  std::string_view Name;
  std::uint64_t Value = 0;
  std::uint64_t Size = 0;
  bool Defined = false;   // in this file, not one it takes from another
  bool Exported = false;  // global or weak, of default or protected visibility
  bool Object = false;    // a data symbol (STT_OBJECT)
  bool Function = false;  // a function symbol (STT_FUNC)
  // For a symbol taken from another file: the library its version names ("libQt6Core.so.6"),
  // empty when it has no version.
  std::string_view Library;
  // For a symbol this file defines: the version it gives it ("Qt_6", "Qt_6_PRIVATE_API"),
  // empty when it has none.
  std::string_view Version;
};

// What a pointer in the file's data holds once its relocation is applied: an address in this
// file, or a symbol of another file (Address then holds only the addend). Null: no relocation
// and zero bytes.
struct ElfPointer {
  std::uint64_t Address = 0;
  const ElfSymbol* Symbol = nullptr;  // the symbol it was relocated against, if any
  bool IsNull() const { return Address == 0 && Symbol == nullptr; }
  bool InThisFile() const { return Symbol == nullptr || Symbol->Defined; }
};

struct ElfNeededVersion {
  std::string Library;  // "libQt6Core.so.6"
  std::string Version;  // "Qt_6.4"
};

class ElfImage {
 public:
  // Opens `path` once without blocking, checks on that descriptor that it is a regular file,
  // reads it whole through it and parses the copy. Whatever makes it unfit (no such file, not
  // ELF, cut short, broken tables, changed while read) throws LibraryFileError naming `path`.
  static ElfImage Read(const std::string& path);
  // The same from bytes already in memory; `path` only names them in errors.
  static ElfImage FromBytes(const std::string& path, FileByteBuffer bytes);
  static ElfImage FromBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
  ElfImage(ElfImage&&) = default;
  ElfImage& operator=(ElfImage&&) = default;
  ElfImage(const ElfImage&) = delete;  // its symbols' names point into its own bytes
  ElfImage& operator=(const ElfImage&) = delete;

  const std::string& Path() const { return path_; }
  std::uint16_t Machine() const { return machine_; }
  bool Is64Bit() const { return wordSize_ == 8; }
  bool BigEndian() const { return bigEndian_; }
  unsigned WordSize() const { return wordSize_; }

  const std::vector<ElfSymbol>& Symbols() const { return symbols_; }
  const std::vector<std::string>& Needed() const { return needed_; }
  const std::vector<std::string>& VersionsDefined() const { return versionsDefined_; }
  const std::vector<ElfNeededVersion>& VersionsNeeded() const { return versionsNeeded_; }

  // The file's bytes of the section of that name; empty when it has none.
  std::span<const std::uint8_t> SectionNamed(std::string_view name) const;

  // Initialised data at a virtual address, relocated: `size` bytes that lie whole in one
  // section with contents, or a broken-file error.
  std::span<const std::uint8_t> Bytes(std::uint64_t address, std::uint64_t size) const;
  // How many bytes of data follow `address` in its section; 0 outside every section.
  std::uint64_t RoomAt(std::uint64_t address) const;
  std::uint32_t Word32(std::uint64_t address) const;
  std::uint16_t Word16(std::uint64_t address) const;
  // The pointer at `address`: its relocation says what it holds; a non-zero pointer that no
  // relocation explains is a broken-file error, never a guess.
  ElfPointer Pointer(std::uint64_t address) const;
  // The NUL-terminated text at `address`, at most `maxLength` bytes before its NUL.
  std::string_view Text(std::uint64_t address, std::size_t maxLength) const;

  // Reads an unsigned number of `size` bytes (1, 2, 4 or 8) in the file's byte order.
  std::uint64_t Unsigned(std::span<const std::uint8_t> bytes) const;

  // Every place of the file's data that a relocation sets.
  std::vector<std::uint64_t> RelocatedPlaces() const;

  // The one error maker: "PATH: cause".
  [[noreturn]] void Fail(const std::string& cause) const;
  // "PATH: truncated or corrupted ELF file (detail)".
  [[noreturn]] void Broken(const std::string& detail) const;

  struct Section {
    std::string Name;
    std::uint32_t Type = 0;
    std::uint64_t Flags = 0, Address = 0, Offset = 0, Size = 0, EntrySize = 0;
    std::uint32_t Link = 0, Info = 0;
  };
  struct Relocation {
    std::uint64_t Address = 0;
    std::uint64_t Value = 0;   // the applied value (the addend alone for another file's symbol)
    std::uint32_t Symbol = 0;  // index into the dynamic symbols, 0 for none
    std::uint32_t Type = 0;
    bool InPlaceAddend = false;  // REL and RELR: the place holds the addend
    bool Applied = false;        // false: a kind this reader does not apply
  };

 private:
  explicit ElfImage(std::string path) : path_(std::move(path)) {}
  class Parser;
  friend class Parser;
  const Section* LoadedSectionAt(std::uint64_t address, std::uint64_t size) const;
  std::string_view Kept(const char* text);
  void ApplyRelocations(std::vector<Relocation> relocations);
  void Apply(Relocation& relocation, std::uint8_t* place);
  void ApplyRelative(std::uint64_t address, std::uint64_t addend, bool inPlace);
  void Write(std::uint8_t* place, std::uint64_t value) const;
  void NoteSlot(const Section& section, std::uint64_t address, std::uint32_t slotValue);
  std::uint32_t SlotAt(const Section& section, std::uint64_t address) const;
  static constexpr std::uint32_t kRelativeSlot = 0xffffffffu;
  void NameSymbolLibraries(const std::vector<std::uint16_t>& versions,
                           const std::vector<std::pair<std::uint16_t, std::string_view>>& libraries);
  void NameSymbolVersions(const std::vector<std::uint16_t>& versions,
                          const std::vector<std::pair<std::uint16_t, std::string_view>>& definitions);

  std::string path_;
  FileByteBuffer bytes_;  // the file, its data relocated in place
  std::deque<std::string> names_;  // names libelf did not give from the bytes themselves
  mutable const Section* lastSection_ = nullptr;  // where the last read was: most reads follow it
  std::uint16_t machine_ = 0;
  unsigned wordSize_ = 8;
  bool bigEndian_ = false;
  std::vector<Section> sections_;
  std::vector<std::size_t> loaded_;  // indices of sections with contents in memory, by address
  std::vector<ElfSymbol> symbols_;   // the dynamic symbols, index 0 the null symbol
  std::vector<std::string> needed_;
  std::vector<std::string> versionsDefined_;
  std::vector<ElfNeededVersion> versionsNeeded_;
  std::vector<Relocation> relocations_;  // all but the relative ones, in the order of the tables
  // For each section, the relocation of each of its words (0 for none, kRelativeSlot for a
  // relative one, else its index in relocations_ plus one), where a relocation lies in it; and
  // the places that are not a whole word of it apart.
  std::vector<std::vector<std::uint32_t>> slots_;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> misaligned_;
};
