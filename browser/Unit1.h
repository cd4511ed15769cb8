// SPDX-License-Identifier: MIT
// The main window: the type list, the description of the shown type, the history of shown
// types, the tool strip and the menu.
#pragma once

#include "TypeLibraries.h"
#include "TypeListBox.h"
#include "TypeListModel.h"

#include <QHash>
#include <QIcon>
#include <QMainWindow>
#include <QModelIndex>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QAction;
class QActionGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProgressBar;
class TScanProgressBar;
class QToolButton;
class TDescriptionLines;
class TDescriptionMemo;
class TAlertLine;
class TFindDialog;
class TSplitterHandle;
class TUsedByDialog;
struct TypeInfoRecord;

// Shift state of a key press.
enum TShiftStateFlag : std::uint8_t { ssShift = 1, ssAlt = 2, ssCtrl = 4 };
using TShiftState = std::uint8_t;

// Virtual-key codes the window's key handler looks at.
inline constexpr std::uint16_t VK_LEFT = 37;
inline constexpr std::uint16_t VK_UP = 38;
inline constexpr std::uint16_t VK_RIGHT = 39;
inline constexpr std::uint16_t VK_DOWN = 40;

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // Components, owned by the form.
  QGroupBox* Types;
  QGroupBox* InfoBox;
  TTypeListBox* ListBox1;
  TDescriptionMemo* Memo1;
  QMenuBar* MainMenu1;
  QMenu* File1;
  QAction* AboutKaleidex1;
  QAction* Exit1;
  QAction* Exit2;
  QFrame* Panel2;
  QToolButton* ShowAncestors;
  QComboBox* ComboBox1;
  QToolButton* FindType;
  TFindDialog* FindDialog1;
  QMenu* Search1;
  QAction* FindType1;
  QAction* FindAgain1;
  QToolButton* FindDescription;
  QAction* FindDescription1;
  QAction* N1;
  TScanProgressBar* ProgressBar1;
  QMenu* Library1;
  QActionGroup* Libraries;  // an item for each library of WindowLibraries(), then FileLibrary1
  QMenu* View1;
  QAction* ShowAncestors1;
  QAction* WidenList1;   // the seam from the keyboard: the list wider,
  QAction* NarrowList1;  // narrower,
  QAction* FitList1;     // or just wide enough for its longest name
  QAction* FileLibrary1;  // the opened library file, named by its file name; hidden before
  QAction* N2;
  QAction* OpenLibrary1;
  QLabel* TypeFilterLabel;
  QLineEdit* TypeFilter;  // narrows the type list to the names containing its text
  QAction* FilterTypes1;
  QAction* UsedBy1;
  TUsedByDialog* UsedByDialog1 = nullptr;  // made at the first Used By
  QAction* CompareWith1;
  QAction* CloseComparison1;  // enabled while a comparison is shown

  // Handlers.
  void AboutKaleidex1Click(QObject* sender);
  void ComboBox1Change(QObject* sender);
  void Exit2Click(QObject* sender);
  void FindDescriptionClick(QObject* sender);
  void FindDialog1Find(QObject* sender);
  void FindTypeClick(QObject* sender);
  void FormCreate(QObject* sender);
  void FormDestroy(QObject* sender);
  void FormKeyDown(QObject* sender, std::uint16_t& key, TShiftState shift);
  void ListBox1Click(QObject* sender);
  void Memo1DblClick(QObject* sender);
  void ShowAncestorsClick(QObject* sender);
  void OpenLibrary1Click(QObject* sender);
  // A library's item of the Library menu: that library is shown, unless it is already.
  void LibraryItemClick(QAction* item);
  // View > Used By: the types of the shown library that use the shown type.
  void UsedBy1Click(QObject* sender);
  void CompareWith1Click(QObject* sender);
  void CloseComparison1Click(QObject* sender);

  // Fills the type list with the library's names and starts afresh in it: no type shown, the
  // caption back to "Type Information:", no history, Find Again disabled, no search alert.
  void ShowLibrary(LibrarySource& library);
  LibrarySource& ShownLibrary() const { return *library_; }
  // Shows `library`: one of the menu's, or else the window's library file (replacing the one
  // before, its item named by the file).
  void ShowAnyLibrary(std::shared_ptr<LibrarySource> library);
  // Opens the Qt library or plugin at `path` and shows it. A file that cannot be shown throws
  // its error before anything changes.
  void OpenLibraryFile(const QString& path);
  // Shows what changed from `older` to the library shown (or, while a comparison is shown, to
  // its newer library): the changed types, each with its change lines before its description.
  // Showing another library ends it.
  void CompareWith(std::shared_ptr<LibrarySource> older);

  void RegisterType(std::string_view name, const TypeInfoRecord* record);
  void ShowSelectedType();
  void SelectTypeByName(const QString& name);
  void AddDescriptionLine(std::string_view line);
  // Describes the type of list item `index` under its name, through AddDescriptionLine into
  // LineBuffer; the display and the description search share it.
  void DescribeListItem(int index);

  // The name an item of the type list is described under: a candidate source of the search.
  // It stays valid while the list shows the library.
  std::string_view GetItemName(int index) const;
  // The memo's text with each line break as CR LF, the way the search reads it.
  std::string MemoText() const;
  // Selects the `length` bytes at `offset` into `memoText` (as MemoText() gave it) in the memo,
  // and scrolls the selection into view.
  void SelectInMemo(std::string_view memoText, std::size_t offset, std::size_t length);

  // The item of the type list shown at `index`.
  QModelIndex TypeItem(int index) const;
  // The entry of the item shown at `index`: its index in the list model, which holds the
  // library's entries index for index, in the library's order.
  std::size_t TypeEntry(int index) const;
  // The name of the item shown at `index`.
  QString TypeItemText(int index) const;
  // The first item of the type list whose name equals `name` ignoring case, -1 for none or
  // when the filter hides it.
  int ListedTypeIndex(const QString& name) const;
  // Whether the library shown lists a type of that name, shown or hidden by the filter.
  bool ListsType(const QString& name) const;
  // The filter line's text changed: the list shows the names containing it. The selected item
  // stays selected while shown; when hidden, the first item shown is selected and shown. An
  // empty list says that nothing matches.
  void TypeFilterChanged(const QString& text);
  // Shows the whole list again.
  void ClearTypeFilter();
  // What tells the user that the filter leaves no type.
  TAlertLine* FilterAlert() const { return filterAlert_; }
  // Sets IncludeAncestors from the ancestor button, before a description is made.
  void TakeAncestorsChoice();

  // One step through the history, as Left (towards the newer entries) or Right does.
  void StepHistory(bool towardsNewer);
  // Selects the word at the memo's caret and follows it as a double-click does.
  void FollowWordAtCaret();

  // The selected item of the type list, -1 for none.
  int SelectedTypeIndex() const;
  // Selects an item of the type list (-1: none) without raising ListBox1Click.
  void SelectTypeIndex(int index);
  // The type list's group becomes `width` wide, within what the window leaves it; the list and
  // the description fill their groups.
  void SetTypesWidth(int width);
  // The type list just wide enough to show the longest name of the shown library whole.
  void FitTypesToLongestName();
  // The type list's width as a library starts: the class library's 173 pixels; for another
  // library the width of its longest name, the window widened for it within the screen's free
  // area as far as the description keeps its least width.
  void StartTypesWidth();
  // The seam moved `by` pixels from where it stands (to the right when positive).
  void MoveSeamBy(int by);
  // What tells the user that a search found nothing, seen and announced.
  TAlertLine* SearchAlert() const { return searchAlert_; }

  // Sets the find dialog's first place: the screen position of InfoBox's top left corner.
  // FormCreate calls it, and again the first time the window appears on the screen.
  void PlaceFindDialog();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateWidgets();
  void CreateTypeList();
  void CreateTypeFilter();
  void LayOutTypes();
  // Ctrl+L: the filter line shown, with the focus and its text selected.
  void FocusTypeFilter();
  void ShowTypeFilter(bool shown);
  void CreateDescriptionMemo();
  void CreateToolStrip();
  void CreateToolButtons();
  void CreateActions();
  void CreateMenus();
  void CreateLibraryActions();
  void CreateLibraryMenu();
  QAction* LibraryItem(const LibrarySource& library) const;
  void ShowLibraryFile(std::shared_ptr<LibrarySource> file);
  void CreateComparisonActions();
  // The shown library's own source: the menu item's or the file's.
  std::shared_ptr<LibrarySource> ShownSource() const;
  void EndComparison();
  void MarkChangedItem(std::size_t index);
  void ConnectHandlers();
  void LayOutClientArea();
  bool FilterKeyPress(QObject* watched, QKeyEvent* event);
  bool FilterLineKey(int key);
  bool IsMenuShortcut(QObject* watched, const QKeyEvent* event) const;

  // At the first appearance: the frame moved, and shrunk only if needed, into the screen's
  // available area.
  void FitIntoScreen();
  // The type list's group width that shows the longest name whole; -1 for an empty list.
  int TypesWidthForLongestName() const;
  // The window made wider, as far as the screen's free area allows, for a client area that wide.
  void WidenClientFor(int clientWidth);

  QWidget* client_;
  TSplitterHandle* splitter_;
  TAlertLine* searchAlert_;
  TAlertLine* filterAlert_;
  TTypeListModel* typeModel_;
  TTypeFilterModel* shownTypes_;
  QByteArray shownName_;  // the 8-bit name of the type the memo describes; empty before one is shown
  QModelIndex selectedBeforeEmpty_;  // of typeModel_: what was selected before the filter left nothing
  int typesWidth_ = 173;  // as the user left the seam
  // Each item of the Library menu with the library it shows; the file item's is file_.
  std::vector<std::pair<QAction*, std::shared_ptr<LibrarySource>>> libraryItems_;
  LibrarySource* library_ = nullptr;     // the library shown
  std::shared_ptr<LibrarySource> file_;  // the opened library file; empty before one is opened
  std::shared_ptr<LibrarySource> comparison_;  // the comparison shown; empty while none is
  QHash<QChar, QIcon> changePictures_;         // each change sign's picture, drawn when first shown
  bool appeared_ = false;  // the window has been on the screen
};

// The single main window; set while it exists.
extern TForm1* Form1;
// Collects the lines of one description; empty outside one filling call.
extern TDescriptionLines* LineBuffer;
// The find dialog's mode: false searches the type names, true the descriptions.
extern bool SearchDescriptions;

// Steps through a list of last+1 entries with wrap-around at both ends.
std::int32_t WrapIndex(std::int32_t index, std::int32_t last, bool backward);

// Match functions of the search: a value above 0 is a match, for the position searches the
// 1-based position of the first occurrence.
std::int32_t MatchEqualStr(const std::string& text, std::string_view candidate);
std::int32_t MatchEqualText(const std::string& text, std::string_view candidate);
std::int32_t MatchPos(const std::string& text, std::string_view candidate);
std::int32_t MatchPosLower(const std::string& text, std::string_view candidate);
