// SPDX-License-Identifier: MIT
// kaleidex-shot [--qt] [--dark] [--fit] [--size WxH] OUT.png [TYPE]: builds the real main
// window, shows TYPE (TButton by default; QPushButton in the Qt library, --qt) and writes a
// picture of the window. --dark gives the application a dark palette first, as a dark desktop
// does; --fit fits the list to its longest name; --size resizes the window's client area.
// kaleidex-shot --about OUT.png pictures the About box. Qt's scale factor comes from
// QT_SCALE_FACTOR, as for the program.
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>
#include <QPalette>
#include <QPixmap>
#include <QStyleFactory>

#include <cstdio>
#include <optional>
#include <string_view>

namespace {

struct ShotRequest {
  bool Qt = false;
  bool Dark = false;
  bool Fit = false;
  QSize Size;
  const char* Out = nullptr;
  const char* Type = nullptr;
};

std::optional<ShotRequest> ParseShotRequest(int argc, char** argv) {
  ShotRequest request;
  int i = 1;
  for (; i < argc && std::string_view(argv[i]).starts_with("--"); ++i) {
    const std::string_view option(argv[i]);
    if (option == "--qt") {
      request.Qt = true;
    } else if (option == "--dark") {
      request.Dark = true;
    } else if (option == "--fit") {
      request.Fit = true;
    } else if (option == "--size" && i + 1 < argc) {
      int width = 0;
      int height = 0;
      if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) return std::nullopt;
      request.Size = QSize(width, height);
    } else {
      return std::nullopt;
    }
  }
  if (argc - i < 1 || argc - i > 2) return std::nullopt;
  request.Out = argv[i];
  request.Type = argc - i == 2 ? argv[i + 1] : request.Qt ? "QPushButton" : "TButton";
  return request;
}

// A dark desktop's palette: light text on dark grey, a blue highlight.
QPalette DarkPalette() {
  QPalette palette;
  const QColor window(53, 53, 53);
  const QColor base(35, 35, 35);
  const QColor text(230, 230, 230);
  palette.setColor(QPalette::Window, window);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::AlternateBase, window);
  palette.setColor(QPalette::ToolTipBase, base);
  palette.setColor(QPalette::ToolTipText, text);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::Button, window);
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, QColor(127, 127, 127));
  return palette;
}

int Usage() {
  std::fprintf(stderr,
               "usage: kaleidex-shot [--qt] [--dark] [--fit] [--size WxH] OUT.png [TYPE]\n"
               "       kaleidex-shot --about OUT.png\n");
  return 2;
}

int ShootAbout(const char* out) {
  TForm2 box;
  box.show();
  QApplication::processEvents();
  return box.grab().save(QString::fromLocal8Bit(out), "PNG") ? 0 : 1;
}

int ShootWindow(const ShotRequest& request) {
  if (request.Dark) {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setPalette(DarkPalette());
  }
  TForm1 window;
  if (request.Size.isValid()) window.resize(request.Size + QSize(0, window.height() - window.centralWidget()->height()));
  window.show();
  QApplication::processEvents();
  if (request.Qt) window.ShowLibrary(*WindowLibraries().Named("qt"));
  if (request.Fit) window.FitTypesToLongestName();
  window.SelectTypeByName(QString::fromLocal8Bit(request.Type));
  if (window.SelectedTypeIndex() < 0) {
    std::fprintf(stderr, "kaleidex-shot: no type named %s\n", request.Type);
    return 1;
  }
  QApplication::processEvents();
  if (!window.grab().save(QString::fromLocal8Bit(request.Out), "PNG")) {
    std::fprintf(stderr, "kaleidex-shot: cannot write %s\n", request.Out);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool about = argc > 1 && std::string_view(argv[1]) == "--about";
  const std::optional<ShotRequest> request = about ? std::nullopt : ParseShotRequest(argc, argv);
  if (about ? argc != 3 : !request) return Usage();
  int qtArgumentCount = 1;
  QApplication application(qtArgumentCount, argv);
  QGuiApplication::setApplicationName("Kaleidex");
  return about ? ShootAbout(argv[2]) : ShootWindow(*request);
}
