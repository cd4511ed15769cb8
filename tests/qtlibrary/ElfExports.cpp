// SPDX-License-Identifier: MIT
#include "ElfExports.h"

#include "TextRules.h"

#include <cxxabi.h>
#include <fcntl.h>
#include <gelf.h>
#include <libelf.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

// The linker's name for this program's own ELF header: a library must be built for its machine.
extern "C" const ElfW(Ehdr) __ehdr_start __attribute__((visibility("hidden")));

namespace {

// Taken from the running program itself, so CheckKind follows whatever machine the program was
// built for without a switch over platform macros.
const int kHostMachine = __ehdr_start.e_machine;
constexpr unsigned char kHostClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kHostByteOrder = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

// A code outside the table is still reported, by its number: 43 gives "ELF machine 43".
std::string MachineName(int machine) {
  static constexpr std::pair<int, const char*> kNames[] = {
      {EM_X86_64, "x86-64"}, {EM_386, "x86"}, {EM_AARCH64, "AArch64"}, {EM_ARM, "ARM"},
      {EM_RISCV, "RISC-V"}, {EM_PPC64, "64-bit PowerPC"}, {EM_PPC, "PowerPC"}, {EM_S390, "S/390"},
      {EM_MIPS, "MIPS"}, {EM_LOONGARCH, "LoongArch"},
  };
  for (const auto& [code, name] : kNames)
    if (code == machine) return name;
  return "ELF machine " + std::to_string(machine);
}

// Owns the descriptor apart from ElfFile because ElfFile's constructor can throw after the open.
// Its destructor does not run then, but those of its finished members do.
struct FileDescriptor {
  int Fd = -1;
  ~FileDescriptor() {
    if (Fd >= 0) ::close(Fd);
  }
};

struct ElfHandle {
  Elf* Handle = nullptr;
  ~ElfHandle() {
    if (Handle != nullptr) elf_end(Handle);
  }
};

// One open file, used in a fixed order: the constructor opens it, CheckKind must pass, and only
// then may ReadSections run, since it relies on a usable handle and header. Each failure leaves as
// a LibraryFileError that begins with the path.
class ElfFile {
 public:
  explicit ElfFile(const std::string& path) : path_(path) {
    file_.Fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file_.Fd < 0) Fail(std::string("cannot be read: ") + std::strerror(errno));
    struct stat status {};
    if (::fstat(file_.Fd, &status) != 0) Fail(std::string("cannot be read: ") + std::strerror(errno));
    // The file's real length, against which the offsets and sizes of the section headers and
    // sections are measured before section data is read.
    size_ = static_cast<std::uint64_t>(status.st_size);
    // libelf refuses to work until it has been told the version, so this stands before elf_begin.
    // The static makes it happen once per process.
    static const unsigned version = elf_version(EV_CURRENT);
    (void)version;
    // Read, not mapped: a file cut short must fail a read, never fault on a page past its end.
    handle_.Handle = elf_begin(file_.Fd, ELF_C_READ, nullptr);
    // May be null when elf_begin fails; CheckKind turns that into an error.
    elf_ = handle_.Handle;
  }
  // A copy would end the same handle and close the same descriptor twice.
  ElfFile(const ElfFile&) = delete;
  ElfFile& operator=(const ElfFile&) = delete;

  [[noreturn]] void Fail(const std::string& cause) const { throw LibraryFileError(path_ + ": " + cause); }
  [[noreturn]] void Broken(const std::string& detail) const {
    Fail("truncated or corrupted ELF file (" + detail + ")");
  }
  // -1 asks libelf for its most recent error and gives a text even when none is recorded, where 0
  // could give null.
  [[noreturn]] void BrokenByLibelf() const { Broken(elf_errmsg(-1)); }

