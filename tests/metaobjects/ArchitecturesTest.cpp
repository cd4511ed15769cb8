// SPDX-License-Identifier: MIT
// Debian's own builds of the same Qt for every architecture read from their bytes exactly as
// the amd64 build of the same suite: 64-bit and 32-bit, little- and big-endian, each with its
// relocations. The
// only field allowed to differ is the size of a type on a 32-bit machine, where pointers are
// half as wide.
#include "MetaObjectFile.h"
#include "ModelText.h"

#include <gtest/gtest.h>

#include <elf.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kPackages = KALEIDEX_DEBIAN_PACKAGES;

struct Architecture {
  const char* Suite;     // whose amd64 build it is compared with
  const char* Debian;    // "arm64"
  const char* Triplet;   // its library folder: "aarch64-linux-gnu"
  std::uint16_t Machine;
  bool Is64Bit, BigEndian;
};
constexpr Architecture kArchitectures[] = {
    {"bookworm", "arm64", "aarch64-linux-gnu", EM_AARCH64, true, false},
    {"bookworm", "armhf", "arm-linux-gnueabihf", EM_ARM, false, false},
    {"bookworm", "i386", "i386-linux-gnu", EM_386, false, false},
    {"bookworm", "ppc64el", "powerpc64le-linux-gnu", EM_PPC64, true, false},
    {"bookworm", "s390x", "s390x-linux-gnu", EM_S390, true, true},
    {"trixie", "riscv64", "riscv64-linux-gnu", EM_RISCV, true, false},  // Debian 12 has none
};

std::filesystem::path Libraries(const std::string& suite, const std::string& arch, const std::string& triplet) {
  return kPackages / (suite + "-" + arch) / "root/usr/lib" / triplet;
}

// The widgets library and the image-format plugins of the suite's amd64 build, as paths below
// its library folder.
std::vector<std::string> PackagedFiles(const std::string& suite) {
  const std::filesystem::path libraries = Libraries(suite, "amd64", "x86_64-linux-gnu");
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(libraries)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && (name.starts_with("libQt6Widgets.so") || entry.path().parent_path().filename() == "imageformats"))
      files.push_back(std::filesystem::relative(entry.path(), libraries).string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(Architectures, EveryBuildOfAQtFileReadsAsTheAmd64Build) {
  for (const Architecture& architecture : kArchitectures) {
    const std::vector<std::string> files = PackagedFiles(architecture.Suite);
    ASSERT_GE(files.size(), 7u);  // libQt6Widgets and the image-format plugins
    for (const std::string& file : files) {
      SCOPED_TRACE(std::string(architecture.Debian) + " " + file);
      const FileMetaObjects amd64 = ReadFileMetaObjects((Libraries(architecture.Suite, "amd64", "x86_64-linux-gnu") / file).string());
      const FileMetaObjects other =
          ReadFileMetaObjects((Libraries(architecture.Suite, architecture.Debian, architecture.Triplet) / file).string());
      EXPECT_EQ(other.Machine, architecture.Machine);
      EXPECT_EQ(other.Is64Bit, architecture.Is64Bit);
      EXPECT_EQ(other.BigEndian, architecture.BigEndian);
      EXPECT_EQ(other.QtMinor, amd64.QtMinor);
      const ModelTextOptions options{.Sizes = architecture.Is64Bit};
      ASSERT_EQ(ModelText(other.List, options), ModelText(amd64.List, options));
    }
  }
}

}  // namespace
