// SPDX-License-Identifier: MIT
// A seeded run of random user actions on the real window; after each one the window must be
// consistent. KALEIDEX_SEED picks another run; a failure names the seed and the action.
#include "BrowserFixture.h"

#include <QScrollBar>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>

namespace {

// Plays one long random session against the window and stops at the first step that leaves it
// inconsistent. AnyAction draws an entry of kActions and runs it; the action returns a text for
// the failure message, or "" to have the step skipped. The test then closes the find dialog,
// brings the main window to the front and asks Problem to compare what the widgets show with what
// the library says. Each draw goes through Below and the one generator random_, so a draw added or
// moved changes the rest of the run for the same seed.
class RandomUserTest : public SearchFixture {
 protected:
  // Collects the faults instead of returning at the first, so one failure message shows how far
  // the damage goes. An empty result means consistent.
  std::string Problem() const {
    std::ostringstream problem;
    if (BufferedLines() != 0) problem << "LineBuffer holds " << BufferedLines() << " lines; ";
    if (combo->count() > 12) problem << "history holds " << combo->count() << " entries; ";
    std::set<std::string> distinct;
    // Lowered first, so two entries that differ only in case become one in the set and its size
    // falls below the combo's count.
    for (const QString& entry : History()) distinct.insert(entry.toLower().toStdString());
    if (distinct.size() != static_cast<std::size_t>(combo->count())) problem << "history repeats a name; ";
    const QString shown = Shown();
    if (!shown.isEmpty()) {
      if (MemoText() != ExpectedMemoText(shown.toStdString(), ancestors->isChecked(), form->ShownLibrary())) {
        problem << "memo does not hold the description of " << shown.toStdString() << "; ";
      }
      if (infoBox->title() != shown) problem << "caption is " << infoBox->title().toStdString() << "; ";
    }
    // Compares addresses: the library is known by being the same object, not by its content.
    const bool qt = &form->ShownLibrary() == &WindowLibrary("qt");
    if (form->findChild<QAction*>(qt ? "QtLibrary1" : "ClassLibrary1")->isChecked() != true)
      problem << "the Library menu does not check the library shown; ";
    // The list holds the library's names that contain the filter's text, and while the filter
    // shows any, one of them is selected.
    const QString filter = form->TypeFilter->text();
    // Kept in a local so that begin() and end() below belong to the same container.
    const std::vector<CatalogEntry> entries = form->ShownLibrary().Entries();
    // Entries without a record do not belong in the list. An empty filter is contained in every
    // name, so it counts all entries that have a record.
    const auto listed = std::count_if(entries.begin(), entries.end(), [&filter](const CatalogEntry& e) {
      const QString name = QString::fromLatin1(e.Name.data(), static_cast<qsizetype>(e.Name.size()));
      return e.Record != nullptr && name.contains(filter, Qt::CaseInsensitive);
    });
    if (list->count() != listed) problem << "the list holds " << list->count() << " items; ";
    if (!filter.isEmpty() && list->count() > 0 && list->selectionModel()->selectedIndexes().size() != 1)
      problem << "the filtered list has " << list->selectionModel()->selectedIndexes().size() << " selected; ";
    if (!errors.empty()) problem << "error reported: " << errors.front() << "; ";
    return problem.str();
  }

  // One random user action; each says what it did, or "" when it had nothing to act on.
  using Action = std::string (RandomUserTest::*)();
  // Pairs an action with its share of the draws.
  struct WeightedAction {
    int Weight;  // out of 100
    Action Act;
  };

  std::mt19937 random_;
  int step_ = 0;
  // Read together with step_ by DescriptionSearch to ration the slow searches.
  int descriptionSearches_ = 0;

