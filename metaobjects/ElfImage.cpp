// SPDX-License-Identifier: MIT
#include "ElfImage.h"

#include "ElfRelocations.h"
#include "FileBytes.h"

#include <gelf.h>
#include <libelf.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace {

// An unsigned number of `size` bytes (at most 8) in the given byte order.
std::uint64_t UnsignedIn(const std::uint8_t* bytes, std::size_t size, bool bigEndian) {
  // Must start at zero: the copy below fills only the low `size` bytes and the loop only sets
  // bits.
  std::uint64_t value = 0;
  if (!bigEndian && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ && size <= 8) {
    std::memcpy(&value, bytes, size);  // this machine's order is the file's
    return value;
  }
  // i counts from the least significant byte, which big-endian order puts last. The bytes 12 34
  // give 0x34 first and then 0x12 shifted by 8, so 0x1234. The widening comes before the shift, as
  // shifting an int by 32 or more is undefined.
  for (std::size_t i = 0; i < size; ++i) value |= std::uint64_t{bytes[bigEndian ? size - 1 - i : i]} << (8 * i);
  return value;
}

// A number of the file's header or section headers, in the file's class and byte order, read
// only where the bytes hold it.
struct RawHeaders {
  // A reference, so a number is whatever the buffer holds at the time of the call: that part of
  // the file must have been read before.
  const FileByteBuffer& Bytes;
  bool Is64, BigEndian;

  std::uint64_t Number(std::uint64_t at, unsigned size) const { return UnsignedIn(Bytes.data() + at, size, BigEndian); }
  // For fields of 4 bytes in a 32-bit file and 8 in a 64-bit one, which also lie at different
  // offsets.
  std::uint64_t Word(std::uint64_t at32, std::uint64_t at64) const { return Is64 ? Number(at64, 8) : Number(at32, 4); }
};

// The sections read: the dynamic tables and the data a program would load, all but its code and
// its unwinding tables, which nothing here reads and which are most of a file.
bool Wanted(std::uint32_t type, std::uint64_t flags, std::string_view name) {
  switch (type) {
    // Such a section, .bss for one, takes no room in the file, so its offset and size say nothing
    // about bytes there.
    case SHT_NOBITS: return false;
    case SHT_DYNSYM: case SHT_DYNAMIC: case SHT_REL: case SHT_RELA: case SHT_RELR:
    case SHT_GNU_versym: case SHT_GNU_verneed: case SHT_GNU_verdef: case SHT_NOTE:
      return true;
    default: break;
  }
  // Of the other types only loaded data passes: .rodata and .dynstr do, while .text is executable
  // and debug sections are not loaded.
  if (!(flags & SHF_ALLOC) || (flags & SHF_EXECINSTR)) return false;
  // These are loaded and not executable, so only their names can tell them from data.
  return name != ".eh_frame" && name != ".eh_frame_hdr" && name != ".gcc_except_table";
}

// A section's name from the names' table that the bytes hold already; empty when it lies past it.
std::string_view SectionName(const FileByteBuffer& bytes, std::uint64_t namesOffset, std::uint64_t namesSize,
                             std::uint64_t at) {
  // Also keeps the subtraction below from wrapping around.
  if (at >= namesSize) return {};
  const char* begin = reinterpret_cast<const char*>(bytes.data() + namesOffset + at);
  // The bound ends a last name that has no terminator at the end of the table.
  return {begin, strnlen(begin, static_cast<std::size_t>(namesSize - at))};
}

