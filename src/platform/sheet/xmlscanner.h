#pragma once
// A UTF-8 XML part of a zip archive scanned as the archive inflates it:
// start and end tags and text, one at a time, with only the piece being
// scanned held. Enough XML for the parts of a workbook: elements,
// attributes, the five named entities and character references, CDATA,
// comments and processing instructions; a document type is passed over,
// never expanded. A part that is not well-formed (tags that do not match,
// an unknown entity, content past the end) throws, and so does markup
// longer than kMaxXmlToken; a longer text comes as several Text tokens.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>
#include <vector>

#include "platform/ziparchive.h"

namespace sheet {

class XmlScanner {
 public:
  enum Token { Start, End, Text, Done };

  XmlScanner(ZipArchive &zip, const QString &part, ZipArchive::Use use);
  // The next token; an empty element gives Start then End. Throws ZipError
  // when the part is damaged.
  Token Next();
  // Start and End: the element's name without its namespace prefix.
  QByteArrayView Name() const { return name_; }
  // Start: the value of an attribute as written (entities left as they
  // are), empty when the element has none of that name.
  QByteArrayView Attribute(QByteArrayView name) const;
  // Text: appends the text, entities resolved, as UTF-8.
  void AppendText(QByteArray &out) const;
  // Start: an attribute's value with its entities resolved, as UTF-8.
  QByteArray AttributeText(QByteArrayView name) const;
  // How many bytes of the part have been scanned.
  quint64 Scanned() const { return dropped_ + quint64(pos_); }

 private:
  [[noreturn]] void Damaged(const char *why) const;
  void AppendResolved(QByteArrayView text, QByteArray &out) const;
  bool More();
  static constexpr qsizetype kTooFar = -2;
  qsizetype Find(QByteArrayView what, qsizetype from);
  qsizetype TextPieceEnd() const;
  Token Tag();
  void ParseAttributes(qsizetype from, qsizetype end);

  QString partName_;
  std::unique_ptr<ZipEntryStream> stream_;
  QByteArray buf_;
  qsizetype pos_ = 0;
  quint64 dropped_ = 0;  // the bytes of the part let go before buf_
  bool streamDone_ = false, pendingEnd_ = false, rootSeen_ = false, cdata_ = false;
  QByteArrayView name_, text_;
  std::vector<std::pair<QByteArrayView, QByteArrayView>> attributes_;
  // The names of the open elements, one after another, and where each begins.
  QByteArray open_;
  std::vector<qsizetype> openAt_;
};

}  // namespace sheet
