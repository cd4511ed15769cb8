// SPDX-License-Identifier: MIT
#include "ChildProcess.h"
#include "FaultInjection.h"
#include "FrameworkFixture.h"
#include "InOutError.h"
#include "TemporaryDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <grp.h>
#include <unistd.h>
#endif

namespace {

// The length is passed explicitly because records are binary and may hold zero bytes, where a
// plain C string would stop. Only the first Count records are copied, so leftovers behind them in
// the table don't disturb a comparison, and a Count of 0 gives an empty string.
std::string Table(const CTextStorage& store) {
  return std::string(reinterpret_cast<const char*>(store.Captions), static_cast<std::size_t>(store.Count) * CaptionRecordSize);
}

// The framework started with the setup directory set to a fresh temporary directory.
class CaptionStore : public StartedFramework {
 protected:
  // The base set-up has to run first, because it starts the framework that Globals belongs to.
  // Setting the directory makes the store load and send its notice, so the counts are cleared last
  // and each test starts from zero.
  void SetUp() override {
    StartedFramework::SetUp();
    Globals->SetSetupDir(dir / "");
    ResetCounts();
  }

  std::string Path(const std::string& name) const { return dir / name; }
  // The message of the I/O error that `action` raises; none when it raises nothing.
  template <class F>
  std::optional<std::string> ErrorOf(F&& action) {
    // Only EInOutError is turned into a result. Any other exception passes through and fails the
    // test, so a wrong exception type is not mistaken for the expected one.
    try {
      action();
    } catch (const EInOutError& error) {
      return std::string(error.what());
    }
    return std::nullopt;
  }

  TTemporaryDirectory dir;
};

#ifdef _WIN32
constexpr int kKills = 100;  // a child start costs far more under Wine
#else
constexpr int kKills = 200;
#endif

}  // namespace

TEST_F(CaptionStore, CreatedEmptyAndSubscribed) {
  EXPECT_EQ(TextStorage->Count, 0);
  EXPECT_EQ(TextStorage->FileName, "");
  // Compares the whole table, not just the first Count records. The string comparison also checks
  // the length, so it fails if the array is not exactly MaxCaptions * CaptionRecordSize bytes.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(TextStorage->Captions), sizeof TextStorage->Captions),
            std::string(MaxCaptions * CaptionRecordSize, '\0'));
  CListNode* cursor = IOC->FindSubscribers(tgMsgSetupDirChanged)->Head;
  EXPECT_TRUE(CIOC::FindSubscriber(*TextStorage, cursor));
}

