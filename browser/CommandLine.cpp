// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include "LibraryFileError.h"
#include "MessageText.h"
#include "Unit1.h"
#include "TextRules.h"

#include <QCommandLineParser>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kProgram = "kaleidex";

struct Parser {
  QCommandLineParser parser;
  QCommandLineOption help{{"h", "help"}, "Displays help on commandline options."};
  QCommandLineOption version{{"v", "version"}, "Displays version information."};
  QCommandLineOption library{"library",
                             "Start on LIBRARY: class (the class library, the default), qt (Qt's own meta-objects) or "
                             "the path of a Qt 6 shared library or plugin (anything with a slash, or an existing "
                             "file), whose meta-objects are read from the file's bytes.",
                             "LIBRARY"};

  Parser() {
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(library);
    // Qt's programs take one dash before a long option (-platform), so a stray one reads as a
    // whole word, not as a cluster of letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        "Shows what run-time type information says about the types of a library, the GUI class\n"
        "library, Qt's own meta-objects or a Qt library or plugin on disk: a sorted type list and a\n"
        "plain-text description of the one picked.\n"
        "Qt's own options, such as -platform and -style, are passed to Qt.\n"
        "A library file, named here or opened with Library > Open Library, is only read, never\n"
        "loaded: nothing of it runs.");
    parser.addPositionalArgument("NAME", "Start with the type NAME shown (matched ignoring case).", "[NAME]");
  }

  // The help text under the program's name rather than the path it was started by.
  QString HelpText() const {
    QString text = parser.helpText();
    const qsizetype end = text.indexOf('\n');
    return QStringLiteral("Usage: %1 [options] [NAME]").arg(kProgram) + text.mid(end);
  }
};

StartRequest Exit(int status, QString output, QString error = {}) {
  StartRequest request;
  request.ExitStatus = status;
  request.Output = std::move(output);
  request.Error = std::move(error);
  return request;
}

StartRequest UsageError(const QString& message) {
  return Exit(2, {}, QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n").arg(kProgram, message));
}

// The options that Qt's application object and its platforms take out of the arguments, with
// one dash or two; a few of them also as -option=value.
enum class QtOption { None, Flag, WithValue };

QtOption QtOptionOf(const QString& argument) {
  static const QStringList kWithValue = {
      "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon", "qwindowtitle",
      "session", "style", "stylesheet", "display", "geometry", "title", "icon", "name", "visual"};
  static const QStringList kWithJoinedValue = {"style", "stylesheet", "qmljsdebugger", "dialogs", "fontengine"};
  static const QStringList kFlags = {"reverse", "widgetcount", "testability", "nograb", "dograb", "sync", "cmap"};
  if (!argument.startsWith('-') || argument == QLatin1String("-")) return QtOption::None;
  const QString word = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
  const qsizetype equals = word.indexOf('=');
  if (equals >= 0) return kWithJoinedValue.contains(word.left(equals)) ? QtOption::Flag : QtOption::None;
  if (kWithValue.contains(word)) return QtOption::WithValue;
  return kFlags.contains(word) ? QtOption::Flag : QtOption::None;
}

}  // namespace

QStringList WithoutQtOptions(const QStringList& rawArguments) {
  QStringList left;
  for (qsizetype i = 0; i < rawArguments.size(); ++i) {
    const QString& argument = rawArguments[i];
    if (argument == QLatin1String("--")) {
      left << rawArguments.mid(i);
      break;
    }
    switch (QtOptionOf(argument)) {
      case QtOption::None: left << argument; break;
      case QtOption::Flag: break;
      case QtOption::WithValue: ++i; break;  // and its value
    }
  }
  return left;
}

StartRequest ParseStartArguments(const QStringList& arguments) {
  Parser p;
  if (!p.parser.parse(arguments)) return UsageError(p.parser.errorText());
  if (p.parser.isSet(p.help)) return Exit(0, p.HelpText());
  if (p.parser.isSet(p.version)) return Exit(0, QStringLiteral("%1 %2\n").arg(kProgram, KALEIDEX_VERSION));
  const QStringList names = p.parser.positionalArguments();
  if (names.size() > 1) return UsageError(QStringLiteral("one type name at most, not %1").arg(names.size()));
  StartRequest request;
  request.Library = WindowLibraries().Listed().front().Source;
  if (p.parser.isSet(p.library)) {
    const std::optional<LibraryChoice> choice = WindowLibraries().Choose(QFile::encodeName(p.parser.value(p.library)).toStdString());
    if (!choice) return UsageError(QStringLiteral("unknown library '%1'").arg(p.parser.value(p.library)));
    try {
      request.Library = WindowLibraries().Open(*choice);
    } catch (const LibraryFileError& error) {
      const std::string message = EscapedControlCharacters(error.what());
      return Exit(1, {}, QStringLiteral("%1: %2\n").arg(kProgram, QFile::decodeName(message.c_str())));
    }
  }
  if (names.isEmpty()) return request;
  // The list's own lookup: the first name equal ignoring case.
  LibrarySource& library = *request.Library;
  const std::size_t at = library.Find(names.front().toLatin1().toStdString());
  if (at < library.TypeCount()) {
    const std::string_view name = library.TypeName(at);
    request.TypeName = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    return request;
  }
  const std::string name = EscapedControlCharacters(names.front().toStdString());
  return Exit(2, {}, QStringLiteral("%1: no type named '%2'\n").arg(kProgram, QString::fromStdString(name)));
}

std::optional<int> AnswerStartRequest(const StartRequest& request) {
  if (!request.Output.isEmpty()) std::fputs(request.Output.toLocal8Bit().constData(), stdout);
  if (!request.Error.isEmpty()) std::fputs(request.Error.toLocal8Bit().constData(), stderr);
  if (!request.ExitStatus) return std::nullopt;
  errno = 0;
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return request.ExitStatus;
  const int error = errno;
  std::fprintf(stderr, "%s: cannot write to standard output%s%s\n", kProgram, error != 0 ? ": " : "",
               error != 0 ? std::strerror(error) : "");
  return 1;
}

void ShowStartType(TForm1& form, const StartRequest& request) {
  if (request.Library && request.Library.get() != &form.ShownLibrary()) form.ShowAnyLibrary(request.Library);
  if (!request.TypeName.isEmpty()) form.SelectTypeByName(request.TypeName);
}
