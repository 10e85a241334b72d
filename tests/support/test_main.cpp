#include <gtest/gtest.h>

#include <QApplication>

#include "data/appinfo.h"
#include "forms/formdata/refusal.h"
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
  // A check that refuses without words fails the test that made it.
  formdata::WordlessRefusalHook() = [](const QString &words) { ADD_FAILURE() << words.toStdString(); };
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
