// SPDX-License-Identifier: MIT
// kaleidex-shot OUT.png [TYPE]: builds the real main window, shows TYPE (TButton by default)
// and writes a picture of the window. kaleidex-shot --qt OUT.png [TYPE] does the same in the
// Qt library (QPushButton by default). kaleidex-shot --about OUT.png pictures the About box.
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>
#include <QPixmap>

#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
  const bool qt = argc > 1 && std::string_view(argv[1]) == "--qt";
  if (qt) {
    --argc;
    ++argv;
  }
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr,
                 "usage: kaleidex-shot [--qt] OUT.png [TYPE]\n       kaleidex-shot --about OUT.png\n");
    return 2;
  }
  int qtArgumentCount = 1;
  QApplication application(qtArgumentCount, argv);
  QGuiApplication::setApplicationName("Kaleidex");
  if (std::string_view(argv[1]) == "--about") {
    if (argc != 3) return 2;
    TForm2 box;
    box.show();
    QApplication::processEvents();
    return box.grab().save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
  }
  TForm1 window;
  window.show();
  QApplication::processEvents();
  if (qt) window.ShowLibrary(*WindowLibraries().Named("qt"));
  const char* type = argc == 3 ? argv[2] : qt ? "QPushButton" : "TButton";
  window.SelectTypeByName(QString::fromLocal8Bit(type));
  if (window.SelectedTypeIndex() < 0) {
    std::fprintf(stderr, "kaleidex-shot: no type named %s\n", type);
    return 1;
  }
  QApplication::processEvents();
  if (!window.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "kaleidex-shot: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
