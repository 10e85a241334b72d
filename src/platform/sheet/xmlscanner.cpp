/*
 * Splits XML bytes into tokens while pulling the part from the zip stream a piece at a time.
 * Next() decides by the byte at pos_: text is delimited with Find(), markup goes to Tag(), and
 * both ask More() for bytes when the buffer runs out. More() drops what lies before pos_, so
 * name_, text_ and attributes_, which are views into buf_, can be relied on only until the
 * following call of Next(). The names of open elements are copied into open_, so they outlast the
 * buffer. Damage found here leaves as a ZipError from Damaged(), which does not return.
 */
#include "platform/sheet/xmlscanner.h"

#include "platform/sheet/limits.h"

namespace sheet {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool AllSpace(QByteArrayView text) {
  for (const char c : text)
    if (!IsSpace(c)) return false;
  return true;
}

QByteArrayView LocalName(QByteArrayView qualified) {
  const qsizetype colon = qualified.lastIndexOf(':');
  return colon < 0 ? qualified : qualified.sliced(colon + 1);
}

// U+20AC becomes E2 82 AC. No range is checked here: the caller must already have refused
// surrogates and values above 10FFFF.
void AppendUtf8(QByteArray &out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

// Text as XML reads it: a line break written as CR LF or CR is LF.
void AppendLines(QByteArray &out, QByteArrayView text) {
  if (!text.contains('\r')) {
    out += text;
    return;
  }
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out += text[i];
    } else {
      out += '\n';
      // Skips the LF of a pair seen whole. A pair split between two calls would give two line
      // breaks, which is why TextPieceEnd() keeps it together.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
  }
}

}  // namespace

XmlScanner::XmlScanner(ZipArchive &zip, const QString &part, ZipArchive::Use use)
    : partName_(part), stream_(zip.Open(part, use)) {
  More();
  // The UTF-8 byte order mark is stepped over, or it would count as text outside the root element
  // and be refused.
  if (buf_.startsWith("\xEF\xBB\xBF")) pos_ = 3;
  if (buf_.startsWith("\xFF\xFE") || buf_.startsWith("\xFE\xFF")) Damaged("it is not written in UTF-8");
}

void XmlScanner::Damaged(const char *why) const {
  throw ZipError(QStringLiteral("the part %1 is damaged: %2").arg(partName_, QLatin1String(why)).toStdString());
}

// Appends the next piece of the part; what was scanned already is let go
// first, so the offsets of the token being scanned, from pos_, still hold.
bool XmlScanner::More() {
  if (streamDone_) return false;
  if (pos_ > 0) {
    // Keeps Scanned() right as bytes leave the buffer.
    dropped_ += quint64(pos_);
    buf_.remove(0, pos_);
    pos_ = 0;
  }
  const QByteArray piece = stream_->Next();
  if (piece.isEmpty()) {
    streamDone_ = true;
    return false;
  }
  buf_ += piece;
  return true;
}

// Where `what` next stands, from pos_ + from, as an offset from pos_; -1
// when the part ends first, kTooFar when it is not within kMaxXmlToken
// bytes of pos_ (so no token makes the scanner hold more).
qsizetype XmlScanner::Find(QByteArrayView what, qsizetype from) {
  for (;;) {
    const qsizetype at = what.size() == 1 ? buf_.indexOf(what[0], pos_ + from) : buf_.indexOf(what, pos_ + from);
    if (at >= 0 && at - pos_ <= kMaxXmlToken) return at - pos_;
    if (at >= 0 || buf_.size() - pos_ > kMaxXmlToken) return kTooFar;
    // The last bytes are searched again, since the mark may be cut by the piece's end: with 10
    // bytes held and a mark of 3, the search resumes at 8.
    from = qMax(from, buf_.size() - pos_ - what.size() + 1);
    if (!More()) return -1;
  }
}

// Where a piece of a long text may end, within kMaxXmlToken bytes of
// pos_: never inside an entity or between the CR and LF of a line break.
qsizetype XmlScanner::TextPieceEnd() const {
  // Called only after Find() gave kTooFar, so at least kMaxXmlToken bytes are held from pos_ and
  // the view stays inside the buffer.
  const QByteArrayView piece(buf_.constData() + pos_, kMaxXmlToken);
  qsizetype end = piece.size();
  const qsizetype amp = piece.lastIndexOf('&');
  // An ampersand with no semicolon after it may be an entity cut short, so it is left to begin the
  // next piece.
  if (amp >= 0 && piece.indexOf(';', amp) < 0) end = amp;
  if (end > 0 && piece[end - 1] == '\r') --end;
  if (end == 0) Damaged("an entity is not closed");
  return pos_ + end;
}