TEST_F(CaptionStore, LoadsWhatTheFileHolds) {
  struct Case {
    const char* name;
    std::optional<std::string> contents;  // none: no file
    int count;
    const char* error;  // part of the error's message; null for none
  };
  // 600 bytes hold one whole record and part of a second, so the load keeps 1 record and then
  // reports the short read. With 1001 records the first 1000 are kept and the surplus one causes
  // the error.
  const Case cases[] = {
      {"no such file", std::nullopt, 0, nullptr},
      {"0 bytes", "", 0, nullptr},
      {"two records", Records(2, 1), 2, nullptr},
      {"exactly 1000 records", Records(1000, 2), 1000, nullptr},
      {"600 bytes", Records(2, 3).substr(0, 600), 1, "read beyond end of file"},
      {"1001 records", Records(1001, 4), 1000, "holds more records than the caption store can hold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The name is the same in each round, so the file of the round before must go first; otherwise
    // a case without a file would find it. Removing a file that doesn't exist is not an error
    // here.
    std::filesystem::remove(Path("captions.cap"));
    // No contents means no file at all, while an empty string creates a file of 0 bytes. Both must
    // load as an empty table.
    if (c.contents) WriteWholeFile(Path("captions.cap"), *c.contents);
    ResetCounts();
    const auto error = ErrorOf([&] { Globals->SetCaptionFile("captions.cap"); });
    EXPECT_EQ(TextStorage->Count, c.count);
    // The expected table is the leading part of the file that makes up whole records. For the
    // 600-byte file that is its first CaptionRecordSize bytes; without a file it is the empty
    // string.
    EXPECT_EQ(Table(*TextStorage), c.contents.value_or("").substr(0, c.count * CaptionRecordSize));
    if (c.error == nullptr) {
      EXPECT_EQ(error, std::nullopt);
      EXPECT_EQ(probe.TextChangedCount, 1);
    } else {
      ASSERT_TRUE(error.has_value());
      EXPECT_NE(error->find(Path("captions.cap")), std::string::npos) << *error;
      EXPECT_NE(error->find(c.error), std::string::npos) << *error;
      // A load that fails part way leaves the records it has read in the table but sends no
      // notice, so listeners are not told of a partial table.
      EXPECT_EQ(probe.TextChangedCount, 0);
    }
    // The name is kept even when the load raised an error.
    EXPECT_EQ(Globals->CaptionFile(), "captions.cap");
  }
}

TEST_F(CaptionStore, NoFileToLoadGivesAnEmptyTableAndTheNotice) {
  std::filesystem::create_directory(Path("folder.cap"));
  struct Case {
    const char* name;
    std::string setupDir;
    std::string fileName;
  };
  const Case cases[] = {
      {"a directory where the file should be", dir / "", "folder.cap"},
      {"an empty file name", dir / "", ""},
      {"a missing setup directory", dir / "missing/", "captions.cap"},
  };
  // This file has the right name in the wrong place for the last case. A load that fell back to
  // the earlier setup directory would find two records instead of none.
  WriteWholeFile(dir / "captions.cap", Records(2, 1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting with three records means that an empty table can only be the work of a load.
    Fill(*TextStorage, Records(3, 9));
    Globals->SetSetupDir(c.setupDir);
    // Changing the setup directory sends a notice of its own, so the count is cleared after it and
    // the 1 expected below belongs to SetFileName alone.
    ResetCounts();
    EXPECT_EQ(ErrorOf([&] { TextStorage->SetFileName(c.fileName); }), std::nullopt);
    EXPECT_EQ(TextStorage->Count, 0);
    EXPECT_EQ(probe.TextChangedCount, 1);
  }
  EXPECT_TRUE(std::filesystem::is_directory(Path("folder.cap")));
}

// On POSIX the load runs as an unprivileged user, in a child process so that no other test
// runs while its ids are changed; it reports what it saw on standard output. On Windows the
// file is held open, shared with nobody.
TEST_F(CaptionStore, UnreadableFileRaisesTheError) {
#ifdef _WIN32
  WriteWholeFile(Path("captions.cap"), Records(2, 1));
  // Held open by someone who shares it with nobody.
  const HANDLE holder = CreateFileA(Path("captions.cap").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  const auto error = ErrorOf([&] { Globals->SetCaptionFile("captions.cap"); });
  // The handle is closed before the assertions, since a failing ASSERT returns at once and would
  // leave the file held open while its directory is being removed.
  CloseHandle(holder);
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find(Path("captions.cap")), std::string::npos) << *error;
  EXPECT_EQ(TextStorage->Count, 0);
  EXPECT_EQ(probe.TextChangedCount, 0);
#else
  // The test body runs twice. The parent starts this program again with the variable set to its
  // own directory, and the child, finding the variable, takes the branch below and returns.
  constexpr const char* kLoader = "KALEIDEX_LOAD_UNREADABLE_FROM";
  if (const char* setupDir = std::getenv(kLoader)) {
    // The child loads from the parent's directory, where the unreadable file is, and not from its
    // own temporary one.
    Globals->SetSetupDir(setupDir);
    ResetCounts();
    // Only the effective ids change, so that the child can clean up as root afterwards.
    constexpr uid_t kNobody = 65534;
    // Root may open a file whatever its permissions, so the ids are dropped only in that case. For
    // an ordinary user the missing permissions are enough.
    const bool root = ::geteuid() == 0;
    // The order matters: supplementary groups and group id go first, because after seteuid the
    // process no longer has the right to change them.
    ASSERT_TRUE(!root || (::setgroups(0, nullptr) == 0 && ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0))
        << "cannot run as an unprivileged user";
    const auto error = ErrorOf([&] { Globals->SetCaptionFile("captions.cap"); });
    // The ids come back in the reverse order, as the user id must be root again before the group
    // id can be restored.
    ASSERT_TRUE(!root || (::seteuid(0) == 0 && ::setegid(0) == 0));
    // The markers set the report apart from what the test framework itself prints on standard
    // output. The error comes last so that it can be read as everything that remains.
    std::printf("--- seen ---\n%d\n%d\n%s\n--- end ---", TextStorage->Count, probe.TextChangedCount,
                error.value_or("no error").c_str());
    return;
  }
  namespace fs = std::filesystem;
  WriteWholeFile(Path("captions.cap"), Records(2, 1));
  // Takes away all permissions, the owner's included, so the load also fails when the tests run as
  // an ordinary user.
  fs::permissions(Path("captions.cap"), fs::perms::none);
  // The unprivileged user finds the file, and cannot open it.
  fs::permissions(dir.Path(), fs::perms::others_exec, fs::perm_options::add);
  const TChildOutcome loader = RunChild(ThisProgram(), {OnlyThisTest()}, {{kLoader, dir / ""}});
  const std::size_t begin = loader.Out.find("--- seen ---\n"), end = loader.Out.find("\n--- end ---");
  // A child that could not change its ids or crashed leaves a nonzero status or no markers. That
  // is reported as such, with its output, instead of as a wrong load result.
  ASSERT_TRUE(loader.Status == 0 && begin != std::string::npos && end != std::string::npos)
      << "the child could not run the load: " << loader.Out << loader.Err;

  // 13 is the length of the opening marker with its line break. With begin at 100 and end at 140,
  // the report is the 27 characters from 113 on.
  std::istringstream lines(loader.Out.substr(begin + 13, end - begin - 13));
  std::string count, textChanged, error;
  std::getline(lines, count);
  std::getline(lines, textChanged);
  // A zero byte cannot occur in text printed with %s, so this reads all that is left, even if the
  // message spans several lines.
  std::getline(lines, error, '\0');
  EXPECT_EQ(count, "0");
  EXPECT_EQ(textChanged, "0");
  EXPECT_NE(error.find(Path("captions.cap")), std::string::npos) << error;
  // The first letter is left out so that the match holds for either capitalisation.
  EXPECT_NE(error.find("ermission denied"), std::string::npos) << error;
#endif
}

TEST_F(CaptionStore, ReloadsOnTheSameNameAndOnEverySetupDirectory) {
  WriteWholeFile(Path("captions.cap"), Records(1, 1));
  Globals->SetCaptionFile("captions.cap");
  // The file changes behind the store's back while its name stays the same. The second
  // SetCaptionFile must read it again instead of treating the equal name as no change.
  WriteWholeFile(Path("captions.cap"), Records(2, 2));
  Globals->SetCaptionFile("captions.cap");
  EXPECT_EQ(Table(*TextStorage), Records(2, 2));
  EXPECT_EQ(probe.TextChangedCount, 2);

  TTemporaryDirectory other;
  WriteWholeFile(other / "captions.cap", Records(3, 3));
  bool writing = false;
  int heardWhileWriting = 0;
  // Adds 1 only when the notice arrives while the flag is set, that is, before SetSetupDir
  // returns. This shows that the reload happens within the call and is not put off until later.
  probe.OnTextChanged = [&] { heardWhileWriting += writing; };
  writing = true;
  Globals->SetSetupDir(other / "");
  writing = false;
  // The callback refers to local variables, so it is taken out before they go out of scope.
  probe.OnTextChanged = nullptr;
  EXPECT_EQ(heardWhileWriting, 1);
  EXPECT_EQ(Table(*TextStorage), Records(3, 3));
}

TEST_F(CaptionStore, SaveReplacesTheFileWithExactlyTheRecordsHeld) {
  WriteWholeFile(Path("captions.cap"), Records(5, 1));
  // Assigning the name directly, unlike SetCaptionFile, loads nothing, so the notice count stays
  // at zero.
  TextStorage->FileName = "captions.cap";
  // The file starts with five records, so both rounds catch a save that overwrites in place
  // without shortening: 0 must leave an empty file and 3 exactly three records.
  for (int count : {0, 3}) {
    SCOPED_TRACE(count);
    Fill(*TextStorage, Records(count, 7));
    TextStorage->Save();
    EXPECT_EQ(std::filesystem::file_size(Path("captions.cap")), count * CaptionRecordSize);
    EXPECT_FALSE(std::filesystem::exists(Path(TemporaryCaptionFileName)));
    TextStorage->Load();
    EXPECT_EQ(TextStorage->Count, count);
    EXPECT_EQ(Table(*TextStorage), Records(count, 7));
  }
  EXPECT_EQ(probe.TextChangedCount, 2);  // from the loads; Save itself sends nothing
}

TEST_F(CaptionStore, CommitAnnouncesOnlyAfterASaveThatDidNotFail) {
  TextStorage->FileName = "captions.cap";
  Fill(*TextStorage, Records(2, 1));
  TextStorage->Commit();
  EXPECT_EQ(ReadWholeFile(Path("captions.cap")), Records(2, 1));
  EXPECT_EQ(probe.TextChangedCount, 1);

  // A missing setup directory: nothing written, nothing reported, the notice all the same.
  Globals->SetSetupDir(dir / "missing/");
  ResetCounts();
  TextStorage->Commit();
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
  EXPECT_EQ(probe.TextChangedCount, 1);
}

#ifndef _WIN32
// Left once, the starting directory could never be entered again: a save must not leave it.
TEST_F(CaptionStore, ASaveFromADirectoryThatCannotBeEnteredStaysInIt) {
  namespace fs = std::filesystem;
  const fs::path start = dir / "start";
  constexpr uid_t kNobody = 65534;
  const bool root = ::geteuid() == 0;
  fs::permissions(dir.Path(), fs::perms::all);
  struct TBack {
    fs::path from, to;
    bool root;
    ~TBack() {
      std::error_code ignored;
      fs::permissions(from, fs::perms::owner_all, ignored);
      if (root && (::seteuid(0) != 0 || ::setegid(0) != 0)) std::abort();
      fs::current_path(to, ignored);
    }
  } back{start, fs::current_path(), root};
  // Only the effective ids change, and change back: root enters any directory.
  ASSERT_TRUE(!root || (::setgroups(0, nullptr) == 0 && ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0))
      << "cannot run as an unprivileged user";
  fs::create_directory(start);
  fs::current_path(start);
  fs::permissions(start, fs::perms::none);
  ASSERT_FALSE(OS().CanEnterDirectory(start.string()));

  TextStorage->FileName = "captions.cap";
  Fill(*TextStorage, Records(2, 4));
  TextStorage->Save();
  EXPECT_EQ(OS().CurrentDirectory(), start.string());
  EXPECT_EQ(ReadWholeFile(Path("captions.cap")), Records(2, 4));
  // A setup directory relative to the program's is made absolute the same way.
  EXPECT_EQ(AbsolutePath("Data", dir / ""), dir / "Data");
  EXPECT_EQ(OS().CurrentDirectory(), start.string());
}
#endif

TEST_F(CaptionStore, AFailedReplacementNamesBothPathsAndKeepsTheOldFile) {
  // An empty file name makes the setup directory itself the target; so does a directory.
  std::filesystem::create_directory(Path("folder.cap"));
  // A file inside the directory shows afterwards that the failed replacement has not removed or
  // emptied it.
  WriteWholeFile(Path("folder.cap/inside"), "keep");
  for (const char* name : {"", "folder.cap"}) {
    SCOPED_TRACE(name);
    TextStorage->FileName = name;
    Fill(*TextStorage, Records(2, 5));
    ResetCounts();
    const auto error = ErrorOf([&] { TextStorage->Commit(); });
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find(Path(TemporaryCaptionFileName)), std::string::npos) << *error;
    EXPECT_NE(error->find(Path(name)), std::string::npos) << *error;
    // Commit sends its notice after the save, so the error raised by the save skips it.
    EXPECT_EQ(probe.TextChangedCount, 0);
    EXPECT_EQ(ReadWholeFile(Path("folder.cap/inside")), "keep");
    // The new records are not lost: they stay in the temporary file.
    EXPECT_EQ(ReadWholeFile(Path(TemporaryCaptionFileName)), Records(2, 5));
  }
}

TEST_F(CaptionStore, ACaptionFileNamedLikeTheTemporaryFileKeepsItsRecords) {
  WriteWholeFile(Path(TemporaryCaptionFileName), Records(1, 1));
  Globals->SetCaptionFile(TemporaryCaptionFileName);
  // The table is filled after SetCaptionFile, because that call loads the file and would replace
  // these records.
  Fill(*TextStorage, Records(4, 2));
  TextStorage->Save();
  EXPECT_EQ(ReadWholeFile(Path(TemporaryCaptionFileName)), Records(4, 2));
  // When the caption file has the temporary name itself, the save goes through the alternate name,
  // and the rename leaves nothing behind under it.
  EXPECT_FALSE(std::filesystem::exists(Path(AlternateTemporaryCaptionFileName)));
}

// The save must write elsewhere: writing under the caption file's own name would lose it when
// the first write fails.
TEST_F(CaptionStore, ACaptionFileNamedLikeTheTemporaryFileSurvivesAFailedSave) {
  WriteWholeFile(Path(TemporaryCaptionFileName), Records(1, 1));
  Globals->SetCaptionFile(TemporaryCaptionFileName);
  Fill(*TextStorage, Records(4, 2));
  TFaultInjectingSystem faulty(NativeOperatingSystem());
  // The first write of the save fails, which is after the temporary file has been created but
  // before it holds a record.
  faulty.FailAt(TFileStep::Write, 1);
  TInstalledOperatingSystem installed(faulty);
  const auto error = ErrorOf([&] { TextStorage->Save(); });
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("injected fault"), std::string::npos) << *error;
  EXPECT_EQ(ReadWholeFile(Path(TemporaryCaptionFileName)), Records(1, 1));
  // The half-made alternate file is removed after the failure.
  EXPECT_FALSE(std::filesystem::exists(Path(AlternateTemporaryCaptionFileName)));
}

