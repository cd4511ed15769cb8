// SPDX-License-Identifier: MIT
// A Qt 6 library or plugin on disk, shown as a library of its own: its meta-objects read from
// the file's bytes, never by loading it, so nothing of the file runs; its ancestors among Qt's
// classes as the Qt library of this machine has them; its records from the builder of every
// Qt-made library.
#pragma once

#include "CatalogEntry.h"
#include "LibraryFileError.h"
#include "MetaObjectLibrary.h"
#include "MetaObjectModel.h"

#include <memory>
#include <string>

struct FileMetaObjects;

class QtLibraryFile {
 public:
  // Reads the file at `path` and builds its records: the file comes back whole, or whatever
  // makes it unfit is a LibraryFileError, one line that names the file as given and the cause.
  // A folder is a Qt installation (QtInstallationAt): every module library in it, shown like
  // the Qt library.
  static std::unique_ptr<QtLibraryFile> Open(const std::string& path);
  // The meta-objects of the file with the ancestors it takes from Qt, as the records are built
  // from them; `read`, where given, gets what else the file tells (its List left empty).
  static MetaObjectList ReadMetaObjects(const std::string& path, FileMetaObjects* read = nullptr);
  QtLibraryFile(const QtLibraryFile&) = delete;
  QtLibraryFile& operator=(const QtLibraryFile&) = delete;

  const std::string& Path() const { return path_; }
  // The library's name in menus and documents: the file's name, the Qt it was built with and,
  // for another machine's file, its architecture: "libqgif.so (Qt 6.8, AArch64)".
  const std::string& Title() const { return title_; }
  // The type list, A to Z ignoring case.
  const std::vector<CatalogEntry>& Catalog() const { return library_.Catalog; }
  // One line for each meta-object of the file left out of the list.
  const std::vector<std::string>& Notices() const { return notices_; }

 private:
  QtLibraryFile(std::string path, std::string title) : path_(std::move(path)), title_(std::move(title)) {}
  static std::unique_ptr<QtLibraryFile> OpenInstallation(const std::string& path);
  void Build(const MetaObjectList& list);

  std::string path_, title_;
  std::vector<std::string> notices_;
  MetaObjectLibrary library_;
};

// The title of a file's library, as Title() gives it.
std::string LibraryFileTitle(const FileMetaObjects& read);

struct QtInstallationRead;
// The title of a Qt installation's library: its Qt version and, when it is not this machine's,
// its architecture: "Qt 6.8.2, AArch64".
std::string QtInstallationTitle(const QtInstallationRead& read);
