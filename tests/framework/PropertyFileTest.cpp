// SPDX-License-Identifier: MIT
#include "FrameworkFixture.h"
#include "InOutError.h"
#include "PropertyFile.h"
#include "TemporaryDirectory.h"
#include "TextRules.h"

class SavedSettings : public StartedFramework {
 protected:
  TTemporaryDirectory dir;
};

TEST_F(SavedSettings, SetupDirIsSavedOnlyWhileStored) {
  const std::string setupDir = dir / "";
  // Two records' worth of bytes, which the check on TextStorage->Count looks for after the load.
  WriteWholeFile(dir / "c.cap", std::string(2 * CaptionRecordSize, 'x'));
  Globals->SetSetupDir(setupDir);
  Globals->SetClient("Acme 100%\nsecond line");
  Globals->SetCaptionFile("c.cap");
  Globals->SetLanguage(tgLanguageFrench);
  Globals->SetMenuFile("main.mnu");
  SavePublishedProperties(*Globals, dir / "settings.txt");
  // A line break in a value is written as %0A, since it would otherwise end the setting. The
  // percent sign itself becomes %25, so that a value which really contains "%0A" can be told from
  // an escaped line break.
  EXPECT_EQ(ReadWholeFile(dir / "settings.txt"),
            "Client=Acme 100%25%0Asecond line\nCaptionFile=c.cap\nLanguage=tgLanguageFrench\nMenuFile=main.mnu\n"
            "SetupDir=" + setupDir + "\n");

  // A fresh start makes sure that the values checked below come from the file and are not left
  // over. The fixture's own TearDown later pairs with this SetUp.
  TearDown();
  SetUp();
  LoadPublishedProperties(*Globals, dir / "settings.txt");
  EXPECT_EQ(Globals->Client(), "Acme 100%\nsecond line");
  EXPECT_EQ(Globals->Language(), tgLanguageFrench);
  EXPECT_EQ(Globals->MenuFile(), "main.mnu");
  EXPECT_EQ(Globals->SetupDir(), setupDir);
  // Loaded in the saved order: the captions come from the setup directory that was set last.
  EXPECT_EQ(TextStorage->Count, 2);

  // An empty value returns to the default, so the setting is no longer stored and its line
  // disappears from the file.
  Globals->SetSetupDir("");
  SavePublishedProperties(*Globals, dir / "default.txt");
  EXPECT_EQ(ReadWholeFile(dir / "default.txt").find("SetupDir"), std::string::npos);
}

TEST_F(SavedSettings, ASetupDirWorkedOutFromTheClientIsNotSaved) {
  struct Case {
    const char* name;
    void (*set)();
  };
  // The order inside the second row counts: the explicit directory is set, then cleared, and only
  // then comes the client. That shows that clearing it lets a later client decide the directory
  // again.
  const Case cases[] = {
      {"only the client set", [] { Globals->SetClient("Acme"); }},
      {"the client set after the setup directory went back to its default",
       [] { Globals->SetSetupDir("elsewhere"), Globals->SetSetupDir(""), Globals->SetClient("Acme"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each row with default settings, so that nothing from the row before ends up in the
    // saved text.
    TearDown();
    SetUp();
    c.set();
    // The default for the client is known (lower-cased where paths fold case).
    ASSERT_NE(LowerAscii(Globals->SetupDir()).find("acme"), std::string::npos) << Globals->SetupDir();
    SavePublishedProperties(*Globals, dir / "settings.txt");
    // There is no SetupDir line although SetupDir() has just returned a value. Saving that value
    // would turn a computed directory into an explicit one at the next load.
    EXPECT_EQ(ReadWholeFile(dir / "settings.txt"),
              "Client=Acme\nCaptionFile=\nLanguage=tgLanguageEnglish\nMenuFile=menu.???\n");
  }
}

TEST_F(SavedSettings, BadFilesGiveAClearErrorNamingTheFile) {
  struct Case {
    const char* contents;
    const char* error;
  };
  // The first row has a good line before the bad one, which shows that the line number is counted
  // from the start of the file.
  const Case cases[] = {
      {"Client=Acme\nColour=red\n", "line 2: no published property is called \"Colour\""},
      {"Client\n", "line 1: no \"=\""},
      {"Language=Klingon\n", "line 1: no language is called \"Klingon\""},
  };
  for (const Case& c : cases) {
    WriteWholeFile(dir / "bad.txt", c.contents);
    try {
      LoadPublishedProperties(*Globals, dir / "bad.txt");
      ADD_FAILURE() << "no error for " << c.contents;
    } catch (const EInOutError& error) {
      EXPECT_NE(std::string(error.what()).find(dir / "bad.txt"), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
    }
  }
  EXPECT_THROW(LoadPublishedProperties(*Globals, dir / "missing.txt"), EInOutError);
  // The directories in this path do not exist, so the save cannot create its file.
  EXPECT_THROW(SavePublishedProperties(*Globals, dir / "no/such/dir.txt"), EInOutError);
}