TEST_F(CaptionStore, AFailureAtAnyStepOfSaveLeavesTheCaptionFileAsItWas) {
  const std::string old = Records(2, 1);
  TextStorage->FileName = "captions.cap";
  Fill(*TextStorage, Records(3, 2));
  // create, three writes, flush, close, rename
  const std::pair<TFileStep, int> steps[] = {{TFileStep::Create, 1}, {TFileStep::Write, 1}, {TFileStep::Write, 2},
                                             {TFileStep::Write, 3},  {TFileStep::Flush, 1}, {TFileStep::Close, 1},
                                             {TFileStep::Rename, 1}};
  for (const auto& [step, occurrence] : steps) {
    // The last digit is the occurrence and the digits before it are the step, so step 2 at its
    // third occurrence shows as 23.
    SCOPED_TRACE(static_cast<int>(step) * 10 + occurrence);
    WriteWholeFile(Path("captions.cap"), old);
    // A leftover from another round would make the check for a removed temporary file fail for the
    // wrong reason.
    std::filesystem::remove(Path(TemporaryCaptionFileName));
    // A new system for each round starts counting occurrences afresh. It is declared before the
    // object that installs it, so it outlives the installation.
    TFaultInjectingSystem faulty(NativeOperatingSystem());
    faulty.FailAt(step, occurrence);
    TInstalledOperatingSystem installed(faulty);
    ResetCounts();
    const auto error = ErrorOf([&] { TextStorage->Commit(); });
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("injected fault"), std::string::npos) << *error;
    // Named first is the file being saved, not the temporary one.
    EXPECT_EQ(error->rfind("\"" + Path("captions.cap") + "\": ", 0), 0u) << *error;
    EXPECT_EQ(ReadWholeFile(Path("captions.cap")), old);
    EXPECT_EQ(probe.TextChangedCount, 0);
    // Up to the close, the temporary file may be incomplete and is deleted. When only the rename
    // fails, it holds all the new records and is kept.
    if (step != TFileStep::Rename) {
      EXPECT_FALSE(std::filesystem::exists(Path(TemporaryCaptionFileName)));
    }
  }
  // Without a fault, the same save runs exactly these steps.
  TFaultInjectingSystem counting(NativeOperatingSystem());
  {
    TInstalledOperatingSystem installed(counting);
    // The table still holds the three records set before the loop, as a failed save doesn't change
    // it.
    TextStorage->Save();
  }
  EXPECT_EQ(counting.Count(TFileStep::Create), 1);
  EXPECT_EQ(counting.Count(TFileStep::Write), 3);
  EXPECT_EQ(counting.Count(TFileStep::Flush), 1);
  EXPECT_EQ(counting.Count(TFileStep::Close), 1);
  EXPECT_EQ(counting.Count(TFileStep::Rename), 1);
  EXPECT_EQ(counting.Count(TFileStep::SyncDirectory), 1);
  EXPECT_EQ(ReadWholeFile(Path("captions.cap")), Records(3, 2));
}

