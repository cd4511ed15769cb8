// SPDX-License-Identifier: MIT
// Two builds of one small Qt library, KALEIDEX_VERSION 1 and 2: each class below holds one
// change from the first to the second, and is named after it; Unchanged holds none.
#pragma once

#include <QObject>
#include <QTimer>

#define VERSIONS_EXPORT Q_DECL_EXPORT
#define V2 (KALEIDEX_VERSION == 2)

class VERSIONS_EXPORT Unchanged : public QObject {
  Q_OBJECT
  Q_PROPERTY(int level READ level WRITE setLevel NOTIFY levelChanged)
  Q_CLASSINFO("Author", "Kaleidex")

 public:
  enum Mode { Idle, Running };
  Q_ENUM(Mode)
  int level() const { return 0; }
  void setLevel(int) {}
 public:
  Q_INVOKABLE double scaled(int factor, bool round = false) const { return factor + round; }
 signals:
  void levelChanged(int level);
};

#if V2
class VERSIONS_EXPORT TypeAdded : public QObject {
  Q_OBJECT
};
namespace KindChanged {
Q_NAMESPACE_EXPORT(VERSIONS_EXPORT)
}
#else
class VERSIONS_EXPORT TypeRemoved : public QObject {
  Q_OBJECT
};
class VERSIONS_EXPORT KindChanged {
  Q_GADGET
};
#endif

class VERSIONS_EXPORT BaseA {
  Q_GADGET
};
class VERSIONS_EXPORT BaseB {
  Q_GADGET
};

