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
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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
  // The temporary names of a save that something is left under, each followed by a blank.
  std::string LeftTemporaries() const {
    std::string left;
    for (const char* name : {TemporaryCaptionFileName, AlternateTemporaryCaptionFileName})
      if (fs::exists(fs::symlink_status(Path(name)))) left += std::string(name) + " ";
    return left;
  }

  // Saves the store, in the current process, `count` times with `records`; the number of saves
  // that raised an I/O error (anything else escapes). The first such error goes to standard error.
  // The saves are a few milliseconds apart, as a user's are: back to back, the saver that has
  // just let go of the directory's lock takes it again before another one, polling, comes to
  // look, and the other one rightly gives up after a while.
  int SaveRepeatedly(int count, const std::string& records) {
    Fill(*TextStorage, records);
    int errors = 0;
    for (int i = 0; i < count; ++i) {
      if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      try {
        TextStorage->Save();
      } catch (const EInOutError& error) {
        if (errors++ == 0) std::fprintf(stderr, "first failed save: %s\n", error.what());
      }
    }
    return errors;
  }

  // What the readers of a race of saving processes saw.
  struct TSaveRace {
    int FailedSaves = 0;
    std::string FirstFailedSave;  // what a saver reported of its first failed save
    int Reads = 0;
    std::string FirstBadRead;  // a read that was neither table; empty when none was
  };
  using TReader = std::string (*)(const std::string& path);

  // The two tables that the savers of a race save.
  static std::string Table(int saver) { return saver % 2 == 0 ? Records(40, 1) : Records(60, 2); }

  // Starts `savers` children (this test again) that save their table `saves` times each into the
  // setup directory, and meanwhile reads the caption file with each of `readers`, each in a
  // thread of its own, again and again until the savers are done.
  TSaveRace RaceSavers(int savers, int saves, const std::vector<TReader>& readers) {
    TextStorage->FileName = "captions.cap";
    WriteWholeFile(Path("captions.cap"), Table(0));
    std::vector<std::unique_ptr<TRunningChild>> children;
    for (int s = 0; s < savers; ++s)
      children.push_back(std::make_unique<TRunningChild>(
          ThisProgram(), std::vector<std::string>{OnlyThisTest()},
          std::vector<TEnvironmentSetting>{{kSaver, std::to_string(s) + "|" + std::to_string(saves) + "|" + dir / ""}}));
    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    std::vector<std::string> badReads(readers.size());
    std::vector<std::thread> threads;
    for (std::size_t r = 0; r < readers.size(); ++r)
      threads.emplace_back([&, r] {
        for (; !done && badReads[r].empty(); ++reads) {
          try {
            const std::string now = readers[r](Path("captions.cap"));
            if (now != Table(0) && now != Table(1)) badReads[r] = "reader " + std::to_string(r) + ": " + std::to_string(now.size()) + " bytes";
          } catch (const std::exception& error) {
            badReads[r] = "reader " + std::to_string(r) + ": " + error.what();
          }
        }
      });
    TSaveRace race;
    for (int s = 0; s < savers; ++s) {
      const std::string out = children[s]->ReadRest();
      EXPECT_EQ(children[s]->Wait(), 0) << "saver " << s << ": " << out << children[s]->Err();
      const std::size_t report = out.find("--- failed saves: ");
      EXPECT_NE(report, std::string::npos) << "saver " << s << ": " << out;
      const int failed = report != std::string::npos ? std::atoi(out.c_str() + report + 18) : 0;
      if (failed > 0 && race.FailedSaves == 0) race.FirstFailedSave = children[s]->Err();
      race.FailedSaves += failed;
    }
    done = true;
    for (std::thread& thread : threads) thread.join();
    race.Reads = reads;
    for (const std::string& bad : badReads)
      if (race.FirstBadRead.empty()) race.FirstBadRead = bad;
    const std::string last = ReadWholeFile(Path("captions.cap"));
    if (last != Table(0) && last != Table(1) && race.FirstBadRead.empty()) race.FirstBadRead = "at the end";
    RecordProperty("failed_saves", race.FailedSaves);
    return race;
  }

  // In a saver of a race: saves the table it is given the number of times it is given, and
  // reports how many saves failed (each an I/O error). False in the test itself.
  bool SaveAsAChildOfTheRace() {
    const char* saver = std::getenv(kSaver);
    if (saver == nullptr) return false;
    char* rest = nullptr;
    const int table = static_cast<int>(std::strtol(saver, &rest, 10));
    const int saves = static_cast<int>(std::strtol(rest + 1, &rest, 10));
    Globals->SetSetupDir(rest + 1);
    TextStorage->FileName = "captions.cap";
    std::printf("--- failed saves: %d ---", SaveRepeatedly(saves, Table(table)));
    return true;
  }

  static constexpr const char* kSaver = "KALEIDEX_CAPTION_SAVER";

  TTemporaryDirectory dir;
  TTemporaryDirectory outside;
};

// Reads a caption file whole through the file layer, record by record, as a load does.
std::string ReadThroughTheFileLayer(const std::string& path) {
  std::string bytes;
  auto file = NativeOperatingSystem().OpenRecordFile(path, CaptionRecordSize);
  for (CCaptionRecord record; !file->Eof(); bytes.append(reinterpret_cast<const char*>(&record), sizeof record))
    file->Read(&record);
  return bytes;
}

// Reads a file whole as another program would, through the C++ library, which on Windows lets
// nobody replace the file while it is open, and is itself refused while a rename holds the file;
// then it tries again.
std::string ReadAsAnotherProgram(const std::string& path) {
  for (;;) {
    std::ifstream in(path, std::ios::binary);
    if (in) return std::string(std::istreambuf_iterator<char>(in), {});
  }
}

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

