// SPDX-License-Identifier: MIT
#include "FrameworkFixture.h"
#include "InOutError.h"
#include "WindowsTestMachine.h"

#include <memory>
#include <stdexcept>

namespace {

// The framework started on a Windows machine: the simulated one, and in the Windows build real
// Win32 as well.
class WindowsGlobals : public StartedFramework, public ::testing::WithParamInterface<TMachineKind> {
 protected:
  // The machine is put up before the framework starts and taken down only after it has shut down,
  // so start-up and shutdown both run with the machine in place.
  void SetUp() override {
    machine = std::make_unique<TWindowsTestMachine>(GetParam());
    StartedFramework::SetUp();
  }
  void TearDown() override {
    StartedFramework::TearDown();
    machine.reset();
  }

  // Starts the framework again for a program at `program`; false when the case runs in a copy
  // of the test program placed there.
  bool RestartAt(const std::string& program) {
    // The base TearDown is called by its full name, as this class's own would also destroy the
    // machine. The program must be placed between shutdown and start, so that the new start
    // already finds it at `program`. `probe` and `shown` belong to the fixture and keep their
    // contents across the restart.
    StartedFramework::TearDown();
    const bool here = machine->PlaceProgram(program);
    StartedFramework::SetUp();
    return here;
  }

  // Writes through the published property of that name, as loading saved settings does.
  void Write(const std::string& name, const std::string& value) {
    // An exception from property.Write passes through to the caller, which the test with "Klingon"
    // relies on. FAIL() is reached only when no name matched, and it leaves this helper, not the
    // test that called it.
    for (const TPublishedProperty& property : Globals->PublishedProperties())
      if (name == property.Name) return property.Write(*Globals, value);
    FAIL() << "no property " << name;
  }

  std::unique_ptr<TWindowsTestMachine> machine;
};

// Runs each TEST_P of WindowsGlobals once for each machine kind in the list.
INSTANTIATE_TEST_SUITE_P(Machines, WindowsGlobals, ::testing::ValuesIn(WindowsMachineKinds()), MachineKindName);

}  // namespace