TEST_F(CaptionStore, ADirectoryThatCannotBeFlushedAfterTheRenameIsReported) {
  WriteWholeFile(Path("captions.cap"), Records(1, 1));
  TextStorage->FileName = "captions.cap";
  Fill(*TextStorage, Records(2, 2));
  TFaultInjectingSystem faulty(NativeOperatingSystem());
  // At this step the rename is done, so the old contents are gone from the file. The error
  // therefore has to say something different from the other failures: the save took effect but may
  // not last.
  faulty.FailAt(TFileStep::SyncDirectory, 1);
  TInstalledOperatingSystem installed(faulty);
  const auto error = ErrorOf([&] { TextStorage->Commit(); });
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->rfind("\"" + Path("captions.cap") + "\": holds the new contents, but they may not survive a crash", 0),
            0u) << *error;
  EXPECT_NE(error->find("injected fault at flush of the directory"), std::string::npos) << *error;
  EXPECT_EQ(ReadWholeFile(Path("captions.cap")), Records(2, 2));
  // Commit stays silent even though the file holds the new records, since the save raised an
  // error.
  EXPECT_EQ(probe.TextChangedCount, 0);
}

TEST_F(CaptionStore, ASetupDirectoryLongerThanASettingHoldsIsRefusedAndNothingIsWritten) {
  // Cut to 255 characters, the long directory would be its parent.
  const std::string parent = dir / std::string(255 - dir.Path().size() - 2, 'p') + TTemporaryDirectory::Separator;
  ASSERT_EQ(parent.size(), 255u);
  const std::string longDirectory = parent + "child" + TTemporaryDirectory::Separator;
  std::filesystem::create_directory(parent);
  const std::string name = "c";  // short: a Windows full path stops at 259 characters
  // This file is what a cut-off path would hit: the save further down would overwrite its two
  // records with three.
  WriteWholeFile(parent + name, Records(2, 1));
  TextStorage->FileName = name;
  // The refusal is a std::invalid_argument, which ErrorOf doesn't catch, so it is checked by hand.
  try {
    Globals->SetSetupDir(longDirectory);
    ADD_FAILURE() << "accepted";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find("longer than 255 characters"), std::string::npos) << error.what();
  }
  // A refused directory leaves the earlier setting in force, so the Commit below writes to the
  // fixture's own directory.
  EXPECT_EQ(Globals->SetupDir(), dir / "");
  Fill(*TextStorage, Records(3, 2));
  TextStorage->Commit();
  EXPECT_EQ(ReadWholeFile(parent + name), Records(2, 1));
  EXPECT_FALSE(std::filesystem::exists(longDirectory + name));
  EXPECT_EQ(ReadWholeFile(Path(name)), Records(3, 2));

  // A client whose directory beside the program's does not fit: a save says so.
  Globals->SetSetupDir("");
  Globals->SetClient(std::string(255, 'c'));
  const auto error = ErrorOf([&] { TextStorage->Save(); });
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("longer than 255 characters"), std::string::npos) << *error;
}

