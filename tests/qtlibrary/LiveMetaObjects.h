// SPDX-License-Identifier: MIT
// The Qt front end of the meta-object model: live QMetaObjects, of Qt's modules or of a library
// a test loaded, read into plain data for the one builder. The product reads meta-objects from
// the files' bytes; the tests hold that reading to this one.
#pragma once

#include "MetaObjectModel.h"

#include <QMetaObject>

#include <set>
#include <string>
#include <vector>

struct ListedMetaObject {
  std::string Unit;  // the module or library that declares it: "QtWidgets", "libshapes.so"
  MetaObjectKind Kind;
  const QMetaObject* MetaObject;
  // Name and value pairs shown after the meta-object's own class info: a plugin's IID and
  // metadata, which Qt keeps apart from its instance's meta-object.
  MetaClassInfo MoreClassInfo = {};
};

// Every listed meta-object as it is, and each ancestor none of them is, once: under its Qt
// module for one of Qt's public classes, otherwise under the file of the shared library that
// holds it. An enum is unsigned where `unsignedEnums` names it ("Qt::KeyboardModifier") or
// where Qt's meta type of it says so; signed where that meta type says so.
MetaObjectList ReadLiveMetaObjects(const std::vector<ListedMetaObject>& listed,
                                   const std::set<std::string>& unsignedEnums = {});
