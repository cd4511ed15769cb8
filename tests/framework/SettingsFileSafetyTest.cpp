// SPDX-License-Identifier: MIT
// The settings file against kills, failing disks and files that are not what they seem: a save
// replaces the file whole, a load checks the whole file before it writes any setting.
#include "ChildProcess.h"
#include "FaultInjection.h"
#include "FrameworkFixture.h"
#include "InOutError.h"
#include "NativeFileTest.h"
#include "PropertyFile.h"
#include "TemporaryDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A started framework plus a directory for the files of one test. The tests set values on Globals,
// save or load them through a file in `dir`, and then look at the values, the file and the error
// text. As a member, `dir` outlives TearDown, so its files are still there while the framework
// shuts down.
class SettingsFileSafety : public StartedFramework {
 protected:
  TTemporaryDirectory dir;
};

}  // namespace

TEST_F(SettingsFileSafety, ALoadChecksTheWholeFileBeforeItWritesAnything) {
  using namespace std::string_literals;
  Globals->SetClient("Old");
  Globals->SetMenuFile("old.mnu");
  // Two lines that would load without trouble. If either were applied before the third was
  // checked, Client or MenuFile would change.
  const std::string good = "Client=New\nMenuFile=new.mnu\n";
  struct Case {
    std::string third;  // the third line, which spoils the file
    const char* error;
  };
  // The rows with a NUL need the `s` suffix: "MenuFile=a\0b"s keeps all 12 characters, while a
  // plain literal would end at the NUL and become a valid line.
  const Case cases[] = {
      {"Colour=red", "line 3: no published property is called \"Colour\""},
      {"Language=Klingon", "line 3: no language is called \"Klingon\""},
      {"Client=Again", "line 3: \"Client\" is set a second time (first on line 1)"},
      {"MenuFile=a\0b"s, "line 3: holds a NUL byte"},
      {"Client\0=x"s, "line 3: holds a NUL byte"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    WriteWholeFile(dir / "bad.txt", good + c.third + "\n");
    // Zeroed for each row after the file is written, so the sum checked below covers this load
    // alone.
    ResetCounts();
    try {
      LoadPublishedProperties(*Globals, dir / "bad.txt");
      ADD_FAILURE() << "loaded";
    } catch (const EInOutError& error) {
      EXPECT_NE(std::string(error.what()).find(dir / "bad.txt"), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
    }
    EXPECT_EQ(Globals->Client(), "Old");
    EXPECT_EQ(Globals->MenuFile(), "old.mnu");
    EXPECT_EQ(probe.SetupDirChangedCount + probe.TextChangedCount, 0);
  }
}

TEST_F(SettingsFileSafety, CrLfEndsALineLikeLf) {
  // The third line holds nothing but its line end and has to count as empty, not as a property
  // named by a carriage return.
  WriteWholeFile(dir / "crlf.txt", "Client=Acme\r\nLanguage=tgLanguageFrench\r\n\r\nMenuFile=m.mnu\r\n");
  LoadPublishedProperties(*Globals, dir / "crlf.txt");
  EXPECT_EQ(Globals->Client(), "Acme");
  EXPECT_EQ(Globals->Language(), tgLanguageFrench);
  EXPECT_EQ(Globals->MenuFile(), "m.mnu");
  // A carriage return that belongs to a value is written escaped and comes back.
  Globals->SetMenuFile("m\r");
  SavePublishedProperties(*Globals, dir / "crlf.txt");
  // Overwritten in between, so the value checked next can only have come from the file.
  Globals->SetMenuFile("other");
  LoadPublishedProperties(*Globals, dir / "crlf.txt");
  EXPECT_EQ(Globals->MenuFile(), "m\r");
}

TEST_F(SettingsFileSafety, ASettingsFileThatIsNoRegularFileIsRefused) {
#ifdef _WIN32
  const std::string device = "NUL";
#else
  // Reading the null device succeeds and yields nothing, so without the check it would pass for an
  // empty settings file. The link also shows that the check looks at what the name leads to.
  const std::string device = dir / "device.txt";
  std::filesystem::create_symlink("/dev/null", device);
#endif
  std::filesystem::create_directory(dir / "folder.txt");
  for (const std::string& path : {device, dir / "folder.txt"}) {
    SCOPED_TRACE(path);
    try {
      LoadPublishedProperties(*Globals, path);
      ADD_FAILURE() << "loaded";
    } catch (const EInOutError& error) {
      EXPECT_NE(std::string(error.what()).find("not a regular file"), std::string::npos) << error.what();
    }
  }
}

// Each round makes one step of the save fail on its first use, then compares the file with its
// content from before. The same unsaved "New" is tried every time, and the save after the loop
// shows that it goes through once no fault is in the way.
TEST_F(SettingsFileSafety, AFailureAtAnyStepOfSaveLeavesTheOldSettings) {
  const std::string path = dir / "settings.txt";
  Globals->SetClient("Old");
  SavePublishedProperties(*Globals, path);
  const std::string old = ReadWholeFile(path);
  Globals->SetClient("New");
  for (TFileStep step : {TFileStep::Create, TFileStep::Write, TFileStep::Flush, TFileStep::Close, TFileStep::Rename}) {
    SCOPED_TRACE(static_cast<int>(step));
    TFaultInjectingSystem faulty(NativeOperatingSystem());
    faulty.FailAt(step, 1);
    // Declared after `faulty`, so it is destroyed first and does not outlive the system it was
    // given.
    TInstalledOperatingSystem installed(faulty);
    try {
      SavePublishedProperties(*Globals, path);
      ADD_FAILURE() << "saved";
    } catch (const EInOutError& error) {
      EXPECT_NE(std::string(error.what()).find("injected fault"), std::string::npos) << error.what();
      // Named first is the file being saved, not the temporary one.
      EXPECT_EQ(error.FileName(), path);
      // rfind with position 0 matches at the start or not at all, so this tests how the message
      // begins.
      EXPECT_EQ(std::string(error.what()).rfind("\"" + path + "\": ", 0), 0u) << error.what();
    }
    EXPECT_EQ(ReadWholeFile(path), old);
    // Both sides are truth values: the temporary file must be there after a failed rename, and
    // must be absent after a failure at an earlier step.
    EXPECT_EQ(std::filesystem::exists(TemporarySettingsFileName(path)), step == TFileStep::Rename);
  }
  // Rename was the last step tried, so a leftover temporary file lies in the way here. The save
  // has to succeed over it and leave none behind.
  SavePublishedProperties(*Globals, path);
  EXPECT_NE(ReadWholeFile(path).find("Client=New\n"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(TemporarySettingsFileName(path)));
}

// A save killed at a random moment, in a child process that saves the new and the old settings
// by turns.
class KilledSettingsSave : public StartedFramework {
 protected:
  // The environment variable that makes this test act as the child; its value is the path of the
  // settings file to save.
  static constexpr const char* kChildPath = "KALEIDEX_SAVE_SETTINGS_UNTIL_KILLED";

  // The two sets differ in every value and greatly in length, so a cut or mixed file can equal
  // neither saved text.
  void Settings(bool useNew) {
    Globals->SetClient(useNew ? "The new client, with a longer name" : "Old");
    Globals->SetMenuFile(useNew ? std::string(200, 'm') : "old.mnu");
    Globals->SetLanguage(useNew ? tgLanguageSpanish : tgLanguageEnglish);
  }
};

TEST_F(KilledSettingsSave, LeavesTheOldOrTheNewSettingsNeverAnythingElse) {
  // In the child this branch does not return: it saves by turns until the process is killed. The
  // parent, started without the variable, goes on below.
  if (const char* path = std::getenv(kChildPath)) {
    for (bool useNew = true, first = true;; useNew = !useNew, first = false) {
      Settings(useNew);
      SavePublishedProperties(*Globals, path);
      // Announced after one whole save, so that the start of the framework does not count as work.
      if (first) AnnounceWorkBegun();
    }
  }
  TTemporaryDirectory dir;
  const std::string path = dir / "settings.txt";
  Settings(true);
  SavePublishedProperties(*Globals, path);
  // Both texts are read back from real saves, so the comparison after a kill is byte for byte.
  const std::string newText = ReadWholeFile(path);
  Settings(false);
  SavePublishedProperties(*Globals, path);
  const std::string oldText = ReadWholeFile(path);

  int sawOld = 0, sawNew = 0;
#ifdef _WIN32
  constexpr int kKills = 100;  // a child start costs far more under Wine
#else
  constexpr int kKills = 250;
#endif
  KillRepeatedlyWhileWorking(kKills, {{kChildPath, path}}, [&](int kill) {
    const std::string now = ReadWholeFile(path);
    // A failed ASSERT leaves just this lambda, so the kill is then counted as neither outcome.
    ASSERT_TRUE(now == oldText || now == newText) << "after kill " << kill << ": " << now.size() << " bytes";
    (now == oldText ? sawOld : sawNew)++;
  });
  // Both outcomes occur, so the kills did land in the middle of saves.
  EXPECT_GT(sawOld, 0);
  EXPECT_GT(sawNew, 0);
}

TEST_F(SettingsFileSafety, AFileLargerThanAnySettingsFileIsRefusedUnread) {
  constexpr std::uintmax_t kMiB = 1024 * 1024;
  // The limit is inclusive: a file of exactly 1 MiB loads, and one byte more is refused.
  const struct {
    std::string FirstLine;
    std::uintmax_t Size;  // the rest line ends, or for a huge file sparse (no disk is spent on it)
    bool Refused;
  } cases[] = {
      {"Client=New\n", 100 * kMiB, true},
      // The size is checked first, whatever the first line holds.
      {"NoSuchProperty=1\n", kMiB + 1, true},
      {"Client\n", kMiB + 1, true},
      {"Client=New\n", kMiB, false},
  };
  for (const auto& c : cases) {
    Globals->SetClient("Old");
    const std::string path = dir / "big.txt";
    // The huge file is stretched with resize_file and not written out. The others are padded with
    // line ends, which read as empty lines: for exactly 1 MiB, 1048565 of them follow the 11 bytes
    // of "Client=New\n".
    const bool sparse = c.Size > 2 * kMiB;
    WriteWholeFile(path, c.FirstLine + std::string(sparse ? 0 : c.Size - c.FirstLine.size(), '\n'));
    if (sparse) std::filesystem::resize_file(path, c.Size);
    if (c.Refused) {
      const std::string message = ErrorOf([&] { LoadPublishedProperties(*Globals, path); });
      // The whole message is compared, so a complaint about the first line, which would mean the
      // content was looked at before the size, does not pass.
      EXPECT_EQ(message, "\"" + path + "\": is larger than a settings file can be (1 MiB)") << c.FirstLine << c.Size;
      EXPECT_EQ(Globals->Client(), "Old") << c.Size;
    } else {
      LoadPublishedProperties(*Globals, path);
      EXPECT_EQ(Globals->Client(), "New");
    }
  }
}

TEST_F(SettingsFileSafety, ALoadThatFailsOnAFileItNamesChangesNothing) {
  // A second setup directory with files of the same names but other content, so the captions in
  // the table tell which directory they were loaded from.
  TTemporaryDirectory other;
  WriteWholeFile(dir / "good.cap", Records(2, 1));
  WriteWholeFile(dir / "bad.cap", Records(2, 2).substr(0, 600));
  WriteWholeFile(other / "good.cap", Records(3, 3));
  struct Case {
    const char* name;
    std::string text;
    std::string failingFile;
  };
  // In the second row SetupDir takes effect before CaptionFile, so "bad.cap" is looked up in
  // `other` and the error names that file. By then the setup directory has changed, and the failed
  // load has to put it back along with the captions that belong to it.
  const Case cases[] = {
      {"a caption file that cannot load", "Client=New\nCaptionFile=bad.cap\nMenuFile=new.mnu\n", dir / "bad.cap"},
      {"a setup directory that loads, then a caption file that cannot",
       "SetupDir=" + other / "" + "\nLanguage=tgLanguageFrench\nCaptionFile=bad.cap\n", other / "bad.cap"},
  };
  WriteWholeFile(other / "bad.cap", Records(1, 4).substr(0, 100));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the caption file, because "good.cap" is looked up in the setup directory.
    Globals->SetSetupDir(dir / "");
    Globals->SetClient("Old");
    Globals->SetCaptionFile("good.cap");
    Globals->SetMenuFile("old.mnu");
    Globals->SetLanguage(tgLanguageEnglish);
    WriteWholeFile(dir / "settings.txt", c.text);
    // Both start empty, so the checks at the end also fail if no notice was sent at all. Each
    // notice overwrites the last one's values.
    std::string clientAtLastNotice, setupDirAtLastNotice;
    probe.OnTextChanged = [&] {
      clientAtLastNotice = Globals->Client();
      setupDirAtLastNotice = Globals->SetupDir();
    };
    const std::string message = ErrorOf([&] { LoadPublishedProperties(*Globals, dir / "settings.txt"); });
    // The callback refers to strings that end with this round, and the setters of the next round
    // must not run it.
    probe.OnTextChanged = nullptr;
    EXPECT_EQ(message.rfind("\"" + dir / "settings.txt" + "\": line ", 0), 0u) << message;
    EXPECT_NE(message.find(c.failingFile), std::string::npos) << message;
    EXPECT_NE(message.find("read beyond end of file"), std::string::npos) << message;
    EXPECT_EQ(Globals->SetupDir(), dir / "");
    EXPECT_EQ(Globals->Client(), "Old");
    EXPECT_EQ(Globals->CaptionFile(), "good.cap");
    EXPECT_EQ(Globals->MenuFile(), "old.mnu");
    EXPECT_EQ(Globals->Language(), tgLanguageEnglish);
    // Has to hold before the next line reads two records from the table.
    ASSERT_EQ(TextStorage->Count, 2);
    // These are the two records of the first directory's good.cap; the one in `other` has three,
    // made from another seed.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(TextStorage->Captions), 2 * CaptionRecordSize), Records(2, 1));
    // Whoever heard of the attempt last heard of the settings as they are again.
    EXPECT_EQ(clientAtLastNotice, "Old");
    EXPECT_EQ(setupDirAtLastNotice, dir / "");
  }
}

TEST_F(SettingsFileSafety, AFileNameOfAnyLengthHasATemporaryNameThatFits) {
  const std::string directory = dir / "";
  // Goes well past 255, the longest name that common file systems take, so names that have to be
  // shortened are covered too.
  for (std::size_t length = 1; length <= 300; ++length) {
    const std::string name(length, 'n');
    const std::string temporary = TemporarySettingsFileName(directory + name);
    ASSERT_EQ(temporary.rfind(directory, 0), 0u) << length;  // beside the file
    const std::string temporaryName = temporary.substr(directory.size());
    EXPECT_LE(temporaryName.size(), 255u) << length;
    // With equal names the save would write straight into the settings file, and a failure halfway
    // would destroy the old settings.
    EXPECT_NE(temporaryName, name) << length;
    // A separator would put the temporary file into another directory than the file it is to
    // replace.
    EXPECT_EQ(temporaryName.find(TTemporaryDirectory::Separator), std::string::npos) << length;
  }
}

#ifndef _WIN32  // a Windows full path stops at 259 characters
TEST_F(SettingsFileSafety, AFileNamedUpToTheLongestNameSavesAndLoadsBack) {
  std::vector<std::string> names;
  // The four characters of ".txt" are part of the length, so 250 means 246 letters and the
  // extension.
  for (std::size_t length = 250; length <= 255; ++length) names.push_back(std::string(length - 4, 's') + ".txt");
  names.push_back(std::string(251, 't') + ".$$$");  // cut to fit, its temporary name would be its own
  for (const std::string& name : names) {
    SCOPED_TRACE(name.size());
    const std::string path = dir / name;
    Globals->SetClient("Client of " + std::to_string(name.size()));
    EXPECT_NO_THROW(SavePublishedProperties(*Globals, path));
    Globals->SetClient("other");
    EXPECT_NO_THROW(LoadPublishedProperties(*Globals, path));
    EXPECT_EQ(Globals->Client(), "Client of " + std::to_string(name.size()));
    // With the saved file gone the directory must be empty, so whatever is found next was left by
    // the save.
    std::filesystem::remove(path);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path())) << "a temporary file is left";
  }
}

