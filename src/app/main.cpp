#include <QApplication>
#include <QMainWindow>

#include "data/appinfo.h"
#include "data/dbobj.h"
#include "platform/programfolder.h"
#include "platform/prompt.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(appinfo::kAppTitle);
  prompt::setDefaultTitle(appinfo::kAppTitle);

  db().DatabaseName(platform::programFolder() + appinfo::kDatabaseFile);
  if (!db().OpenDB()) {
    prompt::msgBox(QStringLiteral("The database could not be opened."), prompt::Critical);
    return 1;
  }
  QMainWindow window;
  window.setWindowTitle(appinfo::kAppTitle);
  window.resize(1024, 720);
  window.show();
  const int rc = app.exec();
  DBObj::DestroyInstance();
  return rc;
}
