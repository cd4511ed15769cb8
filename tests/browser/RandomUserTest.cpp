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

class RandomUserTest : public SearchFixture {
 protected:
  std::string Problem() const {
    std::ostringstream problem;
    if (!LineBuffer->isEmpty()) problem << "LineBuffer holds " << LineBuffer->size() << " lines; ";
    if (combo->count() > 12) problem << "history holds " << combo->count() << " entries; ";
    std::set<std::string> distinct;
    for (const QString& entry : History()) distinct.insert(entry.toLower().toStdString());
    if (distinct.size() != static_cast<std::size_t>(combo->count())) problem << "history repeats a name; ";
    const QString shown = Shown();
    if (!shown.isEmpty()) {
      if (MemoText() != ExpectedMemoText(shown.toStdString(), ancestors->isChecked(), form->ShownLibrary())) {
        problem << "memo does not hold the description of " << shown.toStdString() << "; ";
      }
      if (infoBox->title() != shown) problem << "caption is " << infoBox->title().toStdString() << "; ";
    }
    const bool qt = form->ShownLibrary() == TTypeLibrary::Qt;
    if (form->findChild<QAction*>(qt ? "QtLibrary1" : "ClassLibrary1")->isChecked() != true)
      problem << "the Library menu does not check the library shown; ";
    const std::vector<CatalogEntry> entries = LibraryEntries(form->ShownLibrary());
    const auto listed = std::count_if(entries.begin(), entries.end(), [](const CatalogEntry& e) { return e.Record != nullptr; });
    if (list->count() != listed) problem << "the list holds " << list->count() << " items; ";
    if (!errors.empty()) problem << "error reported: " << errors.front() << "; ";
    return problem.str();
  }
};

TEST_F(RandomUserTest, EveryActionLeavesTheWindowConsistent) {
  const char* seedText = std::getenv("KALEIDEX_SEED");
  const unsigned seed = seedText != nullptr ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 20261222u;
  std::mt19937 random(seed);
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const Qt::Key arrows[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
  QWidget* const focusable[] = {list, memo, combo};
  int descriptionSearches = 0;

  for (int step = 0; step < 2000; ++step) {
    std::ostringstream action;
    const int pick = below(100);
    if (pick < 30) {
      const Qt::Key key = arrows[below(4)];
      action << "arrow key " << QKeySequence(key).toString().toStdString() << " in "
             << QApplication::focusWidget()->objectName().toStdString();
      Press(key);
    } else if (pick < 36) {
      QWidget* target = focusable[below(3)];
      target->setFocus();
      const Qt::Key key = arrows[below(4)];
      action << "Shift+" << QKeySequence(key).toString().toStdString() << " in " << target->objectName().toStdString();
      Press(key, Qt::ShiftModifier);
    } else if (pick < 55) {
      const QString name = list->item(below(list->count()))->text();
      action << "click on " << name.toStdString();
      ClickType(name);
    } else if (pick < 62) {
      if (combo->count() == 0) continue;
      const int entry = below(combo->count());
      action << "history pick " << entry;
      PickHistory(entry);
      ActivateMainWindow();
    } else if (pick < 67) {
      action << "ancestor button";
      ClickAncestors();
    } else if (pick < 80) {
      const QString text = memo->toPlainText();
      if (text.trimmed().isEmpty()) continue;
      int position = below(static_cast<int>(text.size()));
      while (position < text.size() && text[position].unicode() <= 32) ++position;
      if (position >= text.size()) continue;
      action << "double-click at " << position << " of " << Shown().toStdString();
      DoubleClickMemoAt(position);
    } else if (pick < 94 || (pick < 97 && descriptionSearches * 50 > step)) {
      // Type-list search with random options and a piece of a random name.
      const QString name = list->item(below(list->count()))->text();
      const int from = below(static_cast<int>(name.size()));
      QString text = name.mid(from, 1 + below(static_cast<int>(name.size()) - from));
      if (below(2) == 0) text = text.toLower();
      OpenDialog(false);
      Tick(wholeWord, below(3) == 0);
      Tick(matchCase, below(2) == 0);
      Type(text);
      action << "type search '" << text.toStdString() << "' whole word " << wholeWord->isChecked() << " match case "
             << matchCase->isChecked();
      ClickFindNext();
    } else if (pick < 97) {
      // Description search: a word of a random description, sometimes one that is nowhere.
      ++descriptionSearches;
      const std::vector<std::string> lines =
          DescriberLines(list->item(below(list->count()))->text().toStdString(), true, form->ShownLibrary());
      const std::string line = lines[static_cast<std::size_t>(below(static_cast<int>(lines.size())))];
      std::istringstream words(line);
      std::string word = "Nowhere";
      for (int skip = below(3); skip >= 0 && words >> word;) --skip;
      if (below(6) == 0) word = "NoDescriptionHasThis";
      OpenDialog(true);
      Tick(matchCase, below(2) == 0);
      Type(QString::fromStdString(word));
      action << "description search '" << word << "' match case " << matchCase->isChecked();
      ClickFindNext();
      if (!LineBuffer->isEmpty() || progress->isVisible()) action << " (bar or buffer left over)";
    } else if (pick < 99) {
      action << "Find Again";
      FindAgain();
    } else {
      const bool qt = form->ShownLibrary() != TTypeLibrary::Qt;
      action << "switch to the " << (qt ? "Qt library" : "class library");
      ActivateMainWindow();
      Press(qt ? Qt::Key_2 : Qt::Key_1, Qt::ControlModifier);
    }
    if (dialog->isVisible()) QTest::mouseClick(dialog->findChild<QPushButton*>("Cancel"), Qt::LeftButton);
    if (QApplication::activeWindow() != form) ActivateMainWindow();
    const std::string problem = Problem() + (progress->isVisible() ? "progress bar visible; " : "");
    ASSERT_EQ(problem, "") << "seed " << seed << ", step " << step << ": " << action.str();
  }
}

}  // namespace
