#include "import/boxrules.h"

#include <array>

#include "data/datereader.h"
#include "data/richconst_text.h"
#include "forms/formdata/boxrules.h"
#include "forms/table/table.h"
#include "import/importmodule.h"

namespace imports {

std::vector<BoxOfColumn> BoxesOfColumns(const ModuleDef &m) {
  std::vector<BoxOfColumn> out;
  const formtable::Entry *form = formtable::Find(m.code);
  if (!form) return out;
  for (const ReturnColumn &r : m.returns) {
    if (r.take == ReturnColumn::Take::Expr) continue;
    const formtable::Box *box = form->BoxOf(r.column);
    if (!box) continue;
    bool seen = false;
    for (const BoxOfColumn &b : out) seen = seen || b.column == r.from;
    if (!seen) out.push_back({r.from, box, m.PostsInCapitals(r, box)});
  }
  return out;
}

namespace {

// The spellings that mark a box, then those that leave it empty.
constexpr std::array<const char *, 5> kMarked = {"X", "Y", "YES", "TRUE", "1"};
constexpr std::array<const char *, 5> kEmpty = {"", "N", "NO", "FALSE", "0"};

// The text in capitals of ASCII letters only, as the engine's UPPER makes
// them, once the blanks at its ends are off.
bool SpelledAs(QStringView value, const char *spelling) {
  qsizetype from = 0, to = value.size();
  while (from < to && value[from] == u' ') ++from;
  while (to > from && value[to - 1] == u' ') --to;
  if (to - from != qsizetype(qstrlen(spelling))) return false;
  for (qsizetype i = from; i < to; ++i) {
    char16_t c = value[i].unicode();
    if (c >= u'a' && c <= u'z') c = char16_t(c - u'a' + u'A');
    if (c != char16_t(uchar(spelling[i - from]))) return false;
  }
  return true;
}

}  // namespace

MarkMeant MeantMark(QStringView value) {
  // Most mark cells are empty: told so without a spelling compared.
  if (value.isEmpty()) return MarkMeant::Empty;
  for (const char *s : kMarked)
    if (SpelledAs(value, s)) return MarkMeant::Marked;
  for (const char *s : kEmpty)
    if (SpelledAs(value, s)) return MarkMeant::Empty;
  return MarkMeant::Unknown;
}

const QStringList &MarkSpellings() {
  static const QStringList spellings = [] {
    QStringList out;
    for (const char *s : kMarked) out << QLatin1String(s);
    for (const char *s : kEmpty) out << QLatin1String(s);
    return out;
  }();
  return spellings;
}

int LastYearOf(const formtable::Box &b) { return dates::kLastYear + b.yearsAfter; }

bool IsTextRuled(const formtable::Box &b) {
  using formtable::Kind;
  if (b.group != formtable::Group::Return && b.group != formtable::Group::Account) return false;
  if (b.kind == Kind::Code) return b.codes.isEmpty();
  return b.kind == Kind::Text || b.kind == Kind::Escaped;
}

namespace {

bool KeyTaken(formtable::Keys keys, QChar c) {
  switch (keys) {
    case formtable::Keys::Any: return true;
    case formtable::Keys::Digits: return c >= u'0' && c <= u'9';
    case formtable::Keys::Decimal: return (c >= u'0' && c <= u'9') || c == u'.';
    case formtable::Keys::Letters: return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    case formtable::Keys::Marks: return c == u'X' || c == u'x';
    case formtable::Keys::LettersAndDigits:
      return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
  }
  return true;
}

// A number a box of digits and the point takes: one point at most and a
// digit somewhere ("45.5", "12", ".5"; not "4.5.5" or ".").
template <typename Chars>
bool OneNumber(const Chars &text) {
  int points = 0, digits = 0;
  for (const auto c : text) {
    if (c == u'.') ++points;
    else ++digits;
  }
  return points <= 1 && digits > 0;
}

}  // namespace

QString UnreadableCharacterNote(const QString &column) {
  return QStringLiteral("Unreadable character in %1: the file holds bytes there that its text encoding does not "
                        "give").arg(column);
}

QString TextFault(const formtable::Box &b, const QString &value, const QString &column) {
  if (value.isEmpty()) return {};  // most boxes of a row are empty, and every box takes that
  if (richconst::HasControlCharacter(value)) return QStringLiteral("Unprintable character in %1").arg(column);
  if (richconst::HasUnreadableCharacter(value)) return UnreadableCharacterNote(column);
  const QString text = value.trimmed();
  // A box of whole numbers or decimals refuses the value at Save in its
  // rule's words (formdata::TextRefused), as the import does, naming the
  // column; the keys of any other box bind what is typed into it.
  if (formdata::IsRuledText(b))
    if (const std::optional<formdata::Refusal> refused = formdata::TextRefused(b, value))
      return QStringLiteral("%1 (column %2)").arg(refused->text(), column);
  for (const QChar c : text)
    if (!KeyTaken(b.keys, c)) return QStringLiteral("Invalid character in %1").arg(column);
  if (b.keys == formtable::Keys::Decimal && !text.isEmpty() && !OneNumber(text))
    return QStringLiteral("Invalid number in %1").arg(column);
  return {};
}

bool IsPrintableAscii(QByteArrayView value) {
  for (const char c : value)
    if (c < ' ' || c > '~') return false;
  return true;
}

bool PlainlyKeepsToBox(const formtable::Box &b, QByteArrayView value) {
  if (!IsPrintableAscii(value)) return false;
  qsizetype from = 0, to = value.size();
  while (from < to && value[from] == ' ') ++from;
  while (to > from && value[to - 1] == ' ') --to;
  for (qsizetype i = from; i < to; ++i)
    if (!KeyTaken(b.keys, QLatin1Char(value[i]))) return false;
  return b.keys != formtable::Keys::Decimal || from == to || OneNumber(value.sliced(from, to - from));
}

}  // namespace imports
