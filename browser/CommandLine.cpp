// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include "LibraryFileError.h"
#include "Unit1.h"
#include "MessageText.h"
#include "TextRules.h"

#include <QCommandLineParser>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Turns the program's arguments into a StartRequest and carries it out. One function strips the
// options Qt consumes, and the parser turns arguments into either a finished outcome, with exit
// status and text, or a library and type to start with. Parsing prints nothing and touches no
// form: printing and the final exit status come from AnswerStartRequest, and ShowStartType applies
// the choice to the form. An unset ExitStatus is the signal to go on to the window.
constexpr const char* kProgram = "kaleidex";

struct Parser {
  QCommandLineParser parser;
  QCommandLineOption help{{"h", "help"}, "Displays help on commandline options."};
  QCommandLineOption version{{"V", "version"}, "Displays version information."};
  QCommandLineOption library{"library",
                             "Start on LIBRARY: class (the class library, the default), qt (Qt's own meta-objects) or "
                             "the path of a Qt 6 shared library or plugin or of a Qt installation's folder "
                             "(anything with a slash, or an existing file or folder), whose meta-objects are read "
                             "from the files' bytes.",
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
    parser.addPositionalArgument("PATH",
                                 "Start on the Qt 6 shared library or plugin at PATH, as with --library: a word "
                                 "with a slash, or one that names an existing file or folder.",
                                 "[PATH]");
    parser.addPositionalArgument("NAME",
                                 "Start with the type NAME shown (matched ignoring case): any other word, and every "
                                 "word after '--'.",
                                 "[NAME]");
  }

  // The help text under the program's name rather than the path it was started by.
  QString HelpText() const {
    QString text = parser.helpText();
    const qsizetype end = text.indexOf('\n');
    return QStringLiteral("Usage: %1 [options] [PATH] [NAME]").arg(kProgram) + text.mid(end);
  }
};

StartRequest Exit(int status, QString output, QString error = {}) {
  StartRequest request;
  request.ExitStatus = status;
  request.Output = std::move(output);
  request.Error = std::move(error);
  return request;
}

// What is wrong, on one line whatever the words it quotes hold, and where to read more.
StartRequest UsageError(const QString& message) {
  const QString line = QString::fromLocal8Bit(EscapedControlCharacters(message.toLocal8Bit().toStdString()));
  return Exit(2, {}, QStringLiteral("%1: %2\nTry '%1 --help'.\n").arg(kProgram, line));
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
  // With a joined value the whole option is one argument, so it counts as a Flag: "-style=fusion"
  // gives the word "style=fusion", the name "style" is in the joined list, and nothing after it is
  // skipped. "-platform=x" is not in that list and stays for the program's own parser.
  const QString word = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
  const qsizetype equals = word.indexOf('=');
  if (equals >= 0) return kWithJoinedValue.contains(word.left(equals)) ? QtOption::Flag : QtOption::None;
  if (kWithValue.contains(word)) return QtOption::WithValue;
  return kFlags.contains(word) ? QtOption::Flag : QtOption::None;
}

// How many arguments follow the "--" that ends the options (one after --library is its value).
qsizetype ArgumentsAfterOptionsEnd(const QStringList& arguments) {
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == QLatin1String("--library") || arguments[i] == QLatin1String("-library"))
      ++i;
    else if (arguments[i] == QLatin1String("--"))
      return arguments.size() - i - 1;
  }
  return 0;
}

// The library the command line names, by --library or by a word that is a path, and the words
// left, which are type names; or what is wrong with them.
struct StartWords {
  std::optional<LibraryChoice> Library;
  QStringList Names;
  QString Wrong;  // empty: nothing
};

StartWords ReadWords(const Parser& p, const QStringList& arguments) {
  StartWords words;
  QString libraryWord;
  if (p.parser.isSet(p.library)) {
    libraryWord = "--library " + p.parser.value(p.library);
    words.Library = WindowLibraries().Choose(QFile::encodeName(p.parser.value(p.library)).toStdString());
    if (!words.Library) words.Wrong = QStringLiteral("unknown library '%1'").arg(p.parser.value(p.library));
  }
  const QStringList positional = p.parser.positionalArguments();
  const qsizetype optionWords = positional.size() - ArgumentsAfterOptionsEnd(arguments);
  for (qsizetype i = 0; i < positional.size() && words.Wrong.isEmpty(); ++i) {
    const std::optional<LibraryChoice> path =
        i < optionWords ? WindowLibraries().ChoosePath(QFile::encodeName(positional[i]).toStdString()) : std::nullopt;
    if (!path) {
      words.Names << positional[i];
    } else if (!libraryWord.isEmpty()) {
      words.Wrong = QStringLiteral("one library at most, not '%1' and '%2'").arg(libraryWord, positional[i]);
    } else {
      libraryWord = positional[i];
      words.Library = path;
    }
  }
  return words;
}

}  // namespace

QStringList WithoutQtOptions(const QStringList& rawArguments) {
  QStringList left;
  for (qsizetype i = 0; i < rawArguments.size(); ++i) {
    const QString& argument = rawArguments[i];
    // Everything from "--" on is copied unchanged, so a later word that merely looks like a Qt
    // option is kept as a positional argument.
    if (argument == QLatin1String("--")) {
      left << rawArguments.mid(i);
      break;
    }
    switch (QtOptionOf(argument)) {
      case QtOption::None: left << argument; break;
      case QtOption::Flag: break;
      // When the option comes last, without a value, this step just moves past the end and the
      // loop stops.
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
  const StartWords words = ReadWords(p, arguments);
  const QStringList& names = words.Names;
  if (names.size() > 1) return UsageError(QStringLiteral("one type name at most, not %1").arg(names.size()));
  if (!words.Wrong.isEmpty()) return UsageError(words.Wrong);
  StartRequest request;
  request.Library = WindowLibraries().Listed().front().Source;
  if (words.Library) {
    try {
      request.Library = WindowLibraries().Open(*words.Library);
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
  return UsageError(QStringLiteral("no type named '%1'").arg(QString::fromStdString(name)));
}

std::optional<int> AnswerStartRequest(const StartRequest& request) {
  if (!request.Output.isEmpty()) std::fputs(request.Output.toLocal8Bit().constData(), stdout);
  if (!request.Error.isEmpty()) std::fputs(request.Error.toLocal8Bit().constData(), stderr);
  if (!request.ExitStatus) return std::nullopt;
  // Cleared first so that an older error is not reported as the reason. If the flush succeeds but
  // the stream already carries an error, errno can still be 0, and the message then gives no
  // reason.
  errno = 0;
  // Output may sit in the buffer until this flush, so a full disk or closed pipe can first show up
  // here; the status then becomes 1, even for a --help that would have given 0.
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