// Writing through such a link would change the settings file itself before the new text is
// complete. The save must still succeed, with `path` an ordinary file holding the new settings.
TEST_F(SettingsFileSafety, ALinkToTheSettingsFileAtTheTemporaryNameIsPassedBy) {
  const std::string path = dir / "settings.txt";
  const std::string temporary = TemporarySettingsFileName(path);
  for (const bool hard : {false, true}) {
    SCOPED_TRACE(hard ? "a hard link" : "a symbolic link");
    // Clears the link of the round before. remove() acts on the link and not on its target, and a
    // missing file is no error.
    std::filesystem::remove(temporary);
    Globals->SetClient("Old");
    SavePublishedProperties(*Globals, path);
    if (hard) std::filesystem::create_hard_link(path, temporary);
    else std::filesystem::create_symlink(path, temporary);
    Globals->SetClient("New");
    EXPECT_NO_THROW(SavePublishedProperties(*Globals, path));
    EXPECT_NE(ReadWholeFile(path).find("Client=New\n"), std::string::npos);
    // Renaming the link over the settings file would leave a link that points to itself.
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    if (!hard) {
      // The symbolic link is still there and unchanged, so the save used another name for its
      // temporary file.
      EXPECT_EQ(std::filesystem::read_symlink(temporary), path);
    }
  }
}
#endif

TEST_F(SettingsFileSafety, AFaultyLineEndsTheReadingThere) {
  // What follows the faulty second line is never read, so a failing second read is never met.
  std::string text = "Client=New\nColour=red\n";
  while (text.size() < 900 * 1024) text += "MenuFile=" + std::string(100, 'm') + "\n";
  WriteWholeFile(dir / "long.txt", text);
  TFaultInjectingSystem faulty(NativeOperatingSystem());
  faulty.FailAt(TFileStep::Read, 2);
  TInstalledOperatingSystem installed(faulty);
  const std::string message = ErrorOf([&] { LoadPublishedProperties(*Globals, dir / "long.txt"); });
  EXPECT_NE(message.find("line 2: no published property is called \"Colour\""), std::string::npos) << message;
  // Still the value from startup: the valid first line was not applied either.
  EXPECT_EQ(Globals->Client(), "");
}
