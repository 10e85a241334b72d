#include "forms/formdata/savejudgement.h"

#include <algorithm>
#include <array>
#include <vector>

#include "forms/formdata/boxrules.h"
#include "forms/formdata/documentsave.h"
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

// made: where a form not of the form table has its places found.
const Places &PlacesOf(const formtable::Entry &form, std::optional<Places> &made) {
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
  }, made);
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

namespace {

// One ruled box's own rule, of a box that is not empty: an amount's or a
// digit box's shape, or a date box's years.
Refused FilledBoxRefused(const formtable::Entry &form, const Places::Ruled &r, const CheckedDocument &doc) {
  const formtable::Box &box = form.boxes[std::size_t(r.place)];
  const QString text = doc.TextAt(r.place);
  if (!r.date) return ShapeRefused(form, box, text);
  if (const DateJudged judged = JudgeDate(text, dates::kLastYear + box.yearsAfter);
      judged == DateJudged::Late || judged == DateJudged::Early)
    return DateBoxRefused(form, box, text);
  return std::nullopt;
}

// The same of any ruled box: most boxes of a return are empty, told so
// without their text made.
Refused RuledBoxRefused(const formtable::Entry &form, const Places::Ruled &r, const CheckedDocument &doc) {
  if (doc.EmptyAt(r.place)) return std::nullopt;
  return FilledBoxRefused(form, r, doc);
}

}  // namespace

Refused SaveRefused(const CheckedDocument &doc) { return SaveJudge(doc.Form())(doc); }

Refused BoxesRefused(const CheckedDocument &doc) {
  const formtable::Entry &form = doc.Form();
  // Each box's shape and each date box's years first, as the box refuses
  // them when it is left; a text that is no date is the type's own rules'
  // to word, where they judge it, and refused after them where they do not.
  std::optional<Places> made;
  for (const Places::Ruled &r : PlacesOf(form, made).ruled) {
    if (Refused refused = RuledBoxRefused(form, r, doc)) return refused;
  }
  return std::nullopt;
}

SaveJudge::SaveJudge(const formtable::Entry &form) : form_(&form) {
  // A form made over from its type's entry (a shape tried alone) holds
  // boxes the type's own rules do not read: it is judged by the shared ones.
  static const SaveRule shared;
  const bool tables = formtable::Find(form.code) == &form;
  rule_ = tables ? &SaveRuleOf(form.code) : &shared;
  std::optional<Places> made;
  at_ = &PlacesOf(form, made);
  if (made) {
    made_ = std::make_shared<const Places>(std::move(*made));
    at_ = made_.get();
  }
  own_ = tables ? OwnChecksOf(form.code) : nullptr;
  people_ = &PeopleRuleOf(form.code);
}

Refused SaveJudge::operator()(const CheckedDocument &doc) const { return Judge(doc, nullptr); }

// The steps of the judgement in its order: each ruled box's shape or years,
// the parties, the amount, the type's own rules, each date box's text, each
// joined box, each state line, each coded amount.
namespace {
bool IsPeopleSource(formtable::Source s);

struct Steps {
  std::size_t ruled, people, amount, own, dates, joined, lines, coded, count;
  Steps(const SavePlaces &at, const SaveRule &rule)
      : ruled(0),
        people(at.ruled.size()),
        amount(people + 1),
        own(amount + 1),
        dates(own + std::max<std::size_t>(1, rule.ownParts.size())),
        joined(dates + at.dates.size()),
        lines(joined + at.joined.size()),
        coded(lines + at.stateLines.size()),
        count(coded + at.coded.size()) {}
};

}  // namespace

bool NoPartyBox(const formtable::Box &box) { return !IsPeopleSource(box.source); }

namespace {
bool IsPeopleSource(formtable::Source s) {
  using S = formtable::Source;
  switch (s) {
    case S::FedID: case S::Payer: case S::Payer2: case S::Address1: case S::Address2: case S::E_CSZ:
    case S::E_Phone: case S::SSN: case S::FName: case S::LName: case S::MI: case S::Suffix: case S::Name2:
    case S::Address: case S::Address2Line: case S::StreetLine: case S::CSZ:
      return true;
    default:
      return false;
  }
}
}  // namespace