// Everything of the file that the reader reads: the ELF header, the program and section
// headers, the section names and the sections Wanted. A header that does not hold together
// makes it read whole, and the parser says what is wrong with it.
FileByteBuffer ReadWantedParts(const std::string& path) {
  const FileReader file(path);
  const std::uint64_t size = file.Size();
  // As large as the whole file, so that an offset in the file is also the place in the buffer.
  // Parts that are not read are holes that nobody may look into.
  FileByteBuffer bytes(static_cast<std::size_t>(size));
  // Moves the buffer out, so each use must return at once; neither bytes nor raw may be used
  // afterwards.
  const auto readWhole = [&] {
    file.Read(0, size, bytes.data());
    file.CheckUnchanged();
    return std::move(bytes);
  };
  // The 64-bit header is the larger one, 64 bytes against 52, so a single read serves both
  // classes.
  if (size < sizeof(Elf64_Ehdr)) return readWhole();
  file.Read(0, sizeof(Elf64_Ehdr), bytes.data());
  if (std::memcmp(bytes.data(), ELFMAG, SELFMAG) != 0 || (bytes[EI_CLASS] != ELFCLASS32 && bytes[EI_CLASS] != ELFCLASS64))
    return readWhole();
  const RawHeaders raw{bytes, bytes[EI_CLASS] == ELFCLASS64, bytes[EI_DATA] == ELFDATA2MSB};
  const std::uint64_t phoff = raw.Word(0x1c, 0x20), shoff = raw.Word(0x20, 0x28);
  const std::uint64_t phsize = raw.Number(raw.Is64 ? 0x36 : 0x2a, 2) * raw.Number(raw.Is64 ? 0x38 : 0x2c, 2);
  const std::uint64_t shentsize = raw.Number(raw.Is64 ? 0x3a : 0x2e, 2), shnum = raw.Number(raw.Is64 ? 0x3c : 0x30, 2);
  const std::uint64_t names = raw.Number(raw.Is64 ? 0x3e : 0x32, 2);
  // Each range is checked by its offset first and then by its length against what is left, since
  // offset plus length could wrap around. A file with so many sections that the real numbers stand
  // in section 0 has a count of 0 or a names index of 0xffff, so it is read whole too.
  if (phoff > size || phsize > size - phoff || shoff > size || shnum == 0 || names >= shnum ||
      shentsize != (raw.Is64 ? sizeof(Elf64_Shdr) : sizeof(Elf32_Shdr)) || shnum * shentsize > size - shoff)
    return readWhole();
  file.Read(phoff, phsize, bytes.data() + phoff);
  file.Read(shoff, shnum * shentsize, bytes.data() + shoff);
  const auto offsetOf = [&](std::uint64_t i) { return raw.Word(shoff + i * shentsize + 0x10, shoff + i * shentsize + 0x18); };
  const auto sizeOf = [&](std::uint64_t i) { return raw.Word(shoff + i * shentsize + 0x14, shoff + i * shentsize + 0x20); };
  const std::uint64_t namesOffset = offsetOf(names), namesSize = sizeOf(names);
  if (namesOffset > size || namesSize > size - namesOffset) return readWhole();
  // The names have to be in the buffer before the loop, because Wanted judges by name.
  file.Read(namesOffset, namesSize, bytes.data() + namesOffset);
  for (std::uint64_t i = 0; i < shnum; ++i) {
    const std::uint64_t at = shoff + i * shentsize, offset = offsetOf(i), length = sizeOf(i);
    const auto type = static_cast<std::uint32_t>(raw.Number(at + 4, 4));
    const std::string_view name = SectionName(bytes, namesOffset, namesSize, raw.Number(at, 4));
    if (i == names || !Wanted(type, raw.Word(at + 8, at + 8), name)) continue;
    // Checked only for sections that are read: one without bytes in the file may rightly state a
    // size past its end.
    if (offset > size || length > size - offset) return readWhole();
    file.Read(offset, length, bytes.data() + offset);
  }
  // Has to follow the last read, since the parts are read one by one and belong together only if
  // the file stayed the same throughout.
  file.CheckUnchanged();
  return bytes;
}

}  // namespace

// Fills an ElfImage from the bytes it already holds, writing its private fields directly. The
// header and the bounds of every section are checked first, so the later steps can read the bytes
// in place. libelf works on the image's own buffer, which must not move or be freed while a Parser
// lives. The version tables are kept here and not in the image, as they serve only to give symbols
// their library and version.
class ElfImage::Parser {
 public:
  explicit Parser(ElfImage& image) : image_(image) {
    // libelf wants elf_version called before anything else; the static makes it happen once.
    static const unsigned version = elf_version(EV_CURRENT);
    (void)version;
    // May be null for bytes that libelf refuses; CheckKind tests for that before the handle is
    // used.
    elf_.reset(elf_memory(reinterpret_cast<char*>(image.bytes_.data()), image.bytes_.size()));
  }

