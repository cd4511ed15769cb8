// The program entry: the command line, the GUI library, the framework, the main window, the
// message loop.
#include "ApplicationIdentity.h"
#include "CommandLine.h"
#include "DisplayConnection.h"
#include "MessageBoxNotices.h"
#include "UCompGlobal.h"
#include "Unit1.h"

#include "EndOfRun.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QWindow>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// QApplication keeps both for the whole run; it takes Qt's own options out of them.
int ArgumentCount = 0;
QApplication* Application = nullptr;

QStringList RawArguments(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

// Qt builds some of its globals on first use and frees them in the order they were built.
// Built before the end-of-run procedures are registered, they outlive them, so that the main
// window can still be freed there when Exit ends the program from inside the message loop.
void PrepareQtGlobals() {
  // The accessibility look-up of a class that no built-in factory knows reaches the plugin
  // tables, as the main window's does when it is freed.
  QTimer probe;
  QAccessible::queryAccessibleInterface(&probe);
  // A freed window asks for the current OpenGL context, whose per-thread store is built by the
  // first such question: once a dialog has come and gone, the main window's menus ask it again
  // when they are freed. The font caches' per-thread stores are built first, so that they
  // still stand when the threads' stores are cleared at the very end.
  QFontMetrics(QFont()).height();
  { QWindow window; }
}

// The GUI library's own end of run: the main window first, then the application object.
void ShutDownGuiLibrary() {
  delete Form1;
  delete Application;
  Application = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  // Every argument is checked before the GUI library starts, since that needs a display.
  const StartRequest request = ParseStartArguments(WithoutQtOptions(RawArguments(argc, argv)));
  if (const std::optional<int> status = AnswerStartRequest(request)) return *status;
  ArgumentCount = argc;
  Application = OpenDisplay(ArgumentCount, argv);
  PrepareQtGlobals();
  InstallMessageBoxNotices();
  AtEndOfRun(ShutDownGuiLibrary);
  FrameworkStartup();
  SetApplicationIdentity();
  new TForm1();  // becomes Form1
  ShowStartType(*Form1, request);
  Form1->show();
  const int status = QApplication::exec();
  // Through std::exit, so that the end-of-run procedures run newest first.
  std::exit(status);
}
