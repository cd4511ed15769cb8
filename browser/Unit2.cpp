// SPDX-License-Identifier: MIT
#include "Unit2.h"

#include "DialogFrame.h"
#include "FocusMark.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

// Builds the About box: a read-only memo fills the whole fixed-size dialog, and an OK button lies
// over its lower right part. The constructor joins the entries of this array into the memo's text,
// centres each line and then places the dialog on the primary screen. The array's size is repeated
// in the header, so both change together when a line is added; a spare entry would be a null
// pointer and show as a blank line.
const std::array<const char*, 11> AboutText = {
    "",
    "Kaleidex started as a side project: I wanted",
    "to see how much the platform's run-time type",
    "information reveals about a type. Here it is.",
    "",
    "If you find it useful, or find something it",
    "gets wrong, I would be glad to hear from you.",
    "Please send me your comments.",
    "",
    "With kind regards,",
    "the author of Kaleidex",
};

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
  setObjectName("Form2");
  setWindowTitle("Kaleidex Version " KALEIDEX_VERSION);
  // A dialog border of fixed size without title-bar buttons.
  MakeButtonlessDialog(this);
  // Pixel sizes, not point sizes, keep the text in proportion to the pixel geometry below at any
  // screen resolution.
  QFont font("MS Sans Serif");
  font.setPixelSize(11);
  setFont(font);
  setFixedSize(450, 276);

  Memo1 = new QTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setGeometry(0, 0, 450, 276);
  Memo1->setReadOnly(true);
  Memo1->setAcceptRichText(false);
  Memo1->setTabChangesFocus(true);
  QFont memoFont("MS Sans Serif");
  memoFont.setPixelSize(15);
  Memo1->setFont(memoFont);
  Memo1->setAccessibleName("About Kaleidex");
  QStringList lines;
  for (const char* line : AboutText) lines << QString::fromLatin1(line);
  Memo1->setPlainText(lines.join('\n'));
  // Each joined line is a text block of its own, and the alignment belongs to the block. The loop
  // has to follow setPlainText, which replaces the blocks and their formats.
  for (QTextBlock block = Memo1->document()->begin(); block.isValid(); block = block.next()) {
    QTextCursor cursor(block);
    QTextBlockFormat format = cursor.blockFormat();
    format.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(format);
  }

  Button1 = new QPushButton("OK", this);
  Button1->setObjectName("Button1");
  Button1->setGeometry(358, 234, 75, 25);
  Button1->setDefault(true);
  Button1->setAutoDefault(true);
  // The button's rectangle, 358..433 by 234..259, lies inside the memo's, so it must stay above
  // the memo to be seen and clicked.
  Button1->raise();
  // The default button's look is the style's focus look as well; the mark tells them apart.
  ShowFocusMark(Button1, 3);
  connect(Button1, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  setTabOrder(Memo1, Button1);

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // The available area leaves out task bars and the like. With 1920 x 1040 at the origin the
    // centre is (959, 519), and half of 450 x 276 taken off puts the corner at (734, 381). The
    // size must be fixed before this.
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
}
