// SPDX-License-Identifier: MIT
// The main window: its components, menu, creation and destruction, Exit and About.
#include "Unit1.h"

#include "AlertLine.h"
#include "ApplicationIdentity.h"
#include "DescriptionLines.h"
#include "DescriptionMemo.h"
#include "EndOfRun.h"
#include "ErrorReport.h"
#include "FindDialog.h"
#include "FocusMark.h"
#include "HistoryBox.h"
#include "NameCut.h"
#include "ScanProgressBar.h"
#include "SplitterHandle.h"
#include "TextRules.h"
#include "ToolPictures.h"
#include "TypeCatalog.h"
#include "TypeListBox.h"
#include "Unit2.h"
#include "WindowRules.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>

#include <algorithm>
#include <memory>

TForm1* Form1 = nullptr;
TDescriptionLines* LineBuffer = nullptr;
bool SearchDescriptions = false;

namespace {

const QStyle* StyleOf(const QStyleOptionViewItem& item) {
  return item.widget != nullptr ? item.widget->style() : QApplication::style();
}

// Where the style draws an item's text.
QRect TextRect(const QStyleOptionViewItem& item) {
  return StyleOf(item)->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget);
}

// The width an item's whole text takes in its text rectangle: the margin before it and the text.
int WholeTextWidth(const QStyleOptionViewItem& item) {
  return StyleOf(item)->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, item.widget) + 1 +
         item.fontMetrics.horizontalAdvance(item.text);
}

// Whether the style draws an item's whole text inside the item: from its text margin, not
// shortened, to the item's right edge.
bool ShowsWholeText(const QStyleOptionViewItem& item) { return WholeTextWidth(item) <= TextRect(item).width(); }

// The item's text as drawn: whole where it fits, else cut in the middle to the text rectangle
// inside the style's margins.
void FitItemText(QStyleOptionViewItem& item) {
  if (!ShowsWholeText(item)) {
    const int margin = StyleOf(item)->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, item.widget) + 1;
    item.text = NameCut(item.fontMetrics, item.text, TextRect(item).width() - 2 * margin);
  }
  item.textElideMode = Qt::ElideNone;
}

// Items of the list and the history: 16 pixels high; a name is shortened only when it does
// not fit whole into its item, and then shows whole in the item's tooltip; and only a selected
// item looks current, so that before the first selection no item looks chosen.
class TNameItemDelegate : public QStyledItemDelegate {
 public:
  // In the type list an item asks for no width of its own, so that every item spans the list
  // and a name too long for it is cut, whichever item the list lays out by.
  TNameItemDelegate(QObject* parent, bool spansList) : QStyledItemDelegate(parent), spansList_(spansList) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(16);
    if (spansList_) size.setWidth(1);
    return size;
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem look(option);
    initStyleOption(&look, index);
    if (!look.state.testFlag(QStyle::State_Selected)) look.state &= ~QStyle::State_HasFocus;
    // The style would shorten a name that reaches into its right margin, and at its end.
    FitItemText(look);
    const QStyle* style = look.widget != nullptr ? look.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &look, painter, look.widget);
  }

  // The narrowest item of `view` that shows the text of `index` whole, by the rule of paint().
  int WidthForWholeText(const QWidget* view, const QModelIndex& index) const {
    QStyleOptionViewItem item;
    item.initFrom(view);
    item.widget = view;
    item.font = view->font();
    initStyleOption(&item, index);
    int narrow = 0;                            // too narrow
    int wide = 2 * WholeTextWidth(item) + 64;  // wide enough
    while (wide - narrow > 1) {
      const int middle = (narrow + wide) / 2;
      item.rect = QRect(0, 0, middle, 16);
      (ShowsWholeText(item) ? wide : narrow) = middle;
    }
    return wide;
  }

  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    if (event->type() == QEvent::ToolTip && index.isValid()) {
      QStyleOptionViewItem item(option);
      initStyleOption(&item, index);
      if (!ShowsWholeText(item)) {
        QToolTip::showText(event->globalPos(), item.text, view->viewport(), option.rect);
        return true;
      }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  }

 private:
  bool spansList_;
};

constexpr int kFilterHeight = 22;  // the filter line over the list
constexpr int kClassLibraryTypesWidth = 173;
// How far Widen List and Narrow List move the seam: three characters of the list's font.
constexpr int kSeamStep = 24;

