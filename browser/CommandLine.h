// SPDX-License-Identifier: MIT
// The program's command line: help and version, and the type to show at start. Qt's own
// options (-platform, -style, ...) are Qt's: QApplication takes them before this looks.
#pragma once

#include "TypeLibraries.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class TForm1;

struct StartRequest {
  std::optional<int> ExitStatus;  // set: end with this status at once, no window opened
  QString Output;                 // for standard output (help, version)
  QString Error;                  // for standard error
  QString TypeName;               // the list name of the type to show first; empty: none
  std::shared_ptr<LibrarySource> Library;  // the library the window starts on
};

// The program's arguments without the GUI library's own options (-platform offscreen,
// -style=Fusion, --reverse, ...), as the GUI library takes them out. The arguments are read
// before the GUI library starts, since that needs a display; "--" ends the options there too.
QStringList WithoutQtOptions(const QStringList& rawArguments);

// What the arguments Qt leaves over ask for. A word that is no option is the library when it is
// a path (LibraryPathNamed), otherwise a type name; every word after "--" is a type name. An
// unknown option or library, more than one library or name, or a name no type of the chosen
// library's list has (matched ignoring case) gives a message and exit status 2. A library file
// is opened here; one that cannot be shown gives its message and exit status 1.
StartRequest ParseStartArguments(const QStringList& arguments);

// Writes what a request has to say to standard output and standard error: its exit status when
// it ends the program here, 1 when standard output could not take it.
std::optional<int> AnswerStartRequest(const StartRequest& request);

// Switches the new main window to the requested library, as its Library menu would, and shows
// the requested type, as a pick in the list would.
void ShowStartType(TForm1& form, const StartRequest& request);