SaveJudge::Touched SaveJudge::Reading(const QSet<QString> &changedColumns, bool facts) const {
  const formtable::Entry &form = *form_;
  const Places &at = *at_;
  const Steps s(at, *rule_);
  Touched t;
  t.steps.assign(s.count, 0);
  std::vector<char> read(form.boxes.size(), 0);
  const auto changed = [&](qsizetype place) {
    return place >= 0 && changedColumns.contains(form.boxes[std::size_t(place)].column.toUpper());
  };
  const auto touch = [&](std::size_t step, const std::vector<qsizetype> &places, char how = 1) {
    t.steps[step] = how;
    for (const qsizetype p : places)
      if (p >= 0) read[std::size_t(p)] = 1;
  };
  const auto boxesWhere = [&](const auto &which) {
    std::vector<qsizetype> places;
    for (std::size_t i = 0; i < form.boxes.size(); ++i)
      if (which(form.boxes[i])) places.push_back(qsizetype(i));
    return places;
  };
  const auto anyChanged = [&](const std::vector<qsizetype> &places) {
    return std::any_of(places.begin(), places.end(), changed);
  };
  const std::vector<qsizetype> every = boxesWhere([](const formtable::Box &) { return true; });
  // What the type's own rules read: every box, and the payer's facts,
  // where it does not say.
  const bool ownSays = rule_->ownReads != nullptr;
  const std::vector<qsizetype> own = ownSays ? boxesWhere(rule_->ownReads) : every;
  const std::vector<qsizetype> amount =
      rule_->holdsAmount ? own : boxesWhere([](const formtable::Box &b) { return b.entered; });

  for (std::size_t i = 0; i < at.ruled.size(); ++i)
    if (changed(at.ruled[i].place)) touch(s.ruled + i, {at.ruled[i].place});
  if (people_->asks) {
    if (!people_->check) {
      // The shared judgement refuses or not by the recipient's boxes alone
      // (NamedPeople); the payer's name and the amount change only its
      // words, and a return it refuses as stored is not made worse.
      const auto parties = boxesWhere(RequiredReads);
      if (anyChanged(parties)) touch(s.people, parties);
    } else if (ownSays && rule_->peopleReads) {
      const auto parties = boxesWhere(rule_->peopleReads);
      if (anyChanged(parties)) touch(s.people, parties);
    } else if (anyChanged(own) || (facts && !ownSays)) {
      std::vector<qsizetype> reads = own;
      reads.insert(reads.end(), amount.begin(), amount.end());
      touch(s.people, reads);
    }
  }
  if (rule_->asksAmount) {
    std::vector<qsizetype> reads = amount;
    reads.push_back(at.voidMark);
    if (anyChanged(reads)) touch(s.amount, reads);
  }
  if (own_ && ownSays && !rule_->ownParts.empty()) {
    for (std::size_t k = 0; k < rule_->ownParts.size(); ++k) {
      const SaveRule::OwnPart &part = rule_->ownParts[k];
      const std::vector<qsizetype> reads = boxesWhere(part.reads);
      if (anyChanged(reads))
        touch(s.own + k, reads);
      else if (facts && part.factsDecide)
        touch(s.own + k, boxesWhere(part.factsDecideReads), 2);
    }
  } else if (own_ && (anyChanged(own) || (facts && !ownSays))) {
    touch(s.own, own);
  }
  for (std::size_t i = 0; i < at.dates.size(); ++i)
    if (changed(at.dates[i])) touch(s.dates + i, {at.dates[i]});
  for (std::size_t i = 0; i < at.joined.size(); ++i)
    if (anyChanged(at.joined[i].lines)) touch(s.joined + i, at.joined[i].lines);
  for (std::size_t i = 0; i < at.stateLines.size(); ++i)
    if (const auto &l = at.stateLines[i]; changed(l.state) || changed(l.id)) touch(s.lines + i, {l.state, l.id});
  for (std::size_t i = 0; i < at.coded.size(); ++i)
    if (const auto &c = at.coded[i]; changed(c.amount) || changed(c.code)) touch(s.coded + i, {c.amount, c.code});

  t.any = std::any_of(t.steps.begin(), t.steps.end(), [](char c) { return c != 0; });
  t.factsAlone = t.any && std::none_of(t.steps.begin(), t.steps.end(), [](char c) { return c == 1; });
  QSet<QString> named;
  for (std::size_t i = 0; i < form.boxes.size(); ++i)
    if (read[i] && IsKeySource(form.boxes[i].source)) t.keys = true;
  for (std::size_t i = 0; i < form.boxes.size(); ++i)
    if (read[i] && !IsKeySource(form.boxes[i].source))
      if (const QString c = form.boxes[i].column.toUpper(); !named.contains(c)) {
        named.insert(c);
        t.columns << form.boxes[i].column;
      }
  return t;
}

