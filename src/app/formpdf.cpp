// Developer's tool: writes the PDF a print run would print for the returns
// of some payers, one copy of one form on pre-printed or blank paper, and
// keeps nothing: no return is marked printed.
// Usage: vantrel-formpdf DATABASE --form CODE --copy A|B|C|D|1|2 --paper preprinted|blank [--out FILE]
//        [--accept-cut] [PAYER...]
// The W-3, the W-3c and the 1096 have no copies: --copy is left out for
// them; they print the first payer's W-3 worked out from its W-2s, its W-3c
// of the year of its first saved W-3c, or its 1096 from its saved 1096
// rows. The W-2's sheets of reduced forms are asked for as copies 3hor,
// 4hor and 4vert. Without a display (no DISPLAY or WAYLAND_DISPLAY and no
// QT_QPA_PLATFORM) it draws on the offscreen platform. The texts the paper
// would cut are named on the error stream, each with its recipient, its
// box's caption and what prints of it; with any it writes nothing and ends
// with 3, unless --accept-cut tells it to write the PDF with them cut.
#include <QApplication>
#include <QStringList>
#include <cstdio>

#include "app/toolfiles.h"
#include "app/toolopen.h"
#include "data/appinfo.h"
#include "data/dbobj.h"
#include "forms/table/table.h"
#include "platform/outputfile.h"
#include "print/ui/formpdf.h"
#include "totals/earlierrows.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: vantrel-formpdf DATABASE --form CODE --copy A|B|C|D|1|2 --paper preprinted|blank "
                       "[--out FILE] [--accept-cut] [PAYER...]\n       (no --copy for --form W3, W3C or 1096; --copy "
                       "3hor|4hor|4vert for the W-2's reduced sheets; --accept-cut writes the PDF though the paper cuts "
                       "some texts)\n");
  return 2;
}

}  // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  if (args.isEmpty()) return Usage();
  const QString path = args.takeFirst();
  print::FormPdfRequest request;
  QString paper;
  request.path = QStringLiteral("form.pdf");
  while (!args.isEmpty()) {
    const QString a = args.takeFirst();
    const bool value = !args.isEmpty();
    if (a == QLatin1String("--form") && value) request.form = args.takeFirst().toUpper();
    else if (a == QLatin1String("--copy") && value) request.copy = args.takeFirst().toUpper();
    else if (a == QLatin1String("--paper") && value) paper = args.takeFirst();
    else if (a == QLatin1String("--out") && value) request.path = args.takeFirst();
    else if (a == QLatin1String("--accept-cut")) request.keepCut = true;
    else {
      bool ok = false;
      request.payers << a.toLongLong(&ok);
      if (!ok) return Usage();
    }
  }
  const bool copies = request.form != QLatin1String("W3") && request.form != QLatin1String("W3C") &&
                      request.form != QLatin1String("1096");
  if (request.form.isEmpty() || request.copy.isEmpty() == copies ||
      (paper != QLatin1String("preprinted") && paper != QLatin1String("blank")))
    return Usage();
  request.blankPaper = paper == QLatin1String("blank");
  // Its part file is listed where the program lists its own, and those a
  // killed run of the program or a tool left there are removed first.
  platform::StartListingOutputParts(appinfo::kAppTitle);
  if (!tools::OutputAllowed("vantrel-formpdf", path, request.path, platform::OutputKind::Pdf)) return 1;
  DBObj::SetEarlierFileUpkeep(totals::RebuildEveryPayersRows);
  if (!tools::OpenDatabase("vantrel-formpdf", path)) return 1;
  QStringList cut;
  const std::optional<QString> failure = print::WriteFormPdf(request, &cut);
  DBObj::Instance().CloseDB();
  if (!cut.isEmpty()) {
    std::fprintf(stderr, "vantrel-formpdf: These texts are longer than their boxes on the form and %s cut:\n",
                 request.keepCut && !failure ? "were" : "would be");
    for (const QString &line : cut) std::fprintf(stderr, "vantrel-formpdf:   %s\n", qPrintable(line));
  }
  if (failure) {
    tools::OutputFailed("vantrel-formpdf", *failure);
    if (!cut.isEmpty() && !request.keepCut) {
      std::fprintf(stderr, "vantrel-formpdf: --accept-cut writes the PDF with them cut.\n");
      return 3;
    }
    return 1;
  }
  return 0;
}