#ifdef _WIN32
TEST_F(CaptionSaveSafety, ALinkPlantedAtTheTemporaryNameNeverCostsWhatItLeadsTo) {
  WriteWholeFile(outside / "victim", "outside, not to be touched");
  WriteWholeFile(Path("captions.cap"), Records(2, 1));
  if (!MakeUnixLinkUnderWine(outside / "victim", Temporary())) GTEST_SKIP() << "plants Unix links, which only Wine has";
  TextStorage->FileName = "captions.cap";
  Fill(*TextStorage, Records(3, 2));
  for (int save = 0; save < 2; ++save) {
    SCOPED_TRACE(save);
    try {
      TextStorage->Save();
    } catch (const EInOutError& error) {
      EXPECT_NE(std::string(error.what()).find(Temporary()), std::string::npos) << error.what();
    }
    EXPECT_EQ(ReadWholeFile(outside / "victim"), "outside, not to be touched");
    const std::string now = ReadWholeFile(Path("captions.cap"));
    EXPECT_TRUE(now == Records(2, 1) || now == Records(3, 2)) << now.size() << " bytes";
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

TEST_F(CaptionSaveSafety, ANameFlippingBetweenAGoodFileAndADeviceNeverLoadsAsAnEmptyTable) {
  // Another thread puts a good table and a link to a device that reads as endless zero bytes in
  // turn under the caption file's name, each by one rename, while loads run.
  const std::string good = Records(3, 1);
  WriteWholeFile(Path("good"), good);
  fs::create_hard_link(Path("good"), Path("flip.cap"));
  std::atomic<bool> done{false};
  std::thread flipper([&] {
    for (bool device = true; !done; device = !device) {
      std::error_code error;
      const std::string staged = Path("staged");
      if (device) fs::create_symlink("/dev/zero", staged, error);
      else fs::create_hard_link(Path("good"), staged, error);
      if (!error) fs::rename(staged, Path("flip.cap"), error);
    }
  });
  TextStorage->FileName = "flip.cap";
  int whole = 0, refused = 0;
  std::vector<std::string> wrong;
  for (int load = 0; load < 2000 && wrong.size() < 5; ++load) {
    try {
      TextStorage->Load();
      const std::string table(reinterpret_cast<const char*>(TextStorage->Captions), TextStorage->Count * CaptionRecordSize);
      if (table == good) ++whole;
      else wrong.push_back(std::to_string(TextStorage->Count) + " records");
    } catch (const EInOutError& error) {
      if (std::string(error.what()).find("a device, not a regular file") != std::string::npos) ++refused;
      else wrong.push_back(error.what());
    }
  }
  done = true;
  flipper.join();
  EXPECT_TRUE(wrong.empty()) << "first of " << wrong.size() << ": " << wrong.front();
  RecordProperty("whole_loads", whole);
  RecordProperty("refused_loads", refused);
}

TEST_F(CaptionSaveSafety, AProcessWritingToAnOldTemporaryFileCannotSpoilASave) {
  // The other process: this test in a child, which opens "temp$$$$.cap" in the setup directory
  // it is given before the saves and keeps writing into it until a file "stop" appears there.
  constexpr const char* kWriter = "KALEIDEX_WRITE_INTO_TEMPORARY";
  if (const char* setupDir = std::getenv(kWriter)) {
    const int fd = ::open((std::string(setupDir) + TemporaryCaptionFileName).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    ASSERT_GE(fd, 0);
    std::fputs("--- writing ---", stdout);
    std::fflush(stdout);
    const std::string junk(100, 'J');
    for (long i = 0; !fs::exists(std::string(setupDir) + "stop"); ++i)
      ASSERT_GE(::pwrite(fd, junk.data(), junk.size(), (i % 40) * 100), 0);
    ::close(fd);
    return;
  }
  TRunningChild writer(ThisProgram(), {OnlyThisTest()}, {{kWriter, dir / ""}});
  ASSERT_TRUE(writer.ReadUntil("--- writing ---")) << writer.Err();
  TextStorage->FileName = "captions.cap";
  for (int save = 0; save < 100; ++save) {
    const std::string records = Records(1 + save % 4, save);
    Fill(*TextStorage, records);
    TextStorage->Save();
    const std::string now = ReadWholeFile(Path("captions.cap"));
    ASSERT_EQ(now.size(), records.size()) << "after save " << save;
    ASSERT_EQ(now, records) << "after save " << save;
  }
  WriteWholeFile(Path("stop"), "");
  EXPECT_EQ(writer.Wait(), 0) << writer.Err();
}

#endif

TEST_F(CaptionSaveSafety, TwoProcessesSavingWhileAThirdReadsSeeOnlyWholeTables) {
  if (SaveAsAChildOfTheRace()) return;
  const TSaveRace race = RaceSavers(2, 200, {ReadWholeFile});
  EXPECT_EQ(race.FirstBadRead, "") << "a reader saw a file that is neither table";
  EXPECT_EQ(race.FailedSaves, 0) << race.FirstFailedSave;
  EXPECT_EQ(LeftTemporaries(), "");
  EXPECT_GT(race.Reads, 1);
}

TEST_F(CaptionSaveSafety, ThreeProcessesSavingWhileALoadAndAnotherProgramReadLoseNoSave) {
  if (SaveAsAChildOfTheRace()) return;
  const TSaveRace race = RaceSavers(3, 50, {ReadThroughTheFileLayer, ReadAsAnotherProgram});
  EXPECT_EQ(race.FirstBadRead, "") << "a reader saw a file that is neither table";
  EXPECT_EQ(race.FailedSaves, 0) << race.FirstFailedSave;
  EXPECT_EQ(LeftTemporaries(), "");
  EXPECT_GT(race.Reads, 2);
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