  // The order matters. Relative relocations are applied while the tables are being read, so the
  // sections, the loaded ones and the slots are all set up before that loop. The others need their
  // symbols, whose table may come later in the file, so they are gathered and applied last.
  void Parse() {
    CheckKind();
    ReadSections();
    FindLoadedSections();
    image_.slots_.resize(image_.sections_.size());
    std::vector<Relocation> relocations;  // all but the relative ones, applied as they are read
    relocations.reserve(RelocationCount());
    for (std::size_t i = 0; i < image_.sections_.size(); ++i) ReadTables(i, relocations);
    // Index 0 is ELF's null section and never a real table, so it can stand for none found.
    if (symbolTable_ == 0) image_.Broken("no dynamic symbol table");
    // Symbols and version tables may come in either order in the file, so they are joined only
    // once the loop has read them all.
    image_.NameSymbolLibraries(symbolVersions_, versionLibraries_);
    image_.NameSymbolVersions(symbolVersions_, versionDefinitions_);
    image_.ApplyRelocations(std::move(relocations));
  }

 private:
  // Broken and Fail throw from many places in the parser, so the handle is closed by its owner and
  // not by hand.
  struct ElfEnd {
    void operator()(Elf* elf) const { elf_end(elf); }
  };
  ElfImage& image_;
  std::unique_ptr<Elf, ElfEnd> elf_;
  std::size_t symbolTable_ = 0;  // the section index of the dynamic symbols
  std::vector<std::uint16_t> symbolVersions_;                         // by symbol
  std::vector<std::pair<std::uint16_t, std::string_view>> versionLibraries_;  // version index, library
  std::vector<std::pair<std::uint16_t, std::string_view>> versionDefinitions_;  // version index, name

  // elf_errmsg(-1) gives the text of the latest error, so this has to be called before any other
  // libelf call.
  [[noreturn]] void BrokenByLibelf() const { image_.Broken(elf_errmsg(-1)); }

  // As many relocations as the tables hold at most, so that one buffer holds them all.
  std::size_t RelocationCount() const {
    std::uint64_t count = 0;
    for (const Section& section : image_.sections_)
      if ((section.Type == SHT_RELA || section.Type == SHT_REL) && section.EntrySize > 0) count += section.Size / section.EntrySize;
    // Entry sizes are not checked yet, and a tiny one would make the count huge. No relocation
    // takes less than 8 bytes, the size of a 32-bit one without addend, so the file's size sets
    // the limit.
    return static_cast<std::size_t>(std::min<std::uint64_t>(count, image_.bytes_.size() / 8));
  }

  // The order of the tests chooses the message: what is not ELF at all or of a kind that is not
  // read fails plainly, while a damaged ELF file goes through Broken. The word size and byte order
  // are set here and every later read of a number depends on them.
  void CheckKind() {
    const FileByteBuffer& bytes = image_.bytes_;
    if (bytes.size() < SELFMAG || std::memcmp(bytes.data(), ELFMAG, SELFMAG) != 0) image_.Fail("not an ELF file");
    if (elf_ == nullptr || elf_kind(elf_.get()) != ELF_K_ELF || bytes.size() < EI_NIDENT)
      image_.Broken("shorter than its header");
    const unsigned char elfClass = bytes[EI_CLASS], byteOrder = bytes[EI_DATA];
    if (elfClass != ELFCLASS32 && elfClass != ELFCLASS64) image_.Broken("unknown class " + std::to_string(elfClass));
    if (byteOrder != ELFDATA2LSB && byteOrder != ELFDATA2MSB) image_.Broken("unknown byte order " + std::to_string(byteOrder));
    image_.wordSize_ = elfClass == ELFCLASS64 ? 8 : 4;
    image_.bigEndian_ = byteOrder == ELFDATA2MSB;
    GElf_Ehdr header;
    if (gelf_getehdr(elf_.get(), &header) == nullptr) image_.Broken("shorter than its header");
    image_.machine_ = header.e_machine;
    if (!KnowsRelocationsOf(header.e_machine, image_.wordSize_))
      image_.Fail("built for an architecture this program does not read (" + MachineName(header.e_machine) + ")");
    // Position-independent executables have this type as well, so they pass.
    if (header.e_type != ET_DYN) image_.Fail("an ELF file, but not a shared library");
    const std::uint64_t size = bytes.size();
    // Everything here is found by way of sections, so a file without section headers cannot be
    // read. The product is formed in 64 bits, as two 16-bit numbers near their maximum would
    // overflow an int.
    if (header.e_shoff == 0 || header.e_shoff > size ||
        std::uint64_t{header.e_shnum} * header.e_shentsize > size - header.e_shoff)
      image_.Broken("the section headers lie past the end of the file");
  }

