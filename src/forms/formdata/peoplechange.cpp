#include "forms/formdata/peoplechange.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

#include "data/richconst_amount.h"
#include "data/richconst_text.h"
#include "data/statements.h"
#include "data/stored.h"
#include "forms/formdata/documentcheck.h"
#include "forms/formdata/documentload.h"
#include "forms/formdata/documentsave.h"
#include "forms/formdata/peoplerule.h"
#include "forms/formdata/savejudgement.h"
#include "forms/table/table.h"
#include "payees/payeepropagation.h"
#include "payees/payeerecord.h"
#include "payees/recipientcopies.h"
#include "payers/payerpropagation.h"
#include "payers/payerrecord.h"
#include "platform/sqlcursor.h"
#include "platform/sqlfunctions.h"
#include "platform/sqltable.h"

namespace formdata {

namespace {

using Columns = std::vector<std::pair<QString, QString>>;

QString RecipientOf(const formtable::Entry &form, const work::ReturnDocument &doc) {
  QString first, last, name2;
  for (const formtable::Box &b : form.boxes) {
    if (b.source == formtable::Source::FName) first = doc.value(b.column).trimmed();
    if (b.source == formtable::Source::LName) last = doc.value(b.column).trimmed();
    if (b.source == formtable::Source::Name2) name2 = doc.value(b.column).trimmed();
  }
  const QString named = richconst::LastFirst(last, first);
  return named.isEmpty() ? name2 : named;
}

// The return held and as the change leaves it: the change's columns as
// their boxes show them, the TIN's form read again from them.
work::ReturnDocument Changed(const formtable::Entry &form, const work::ReturnDocument &held, const Columns &columns) {
  work::ReturnDocument changed = held;
  for (const auto &[column, value] : columns)
    if (const formtable::Box *b = form.BoxOf(column)) changed.setValue(b->column, ShownValue(*b, value));
  // A TIN retyped in the other form is judged in its form, as a load reads it.
  for (const formtable::Box &b : form.boxes)
    if (b.source == formtable::Source::SSN) changed.tinIsSsn = changed.value(b.column).mid(2, 1) != QLatin1String("-");
  return changed;
}

// What is judged of the returns of one form: those the condition selects,
// with the columns the change writes; facts: what the change makes of the
// payer's facts the checks read besides the return (none: as stored), and
// whether it changes them.
// What the rules that read some of the columns read of a return: `alike`
// selects the returns (an expression of the row; empty: every one), and
// `changing` names the columns that change them (in capitals).
struct View {
  QString alike;
  sql::Params alikeParams;
  QSet<QString> changing;
};

// Many recipients judged at once, each by his own change (an import's
// recipients saved by the set): the columns his save writes into a return
// of the form (empty: his returns of it are not judged), the judgement his
// returns go to, and the payer's facts as stored, read once for them all.
struct EachRecipient {
  std::function<const Columns &(qint64 persId)> columns;
  std::function<ChangeJudged &(qint64 persId)> out;
  PayerFacts *stored = nullptr;
};

struct Judged {
  const formtable::Entry &form;
  PayerId payer;
  QString where;
  sql::Params params;
  QString order;
  Columns columns;
  std::function<void(PayerFacts &)> facts;
  bool factsChange = false;
  // The returns judged (those among j.where's that `narrower` keeps), each
  // by the first view that selects it; none: every return, by every column
  // the change writes.
  QString narrower{};
  sql::Params narrowerParams{};
  std::vector<View> views{};
  // Where given, `columns` names the columns each recipient's change writes
  // (their values are his own, and `out` of the judgement is left).
  const EachRecipient *each = nullptr;
};

using Keys = std::set<std::pair<qint64, QString>>;

// A return's values by their boxes' places, as the touched rules read them.
// A stored value is held as its bytes where the engine holds them (valid
// until the row is left) and shown (ShownValue) only when it is first read
// as a text; an amount written plainly is read as its number, and whether
// a value is empty is told, from its bytes, with no text made.
class PlaceValues final : public BoxValues {
 public:
  explicit PlaceValues(std::size_t boxes) : at_(boxes) {}
  const QString &At(std::size_t place) const override {
    Value &v = at_[place];
    if (v.shownBy) {
      v.text = ShownValue(*v.shownBy, QString::fromUtf8(v.stored));
      v.shownBy = nullptr;
    }
    return v.text;
  }
  double AmountAt(std::size_t place) const override {
    const Value &v = at_[place];
    if (v.shownBy) {
      // An empty value is shown empty, which reads as no amount.
      if (v.stored.isEmpty()) return 0.0;
      if (v.shownBy->kind == formtable::Kind::Amount && WrittenPlainly(v.stored))
        return *richconst::PlainAmount(v.stored);
    }
    return BoxValues::AmountAt(place);
  }
  bool EmptyAt(std::size_t place) const override {
    const Value &v = at_[place];
    if (!v.shownBy) return v.text.isEmpty();
    // Shown, an empty value stays empty and a value of any other kind than
    // an amount keeps its length; an amount written plainly is shown with
    // its digits.
    if (v.stored.isEmpty()) return true;
    if (v.shownBy->kind != formtable::Kind::Amount || WrittenPlainly(v.stored)) return false;
    return At(place).isEmpty();
  }
  // A value as its box shows it.
  void Set(std::size_t place, QString text) { at_[place] = {std::move(text), {}, nullptr}; }
  // A value as stored (its bytes, valid while they are read), shown by that
  // box when it is read.
  void SetStored(std::size_t place, QByteArrayView stored, const formtable::Box *shownBy) {
    Value &v = at_[place];
    v.stored = stored;
    v.shownBy = shownBy;
  }
  void Copy(std::size_t place, const PlaceValues &from) { at_[place] = from.at_[place]; }

