// SPDX-License-Identifier: MIT
// A file library's title: the file's name, the Qt it was built with and, for another machine's
// file, its architecture. Debian's own builds of each architecture and Qt version.
#include "QtLibraryFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LibraryTitle, NamesTheFileItsQtAndAnotherMachinesArchitecture) {
  const std::string packages = KALEIDEX_DEBIAN_PACKAGES;
  const struct {
    std::string Path;
    std::string Title;
  } cases[] = {
      {"/bookworm-amd64/root/usr/lib/x86_64-linux-gnu/qt6/plugins/imageformats/libqtga.so", "libqtga.so (Qt 6.4)"},
      {"/bookworm-arm64/root/usr/lib/aarch64-linux-gnu/qt6/plugins/imageformats/libqtga.so",
       "libqtga.so (Qt 6.4, AArch64)"},
      {"/bookworm-armhf/root/usr/lib/arm-linux-gnueabihf/qt6/plugins/imageformats/libqtga.so", "libqtga.so (Qt 6.4, ARM)"},
      {"/bookworm-i386/root/usr/lib/i386-linux-gnu/qt6/plugins/imageformats/libqtga.so", "libqtga.so (Qt 6.4, x86)"},
      {"/bookworm-ppc64el/root/usr/lib/powerpc64le-linux-gnu/qt6/plugins/imageformats/libqtga.so",
       "libqtga.so (Qt 6.4, little-endian 64-bit PowerPC)"},
      {"/bookworm-s390x/root/usr/lib/s390x-linux-gnu/qt6/plugins/imageformats/libqtga.so", "libqtga.so (Qt 6.4, S/390)"},
      {"/trixie-riscv64/root/usr/lib/riscv64-linux-gnu/qt6/plugins/imageformats/libqgif.so", "libqgif.so (Qt 6.8, RISC-V)"},
      {"/trixie-arm64/root/usr/lib/aarch64-linux-gnu/libQt6Widgets.so.6", "libQt6Widgets.so.6 (Qt 6.8, AArch64)"},
  };
  for (const auto& c : cases) EXPECT_EQ(QtLibraryFile::Open(packages + c.Path)->Title(), c.Title);
}

}  // namespace
