#include "forms/formdata/boxrules.h"

#include <algorithm>

#include "data/richconst.h"
#include "forms/formdata/documentload.h"
#include "forms/formdata/documentsave.h"

namespace formdata {

bool TooLarge(const QString &text) {
  if (!text.contains(QLatin1Char('.')) && text.size() > 9) return true;
  if (text.size() >= 11 && text.at(10) == QLatin1Char('.')) return true;
  return text.size() == 12 && text.at(11) == QLatin1Char('.');
}

bool TooLarge1099(const QString &text) {
  if (!text.contains(QLatin1Char('.')) && text.size() > 10) return true;
  return (text.size() >= 12 && text.at(11) == QLatin1Char('.')) || (text.size() >= 13 && text.at(12) == QLatin1Char('.'));
}

bool IsOneAmount(const QString &text) {
  // Thousands separators in their places, as typed or as the box lays
  // the amount out.
  const QString t = text.trimmed();
  if (t.contains(QLatin1Char(','))) return richconst::CommasInPlace(t) && richconst::IsOneAmount(richconst::RemoveCommas(t));
  return richconst::IsOneAmount(text);
}

bool MoreThanCents(const QString &text) {
  const QString t = richconst::RemoveCommas(text).trimmed();
  const qsizetype point = t.indexOf(QLatin1Char('.'));
  if (point < 0) return false;
  const QStringView past = QStringView(t).mid(point + 1).mid(2);
  return std::any_of(past.begin(), past.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
}

QString MoreThanCentsMessage(const QString &box) {
  return QStringLiteral("%1 takes dollars and cents: please enter no more than two decimals.")
      .arg(box.isEmpty() ? QStringLiteral("This box") : box);
}

QString BoxLabel(const formtable::Box &b) {
  // "3 Exercise price per share" is Box 3, the W-2's "d Control number" Box d.
  const QString number = b.caption.section(QLatin1Char(' '), 0, 0);
  const bool numbered = !number.isEmpty() && (number.at(0).isDigit() || (number.size() == 1 && number.at(0).isLower()));
  return numbered ? QStringLiteral("Box ") + number : QString();
}

namespace {

Refusal Refuse(const QString &text, int style, const QString &title = {}) {
  Refusal r{text, style};
  r.title = title;
  return r;
}

QString Named(const QString &label) { return label.isEmpty() ? QStringLiteral("This box") : label; }

}  // namespace

std::optional<Refusal> AmountRefused(const QString &text, richconst::AmountLimit limit, bool minus,
                                     const QString &label, const QString &title) {
  // A comma stands only between the thousands: elsewhere it is no
  // separator to leave out ("12,50" is not 1250).
  if (!richconst::CommasInPlace(text)) return Refuse(kNotAnAmountMsg, prompt::Critical, title);
  // The size is judged as typed, without the separators a box shows once
  // left; a minus sign counts among the characters the limit allows.
  const QString bare = richconst::RemoveCommas(text);
  // The W-2 limit's warning is titled by its limit, on every screen that
  // has it; the other limit's, like every other refusal, by the screen.
  if (limit == richconst::AmountLimit::W2 && TooLarge(bare))
    return Refuse(kMaxAmountW2Msg, prompt::Critical, QStringLiteral("W-2 Tax"));
  if (limit == richconst::AmountLimit::Form1099 && TooLarge1099(bare))
    return Refuse(kMaxAmount1099Msg, prompt::Critical, title);
  const QString t = text.trimmed();
  if (!minus && t.startsWith(QLatin1Char('-'))) return Refuse(kNoNegativeMsg, prompt::Exclamation, title);
  const QString unsigned_ = minus && t.startsWith(QLatin1Char('-')) ? t.mid(1) : t;
  if (!t.isEmpty() && !IsOneAmount(unsigned_)) return Refuse(kNotAnAmountMsg, prompt::Critical, title);
  if (MoreThanCents(unsigned_)) return Refuse(MoreThanCentsMessage(label), prompt::Critical, title);
  return std::nullopt;
}

std::optional<Refusal> TextRefused(const formtable::Box &b, const QString &text) {
  if (text.isEmpty()) return std::nullopt;
  const QString t = text.trimmed();
  if (b.keys == formtable::Keys::Digits && !std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
    return Refuse(QStringLiteral("%1 takes a whole number: please enter digits only.").arg(Named(BoxLabel(b))),
                  prompt::Exclamation);
  if (b.keys == formtable::Keys::Decimal && !t.isEmpty() && !richconst::IsOneAmount(t))
    return Refuse(QStringLiteral("%1 takes a number: please enter digits with at most one decimal point.")
                      .arg(Named(BoxLabel(b))),
                  prompt::Exclamation);
  // A box's length binds what is typed into it (the box takes no more),
  // never a value the file holds: a longer one is kept whole.
  return std::nullopt;
}

namespace {

bool OfTheReturn(const formtable::Box &b) {
  using formtable::Group;
  return b.group != Group::Hidden && b.group != Group::Payer && b.group != Group::Recipient && !IsKeySource(b.source);
}

// An amount as it is stored or as its box shows it (digits, the thousands
// grouped by commas, a point and its cents), within the limit: as nearly
// every amount a save judges is, it needs no other test.
bool PlainWithin(const QString &text, bool limit1099) {
  // The point and the first comma before it, found in one walk.
  qsizetype point = -1, comma = -1;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c == u'.') {
      point = i;
      break;
    }
    if (c == u',' && comma < 0) comma = i;
  }
  const qsizetype end = point < 0 ? text.size() : point;
  if (end == 0 || (point >= 0 && text.size() - point - 1 > 2)) return false;
  // Grouped as the box shows it: one to three digits, then a comma before
  // each three more, and the cents.
  if (comma == 0 || comma > 3 || (comma > 0 && ((end - comma) % 4 != 0 || text.size() - end != 3))) return false;
  qsizetype digits = 0;
  // Past the first comma, every fourth place is one.
  for (qsizetype i = 0, untilComma = comma > 0 ? comma : -1; i < end; ++i, --untilComma) {
    if (untilComma == 0) {
      if (text[i] != u',') return false;
      untilComma = 4;
      continue;
    }
    if (text[i] < u'0' || text[i] > u'9') return false;
    ++digits;
  }
  if (digits > (limit1099 ? 10 : 9)) return false;
  for (qsizetype i = point + 1; point >= 0 && i < text.size(); ++i)
    if (text[i] < u'0' || text[i] > u'9') return false;
  return true;
}

}  // namespace

bool IsRuledAmount(const formtable::Box &b) { return b.kind == formtable::Kind::Amount && OfTheReturn(b); }

bool IsRuledText(const formtable::Box &b) {
  using formtable::Kind;
  return (b.keys == formtable::Keys::Digits || b.keys == formtable::Keys::Decimal) && b.kind != Kind::Amount &&
         b.kind != Kind::Mark && b.kind != Kind::FullDate && OfTheReturn(b);
}

std::optional<Refusal> ShapeRefused(const formtable::Entry &form, const formtable::Box &b, const QString &text) {
  if (text.isEmpty()) return std::nullopt;
  std::optional<Refusal> refused;
  if (IsRuledAmount(b)) {
    if (PlainWithin(text, form.amountLimit1099)) return std::nullopt;
    refused = AmountRefused(text, form.amountLimit1099 ? richconst::AmountLimit::Form1099 : richconst::AmountLimit::W2,
                            b.minus, BoxLabel(b), QString());
  } else if (IsRuledText(b)) {
    refused = TextRefused(b, text);
  }
  if (refused && refused->focusBox.isEmpty() && refused->focus == formtable::Source::Empty) refused->focusBox = b.name;
  return refused;
}

Refusal UncodedAmount(const formtable::Box *code) {
  const QString label = code ? BoxLabel(*code) : QString();
  Refusal r{QStringLiteral("%1 holds an amount without its code: please choose the code, or take the amount out.")
                .arg(label.isEmpty() ? QStringLiteral("A box") : label),
            prompt::Exclamation};
  if (code) r.focusBox = code->name;
  return r;
}

}  // namespace formdata