TScreenRect ScreenRectOf(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

QToolButton* NewSpeedButton(QWidget* parent, const char* name, const char* hint, TToolPicture picture,
                            int pictureSize) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setToolTip(QString::fromLatin1(hint));
  button->setAccessibleName(QString::fromLatin1(hint));
  button->setIcon(ToolPictureIcon(picture, pictureSize));
  button->setIconSize(QSize(pictureSize, pictureSize));
  button->setAutoRaise(false);
  // A speed button never takes the focus away from the list or the memo.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

QAction* NewAction(QObject* parent, const char* name, const char* caption, QKeySequence shortcut) {
  auto* action = new QAction(QString::fromLatin1(caption), parent);
  action->setObjectName(name);
  action->setShortcut(shortcut);
  return action;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  Form1 = this;
  LoadPictures();
  setObjectName("Form1");
  setWindowTitle("Kaleidex");
  QFont font("Courier New");
  font.setPixelSize(13);
  font.setWeight(QFont::Normal);
  setFont(font);

  CreateWidgets();
  CreateActions();
  CreateMenus();
  ConnectHandlers();

  // Client area 622 by 421 below the menu; smaller screens may make it smaller, as far as the
  // list, the description and the tool strip stay usable.
  client_->setMinimumSize(300, 200);
  resize(622, 421 + MainMenu1->sizeHint().height());
  layout()->activate();
  LayOutClientArea();
  ListBox1->setFocus();
  FormCreate(this);
}

TForm1::~TForm1() {
  qApp->removeEventFilter(this);
  FormDestroy(this);
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::CreateWidgets() {
  client_ = new QWidget(this);
  client_->setObjectName("ClientArea");
  setCentralWidget(client_);

  Types = new QGroupBox("Types:", client_);
  Types->setObjectName("Types");
  InfoBox = new QGroupBox("Type Information:", client_);
  InfoBox->setObjectName("InfoBox");
  CreateTypeList();
  CreateDescriptionMemo();

  splitter_ = new TSplitterHandle(client_);
  splitter_->setObjectName("ListSplitter");

  CreateToolStrip();

  FindDialog1 = new TFindDialog(this);
  FindDialog1->setObjectName("FindDialog1");
  FindDialog1->SetOptions({frDown, frHideUpDown});

  // Tab order: the type list, the memo, then the tool strip.
  setTabOrder(TypeFilter, ListBox1);
  setTabOrder(ListBox1, Memo1);
  setTabOrder(Memo1, ComboBox1);

  // Panel2 along the top, Types along the left below it, InfoBox the rest; each list fills
  // its group's interior.
  client_->installEventFilter(this);
  Types->installEventFilter(this);
  InfoBox->installEventFilter(this);
}

void TForm1::CreateTypeList() {
  typeModel_ = new TTypeListModel(this);
  shownTypes_ = new TTypeFilterModel(typeModel_, this);
  ListBox1 = new TTypeListBox(Types);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setModel(shownTypes_);
  ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListBox1->setUniformItemSizes(true);
  ListBox1->setItemDelegate(new TNameItemDelegate(ListBox1, true));
  ListBox1->setGeometry(2, 18, 169, 371);
  ListBox1->setAccessibleName("Types");
  ShowFocusMark(ListBox1, ListBox1->frameWidth());
  CreateTypeFilter();
}

// Over the list, shown while the user filters: from Ctrl+L until it is left empty.
void TForm1::CreateTypeFilter() {
  TypeFilterLabel = new QLabel("Filter:", Types);
  TypeFilterLabel->setObjectName("TypeFilterLabel");
  TypeFilter = new QLineEdit(Types);
  TypeFilter->setObjectName("TypeFilter");
  TypeFilter->setAccessibleName("Filter");
  TypeFilterLabel->setBuddy(TypeFilter);
  TypeFilterLabel->hide();
  TypeFilter->hide();
  TypeFilter->installEventFilter(this);
  // Where the list stands, an empty result says so.
  filterAlert_ = new TAlertLine(Types);
  filterAlert_->setObjectName("FilterAlert");
  filterAlert_->setWordWrap(true);
  filterAlert_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TForm1::CreateDescriptionMemo() {
  Memo1 = new TDescriptionMemo(InfoBox);
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Keyboard navigation stays possible in the read-only memo, with a visible caret.
  Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // The selection stays visible when the memo has no focus.
  QPalette palette = Memo1->palette();
  for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
    palette.setBrush(QPalette::Inactive, role, palette.brush(QPalette::Active, role));
  }
  Memo1->setPalette(palette);
  Memo1->setGeometry(2, 18, 445, 371);
  Memo1->setAccessibleName("Type Information");
}

// Panel2: the history, the ancestor and search buttons, and the scan's progress bar.
void TForm1::CreateToolStrip() {
  Panel2 = new QFrame(client_);
  Panel2->setObjectName("Panel2");
  Panel2->setFrameShape(QFrame::NoFrame);

  ComboBox1 = new THistoryBox(Panel2);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->setEditable(false);
  ComboBox1->setMaxVisibleItems(12);
  ComboBox1->setItemDelegate(new TNameItemDelegate(ComboBox1, false));
  ComboBox1->setToolTip("Recent types -- Use Left/Right arrows");
  ComboBox1->setAccessibleName("Recent types");
  ComboBox1->view()->setAccessibleName("Recent types");
  ComboBox1->setGeometry(2, 3, 169, 24);

  CreateToolButtons();

  ProgressBar1 = new TScanProgressBar(Panel2);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setAccessibleName("Search progress");
  ProgressBar1->setGeometry(268, 7, 346, 17);
  ProgressBar1->hide();
  // Where the progress bar shows during a scan, a search that found nothing says so.
  searchAlert_ = new TAlertLine(Panel2);
  searchAlert_->setObjectName("SearchAlert");
}

void TForm1::CreateToolButtons() {
  ShowAncestors = NewSpeedButton(Panel2, "ShowAncestors", "Show/Hide Ancestors", TToolPicture::Ancestors, 20);
  ShowAncestors->setCheckable(true);
  ShowAncestors->setChecked(true);
  ShowAncestors->setGeometry(179, 3, 25, 25);
  // The button takes no focus; the keyboard reaches it through its shortcut.
  ShowAncestors->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
  FindType = NewSpeedButton(Panel2, "FindType", "Search Type List", TToolPicture::FindType, 22);
  FindType->setGeometry(211, 3, 25, 25);
  FindDescription = NewSpeedButton(Panel2, "FindDescription", "Search Type Descriptions",
                                   TToolPicture::Binoculars, 20);
  FindDescription->setGeometry(235, 3, 25, 25);
}

void TForm1::CreateActions() {
  AboutKaleidex1 = NewAction(this, "AboutKaleidex1", "&About Kaleidex...", QKeySequence(Qt::CTRL | Qt::Key_A));
  Exit2 = NewAction(this, "Exit2", "E&xit", QKeySequence());
  FindType1 = NewAction(this, "FindType1", "&Find Type...", QKeySequence(Qt::CTRL | Qt::Key_F));
  FindDescription1 = NewAction(this, "FindDescription1", "Find &Description...", QKeySequence(Qt::CTRL | Qt::Key_D));
  FindAgain1 = NewAction(this, "FindAgain1", "Find &Again", QKeySequence(Qt::Key_F3));
  FindAgain1->setEnabled(false);
  // The menu's item for the ancestor button: its shortcut is the button's, shown in the menu and
  // to assistive technology; it acts only while the menu has the focus, so that the two never
  // compete for the key.
  ShowAncestors1 = NewAction(this, "ShowAncestors1", "Show &Ancestors", QKeySequence(Qt::CTRL | Qt::Key_H));
  ShowAncestors1->setShortcutContext(Qt::WidgetShortcut);
  ShowAncestors1->setCheckable(true);
  ShowAncestors1->setChecked(true);
  FilterTypes1 = NewAction(this, "FilterTypes1", "&Filter Types", QKeySequence(Qt::CTRL | Qt::Key_L));
  UsedBy1 = NewAction(this, "UsedBy1", "&Used By", QKeySequence(Qt::CTRL | Qt::Key_U));
  WidenList1 = NewAction(this, "WidenList1", "&Widen List", QKeySequence(Qt::CTRL | Qt::Key_Period));
  NarrowList1 = NewAction(this, "NarrowList1", "&Narrow List", QKeySequence(Qt::CTRL | Qt::Key_Comma));
  FitList1 = NewAction(this, "FitList1", "&Fit List to Names", QKeySequence(Qt::CTRL | Qt::Key_0));
  CreateLibraryActions();
}

void TForm1::CreateMenus() {
  MainMenu1 = menuBar();
  MainMenu1->setObjectName("MainMenu1");
  File1 = MainMenu1->addMenu("&File");
  File1->setObjectName("File1");
  File1->addAction(AboutKaleidex1);
  Exit1 = File1->addSeparator();
  Exit1->setObjectName("Exit1");
  File1->addAction(Exit2);
  Search1 = MainMenu1->addMenu("&Search");
  Search1->setObjectName("Search1");
  Search1->addAction(FindType1);
  Search1->addAction(FindDescription1);
  N1 = Search1->addSeparator();
  N1->setObjectName("N1");
  Search1->addAction(FindAgain1);
  View1 = MainMenu1->addMenu("&View");
  View1->setObjectName("View1");
  View1->addAction(ShowAncestors1);
  View1->addAction(FilterTypes1);
  View1->addAction(UsedBy1);
  View1->addSeparator()->setObjectName("N3");
  View1->addAction(WidenList1);
  View1->addAction(NarrowList1);
  View1->addAction(FitList1);
  CreateLibraryMenu();
}

void TForm1::ConnectHandlers() {
  // Each handler runs guarded: an error goes to the error report, never into Qt.
  auto guarded = [this](void (TForm1::*handler)(QObject*)) {
    return [this, handler] { RunHandler([&] { (this->*handler)(sender()); }); };
  };
  connect(AboutKaleidex1, &QAction::triggered, this, guarded(&TForm1::AboutKaleidex1Click));
  connect(Exit2, &QAction::triggered, this, guarded(&TForm1::Exit2Click));
  connect(FindType1, &QAction::triggered, this, guarded(&TForm1::FindTypeClick));
  connect(FindType, &QToolButton::clicked, this, guarded(&TForm1::FindTypeClick));
  connect(FindDescription1, &QAction::triggered, this, guarded(&TForm1::FindDescriptionClick));
  connect(FindDescription, &QToolButton::clicked, this, guarded(&TForm1::FindDescriptionClick));
  connect(FindAgain1, &QAction::triggered, this, guarded(&TForm1::FindDialog1Find));
  connect(Libraries, &QActionGroup::triggered, this, [this](QAction* item) { RunHandler([&] { LibraryItemClick(item); }); });
  connect(OpenLibrary1, &QAction::triggered, this, guarded(&TForm1::OpenLibrary1Click));
  connect(UsedBy1, &QAction::triggered, this, guarded(&TForm1::UsedBy1Click));

  connect(CompareWith1, &QAction::triggered, this, guarded(&TForm1::CompareWith1Click));
  connect(CloseComparison1, &QAction::triggered, this, guarded(&TForm1::CloseComparison1Click));
  connect(FindDialog1, &TFindDialog::Find, this, guarded(&TForm1::FindDialog1Find));
  // Only the user's actions raise these: the code selects inside QSignalBlocker, and a pick
  // in the history is `activated`, which code never emits.
  connect(ListBox1, &TTypeListBox::itemSelectionChanged, this, guarded(&TForm1::ListBox1Click));
  connect(TypeFilter, &QLineEdit::textChanged, this,
          [this](const QString& text) { RunHandler([this, &text] { TypeFilterChanged(text); }); });
  connect(FilterTypes1, &QAction::triggered, this, [this] { RunHandler([this] { FocusTypeFilter(); }); });
  connect(ComboBox1, &QComboBox::activated, this, guarded(&TForm1::ComboBox1Change));
  connect(ShowAncestors, &QToolButton::clicked, this, guarded(&TForm1::ShowAncestorsClick));
  // The menu item and the button are one choice: each follows the other.
  connect(ShowAncestors, &QToolButton::toggled, ShowAncestors1, &QAction::setChecked);
  connect(ShowAncestors1, &QAction::triggered, this, [this](bool checked) {
    if (ShowAncestors->isChecked() != checked) ShowAncestors->click();
  });
  connect(splitter_, &TSplitterHandle::Dragged, this, [this](int seam) { RunHandler([&] { SetTypesWidth(seam); }); });
  connect(splitter_, &TSplitterHandle::DoubleClicked, this, [this] { RunHandler([this] { FitTypesToLongestName(); }); });
  connect(WidenList1, &QAction::triggered, this, [this] { RunHandler([this] { MoveSeamBy(kSeamStep); }); });
  connect(NarrowList1, &QAction::triggered, this, [this] { RunHandler([this] { MoveSeamBy(-kSeamStep); }); });
  connect(FitList1, &QAction::triggered, this, [this] { RunHandler([this] { FitTypesToLongestName(); }); });
  connect(Memo1, &TDescriptionMemo::DoubleClicked, this, guarded(&TForm1::Memo1DblClick));
  // Key preview: the window sees every key before the focused control.
  qApp->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    return FilterKeyPress(watched, static_cast<QKeyEvent*>(event));
  }
  if (event->type() == QEvent::ShortcutOverride && IsMenuShortcut(watched, static_cast<QKeyEvent*>(event))) {
    // The menu's shortcuts come first: no control of the window claims them (the list would
    // take Ctrl+A as "select all").
    event->ignore();
    return true;
  }
  if (event->type() == QEvent::MouseButtonPress) {
    // The mouse's back button goes to the type shown before, one entry down the history as
    // Right goes; the forward button one entry up again, as Left goes.
    const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
    auto* widget = qobject_cast<QWidget*>(watched);
    if ((button == Qt::BackButton || button == Qt::ForwardButton) && widget != nullptr && widget->window() == this) {
      RunHandler([this, button] { StepHistory(button == Qt::ForwardButton); });
      return true;
    }
  }
  if (event->type() == QEvent::FocusOut && watched == TypeFilter && TypeFilter->text().isEmpty()) {
    ShowTypeFilter(false);
  }
  if (event->type() == QEvent::Resize && (watched == client_ || watched == Types || watched == InfoBox)) {
    LayOutClientArea();
  }
  if (event->type() == QEvent::Expose && !appeared_ && watched == windowHandle() && windowHandle()->isExposed()) {
    // Qt knows where the window stands on the screen once it first appears; that is the
    // moment the window counts as created, and the find dialog's first place is taken then.
    appeared_ = true;
    FitIntoScreen();
    PlaceFindDialog();
  }
  return QMainWindow::eventFilter(watched, event);
}

bool TForm1::IsMenuShortcut(QObject* watched, const QKeyEvent* event) const {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != this) return false;
  const QKeySequence pressed(event->keyCombination());
  for (const QAction* action : {AboutKaleidex1, FindType1, FindDescription1, FindAgain1, OpenLibrary1, FilterTypes1, UsedBy1,
                                 CompareWith1}) {
    if (action->shortcut() == pressed) return true;
  }
  const QList<QAction*> libraries = Libraries->actions();
  return std::any_of(libraries.begin(), libraries.end(), [&pressed](const QAction* item) { return item->shortcut() == pressed; });
}