 private:
  // Digits, and a point with one or two digits after it; at most 13 digits
  // of dollars: what the shown amount keeps the digits of.
  static bool WrittenPlainly(QByteArrayView text) {
    const qsizetype n = text.size();
    qsizetype point = -1;
    for (qsizetype i = 0; i < n; ++i)
      if (text[i] == '.' && point < 0)
        point = i;
      else if (text[i] < '0' || text[i] > '9')
        return false;
    const qsizetype dollars = point < 0 ? n : point, cents = point < 0 ? 0 : n - point - 1;
    return dollars > 0 && dollars <= 13 && (point < 0 || (cents >= 1 && cents <= 2));
  }
  struct Value {
    QString text;
    QByteArrayView stored;
    const formtable::Box *shownBy = nullptr;  // stored, not yet shown
  };
  mutable std::vector<Value> at_;
};

// One return judged whole as stored and with the change of `columns`: one
// the change leaves refused where it was not (or in other words) is told.
// `stored`, where given, keeps the payer's facts as stored across the
// returns of one judgement (a change of a recipient's leaves them).
void JudgeOne(const formtable::Entry &form, const SaveJudge &judge, const work::ReturnDocument &held,
              const Columns &columns, const std::function<void(PayerFacts &)> &facts, ChangeJudged &out,
              PayerFacts *stored = nullptr) {
  const work::ReturnDocument changed = Changed(form, held, columns);
  PayerFacts payer;
  if (facts) facts(payer);
  const Refused now = judge(CheckedDocument(form, changed, nullptr, facts ? &payer : stored));
  if (!now) return;
  // A return whose payer and recipient its Save refuses already is not
  // made worse by a change of them.
  const CheckedDocument before(form, held, nullptr, stored);
  if (PeopleRefused(before, HoldsAmount(before))) return;
  const Refused was = judge(before);
  if (was && was->text() == now->text()) return;
  out.refused.push_back({&form, held.key, RecipientOf(form, changed), now->text()});
}

// Every return the condition selects (of the keys wanted, where given),
// judged whole as stored and with the change.
void JudgeWhole(const Judged &j, const QString &where, const sql::Params &params, const Keys *wanted,
                ChangeJudged &out) {
  const formtable::Entry &form = j.form;
  const SaveJudge judge(form);
  const bool read = ForEachDocument(
      form, where + j.order, params,
      [&](const work::ReturnDocument &held) {
        if (!j.each) return JudgeOne(form, judge, held, j.columns, j.facts, out);
        const Columns &columns = j.each->columns(held.key.persId);
        if (!columns.empty()) JudgeOne(form, judge, held, columns, j.facts, j.each->out(held.key.persId), j.each->stored);
      },
      wanted ? std::function<bool(const ReturnKey &)>(
                   [wanted](const ReturnKey &k) { return wanted->count({k.persId, k.idClient}) > 0; })
             : std::function<bool(const ReturnKey &)>());
  if (!read) out.read = false;
}

void JudgeWhole(const Judged &j, const Keys *wanted, ChangeJudged &out) {
  if (!wanted) return JudgeWhole(j, j.where, j.params, nullptr, out);
  // The returns of the keys wanted, found by their recipients a few
  // hundred at a time, in the order of the whole judgement (by recipient
  // first).
  std::vector<qint64> recipients;
  for (const auto &[persId, client] : *wanted)
    if (recipients.empty() || recipients.back() != persId) recipients.push_back(persId);
  constexpr std::size_t kAtOnce = 400;
  for (std::size_t from = 0; from < recipients.size(); from += kAtOnce) {
    const std::size_t to = std::min(recipients.size(), from + kAtOnce);
    sql::Params params = j.params;
    for (std::size_t i = from; i < to; ++i) params << recipients[i];
    QStringList marks(qsizetype(to - from), QStringLiteral("?"));
    JudgeWhole(j, j.where + QStringLiteral(" AND PERSID IN (") + marks.join(u',') + u')', params, wanted, out);
  }
}

// The returns only the rules that read what the change writes judge: a
// rule that reads none of it judges every return alike before and after,
// so a return that those rules pass both as stored and with the change is
// judged alike by the whole judgement before and after, and is not made
// worse. Only the boxes those rules read are read, and each set of their
// values is judged once; the returns they refuse either way are judged
// whole. False: the returns could not be read.
bool Flag(const Judged &j, const QString &where, const sql::Params &params, const std::vector<View> &views,
          Keys &whole) {
  const formtable::Entry &form = j.form;
  const SaveJudge judge(form);
  const std::size_t boxes = form.boxes.size();
  // Each view's rules touched, and the columns read: those of every view.
  std::vector<SaveJudge::Touched> touched;
  QStringList columns;
  bool any = false;
  for (const View &v : views) {
    QSet<QString> changedColumns;
    for (const auto &[column, value] : j.columns)
      if (const formtable::Box *b = form.BoxOf(column); b && v.changing.contains(column.toUpper()))
        changedColumns.insert(b->column.toUpper());
    touched.push_back(judge.Reading(changedColumns, j.factsChange));
    any = any || touched.back().any;
    for (const QString &c : touched.back().columns)
      if (!columns.contains(c, Qt::CaseInsensitive)) columns << c;
  }
  // No rule reads what the change writes: no return of the form is read.
  if (!any) return true;

  QString persColumn = QStringLiteral("PERSID"), clientColumn = QStringLiteral("ID_CLIENT");
  for (const formtable::Box &b : form.boxes) {
    if (b.source == formtable::Source::PersID) persColumn = b.column;
    if (b.source == formtable::Source::IDClient) clientColumn = b.column;
  }
  QStringList select{sql::quoteIdentifier(persColumn), sql::quoteIdentifier(clientColumn)};
  sql::Params selectParams;
  for (const View &v : views) {
    select << (v.alike.isEmpty() ? QStringLiteral("1") : v.alike);
    selectParams += v.alikeParams;
  }
  const int first = 2 + int(views.size());
  for (const QString &column : columns) select << sql::quoteIdentifier(column);
  // Each place's value as a load shows it: a column's value as the last
  // of its boxes shows it (a load sets a column's value box by box), the
  // change's columns as the first of their boxes does.
  std::vector<int> readAt(boxes, -1);
  std::vector<const formtable::Box *> shownBy(boxes, nullptr);
  for (std::size_t p = 0; p < boxes; ++p) {
    const formtable::Box &b = form.boxes[p];
    if (IsKeySource(b.source)) continue;
    for (qsizetype at = 0; at < columns.size(); ++at)
      if (columns[at].compare(b.column, Qt::CaseInsensitive) == 0) readAt[p] = int(at) + first;
    for (std::size_t q = boxes; q-- > 0;)
      if (form.boxes[q].column.compare(b.column, Qt::CaseInsensitive) == 0) {
        shownBy[p] = &form.boxes[q];
        break;
      }
  }
  // Of each view, the places read and the row's fields its set of values
  // is told by.
  std::vector<std::vector<std::size_t>> placesOf(views.size());
  std::vector<std::vector<int>> keyed(views.size());
  std::size_t lastView = views.size();
  for (std::size_t k = 0; k < views.size(); ++k) {
    if (touched[k].keys) keyed[k] = {0, 1};
    for (std::size_t p = 0; p < boxes; ++p)
      if (readAt[p] >= 0 && touched[k].columns.contains(form.boxes[p].column, Qt::CaseInsensitive)) {
        placesOf[k].push_back(p);
        if (std::find(keyed[k].begin(), keyed[k].end(), readAt[p]) == keyed[k].end()) keyed[k].push_back(readAt[p]);
      }
  }
  // Each place's value with the change, as its box shows it (nothing:
  // the change leaves the place as stored): one change, or each
  // recipient's own, made again as the rows come to another recipient.
  using Placed = std::vector<std::optional<QString>>;
  // Each column the change names: the box that shows its value and the
  // places of its column, found once (a recipient's change names the
  // same columns in the same order as every other's).
  struct ColumnAt {
    const formtable::Box *box = nullptr;
    std::vector<std::size_t> places;
  };
  const auto columnAt = [&](const QString &column) {
    ColumnAt c{form.BoxOf(column), {}};
    if (c.box)
      for (std::size_t p = 0; p < boxes; ++p)
        if (form.boxes[p].column.compare(c.box->column, Qt::CaseInsensitive) == 0) c.places.push_back(p);
    return c;
  };
  std::vector<ColumnAt> named;
  for (const auto &[column, value] : j.columns) named.push_back(columnAt(column));
  const auto place = [&](const Columns &change) {
    Placed at(boxes);
    for (std::size_t i = 0; i < change.size(); ++i) {
      const auto &[column, value] = change[i];
      const bool same = i < named.size() && j.columns[i].first == column;
      const ColumnAt other = same ? ColumnAt{} : columnAt(column);
      const ColumnAt &c = same ? named[i] : other;
      for (const std::size_t p : c.places) at[p] = ShownValue(*c.box, value);
    }
    return at;
  };
  const Placed one = j.each ? Placed(boxes) : place(j.columns);
  Placed his;
  qint64 hisId = 0;
  std::size_t placings = 0;  // how many changes `his` has held
  const auto changesOf = [&](qint64 persId) -> const Placed * {
    if (!j.each) return &one;
    if (placings == 0 || hisId != persId) {
      const Columns &change = j.each->columns(persId);
      his = change.empty() ? Placed() : place(change);
      hisId = persId;
      ++placings;
    }
    return his.empty() ? nullptr : &his;
  };
  std::size_t lastPlacing = 0;
  qsizetype tinAt = -1;
  for (std::size_t p = 0; p < boxes; ++p)
    if (form.boxes[p].source == formtable::Source::SSN) tinAt = qsizetype(p);
  const BoxNames names(form);
  PlaceValues held(boxes), changed(boxes);
  const auto tinIsSsn = [tinAt](const PlaceValues &v) { return tinAt < 0 || v.At(std::size_t(tinAt)).mid(2, 1) != u'-'; };

  // The returns the first views select whose rules read nothing the
  // change writes are not read at all.
  QString unread;
  sql::Params unreadParams;
  for (std::size_t k = 0; k < views.size() && !touched[k].any; ++k) {
    if (views[k].alike.isEmpty()) return true;
    unread += QStringLiteral(" AND NOT ") + views[k].alike;
    unreadParams += views[k].alikeParams;
  }
  PayerFacts changedFacts, storedFacts;
  if (j.facts) j.facts(changedFacts);
  // Whether the touched rules of view k refuse the return as stored, whose
  // values `values` holds (those the view's rules do not read empty); key:
  // its keys, where those rules read them. Rules the facts alone touch are
  // told so whether the facts can decide them from boxes the change leaves
  // as they are.
  const auto refusesAsStored = [&](std::size_t k, const PlaceValues &values, const ReturnKey &key) {
    work::ReturnDocument heldDoc;
    heldDoc.payer = j.payer;
    heldDoc.key = key;
    heldDoc.tinIsSsn = tinIsSsn(values);
    return judge.Refuses(CheckedDocument(form, heldDoc, &names, &storedFacts, &values), touched[k]);
  };

  // A view whose rules the payer's facts alone touch judges a return as
  // stored only, by the few boxes that tell whether the facts could decide
  // those rules: the engine asks that judgement of each row as it reads
  // (a test of the row's values where the engine holds them) and hands
  // over only the rows it refuses, which are judged below as any other.
  std::optional<sql::FunctionsScope> functions;
  QString refusing;
  sql::Params refusingParams;
  PlaceValues stored(boxes);
  std::size_t storedView = views.size();
  bool tested = std::any_of(touched.begin(), touched.end(), [](const SaveJudge::Touched &t) { return t.factsAlone; });
  const QString test = QStringLiteral("people_change_refuses");
  if (tested) {
    try {
      functions.emplace(&db().Connection());
      sql::defineRowTest(db().Connection(), test, [&](const sql::RowValues &row) {
        const std::size_t k = std::size_t(row.integer(0));
        if (k != storedView) {
          for (std::size_t p = 0; p < boxes; ++p) stored.Set(p, QString());
          storedView = k;
        }
        int at = 1;
        ReturnKey key;
        if (touched[k].keys) {
          const std::optional<QByteArrayView> client = row.storedText(2);
          if (!client) return true;  // a number: read below as the full reading reads it
          key.persId = row.integer(1);
          key.idClient = client->isNull() ? QString() : QString::fromUtf8(*client);
          at = 3;
        }
        for (const std::size_t p : placesOf[k]) {
          const std::optional<QByteArrayView> text = row.storedText(at++);
          if (!text) return true;
          stored.SetStored(p, *text, shownBy[p]);
        }
        return refusesAsStored(k, stored, key);
      });
    } catch (const sql::Error &) {
      // Refused by the engine (a statement running on the connection keeps
      // a test of the name from being replaced): every row is handed over
      // and judged below.
      tested = false;
    }
  }
  if (tested) {
    refusing = QStringLiteral(" AND CASE");
    for (std::size_t k = 0; k < views.size(); ++k) {
      QString asked = QStringLiteral("1");
      if (!touched[k].any) {
        asked = QStringLiteral("0");
      } else if (touched[k].factsAlone) {
        QStringList values{QString::number(k)};
        if (touched[k].keys) values << select[0] << select[1];
        for (const std::size_t p : placesOf[k]) values << select[readAt[p]];
        asked = test + u'(' + values.join(QStringLiteral(", ")) + u')';
      }
      refusing += QStringLiteral(" WHEN ") + (views[k].alike.isEmpty() ? QStringLiteral("1") : views[k].alike) +
                  QStringLiteral(" THEN ") + asked;
      refusingParams += views[k].alikeParams;
    }
    refusing += QStringLiteral(" ELSE 0 END");
  }
  std::unique_ptr<sql::ForwardCursor> rows;
  if (!db().OpenForward(rows,
                        QStringLiteral("SELECT %1 FROM %2 WHERE ")
                                .arg(select.join(QStringLiteral(", ")), sql::quoteIdentifier(form.code)) +
                            where + unread + refusing,
                        selectParams + params + unreadParams + refusingParams))
    return false;
  // The sets of values judged, and whether the touched rules refused them.
  std::unordered_map<QByteArray, bool> judged;
  constexpr std::size_t kRemembered = 4096;
  bool remembering = true;
  std::size_t alike = 0;
  QByteArray values;
  try {
    for (; !rows->eof(); rows->moveNext()) {
      std::size_t k = 0;
      while (k < views.size() && rows->integer(2 + int(k)) == 0) ++k;
      if (k == views.size() || !touched[k].any) continue;
      const SaveJudge::Touched &t = touched[k];
      const Placed *change = changesOf(rows->integer(0));
      if (!change) continue;  // his returns of the form are not judged
      const Placed &changedAt = *change;
      values.clear();
      values += char('0' + k);
      for (const int i : keyed[k]) {
        if (!remembering) break;
        // A null reads as the empty text, as its box shows it.
        if (const std::optional<QByteArrayView> text = rows->storedText(i)) {
          values += 't';
          values.append(text->data(), text->size());
        } else {
          values += 'v';
          values += rows->text(i).toUtf8();
        }
        values += '\0';
      }
      // Recipients by their own changes: the values the change gives the
      // places read tell the set too.
      if (j.each && remembering)
        for (const std::size_t p : placesOf[k])
          if (changedAt[p]) {
            values += 'c';
            values += changedAt[p]->toUtf8();
            values += '\0';
          }
      bool refuses;
      if (const auto found = remembering ? judged.find(values) : judged.end(); found != judged.end()) {
        refuses = found->second;
        ++alike;
      } else {
        // A box the view's rules do not read holds nothing (the change's
        // boxes their values, set once a view and a change).
        if (k != lastView || placings != lastPlacing) {
          for (std::size_t p = 0; p < boxes; ++p) {
            held.Set(p, QString());
            changed.Set(p, changedAt[p] ? *changedAt[p] : QString());
          }
          lastView = k;
          lastPlacing = placings;
        }
        for (const std::size_t p : placesOf[k]) {
          if (const std::optional<QByteArrayView> text = rows->storedText(readAt[p]))
            held.SetStored(p, *text, shownBy[p]);
          else
            held.Set(p, ShownValue(*shownBy[p], rows->value(readAt[p])));
          if (!t.factsAlone && !changedAt[p]) changed.Copy(p, held);
        }
        work::ReturnDocument heldDoc;
        heldDoc.payer = j.payer;
        heldDoc.key.persId = rows->integer(0);
        heldDoc.key.idClient = rows->value(1).isNull() ? QString() : rows->text(1);
        refuses = refusesAsStored(k, held, heldDoc.key);
        if (!refuses && !t.factsAlone) {
          work::ReturnDocument changedDoc = heldDoc;
          changedDoc.tinIsSsn = tinIsSsn(changed);
          // A recipient's change leaves the payer's facts as stored.
          refuses = judge.Refuses(CheckedDocument(form, changedDoc, &names,
                                                  j.facts ? &changedFacts : j.each ? &storedFacts : nullptr, &changed),
                                  t);
        }
        // Sets alike are many where the change writes what every return
        // holds alike; where each is its own, none is kept.
        if (remembering && judged.size() < kRemembered) judged.emplace(values, refuses);
        // Where the sets kept are seldom met again, none is kept or looked
        // for from then on.
        if (remembering && judged.size() == kRemembered && alike < kRemembered / 8) remembering = false;
      }
      if (refuses)
        whole.insert({rows->integer(0), rows->value(1).isNull() ? QString() : rows->text(1)});
    }
  } catch (const sql::Error &) {
    return false;
  }
  return true;
}

bool JudgeWhatItReads(const Judged &j, ChangeJudged &out) {
  Keys whole;
  std::vector<View> views = j.views;
  if (views.empty()) {
    View every;
    for (const auto &[column, value] : j.columns) every.changing.insert(column.toUpper());
    views.push_back(every);
  }
  if (!Flag(j, j.where + j.narrower, j.params + j.narrowerParams, views, whole)) return false;
  if (!whole.empty()) JudgeWhole(j, &whole, out);
  return true;
}

void Run(const Judged &j, Reading reading, ChangeJudged &out) {
  if (reading == Reading::EveryReturn) {
    JudgeWhole(j, nullptr, out);
    return;
  }
  if (!JudgeWhatItReads(j, out)) out.read = false;
}

// The first amount box of the form, named as its caption begins ("wages"
// of "1 Wages, tips, other comp.").
const formtable::Box *FirstAmount(const formtable::Entry &form) {
  for (const formtable::Box &b : form.boxes)
    if (b.kind == formtable::Kind::Amount) return &b;
  return nullptr;
}
QString AmountName(const formtable::Box &b) {
  QString name = b.caption.section(QLatin1Char(','), 0, 0).trimmed();
  const qsizetype space = name.indexOf(QLatin1Char(' '));
  if (space > 0 && name.at(0).isDigit()) name = name.mid(space + 1);
  return name.toLower();
}

// The payer's rows of the types his save deletes: counted, and the first
// few of each type read, as the question names them.
void ListDeleted(const payers::PayerRecord &n, const QSet<QString> &present, ChangeJudged &out) {
  for (const formtable::Entry *e : payers::DeletedTypes(n)) {
    if (!present.contains(e->code.toLower())) continue;
    Recordset snap;
    if (!db().OpenSnap(snap, sql::Hold::FirstRow,
                       QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COMPFEDID = ?").arg(e->table()), {n.CompanyID})) {
      out.read = false;
      continue;
    }
    const std::size_t count = snap->eof() ? 0 : std::size_t(snap->value(0).toLongLong());
    db().CloseSnap(snap);
    if (count == 0) continue;
    DeletedOfType type{e, e->transmittal ? 1 : count, {}};
    if (!e->transmittal) {
      const formtable::Box *amount = FirstAmount(*e);
      const bool read = ForEachDocument(
          *e, QStringLiteral("COMPFEDID = ? ORDER BY PERSID, CAST(ID_CLIENT AS INTEGER) LIMIT %1")
                  .arg(DeletedOfType::kNamed),
          {n.CompanyID}, [&](const work::ReturnDocument &held) {
            QString figure;
            if (amount && !held.value(amount->column).trimmed().isEmpty())
              figure = AmountName(*amount) + u' ' + held.value(amount->column).trimmed();
            type.named.push_back({held.key, RecipientOf(*e, held), figure});
          });
      if (!read) out.read = false;
    }
    out.deleted.push_back(std::move(type));
  }
}

}  // namespace

ChangeJudged PayeeChangeJudged(PayerId payer, const payees::PayeeRecord &rec, Reading reading) {
  ChangeJudged out;
  if (rec.PersID <= 0) return out;
  // The record as the save stores it and hands it on.
  const payees::PayeeRecord n = payees::Normalised(rec);
  // Only the types he holds a return of are judged.
  const std::optional<QSet<QString>> held = payees::TypesHeld(payer, n.PersID);
  if (!held) {
    out.read = false;
    return out;
  }
  // Every table his save writes, but those of a type with no screen,
  // whose Save refuses nothing.
  for (const formtable::Entry *copy : payees::RecipientCopies()) {
    const formtable::Entry &e = *copy;
    if (e.tableOnly || !held->contains(e.code)) continue;
    const Columns columns = payees::PropagatedColumns(e.code, n);
    if (columns.empty()) continue;
    Run({e, payer, QStringLiteral("COMPFEDID = ? AND PERSID = ?"), {payer, n.PersID},
         QStringLiteral(" ORDER BY CAST(ID_CLIENT AS INTEGER)"), columns, {}, false},
        reading, out);
  }
  return out;
}

std::map<int, ChangeJudged> PayeesChangeJudged(PayerId payer, const std::map<int, payees::PayeeRecord> &recs,
                                               const QString &among, const QSet<QString> *types,
                                               const payees::ReturnLeft *left, payees::CopiedColumns *made) {
  std::map<int, ChangeJudged> out;
  if (recs.empty()) return out;
  const auto unread = [&] {
    for (const auto &[persId, rec] : recs) out[persId].read = false;
    return out;
  };
  // Only the types they hold a return of are judged.
  const std::optional<QSet<QString>> held = types ? std::optional(*types) : payees::TypesHeldAmong(payer, among);
  if (!held) return unread();
  // The payer's facts, read once for all their returns.
  PayerFacts facts;
  const Columns none;
  for (const formtable::Entry *copy : payees::RecipientCopies()) {
    const formtable::Entry &e = *copy;
    if (e.tableOnly || !held->contains(e.code)) continue;
    // The returns the save leaves as they are, none but those judged.
    sql::Params params{payer};
    const std::optional<QString> kept = left ? left->KeptOf(e.code, params) : QString();
    if (!kept) continue;
    // The columns the type's copies of him hold are the same for every
    // recipient; their values his own, made as his returns are met.
    const Columns named = payees::PropagatedColumns(e.code, payees::Normalised(recs.begin()->second));
    if (named.empty()) continue;
    // The recipient last met (his returns come together), his record as
    // the save stores it and hands it on.
    int columnsOf = 0;
    Columns columns;
    const EachRecipient each{[&](qint64 persId) -> const Columns & {
                               const auto rec = recs.find(int(persId));
                               if (rec == recs.end()) return none;
                               if (made) {
                                 const auto [at, fresh] = made->try_emplace({e.code, rec->first});
                                 if (fresh)
                                   at->second = payees::PropagatedColumns(e.code, payees::Normalised(rec->second));
                                 return at->second;
                               }
                               if (columnsOf != rec->first) {
                                 columns = payees::PropagatedColumns(e.code, payees::Normalised(rec->second));
                                 columnsOf = rec->first;
                               }
                               return columns;
                             },
                             [&](qint64 persId) -> ChangeJudged & { return out[int(persId)]; }, &facts};
    Judged j{e, payer, QStringLiteral("COMPFEDID = ? AND PERSID IN (%1)%2").arg(among, *kept), params,
             QStringLiteral(" ORDER BY PERSID, CAST(ID_CLIENT AS INTEGER)"), named, {}, false};
    j.each = &each;
    ChangeJudged left;  // each recipient's judgement is his own
    if (!JudgeWhatItReads(j, left)) return unread();
  }
  std::erase_if(out, [](const auto &judged) { return judged.second.passes(); });
  return out;
}

ChangeJudged PayerChangeJudged(const payers::PayerRecord &rec, Reading reading) {
  ChangeJudged out;
  if (rec.CompanyID <= 0) return out;
  const payers::PayerRecord n = payers::Normalised(rec);
  const payers::PayerLoad held = payers::LoadPayer(n.CompanyID);
  if (held.status == result::Status::Failed) {
    out.read = false;
    return out;
  }
  // The W-2's checks read the payer's kind of employer from his record:
  // where it changes every return is judged again, otherwise only those
  // whose payer columns the save changes.
  const bool factsChange = held.status != result::Status::Ok || held.record.Type != n.Type;
  const auto facts = [&n](PayerFacts &payer) {
    payer.Of("kind", [&n] { return n.Type; });
  };
  const QSet<QString> present = stored::TableNames(&out.read);
  if (!out.read) return out;
  ListDeleted(n, present, out);
  // The types he holds a return of, asked in one statement: the others
  // are not judged.
  std::vector<const formtable::Entry *> types;
  QStringList asks;
  sql::Params payerOf;
  for (const formtable::Entry &e : formtable::All()) {
    if (e.transmittal || !present.contains(e.code.toLower())) continue;
    asks << QStringLiteral("SELECT %1 WHERE EXISTS (SELECT 1 FROM %2 WHERE COMPFEDID = ?)")
                .arg(qsizetype(types.size()))
                .arg(e.table());
    types.push_back(&e);
    payerOf << n.CompanyID;
  }
  QSet<const formtable::Entry *> holds;
  if (!types.empty()) {
    std::unique_ptr<sql::ForwardCursor> rows;
    if (!db().OpenForward(rows, asks.join(QStringLiteral(" UNION ALL ")), payerOf)) {
      out.read = false;
      return out;
    }
    try {
      for (; !rows->eof(); rows->moveNext()) holds << types[std::size_t(rows->integer(0))];
    } catch (const sql::Error &) {
      out.read = false;
      return out;
    }
  }
  for (const formtable::Entry &e : formtable::All()) {
    if (!holds.contains(&e)) continue;
    const auto columns = payers::PropagatedPayerColumns(e.code, n);
    if (!columns || columns->empty()) continue;
    QString where = QStringLiteral("COMPFEDID = ?");
    sql::Params params{n.CompanyID};
    Judged j{e, n.CompanyID, where, params, QStringLiteral(" ORDER BY PERSID, CAST(ID_CLIENT AS INTEGER)"), *columns,
             facts, factsChange};
    if (reading == Reading::WhatItJudges) {
      // The columns whose values the change moves (what his record as
      // stored writes differs): a return that holds the change's values
      // in the others is changed by those alone; one that holds another
      // value in them (a return stored otherwise) by every column.
      const auto before = held.status == result::Status::Ok
                              ? payers::PropagatedPayerColumns(e.code, payers::Normalised(held.record))
                              : std::nullopt;
      QSet<QString> moves;
      QStringList same, moved;
      sql::Params sameParams, movedParams;
      for (const auto &[column, value] : *columns) {
        const bool stays = before && std::any_of(before->begin(), before->end(), [&](const auto &b) {
          return b.first.compare(column, Qt::CaseInsensitive) == 0 && b.second == value;
        });
        (stays ? same : moved) << sql::quoteIdentifier(column);
        (stays ? sameParams : movedParams) << stored::Esc(value);
        if (!stays) moves.insert(column.toUpper());
      }
      View alike{{}, {}, moves}, otherwise{QStringLiteral("1"), {}, {}};
      if (!same.isEmpty()) {
        alike.alike = QStringLiteral("(") + same.join(QStringLiteral(" IS ? AND ")) + QStringLiteral(" IS ?)");
        alike.alikeParams = sameParams;
        for (const auto &[column, value] : *columns) otherwise.changing.insert(column.toUpper());
      }
      // Without a change of the payer's facts, a return that holds every
      // value the change writes is not changed.
      if (!factsChange) {
        if (moved.isEmpty() && same.isEmpty()) continue;
        QStringList differs = same + moved;
        j.narrower = QStringLiteral(" AND (") + differs.join(QStringLiteral(" IS NOT ? OR ")) +
                     QStringLiteral(" IS NOT ?)");
        j.narrowerParams = sameParams + movedParams;
      }
      j.views.push_back(alike);
      if (!same.isEmpty()) j.views.push_back(otherwise);
    }
    Run(j, reading, out);
  }
  return out;
}

QString ChangeRefusedWords(const QString &opening, const ChangeJudged &judged, bool onePerson) {
  if (!judged.read)
    return opening + QStringLiteral(" The returns it changes could not be read, so nothing is saved.");
  constexpr size_t kNamed = 5;
  QStringList lines;
  for (size_t i = 0; i < judged.refused.size() && i < kNamed; ++i) {
    const ReturnLeftRefused &r = judged.refused[i];
    QString which = onePerson ? QStringLiteral("The %1").arg(r.form->displayName)
                              : QStringLiteral("The %1 of %2").arg(r.form->displayName,
                                                                   r.recipient.isEmpty() ? QStringLiteral("a recipient")
                                                                                         : r.recipient);
    const auto sameForm = std::count_if(judged.refused.begin(), judged.refused.end(),
                                        [&r](const ReturnLeftRefused &o) { return o.form == r.form; });
    if (sameForm > 1 && !r.key.idClient.trimmed().isEmpty())
      which += QStringLiteral(" (return %1)").arg(r.key.idClient.trimmed());
    lines << which + QStringLiteral(" would be refused:\r\n") + r.words;
  }
  if (judged.refused.size() > kNamed)
    lines << QStringLiteral("And %1 more.").arg(judged.refused.size() - kNamed);
  return opening + QStringLiteral("\r\n\r\n") + lines.join(QStringLiteral("\r\n\r\n"));
}

}  // namespace formdata