XmlScanner::Token XmlScanner::Next() {
  // The second half of an empty element; name_ still holds its name, as nothing was read since
  // Start.
  if (pendingEnd_) {
    pendingEnd_ = false;
    return End;
  }
  for (;;) {
    if (pos_ >= buf_.size() && !More()) {
      if (!openAt_.empty() || !rootSeen_) Damaged("it ends early");
      return Done;
    }
    if (buf_[pos_] != '<') {
      // A long text comes in pieces, each a Text of its own.
      const qsizetype lt = Find("<", 0);
      // Too far means a piece of a long text; -1 means the part ends first, so all that is held is
      // text.
      const qsizetype end = lt == kTooFar ? TextPieceEnd() : lt < 0 ? buf_.size() : pos_ + lt;
      text_ = QByteArrayView(buf_.constData() + pos_, end - pos_);
      cdata_ = false;
      pos_ = end;
      if (!openAt_.empty()) return Text;
      if (!AllSpace(text_)) Damaged("there is text outside its root element");
      continue;
    }
    // Done from Tag() means only that the markup was passed over; the end of the part is found
    // above.
    const Token token = Tag();
    if (token != Done) return token;
  }
}

// The markup at pos_; Done for one that is passed over.
XmlScanner::Token XmlScanner::Tag() {
  const auto have = [this](qsizetype n) {
    while (buf_.size() - pos_ < n)
      if (!More()) return false;
    return true;
  };
  const auto startsWith = [&](const char *s) {
    const QByteArrayView v(s);
    return have(v.size()) && QByteArrayView(buf_.constData() + pos_, v.size()) == v;
  };
  if (!have(2)) Damaged("it ends early");
  if (buf_[pos_ + 1] == '?' || buf_[pos_ + 1] == '!') {
    if (buf_[pos_ + 1] == '?') {
      const qsizetype end = Find("?>", 2);
      if (end == kTooFar) Damaged("a processing instruction is too long");
      if (end < 0) Damaged("it ends early");
      pos_ += end + 2;
    } else if (startsWith("<!--")) {
      // Searching from 4 keeps the opening dashes from also serving as the closing ones.
      const qsizetype end = Find("-->", 4);
      if (end == kTooFar) Damaged("a comment is too long");
      if (end < 0) Damaged("it ends early");
      pos_ += end + 3;
    } else if (startsWith("<![CDATA[")) {
      const qsizetype end = Find("]]>", 9);
      if (end == kTooFar) Damaged("a CDATA section is too long");
      if (end < 0 || openAt_.empty()) Damaged("a CDATA section lies outside the elements");
      // With the content "ab", end is 11: the two bytes from offset 9 are the text, and pos_ moves
      // on by 14.
      text_ = QByteArrayView(buf_.constData() + pos_ + 9, end - 9);
      cdata_ = true;
      pos_ += end + 3;
      return Text;
    } else if (startsWith("<!DOCTYPE")) {
      const qsizetype end = Find(">", 9);
      if (end == kTooFar) Damaged("a document type is too long");
      // A square bracket here can open declarations, entities among them, so such a document type
      // is refused.
      if (end < 0 || QByteArrayView(buf_.constData() + pos_, end).contains('['))
        Damaged("it declares a document type of its own");
      pos_ += end + 1;
    } else {
      Damaged("it holds markup that is not XML");
    }
    return Done;
  }

  // The tag ends at the first '>' outside a quoted value.
  qsizetype i = 1;
  // i counts from pos_, so it stays right when More() shifts the buffer. Absolute offsets and the
  // data pointer are taken after the loop, and nothing below loads more.
  for (char quote = 0;; ++i) {
    if (i > kMaxXmlToken) Damaged("a tag is too long");
    if (pos_ + i >= buf_.size() && !More()) Damaged("it ends early");
    const char c = buf_[pos_ + i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      break;
    } else if (c == '<') {
      Damaged("a tag is not closed");
    }
  }
  const qsizetype begin = pos_, end = pos_ + i;
  pos_ = end + 1;
  const char *data = buf_.constData();
  if (data[begin + 1] == '/') {
    QByteArrayView qualified(data + begin + 2, end - begin - 2);
    while (!qualified.isEmpty() && IsSpace(qualified.back())) qualified.chop(1);
    // The innermost name runs from its offset to the end of open_: with "worksheetsheetDatarow"
    // and offsets 0, 9 and 18, only "row" matches. The prefix is compared too.
    if (openAt_.empty() || QByteArrayView(open_).sliced(openAt_.back()) != qualified)
      Damaged("an element ends that was not begun");
    open_.truncate(openAt_.back());
    openAt_.pop_back();
    name_ = LocalName(qualified);
    return End;
  }
  const bool empty = data[end - 1] == '/';
  const qsizetype tagEnd = empty ? end - 1 : end;
  qsizetype n = begin + 1;
  while (n < tagEnd && !IsSpace(data[n])) ++n;
  const QByteArrayView qualified(data + begin + 1, n - begin - 1);
  if (qualified.isEmpty()) Damaged("an element has no name");
  if (openAt_.empty() && rootSeen_) Damaged("there is an element past its root element");
  rootSeen_ = true;
  ParseAttributes(n, tagEnd);
  name_ = LocalName(qualified);
  // An empty element is never put in open_, since its End comes from pendingEnd_ and not from a
  // closing tag.
  if (empty) {
    pendingEnd_ = true;
  } else {
    openAt_.push_back(open_.size());
    open_ += qualified;
  }
  return Start;
}