  void ReadSections() {
    std::size_t namesIndex = 0, count = 0;
    // These calls also resolve the numbers of a file with too many sections for the header's
    // 16-bit fields.
    if (elf_getshdrstrndx(elf_.get(), &namesIndex) != 0 || elf_getshdrnum(elf_.get(), &count) != 0) BrokenByLibelf();
    // Keeps a false count from causing a huge allocation. A section header takes 40 or 64 bytes,
    // so this limit refuses no file that really holds its headers.
    if (count > image_.bytes_.size() / 16) image_.Broken("more section headers than the file holds");
    image_.sections_.resize(count);
    // elf_nextscn starts at section 1, so entry 0 keeps its default values and indexes still agree
    // with the file's.
    for (Elf_Scn* scn = elf_nextscn(elf_.get(), nullptr); scn != nullptr; scn = elf_nextscn(elf_.get(), scn)) {
      const std::size_t index = elf_ndxscn(scn);
      GElf_Shdr header;
      if (index >= count || gelf_getshdr(scn, &header) == nullptr) BrokenByLibelf();
      // From here on Offset and Size of each section with bytes lie within the buffer, and the
      // readers below rely on that without a check of their own.
      if (header.sh_type != SHT_NOBITS &&
          (header.sh_offset > image_.bytes_.size() || header.sh_size > image_.bytes_.size() - header.sh_offset))
        image_.Broken("a section lies past the end of the file");
      const char* name = elf_strptr(elf_.get(), namesIndex, header.sh_name);
      image_.sections_[index] = {name != nullptr ? name : "", header.sh_type, header.sh_flags, header.sh_addr,
                                 header.sh_offset, header.sh_size, header.sh_entsize, header.sh_link, header.sh_info};
      // The first such table counts; relocations linked to another one are passed over in
      // ReadTables.
      if (header.sh_type == SHT_DYNSYM && symbolTable_ == 0) symbolTable_ = index;
    }
  }

  Elf_Data* DataOf(std::size_t index) const {
    Elf_Data* data = elf_getdata(elf_getscn(elf_.get(), index), nullptr);
    if (data == nullptr) BrokenByLibelf();
    return data;
  }

  // The text belongs to libelf and may go away with the handle, so whatever outlives the parser
  // has to be copied or passed through Kept.
  const char* StringAt(std::size_t table, std::size_t offset) const {
    const char* text = elf_strptr(elf_.get(), table, offset);
    if (text == nullptr) BrokenByLibelf();
    return text;
  }

  // The number of entries of a table section, each of `size` bytes in the file.
  std::size_t EntryCount(const Section& section, Elf_Type type) const {
    const std::size_t size = gelf_fsize(elf_.get(), type, 1, EV_CURRENT);
    // Besides guarding the division, this lets the readers step by EntrySize and stay inside the
    // section: a 64-bit symbol must take 24 bytes, a 32-bit one 16.
    if (size == 0 || section.EntrySize != size) image_.Broken("section " + section.Name + " has entries of a wrong size");
    return section.Size / size;
  }

  void ReadTables(std::size_t index, std::vector<Relocation>& relocations) {
    const Section& section = image_.sections_[index];
    switch (section.Type) {
      case SHT_DYNSYM: if (index == symbolTable_) ReadSymbols(section); break;
      case SHT_DYNAMIC: ReadNeeded(section, DataOf(index)); break;
      case SHT_GNU_verneed: ReadVersionsNeeded(section, DataOf(index)); break;
      case SHT_GNU_verdef: ReadVersionsDefined(section, DataOf(index)); break;
      case SHT_GNU_versym: ReadSymbolVersions(section, DataOf(index)); break;
      case SHT_RELA: case SHT_REL:
        // Without the second test, a section whose link is 0 would match when no symbol table was
        // found.
        if (section.Link == symbolTable_ && symbolTable_ != 0) ReadRelocations(section, relocations);
        break;
      case SHT_RELR: ReadPackedRelocations(section); break;
      default: break;
    }
  }

