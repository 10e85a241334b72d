/*
 * Runs pdftotext and reads its standard output; PdfWords parses the word boxes once and searches
 * its own list, while pdfWords runs the tool again at each call.
 */
#include "pdftext.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

// A tool that can't be started gives an empty text, hence no words.
QString run(const QStringList &args) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), args);
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

QString pdfText(const QString &path) { return run({QStringLiteral("-layout"), path, QStringLiteral("-")}); }

QList<WordBox> pdfWords(const QString &path, const QString &word) { return PdfWords(path).find(word); }

PdfWords::PdfWords(const QString &path) {
  const QString html = run({QStringLiteral("-bbox"), path, QStringLiteral("-")});
  static const QRegularExpression tag(
      QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
  int page = 0;
  // Page tags and words match in document order, so words after the second page tag get page 2.
  for (auto it = tag.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    if (m.captured(0).startsWith(QLatin1String("<page"))) {
      ++page;
      continue;
    }
    words_.append({m.captured(5), {m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                                   m.captured(4).toDouble(), page}});
  }
}

QList<WordBox> PdfWords::find(const QString &word) const {
  // Words are kept escaped as the tool wrote them: "A&B" is found as "A&amp;B".
  const QString escaped = word.toHtmlEscaped();
  QList<WordBox> out;
  for (const auto &w : words_)
    if (w.first == escaped) out.append(w.second);
  return out;
}
