// SPDX-License-Identifier: MIT
// The program entry: the command line, the GUI library, the framework, the main window, the
// message loop.
#include "ApplicationIdentity.h"
#include "CommandLine.h"
#include "DisplayConnection.h"
#include "MessageBoxNotices.h"
#include "UCompGlobal.h"
#include "Unit1.h"

#include "EndOfRun.h"

#include <QApplication>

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
  InstallMessageBoxNotices();
  AtEndOfRun(ShutDownGuiLibrary);
  FrameworkStartup();
  SetApplicationIdentity();
  new TForm1();  // becomes Form1
  ShowStartType(*Form1, request);
  Form1->show();
  const int status = QApplication::exec();
  // The end-of-run procedures run newest first, before the libraries' own statics go.
  EndRun(status);
}
