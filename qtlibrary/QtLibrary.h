// SPDX-License-Identifier: MIT
// The Qt library: Qt's own run-time type information, the public meta-objects of every
// installed Qt module, as records of the same format as the class library's. Nothing is built
// or opened before the first call, and describing needs no display.
#pragma once

#include "CatalogEntry.h"
#include "LiveMetaObjects.h"
#include "TypeInfoBuilder.h"

#include <string>
#include <vector>

// Every record: the classes, gadgets and namespaces, their enumerators and flags types, and
// the types their properties use. Built on the first call.
const TypeInfoBlock& QtLibraryTypes();

// The type list: each class, gadget and namespace by its name and each enumerator and flags
// type by its qualified name ("QSizePolicy::Policy"), A to Z ignoring case.
const std::vector<CatalogEntry>& QtLibraryCatalog();

// The meta-objects the records are built from, each with its module, in the order of the
// modules; and one line for each module whose library could not be opened.
const std::vector<ListedMetaObject>& QtLibraryMetaObjects();
const std::vector<std::string>& QtLibraryNotices();

// How the library is called in menus and messages: "Qt" and the version built against.
std::string QtLibraryTitle();