  // Each symbol read from the file's own bytes (the section lies within them, and its entry size
  // is the class's): Elf64_Sym or Elf32_Sym, whose fields differ in order.
  void ReadSymbols(const Section& section) {
    const std::size_t count = EntryCount(section, ELF_T_SYM);
    const bool wide = image_.wordSize_ == 8;
    image_.symbols_.reserve(count);
    const std::uint8_t* entry = image_.bytes_.data() + section.Offset;
    for (std::size_t i = 0; i < count; ++i, entry += section.EntrySize) {
      // Reads a field at an offset within the entry. A symbol's value, for one, is at 8 with 8
      // bytes in a 64-bit file and at 4 with 4 bytes in a 32-bit one.
      const auto number = [&](unsigned at, unsigned size) { return image_.Unsigned({entry + at, size}); };
      const auto info = static_cast<unsigned char>(number(wide ? 4 : 12, 1));
      const auto other = static_cast<unsigned char>(number(wide ? 5 : 13, 1));
      const auto sectionIndex = number(wide ? 6 : 14, 2);
      // Binding and type share one byte, the binding in its upper half: 0x11 is a global data
      // object.
      const int binding = GELF_ST_BIND(info), visibility = GELF_ST_VISIBILITY(other), type = GELF_ST_TYPE(info);
      // A function this file defines is never named by what is read: its name is left unread.
      const bool named = type != STT_FUNC || sectionIndex == SHN_UNDEF;
      // Every symbol gets an entry, named or not, because relocations and version tables refer to
      // symbols by index. The flag for exported symbols leaves out local and hidden ones. The two
      // empty fields at the end are the library and version, filled in after all tables are read.
      image_.symbols_.push_back({named ? image_.Kept(StringAt(section.Link, number(0, 4))) : std::string_view(),
                                 number(wide ? 8 : 4, wide ? 8 : 4), number(wide ? 16 : 8, wide ? 8 : 4),
                                 sectionIndex != SHN_UNDEF,
                                 (binding == STB_GLOBAL || binding == STB_WEAK || binding == STB_GNU_UNIQUE) &&
                                     (visibility == STV_DEFAULT || visibility == STV_PROTECTED),
                                 type == STT_OBJECT, type == STT_FUNC, {}, {}});
    }
  }


  void ReadNeeded(const Section& section, Elf_Data* data) {
    const std::size_t count = EntryCount(section, ELF_T_DYN);
    for (std::size_t i = 0; i < count; ++i) {
      GElf_Dyn entry;
      if (gelf_getdyn(data, static_cast<int>(i), &entry) == nullptr) BrokenByLibelf();
      // DT_NULL ends the table; entries after it are only padding.
      if (entry.d_tag == DT_NULL) return;
      if (entry.d_tag == DT_NEEDED) image_.needed_.emplace_back(StringAt(section.Link, entry.d_un.d_val));
    }
  }

  // The chains of version records: each step is bounded by the section, and a chain is as long
  // as the section's own count says, so a loop in it ends.
  void ReadVersionsNeeded(const Section& section, Elf_Data* data) {
    std::size_t offset = 0;
    for (GElf_Word file = 0; file < section.Info && offset < section.Size; ++file) {
      GElf_Verneed need;
      if (gelf_getverneed(data, static_cast<int>(offset), &need) == nullptr) BrokenByLibelf();
      const std::string_view library = image_.Kept(StringAt(section.Link, need.vn_file));
      // Offsets in these records count from the record that holds them, not from the start of the
      // section.
      std::size_t auxOffset = offset + need.vn_aux;
      for (GElf_Half k = 0; k < need.vn_cnt; ++k) {
        GElf_Vernaux aux;
        if (gelf_getvernaux(data, static_cast<int>(auxOffset), &aux) == nullptr) BrokenByLibelf();
        image_.versionsNeeded_.push_back({std::string(library), StringAt(section.Link, aux.vna_name)});
        // vna_other is the index by which the symbols' version table refers to this version, so it
        // leads from a symbol to its library.
        versionLibraries_.emplace_back(aux.vna_other, library);
        if (aux.vna_next == 0) break;
        auxOffset += aux.vna_next;
      }
      if (need.vn_next == 0) break;
      offset += need.vn_next;
    }
  }

