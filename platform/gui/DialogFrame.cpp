// SPDX-License-Identifier: MIT
#include "DialogFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <cstdlib>

#if KALEIDEX_X11
#include <xcb/xcb.h>
#endif

namespace {

#if KALEIDEX_X11
// The X11 decoration hint, property _MOTIF_WM_HINTS: five 32-bit fields, of which the first
// says which of the next two (allowed functions, drawn decorations) are given.
constexpr std::uint32_t kHintFunctions = 1u << 0;
constexpr std::uint32_t kHintDecorations = 1u << 1;
constexpr std::uint32_t kFunctionResize = 1u << 1;
constexpr std::uint32_t kFunctionMove = 1u << 2;
constexpr std::uint32_t kFunctionClose = 1u << 5;
constexpr std::uint32_t kDecorationBorder = 1u << 1;
constexpr std::uint32_t kDecorationTitle = 1u << 3;

// Qt's own hint for a title without buttons gives the functions only, and then window managers
// draw their default decorations, buttons included.
void SetDecorationHint(QWidget* window, std::uint32_t functions) {
  // Other platforms may offer the X11 interface too (the offscreen one does), without windows
  // on an X server.
  if (QGuiApplication::platformName() != QLatin1String("xcb") || window->windowHandle() == nullptr) return;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return;
  static constexpr char kName[] = "_MOTIF_WM_HINTS";
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr);
  if (reply == nullptr) return;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  const std::uint32_t hints[5] = {kHintFunctions | kHintDecorations, functions, kDecorationBorder | kDecorationTitle,
                                  0, 0};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), atom, atom,
                      32, 5, hints);
  xcb_flush(connection);
}
// Resizing stays among the About box's functions as Qt gives it; its fixed size forbids it
// anyway. The find dialog keeps its close button and loses the maximize function.
constexpr std::uint32_t kButtonlessFunctions = kFunctionMove | kFunctionResize;
constexpr std::uint32_t kFixedSizeFunctions = kFunctionMove | kFunctionClose;
#else
constexpr std::uint32_t kButtonlessFunctions = 0;
constexpr std::uint32_t kFixedSizeFunctions = 0;
void SetDecorationHint(QWidget*, std::uint32_t) {}
#endif

class DialogFrame : public QObject {
 public:
  DialogFrame(QObject* parent, std::uint32_t functions) : QObject(parent), functions_(functions) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Show) {
      // The native window exists and is not mapped yet: the window manager reads the hint as
      // it maps it.
      SetDecorationHint(window, functions_);
    } else if (event->type() == QEvent::WindowStateChange && window->isModal() &&
               window->windowState().testFlag(Qt::WindowMinimized)) {
      // Restored once the window system has finished minimizing it.
      QTimer::singleShot(0, window, [window] {
        if (!window->isModal()) return;
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->show();
        window->raise();
        window->activateWindow();
      });
    }
    return false;
  }

 private:
  std::uint32_t functions_;
};

}  // namespace

void MakeButtonlessDialog(QWidget* dialog) {
  dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  dialog->installEventFilter(new DialogFrame(dialog, kButtonlessFunctions));
}

void MakeFixedSizeDialog(QWidget* dialog) {
  dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // The size follows what the dialog shows; the window manager gets it as both the least and
  // the greatest size, so it offers no maximize.
  if (dialog->layout() != nullptr) dialog->layout()->setSizeConstraint(QLayout::SetFixedSize);
  dialog->installEventFilter(new DialogFrame(dialog, kFixedSizeFunctions));
}
