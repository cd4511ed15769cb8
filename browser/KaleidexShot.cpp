// kaleidex-shot OUT.png [TYPE]: builds the real main window, shows TYPE (TButton by default)
// and writes a picture of the window. kaleidex-shot --about OUT.png pictures the About box.
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>
#include <QPixmap>

#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: kaleidex-shot OUT.png [TYPE]\n       kaleidex-shot --about OUT.png\n");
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
  window.SelectTypeByName(QString::fromLocal8Bit(argc == 3 ? argv[2] : "TButton"));
  if (window.SelectedTypeIndex() < 0) {
    std::fprintf(stderr, "kaleidex-shot: no type named %s\n", argv[2]);
    return 1;
  }
  QApplication::processEvents();
  if (!window.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "kaleidex-shot: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
