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
#include "TypeListBox.h"
#include "WindowRules.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QToolButton>

#include <functional>

namespace {

using MatchFunction = std::int32_t (*)(const std::string& text, std::string_view candidate);
// The text the scan matches at one item; it stays valid until the next item's.
using CandidateSource = std::function<std::string_view(int index)>;

// A found position counted from 1; 0 for none.
std::int32_t Position(std::size_t found) { return found == kNotFound ? 0 : static_cast<std::int32_t>(found + 1); }

void OpenFindDialog(TForm1& form, bool descriptions) {
  TFindDialog* dialog = form.FindDialog1;
  form.SearchAlert()->Clear();
  dialog->CloseDialog();
  // A dialog that was open is gone before it opens again and reads its options anew.
  QCoreApplication::processEvents();
  SearchDescriptions = descriptions;
  TFindOptions options = dialog->Options();
  options.Set(frHideWholeWord, descriptions);
  dialog->SetOptions(options);
  form.FindAgain1->setEnabled(false);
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

std::int32_t MatchEqualStr(const std::string& text, std::string_view candidate) {
  return candidate == text ? 1 : 0;
}

std::int32_t MatchEqualText(const std::string& text, std::string_view candidate) {
  return SameTextAscii(text, candidate) ? 1 : 0;
}

std::int32_t MatchPos(const std::string& text, std::string_view candidate) {
  return Position(FindSubstring(text, candidate));
}

std::int32_t MatchPosLower(const std::string& text, std::string_view candidate) {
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

std::string_view TForm1::GetItemName(int index) const { return typeModel_->Types().At(TypeEntry(index)).Name; }

void TForm1::FindTypeClick(QObject*) { OpenFindDialog(*this, false); }

void TForm1::FindDescriptionClick(QObject*) { OpenFindDialog(*this, true); }

namespace {

// What the dialog asks for: the text as the match function takes it, and that function.
struct SearchQuery {
  std::string text;
  MatchFunction match;
};

SearchQuery QueryOf(const TFindDialog* dialog) {
  std::string text = dialog->FindText().toLatin1().toStdString();
  const TFindOptions options = dialog->Options();
  const TMatchRule rule =
      ChooseMatchRule(SearchDescriptions, options.Contains(frWholeWord), options.Contains(frMatchCase));
  if (rule == TMatchRule::PosLower) text = LowerAscii(std::move(text));
  return {std::move(text), MatchFunctionOf(rule)};
}

// Every item once, starting after the selected one, the selected one last; the first that
// matches, -1 for none.
int FirstMatchingItem(TForm1& form, const SearchQuery& query, const CandidateSource& source) {
  ScanProgress progress(form.ProgressBar1);
  const int count = form.ListBox1->count();
  int index = form.SelectedTypeIndex() + 1;
  for (int examined = 0; examined < count; ++examined) {
    if (index >= count) index = 0;
    if (query.match(query.text, source(index)) > 0) return index;
    ++index;
    progress.Step();
  }
  return -1;
}

// The scan over the type list, with the progress bar shown while descriptions are made.
int ScanTypeList(TForm1& form, const SearchQuery& query) {
  TScanProgressBar* bar = form.ProgressBar1;
  bar->setMinimum(0);
  bar->setValue(0);
  CandidateSource source = [&form](int index) { return form.GetItemName(index); };
  if (SearchDescriptions) {
    // A description stays in the window's buffer, matched where it was written.
    source = [&form](int index) {
      LineBuffer->clear();
      form.DescribeListItem(index);
      return LineBuffer->Text();
    };
    // The scan describes with the ancestor button's state, as the display does, so that every
    // hit it reports is there to be seen and selected.
    form.TakeAncestorsChoice();
    bar->show();
  }
  bar->setMaximum(form.ListBox1->count());
  const auto finishScan = qScopeGuard([bar] {
    if (SearchDescriptions) {
      bar->hide();
      LineBuffer->clear();
    }
  });
  return FirstMatchingItem(form, query, source);
}

// The hit selected in the memo. The scan and the display describe alike, so the memo holds the
// text; should it lack it all the same, the caret goes to the top.
void SelectHitInMemo(TForm1& form, const SearchQuery& query) {
  const std::string memoText = form.MemoText();
  const std::int32_t found = query.match(query.text, memoText);
  if (found > 0)
    form.SelectInMemo(memoText, static_cast<std::size_t>(found - 1), query.text.size());
  else
    form.SelectInMemo(memoText, 0, 0);
}

}  // namespace

void TForm1::FindDialog1Find(QObject*) {
  searchAlert_->Clear();
  const SearchQuery query = QueryOf(FindDialog1);
  const int result = ScanTypeList(*this, query);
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
  if (SearchDescriptions) SelectHitInMemo(*this, query);
}