void TForm1::LayOutClientArea() {
  const int width = client_->width();
  const int height = client_->height();
  const int seam = TypesWidthWithin(typesWidth_, width);
  Panel2->setGeometry(0, 0, width, 30);
  // The progress bar ends 8 pixels before the strip's right edge, as at the window's own size.
  const QRect status(268, 7, qBound(0, width - 268 - 8, 346), 17);
  ProgressBar1->setGeometry(status);
  searchAlert_->setGeometry(status);
  Types->setGeometry(0, 30, seam, qMax(0, height - 30));
  InfoBox->setGeometry(seam, 30, qMax(0, width - seam), qMax(0, height - 30));
  splitter_->PlaceAt(seam, 30, height);
  LayOutTypes();
  Memo1->setGeometry(2, 18, qMax(0, InfoBox->width() - 4), qMax(0, InfoBox->height() - 20));
}

// The list fills its group's interior, below the filter line while that is shown.
void TForm1::LayOutTypes() {
  const int interior = qMax(0, Types->width() - 4);
  int top = 18;
  if (TypeFilter->isVisibleTo(this)) {
    const int labelWidth = TypeFilterLabel->sizeHint().width();
    TypeFilterLabel->setGeometry(2, top, labelWidth, kFilterHeight);
    TypeFilter->setGeometry(2 + labelWidth + 2, top, qMax(0, interior - labelWidth - 2), kFilterHeight);
    top += kFilterHeight + 2;
  }
  ListBox1->setGeometry(2, top, interior, qMax(0, Types->height() - top - 2));
  filterAlert_->setGeometry(ListBox1->geometry().adjusted(4, 4, -4, -4));
  filterAlert_->setMaximumHeight(ListBox1->height());
}

