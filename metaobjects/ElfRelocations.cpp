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

// Each relocation's addend is taken (from the entry, or from the place for REL and RELR), its
// value computed and written to the private copy; relocations of other places are left out.
void ElfImage::ApplyRelocations(std::vector<Relocation> relocations) {
  std::stable_sort(relocations.begin(), relocations.end(),
                   [](const Relocation& a, const Relocation& b) { return a.Address < b.Address; });
  relocations_.reserve(relocations.size());
  for (Relocation& relocation : relocations) {
    const Section* section = LoadedSectionAt(relocation.Address, wordSize_);
    if (section == nullptr) continue;
    if (!relocations_.empty() && relocations_.back().Address == relocation.Address)
      Broken("two relocations of the place 0x" + Hex(relocation.Address));
    std::uint8_t* place = bytes_.data() + section->Offset + (relocation.Address - section->Address);
    const std::uint64_t addend = relocation.InPlaceAddend ? Unsigned({place, wordSize_}) : relocation.Value;
    const RelocationKind kind = RelocationKindOf(machine_, relocation.Type);
    if (relocation.Symbol >= symbols_.size()) Broken("a relocation names symbol " + std::to_string(relocation.Symbol) + " of " + std::to_string(symbols_.size()));
    relocation.Applied = kind != RelocationKind::Other;
    const ElfSymbol& symbol = symbols_[relocation.Symbol];
    relocation.Value = addend + (kind == RelocationKind::Absolute && symbol.Defined ? symbol.Value : 0);
    if (kind == RelocationKind::Relative) relocation.Symbol = 0;
    if (wordSize_ == 4) relocation.Value &= 0xffffffffu;
    if (relocation.Applied)
      for (unsigned i = 0; i < wordSize_; ++i)
        place[bigEndian_ ? wordSize_ - 1 - i : i] = static_cast<std::uint8_t>(relocation.Value >> (8 * i));
    relocations_.push_back(relocation);
  }
}

ElfPointer ElfImage::Pointer(std::uint64_t address) const {
  const std::span<const std::uint8_t> bytes = Bytes(address, wordSize_);
  const auto found = std::lower_bound(relocations_.begin(), relocations_.end(), address,
                                      [](const Relocation& r, std::uint64_t a) { return r.Address < a; });
  if (found == relocations_.end() || found->Address != address) {
    if (Unsigned(bytes) != 0) Broken("the pointer at 0x" + Hex(address) + " has no relocation");
    return {};
  }
  if (!found->Applied)
    Broken("the pointer at 0x" + Hex(address) + " has a relocation of type " + std::to_string(found->Type) +
           ", not one of data");
  return {found->Value, found->Symbol == 0 ? nullptr : &symbols_[found->Symbol]};
}