TEST_P(WindowsGlobals, RightAfterStartUp) {
  // On false the checks are left to the copy of the program, so this process returns without
  // making any.
  if (!RestartAt("C:\\Apps\\Prog\\prog.exe")) return;
  EXPECT_EQ(Globals->SetupDir(), ".\\");
  EXPECT_EQ(Globals->Client(), "");
  EXPECT_EQ(Globals->CaptionFile(), "");
  EXPECT_EQ(Globals->Language(), tgLanguageEnglish);
  EXPECT_EQ(Globals->MenuFile(), "menu.???");
  // ".\\" is resolved against the program's directory, and the result comes out in lower case
  // although the program was placed under "C:\\Apps\\Prog".
  EXPECT_EQ(Globals->AbsoluteSetupDir(), "c:\\apps\\prog\\");
  EXPECT_FALSE(SetupDirStored);
  EXPECT_TRUE(shown.empty());

  std::vector<std::string> names;
  // The order is checked along with the names, because the settings file is written in this order,
  // with SetupDir last.
  for (const TPublishedProperty& property : Globals->PublishedProperties()) names.push_back(property.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Client", "CaptionFile", "Language", "MenuFile", "SetupDir"}));
}

TEST_P(WindowsGlobals, SetupDirectoryFollowsTheWrites) {
  struct PropertyWrite {
    const char* property;
    const char* value;
  };
  struct Case {
    const char* name;
    const char* program;
    std::vector<PropertyWrite> writes;
    const char* setupDir;
    const char* absolute;
    bool stored;
    int setupDirChanges;
    bool simulatedOnly;  // the test machine has no share
  };
  const Case cases[] = {
      {"client without a setup directory", "C:\\Apps\\Prog\\prog.exe", {{"Client", "Acme"}}, "..\\acme\\",
       "c:\\apps\\acme\\", false, 1, false},
      {"explicit setup directory", "C:\\Apps\\Prog\\prog.exe", {{"SetupDir", "D:\\Data\\"}}, "D:\\Data\\", "D:\\Data\\",
       true, 1, false},
      {"a client after an explicit setup directory changes nothing else", "C:\\Apps\\Prog\\prog.exe",
       {{"SetupDir", "D:\\Data\\"}, {"Client", "Other"}}, "D:\\Data\\", "D:\\Data\\", true, 1, false},
      {"the same value again is announced again", "C:\\Apps\\Prog\\prog.exe",
       {{"SetupDir", "D:\\Data\\"}, {"SetupDir", "D:\\Data\\"}}, "D:\\Data\\", "D:\\Data\\", true, 2, false},
      {"an empty value returns to the default", "C:\\Apps\\Prog\\prog.exe",
       {{"SetupDir", "D:\\Data\\"}, {"SetupDir", ""}}, ".\\", "c:\\apps\\prog\\", false, 2, false},
      {"an explicit relative value", "C:\\Apps\\Prog\\prog.exe", {{"SetupDir", "data"}}, "data",
       "c:\\apps\\prog\\data", true, 1, false},
      {"program at the root of a drive", "D:\\prog.exe", {{"Client", "Acme"}}, "acme\\", "d:\\acme\\", false, 1, false},
      {"a share", "\\\\Srv\\Share\\Prog\\prog.exe", {{"Client", "Acme"}}, "..\\acme\\", "\\\\srv\\share\\acme\\",
       false, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.simulatedOnly && machine->Kind() != TMachineKind::Simulated) continue;
    if (!RestartAt(c.program)) continue;
    // The probe outlives the restart, so without this the counts of the rows before would be added
    // to this row's.
    ResetCounts();
    for (const PropertyWrite& write : c.writes) Write(write.property, write.value);
    EXPECT_EQ(Globals->SetupDir(), c.setupDir);
    EXPECT_EQ(Globals->AbsoluteSetupDir(), c.absolute);
    EXPECT_EQ(SetupDirStored, c.stored);
    EXPECT_EQ(probe.SetupDirChangedCount, c.setupDirChanges);
    // The caption store reloads on each change and announces it.
    EXPECT_EQ(probe.TextChangedCount, c.setupDirChanges);
  }
}

TEST_P(WindowsGlobals, LanguageIsAnnouncedOnlyWhenItChanges) {
  // Two equal writes give one notice. This differs from SetupDir, where writing the same value
  // again is announced again.
  Globals->SetLanguage(tgLanguageFrench);
  Globals->SetLanguage(tgLanguageFrench);
  EXPECT_EQ(Globals->Language(), tgLanguageFrench);
  EXPECT_EQ(probe.TextChangedCount, 1);
  Write("Language", "tgLanguageSpanish");
  EXPECT_EQ(LanguageValue, tgLanguageSpanish);
  // The rejected name throws before anything is announced, so the count stays at 2: one notice for
  // French and one for Spanish.
  EXPECT_THROW(Write("Language", "Klingon"), std::invalid_argument);
  EXPECT_EQ(probe.TextChangedCount, 2);
}

TEST_P(WindowsGlobals, LongValuesKeepTheirFirst255Characters) {
  // 300 characters is 45 more than a value keeps.
  const std::string longName(300, 'x');
  Globals->SetClient(longName);
  Globals->SetMenuFile(longName);
  Globals->SetCaptionFile(longName);
  EXPECT_EQ(Globals->Client(), longName.substr(0, 255));
  EXPECT_EQ(Globals->MenuFile(), longName.substr(0, 255));
  EXPECT_EQ(Globals->CaptionFile(), longName.substr(0, 255));
  // A setup directory is never cut: cut, it would name another directory.
  const std::string setupDir = Globals->SetupDir();
  EXPECT_EQ(setupDir.size(), 255u);  // the client's, computed, as it reads
  // The refused value leaves both the directory and SetupDirStored as they were, so the setup
  // directory still follows the client.
  EXPECT_THROW(Globals->SetSetupDir(longName), std::invalid_argument);
  EXPECT_EQ(Globals->SetupDir(), setupDir);
  EXPECT_FALSE(SetupDirStored);
  // The full path is too long to be given whole. AbsoluteSetupDir reports that by throwing,
  // FittingAbsoluteSetupDir by returning nothing, and neither hands out a shortened path.
  EXPECT_THROW(Globals->AbsoluteSetupDir(), EInOutError);
  EXPECT_EQ(Globals->FittingAbsoluteSetupDir(), std::nullopt);
}

TEST_P(WindowsGlobals, AFailingSubscriberReachesTheWriterOfClient) {
  probe.OnSetupDirChanged = [] { throw std::runtime_error("reload failed"); };
  EXPECT_THROW(Globals->SetClient("Acme"), std::runtime_error);
  // The client is already assigned when the subscriber throws, and the exception does not take it
  // back. A caller that catches it must expect the new client to be in force.
  EXPECT_EQ(ClientValue, "Acme");
  EXPECT_TRUE(SetupDirStored);  // holds the default computed for the new client
  EXPECT_EQ(SetupDirValue, "..\\acme\\");
  // Taken out again so that no later notice to the probe throws.
  probe.OnSetupDirChanged = nullptr;
}

TEST_P(WindowsGlobals, OnlyOneGlobalsObjectIsRegistered) {
  CAppGlobals* registered = Globals;
  Globals->SetClient("Acme");
  // The second object reports itself through the message box and leaves the registration alone. It
  // still reads "Acme", which was set through the first one, so the two share their values.
  auto second = std::make_unique<CAppGlobals>();
  EXPECT_EQ(shown, std::vector<std::string>{"Only one Globals object is valid.  Please delete."});
  EXPECT_EQ(Globals, registered);
  EXPECT_EQ(second->Client(), "Acme");
  // Destroying the unregistered object must not clear Globals; deleting the registered one below
  // does.
  second.reset();
  EXPECT_EQ(Globals, registered);
  // TearDown afterwards shuts the framework down with Globals already null, so shutdown has to
  // cope with that.
  delete registered;
  EXPECT_EQ(Globals, nullptr);
  EXPECT_EQ(shown.size(), 1u);
}
