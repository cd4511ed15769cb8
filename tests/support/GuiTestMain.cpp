// SPDX-License-Identifier: MIT
// GUI tests run the real widgets under one application object.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The tests never need a real display; the test registration says so as well.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgumentCount = 1;
  QApplication application(qtArgumentCount, argv);
  QGuiApplication::setApplicationName("Kaleidex");
  return RUN_ALL_TESTS();
}
