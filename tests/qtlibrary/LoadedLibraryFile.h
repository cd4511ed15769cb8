// SPDX-License-Identifier: MIT
// A Qt library or plugin read the loaded way: the system's loader maps it (a plugin comes
// through QPluginLoader), its load-time code runs, and Qt's front end reads its live
// meta-objects. Only tests do this, as the oracle of the reading from the file's bytes.
#pragma once

#include "MetaObjectModel.h"

#include <string>

// The exported meta-objects of the file at `path` (a plugin's instance's class first, with its
// IID and metadata), each with its chain of ancestors. The file stays loaded. A file that
// cannot be loaded throws std::runtime_error.
MetaObjectList LoadLibraryFile(const std::string& path);
