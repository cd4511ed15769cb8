// SPDX-License-Identifier: MIT
#include "ElfRelocations.h"

#include "ElfImage.h"

#include <elf.h>

#include <algorithm>
#include <array>

namespace {

struct MachineRelocations {
  std::uint16_t Machine;
  unsigned WordSize;
  const char* Name;
  std::uint32_t Relative, Absolute, GlobalData;
};

// Debian's architectures with Qt 6: amd64, i386, arm64, armhf, ppc64el, riscv64, s390x.
constexpr std::array kMachines{
    MachineRelocations{EM_X86_64, 8, "x86-64", R_X86_64_RELATIVE, R_X86_64_64, R_X86_64_GLOB_DAT},
    MachineRelocations{EM_386, 4, "x86", R_386_RELATIVE, R_386_32, R_386_GLOB_DAT},
    MachineRelocations{EM_AARCH64, 8, "AArch64", R_AARCH64_RELATIVE, R_AARCH64_ABS64, R_AARCH64_GLOB_DAT},
    MachineRelocations{EM_ARM, 4, "ARM", R_ARM_RELATIVE, R_ARM_ABS32, R_ARM_GLOB_DAT},
    MachineRelocations{EM_PPC64, 8, "64-bit PowerPC", R_PPC64_RELATIVE, R_PPC64_ADDR64, R_PPC64_GLOB_DAT},
    MachineRelocations{EM_RISCV, 8, "RISC-V", R_RISCV_RELATIVE, R_RISCV_64, R_RISCV_64},
    MachineRelocations{EM_S390, 8, "S/390", R_390_RELATIVE, R_390_64, R_390_GLOB_DAT},
};

const MachineRelocations* Find(std::uint16_t machine) {
  const auto* found = std::find_if(kMachines.begin(), kMachines.end(), [&](const auto& m) { return m.Machine == machine; });
  return found == kMachines.end() ? nullptr : found;
}

}  // namespace

bool KnowsRelocationsOf(std::uint16_t machine, unsigned wordSize) {
  const MachineRelocations* found = Find(machine);
  return found != nullptr && found->WordSize == wordSize;
}

RelocationKind RelocationKindOf(std::uint16_t machine, std::uint32_t type) {
  const MachineRelocations* found = Find(machine);
  if (found == nullptr) return RelocationKind::Other;
  if (type == found->Relative) return RelocationKind::Relative;
  if (type == found->Absolute || type == found->GlobalData) return RelocationKind::Absolute;
  return RelocationKind::Other;
}

std::uint32_t RelativeRelocationOf(std::uint16_t machine) {
  const MachineRelocations* found = Find(machine);
  return found == nullptr ? 0 : found->Relative;
}

std::string MachineName(std::uint16_t machine) {
  if (const MachineRelocations* found = Find(machine)) return found->Name;
  if (machine == EM_PPC) return "PowerPC";
  if (machine == EM_MIPS) return "MIPS";
  if (machine == EM_LOONGARCH) return "LoongArch";
  return "ELF machine " + std::to_string(machine);
}

std::string Hex(std::uint64_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  do {
    text.insert(text.begin(), kDigits[value & 15]);
    value >>= 4;
  } while (value != 0);
  return text;
}

// Each relocation's addend is taken (from the entry, or from the place for REL), its value
// computed and written to the private copy, and its place noted in the slots of its section's
// words; relocations of other places are left out.
void ElfImage::ApplyRelocations(std::vector<Relocation> relocations) {
  std::size_t kept = 0;
  for (Relocation& relocation : relocations) {
    const Section* section = LoadedSectionAt(relocation.Address, wordSize_);
    if (section == nullptr) continue;
    Apply(relocation, bytes_.data() + section->Offset + (relocation.Address - section->Address));
    NoteSlot(*section, relocation.Address, static_cast<std::uint32_t>(kept + 1));
    relocations[kept++] = relocation;
  }
  relocations.resize(kept);
  relocations_ = std::move(relocations);
  std::sort(misaligned_.begin(), misaligned_.end());
}

