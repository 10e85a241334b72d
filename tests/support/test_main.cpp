#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string_view>

#include "data/appinfo.h"
#include "deathtests.h"
#include "forms/formdata/refusal.h"
#include "platform/filereader/client.h"
#include "platform/promptdialogs.h"
#include "platform/sqlcursor.h"

namespace {

// The font library's cache is the test program's own, in its scratch
// folder, ahead of the machine's (whose configuration it takes whole): a
// cache of the machine's that a font installed meanwhile left stale is
// rebuilt here, never over the machine's, so the verdict does not hang on
// the state of the machine's cache. Made before the library first reads.
void OwnFontCache() {
  static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/vantrel-fonts-XXXXXX"));
  if (!folder.isValid()) return;
  QString machine = qEnvironmentVariable("FONTCONFIG_FILE");
  if (machine.isEmpty()) {
    const QString path = qEnvironmentVariable("FONTCONFIG_PATH");
    machine = (path.isEmpty() ? QStringLiteral("/etc/fonts") : path.section(QLatin1Char(':'), 0, 0)) +
              QStringLiteral("/fonts.conf");
  }
  QFile conf(folder.filePath(QStringLiteral("fonts.conf")));
  if (!conf.open(QIODevice::WriteOnly)) return;
  conf.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                            "<fontconfig>\n  <cachedir>%1</cachedir>\n  <include ignore_missing=\"yes\">%2</include>\n"
                            "</fontconfig>\n")
                 .arg(folder.filePath(QStringLiteral("cache")).toHtmlEscaped(),
                      QFileInfo(machine).absoluteFilePath().toHtmlEscaped())
                 .toUtf8());
  conf.close();
  qputenv("FONTCONFIG_FILE", QFile::encodeName(conf.fileName()));
}

// A death test's child is this program started again to run one test and
// die with no destructor run: what it made for itself would stay behind.
bool DeathTestChild(int argc, char **argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]).starts_with("--gtest_internal_run_death_test")) return true;
  return false;
}

}  // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The child takes the font cache of the test that started it, named in
  // the environment it was given.
  if (!DeathTestChild(argc, argv)) OwnFontCache();
  else if (qEnvironmentVariableIsSet(kChildsTemporaryFolder))
    qputenv("TMPDIR", qgetenv(kChildsTemporaryFolder));
  QApplication app(argc, argv);
  QApplication::setApplicationName(appinfo::kAppTitle);
  prompt::setDefaultTitle(appinfo::kAppTitle);
  prompt::installDialogs();
  // The tests stand apart from the program folder, where the helper is.
  filereader::SetHelperProgram(QStringLiteral(VANTREL_FILEREADER));
  // A check that refuses without words fails the test that made it.
  formdata::WordlessRefusalHook() = [](const QString &words) { ADD_FAILURE() << words.toStdString(); };
  // A snapshot does only what the reason it was opened for permits.
  sql::Cursor::setHoldCheck([](const QString &what, const QString &statement) {
    ADD_FAILURE() << what.toStdString() << ": " << statement.toStdString();
  });
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
