// The public meta-objects of QtCore, QtGui and QtWidgets, as qt-metaobject-scan found them in
// the installed headers of the Qt that Kaleidex is built against.
#pragma once

#include "MetaObjectLibrary.h"

#include <QMetaObject>

#include <vector>

struct PublicMetaObject {
  const char* Module;  // "QtCore", "QtGui" or "QtWidgets"
  MetaObjectKind Kind;
  const QMetaObject* MetaObject;
};

// In the order of the modules and headers scanned. Generated at build time.
const std::vector<PublicMetaObject>& PublicMetaObjects();
