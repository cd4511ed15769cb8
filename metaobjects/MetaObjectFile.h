// SPDX-License-Identifier: MIT
// A Qt 6 library's or plugin's meta-objects read from its file's bytes, never by running it:
// every exported staticMetaObject and, for a plugin, the class its metadata names, with the
// ancestors of theirs that the file holds.
#pragma once

#include "ElfImage.h"
#include "MetaObjectModel.h"

#include <string>
#include <string_view>
#include <vector>

struct FileMetaObjects {
  MetaObjectList List;
  std::string FileName;  // the file's own name, the unit of what it declares
  // The Qt 6 minor version it was built with, where the file tells it: a plugin's metadata, or
  // the newest "Qt_6.N" symbol version it asks of Qt; -1 when nothing tells it.
  int QtMinor = -1;
  std::vector<std::string> QtLibraries;  // the Qt 6 libraries it needs: "libQt6Core.so.6"
  // One line for each meta-object left out, naming the file and why.
  std::vector<std::string> Notices;
  std::uint16_t Machine = 0;
  bool Is64Bit = true;
  bool BigEndian = false;
};

// Reads the file at `path` (ElfImage::Read). A file that is not a Qt 6 library or plugin, has
// a meta-object revision this reader does not know, or exports no meta-objects throws
// LibraryFileError, one line naming the file and the cause.
FileMetaObjects ReadFileMetaObjects(const std::string& path);
FileMetaObjects ReadFileMetaObjects(const ElfImage& image);

// The newest "Qt_6.N" symbol version that the file needs of a Qt 6 library or defines; -1 for
// none.
int NewestQt6Minor(const ElfImage& image);

// "QtWidgets" for "libQt6Widgets.so.6"; empty for a library that is not one of Qt 6's.
std::string QtModuleOfLibrary(std::string_view library);

// Names the notify signals that moc left to be found by name in an ancestor ("implicitWidthChanged"
// becomes "implicitWidthChanged()"), as Qt finds them: a signal of that name without
// parameters, nearest first, else one whose one parameter is of the property's type. A reader
// that adds ancestors calls it again once they are in.
void ResolveNotifySignals(MetaObjectList& list);
