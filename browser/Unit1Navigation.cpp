// SPDX-License-Identifier: MIT
// Navigation: the arrow keys through the list and the history, the memo's double-click jump.
#include "Unit1.h"

#include "DescriptionMemo.h"
#include "ErrorReport.h"
#include "TextRules.h"
#include "WindowRules.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// The virtual-key code of a key press; 0xFF for a key without one of interest.
std::uint16_t VirtualKey(const QKeyEvent* event) {
  const int key = event->key();
  switch (key) {
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: break;
  }
  if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) {
    return static_cast<std::uint16_t>(key);
  }
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<std::uint16_t>(112 + key - Qt::Key_F1);
  return 0xFF;
}

TShiftState ShiftState(const QKeyEvent* event) {
  TShiftState shift = 0;
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  if (modifiers & Qt::ShiftModifier) shift |= ssShift;
  if (modifiers & Qt::AltModifier) shift |= ssAlt;
  if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
  return shift;
}

}  // namespace

std::int32_t WrapIndex(std::int32_t index, std::int32_t last, bool backward) {
  const std::int32_t next = backward ? index - 1 : index + 1;
  if (next > last) return 0;
  if (next < 0) return last;
  return next;
}

bool TForm1::FilterKeyPress(QObject* watched, QKeyEvent* event) {
  // A key press reaches the focused control first and then, if ignored, its parents; the
  // window looks at it once, on its way to the focused control.
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != this) return false;
  QWidget* focus = QApplication::focusWidget();
  if (widget != (focus != nullptr ? focus : this)) return false;
  // Alt+Down opens the history's drop-down, as the platform's combo boxes do.
  if (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier) {
    ComboBox1->showPopup();
    return true;
  }
  // F12, and Enter in the description, follow the word at the caret as a double-click does.
  const bool follow = event->key() == Qt::Key_F12 ||
                      (widget == Memo1 && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter));
  if (widget == TypeFilter && event->modifiers() == Qt::NoModifier && FilterLineKey(event->key())) return true;
  if (follow && event->modifiers() == Qt::NoModifier) {
    RunHandler([this] { FollowWordAtCaret(); });
    return true;
  }
  std::uint16_t key = VirtualKey(event);
  const TShiftState shift = ShiftState(event);
  RunHandler([&] { FormKeyDown(this, key, shift); });
  return key == 0;
}

bool TForm1::FilterLineKey(int key) {
  // Escape clears the filter and leaves the line; Enter keeps it and goes to the list.
  if (key != Qt::Key_Escape && key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  RunHandler([this, key] {
    if (key == Qt::Key_Escape) TypeFilter->clear();
    ListBox1->setFocus(Qt::OtherFocusReason);
  });
  return true;
}

void TForm1::FormKeyDown(QObject*, std::uint16_t& key, TShiftState shift) {
  if (shift & ssShift) return;
  if (key == VK_LEFT || key == VK_RIGHT) {
    StepHistory(key == VK_LEFT);
    key = 0;
  } else if (key == VK_UP || key == VK_DOWN) {
    SelectTypeIndex(WrapIndex(SelectedTypeIndex(), ListBox1->count() - 1, key == VK_UP));
    ShowSelectedType();
    key = 0;
  }
}

void TForm1::StepHistory(bool towardsNewer) {
  const int index = WrapIndex(ComboBox1->currentIndex(), ComboBox1->count() - 1, towardsNewer);
  ComboBox1->setCurrentIndex(index < ComboBox1->count() ? index : -1);
  SelectTypeByName(ComboBox1->currentIndex() >= 0 ? ComboBox1->currentText() : QString());
}

void TForm1::FollowWordAtCaret() {
  Memo1->SelectWordAt(Memo1->textCursor().position());
  Memo1DblClick(this);
}

void TForm1::Memo1DblClick(QObject*) {
  const std::string word = Memo1->textCursor().selectedText().toLatin1().toStdString();
  const auto inList = [this](const std::string& name) {
    return ListsType(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
  };
  // A description may name an ancestor that another library lists (a library file's names Qt's
  // own classes): such a name is shown there.
  LibrarySource* ancestors = library_->AncestorLibrary();
  const auto ancestorsList = [ancestors](const std::string& name) {
    return ancestors != nullptr && ancestors->Find(name) < ancestors->TypeCount();
  };
  const std::string name = TypeNameOfWord(word, library_->NamesQtTypes(), [&](const std::string& name) {
    return inList(name) || ancestorsList(name);
  });
  if (name.empty()) return;
  if (!inList(name) && ancestorsList(name)) ShowLibrary(*ancestors);
  SelectTypeByName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}
