// SPDX-License-Identifier: MIT
// The caption store against what a hostile or unlucky user leaves in the setup directory: links
// and special files under the names it uses, names with NUL bytes, and other processes that hold
// or save the same files.
#include "ChildProcess.h"
#include "FaultInjection.h"
#include "FrameworkFixture.h"
#include "InOutError.h"
#include "TemporaryDirectory.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// The framework started with the setup directory set to a fresh temporary directory; `outside`
// stands for everything beyond it.
class CaptionSaveSafety : public StartedFramework {
 public:
  void SetUp() override {
    StartedFramework::SetUp();
    Globals->SetSetupDir(dir / "");
    ResetCounts();
  }

  std::string Path(const std::string& name) const { return dir / name; }
  std::string Temporary() const { return Path(TemporaryCaptionFileName); }

  // Saves the store, in the current process, `count` times with `records`; the number of saves
  // that raised an I/O error (anything else escapes).
  int SaveRepeatedly(int count, const std::string& records) {
    Fill(*TextStorage, records);
    int errors = 0;
    for (int i = 0; i < count; ++i) {
      try {
        TextStorage->Save();
      } catch (const EInOutError&) {
        ++errors;
      }
    }
    return errors;
  }

  TTemporaryDirectory dir;
  TTemporaryDirectory outside;
};

#ifndef _WIN32
// A child process running `body`, ended with the exit status that `body` returns.
template <class F>
pid_t Child(F&& body) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(body());
  return child;
}
#endif

}  // namespace

#ifndef _WIN32  // links, FIFOs, sockets and forked processes of POSIX
TEST_F(CaptionSaveSafety, APlantedTemporaryNameIsNeverWrittenThrough) {
  const std::string oldRecords = Records(2, 1);
  const std::string newRecords = Records(3, 2);
  struct Case {
    const char* name;
    const char* fileName;                      // the caption file's name
    void (*plant)(CaptionSaveSafety& test);    // what lies under the temporary name beforehand
    bool failAtSecondWrite;
  };
  const Case cases[] = {
      {"a symbolic link to a file outside", "captions.cap",
       [](CaptionSaveSafety& t) { fs::create_symlink(t.outside / "victim", t.Temporary()); }, false},
      {"a symbolic link to a missing file outside", "captions.cap",
       [](CaptionSaveSafety& t) { fs::create_symlink(t.outside / "created", t.Temporary()); }, false},
      {"a hard link to a file outside", "captions.cap",
       [](CaptionSaveSafety& t) { fs::create_hard_link(t.outside / "victim", t.Temporary()); }, false},
      {"a hard link to the caption file, and a write fails", "captions.cap",
       [](CaptionSaveSafety& t) { fs::create_hard_link(t.Path("captions.cap"), t.Temporary()); }, true},
      {"a hard link to the caption file", "captions.cap",
       [](CaptionSaveSafety& t) { fs::create_hard_link(t.Path("captions.cap"), t.Temporary()); }, false},
      // The caption file is the temporary file under another spelling.
      {"the caption file reached through a link to the setup directory, and a write fails",
       "selflink/temp$$$$.cap", nullptr, true},
      {"the caption file reached through a link to the setup directory", "selflink/temp$$$$.cap", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(dir.Path())) left.push_back(entry.path());
    for (const fs::path& path : left) fs::remove(path);
    fs::remove(outside / "created");
    WriteWholeFile(outside / "victim", "outside, not to be touched");
    fs::create_directory_symlink(".", Path("selflink"));
    const std::string captionPath = Path(c.fileName);
    WriteWholeFile(captionPath, oldRecords);
    if (c.plant != nullptr) c.plant(*this);
    TextStorage->FileName = c.fileName;
    Fill(*TextStorage, newRecords);

    TFaultInjectingSystem faulty(NativeOperatingSystem());
    if (c.failAtSecondWrite) faulty.FailAt(TFileStep::Write, 2);
    {
      TInstalledOperatingSystem installed(faulty);
      if (c.failAtSecondWrite) EXPECT_THROW(TextStorage->Save(), EInOutError);
      else EXPECT_NO_THROW(TextStorage->Save());
    }
    EXPECT_EQ(ReadWholeFile(outside / "victim"), "outside, not to be touched");
    EXPECT_FALSE(fs::exists(outside / "created"));
    EXPECT_FALSE(fs::is_symlink(captionPath));
    EXPECT_EQ(ReadWholeFile(captionPath), c.failAtSecondWrite ? oldRecords : newRecords);
  }
}
#endif

