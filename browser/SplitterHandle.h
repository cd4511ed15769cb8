// SPDX-License-Identifier: MIT
// The grip on the seam between the type list and the description. Dragged, it moves the seam;
// double-clicked, it asks for the list to fit its longest name. It lies in the gap between
// the two groups' controls, so it covers nothing the user works with.
#pragma once

#include <QWidget>

class TSplitterHandle : public QWidget {
  Q_OBJECT

 public:
  // How far the grip reaches left of the seam, and its width.
  static constexpr int kLeftOfSeam = 2;
  static constexpr int kWidth = 4;

  explicit TSplitterHandle(QWidget* parent);

  // Places the grip on the seam at `seam` of the parent, from `top` to `bottom`.
  void PlaceAt(int seam, int top, int bottom);

 signals:
  // The user dragged the seam to `seam` of the parent.
  void Dragged(int seam);
  void DoubleClicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  int SeamUnder(const QMouseEvent* event) const;

  int grip_ = -1;  // where in the grip the pointer took hold; -1 while not dragging
};
