// A started framework for one test, with a probe that counts what the broker delivers and a
// captured message box; shut down again afterwards.
#pragma once

#include "Notices.h"
#include "UCompGlobal.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Counts tgMsgTextChanged and tgMsgSetupDirChanged; runs OnTextChanged for each of the first.
class TCountingProbe : public TObject {
  OBJECT_CLASS(TCountingProbe, TObject,
    HANDLES_MESSAGE(tgMsgTextChanged, TextChanged),
    HANDLES_MESSAGE(tgMsgSetupDirChanged, SetupDirChanged))
 public:
  int TextChangedCount = 0;
  int SetupDirChangedCount = 0;
  std::function<void()> OnTextChanged;
  std::function<void()> OnSetupDirChanged;

 private:
  void TextChanged(CMessage&) {
    ++TextChangedCount;
    if (OnTextChanged) OnTextChanged();
  }
  void SetupDirChanged(CMessage&) {
    ++SetupDirChangedCount;
    if (OnSetupDirChanged) OnSetupDirChanged();
  }
};

class StartedFramework : public ::testing::Test {
 protected:
  void SetUp() override {
    previousHook = SetMessageHook([this](std::string_view text) { shown.emplace_back(text); });
    FrameworkStartup();
    IOC->Subscribe(probe, {tgMsgTextChanged, tgMsgSetupDirChanged});
  }
  void TearDown() override {
    if (IOC != nullptr) IOC->Unsubscribe(probe, {tgMsgTextChanged, tgMsgSetupDirChanged});
    FrameworkShutdown();
    SetMessageHook(std::move(previousHook));
  }
  void ResetCounts() { probe.TextChangedCount = probe.SetupDirChangedCount = 0; }

  TCountingProbe probe;
  std::vector<std::string> shown;
  TMessageHook previousHook;
};