#if V2
class VERSIONS_EXPORT SuperclassChanged : public BaseB {
#else
class VERSIONS_EXPORT SuperclassChanged : public BaseA {
#endif
  Q_GADGET
};
#if V2
class VERSIONS_EXPORT SuperclassInserted : public QTimer {
#else
class VERSIONS_EXPORT SuperclassInserted : public QObject {
#endif
  Q_OBJECT
};

// What a class of one changed property or method defines.
#define VALUE_ACCESSORS                  \
 public:                                 \
  int value = 0;                         \
  int Value() const { return value; }    \
  void SetValue(int v) { value = v; }    \
  void Reset() { value = 0; }

class VERSIONS_EXPORT PropertyAdded {
  Q_GADGET
#if V2
  Q_PROPERTY(int value MEMBER value)
#else
#endif
  VALUE_ACCESSORS

};

class VERSIONS_EXPORT PropertyRemoved {
  Q_GADGET
#if V2
#else
  Q_PROPERTY(int value MEMBER value)
#endif
  VALUE_ACCESSORS

};

class VERSIONS_EXPORT PropertyTypeChanged {
  Q_GADGET
#if V2
  Q_PROPERTY(double value READ Scaled WRITE SetScaled)
#else
  Q_PROPERTY(int value MEMBER value)
#endif
  VALUE_ACCESSORS
  double Scaled() const { return value / 2.0; }
  void SetScaled(double v) { value = static_cast<int>(v * 2); }
};

class VERSIONS_EXPORT WriteLost {
  Q_GADGET
#if V2
  Q_PROPERTY(int value READ Value)
#else
  Q_PROPERTY(int value READ Value WRITE SetValue)
#endif
  VALUE_ACCESSORS

};

class VERSIONS_EXPORT WriteAdded {
  Q_GADGET
#if V2
  Q_PROPERTY(int value READ Value WRITE SetValue)
#else
  Q_PROPERTY(int value READ Value)
#endif
  VALUE_ACCESSORS

};

class VERSIONS_EXPORT ResetLost {
  Q_GADGET
#if V2
  Q_PROPERTY(int value READ Value)
#else
  Q_PROPERTY(int value READ Value RESET Reset)
#endif
  VALUE_ACCESSORS

};

class VERSIONS_EXPORT ResetAdded {
  Q_GADGET
#if V2
  Q_PROPERTY(int value READ Value RESET Reset)
#else
  Q_PROPERTY(int value READ Value)
#endif
  VALUE_ACCESSORS

};

class VERSIONS_EXPORT BecameConstant {
  Q_GADGET
#if V2
  Q_PROPERTY(int value READ Value CONSTANT)
#else
  Q_PROPERTY(int value READ Value)
#endif
  VALUE_ACCESSORS

};

class VERSIONS_EXPORT NoLongerConstant {
  Q_GADGET
#if V2
  Q_PROPERTY(int value READ Value)
#else
  Q_PROPERTY(int value READ Value CONSTANT)
#endif
  VALUE_ACCESSORS

};

class VERSIONS_EXPORT BecameFinal {
  Q_GADGET
#if V2
  Q_PROPERTY(int value READ Value FINAL)
#else
  Q_PROPERTY(int value READ Value)
#endif
  VALUE_ACCESSORS

};

class VERSIONS_EXPORT NoLongerFinal {
  Q_GADGET
#if V2
  Q_PROPERTY(int value READ Value)
#else
  Q_PROPERTY(int value READ Value FINAL)
#endif
  VALUE_ACCESSORS

};

class VERSIONS_EXPORT BecameRequired {
  Q_GADGET
#if V2
  Q_PROPERTY(int value READ Value REQUIRED)
#else
  Q_PROPERTY(int value READ Value)
#endif
  VALUE_ACCESSORS

};

class VERSIONS_EXPORT NoLongerRequired {
  Q_GADGET
#if V2
  Q_PROPERTY(int value READ Value)
#else
  Q_PROPERTY(int value READ Value REQUIRED)
#endif
  VALUE_ACCESSORS

};

class VERSIONS_EXPORT AttributeLost {
  Q_GADGET
#if V2
  Q_PROPERTY(int value READ Value DESIGNABLE false)
#else
  Q_PROPERTY(int value READ Value)
#endif
  VALUE_ACCESSORS

};

class VERSIONS_EXPORT AttributeAdded {
  Q_GADGET
#if V2
  Q_PROPERTY(int value READ Value USER true)
#else
  Q_PROPERTY(int value READ Value USER false)
#endif
  VALUE_ACCESSORS

};

class VERSIONS_EXPORT PropertyRevisionChanged {
  Q_GADGET
#if V2
  Q_PROPERTY(int value READ Value REVISION(1, 1))
#else
  Q_PROPERTY(int value READ Value REVISION(1, 0))
#endif
  VALUE_ACCESSORS

};

class VERSIONS_EXPORT NotifyLost : public QObject {
  Q_OBJECT
#if V2
  Q_PROPERTY(int value READ Value)
#else
  Q_PROPERTY(int value READ Value NOTIFY valueChanged)
#endif
  VALUE_ACCESSORS
 signals:
  void valueChanged();
  void valueReset();
};

class VERSIONS_EXPORT NotifyAdded : public QObject {
  Q_OBJECT
#if V2
  Q_PROPERTY(int value READ Value NOTIFY valueChanged)
#else
  Q_PROPERTY(int value READ Value)
#endif
  VALUE_ACCESSORS
 signals:
  void valueChanged();
  void valueReset();
};

class VERSIONS_EXPORT NotifyChanged : public QObject {
  Q_OBJECT
#if V2
  Q_PROPERTY(int value READ Value NOTIFY valueReset)
#else
  Q_PROPERTY(int value READ Value NOTIFY valueChanged)
#endif
  VALUE_ACCESSORS
 signals:
  void valueChanged();
  void valueReset();
};

class VERSIONS_EXPORT MethodAdded : public QObject {
  Q_OBJECT
#if V2
 public:
  Q_INVOKABLE void run() {}
#else
#endif
  VALUE_ACCESSORS
};

class VERSIONS_EXPORT MethodRemoved : public QObject {
  Q_OBJECT
#if V2
#else
 public:
  Q_INVOKABLE void run() {}
#endif
  VALUE_ACCESSORS
};

class VERSIONS_EXPORT ParametersChanged : public QObject {
  Q_OBJECT
#if V2
 public:
  Q_INVOKABLE void run(double count) {}
#else
 public:
  Q_INVOKABLE void run(int count) {}
#endif
  VALUE_ACCESSORS
};

class VERSIONS_EXPORT DefaultedParameterAdded : public QObject {
  Q_OBJECT
#if V2
 public:
  Q_INVOKABLE void run(int count, bool loud = false) {}
#else
 public:
  Q_INVOKABLE void run(int count) {}
#endif
  VALUE_ACCESSORS
};

class VERSIONS_EXPORT DefaultAdded : public QObject {
  Q_OBJECT
#if V2
 public:
  Q_INVOKABLE void run(int count, bool loud = false) {}
#else
 public:
  Q_INVOKABLE void run(int count, bool loud) {}
#endif
  VALUE_ACCESSORS
};

class VERSIONS_EXPORT DefaultLost : public QObject {
  Q_OBJECT
#if V2
 public:
  Q_INVOKABLE void run(int count, bool loud) {}
#else
 public:
  Q_INVOKABLE void run(int count, bool loud = false) {}
#endif
  VALUE_ACCESSORS
};

class VERSIONS_EXPORT ResultTypeChanged : public QObject {
  Q_OBJECT
#if V2
 public:
  Q_INVOKABLE double run() { return 0; }
#else
 public:
  Q_INVOKABLE int run() { return 0; }
#endif
  VALUE_ACCESSORS
};

class VERSIONS_EXPORT AccessNarrowed : public QObject {
  Q_OBJECT
#if V2
 protected slots:
  void run() {}
#else
 public slots:
  void run() {}
#endif
  VALUE_ACCESSORS
};

class VERSIONS_EXPORT AccessWidened : public QObject {
  Q_OBJECT
#if V2
 public slots:
  void run() {}
#else
 protected slots:
  void run() {}
#endif
  VALUE_ACCESSORS
};

class VERSIONS_EXPORT MethodKindChanged : public QObject {
  Q_OBJECT
#if V2
 public slots:
  void run() {}
#else
 signals:
  void run();
#endif
  VALUE_ACCESSORS
};

class VERSIONS_EXPORT MethodBecameSlot : public QObject {
  Q_OBJECT
#if V2
 public slots:
  void run() {}
#else
 public:
  Q_INVOKABLE void run() {}
#endif
  VALUE_ACCESSORS
};

class VERSIONS_EXPORT MethodRevisionChanged : public QObject {
  Q_OBJECT
#if V2
 public:
  Q_REVISION(1, 1) Q_INVOKABLE void run() {}
#else
 public:
  Q_REVISION(1, 0) Q_INVOKABLE void run() {}
#endif
  VALUE_ACCESSORS
};

class VERSIONS_EXPORT EnumAdded {
  Q_GADGET
#if V2
 public:
  enum Mode { Idle, Running };
  Q_ENUM(Mode)
#else
#endif
  VALUE_ACCESSORS
};

class VERSIONS_EXPORT EnumRemoved {
  Q_GADGET
#if V2
#else
 public:
  enum Mode { Idle, Running };
  Q_ENUM(Mode)
#endif
  VALUE_ACCESSORS
};

class VERSIONS_EXPORT KeyAdded {
  Q_GADGET
#if V2
 public:
  enum Mode { Idle, Running, Stopped };
  Q_ENUM(Mode)
#else
 public:
  enum Mode { Idle, Running };
  Q_ENUM(Mode)
#endif
  VALUE_ACCESSORS
};

class VERSIONS_EXPORT KeyRemoved {
  Q_GADGET
#if V2
 public:
  enum Mode { Idle, Running };
  Q_ENUM(Mode)
#else
 public:
  enum Mode { Idle, Running, Stopped };
  Q_ENUM(Mode)
#endif
  VALUE_ACCESSORS
};

class VERSIONS_EXPORT KeyValueChanged {
  Q_GADGET
#if V2
 public:
  enum Mode { Idle, Running = 5 };
  Q_ENUM(Mode)
#else
 public:
  enum Mode { Idle, Running };
  Q_ENUM(Mode)
#endif
  VALUE_ACCESSORS
};

class VERSIONS_EXPORT EnumFlagsChanged {
  Q_GADGET
#if V2
 public:
  enum Mode { Idle = 1, Running = 2 };
  Q_FLAG(Mode)
#else
 public:
  enum Mode { Idle = 1, Running = 2 };
  Q_ENUM(Mode)
#endif
  VALUE_ACCESSORS
};

class VERSIONS_EXPORT EnumScopeChanged {
  Q_GADGET
#if V2
 public:
  enum class Mode { Idle, Running };
  Q_ENUM(Mode)
#else
 public:
  enum Mode { Idle, Running };
  Q_ENUM(Mode)
#endif
  VALUE_ACCESSORS
};

class VERSIONS_EXPORT ClassInfoAdded {
  Q_GADGET
#if V2
  Q_CLASSINFO("Author", "Kaleidex")
#else
#endif
  VALUE_ACCESSORS
};

class VERSIONS_EXPORT ClassInfoRemoved {
  Q_GADGET
#if V2
#else
  Q_CLASSINFO("Author", "Kaleidex")
#endif
  VALUE_ACCESSORS
};

class VERSIONS_EXPORT ClassInfoValueChanged {
  Q_GADGET
#if V2
  Q_CLASSINFO("Author", "Someone else")
#else
  Q_CLASSINFO("Author", "Kaleidex")
#endif
  VALUE_ACCESSORS
};
