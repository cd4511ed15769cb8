// SPDX-License-Identifier: MIT
// A started framework for one test, with a probe that counts what the broker delivers and a
// captured message box; shut down again afterwards.
#pragma once

#include "Notices.h"
#include "UCompGlobal.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// The object that a tgMsgSubscribed or tgMsgUnsubscribed notice is about.
inline TObject* NoticeObject(const CMessage& message) { return reinterpret_cast<TObject*>(message.LParam); }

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

// `count` caption records whose bytes differ from record to record and from seed to seed.
inline std::string Records(int count, int seed) {
  std::string bytes;
  for (int r = 0; r < count; ++r)
    for (std::size_t b = 0; b < CaptionRecordSize; ++b) bytes += static_cast<char>((seed * 131 + r * 7 + b) % 251);
  return bytes;
}

// Puts `bytes`, whole records, into the store's table.
inline void Fill(CTextStorage& store, const std::string& bytes) {
  store.Count = static_cast<std::int32_t>(bytes.size() / CaptionRecordSize);
  bytes.copy(reinterpret_cast<char*>(store.Captions), bytes.size());
}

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
