// SPDX-License-Identifier: MIT
#include "EndOfRun.h"
#include "FrameworkFixture.h"
#include "UCompGlobal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Hears the caption store's unsubscription, which its destructor sends, and writes down what of
// the framework still exists at that moment.
class TShutdownWitness : public TObject {
  OBJECT_CLASS(TShutdownWitness, TObject,
    HANDLES_MESSAGE(tgMsgUnsubscribed, Unsubscribed))
 public:
  std::vector<std::string> Seen;
  // Compared by address only, since the store is already being destroyed when its notice arrives.
  CTextStorage* Store = nullptr;
  // For the death test, whose child process fills a Seen that the parent cannot read; stderr is
  // what crosses over.
  bool Print = false;

 private:
  void Unsubscribed(CMessage& message) {
    // Other objects' notices are passed over, so Seen gets a line only for the store under watch.
    if (NoticeObject(message) != Store) return;
    std::string line = std::string("store freed; globals ") + (Globals ? "alive" : "gone") + "; broker " + (IOC ? "alive" : "gone") +
                       "; store variable " + (TextStorage ? "set" : "clear");
    if (Print) std::fprintf(stderr, "%s\n", line.c_str());
    Seen.push_back(line);
  }
};

void LibraryShutdown() { std::fputs("library down\n", stderr); }

}  // namespace

TEST(FrameworkLifetime, ShutdownFreesStoreThenGlobalsThenBroker) {
  FrameworkStartup();
  ASSERT_NE(IOC, nullptr);
  ASSERT_NE(Globals, nullptr);
  ASSERT_NE(TextStorage, nullptr);
  EXPECT_EQ(MenuFileValue, "menu.???");
  TShutdownWitness witness;
  // Taken before the shutdown, because TextStorage is already clear when the notice comes and
  // could no longer identify the store.
  witness.Store = TextStorage;
  IOC->Subscribe(witness, {tgMsgUnsubscribed});

  FrameworkShutdown();
  // Comparing the whole vector also proves that the notice came exactly once.
  EXPECT_EQ(witness.Seen, std::vector<std::string>{"store freed; globals alive; broker alive; store variable clear"});
  EXPECT_EQ(TextStorage, nullptr);
  EXPECT_EQ(Globals, nullptr);
  EXPECT_EQ(IOC, nullptr);
  FrameworkShutdown();  // a second run finds nothing to free
}

TEST(FrameworkLifetime, StartupResetsTheDefaults) {
  FrameworkStartup();
  Globals->SetClient("Acme");
  Globals->SetMenuFile("m.mnu");
  // Menu file and language now differ from what the second startup must give, so a value that
  // outlived the shutdown would show.
  Globals->SetLanguage(tgLanguageFrench);
  FrameworkShutdown();
  FrameworkStartup();
  EXPECT_EQ(ClientValue, "");
  EXPECT_EQ(MenuFileValue, "menu.???");
  EXPECT_EQ(LanguageValue, tgLanguageEnglish);
  EXPECT_FALSE(SetupDirStored);
  EXPECT_EQ(SetupDirValue, "");
  FrameworkShutdown();
}

TEST(FrameworkLifetimeDeathTest, ExitShutsTheFrameworkDownBeforeTheLibrary) {
  // LibraryShutdown is registered before the startup, yet its line must come last. The witness is
  // never deleted, so it can still hear the notice while std::exit runs the handlers. The pattern
  // is anchored at both ends, so extra output on stderr fails the test too.
  EXPECT_EXIT(
      {
        AtEndOfRun(LibraryShutdown);
        FrameworkStartup();
        auto* witness = new TShutdownWitness();
        witness->Store = TextStorage;
        witness->Print = true;
        IOC->Subscribe(*witness, {tgMsgUnsubscribed});
        std::exit(0);
      },
      testing::ExitedWithCode(0), "^store freed; globals alive; broker alive; store variable clear\nlibrary down\n$");
}
