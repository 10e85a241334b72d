#include <gtest/gtest.h>

#include <QApplication>

#include "data/appinfo.h"
#include "platform/filereader/client.h"
#include "platform/promptdialogs.h"

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName(appinfo::kAppTitle);
  prompt::setDefaultTitle(appinfo::kAppTitle);
  prompt::installDialogs();
  // The tests stand apart from the program folder, where the helper is.
  filereader::SetHelperProgram(QStringLiteral(VANTREL_FILEREADER));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
