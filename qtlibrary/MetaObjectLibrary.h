// SPDX-License-Identifier: MIT
// Records and a type list built from a list of meta-objects, wherever the list comes from: Qt's
// modules, or a Qt library or plugin the user opened. One builder serves every such library.
#pragma once

#include "CatalogEntry.h"
#include "TypeInfoBuilder.h"

#include <QMetaObject>

#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

// What declares the meta-object: a QObject class (Q_OBJECT), a gadget (Q_GADGET) or a
// namespace (Q_NAMESPACE).
enum class MetaObjectKind { Object, Gadget, Namespace };

struct ListedMetaObject {
  std::string Unit;  // the module or library that declares it: "QtWidgets", "libshapes.so"
  MetaObjectKind Kind;
  const QMetaObject* MetaObject;
  // Name and value pairs shown after the meta-object's own class info: a plugin's IID and
  // metadata, which Qt keeps apart from its instance's meta-object.
  std::vector<std::pair<std::string, std::string>> MoreClassInfo = {};
};

struct MetaObjectLibrary {
  TypeInfoBlock Types;
  // Each listed meta-object by its class name, each enumerator and flags type it declares by
  // its qualified name ("QSizePolicy::Policy"), a flags type also by its enum's name
  // ("Qt::AlignmentFlag"), and the built-in value types their members use ("QSize", "uint"),
  // A to Z ignoring case. Points into Types and OtherNames.
  std::vector<CatalogEntry> Catalog;
  std::deque<std::string> OtherNames;  // entry names that are not their record's name
};

// Builds the records of the listed meta-objects, of everything they declare and of the types
// their properties use. An ancestor that is not listed gets a record, so a description can
// follow the chain, but no entry. A second meta-object of a name already listed is left out.
// An enum is unsigned where Qt's meta type of it says so (when a member hands it out) or where
// `unsignedEnums` names it ("Qt::KeyboardModifier").
MetaObjectLibrary BuildMetaObjectLibrary(const std::vector<ListedMetaObject>& metaObjects,
                                         const std::set<std::string>& unsignedEnums = {});