// A save killed at a random moment, in a child process: the same test program started again
// in the child's part of this test, which saves by turns until it is killed.
class KilledSave : public StartedFramework {
 protected:
  static constexpr const char* kChildDirectory = "KALEIDEX_SAVE_UNTIL_KILLED";
  const std::string oldRecords = Records(3, 1);
  // The two sets differ greatly in size, so a cut-off or mixed file matches neither, and 200
  // records give a kill more time to land inside a save.
  const std::string newRecords = Records(200, 2);

  [[noreturn]] void SaveUntilKilled(const std::string& directory) {
    Globals->SetSetupDir(directory);
    TextStorage->FileName = "captions.cap";
    // The first round saves the new records, then old and new take turns. The loop has no exit of
    // its own; the parent ends it by killing the process.
    for (bool useNew = true, first = true;; useNew = !useNew, first = false) {
      Fill(*TextStorage, useNew ? newRecords : oldRecords);
      TextStorage->Save();
      // Announced once, after the first save is complete, so the parent knows that the child is
      // past its start-up and saving.
      if (first) AnnounceWorkBegun();
    }
  }
};

TEST_F(KilledSave, LeavesTheOldOrTheNewRecordsNeverAnythingElse) {
  // In the child this call doesn't return, so everything below runs only in the parent.
  if (const char* directory = std::getenv(kChildDirectory)) SaveUntilKilled(directory);

  TTemporaryDirectory dir;
  WriteWholeFile(dir / "captions.cap", oldRecords);
  int sawOld = 0, sawNew = 0;
  // The directory is not reset between kills. Each new child starts with the caption file, and
  // possibly a temporary file, that the killed one left behind, so saving must also cope with such
  // remains.
  KillRepeatedlyWhileWorking(kKills, {{kChildDirectory, dir / ""}}, [&](int kill) {
    const std::string now = ReadWholeFile(dir / "captions.cap");
    ASSERT_TRUE(now == oldRecords || now == newRecords) << "after kill " << kill << ": " << now.size() << " bytes";
    (now == oldRecords ? sawOld : sawNew)++;
  });
  // Both outcomes occur, so the kills did land in the middle of saves.
  EXPECT_GT(sawOld, 0);
  // The old records alone would also pass the check inside the loop if no save ever took effect,
  // so the new ones must have been seen too.
  EXPECT_GT(sawNew, 0);
}