  void CheckKind() const {
    if (elf_ == nullptr || elf_kind(elf_) != ELF_K_ELF) {
      // Tells a cut ELF file from a file of another kind by the four magic bytes. An empty file
      // gives a short read and so counts as not ELF. The pread leaves the descriptor's position
      // alone.
      char magic[SELFMAG] = {};
      if (::pread(file_.Fd, magic, SELFMAG, 0) == SELFMAG && std::memcmp(magic, ELFMAG, SELFMAG) == 0)
        Broken("shorter than its header");
      Fail("not an ELF file");
    }
    std::size_t identSize = 0;
    const char* ident = elf_getident(elf_, &identSize);
    if (ident == nullptr || identSize < EI_NIDENT) Broken("no identification");
    const auto elfClass = static_cast<unsigned char>(ident[EI_CLASS]);
    if (elfClass == ELFCLASS32 && kHostClass == ELFCLASS64) Fail("a 32-bit library; this program is 64-bit");
    if (elfClass == ELFCLASS64 && kHostClass == ELFCLASS32) Fail("a 64-bit library; this program is 32-bit");
    // Both known mismatches have failed above, so a class that still differs is neither 32-bit nor
    // 64-bit.
    if (elfClass != kHostClass) Broken("unknown class " + std::to_string(elfClass));
    GElf_Ehdr header;
    if (gelf_getehdr(elf_, &header) == nullptr) BrokenByLibelf();
    // libelf has already put e_machine into this machine's byte order, so the name is right even
    // for a file of the other order. The note on byte order matters where both orders share one
    // machine code, as 64-bit PowerPC does.
    if (static_cast<unsigned char>(ident[EI_DATA]) != kHostByteOrder || header.e_machine != kHostMachine)
      Fail("built for another architecture (" + MachineName(header.e_machine) +
           (static_cast<unsigned char>(ident[EI_DATA]) != kHostByteOrder ? ", other byte order" : "") +
           "); this program runs on " + MachineName(kHostMachine));
    if (header.e_type != ET_DYN) Fail("an ELF file, but not a shared library");
    // A zero count alone proves nothing: ELF writes 0 there, with a nonzero offset, when the
    // number of sections is too large for the field.
    if (header.e_shnum == 0 && header.e_shoff == 0) Broken("no section headers");
    // The first test keeps the subtraction from wrapping, and the product is taken in 64 bits. In
    // a file of 10000 bytes with headers at 9000, 30 headers of 64 bytes need 1920 where 1000 are
    // left, so it fails.
    if (header.e_shoff > size_ || std::uint64_t{header.e_shnum} * header.e_shentsize > size_ - header.e_shoff)
      Broken("the section headers lie past the end of the file");
  }

  void ReadSections(ElfExports& exports) const {
    bool symbols = false;
    for (Elf_Scn* section = elf_nextscn(elf_, nullptr); section != nullptr; section = elf_nextscn(elf_, section)) {
      GElf_Shdr header;
      if (gelf_getshdr(section, &header) == nullptr) BrokenByLibelf();
      // SHT_NOBITS sections such as .bss take no room in the file, so their size may rightly
      // exceed it.
      if (header.sh_type != SHT_NOBITS && (header.sh_offset > size_ || header.sh_size > size_ - header.sh_offset))
        Broken("a section lies past the end of the file");
      if (header.sh_type == SHT_DYNSYM) {
        ReadSymbols(section, header, exports);
        symbols = true;
      } else if (header.sh_type == SHT_DYNAMIC) {
        ReadNeeded(section, header, exports);
      } else if (header.sh_type == SHT_GNU_verneed) {
        ReadVersionsNeeded(section, header, exports);
      }
    }
    // A missing table is an error, but a table without meta-objects is not: the list then just
    // stays empty.
    if (!symbols) Broken("no dynamic symbol table");
  }

 private:
  std::string path_;
  FileDescriptor file_;
  // Declared after file_ so that it is destroyed first: the handle ends while its descriptor is
  // still open.
  ElfHandle handle_;
  std::uint64_t size_ = 0;
  Elf* elf_ = nullptr;

  Elf_Data* DataOf(Elf_Scn* section) const {
    Elf_Data* data = elf_getdata(section, nullptr);
    if (data == nullptr) BrokenByLibelf();
    return data;
  }

  // The text belongs to libelf and lasts only as long as the handle, so callers copy what goes
  // into ElfExports. An offset outside the string table gives null and ends in an error.
  const char* StringAt(std::size_t table, std::size_t offset) const {
    const char* text = elf_strptr(elf_, table, offset);
    if (text == nullptr) BrokenByLibelf();
    return text;
  }

  // Each entry of a table section in turn, as `get` (gelf_getsym, gelf_getdyn) reads it, until
  // `take` returns false.
  template <typename Entry, typename Take>
  void ForEachEntry(Elf_Scn* section, const GElf_Shdr& header, Entry* (*get)(Elf_Data*, int, Entry*),
                    Take take) const {
    Elf_Data* data = DataOf(section);
    // An entry size of 0 counts as no entries instead of dividing by zero. A partial entry at the
    // end is dropped: 250 bytes at 24 each give 10.
    const std::size_t count = header.sh_entsize == 0 ? 0 : header.sh_size / header.sh_entsize;
    for (std::size_t i = 0; i < count; ++i) {
      Entry entry;
      if (get(data, static_cast<int>(i), &entry) == nullptr) BrokenByLibelf();
      if (!take(entry)) return;
    }
  }