  void ReadVersionsDefined(const Section& section, Elf_Data* data) {
    std::size_t offset = 0;
    for (GElf_Word version = 0; version < section.Info && offset < section.Size; ++version) {
      GElf_Verdef definition;
      if (gelf_getverdef(data, static_cast<int>(offset), &definition) == nullptr) BrokenByLibelf();
      GElf_Verdaux aux;
      // A definition's first auxiliary record holds its own name and the further ones those of its
      // parents, so only the first is read.
      if (definition.vd_cnt > 0 &&
          gelf_getverdaux(data, static_cast<int>(offset + definition.vd_aux), &aux) != nullptr) {
        image_.versionsDefined_.emplace_back(StringAt(section.Link, aux.vda_name));
        versionDefinitions_.emplace_back(definition.vd_ndx, image_.Kept(StringAt(section.Link, aux.vda_name)));
      }
      if (definition.vd_next == 0) break;
      offset += definition.vd_next;
    }
  }

  void ReadSymbolVersions(const Section& section, Elf_Data* data) {
    const std::size_t count = EntryCount(section, ELF_T_HALF);
    // Entry i belongs to symbol i. The values are kept as they are, and the naming steps mask the
    // high bit.
    symbolVersions_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      GElf_Versym version;
      if (gelf_getversym(data, static_cast<int>(i), &version) == nullptr) BrokenByLibelf();
      symbolVersions_[i] = version;
    }
  }

  // Each entry read from the file's own bytes (the section lies within them, and its entry size
  // is the class's): offset, info (symbol and type), and with RELA the addend.
  void ReadRelocations(const Section& section, std::vector<Relocation>& relocations) const {
    const bool withAddend = section.Type == SHT_RELA, wide = image_.wordSize_ == 8;
    const std::size_t count = EntryCount(section, withAddend ? ELF_T_RELA : ELF_T_REL);
    const unsigned word = image_.wordSize_;
    const std::uint32_t relative = RelativeRelocationOf(image_.machine_);
    const std::uint8_t* entry = image_.bytes_.data() + section.Offset;
    for (std::size_t i = 0; i < count; ++i, entry += section.EntrySize) {
      const std::uint64_t offset = image_.Unsigned({entry, word}), info = image_.Unsigned({entry + word, word});
      std::uint64_t addend = withAddend ? image_.Unsigned({entry + 2 * word, word}) : 0;
      // A 32-bit addend is signed and has to be widened as such: 0xfffffffc means -4 and becomes
      // 0xfffffffffffffffc.
      if (!wide) addend = static_cast<std::uint64_t>(static_cast<std::int32_t>(addend));
      // info packs symbol and type: in a 64-bit file 0x0000000500000006 is symbol 5 with type 6,
      // while a 32-bit file has the type in the low 8 bits and the symbol above.
      const auto type = static_cast<std::uint32_t>(wide ? info & 0xffffffffu : info & 0xffu);
      // A relative relocation needs no symbol, so it is applied at once and never stored. The last
      // argument says that the addend is in the place itself, as it is without RELA.
      if (type == relative) {
        image_.ApplyRelative(offset, addend, !withAddend);
        continue;
      }
      relocations.push_back({offset, addend, static_cast<std::uint32_t>(wide ? info >> 32 : info >> 8), type, !withAddend});
    }
  }


  // Packed relative relocations: an address, then bitmaps of the words that follow it.
  void ReadPackedRelocations(const Section& section) const {
    const unsigned word = image_.wordSize_;
    if (section.EntrySize != word) image_.Broken("section " + section.Name + " has entries of a wrong size");
    std::uint64_t next = 0;
    for (std::uint64_t at = 0; at + word <= section.Size; at += word) {
      const std::uint64_t entry = image_.Unsigned({image_.bytes_.data() + section.Offset + at, word});
      // An even entry is an address, relocated itself; the bitmaps after it start at the word that
      // follows.
      if ((entry & 1) == 0) {
        image_.ApplyRelative(entry, 0, true);
        next = entry + word;
        continue;
      }
      // Bit 0 only marks the entry as a bitmap, so bit 1 stands for the word at next. With 8-byte
      // words, after the address 0x1000 next is 0x1008, and the entry 5 has bit 2 set, which
      // relocates 0x1010.
      for (unsigned bit = 1; bit < word * 8; ++bit)
        if ((entry >> bit) & 1) image_.ApplyRelative(next + (bit - 1) * word, 0, true);
      // A bitmap covers one word fewer than it has bits, 63 with 8-byte words, so next goes from
      // 0x1008 to 0x1200 whether or not its bits were set.
      next += std::uint64_t{word} * (word * 8 - 1);
    }
  }

  void FindLoadedSections() {
    for (std::size_t i = 0; i < image_.sections_.size(); ++i) {
      const Section& section = image_.sections_[i];
      // Only what is read: code and unwinding tables are never what meta-object data points into.
      if ((section.Flags & SHF_ALLOC) != 0 && section.Size > 0 && Wanted(section.Type, section.Flags, section.Name))
        image_.loaded_.push_back(i);
    }
    // LoadedSectionAt searches by halving and needs this order. Empty sections were left out
    // above, as one could share its address with a section that has data and be found in its
    // place.
    std::sort(image_.loaded_.begin(), image_.loaded_.end(), [&](std::size_t a, std::size_t b) {
      return image_.sections_[a].Address < image_.sections_[b].Address;
    });
  }
};