void TForm1::SetTypesWidth(int width) {
  typesWidth_ = TypesWidthWithin(width, client_->width());
  LayOutClientArea();
}

void TForm1::MoveSeamBy(int by) { SetTypesWidth(Types->width() + by); }

void TForm1::FitTypesToLongestName() {
  const int width = TypesWidthForLongestName();
  if (width > 0) SetTypesWidth(width);
}

void TForm1::StartTypesWidth() {
  // The library the window starts on keeps the list's first width.
  if (library_ == WindowLibraries().Listed().front().Source.get()) {
    SetTypesWidth(kClassLibraryTypesWidth);
    return;
  }
  const int width = TypesWidthForLongestName();
  if (width <= 0) return;
  WidenClientFor(width + kMinimumInfoWidth);
  SetTypesWidth(width);
}

void TForm1::WidenClientFor(int clientWidth) {
  const int missing = clientWidth - client_->width();
  if (missing <= 0) return;
  const QRect available = screen()->availableGeometry();
  const int wider = qMin(missing, available.width() - frameGeometry().width());
  if (wider <= 0) return;
  resize(width() + wider, height());
  layout()->activate();
  const QRect frame = frameGeometry();
  const TScreenRect inside = FrameInside(ScreenRectOf(frame), ScreenRectOf(available));
  if (inside.Left != frame.left() || inside.Top != frame.top()) move(inside.Left, inside.Top);
}

