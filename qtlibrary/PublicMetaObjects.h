// The public meta-objects of QtCore, QtGui and QtWidgets, as qt-metaobject-scan found them in
// the installed headers of the Qt that Kaleidex is built against.
#pragma once

#include <QMetaObject>

#include <vector>

// What declares the meta-object: a QObject class (Q_OBJECT), a gadget (Q_GADGET) or a
// namespace (Q_NAMESPACE).
enum class MetaObjectKind { Object, Gadget, Namespace };

struct PublicMetaObject {
  const char* Module;  // "QtCore", "QtGui" or "QtWidgets"
  MetaObjectKind Kind;
  const QMetaObject* MetaObject;
};

// In the order of the modules and headers scanned. Generated at build time.
const std::vector<PublicMetaObject>& PublicMetaObjects();