  void ReadSymbols(Elf_Scn* section, const GElf_Shdr& header, ElfExports& exports) const {
    ForEachEntry(section, header, gelf_getsym, [&](const GElf_Sym& symbol) {
      // Undefined symbols are ones the library takes from elsewhere, such as the meta-object of a
      // base class in another library.
      if (symbol.st_shndx == SHN_UNDEF || !IsExported(symbol)) return true;
      const char* name = StringAt(header.sh_link, symbol.st_name);
      if (GELF_ST_TYPE(symbol.st_info) == STT_FUNC && std::strcmp(name, "qt_plugin_instance") == 0) exports.Plugin = true;
      // Stands after the plugin test, because qt_plugin_instance is a function and would be
      // skipped here.
      if (GELF_ST_TYPE(symbol.st_info) != STT_OBJECT) return true;
      std::string className = MetaObjectClassOfSymbol(name);
      if (!className.empty()) exports.MetaObjects.push_back({name, std::move(className)});
      return true;
    });
  }

  static bool IsExported(const GElf_Sym& symbol) {
    const int binding = GELF_ST_BIND(symbol.st_info);
    const int visibility = GELF_ST_VISIBILITY(symbol.st_other);
    return (binding == STB_GLOBAL || binding == STB_WEAK || binding == STB_GNU_UNIQUE) &&
           (visibility == STV_DEFAULT || visibility == STV_PROTECTED);
  }

  void ReadNeeded(Elf_Scn* section, const GElf_Shdr& header, ElfExports& exports) const {
    ForEachEntry(section, header, gelf_getdyn, [&](const GElf_Dyn& entry) {
      if (entry.d_tag == DT_NEEDED) exports.Needed.emplace_back(StringAt(header.sh_link, entry.d_un.d_val));
      // DT_NULL ends the dynamic table; whatever follows it in the section is padding.
      return entry.d_tag != DT_NULL;
    });
  }

  // Each Qt 6 library a file links carries the "Qt_6.N" versions of the symbols it takes.
  void ReadVersionsNeeded(Elf_Scn* section, const GElf_Shdr& header, ElfExports& exports) const {
    Elf_Data* data = DataOf(section);
    // The records are chained by relative offsets: vn_aux and vn_next count from the start of
    // their own record, vna_next from its own entry. With vn_aux 16, vna_next 16 and vn_next 48,
    // the entries lie at 16 and 32 and the next record at 48. The counts in sh_info and vn_cnt
    // bound both loops whatever the offsets say.
    std::size_t offset = 0;
    for (GElf_Word file = 0; file < header.sh_info; ++file) {
      GElf_Verneed need;
      if (gelf_getverneed(data, static_cast<int>(offset), &need) == nullptr) BrokenByLibelf();
      const std::string_view library = StringAt(header.sh_link, need.vn_file);
      std::size_t auxOffset = offset + need.vn_aux;
      for (GElf_Half k = 0; k < need.vn_cnt; ++k) {
        GElf_Vernaux aux;
        if (gelf_getvernaux(data, static_cast<int>(auxOffset), &aux) == nullptr) BrokenByLibelf();
        if (library.starts_with("libQt6")) NoteQt6Version(StringAt(header.sh_link, aux.vna_name), exports);
        if (aux.vna_next == 0) break;
        auxOffset += aux.vna_next;
      }
      if (need.vn_next == 0) break;
      offset += need.vn_next;
    }
  }

  static void NoteQt6Version(std::string_view version, ElfExports& exports) {
    constexpr std::string_view prefix = "Qt_6.";
    // Takes one to four characters after the prefix, which must all be digits: "Qt_6.8" counts,
    // "Qt_6" and "Qt_6." do not.
    if (!version.starts_with(prefix) || version.size() == prefix.size() || version.size() > prefix.size() + 4) return;
    const std::string_view digits = version.substr(prefix.size());
    const LeadingNumber minor = ReadLeadingNumber(digits);
    if (minor.Digits != digits.size()) return;
    // Compared as numbers, so 10 is newer than 9, and the order of the entries does not matter.
    if (minor.Value > exports.NewestQt6Minor) exports.NewestQt6Minor = minor.Value;
  }
};

}  // namespace

std::string MetaObjectClassOfSymbol(const char* mangled) {
  constexpr std::string_view member = "::staticMetaObject";
  // Spares most symbols the demangler. In a mangled name 16 is the length of "staticMetaObject"
  // and E closes the nested name: "_ZN6QTimer16staticMetaObjectE" gives "QTimer".
  if (!std::string_view(mangled).ends_with("16staticMetaObjectE")) return {};
  int status = 0;
  // The demangler allocates its result with malloc, so it is released with free. The view below
  // points into that buffer, which is why the class name is returned as a copy.
  const std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                                &std::free);
  if (status != 0 || demangled == nullptr) return {};
  const std::string_view text = demangled.get();
  if (!text.ends_with(member) || text.size() == member.size()) return {};
  return std::string(text.substr(0, text.size() - member.size()));
}

ElfExports ReadElfExports(const std::string& path) {
  const ElfFile file(path);
  file.CheckKind();
  ElfExports exports;
  file.ReadSections(exports);
  return exports;
}
