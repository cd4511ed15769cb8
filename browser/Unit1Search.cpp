// SPDX-License-Identifier: MIT
// Search: the find dialog's two modes, the match functions and the candidate sources.
#include "Unit1.h"

#include "AlertLine.h"
#include "Beep.h"
#include "DescriptionMemo.h"
#include "Describer.h"
#include "DescriptionLines.h"
#include "TextRules.h"
#include "TextSearch.h"
#include "FindDialog.h"
#include "ScanProgressBar.h"
#include "WindowRules.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>

namespace {

using MatchFunction = std::int32_t (*)(const std::string& text, const std::string& candidate);
using CandidateSource = std::string (*)(int index);

// A found position counted from 1; 0 for none.
std::int32_t Position(std::size_t found) { return found == kNotFound ? 0 : static_cast<std::int32_t>(found + 1); }

void OpenFindDialog(bool descriptions) {
  TFindDialog* dialog = Form1->FindDialog1;
  Form1->SearchAlert()->Clear();
  dialog->CloseDialog();
  // A dialog that was open is gone before it opens again and reads its options anew.
  QCoreApplication::processEvents();
  SearchDescriptions = descriptions;
  TFindOptions options = dialog->Options();
  options.Set(frHideWholeWord, descriptions);
  dialog->SetOptions(options);
  Form1->FindAgain1->setEnabled(false);
  dialog->Execute();
  dialog->setWindowTitle(descriptions ? "Find in Type Descriptions" : "Find in Type List");
}

// Advances the progress bar one step per examined item. The scan processes no window messages,
// so the bar is repainted from inside it; a repaint costs more than describing an item, and
// painting faster than the eye follows shows nothing more, so it repaints at most every 50 ms.
class ScanProgress {
 public:
  explicit ScanProgress(TScanProgressBar* bar) : bar_(bar) {
    bar_->setUpdatesEnabled(false);
    bar_->SetStepping(true);
    sincePaint_.start();
  }
  ~ScanProgress() {
    bar_->SetStepping(false);
    bar_->setUpdatesEnabled(true);
  }
  ScanProgress(const ScanProgress&) = delete;
  ScanProgress& operator=(const ScanProgress&) = delete;

  void Step() {
    bar_->setValue(bar_->value() + 1);
    if (sincePaint_.elapsed() < kRepaintIntervalMs) return;
    bar_->setUpdatesEnabled(true);
    bar_->repaint();
    bar_->setUpdatesEnabled(false);
    sincePaint_.restart();
  }

 private:
  static constexpr qint64 kRepaintIntervalMs = 50;
  TScanProgressBar* bar_;
  QElapsedTimer sincePaint_;
};

}  // namespace

std::int32_t MatchEqualStr(const std::string& text, const std::string& candidate) {
  return candidate == text ? 1 : 0;
}

std::int32_t MatchEqualText(const std::string& text, const std::string& candidate) {
  return SameTextAscii(text, candidate) ? 1 : 0;
}

std::int32_t MatchPos(const std::string& text, const std::string& candidate) {
  return Position(FindSubstring(text, candidate));
}

std::int32_t MatchPosLower(const std::string& text, const std::string& candidate) {
  return Position(FindSubstringLowered(text, candidate));
}

namespace {

MatchFunction MatchFunctionOf(TMatchRule rule) {
  switch (rule) {
    case TMatchRule::EqualStr: return MatchEqualStr;
    case TMatchRule::EqualText: return MatchEqualText;
    case TMatchRule::Pos: return MatchPos;
    case TMatchRule::PosLower: break;
  }
  return MatchPosLower;
}

}  // namespace

std::string GetItemName(int index) {
  return Form1->ListBox1->item(index)->data(TypeNameRole).toByteArray().toStdString();
}

std::string GetItemDescription(int index) {
  Form1->DescribeListItem(index);
  return LineBuffer->TakeText();
}

void TForm1::FindTypeClick(QObject*) { OpenFindDialog(false); }

void TForm1::FindDescriptionClick(QObject*) { OpenFindDialog(true); }

void TForm1::FindDialog1Find(QObject*) {
  searchAlert_->Clear();
  std::string text = FindDialog1->FindText().toLatin1().toStdString();
  const TFindOptions options = FindDialog1->Options();
  const TMatchRule rule =
      ChooseMatchRule(SearchDescriptions, options.Contains(frWholeWord), options.Contains(frMatchCase));
  if (rule == TMatchRule::PosLower) text = LowerAscii(std::move(text));
  const MatchFunction match = MatchFunctionOf(rule);

  ProgressBar1->setMinimum(0);
  ProgressBar1->setValue(0);
  CandidateSource source = GetItemName;
  if (SearchDescriptions) {
    source = GetItemDescription;
    // The scan describes with the ancestor button's state, as the display does, so that every
    // hit it reports is there to be seen and selected.
    TakeAncestorsChoice();
    ProgressBar1->show();
  }
  const int count = ListBox1->count();
  ProgressBar1->setMaximum(count);
  int result = -1;

  // The scan: every item once, starting after the selected one, the selected one last.
  auto scan = [&] {
    ScanProgress progress(ProgressBar1);
    int index = SelectedTypeIndex() + 1;
    for (int examined = 0; examined < count; ++examined) {
      if (index >= ListBox1->count()) index = 0;
      if (match(text, source(index)) > 0) {
        result = index;
        return;
      }
      ++index;
      progress.Step();
    }
  };
  {
    const auto finishScan = qScopeGuard([this] {
      if (SearchDescriptions) {
        ProgressBar1->hide();
        LineBuffer->clear();
      }
    });
    scan();
  }

  if (result < 0) {
    MessageBeep();
    searchAlert_->Announce("Not found: " + FindDialog1->FindText());
    return;
  }
  FindDialog1->CloseDialog();
  FindAgain1->setEnabled(true);
  if (result != SelectedTypeIndex()) {
    SelectTypeIndex(result);
    ShowSelectedType();
  }
  if (SearchDescriptions) {
    const std::string memoText = MemoText();
    const std::int32_t found = match(text, memoText);
    // The scan and the display describe alike, so the memo holds the text; should it lack it
    // all the same, the caret goes to the top.
    const int start = found > 0 ? PlainPosition(memoText, static_cast<std::size_t>(found - 1)) : 0;
    const int length = found > 0 ? static_cast<int>(text.size()) : 0;
    QTextCursor cursor = Memo1->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    Memo1->setTextCursor(cursor);
    Memo1->ensureCursorVisible();
  }
}
