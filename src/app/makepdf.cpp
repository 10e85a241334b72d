// Build tool: renders an HTML page into a PDF document (the quick
// reference that ships beside the program).
// Usage: vantrel-makepdf INPUT.htm OUTPUT.pdf
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

#include "data/appinfo.h"
#include "platform/outputfile.h"

int main(int argc, char **argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: vantrel-makepdf INPUT.htm OUTPUT.pdf\n");
    return 2;
  }
  // Its part file is listed where the program lists its own, and those a
  // killed run of the program or a tool left there are removed first.
  platform::StartListingOutputParts(appinfo::kAppTitle);
  QFile in(args[0]);
  if (!in.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "vantrel-makepdf: cannot read %s\n", qPrintable(args[0]));
    return 1;
  }
  QTextDocument document;
  document.setHtml(QString::fromUtf8(in.readAll()));
  // Written whole beside its name, then put in its place.
  platform::OutputFile out(args[1], platform::OutputKind::Pdf);
  QString why;
  if (!out.open(&why)) {
    std::fprintf(stderr, "vantrel-makepdf: %s Nothing was written.\n", qPrintable(why));
    return 1;
  }
  {
    QPdfWriter pdf(&out.device());
    pdf.setPageSize(QPageSize(QPageSize::Letter));
    pdf.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
    pdf.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
    document.print(&pdf);
  }
  if (out.commit(&why)) return 0;
  std::fprintf(stderr, "vantrel-makepdf: %s Nothing was written.\n", qPrintable(why));
  return 1;
}
