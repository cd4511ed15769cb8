// SPDX-License-Identifier: MIT
// A line of text that tells the user something once, where they see it and where a screen
// reader announces it: assistive technology knows it as an alert, which shows anew with each
// message. Nothing modal: the user goes on as before.
#pragma once

#include <QLabel>

class TAlertLine : public QLabel {
  Q_OBJECT

 public:
  explicit TAlertLine(QWidget* parent = nullptr);

  // Shows `message` and announces it.
  void Announce(const QString& message);
  // Takes the message away.
  void Clear();
};
