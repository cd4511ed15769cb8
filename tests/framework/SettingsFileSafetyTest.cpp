// The settings file against kills, failing disks and files that are not what they seem: a save
// replaces the file whole, a load checks the whole file before it writes any setting.
#include "FaultInjection.h"
#include "FrameworkFixture.h"
#include "InOutError.h"
#include "PropertyFile.h"
#include "TemporaryDirectory.h"

#include <filesystem>
#include <random>
#include <string>

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

class SettingsFileSafety : public StartedFramework {
 protected:
  TTemporaryDirectory dir;
};

}  // namespace

TEST_F(SettingsFileSafety, ALoadChecksTheWholeFileBeforeItWritesAnything) {
  using namespace std::string_literals;
  Globals->SetClient("Old");
  Globals->SetMenuFile("old.mnu");
  const std::string good = "Client=New\nMenuFile=new.mnu\n";
  struct Case {
    std::string third;  // the third line, which spoils the file
    const char* error;
  };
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
  WriteWholeFile(dir / "crlf.txt", "Client=Acme\r\nLanguage=tgLanguageFrench\r\n\r\nMenuFile=m.mnu\r\n");
  LoadPublishedProperties(*Globals, dir / "crlf.txt");
  EXPECT_EQ(Globals->Client(), "Acme");
  EXPECT_EQ(Globals->Language(), tgLanguageFrench);
  EXPECT_EQ(Globals->MenuFile(), "m.mnu");
  // A carriage return that belongs to a value is written escaped and comes back.
  Globals->SetMenuFile("m\r");
  SavePublishedProperties(*Globals, dir / "crlf.txt");
  Globals->SetMenuFile("other");
  LoadPublishedProperties(*Globals, dir / "crlf.txt");
  EXPECT_EQ(Globals->MenuFile(), "m\r");
}

TEST_F(SettingsFileSafety, ASettingsFileThatIsNoRegularFileIsRefused) {
#ifdef _WIN32
  const std::string device = "NUL";
#else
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
    TInstalledOperatingSystem installed(faulty);
    try {
      SavePublishedProperties(*Globals, path);
      ADD_FAILURE() << "saved";
    } catch (const EInOutError& error) {
      EXPECT_NE(std::string(error.what()).find("injected fault"), std::string::npos) << error.what();
    }
    EXPECT_EQ(ReadWholeFile(path), old);
    EXPECT_EQ(std::filesystem::exists(TemporarySettingsFileName(path)), step == TFileStep::Rename);
  }
  SavePublishedProperties(*Globals, path);
  EXPECT_NE(ReadWholeFile(path).find("Client=New\n"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(TemporarySettingsFileName(path)));
}

#ifndef _WIN32  // forked processes; on Windows the killed caption save stands for both stores
TEST_F(SettingsFileSafety, AKilledSaveLeavesTheOldOrTheNewSettingsNeverAnythingElse) {
  const std::string path = dir / "settings.txt";
  auto settings = [&](bool useNew) {
    Globals->SetClient(useNew ? "The new client, with a longer name" : "Old");
    Globals->SetMenuFile(useNew ? std::string(200, 'm') : "old.mnu");
    Globals->SetLanguage(useNew ? tgLanguageSpanish : tgLanguageEnglish);
  };
  settings(true);
  SavePublishedProperties(*Globals, path);
  const std::string newText = ReadWholeFile(path);
  settings(false);
  SavePublishedProperties(*Globals, path);
  const std::string oldText = ReadWholeFile(path);

  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
  int sawOld = 0, sawNew = 0;
  for (int kill = 0; kill < 250; ++kill) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Saves the new and the old settings by turns until it is killed.
      for (bool useNew = true;; useNew = !useNew) {
        settings(useNew);
        SavePublishedProperties(*Globals, path);
      }
    }
    ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;
    const std::string now = ReadWholeFile(path);
    ASSERT_TRUE(now == oldText || now == newText) << "after kill " << kill << ": " << now.size() << " bytes";
    (now == oldText ? sawOld : sawNew)++;
  }
  // Both outcomes occur, so the kills did land in the middle of saves.
  EXPECT_GT(sawOld, 0);
  EXPECT_GT(sawNew, 0);
}
#endif