// Takes offsets into buf_ itself, not from pos_, and stores values undecoded, so entities cost
// nothing until AttributeText() is asked.
void XmlScanner::ParseAttributes(qsizetype i, qsizetype end) {
  const char *data = buf_.constData();
  attributes_.clear();
  for (;;) {
    while (i < end && IsSpace(data[i])) ++i;
    if (i >= end) return;
    const qsizetype nameAt = i;
    while (i < end && data[i] != '=' && !IsSpace(data[i])) ++i;
    const QByteArrayView name(data + nameAt, i - nameAt);
    while (i < end && IsSpace(data[i])) ++i;
    if (name.isEmpty() || i >= end || data[i] != '=') Damaged("an attribute has no value");
    ++i;
    while (i < end && IsSpace(data[i])) ++i;
    if (i >= end || (data[i] != '"' && data[i] != '\'')) Damaged("an attribute's value is not quoted");
    const char quote = data[i++];
    const qsizetype valueAt = i;
    while (i < end && data[i] != quote) ++i;
    if (i >= end) Damaged("an attribute's value is not closed");
    attributes_.emplace_back(name, QByteArrayView(data + valueAt, i - valueAt));
    ++i;
  }
}

// Names are compared as written, prefix included, unlike Name(). An absent attribute and an empty
// one look the same.
QByteArrayView XmlScanner::Attribute(QByteArrayView name) const {
  for (const auto &[n, value] : attributes_)
    if (n == name) return value;
  return {};
}

void XmlScanner::AppendText(QByteArray &out) const {
  // Entities mean nothing inside CDATA, so only the line breaks are changed.
  if (cdata_) {
    AppendLines(out, text_);
    return;
  }
  AppendResolved(text_, out);
}

QByteArray XmlScanner::AttributeText(QByteArrayView name) const {
  QByteArray out;
  AppendResolved(Attribute(name), out);
  return out;
}

// For "a&lt;b" the ampersand is at 1 and the semicolon at 4, so the entity is "lt" and reading
// resumes at 5. What was resolved is not read again: "&amp;lt;" gives "&lt;".
void XmlScanner::AppendResolved(QByteArrayView text, QByteArray &out) const {
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype amp = text.indexOf('&', i);
    if (amp < 0) {
      AppendLines(out, text.sliced(i));
      return;
    }
    AppendLines(out, text.sliced(i, amp - i));
    const qsizetype semi = text.indexOf(';', amp);
    if (semi < 0) Damaged("an entity is not closed");
    const QByteArrayView entity = text.sliced(amp + 1, semi - amp - 1);
    if (entity == "lt")
      out += '<';
    else if (entity == "gt")
      out += '>';
    else if (entity == "amp")
      out += '&';
    else if (entity == "quot")
      out += '"';
    else if (entity == "apos")
      out += '\'';
    else if (entity.startsWith('#')) {
      bool ok = false;
      const uint code = entity.startsWith("#x") ? entity.sliced(2).toUInt(&ok, 16) : entity.sliced(1).toUInt(&ok, 10);
      if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
        Damaged("a character reference names no character");
      // Bypasses AppendLines(), so a carriage return written as a reference stays one.
      AppendUtf8(out, char32_t(code));
    } else {
      Damaged("it uses an entity XML does not know");
    }
    i = semi + 1;
  }
}

}  // namespace sheet