void ElfImage::NameSymbolLibraries(const std::vector<std::uint16_t>& versions,
                                   const std::vector<std::pair<std::uint16_t, std::string_view>>& libraries) {
  // As many as the indices the file uses, not every index there can be.
  std::size_t count = 0;
  // The high bit is masked off here just as it is below, so that each index fits the vector.
  for (const auto& [index, library] : libraries) count = std::max<std::size_t>(count, (index & 0x7fffu) + 1);
  std::vector<std::string_view> byVersion(count);
  for (const auto& [index, library] : libraries) byVersion[index & 0x7fff] = library;
  for (std::size_t i = 0; i < symbols_.size() && i < versions.size(); ++i) {
    const std::size_t version = versions[i] & 0x7fff;  // the high bit hides a version
    // Only an undefined symbol comes from another library. One whose index no needed version has
    // keeps an empty library.
    if (!symbols_[i].Defined && version < byVersion.size()) symbols_[i].Library = byVersion[version];
  }
}

// The counterpart for symbols this file defines: their version index leads to one of the file's
// own definitions.
void ElfImage::NameSymbolVersions(const std::vector<std::uint16_t>& versions,
                                  const std::vector<std::pair<std::uint16_t, std::string_view>>& definitions) {
  for (std::size_t i = 0; i < symbols_.size() && i < versions.size(); ++i) {
    if (!symbols_[i].Defined) continue;
    const std::uint16_t version = versions[i] & 0x7fff;
    for (const auto& [index, name] : definitions)
      if (index == version) symbols_[i].Version = name;
  }
}

ElfImage ElfImage::Read(const std::string& path) { return FromBytes(path, ReadWantedParts(path)); }

ElfImage ElfImage::FromBytes(const std::string& path, FileByteBuffer bytes) {
  ElfImage image(path);
  // Must come before the Parser is made, because its constructor gives libelf the address of this
  // buffer.
  image.bytes_ = std::move(bytes);
  // The Parser is a temporary, so libelf's handle is closed at the end of this statement, while
  // the bytes are still in place.
  Parser(image).Parse();
  return image;
}

ElfImage ElfImage::FromBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  return FromBytes(path, FileByteBuffer(bytes.begin(), bytes.end()));
}

// A name in the image's own bytes is pointed at; one libelf made elsewhere is kept here.
std::string_view ElfImage::Kept(const char* text) {
  const std::string_view name(text);
  const auto* begin = reinterpret_cast<const char*>(bytes_.data());
  // Strictly less, so that the terminator lies within the bytes as well.
  if (name.data() >= begin && name.data() + name.size() < begin + bytes_.size()) return name;
  // The view returned is of the stored string, so names_ must not move its elements when it grows.
  return names_.emplace_back(name);
}

