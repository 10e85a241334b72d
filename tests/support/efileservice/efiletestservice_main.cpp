// The stand-in e-file service for trying the program by hand.
// Usage: vantrel-efile-testservice [--port N] [--folder DIR]
//        [--upload accept|refuse|malformed|slow|error]
//        [--account found|notfound|invalid|created]
// It prints the settings that point the program at it, keeps every request
// body in the folder, and runs until it is stopped.
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "efiletestservice.h"

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  quint16 port = 8443;
  QString folder = QDir::currentPath() + QStringLiteral("/efile-testservice");
  QString upload = QStringLiteral("accept"), account = QStringLiteral("created");
  while (args.size() >= 2) {
    const QString a = args.takeFirst(), v = args.takeFirst();
    if (a == QLatin1String("--port")) port = quint16(v.toUInt());
    else if (a == QLatin1String("--folder")) folder = v;
    else if (a == QLatin1String("--upload")) upload = v;
    else if (a == QLatin1String("--account")) account = v;
  }
  EfileTestService service(folder, true);
  using A = EfileTestService::Answer;
  if (upload == QLatin1String("refuse")) service.answer(QStringLiteral("UploadData"), A{200, EfileTestService::UploadRefused(QStringLiteral("Record 3: bad TIN")), 0});
  else if (upload == QLatin1String("malformed")) service.answer(QStringLiteral("UploadData"), A{200, "<html>oops", 0});
  else if (upload == QLatin1String("slow")) service.answer(QStringLiteral("UploadData"), A{200, EfileTestService::UploadAccepted(), 120000});
  else if (upload == QLatin1String("error")) service.answer(QStringLiteral("UploadData"), A{500, "{}", 0});
  const QString uid = QStringLiteral("1a2b3c4d-0000-4000-8000-00000000abcd");
  if (account == QLatin1String("found")) service.answer(QStringLiteral("CreateOrRetrieveAccount"), A{200, EfileTestService::AccountFound(uid), 0});
  else if (account == QLatin1String("invalid")) service.answer(QStringLiteral("CreateOrRetrieveAccount"), A{200, EfileTestService::InvalidPassword(QStringLiteral("https://127.0.0.1/reset")), 0});
  else if (account == QLatin1String("created")) service.answer(QStringLiteral("CreateOrRetrieveAccount"), A{200, EfileTestService::AccountCreated(uid), 0});
  if (!service.start(port)) {
    std::fprintf(stderr, "vantrel-efile-testservice: %s\n", qPrintable(service.error()));
    return 1;
  }
  std::printf("Listening on %s\nPaste these settings into the program's settings file:\n\n%s\n"
              "Request bodies are kept in %s\n",
              qPrintable(service.baseAddress()), qPrintable(service.settingsBlock()), qPrintable(folder));
  std::fflush(stdout);
  return app.exec();
}
