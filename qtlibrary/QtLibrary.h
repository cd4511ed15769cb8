// The Qt library: Qt's own run-time type information, the meta-objects of QtCore, QtGui and
// QtWidgets, as records of the same format as the class library's. Nothing is built before
// the first call, and describing needs no display.
#pragma once

#include "CatalogEntry.h"
#include "TypeInfoBuilder.h"

#include <string>
#include <vector>

// Every record: the classes, gadgets and namespaces, their enumerators and flags types, and
// the types their properties use. Built on the first call.
const TypeInfoBlock& QtLibraryTypes();

// The type list: each class, gadget and namespace by its name and each enumerator and flags
// type by its qualified name ("QSizePolicy::Policy"), A to Z ignoring case.
const std::vector<CatalogEntry>& QtLibraryCatalog();

// How the library is called in menus and messages: "Qt" and the version built against.
std::string QtLibraryTitle();