// Always throws, and the callers count on it: they go on below a failed check as if it could not
// have been failed.
void ElfImage::Fail(const std::string& cause) const { throw LibraryFileError(path_ + ": " + cause); }

void ElfImage::Broken(const std::string& detail) const { Fail("truncated or corrupted ELF file (" + detail + ")"); }

std::span<const std::uint8_t> ElfImage::SectionNamed(std::string_view name) const {
  // A section that is not Wanted may never have been read from the file, so it is treated as
  // absent; the result is then empty, as for an unknown name.
  for (const Section& section : sections_)
    if (section.Name == name && Wanted(section.Type, section.Flags, section.Name))
      return {bytes_.data() + section.Offset, section.Size};
  return {};
}

const ElfImage::Section* ElfImage::LoadedSectionAt(std::uint64_t address, std::uint64_t size) const {
  // The section found last is tried before searching. The differences are formed only after
  // address is known to be no lower than the section's start, so nothing wraps.
  if (const Section* last = lastSection_; last != nullptr && address >= last->Address &&
                                          address - last->Address <= last->Size && size <= last->Size - (address - last->Address))
    return last;
  // Finds the first section that starts after the address; the one before it is the only
  // candidate. With sections at 0x1000, 0x2000 and 0x3000, the address 0x2010 lands on the third,
  // and the second is taken with 0x10 into it.
  auto after = std::upper_bound(loaded_.begin(), loaded_.end(), address,
                                [&](std::uint64_t a, std::size_t index) { return a < sections_[index].Address; });
  if (after == loaded_.begin()) return nullptr;
  const Section& section = sections_[*std::prev(after)];
  const std::uint64_t into = address - section.Address;
  // An address right at the end passes when size is 0, which RoomAt then answers with 0. A range
  // that runs on into the next section is refused.
  if (into > section.Size || size > section.Size - into) return nullptr;
  lastSection_ = &section;
  return &section;
}

std::span<const std::uint8_t> ElfImage::Bytes(std::uint64_t address, std::uint64_t size) const {
  const Section* section = LoadedSectionAt(address, size);
  if (section == nullptr) Broken("data at 0x" + Hex(address) + " lies outside the file's sections");
  // Addresses and file offsets differ: in a section at address 0x3000 and offset 0x2000, the
  // address 0x3010 is byte 0x2010 of the file.
  return {bytes_.data() + section->Offset + (address - section->Address), static_cast<std::size_t>(size)};
}

// Answers 0 for an address outside the sections instead of throwing as Bytes does, so a caller can
// ask first.
std::uint64_t ElfImage::RoomAt(std::uint64_t address) const {
  const Section* section = LoadedSectionAt(address, 0);
  return section == nullptr ? 0 : section->Size - (address - section->Address);
}

std::uint64_t ElfImage::Unsigned(std::span<const std::uint8_t> bytes) const {
  return UnsignedIn(bytes.data(), bytes.size(), bigEndian_);
}

std::uint32_t ElfImage::Word32(std::uint64_t address) const { return static_cast<std::uint32_t>(Unsigned(Bytes(address, 4))); }

std::uint16_t ElfImage::Word16(std::uint64_t address) const { return static_cast<std::uint16_t>(Unsigned(Bytes(address, 2))); }

// The view points into the image's bytes, without the terminator, and is good only as long as they
// are.
std::string_view ElfImage::Text(std::uint64_t address, std::size_t maxLength) const {
  const Section* section = LoadedSectionAt(address, 1);
  if (section == nullptr) Broken("text at 0x" + Hex(address) + " lies outside the file's sections");
  const std::uint64_t into = address - section->Address;
  const auto* begin = reinterpret_cast<const char*>(bytes_.data() + section->Offset + into);
  // The extra byte is for the terminator: with maxLength 3, "abc" needs 4 bytes searched. The
  // section's end limits the search as well, so text that runs past it is refused.
  const std::size_t room = static_cast<std::size_t>(std::min<std::uint64_t>(section->Size - into, maxLength + 1));
  const void* end = std::memchr(begin, '\0', room);
  if (end == nullptr) Broken("text at 0x" + Hex(address) + " has no end within " + std::to_string(maxLength) + " bytes");
  return {begin, static_cast<std::size_t>(static_cast<const char*>(end) - begin)};
}
