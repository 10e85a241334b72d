#include "forms/formdata/savejudgement.h"

#include <array>
#include <vector>

#include "forms/formdata/boxrules.h"
#include "forms/formdata/ownrules.h"
#include "forms/formdata/peoplerule.h"
#include "forms/table/entries.h"
#include "forms/table/table.h"
#include "platform/prompt.h"

namespace formdata {

// The places among a form's boxes that the rules read, found once a form.
struct SavePlaces {
  qsizetype voidMark = -1;
  struct Joined {
    const formtable::Box *box;
    std::vector<qsizetype> lines;
  };
  std::vector<Joined> joined;
  struct Line {
    qsizetype state, id;
  };
  std::vector<Line> stateLines;
  // Each coded amount and its code.
  struct Coded {
    qsizetype amount, code;
  };
  std::vector<Coded> coded;
  // The boxes whose shape the box rules judge, and the date boxes the
  // date rule judges, in the form's order.
  struct Ruled {
    qsizetype place;
    bool date;
  };
  std::vector<Ruled> ruled;
  std::vector<qsizetype> dates;
};

namespace {

using Places = SavePlaces;
const FoundInForm<Places> kPlaces;

const Places &PlacesOf(const formtable::Entry &form) {
  return kPlaces.In(form, [](const formtable::Entry &f) {
    Places p;
    p.voidMark = CheckedDocument::PlaceOfColumn(f, u"VOID");
    for (const formtable::Box &b : f.boxes) {
      if (b.joinedLines.isEmpty() || b.joinedLength <= 0) continue;
      Places::Joined j{&b, {}};
      for (const QString &line : b.joinedLines) j.lines.push_back(CheckedDocument::PlaceOfColumn(f, line));
      p.joined.push_back(std::move(j));
    }
    for (const formtable::StateLine &line : f.stateLines)
      p.stateLines.push_back({CheckedDocument::PlaceOfColumn(f, line.state), CheckedDocument::PlaceOfColumn(f, line.id)});
    for (std::size_t i = 0; i < f.boxes.size(); ++i) {
      const bool date = IsRuledDate(f.boxes[i]);
      if (date) p.dates.push_back(qsizetype(i));
      if (date || IsRuledAmount(f.boxes[i]) || IsRuledText(f.boxes[i])) p.ruled.push_back({qsizetype(i), date});
    }
    for (std::size_t i = 0; i < f.boxes.size(); ++i)
      if (!f.boxes[i].codedBy.isEmpty())
        p.coded.push_back({qsizetype(i), CheckedDocument::PlaceOfColumn(f, f.boxes[i].codedBy)});
    return p;
  });
}

QString NameAt(const formtable::Entry &form, qsizetype place) {
  return place < 0 ? QString() : form.boxes[std::size_t(place)].name;
}

}  // namespace

const SaveRule &SaveRuleOf(const QString &code) {
  static const SaveRule shared;
  const TypeRules *rules = RulesOfType(code);
  return rules ? rules->save : shared;
}

bool HoldsAmount(const CheckedDocument &doc) {
  const SaveRule &rule = SaveRuleOf(doc.Form().code);
  return rule.holdsAmount ? rule.holdsAmount(doc) : doc.AnyEntered();
}

bool StateLineCodable(const QString &state) {
  static const QStringList codable = QStringLiteral(
                                         "AL AK AZ AR CA CO CT DE DC FL GA HI ID IL IN IA KS KY LA ME MD MA MI MN MS "
                                         "MO MT NE NV NH NJ NM NY NC ND OH OK OR PA RI SC SD TN TX UT VT VA WA WV WI "
                                         "WY AS GU MP PR VI")
                                         .split(u' ');
  // Every return's state lines are judged, an import's row by row: a code
  // of two ASCII letters is found in a table of every pair, what else is
  // two characters long in the list as it stands.
  static const std::array<bool, 26 * 26> pairs = [] {
    std::array<bool, 26 * 26> p{};
    for (const QString &c : codable) p[std::size_t((c[0].unicode() - u'A') * 26 + (c[1].unicode() - u'A'))] = true;
    return p;
  }();
  const QStringView code = QStringView(state).trimmed();
  if (code.size() != 2) return false;
  const auto letter = [](char16_t c) { return c >= u'a' && c <= u'z' ? c - u'a' : c >= u'A' && c <= u'Z' ? c - u'A' : -1; };
  const int first = letter(code[0].unicode()), second = letter(code[1].unicode());
  if (first >= 0 && second >= 0) return pairs[std::size_t(first * 26 + second)];
  return codable.contains(code, Qt::CaseInsensitive);
}

QString UncodableStateWords(const QString &boxName, const QString &state) {
  return QStringLiteral("%1 holds \"%2\", which is not a state the e-file records can code. Please enter the "
                        "two-letter code of a US state, DC or a US territory (AS, GU, MP, PR, VI).")
      .arg(boxName, state);
}

Refused UncodableState(const formtable::Box &box, const QString &state) {
  const QString code = state.trimmed();
  if (code.isEmpty() || StateLineCodable(code)) return std::nullopt;
  return RefusedAt(UncodableStateWords(BoxNamed(box), code), prompt::Critical, box.name);
}

Refused SaveRefused(const CheckedDocument &doc) { return SaveJudge(doc.Form())(doc); }

Refused BoxesRefused(const CheckedDocument &doc) {
  const formtable::Entry &form = doc.Form();
  // Each box's shape and each date box's years first, as the box refuses
  // them when it is left; a text that is no date is the type's own rules'
  // to word, where they judge it, and refused after them where they do not.
  for (const Places::Ruled &r : PlacesOf(form).ruled) {
    const formtable::Box &box = form.boxes[std::size_t(r.place)];
    const QString text = doc.TextAt(r.place);
    if (text.isEmpty()) continue;
    if (!r.date) {
      if (Refused refused = ShapeRefused(form, box, text)) return refused;
      continue;
    }
    if (const DateJudged judged = JudgeDate(text, dates::kLastYear + box.yearsAfter);
        judged == DateJudged::Late || judged == DateJudged::Early)
      return DateBoxRefused(form, box, text);
  }
  return std::nullopt;
}

SaveJudge::SaveJudge(const formtable::Entry &form) : form_(&form) {
  // A form made over from its type's entry (a shape tried alone) holds
  // boxes the type's own rules do not read: it is judged by the shared ones.
  static const SaveRule shared;
  const bool tables = formtable::Find(form.code) == &form;
  rule_ = tables ? &SaveRuleOf(form.code) : &shared;
  at_ = &PlacesOf(form);
  own_ = tables ? OwnChecksOf(form.code) : nullptr;
  people_ = &PeopleRuleOf(form.code);
}

Refused SaveJudge::operator()(const CheckedDocument &doc) const {
  const formtable::Entry &form = *form_;
  const SaveRule &rule = *rule_;
  const Places &at = *at_;
  if (Refused refused = BoxesRefused(doc)) return refused;
  const bool hasAmount = rule.holdsAmount ? rule.holdsAmount(doc) : doc.AnyEntered();
  if (Refused refused = PeopleRefused(doc, *people_, hasAmount)) return refused;
  if (rule.asksAmount && doc.TextAt(at.voidMark).isEmpty() && !hasAmount) return Refusal(rule.amountWords, prompt::Critical);
  if (own_)
    if (Refused refused = own_(doc)) return refused;
  for (const qsizetype place : at.dates)
    if (const QString text = doc.TextAt(place); !text.isEmpty() && JudgeDate(text, 9999) == DateJudged::NotADate)
      return DateBoxRefused(form, form.boxes[std::size_t(place)], text);
  // Lines the e-file record carries joined in one field fit it together.
  for (const Places::Joined &j : at.joined) {
    QStringList lines;
    for (const qsizetype line : j.lines) lines << doc.TextAt(line);
    const qsizetype length = formtable::JoinedLines(lines).size();
    if (length > j.box->joinedLength)
      return RefusedAt(QStringLiteral("Box \"%1\" holds %2 characters on its lines together (one blank between "
                                      "lines); the e-file record holds %3. Please shorten its lines.")
                           .arg(j.box->caption)
                           .arg(length)
                           .arg(j.box->joinedLength),
                       prompt::Critical, NameAt(form, j.lines.empty() ? -1 : j.lines.front()));
  }
  for (const Places::Line &line : at.stateLines) {
    const QString state = doc.TextAt(line.state).trimmed();
    // A form that states no words for it does not pair its state lines.
    // The refusal keeps the user at the number, as its box's leave told
    // him, and names the half left empty.
    if (!rule.stateWords.isEmpty() && state.isEmpty() != doc.TextAt(line.id).trimmed().isEmpty()) {
      Refusal half = RefusedAt(rule.stateWords, prompt::Critical, NameAt(form, line.id));
      half.faultBox = NameAt(form, state.isEmpty() ? line.state : line.id);
      return half;
    }
    if (line.state >= 0)
      if (Refused refused = UncodableState(form.boxes[std::size_t(line.state)], state)) return refused;
  }
  // An amount the e-file carries by its code is held only beside it.
  for (const Places::Coded &c : at.coded)
    if (doc.TextAt(c.code).trimmed().isEmpty() && doc.AmountAt(c.amount) != 0.0)
      return UncodedAmount(c.code < 0 ? nullptr : &form.boxes[std::size_t(c.code)]);
  return std::nullopt;
}

}  // namespace formdata