int TForm1::TypesWidthForLongestName() const {
  int widest = -1;
  int widestAdvance = -1;
  const QFontMetrics metrics = ListBox1->fontMetrics();
  for (int i = 0; i < ListBox1->count(); ++i) {
    const int advance = metrics.horizontalAdvance(TypeItemText(i));
    if (advance > widestAdvance) {
      widest = i;
      widestAdvance = advance;
    }
  }
  if (widest < 0) return -1;
  const auto* delegate = static_cast<const TNameItemDelegate*>(ListBox1->itemDelegate());
  const int item = delegate->WidthForWholeText(ListBox1, TypeItem(widest));
  // Beside its items the list keeps its frame and scroll bar, and the group its margins.
  return item + (ListBox1->width() - ListBox1->viewport()->width()) + (Types->width() - ListBox1->width());
}

void TForm1::FitIntoScreen() {
  const QRect frame = frameGeometry();
  const TScreenRect inside = FrameInside(ScreenRectOf(frame), ScreenRectOf(screen()->availableGeometry()));
  if (inside == ScreenRectOf(frame)) return;
  resize(QSize(inside.Width, inside.Height) - (frame.size() - size()));
  move(inside.Left, inside.Top);  // a window's position is its frame's
}

void TForm1::FormCreate(QObject*) {
  LineBuffer = new TDescriptionLines;
  PlaceFindDialog();
  typeModel_->BeginFill();
  for (std::size_t i = 0, count = library_->TypeCount(); i < count; ++i) RegisterType(library_->TypeName(i), library_->TypeRecord(i));
  typeModel_->EndFill();
}

void TForm1::PlaceFindDialog() {
  const QPoint origin = InfoBox->mapToGlobal(QPoint(0, 0));
  FindDialog1->SetLeft(origin.x());
  FindDialog1->SetTop(origin.y());
}

void TForm1::FormDestroy(QObject*) {
  delete LineBuffer;
  LineBuffer = nullptr;
}

void TForm1::Exit2Click(QObject*) { EndRun(0); }

void TForm1::AboutKaleidex1Click(QObject*) {
  auto box = std::make_unique<TForm2>();
  box->exec();
}

void TForm1::RegisterType(std::string_view name, const TypeInfoRecord* record) {
  if (record == nullptr) return;
  // The list keeps the type-list order; Qt's own sorting would compare case.
  typeModel_->Add({name, record});
}
