// SPDX-License-Identifier: MIT
// What a shared library's ELF file says about it before anything of it is loaded: what it
// needs, which Qt versions it asks for, and which meta-objects it exports.
#pragma once

#include "LibraryFileError.h"

#include <string>
#include <vector>

struct ElfExports {
  // The mangled names of the exported staticMetaObject data symbols, in symbol-table order,
  // with the class or namespace each belongs to.
  struct MetaObjectSymbol {
    std::string Symbol;
    std::string ClassName;
  };
  std::vector<MetaObjectSymbol> MetaObjects;
  bool Plugin = false;               // it exports qt_plugin_instance
  std::vector<std::string> Needed;   // its DT_NEEDED entries
  // The newest "Qt_6.N" symbol version it asks of a Qt 6 library; -1 when it asks none.
  int NewestQt6Minor = -1;
};

// Reads `path`, which is known to be a regular file. A file that is not an ELF shared library
// of this machine's kind, or whose tables are cut short or broken, throws LibraryFileError.
ElfExports ReadElfExports(const std::string& path);

// "Class::staticMetaObject" demangled gives "Class"; any other symbol an empty string.
std::string MetaObjectClassOfSymbol(const char* mangled);