bool SaveJudge::Refuses(const CheckedDocument &doc, const Touched &only) const {
  // Touched by the facts alone, no step of the judgement is judged whole.
  if (!only.factsAlone && Judge(doc, &only.steps)) return true;
  const Steps s(*at_, *rule_);
  for (std::size_t k = 0; k < rule_->ownParts.size(); ++k)
    if (only.steps[s.own + k] == 2 && rule_->ownParts[k].factsDecide(doc)) return true;
  return false;
}

Refused SaveJudge::Judge(const CheckedDocument &doc, const std::vector<char> *only) const {
  const formtable::Entry &form = *form_;
  const SaveRule &rule = *rule_;
  const Places &at = *at_;
  const Steps s(at, rule);
  const auto on = [only](std::size_t step) { return !only || (*only)[step] == 1; };
  // Each box's shape and each date box's years first, as BoxesRefused
  // judges them.
  for (std::size_t i = 0; i < at.ruled.size(); ++i) {
    // Every row of an import passes here, its empty boxes told as such in
    // the loop.
    if (!on(s.ruled + i) || doc.EmptyAt(at.ruled[i].place)) continue;
    if (Refused refused = FilledBoxRefused(form, at.ruled[i], doc)) return refused;
  }
  // Told only where its words are: the shared judgement of the parties
  // refuses by the parties alone.
  const bool wordsOrOwn = !only || (people_->check && !(rule.ownReads && rule.peopleReads)) || on(s.amount);
  const bool hasAmount =
      (on(s.people) || on(s.amount)) && wordsOrOwn
          ? (rule.holdsAmount ? rule.holdsAmount(doc) : doc.AnyEntered())
          : true;
  if (on(s.people))
    if (Refused refused = PeopleRefused(doc, *people_, hasAmount)) return refused;
  if (on(s.amount) && rule.asksAmount && doc.TextAt(at.voidMark).isEmpty() && !hasAmount)
    return Refusal(rule.amountWords, prompt::Critical);
  if (own_ && (!only || rule.ownParts.empty() || !rule_->ownReads)) {
    if (on(s.own))
      if (Refused refused = own_(doc)) return refused;
  } else if (own_) {
    // Its parts in turn, as its own check runs them.
    for (std::size_t k = 0; k < rule.ownParts.size(); ++k)
      if (on(s.own + k))
        if (Refused refused = rule.ownParts[k].check(doc)) return refused;
  }
  for (std::size_t i = 0; i < at.dates.size(); ++i) {
    if (!on(s.dates + i)) continue;
    const qsizetype place = at.dates[i];
    if (const QString text = doc.TextAt(place); !text.isEmpty() && JudgeDate(text, 9999) == DateJudged::NotADate)
      return DateBoxRefused(form, form.boxes[std::size_t(place)], text);
  }
  // Lines the e-file record carries joined in one field fit it together.
  for (std::size_t i = 0; i < at.joined.size(); ++i) {
    if (!on(s.joined + i)) continue;
    const Places::Joined &j = at.joined[i];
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
  for (std::size_t i = 0; i < at.stateLines.size(); ++i) {
    if (!on(s.lines + i)) continue;
    const Places::Line &line = at.stateLines[i];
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
  for (std::size_t i = 0; i < at.coded.size(); ++i) {
    if (!on(s.coded + i)) continue;
    const Places::Coded &c = at.coded[i];
    if (doc.TextAt(c.code).trimmed().isEmpty() && doc.AmountAt(c.amount) != 0.0)
      return UncodedAmount(c.code < 0 ? nullptr : &form.boxes[std::size_t(c.code)]);
  }
  return std::nullopt;
}

}  // namespace formdata