// A relative relocation (RELA, REL or packed) applied as it is read: the file's base, 0 here,
// plus its addend; its slot says so, and the value is the place's.
void ElfImage::ApplyRelative(std::uint64_t address, std::uint64_t addend, bool inPlace) {
  const Section* section = LoadedSectionAt(address, wordSize_);
  if (section == nullptr) return;
  std::uint8_t* place = bytes_.data() + section->Offset + (address - section->Address);
  std::uint64_t value = inPlace ? Unsigned({place, wordSize_}) : addend;
  if (wordSize_ == 4) value &= 0xffffffffu;
  Write(place, value);
  NoteSlot(*section, address, kRelativeSlot);
}

void ElfImage::Write(std::uint8_t* place, std::uint64_t value) const {
  for (unsigned i = 0; i < wordSize_; ++i) place[bigEndian_ ? wordSize_ - 1 - i : i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A place one word of its section holds has its slot; any other is found by halving.
void ElfImage::NoteSlot(const Section& section, std::uint64_t address, std::uint32_t slotValue) {
  const std::uint64_t into = address - section.Address;
  if (into % wordSize_ != 0) {
    misaligned_.emplace_back(address, slotValue);
    return;
  }
  std::vector<std::uint32_t>& slots = slots_[static_cast<std::size_t>(&section - sections_.data())];
  if (slots.empty()) slots.resize(static_cast<std::size_t>(section.Size / wordSize_));
  std::uint32_t& slot = slots[static_cast<std::size_t>(into / wordSize_)];
  if (slot != 0) Broken("two relocations of the place 0x" + Hex(address));
  slot = slotValue;
}

// The slot of a place: 0 for none, kRelativeSlot, or a relocation's index plus one.
std::uint32_t ElfImage::SlotAt(const Section& section, std::uint64_t address) const {
  const std::uint64_t into = address - section.Address;
  if (into % wordSize_ == 0) {
    const std::vector<std::uint32_t>& slots = slots_[static_cast<std::size_t>(&section - sections_.data())];
    const std::size_t word = static_cast<std::size_t>(into / wordSize_);
    return word < slots.size() ? slots[word] : 0;
  }
  const auto found = std::lower_bound(misaligned_.begin(), misaligned_.end(), std::make_pair(address, std::uint32_t{0}));
  return found != misaligned_.end() && found->first == address ? found->second : 0;
}

std::vector<std::uint64_t> ElfImage::RelocatedPlaces() const {
  std::vector<std::uint64_t> places;
  for (std::size_t i = 0; i < slots_.size(); ++i)
    for (std::size_t word = 0; word < slots_[i].size(); ++word)
      if (slots_[i][word] != 0) places.push_back(sections_[i].Address + word * wordSize_);
  for (const auto& [address, slot] : misaligned_) places.push_back(address);
  return places;
}

void ElfImage::Apply(Relocation& relocation, std::uint8_t* place) {
  if (relocation.Symbol >= symbols_.size())
    Broken("a relocation names symbol " + std::to_string(relocation.Symbol) + " of " + std::to_string(symbols_.size()));
  const std::uint64_t addend = relocation.InPlaceAddend ? Unsigned({place, wordSize_}) : relocation.Value;
  const RelocationKind kind = RelocationKindOf(machine_, relocation.Type);
  relocation.Applied = kind != RelocationKind::Other;
  const ElfSymbol& symbol = symbols_[relocation.Symbol];
  relocation.Value = addend + (kind == RelocationKind::Absolute && symbol.Defined ? symbol.Value : 0);
  if (kind == RelocationKind::Relative) relocation.Symbol = 0;
  if (wordSize_ == 4) relocation.Value &= 0xffffffffu;
  if (relocation.Applied) Write(place, relocation.Value);
}

ElfPointer ElfImage::Pointer(std::uint64_t address) const {
  const Section* section = LoadedSectionAt(address, wordSize_);
  if (section == nullptr) Broken("data at 0x" + Hex(address) + " lies outside the file's sections");
  const std::uint32_t slot = SlotAt(*section, address);
  const std::uint64_t value = Unsigned({bytes_.data() + section->Offset + (address - section->Address), wordSize_});
  if (slot == kRelativeSlot) return {value, nullptr};
  if (slot == 0) {
    if (value != 0) Broken("the pointer at 0x" + Hex(address) + " has no relocation");
    return {};
  }
  const Relocation* found = &relocations_[slot - 1];
  if (!found->Applied)
    Broken("the pointer at 0x" + Hex(address) + " has a relocation of type " + std::to_string(found->Type) +
           ", not one of data");
  return {found->Value, found->Symbol == 0 ? nullptr : &symbols_[found->Symbol]};
}
