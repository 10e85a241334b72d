#include <gtest/gtest.h>

#include <QApplication>

#include "data/appinfo.h"
#include "platform/promptdialogs.h"

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName(appinfo::kAppTitle);
  prompt::setDefaultTitle(appinfo::kAppTitle);
  prompt::installDialogs();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
