// The program entry: the GUI library, the framework, the main window, the message loop.
#include "MessageBoxNotices.h"
#include "UCompGlobal.h"
#include "Unit1.h"

#include "EndOfRun.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QWindow>
#include <QTimer>

#include <cstdlib>

namespace {

// The command line is not looked at: the application gets the program's name only.
int ArgumentCount = 1;
char* Arguments[2] = {nullptr, nullptr};
QApplication* Application = nullptr;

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

int main(int, char** argv) {
  Arguments[0] = argv[0];
  Application = new QApplication(ArgumentCount, Arguments);
  PrepareQtGlobals();
  InstallMessageBoxNotices();
  AtEndOfRun(ShutDownGuiLibrary);
  FrameworkStartup();
  // The program's title outside its windows. It is the application name, not a display name,
  // which the windowing system would append to every window title.
  QGuiApplication::setApplicationName("Kaleidex");
  new TForm1();  // becomes Form1
  Form1->show();
  const int status = QApplication::exec();
  // Through std::exit, so that the end-of-run procedures run newest first.
  std::exit(status);
}
