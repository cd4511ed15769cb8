// SPDX-License-Identifier: MIT
// The Qt library: Qt's own run-time type information, the public meta-objects of every Qt 6
// module installed in the folder where the running Qt keeps its libraries, read from the
// modules' bytes (nothing of them is loaded beyond the Qt the program links), as records of the
// same format as the class library's. Nothing is read before the first call, and describing
// needs no display.
#pragma once

#include "CatalogEntry.h"
#include "MetaObjectLibrary.h"
#include "MetaObjectModel.h"
#include "TypeInfoBuilder.h"

#include <string>
#include <vector>

// Every record: the classes, gadgets and namespaces, their enumerators and flags types, and
// the types their properties use. Built on the first call.
const TypeInfoBlock& QtLibraryTypes();

// The type list: each class, gadget and namespace by its name and each enumerator and flags
// type by its qualified name ("QSizePolicy::Policy"), A to Z ignoring case.
const std::vector<CatalogEntry>& QtLibraryCatalog();

// The same type list with each name's records built when it is asked (MetaObjectRecords):
// the modules are read on the first call, no record is built before a name is asked.
MetaObjectRecords& QtLibraryRecords();

// The meta-objects the records are built from, each public one under its module, A to Z by
// module; and one line for each module whose library could not be read. A module that is not
// installed is simply not there.
const MetaObjectList& QtLibraryMetaObjects();
const std::vector<std::string>& QtLibraryNotices();

// How the library is called in menus and messages: "Qt" and the version of the machine's Qt.
std::string QtLibraryTitle();

// Tests only, before the first use: the Qt library is read from `folder` instead of the running
// Qt's library folder (the metatypes files and headers stay the running Qt's).
void ReadQtLibraryFromFolderForTests(const std::string& folder);
