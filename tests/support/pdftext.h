#pragma once
// Reads a PDF back as text with the poppler tools, so a test can check what
// a report put on the page and where.
#include <QString>
#include <QStringList>
#include <optional>

// The whole text, laid out as on the page; pages end with a form feed.
QString pdfText(const QString &path);

struct WordBox {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // points from the page's top-left corner
  int page = 0;                                   // from 1
};
// Every occurrence of a word, page by page, in reading order.
QList<WordBox> pdfWords(const QString &path, const QString &word);

// The words of a PDF read once, for many look-ups.
class PdfWords {
 public:
  explicit PdfWords(const QString &path);
  QList<WordBox> find(const QString &word) const;
  // Every word with its box, in reading order.
  const QList<QPair<QString, WordBox>> &all() const { return words_; }

 private:
  QList<QPair<QString, WordBox>> words_;
};
