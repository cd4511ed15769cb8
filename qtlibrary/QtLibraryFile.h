// SPDX-License-Identifier: MIT
// A Qt 6 library or plugin on disk, shown as a library of its own: its list from the meta-objects
// the file exports (and a plugin's instance), its records from the loaded meta-objects through
// the builder of every Qt-made library. Opening loads the file and so runs its load-time code:
// only a file the user named is opened, by its own path, never through a search.
#pragma once

#include "CatalogEntry.h"
#include "LibraryFileError.h"
#include "LiveMetaObjects.h"
#include "MetaObjectLibrary.h"

#include <memory>
#include <string>
#include <vector>

class QPluginLoader;

class QtLibraryFile {
 public:
  // Checks the file at `path`, then loads it and builds its records: the file comes back
  // whole, or whatever makes it unfit is a LibraryFileError, one line that names the file as
  // given and the cause. A file that fails the checks is not loaded.
  static std::unique_ptr<QtLibraryFile> Open(const std::string& path);
  ~QtLibraryFile();
  QtLibraryFile(const QtLibraryFile&) = delete;
  QtLibraryFile& operator=(const QtLibraryFile&) = delete;

  const std::string& Path() const { return path_; }
  // The file's name: the library's name in menus and the unit of its types.
  const std::string& Title() const { return title_; }
  // The type list, A to Z ignoring case.
  const std::vector<CatalogEntry>& Catalog() const { return library_.Catalog; }

 private:
  QtLibraryFile(std::string path, std::string title);
  void LoadPlugin(const std::string& loadPath);
  void BuildRecords();

  std::string path_, title_;
  std::vector<ListedMetaObject> listed_;
  std::unique_ptr<QPluginLoader> plugin_;
  MetaObjectLibrary library_;
};
