// Developer's tool: writes the e-file text of a database as the e-file
// screen would build it, and keeps nothing (the staging is rolled back).
// Usage: vantrel-efiletext DATABASE [--form W2|1098|1098T|1099MISC...] [--out FILE] [PAYER...]
#include <QCoreApplication>
#include <QBuffer>
#include <QStringList>
#include <cstdio>

#include "payers/payerlist.h"
#include "data/appinfo.h"
#include "data/dbobj.h"
#include "forms/table/table.h"
#include "data/keys.h"
#include "efile/irs/firebuild.h"
#include "efile/irs/fireforms.h"
#include "efile/ssa/efw2build.h"
#include "efile/tablesetup.h"
#include "app/toolfiles.h"
#include "app/toolopen.h"
#include "platform/outputfile.h"
#include "platform/transaction.h"
#include "totals/earlierrows.h"

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  if (args.isEmpty()) {
    std::fprintf(stderr, "usage: vantrel-efiletext DATABASE [--form W2|1098|1098T|1099MISC...] [--out FILE] [PAYER...]\n");
    return 2;
  }
  const QString path = args.takeFirst();
  QString form = QStringLiteral("W2"), out;
  QList<PayerId> payers;
  while (!args.isEmpty()) {
    const QString a = args.takeFirst();
    if (a == QLatin1String("--form") && !args.isEmpty()) form = args.takeFirst();
    else if (a == QLatin1String("--out") && !args.isEmpty()) out = args.takeFirst();
    else payers << a.toLongLong();
  }
  const bool w2 = form.compare(QLatin1String("W2"), Qt::CaseInsensitive) == 0;
  if (!w2 && !irs::FindFireForm(form)) {
    std::fprintf(stderr, "vantrel-efiletext: form %s is not e-filed\n", qPrintable(form));
    return 2;
  }
  // Its part file is listed where the program lists its own, and those a
  // killed run of the program or a tool left there are removed first.
  platform::StartListingOutputParts(appinfo::kAppTitle);
  if (!tools::OutputAllowed("vantrel-efiletext", path, out, platform::OutputKind::Text)) return 1;
  DBObj::SetEarlierFileUpkeep(totals::RebuildEveryPayersRows);
  if (!tools::OpenDatabase("vantrel-efiletext", path)) return 1;
  if (payers.isEmpty()) {
    const auto keys = payerlist::Keys();
    if (!keys) return 1;
    for (PayerId key : *keys) payers << key;
  }
  // The text goes out as it is built, into a file beside the name (owner-
  // only: it holds names and SSNs) that takes the name's place only when
  // the whole build succeeded; standard output takes it at the end.
  platform::OutputFile file(out, platform::OutputKind::Text);
  QBuffer held;
  QString why;
  if (out.isEmpty() ? !held.open(QIODevice::WriteOnly) : !file.open(&why)) {
    tools::OutputFailed("vantrel-efiletext", why);
    return 1;
  }
  QIODevice &device = out.isEmpty() ? static_cast<QIODevice &>(held) : file.device();
  int rc = 0;
  {
    sql::Transaction keepNothing(db().Connection());
    const auto setUp = efile::SetUpEfileTables();
    efile::BuildStatus status = setUp;
    QStringList notices;
    efile::ProblemList problems;
    if (setUp.ok() && w2) {
      efw2::Build build = efw2::BuildEfw2({payers, {}}, device);
      status = std::move(build.status);
      notices = build.notices;
      problems = std::move(build.problems);
    } else if (setUp.ok()) {
      irs::Build build = irs::BuildFire({form, payers, {}}, device);
      status = std::move(build.status);
      notices = build.notices;
      problems = std::move(build.problems);
    }
    // The fields the text leaves blank, which its records allow, each
    // written as it is made.
    for (const auto &n : notices) std::fprintf(stderr, "%s\n", qPrintable(n));
    if (status.ok())
      efile::EachSentence(problems, true, [&](const QString &s) { std::fprintf(stderr, "%s\n", qPrintable(s)); });
    if (!status.ok()) {
      // A build stopped by its file (a full disk) is told as every tool's
      // output failure is, naming the file. A refused build's message is
      // its problems' sentences, one a line: written one by one, never
      // joined in one text.
      QString fault;
      if (!out.isEmpty() && !file.flush(&fault)) {
        tools::OutputFailed("vantrel-efiletext", fault);
      } else if (status.words().ofProblems()) {
        const char *lead = "vantrel-efiletext: ";
        efile::EachSentence(problems, false, [&](const QString &s) {
          std::fprintf(stderr, "%s%s\n", lead, qPrintable(s));
          lead = "";
        });
      } else {
        std::fprintf(stderr, "vantrel-efiletext: %s\n", qPrintable(status.message()));
      }
      rc = 1;
    }
    keepNothing.rollback();
  }
  DBObj::Instance().CloseDB();
  if (rc) return rc;
  if (out.isEmpty()) {
    std::fwrite(held.data().constData(), 1, size_t(held.data().size()), stdout);
    return 0;
  }
  if (file.commit(&why)) return 0;
  tools::OutputFailed("vantrel-efiletext", why);
  return 1;
}
