// The program entry: the command line, the GUI library, the framework, the main window, the
// message loop.
#include "ApplicationIdentity.h"
#include "CommandLine.h"
#include "MessageBoxNotices.h"
#include "UCompGlobal.h"
#include "Unit1.h"

#include "EndOfRun.h"

#include <QApplication>

#include <cstdio>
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

// Prints what a request has to say; its exit status when it ends the program here.
std::optional<int> Answer(const StartRequest& request) {
  if (!request.Output.isEmpty()) std::fputs(request.Output.toLocal8Bit().constData(), stdout);
  if (!request.Error.isEmpty()) std::fputs(request.Error.toLocal8Bit().constData(), stderr);
  return request.ExitStatus;
}

// The GUI library's own end of run: the main window first, then the application object.
void ShutDownGuiLibrary() {
  delete Form1;
  delete Application;
  Application = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (const std::optional<int> status = Answer(HelpOrVersionRequest(RawArguments(argc, argv)))) return *status;
  ArgumentCount = argc;
  Application = new QApplication(ArgumentCount, argv);
  const StartRequest request = ParseStartArguments(QApplication::arguments());
  if (const std::optional<int> status = Answer(request)) {
    delete Application;
    return *status;
  }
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