  // Gives 0 to n - 1; n must be above zero, as the remainder would divide by it. The standard
  // fixes the output of mt19937 but not that of its distributions, so a plain remainder repeats a
  // seed's draws with any standard library.
  int Below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  Qt::Key AnyArrow() {
    static constexpr Qt::Key kArrows[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
    return kArrows[Below(4)];
  }
  static std::string KeyName(Qt::Key key) { return QKeySequence(key).toString().toStdString(); }
  // Needs a list that is not empty, so the caller checks the count first.
  QString AnyListedName() { return NameAt(Below(list->count())); }
  // A name of the shown library, shown or hidden by the filter.
  QString AnyLibraryName() {
    std::vector<std::string> names;
    for (const CatalogEntry& entry : form->ShownLibrary().Entries())
      if (entry.Record != nullptr) names.emplace_back(entry.Name);
    return QString::fromStdString(names[static_cast<std::size_t>(Below(static_cast<int>(names.size())))]);
  }

  std::string ArrowKey() {
    const Qt::Key key = AnyArrow();
    // Put together before the press, so it names the widget that had the focus when the key was
    // sent.
    std::string action = "arrow key " + KeyName(key) + " in " + QApplication::focusWidget()->objectName().toStdString();
    Press(key);
    return action;
  }

  // Sets the focus itself, where ArrowKey takes it as the earlier actions left it.
  std::string ShiftArrowKey() {
    QWidget* const focusable[] = {list, memo, combo};
    QWidget* target = focusable[Below(3)];
    target->setFocus();
    const Qt::Key key = AnyArrow();
    Press(key, Qt::ShiftModifier);
    return "Shift+" + KeyName(key) + " in " + target->objectName().toStdString();
  }

  std::string ClickOnName() {
    // A filter can empty the list, and Below(0) must not be reached.
    if (list->count() == 0) return "";
    const QString name = AnyListedName();
    ClickType(name);
    return "click on " + name.toStdString();
  }

  std::string HistoryPick() {
    if (combo->count() == 0) return "";
    const int entry = Below(combo->count());
    PickHistory(entry);
    ActivateMainWindow();
    return "history pick " + std::to_string(entry);
  }

  std::string AncestorButton() {
    ClickAncestors();
    return "ancestor button";
  }

  std::string DoubleClickInMemo() {
    const QString text = memo->toPlainText();
    if (text.trimmed().isEmpty()) return "";
    // Moves on from a random place to the next character above the space: in "a  b" a draw of 1
    // ends at 3, on the b. With only blanks after the draw there is nothing to click.
    int position = Below(static_cast<int>(text.size()));
    while (position < text.size() && text[position].unicode() <= 32) ++position;
    if (position >= text.size()) return "";
    std::string action = "double-click at " + std::to_string(position) + " of " + Shown().toStdString();
    DoubleClickMemoAt(position);
    return action;
  }

  // Type-list search with random options and a piece of a random name.
  std::string TypeSearch() {
    const QString name = AnyLibraryName();
    const int from = Below(static_cast<int>(name.size()));
    // At least one character and never past the end: for "TMemo" with from 2 the length is 1 to 3,
    // giving "e", "em" or "emo".
    QString text = name.mid(from, 1 + Below(static_cast<int>(name.size()) - from));
    if (Below(2) == 0) text = text.toLower();
    OpenDialog(false);
    Tick(wholeWord, Below(3) == 0);
    Tick(matchCase, Below(2) == 0);
    Type(text);
    std::ostringstream action;
    action << "type search '" << text.toStdString() << "' whole word " << wholeWord->isChecked() << " match case "
           << matchCase->isChecked();
    ClickFindNext();
    return action.str();
  }

  // Description search: a word of a random description, sometimes one that is nowhere. They
  // are slow, so at most one in fifty steps is one; a type search stands in for the rest.
  std::string DescriptionSearch() {
    // After n searches the next one waits for step 50 * n: the first may run at step 0, the second
    // from step 50, so 2000 steps hold at most 40.
    if (descriptionSearches_ * 50 > step_) return TypeSearch();
    ++descriptionSearches_;
    const std::vector<std::string> lines = DescriberLines(AnyLibraryName().toStdString(), true, form->ShownLibrary());
    const std::string line = lines[static_cast<std::size_t>(Below(static_cast<int>(lines.size())))];
    std::istringstream words(line);
    std::string word = "Nowhere";
    // Reads one to three words and keeps the last. When the line runs out, a failed read leaves
    // word as it was, so a two-word line gives its second word and a blank line leaves "Nowhere".
    for (int skip = Below(3); skip >= 0 && words >> word;) --skip;
    if (Below(6) == 0) word = "NoDescriptionHasThis";
    OpenDialog(true);
    Tick(matchCase, Below(2) == 0);
    Type(QString::fromStdString(word));
    std::ostringstream action;
    action << "description search '" << word << "' match case " << matchCase->isChecked();
    ClickFindNext();
    if (BufferedLines() != 0 || progress->isVisible()) action << " (bar or buffer left over)";
    return action.str();
  }

  std::string FindAgainCommand() {
    FindAgain();
    return "Find Again";
  }

  // Ctrl+L and a piece of a name typed, now and then one that no name holds.
  std::string FilterTypes() {
    const QString name = AnyLibraryName();
    const int from = Below(static_cast<int>(name.size()));
    // Like the piece in TypeSearch, but at most four characters long.
    QString text = name.mid(from, 1 + Below(std::min(4, static_cast<int>(name.size()) - from)));
    if (Below(2) == 0) text = text.toLower();
    if (Below(8) == 0) text = "zq";
    ActivateMainWindow();
    Press(Qt::Key_L, Qt::ControlModifier);
    QTest::keyClicks(form->TypeFilter, text);
    return "filter '" + text.toStdString() + "'";
  }

  std::string EscapeInTheFilter() {
    if (!form->TypeFilter->isVisible()) return "";
    form->TypeFilter->setFocus();
    Press(Qt::Key_Escape);
    return "Escape in the filter";
  }

  std::string SwitchLibrary() {
    // Settled before the key press, which changes the library shown.
    const bool toQt = &form->ShownLibrary() != &WindowLibrary("qt");
    ActivateMainWindow();
    Press(toQt ? Qt::Key_2 : Qt::Key_1, Qt::ControlModifier);
    return std::string("switch to the ") + (toQt ? "Qt library" : "class library");
  }

  // The weights must add up to 100, the range AnyAction draws from; raise one and another has to
  // drop.
  static constexpr WeightedAction kActions[] = {
      {26, &RandomUserTest::ArrowKey},          {6, &RandomUserTest::ShiftArrowKey},
      {19, &RandomUserTest::ClickOnName},       {7, &RandomUserTest::HistoryPick},
      {5, &RandomUserTest::AncestorButton},     {13, &RandomUserTest::DoubleClickInMemo},
      {14, &RandomUserTest::TypeSearch},        {3, &RandomUserTest::DescriptionSearch},
      {2, &RandomUserTest::FindAgainCommand},   {1, &RandomUserTest::SwitchLibrary},
      {3, &RandomUserTest::FilterTypes},        {1, &RandomUserTest::EscapeInTheFilter},
  };

  std::string AnyAction() {
    int pick = Below(100);
    // Walks the table, taking off each weight passed: a pick of 40 becomes 14, then 8, which is
    // below 19, so ClickOnName runs.
    for (const WeightedAction& entry : kActions) {
      if (pick < entry.Weight) return (this->*entry.Act)();
      pick -= entry.Weight;
    }
    ADD_FAILURE() << "the action weights add up to less than 100";
    return "";
  }
};

TEST_F(RandomUserTest, EveryActionLeavesTheWindowConsistent) {
  const char* seedText = std::getenv("KALEIDEX_SEED");
  // Text that is not a number gives seed 0; the message names the seed really used.
  const unsigned seed = seedText != nullptr ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 20261222u;
  random_.seed(seed);
  for (step_ = 0; step_ < 2000; ++step_) {
    const std::string action = AnyAction();
    if (action.empty()) continue;
    // A search without a match leaves the dialog open, so it is closed before the check and the
    // next action.
    if (dialog->isVisible()) QTest::mouseClick(dialog->findChild<QPushButton*>("Cancel"), Qt::LeftButton);
    if (QApplication::activeWindow() != form) ActivateMainWindow();
    const std::string problem = Problem() + (progress->isVisible() ? "progress bar visible; " : "");
    ASSERT_EQ(problem, "") << "seed " << seed << ", step " << step_ << ": " << action;
  }
}

}  // namespace
