// The stand-in e-file service for trying the program by hand.
// Usage: vantrel-efile-testservice [--port N] [--folder DIR]
//        [--upload accept|refuse|malformed|slow|error]
//        [--account found|notfound|invalid|created]
// It prints the settings that point the program at it, keeps every request
// body in the folder, and runs until it is stopped.
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "data/appinfo.h"
#include "efiletestservice.h"
#include "platform/outputfile.h"

namespace {

// Printed to stdout for --help and to stderr after a mistake. The defaults it names are set apart
// from it in main(), so the two must be changed together.
const char *const kUsage =
    "Usage: vantrel-efile-testservice [--port N] [--folder DIR]\n"
    "                                 [--upload accept|refuse|malformed|slow|error]\n"
    "                                 [--account found|notfound|invalid|created]\n"
    "\n"
    "The stand-in e-file service for trying the program by hand. It prints the\n"
    "settings that point the program at it, keeps every request body in the\n"
    "folder, and runs until it is stopped.\n"
    "\n"
    "  --port N       the port it listens on (default 8443)\n"
    "  --folder DIR   where the request bodies are kept (default ./efile-testservice)\n"
    "  --upload ...   how an upload is answered (default accept)\n"
    "  --account ...  how an account request is answered (default created)\n"
    "  --help, -h     prints this and exits\n";

// Returns 2 for a mistake on the command line, which a calling script can tell from the 1 of a
// service that could not start.
int refuse(const QString &why) {
  std::fprintf(stderr, "vantrel-efile-testservice: %s\n\n%s", qPrintable(why), kUsage);
  return 2;
}

}  // namespace

// Reads the options, sets the service's two replies from them, starts it and prints the settings
// block, then stays in the event loop, where the requests are answered. The application object
// comes first because the service's sockets and timers need it.
int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  quint16 port = 8443;
  QString folder = QDir::currentPath() + QStringLiteral("/efile-testservice");
  QString upload = QStringLiteral("accept"), account = QStringLiteral("created");
  // These lists are both the check of a value and the text of the message that refuses it. A new
  // choice also needs its branch below, or it would be accepted and leave the service's built-in
  // reply in place.
  const QStringList uploads{QStringLiteral("accept"), QStringLiteral("refuse"), QStringLiteral("malformed"),
                            QStringLiteral("slow"), QStringLiteral("error")};
  const QStringList accounts{QStringLiteral("found"), QStringLiteral("notfound"), QStringLiteral("invalid"),
                             QStringLiteral("created")};
  // Every option is read before anything starts: a help request or a
  // mistake leaves no service holding the port.
  while (!args.isEmpty()) {
    const QString a = args.takeFirst();
    if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    // The name is checked before its value is looked for, so an unknown option at the end of the
    // line is reported as unknown and not as lacking a value.
    if (a != QLatin1String("--port") && a != QLatin1String("--folder") && a != QLatin1String("--upload") &&
        a != QLatin1String("--account"))
      return refuse(QStringLiteral("unknown option %1").arg(a));
    if (args.isEmpty()) return refuse(QStringLiteral("%1 needs a value").arg(a));
    const QString v = args.takeFirst();
    if (a == QLatin1String("--port")) {
      bool ok = false;
      const uint n = v.toUInt(&ok);
      // The range is checked on the wide number: cut to 16 bits, 70000 would pass as port 4464.
      // Zero is refused because start() would take it as any free port, not the one asked for.
      if (!ok || n == 0 || n > 65535) return refuse(QStringLiteral("--port takes a number from 1 to 65535, not %1").arg(v));
      port = quint16(n);
    } else if (a == QLatin1String("--folder")) {
      folder = v;
    } else if (a == QLatin1String("--upload")) {
      // An option given twice is no mistake; the last value holds.
      if (!uploads.contains(v)) return refuse(QStringLiteral("--upload takes %1, not %2").arg(uploads.join(u'|'), v));
      upload = v;
    } else {
      if (!accounts.contains(v)) return refuse(QStringLiteral("--account takes %1, not %2").arg(accounts.join(u'|'), v));
      account = v;
    }
  }
  // The request bodies it keeps are listed where the program lists its
  // part files, and those a killed run left are removed first.
  platform::StartListingOutputParts(appinfo::kAppTitle);
  // Bodies are kept, so each request can be read as a file in the folder.
  EfileTestService service(folder, true);
  using A = EfileTestService::Answer;
  // Accept has no branch because the service's constructor already sets that reply. Malformed
  // comes with status 200, so only reading the body shows the fault; slow is a good reply held
  // back 120000 ms, two minutes.
  if (upload == QLatin1String("refuse")) service.answer(QStringLiteral("UploadData"), A{200, EfileTestService::UploadRefused(QStringLiteral("Record 3: bad TIN")), 0});
  else if (upload == QLatin1String("malformed")) service.answer(QStringLiteral("UploadData"), A{200, "<html>oops", 0});
  else if (upload == QLatin1String("slow")) service.answer(QStringLiteral("UploadData"), A{200, EfileTestService::UploadAccepted(), 120000});
  else if (upload == QLatin1String("error")) service.answer(QStringLiteral("UploadData"), A{500, "{}", 0});
  const QString uid = QStringLiteral("1a2b3c4d-0000-4000-8000-00000000abcd");
  // Here notfound is the reply the constructor sets, while created, the default of this program,
  // has to be set by its branch.
  if (account == QLatin1String("found")) service.answer(QStringLiteral("CreateOrRetrieveAccount"), A{200, EfileTestService::AccountFound(uid), 0});
  else if (account == QLatin1String("invalid")) service.answer(QStringLiteral("CreateOrRetrieveAccount"), A{200, EfileTestService::InvalidPassword(QStringLiteral("https://127.0.0.1/reset")), 0});
  else if (account == QLatin1String("created")) service.answer(QStringLiteral("CreateOrRetrieveAccount"), A{200, EfileTestService::AccountCreated(uid), 0});
  // The replies are in place before the port opens, so the first client already gets the chosen
  // ones.
  if (!service.start(port)) {
    std::fprintf(stderr, "vantrel-efile-testservice: %s\n", qPrintable(service.error()));
    return 1;
  }
  std::printf("Listening on %s\nPaste these settings into the program's settings file:\n\n%s\n"
              "Request bodies are kept in %s\n",
              qPrintable(service.baseAddress()), qPrintable(service.settingsBlock()), qPrintable(folder));
  // When stdout is a pipe or a file its text is buffered, and exec() does not return while the
  // service runs, so without this the settings could stay unseen.
  std::fflush(stdout);
  return app.exec();
}