TEST_F(CaptionSaveSafety, ANameOrSettingWithANulByteIsRefusedAndChangesNothing) {
  using namespace std::string_literals;
  WriteWholeFile(Path("captions.cap"), Records(2, 1));
  Globals->SetCaptionFile("captions.cap");
  Globals->SetClient("Acme");
  Globals->SetMenuFile("main.mnu");
  const std::string setupDir = Globals->SetupDir();
  const std::string smuggled = "temp$$$$.cap\0x"s;
  struct Case {
    const char* name;
    void (*write)(const std::string& value);
  };
  const Case cases[] = {
      {"CaptionFile", [](const std::string& v) { Globals->SetCaptionFile(v); }},
      {"the store's file name", [](const std::string& v) { TextStorage->SetFileName(v); }},
      {"Client", [](const std::string& v) { Globals->SetClient(v); }},
      {"MenuFile", [](const std::string& v) { Globals->SetMenuFile(v); }},
      {"SetupDir", [](const std::string& v) { Globals->SetSetupDir(v); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetCounts();
    try {
      c.write(smuggled);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find("NUL byte"), std::string::npos) << error.what();
    }
    EXPECT_EQ(Globals->CaptionFile(), "captions.cap");
    EXPECT_EQ(Globals->Client(), "Acme");
    EXPECT_EQ(Globals->MenuFile(), "main.mnu");
    EXPECT_EQ(Globals->SetupDir(), setupDir);
    EXPECT_EQ(TextStorage->Count, 2);
    EXPECT_EQ(probe.TextChangedCount + probe.SetupDirChangedCount, 0);
  }
  // Set past the guard, the name still reaches no file.
  TextStorage->FileName = smuggled;
  EXPECT_THROW(TextStorage->Save(), std::invalid_argument);
  EXPECT_THROW(TextStorage->Load(), std::invalid_argument);
  EXPECT_EQ(ReadWholeFile(Path("captions.cap")), Records(2, 1));
}

#ifndef _WIN32  // FIFOs, sockets, devices and forked processes of POSIX; Windows has its own
TEST_F(CaptionSaveSafety, ACaptionFileThatIsNoRegularFileIsRefusedWithoutBlocking) {
  // A FIFO, a socket and a device, each under the caption file's name.
  ASSERT_EQ(::mkfifo(Path("fifo.cap").c_str(), 0666), 0);
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  Path("socket.cap").copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  fs::create_symlink("/dev/null", Path("device.cap"));

  // Should a load block on the FIFO, this opens its other end, so the test fails instead of
  // hanging.
  std::atomic<bool> done{false};
  std::thread rescuer([&] {
    while (!done) {
      const int fd = ::open(Path("fifo.cap").c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::close(fd);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  });
  struct Case {
    const char* name;
    const char* kind;
  };
  const Case cases[] = {{"fifo.cap", "a FIFO"}, {"socket.cap", "a socket"}, {"device.cap", "a device"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(*TextStorage, Records(3, 1));
    ResetCounts();
    try {
      Globals->SetCaptionFile(c.name);
      ADD_FAILURE() << "loaded";
    } catch (const EInOutError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(Path(c.name)), std::string::npos) << message;
      EXPECT_NE(message.find(std::string(c.kind) + ", not a regular file"), std::string::npos) << message;
    }
    EXPECT_EQ(TextStorage->Count, 0);
    EXPECT_EQ(probe.TextChangedCount, 0);
  }
  done = true;
  rescuer.join();
  ::close(listener);
}

TEST_F(CaptionSaveSafety, AReplacedFileKeepsItsModeOwnerAndLink) {
  TextStorage->FileName = "captions.cap";
  const std::string captions = Path("captions.cap");
  struct Case {
    const char* name;
    mode_t mode;
    bool givenAway;  // to another user and group, which only root can do
  };
  const Case cases[] = {{"readable by its owner only", 0600, false},
                        {"readable by its group", 0640, false},
                        {"another user's", 0604, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.givenAway && ::geteuid() != 0) continue;
    WriteWholeFile(captions, Records(1, 1));
    ASSERT_EQ(::chmod(captions.c_str(), c.mode), 0);
    if (c.givenAway) {
      ASSERT_EQ(::chown(captions.c_str(), 65534, 65534), 0);
    }
    struct stat before {}, after {};
    ASSERT_EQ(::stat(captions.c_str(), &before), 0);
    Fill(*TextStorage, Records(2, 2));
    TextStorage->Save();
    ASSERT_EQ(::stat(captions.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, c.mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_NE(after.st_ino, before.st_ino) << "written in place";
    EXPECT_EQ(ReadWholeFile(captions), Records(2, 2));
    fs::remove(captions);
  }
  // A caption file that is a link: the file it leads to is replaced, and the link stays.
  fs::create_directory(Path("sub"));
  const std::pair<std::string, std::string> links[] = {{outside / "real.cap", outside / "real.cap"},
                                                       {"sub/real.cap", Path("sub/real.cap")}};
  for (const auto& [link, real] : links) {
    SCOPED_TRACE(link);
    WriteWholeFile(real, Records(1, 3));
    fs::create_symlink(link, captions);
    Fill(*TextStorage, Records(2, 4));
    TextStorage->Save();
    EXPECT_TRUE(fs::is_symlink(captions));
    EXPECT_EQ(fs::read_symlink(captions), link);
    EXPECT_EQ(ReadWholeFile(real), Records(2, 4));
    EXPECT_FALSE(fs::exists(fs::path(real).parent_path() / TemporaryCaptionFileName));
    EXPECT_FALSE(fs::exists(Temporary()));
    fs::remove(captions);
  }
  // One that another user planted is not followed: the file it leads to stays as it is.
  if (::geteuid() != 0) return;
  WriteWholeFile(outside / "victim", "outside, not to be touched");
  fs::create_symlink(outside / "victim", captions);
  ASSERT_EQ(::lchown(captions.c_str(), 65534, 65534), 0);
  try {
    TextStorage->Save();
    ADD_FAILURE() << "saved through the link";
  } catch (const EInOutError& error) {
    EXPECT_NE(std::string(error.what()).find("is a link that another user made"), std::string::npos) << error.what();
  }
  EXPECT_EQ(ReadWholeFile(outside / "victim"), "outside, not to be touched");
  EXPECT_TRUE(fs::is_symlink(captions));
}

TEST_F(CaptionSaveSafety, AProcessWritingToAnOldTemporaryFileCannotSpoilASave) {
  // Another process opened "temp$$$$.cap" before the saves and keeps writing into it.
  const int fd = ::open(Temporary().c_str(), O_WRONLY | O_CREAT, 0666);
  ASSERT_GE(fd, 0);
  const pid_t writer = Child([fd] {
    const std::string junk(100, 'J');
    for (long i = 0;; ++i) {
      if (::pwrite(fd, junk.data(), junk.size(), (i % 40) * 100) < 0) return 1;
    }
  });
  ::close(fd);
  ASSERT_GT(writer, 0);
  struct TEnd {
    pid_t child;
    ~TEnd() {
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
    }
  } end{writer};
  TextStorage->FileName = "captions.cap";
  for (int save = 0; save < 100; ++save) {
    const std::string records = Records(1 + save % 4, save);
    Fill(*TextStorage, records);
    TextStorage->Save();
    const std::string now = ReadWholeFile(Path("captions.cap"));
    ASSERT_EQ(now.size(), records.size()) << "after save " << save;
    ASSERT_EQ(now, records) << "after save " << save;
  }
}

#endif

TEST_F(CaptionSaveSafety, TwoProcessesSavingWhileAThirdReadsSeeOnlyWholeTables) {
  const std::string first = Records(40, 1);
  const std::string second = Records(60, 2);
  // A saver: this test in a child process, which saves one of the tables 200 times into the
  // setup directory it is given and reports how many of its saves failed (each an I/O error).
  constexpr const char* kSaver = "KALEIDEX_CAPTION_SAVER";
  if (const char* saver = std::getenv(kSaver)) {
    Globals->SetSetupDir(saver + 2);
    TextStorage->FileName = "captions.cap";
    const int errors = SaveRepeatedly(200, saver[0] == '0' ? first : second);
    std::printf("--- failed saves: %d ---", errors);
    return;
  }
  TextStorage->FileName = "captions.cap";
  WriteWholeFile(Path("captions.cap"), first);
  std::unique_ptr<TRunningChild> savers[2];
  for (int s = 0; s < 2; ++s)
    savers[s] = std::make_unique<TRunningChild>(ThisProgram(), std::vector<std::string>{OnlyThisTest()},
                                                std::vector<TEnvironmentSetting>{{kSaver, std::to_string(s) + "|" + dir / ""}});
  int reads = 0;
  std::string bad;
  while (savers[0]->Running() || savers[1]->Running()) {
    const std::string now = ReadWholeFile(Path("captions.cap"));
    ++reads;
    if (now != first && now != second && bad.empty()) bad = std::to_string(now.size()) + " bytes";
  }
  EXPECT_EQ(bad, "") << "a reader saw a file that is neither table";
  int errors = 0;
  for (int s = 0; s < 2; ++s) {
    const std::string out = savers[s]->ReadRest();
    EXPECT_EQ(savers[s]->Wait(), 0) << "saver " << s << ": " << out << savers[s]->Err();
    const std::size_t report = out.find("--- failed saves: ");
    ASSERT_NE(report, std::string::npos) << "saver " << s << ": " << out;
    errors += std::atoi(out.c_str() + report + 18);
  }
  const std::string last = ReadWholeFile(Path("captions.cap"));
  EXPECT_TRUE(last == first || last == second) << last.size() << " bytes";
  EXPECT_FALSE(fs::exists(Temporary()));
  EXPECT_GT(reads, 1);
  RecordProperty("failed_saves", errors);
}

TEST_F(CaptionSaveSafety, ASaveWaitsForAnotherOneAndGivesUpOnOneThatNeverEnds) {
  // The other process: this test in a child, which holds the lock of the directory it is given,
  // as a save does, for the milliseconds it is given.
  constexpr const char* kHolder = "KALEIDEX_HOLD_SETUP_DIRECTORY";
  if (const char* hold = std::getenv(kHolder)) {
    const std::string text = hold;
    const std::size_t bar = text.find('|');
    auto lock = NativeOperatingSystem().TryLockDirectory(text.substr(bar + 1));
    std::fputs(lock != nullptr ? "--- held ---" : "--- refused ---", stdout);
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(text.c_str())));
    return;
  }
  TextStorage->FileName = "captions.cap";
  WriteWholeFile(Path("captions.cap"), Records(1, 1));
  auto holder = [&](int holdMilliseconds) {
    auto child = std::make_unique<TRunningChild>(
        ThisProgram(), std::vector<std::string>{OnlyThisTest()},
        std::vector<TEnvironmentSetting>{{kHolder, std::to_string(holdMilliseconds) + "|" + dir / ""}});
    EXPECT_TRUE(child->ReadUntil("--- held ---")) << child->Err();
    return child;
  };

  auto child = holder(300);
  Fill(*TextStorage, Records(2, 2));
  EXPECT_NO_THROW(TextStorage->Save());
  EXPECT_EQ(ReadWholeFile(Path("captions.cap")), Records(2, 2));
  EXPECT_EQ(child->Wait(), 0);

  child = holder(4000);  // longer than a save waits
  Fill(*TextStorage, Records(3, 3));
  try {
    TextStorage->Save();
    ADD_FAILURE() << "saved while another save held the directory";
  } catch (const EInOutError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find(Path("captions.cap")), std::string::npos) << message;
    EXPECT_NE(message.find("another save of it is in progress"), std::string::npos) << message;
  }
  EXPECT_EQ(child->Wait(), 0);
  EXPECT_EQ(ReadWholeFile(Path("captions.cap")), Records(2, 2));
  EXPECT_FALSE(fs::exists(Temporary()));
}
