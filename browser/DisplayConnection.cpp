// SPDX-License-Identifier: MIT
#include "DisplayConnection.h"

#include <QApplication>
#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct HeldMessage {
  QtMsgType Type;
  const char* File;  // the context's texts are Qt's literals, valid for the whole run
  int Line;
  const char* Function;
  const char* Category;
  QString Text;
};

std::vector<HeldMessage> Held;

std::string DisplayVariable(const char* name) {
  const QByteArray value = qgetenv(name);
  return value.isEmpty() ? std::string(name) + " is not set" : std::string(name) + " is '" + value.toStdString() + "'";
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    Held.push_back({type, context.file, context.line, context.function, context.category, text});
    return;
  }
  // The one fatal error of a starting application object: no platform could open a display.
  std::fprintf(stderr, "kaleidex: cannot open the display (%s, %s)\n", DisplayVariable("DISPLAY").c_str(),
               DisplayVariable("WAYLAND_DISPLAY").c_str());
  std::fflush(stderr);
  std::_Exit(1);  // nothing of the half-made application object may run
}

}  // namespace

QApplication* OpenDisplay(int& argc, char** argv) {
  const QtMessageHandler previous = qInstallMessageHandler(HoldMessage);
  auto* application = new QApplication(argc, argv);
  qInstallMessageHandler(previous);
  for (const HeldMessage& message : Held)
    previous(message.Type, QMessageLogContext(message.File, message.Line, message.Function, message.Category),
             message.Text);
  Held.clear();
  return application;
}
