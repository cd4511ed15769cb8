// SPDX-License-Identifier: MIT
// The Qt library read from a copy of the machine's Qt library folder with one module hidden
// and one module's file unreadable: the hidden module is simply absent, without a word; the
// unreadable one is one notice; the rest is exactly as from the machine's own folder.
#include "MetaObjectLibrary.h"
#include "QtInstallation.h"
#include "QtLibrary.h"
#include "QtModules.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const QtInstallationFolders kMachine = {KALEIDEX_QT_LIBRARIES, KALEIDEX_QT_METATYPES, KALEIDEX_QT_HEADERS};
constexpr const char* kHidden = "QtSvg";

// Every module library of the machine linked into `dir` but the hidden one, and a module whose
// file is not ELF.
void CopyFolderHidingOne(const TTemporaryDirectory& dir) {
  for (const QtModuleLibrary& library : FindQtModuleLibraries(kMachine.Libraries))
    if (library.Module != kHidden)
      std::filesystem::create_symlink(library.Path, dir / std::filesystem::path(library.Path).filename().string());
  WriteWholeFile(dir / "libQt6Broken.so.6", "not a library\n");
}

// What the process writes on standard error while `read` runs.
template <typename Read>
std::string StandardErrorOf(const TTemporaryDirectory& dir, Read read) {
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  const int capture = open((dir / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(capture, STDERR_FILENO);
  read();
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(capture);
  close(saved);
  return ReadWholeFile(dir / "stderr");
}

std::vector<std::string> Names(const std::vector<CatalogEntry>& catalog) {
  std::vector<std::string> names;
  for (const CatalogEntry& entry : catalog) names.emplace_back(entry.Name);
  return names;
}

TEST(QtLibraryFromAFolder, AHiddenModuleIsAbsentWithoutAWordAndTheRestIsExact) {
  TTemporaryDirectory libraries, scratch;
  CopyFolderHidingOne(libraries);
  ReadQtLibraryFromFolderForTests(libraries.Path());
  EXPECT_EQ(StandardErrorOf(scratch, [] { QtLibraryCatalog(); }), "");

  ASSERT_EQ(QtLibraryNotices().size(), 1u);
  const std::string& notice = QtLibraryNotices().front();
  EXPECT_EQ(notice.rfind("Qt module QtBroken left out: " + libraries / "libQt6Broken.so.6" + ": not an ELF file", 0), 0u)
      << notice;

  // The machine's own folder, with the hidden module's classes taken out, builds the same list.
  QtInstallationRead whole = ReadQtInstallation(kMachine);
  MarkUnsignedEnums(whole.List, BuiltAgainstEnumSigns());
  std::vector<MetaObjectModel>& listed = whole.List.MetaObjects;
  const auto hidden = std::remove_if(listed.begin(), listed.end(), [](const MetaObjectModel& m) { return m.Unit == kHidden; });
  ASSERT_NE(hidden, listed.end()) << "the machine has no " << kHidden;
  listed.erase(hidden, listed.end());
  for (const MetaObjectModel& m : QtLibraryMetaObjects().MetaObjects) EXPECT_NE(m.Unit, kHidden) << m.ClassName;
  const MetaObjectLibrary expected = BuildMetaObjectLibrary(whole.List);
  EXPECT_EQ(Names(QtLibraryCatalog()), Names(expected.Catalog));
  EXPECT_EQ(QtLibraryTypes().Records().size(), expected.Types.Records().size());
}

}  // namespace
