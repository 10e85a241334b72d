#include "import/rowrules.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

#include "data/richconst.h"
#include "efile/recordlimits.h"
#include "efile/recordtext.h"
#include "efile/requiredcontent.h"
#include "forms/formdata/documentload.h"
#include "forms/formdata/ownrules.h"
#include "forms/formdata/savejudgement.h"
#include "forms/formdata/sourcevalue.h"
#include "forms/table/table.h"
#include "import/boxrules.h"
#include "import/importmodule.h"
#include "import/importpayer.h"
#include "import/stagedcolumns.h"
#include "work/returndocument.h"

namespace imports {

namespace {

// The characters of a text as the engine's LENGTH counts them: up to a
// NUL, a character for each byte that does not continue the one before.
qsizetype EngineLength(QByteArrayView v) {
  qsizetype n = 0;
  for (qsizetype i = 0; i < v.size() && v[i] != 0; ++n)
    if (uchar(v[i++]) >= 0xc0)
      while (i < v.size() && (uchar(v[i]) & 0xc0) == 0x80) ++i;
  return n;
}

// The same of a text as read: up to a NUL, each character once (a pair of
// surrogates is one).
qsizetype EngineLength(QStringView v) {
  qsizetype n = 0;
  for (const QChar c : v) {
    if (c.unicode() == 0) break;
    if (!c.isLowSurrogate()) ++n;
  }
  return n;
}

// Blanks off both ends, as the engine's TRIM takes them.
QStringView Trimmed(const QString &v) {
  qsizetype from = 0, to = v.size();
  while (from < to && v[from] == u' ') ++from;
  while (to > from && v[to - 1] == u' ') --to;
  return QStringView(v).sliced(from, to - from);
}

// Blanks off both ends of bytes.
QByteArrayView Trimmed(QByteArrayView v) {
  qsizetype from = 0, to = v.size();
  while (from < to && v[from] == ' ') ++from;
  while (to > from && v[to - 1] == ' ') --to;
  return v.sliced(from, to - from);
}

class Builder {
 public:
  Builder(const ModuleDef &m, RowRules &out) : m_(m), out_(out) {}

  // The place of a staged column (-1 for none, which leaves the rules incomplete).
  int At(const QString &column) {
    for (std::size_t i = 0; i < m_.columns.size(); ++i)
      if (m_.columns[i].name.compare(column, Qt::CaseInsensitive) == 0) return int(i);
    out_.complete = false;
    return -1;
  }

 private:
  const ModuleDef &m_;
  RowRules &out_;
};

const QString &ValueAt(const std::vector<QString> &row, int at) { return row[std::size_t(at)]; }

// Texts one after another, made in one allocation: a row's composed boxes
// are made for every row judged.
QString Joined(std::initializer_list<QStringView> parts) {
  qsizetype n = 0;
  for (const QStringView p : parts) n += p.size();
  QString out;
  if (n == 0) {
    out.reserve(n);
    return out;
  }
  // Each part copied into its place, with no append's own bookkeeping.
  out.resize(n);
  QChar *w = out.data();
  for (const QStringView p : parts) {
    if (!p.isEmpty()) std::memcpy(static_cast<void *>(w), p.data(), std::size_t(p.size()) * sizeof(QChar));
    w += p.size();
  }
  return out;
}

// A rule over several columns gives the fault of each column it finds
// wrong, in their order, so that a row is listed once with all of them.
void AddFault(QString &faults, const QString &fault) {
  if (fault.isEmpty()) return;
  if (!faults.isEmpty()) faults += kFaultSeparator;
  faults += fault;
}

// The name and address columns of a module, in the order the notes name them.
QStringList NameAndAddressColumns(const ModuleDef &m) {
  QStringList names;
  for (const QString &c : {m.first, m.middle, m.last, m.suffix, m.name2, m.street1, m.street2, m.city})
    if (!c.isEmpty()) names << c;
  return names;
}

// What a rule over these columns shares with every rule that only a value
// outside printable ASCII can break: the staging SQL that finds its rows, and
// the staged columns' own note that there is nothing to find.
void FindOnlyUnprintable(RowRule &rule, const QStringList &names) {
  rule.suspects = QStringLiteral("NOT import_printable(%1)").arg(names.join(u','));
  rule.function = QStringLiteral("import_printable");
  rule.test = [](int, QByteArrayView v) { return IsPrintableAscii(v); };
  rule.nothingToFind = [names](const StagedColumns &seen) {
    for (const QString &n : names) {
      const StagedColumn *v = seen.Of(n);
      if (!v || !v->printable) return false;
    }
    return true;
  };
}

// Whether the list (its codes in capitals) holds the text, as its UTF-8 in
// capitals (`fold`); a short ASCII text, as states and countries are, is
// looked up from a copy on the stack rather than a text made for it.
template <typename Fold>
bool Listed(const QSet<QByteArray> &list, QStringView v, const Fold &fold) {
  char room[16];
  if (v.size() > qsizetype(sizeof room)) return list.contains(fold(v.toUtf8()));
  for (qsizetype i = 0; i < v.size(); ++i) {
    const char16_t c = v[i].unicode();
    if (c >= 0x80) return list.contains(fold(v.toUtf8()));
    room[i] = c >= u'a' && c <= u'z' ? char(c - u'a' + u'A') : char(c);
  }
  return list.contains(QByteArray::fromRawData(room, v.size()));
}

// An amount's value as the engine reads its text as a number; a plainly
// stored one, as most are by then, without parsing it.
double AmountValue(QStringView v) {
  if (PlainlyStoredAmount(v, 32)) return PlainAmountValue(v);
  return v.toDouble();
}

}  // namespace

QStringList StateColumns(const ModuleDef &m) {
  QStringList out;
  if (!m.state.isEmpty()) out << m.state;
  const formtable::Entry *form = formtable::Find(m.code);
  if (!form) return out;
  for (const formtable::StateLine &line : form->stateLines)
    for (const ReturnColumn &r : m.returns)
      if (r.column.compare(line.state, Qt::CaseInsensitive) == 0 && !out.contains(r.from)) out << r.from;
  return out;
}

bool RulesNeedStates(const ModuleDef &m) { return !StateColumns(m).isEmpty(); }

QString CountryColumn(const ModuleDef &m) {
  for (const StageColumn &c : m.columns)
    if (c.sheet > 0 && c.name.compare(QLatin1String("COUNTRYCODE"), Qt::CaseInsensitive) == 0) return c.name;
  return {};
}

QString UnknownCountryNote(const QString &column, const QString &code) {
  return richconst::CountryCodeFault({}, column, code);
}

RowRules RulesOf(const ModuleDef &m, const QSet<QByteArray> &states, const QSet<QByteArray> &countries) {
  RowRules out;
  Builder b(m, out);
  const auto add = [&](RowRule rule) {
    for (const int at : rule.at)
      if (at < 0) return;  // a column not staged: the rules stay incomplete
    out.rules.push_back(std::move(rule));
  };
  const QStringList amounts = m.AmountColumns(), marks = m.MarkColumns();

  // No TIN.
  if (!m.tin.isEmpty()) {
    const int tin = b.At(m.tin);
    const QString note = QStringLiteral("No %1 in %2").arg(m.noun, m.tin);
    add({{tin},
         [tin, note](const std::vector<QString> &row) { return Trimmed(ValueAt(row, tin)).isEmpty() ? note : QString(); },
         QStringLiteral("TRIM(%1) = ''").arg(m.tin),
         {},
         {},
         [tinName = m.tin](const StagedColumns &seen) {
           const StagedColumn *v = seen.Of(tinName);
           return v && !v->anyEmpty;
         }});
  }

  // A value too long for its column: for a column that fills a box, the
  // box's own length where it holds less than the staging column. The TIN
  // and the amounts have rules of their own for their length; a mark of
  // any text is a mark. An account number and a first and last name are
  // the recipient's, which the import takes at its column's length as his
  // record and the screens take them (a form's box limits only what is
  // typed into it; the e-file names one its record cannot carry).
  {
    RowRule rule;
    std::vector<int> widths;
    QStringList names;
    const std::vector<BoxOfColumn> boxes = BoxesOfColumns(m);
    for (std::size_t i = 0; i < m.columns.size(); ++i) {
      const StageColumn &c = m.columns[i];
      if (c.sheet <= 0 || c.width <= 0 || c.name == m.tin || amounts.contains(c.name) || marks.contains(c.name))
        continue;
      int width = c.width;
      for (const BoxOfColumn &b : boxes)
        if (b.column.compare(c.name, Qt::CaseInsensitive) == 0 && b.box->maxLength > 0 &&
            b.box->source != formtable::Source::Acct && b.box->source != formtable::Source::FName &&
            b.box->source != formtable::Source::LName)
          width = std::min(width, b.box->maxLength);
      rule.at.push_back(int(i));
      widths.push_back(width);
      names << c.name;
    }
    if (!rule.at.empty()) {
      rule.fault = [at = rule.at, widths, names](const std::vector<QString> &row) {
        QString faults;
        for (std::size_t i = 0; i < at.size(); ++i)
          // The engine counts no more characters than the text has UTF-16 units.
          if (const QString &v = ValueAt(row, at[i]); v.size() > widths[i] && EngineLength(v) > widths[i])
            AddFault(faults, QStringLiteral("%1 longer than %2 characters").arg(names[int(i)]).arg(widths[i]));
        return faults;
      };
      rule.suspects = QStringLiteral("NOT import_within(%1)").arg(names.join(u','));
      rule.function = QStringLiteral("import_within");
      rule.test = [widths](int at, QByteArrayView v) { return EngineLength(v) <= widths[std::size_t(at)]; };
      // The engine counts no more characters than the text has UTF-16 units.
      rule.nothingToFind = [names, widths](const StagedColumns &seen) {
        for (int i = 0; i < names.size(); ++i) {
          const StagedColumn *v = seen.Of(names[i]);
          if (!v || v->longest > widths[std::size_t(i)]) return false;
        }
        return true;
      };
      add(std::move(rule));
    }
  }

  // Lines that one field of the e-file record carries joined (as the form
  // table joins them) may not pass its length together.
  if (const formtable::Entry *form = formtable::Find(m.code)) {
    for (const formtable::Box &box : form->boxes) {
      if (box.joinedLines.isEmpty() || box.joinedLength <= 0) continue;
      RowRule rule;
      QStringList titles, lengths;
      for (const QString &line : box.joinedLines) {
        const formtable::Box *l = form->BoxOf(line);
        if (!l || l->importTitle.isEmpty()) continue;
        bool staged = false;
        for (const StageColumn &c : m.columns) staged = staged || c.name == l->importTitle;
        if (!staged) continue;
        rule.at.push_back(b.At(l->importTitle));
        titles << l->importTitle;
        lengths << QStringLiteral("LENGTH(TRIM(%1))").arg(l->importTitle);
      }
      if (titles.size() < 2) continue;
      const int length = box.joinedLength;
      const QString note =
          QStringLiteral("%1 longer than %2 characters together").arg(titles.join(QStringLiteral(" and "))).arg(length);
      rule.fault = [at = rule.at, length, note](const std::vector<QString> &row) {
        QStringList lines;
        for (const int a : at) lines << ValueAt(row, a);
        return EngineLength(formtable::JoinedLines(lines)) > length ? note : QString();
      };
      // At most the lines' lengths and a blank between every two.
      rule.suspects = QStringLiteral("%1 + %2 > %3").arg(lengths.join(QStringLiteral(" + "))).arg(titles.size() - 1).arg(length);
      rule.nothingToFind = [titles, length](const StagedColumns &seen) {
        qsizetype longest = 0;  // the most the lines can hold together, as the copy saw them
        for (const QString &t : titles) {
          const StagedColumn *v = seen.Of(t);
          if (!v) return false;
          longest += v->longest + 1;
        }
        return longest - 1 <= length;
      };
      add(std::move(rule));
    }
  }

  // A name or address with a character no form carries. Only a value with
  // a character outside printable ASCII can hold one.
  {
    RowRule rule;
    const QStringList names = NameAndAddressColumns(m);
    for (const QString &c : names) rule.at.push_back(b.At(c));
    if (!names.isEmpty()) {
      rule.fault = [at = rule.at, names](const std::vector<QString> &row) {
        QString faults;
        for (std::size_t i = 0; i < at.size(); ++i)
          if (richconst::HasControlCharacter(ValueAt(row, at[i])))
            AddFault(faults, QStringLiteral("Unprintable character in %1").arg(names[int(i)]));
          else if (richconst::HasUnreadableCharacter(ValueAt(row, at[i])))
            AddFault(faults, UnreadableCharacterNote(names[int(i)]));
        return faults;
      };
      FindOnlyUnprintable(rule, names);
      add(std::move(rule));
    }
  }

  // A state the program does not know, spelt otherwise than the list
  // holds it.
  if (const QStringList stateColumns = StateColumns(m); !stateColumns.isEmpty()) {
    out.readsStates = true;
    RowRule rule;
    for (const QString &s : stateColumns) rule.at.push_back(b.At(s));
    const auto listed = std::make_shared<const QSet<QByteArray>>(states);
    // The list's column takes ASCII letters alike in either case.
    const auto fold = [](QByteArray v) {
      for (char &c : v)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
      return v;
    };
    auto folded = std::make_shared<QSet<QByteArray>>();
    for (const QByteArray &s : states) folded->insert(fold(s));
    rule.fault = [at = rule.at, stateColumns, folded, fold](const std::vector<QString> &row) {
      QString faults;
      for (std::size_t i = 0; i < at.size(); ++i)
        if (const QStringView v = Trimmed(ValueAt(row, at[i])); !v.isEmpty() && !Listed(*folded, v, fold))
          AddFault(faults, QStringLiteral("Unknown state in %1").arg(stateColumns[int(i)]));
      return faults;
    };
    rule.suspects = QStringLiteral("NOT import_listed_states(%1)").arg(stateColumns.join(u','));
    rule.function = QStringLiteral("import_listed_states");
    rule.test = [listed](int, QByteArrayView v) {
      const QByteArrayView t = Trimmed(v);
      return t.isEmpty() || listed->contains(t.toByteArray());
    };
    // Values staged are trimmed: the copy's are as the test reads them.
    rule.nothingToFind = [stateColumns, listed](const StagedColumns &seen) {
      for (const QString &state : stateColumns)
        if (!seen.EveryValue(state, [&](const QString &v) { return v.isEmpty() || listed->contains(v.toUtf8()); }))
          return false;
      return true;
    };
    add(std::move(rule));
  }

  // A country code the program's list does not hold: the recipient's city
  // line and e-file address would lose the country, and with it the
  // foreign address's meaning.
  if (const QString country = CountryColumn(m); !country.isEmpty()) {
    RowRule rule;
    const int at = b.At(country);
    rule.at = {at};
    const auto fold = [](QByteArray v) {
      for (char &c : v)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
      return v;
    };
    auto listed = std::make_shared<QSet<QByteArray>>();
    for (const QByteArray &c : countries) listed->insert(fold(c));
    rule.fault = [at, country, listed, fold](const std::vector<QString> &row) {
      const QStringView v = Trimmed(ValueAt(row, at));
      return v.isEmpty() || Listed(*listed, v, fold) ? QString() : UnknownCountryNote(country, v.toString());
    };
    rule.suspects = QStringLiteral("NOT import_listed_countries(%1)").arg(country);
    rule.function = QStringLiteral("import_listed_countries");
    rule.test = [listed, fold](int, QByteArrayView v) {
      const QByteArrayView t = Trimmed(v);
      return t.isEmpty() || listed->contains(fold(t.toByteArray()));
    };
    rule.nothingToFind = [country, listed, fold](const StagedColumns &seen) {
      return seen.EveryValue(country, [&](const QString &v) { return v.isEmpty() || listed->contains(fold(v.toUtf8())); });
    };
    add(std::move(rule));
  }

  // A code the box's list does not offer (letters in either case).
  if (const auto codeColumns = m.CodeColumns(); !codeColumns.empty()) {
    RowRule rule;
    QStringList typed;
    for (const auto &[column, codes] : codeColumns) {
      rule.at.push_back(b.At(column));
      typed << QStringLiteral("TRIM(%1) <> ''").arg(column);
    }
    rule.fault = [at = rule.at, codeColumns](const std::vector<QString> &row) {
      QString faults;
      for (std::size_t i = 0; i < at.size(); ++i) {
        const QStringView typed = Trimmed(ValueAt(row, at[i]));
        if (typed.isEmpty()) continue;
        const QString value = typed.toString();
        if (!codeColumns[i].second.contains(value.toUpper()))
          AddFault(faults, QStringLiteral("Unknown code %1 in %2").arg(value, codeColumns[i].first));
      }
      return faults;
    };
    rule.suspects = typed.join(QStringLiteral(" OR "));
    rule.nothingToFind = [codeColumns](const StagedColumns &seen) {
      for (const auto &[column, codes] : codeColumns)
        if (!seen.EveryValue(column, [&](const QString &v) { return v.isEmpty() || codes.contains(v.toUpper()); }))
          return false;
      return true;
    };
    add(std::move(rule));
  }

  // A mark cell that neither marks its box nor leaves it empty (MeantMark):
  // the row is refused, naming the cell, rather than guessing what it meant.
  if (!marks.isEmpty()) {
    RowRule rule;
    QStringList spelled;
    for (const QString &c : MarkSpellings()) spelled << u'\'' + c + u'\'';
    QStringList unknown;
    for (const QString &k : marks) {
      rule.at.push_back(b.At(k));
      unknown << QStringLiteral("UPPER(TRIM(%1)) NOT IN (%2)").arg(k, spelled.join(u','));
    }
    rule.fault = [at = rule.at, marks](const std::vector<QString> &row) {
      QString faults;
      for (std::size_t i = 0; i < at.size(); ++i)
        if (const QString &v = ValueAt(row, at[i]); MeantMark(v) == MarkMeant::Unknown)
          AddFault(faults, QStringLiteral("Unknown mark \"%1\" in %2").arg(Trimmed(v).toString(), marks[int(i)]));
      return faults;
    };
    rule.suspects = unknown.join(QStringLiteral(" OR "));
    rule.nothingToFind = [marks](const StagedColumns &seen) {
      for (const QString &k : marks)
        if (!seen.EveryValue(k, [](const QString &v) { return MeantMark(v) != MarkMeant::Unknown; })) return false;
      return true;
    };
    add(std::move(rule));
  }

  // A row with neither a last name nor a street line names no one to send
  // the form to.
  if (m.needsNameOrAddress && !m.last.isEmpty()) {
    RowRule rule;
    QStringList empty;
    for (const QString &c : {m.last, m.street1, m.street2})
      if (!c.isEmpty()) {
        rule.at.push_back(b.At(c));
        empty << QStringLiteral("TRIM(%1) = ''").arg(c);
      }
    rule.fault = [at = rule.at](const std::vector<QString> &row) {
      for (const int a : at)
        if (!Trimmed(ValueAt(row, a)).isEmpty()) return QString();
      return QStringLiteral("No last name and no address");
    };
    rule.suspects = empty.join(QStringLiteral(" AND "));
    rule.nothingToFind = [last = m.last](const StagedColumns &seen) {
      const StagedColumn *v = seen.Of(last);
      return v && !v->anyEmpty;
    };
    add(std::move(rule));
  }

  // A value a typed box of the return would not take (its characters, its
  // length, its keys).
  {
    std::vector<BoxOfColumn> ruled;
    for (const BoxOfColumn &c : BoxesOfColumns(m))
      if (IsTextRuled(*c.box)) ruled.push_back(c);
    if (!ruled.empty()) {
      RowRule rule;
      QStringList columns;
      for (const BoxOfColumn &c : ruled) {
        rule.at.push_back(b.At(c.column));
        columns << c.column;
      }
      rule.fault = [at = rule.at, ruled](const std::vector<QString> &row) {
        QString faults;
        for (std::size_t i = 0; i < at.size(); ++i) AddFault(faults, TextFault(*ruled[i].box, ValueAt(row, at[i]), ruled[i].column));
        return faults;
      };
      rule.suspects = QStringLiteral("NOT import_keeps_to_boxes(%1)").arg(columns.join(u','));
      rule.function = QStringLiteral("import_keeps_to_boxes");
      rule.test = [ruled](int at, QByteArrayView v) { return PlainlyKeepsToBox(*ruled[std::size_t(at)].box, v); };
      add(std::move(rule));
    }
  }
  return out;
}

namespace {
const QString kPosted = QStringLiteral(": posted for the paper forms");
const QString kPostedToShorten = kPosted + QStringLiteral("; shorten it before they are e-filed");
}  // namespace

QString RefusedRowNotice(const QString &note) {
  const qsizetype posted = note.indexOf(kPosted);
  return posted < 0 ? note : note.left(posted);
}

QString UncarriedLetterNote(const QString &column, const QString &letter) {
  return QStringLiteral("%1 holds \"%2\", which the e-file text cannot carry%3; change it before they are e-filed")
      .arg(column, letter, kPosted);
}

QString RecordLengthNote(const QString &column, int width, const QString &record) {
  return QStringLiteral("%1 longer than the %2 characters the %3 e-file record takes%4")
      .arg(column)
      .arg(width)
      .arg(record, kPostedToShorten);
}

QString NameLineNote(const QStringList &columns, int width, const QString &record) {
  const QString together = columns.size() <= 2 ? columns.join(QStringLiteral(" and "))
                                               : columns.mid(0, columns.size() - 1).join(QStringLiteral(", ")) +
                                                     QStringLiteral(" and ") + columns.back();
  return QStringLiteral("%1 longer together than the %2 characters the %3 e-file record's name line takes%4")
      .arg(together)
      .arg(width)
      .arg(record, kPostedToShorten);
}

QString StateSuspects(const QString &column) {
  // A state the program's list holds as two letters is one the rule takes.
  return QStringLiteral("NOT (UPPER(TRIM(%1)) GLOB '[A-Z][A-Z]' AND UPPER(TRIM(%1)) IN (SELECT UPPER(TRIM(State)) "
                        "FROM States))")
      .arg(column);
}

QString ZipSuspects(const QString &column) { return QStringLiteral("NOT %1(%2)").arg(kZipTest, column); }

sql::BytesTest ZipTest() {
  return [](int, QByteArrayView v) { return efile::ZipFault(QString::fromUtf8(v)).isEmpty(); };
}

QString RequiredContentNote(const QString &column, const QString &fault) {
  return column + u' ' + fault + kPosted + QStringLiteral("; correct it before they are e-filed");
}

namespace {

// The IRS name line: the first, middle and last name, as the line joins
// them (the parts that hold text, trimmed, one blank between them).
void AddNameLine(const ModuleDef &m, Builder &b, RowRules &out) {
  const efile::RecordLimit line = efile::PayeeNameLineLimit();
  if (line.width <= 0) return;
  RowRule rule;
  QStringList names, lengths, filled;
  for (const QString &c : {m.first, m.middle, m.last}) {
    if (c.isEmpty()) continue;
    const int at = b.At(c);
    if (at < 0) continue;
    rule.at.push_back(at);
    names << c;
    lengths << QStringLiteral("LENGTH(TRIM(%1))").arg(c);
    filled << QStringLiteral("(TRIM(%1) <> '')").arg(c);
  }
  if (names.size() < 2) return;
  const QString note = NameLineNote(names, line.width, line.record);
  rule.fault = [at = rule.at, width = line.width, note](const std::vector<QString> &row) {
    qsizetype joined = -1;
    for (const int a : at)
      if (const QStringView v = Trimmed(ValueAt(row, a)); !v.isEmpty()) joined += EngineLength(v) + 1;
    return joined > width ? note : QString();
  };
  rule.suspects = QStringLiteral("%1 + %2 - 1 > %3")
                      .arg(lengths.join(QStringLiteral(" + ")), filled.join(QStringLiteral(" + ")))
                      .arg(line.width);
  rule.nothingToFind = [names, width = line.width](const StagedColumns &seen) {
    qsizetype longest = -1;
    for (const QString &n : names) {
      const StagedColumn *v = seen.Of(n);
      if (!v) return false;
      longest += v->longest + 1;
    }
    return longest <= width;
  };
  out.rules.push_back(std::move(rule));
}

// The note of a column the record asks for (see efile::Judge) that the
// row leaves empty or gives in a form the record does not take.
QString ContentNote(const QString &column, const efile::Judgement &j) {
  if (j.verdict == efile::Judgement::Refused) return RequiredContentNote(column, j.what);
  return column + u' ' + j.what + kPosted;
}

// A field the record declares, which any of `columns` gives (their texts
// together, as the record joins them), named by the first; at an address
// in the states only (no country code given) where the record judges it
// there. `suspects` is a condition that holds for every value the field's
// rule may find wrong, `function` and `test` what it calls.
void AddDeclared(const ModuleDef &m, Builder &b, RowRules &out, const efile::ContentField &f,
                 const QStringList &columns, const std::shared_ptr<const HeldAbroad> &abroad) {
  RowRule rule;
  QStringList names, empty;
  for (const QString &c : columns) {
    if (c.isEmpty()) continue;
    const int at = b.At(c);
    if (at < 0) return;
    rule.at.push_back(at);
    names << c;
    empty << QStringLiteral("TRIM(%1) = ''").arg(c);
  }
  if (names.isEmpty()) return;
  int countryAt = -1;
  const QString country = f.usOnly ? CountryColumn(m) : QString();
  if (!country.isEmpty()) {
    countryAt = b.At(country);
    if (countryAt < 0) return;
  }
  // Without a country in the row, a recipient held abroad is at his held
  // address, not in the states.
  int tinAt = -1;
  if (f.usOnly && country.isEmpty() && abroad) {
    tinAt = b.At(m.tin);
    if (tinAt < 0) return;
  }
  const std::size_t parts = rule.at.size();
  if (countryAt >= 0) rule.at.push_back(countryAt);
  if (tinAt >= 0) rule.at.push_back(tinAt);
  rule.fault = [at = rule.at, parts, countryAt, tinAt, abroad, named = names.front(), &f](const std::vector<QString> &row) {
    if (countryAt >= 0 && !ValueAt(row, countryAt).trimmed().isEmpty()) return QString();
    // The field's texts joined by a blank each, which its judgement trims
    // off again: a field of one column is judged by its text alone.
    QString joined;
    if (parts > 1)
      for (std::size_t i = 0; i < parts; ++i) joined += ValueAt(row, at[i]) + u' ';
    const efile::Judgement j = efile::Judge(f, parts > 1 ? joined : ValueAt(row, at[0]));
    if (j.holds()) return QString();
    // Only a field the row fails asks for the recipient held abroad: that
    // is a statement, where the field's own judgement is a few comparisons.
    if (tinAt >= 0 && !abroad->LineOf(ValueAt(row, tinAt), {}).isEmpty()) return QString();
    return ContentNote(named, j);
  };
  QString suspects = empty.join(QStringLiteral(" AND "));
  if (f.shape == efile::Shape::UsState) suspects = StateSuspects(names.front());
  if (f.shape == efile::Shape::UsZip) {
    suspects = ZipSuspects(names.front());
    rule.function = kZipTest;
    rule.test = ZipTest();
  }
  rule.suspects = country.isEmpty() ? suspects : QStringLiteral("TRIM(%1) = '' AND (%2)").arg(country, suspects);
  // A text column never seen empty gives the field in every row.
  if (f.shape == efile::Shape::Text)
    rule.nothingToFind = [names](const StagedColumns &seen) {
      return std::any_of(names.begin(), names.end(), [&](const QString &n) {
        const StagedColumn *v = seen.Of(n);
        return v && !v->anyEmpty;
      });
    };
  out.rules.push_back(std::move(rule));
}

// What the record asks of the recipient beside what it holds, as its
// declaration says: the wage record's or the IRS payee record's name and
// address fields, each from the module's columns of the recipient's own.
void AddRequiredContent(const ModuleDef &m, bool wageRecord, Builder &b, RowRules &out, PayerId payer) {
  const QHash<QString, QString> columnOf{{QStringLiteral("FNAME"), m.first},    {QStringLiteral("MNAME"), m.middle},
                                         {QStringLiteral("LNAME"), m.last},     {QStringLiteral("NAME2"), m.name2},
                                         {QStringLiteral("ADDRESS1"), m.street1}, {QStringLiteral("ADDRESS2"), m.street2},
                                         {QStringLiteral("CITY"), m.city},      {QStringLiteral("STATE"), m.state},
                                         {QStringLiteral("ZIP"), m.zip}};
  const auto agency = wageRecord ? efile::Agency::SSA : efile::Agency::IRS;
  const std::shared_ptr<const HeldAbroad> abroad =
      payer > 0 && m.cityLineForms < 2 ? std::make_shared<const HeldAbroad>(payer) : nullptr;
  for (const efile::ContentField *f : efile::ContentOf(agency, wageRecord ? QStringLiteral("RW") : QStringLiteral("B"))) {
    if (f->whose != efile::Whose::Payee) continue;
    QStringList columns;
    for (const QString &c : f->columns) columns << columnOf.value(c);
    AddDeclared(m, b, out, *f, columns, abroad);
  }
}

}  // namespace

RowRules EfileNotesOf(const ModuleDef &m, bool requiredContent, PayerId payer) {
  RowRules out;
  Builder b(m, out);
  const formtable::Entry *form = formtable::Find(m.code);
  if (!form || form->efile == formtable::EFile::None) return out;
  // A name or address in letters the e-file text cannot carry (another
  // script; a letter with an accent is carried as its base letter). Only a
  // value with a character outside printable ASCII can hold one.
  {
    RowRule rule;
    QStringList names;
    for (const QString &c : NameAndAddressColumns(m))
      if (const int at = b.At(c); at >= 0) {
        rule.at.push_back(at);
        names << c;
      }
    if (!names.isEmpty()) {
      rule.fault = [at = rule.at, names](const std::vector<QString> &row) {
        for (std::size_t i = 0; i < at.size(); ++i)
          if (const QString &v = ValueAt(row, at[i]); !efile::PrintableAscii(v))
            return UncarriedLetterNote(names[int(i)], efile::FirstUnprintable(v));
        return QString();
      };
      FindOnlyUnprintable(rule, names);
      out.rules.push_back(std::move(rule));
    }
  }
  if (form->efile == formtable::EFile::SSA) {
    // Each text alone in its field of the wage record.
    const std::pair<QString, const char *> carried[] = {{m.first, "FNAME"},      {m.last, "LNAME"},
                                                        {m.street1, "ADDRESS1"}, {m.street2, "ADDRESS2"},
                                                        {m.city, "CITY"}};
    for (const auto &[column, person] : carried) {
      if (column.isEmpty()) continue;
      const efile::RecordLimit limit = efile::PayeeTextLimit(QLatin1String(person));
      if (limit.width <= 0) continue;
      const int at = b.At(column);
      if (at < 0) continue;
      const StageColumn &c = m.columns[std::size_t(at)];
      if (c.width > 0 && c.width <= limit.width) continue;  // the column holds no longer text
      const QString note = RecordLengthNote(column, limit.width, limit.record);
      RowRule rule;
      rule.at = {at};
      rule.fault = [at, width = limit.width, note](const std::vector<QString> &row) {
        return EngineLength(Trimmed(ValueAt(row, at))) > width ? note : QString();
      };
      rule.suspects = QStringLiteral("LENGTH(TRIM(%1)) > %2").arg(column).arg(limit.width);
      rule.nothingToFind = [column, width = limit.width](const StagedColumns &seen) {
        const StagedColumn *v = seen.Of(column);
        return v && v->longest <= width;
      };
      out.rules.push_back(std::move(rule));
    }
  } else {
    AddNameLine(m, b, out);
  }
  if (requiredContent) AddRequiredContent(m, form->efile == formtable::EFile::SSA, b, out, payer);
  return out;
}

RowRules AmountRulesOf(const ModuleDef &m) {
  RowRules out;
  Builder b(m, out);
  const auto add = [&](RowRule rule) {
    for (const int at : rule.at)
      if (at < 0) return;
    out.rules.push_back(std::move(rule));
  };
  // A row that gives the return no amount, as the screen's save asks for
  // one and in its words (a form whose staged columns fill no such box is
  // not judged); where only a box that makes the return complete counts,
  // an amount must be other than 0 and another box other than "0".
  if (m.needsAmount) {
    RowRule rule;
    std::vector<bool> amount;
    QStringList held;
    for (const BoxOfColumn &c : BoxesOfColumns(m)) {
      if (!(m.amountByData ? c.box->data : c.box->entered)) continue;
      rule.at.push_back(b.At(c.column));
      const bool isAmount = m.amountByData && c.box->kind == formtable::Kind::Amount;
      amount.push_back(isAmount);
      if (!m.amountByData)
        held << QStringLiteral("TRIM(%1) <> ''").arg(c.column);
      else if (isAmount)
        held << QStringLiteral("CAST(TRIM(%1) AS REAL) <> 0").arg(c.column);
      else
        held << QStringLiteral("TRIM(%1) NOT IN ('', '0')").arg(c.column);
    }
    if (!held.isEmpty()) {
      rule.fault = [at = rule.at, amount, byData = m.amountByData,
                    note = ScreenNote(formdata::SaveRuleOf(m.code).amountWords)](const std::vector<QString> &row) {
        for (std::size_t i = 0; i < at.size(); ++i) {
          const QStringView v = Trimmed(ValueAt(row, at[i]));
          if (!byData ? !v.isEmpty() : amount[i] ? AmountValue(v) != 0 : !v.isEmpty() && v != u"0") return QString();
        }
        return note;
      };
      rule.suspects = QStringLiteral("NOT (%1)").arg(held.join(QStringLiteral(" OR ")));
      add(std::move(rule));
    }
  }
  // Box 12 of the W-2: the amounts of the codes that fill one field of the
  // wage file (two lines of one code, codes A and B) may not add up past
  // what that field holds, as the screen's save refuses them. Only a row
  // whose coded amounts together pass the smallest such field can fail.
  if (const formtable::Entry *form = formtable::Find(m.code)) {
    const std::vector<BoxOfColumn> boxes = BoxesOfColumns(m);
    const auto staged = [&](const QString &boxColumn) -> const BoxOfColumn * {
      for (const BoxOfColumn &c : boxes)
        if (c.box->column.compare(boxColumn, Qt::CaseInsensitive) == 0) return &c;
      return nullptr;
    };
    RowRule rule;
    std::vector<std::pair<const formtable::Box *, int>> places;  // a coded box and its staged place
    QStringList amounts;
    qint64 least = 0;
    for (const formtable::Box &amount : form->boxes) {
      if (amount.codedBy.isEmpty()) continue;
      const BoxOfColumn *a = staged(amount.column), *code = staged(amount.codedBy);
      if (!a || !code || code->box->efw2Codes.empty()) continue;
      for (const formtable::CodedField &f : code->box->efw2Codes) {
        const qint64 most = efile::MostCents(
            f.record == formtable::Efw2Record::Optional ? QStringLiteral("SSA_RO") : QStringLiteral("SSA_RW"), f.field);
        if (most > 0 && (least == 0 || most < least)) least = most;
      }
      for (const BoxOfColumn *c : {a, code}) {
        const int at = b.At(c->column);
        rule.at.push_back(at);
        places.emplace_back(c->box, at);
      }
      amounts << QStringLiteral("ABS(CAST(TRIM(%1) AS REAL))").arg(a->column);
    }
    if (least > 0) {
      const auto place = [places](const formtable::Box &box) {
        for (const auto &[b, at] : places)
          if (b == &box) return at;
        return -1;
      };
      std::vector<int> amountAt;
      for (const auto &[box, at] : places)
        if (box->kind == formtable::Kind::Amount) amountAt.push_back(at);
      rule.fault = [form, place, amountAt, least](const std::vector<QString> &row) {
        // Most rows' coded amounts fit the smallest field together.
        double together = 0;
        for (const int at : amountAt) together += std::abs(AmountValue(Trimmed(ValueAt(row, at))));
        if (together * 100 <= double(least)) return QString();
        return efile::CodedSumsFault(
            form->boxes,
            [&](const formtable::Box &box) {
              const int at = place(box);
              return at < 0 ? qint64(0) : qint64(std::llround(AmountValue(Trimmed(ValueAt(row, at))) * 100));
            },
            [&](const formtable::Box &box) {
              const int at = place(box);
              return at < 0 ? QString() : ValueAt(row, at);
            });
      };
      rule.suspects = QStringLiteral("(%1) * 100 > %2").arg(amounts.join(QStringLiteral(" + "))).arg(least);
      add(std::move(rule));
    }
  }
  // The module's rule across amounts, an empty one read as 0.
  if (m.amountsCheck) {
    RowRule rule;
    for (const QString &c : m.amountsCheck->columns) rule.at.push_back(b.At(c));
    rule.fault = [at = rule.at, check = m.amountsCheck->fault,
                  amounts = std::vector<double>(rule.at.size())](const std::vector<QString> &row) mutable {
      for (std::size_t i = 0; i < at.size(); ++i) amounts[i] = AmountValue(ValueAt(row, at[i]));
      return check(amounts);
    };
    rule.suspects = QStringLiteral("1");
    rule.judgedByCopy = true;
    add(std::move(rule));
  }
  return out;
}

namespace {

// The values a staged row gives its form's boxes, by the boxes' places:
// each made as the post writes it (in capitals where it does) and as its
// box shows the stored return (an apostrophe kept as a double quote shown
// as one, an amount with its separators) only when a check reads it, and
// only where the row's trimmed text is not the one the row before gave.
class StagedBoxValues final : public formdata::BoxValues {
 public:
  struct Source {
    int at;                     // the staged place that fills the column
    const formtable::Box *box;  // the box of that place
    bool capitals;
  };
  // A box the post fills from several staged places (the street of its two
  // lines, the city line), made from the row as the post makes it.
  struct Composed {
    std::size_t place;
    std::function<QString(const std::vector<QString> &row)> make;
  };
  static constexpr int kComposed = -2;
  // slotOfBox: per box of the form, its column's source (-1: none, the
  // box reads `payerShown`, a null text where the payer gives it none;
  // kComposed: one of `composed`).
  StagedBoxValues(std::vector<Source> sources, std::vector<int> slotOfBox, std::vector<QString> payerShown,
                  std::vector<Composed> composed = {})
      : sources_(std::move(sources)), slotOfBox_(std::move(slotOfBox)), payerShown_(std::move(payerShown)),
        composed_(std::move(composed)), kept_(sources_.size()) {}
  // The row whose values the boxes read next.
  void Take(const std::vector<QString> &row) {
    row_ = &row;
    ++turn_;
    for (const Composed &c : composed_) payerShown_[c.place] = c.make(row);
  }
  const QString &At(std::size_t place) const override {
    const int k = slotOfBox_[place];
    if (k < 0) return payerShown_[place];
    Kept &kept = Fresh(std::size_t(k));
    if (!kept.shownMade) {
      const Source &source = sources_[std::size_t(k)];
      kept.shown = formdata::ShownValue(*source.box, source.capitals ? kept.held.toUpper() : kept.held);
      kept.shownMade = true;
    }
    return kept.shown;
  }
  bool EmptyAt(std::size_t place) const override {
    const int k = slotOfBox_[place];
    if (k < 0) return payerShown_[place].isEmpty();
    // Told by the text the box is made from, its shown text not made.
    const Source &source = sources_[std::size_t(k)];
    return formdata::ShowsEmpty(*source.box, Fresh(std::size_t(k)).held);
  }
  double AmountAt(std::size_t place) const override {
    const int k = slotOfBox_[place];
    if (k < 0) return BoxValues::AmountAt(place);
    Kept &kept = Fresh(std::size_t(k));
    if (!kept.amountMade) {
      // An amount in its stored form, as nearly every one is staged, reads
      // as its digits do (its shown text only adds separators); another
      // text is read as shown.
      kept.amount = PlainlyStoredAmount(QStringView(kept.held), kMostPlain) ? PlainAmountValue(kept.held)
                                                                           : BoxValues::AmountAt(place);
      kept.amountMade = true;
    }
    return kept.amount;
  }

 private:
  // Fifteen digits, which a double holds whole.
  static constexpr qsizetype kMostPlain = 16;
  struct Kept {
    quint64 turn = 0;  // the row it was last read for
    QString held;      // the trimmed text it is made from
    bool shownMade = false, amountMade = false;
    QString shown;
    double amount = 0;
  };
  // The value of the source for the row taken.
  Kept &Fresh(std::size_t k) const {
    Kept &kept = kept_[k];
    if (kept.turn == turn_) return kept;
    kept.turn = turn_;
    const QString &staged = ValueAt(*row_, sources_[k].at);
    // Most boxes stay empty from row to row.
    if (staged.isEmpty() && kept.held.isEmpty()) return kept;
    const QStringView v = Trimmed(staged);
    if (v == kept.held) return kept;
    kept.held = v.size() == staged.size() ? staged : v.toString();
    kept.shownMade = kept.amountMade = false;
    return kept;
  }
  std::vector<Source> sources_;
  std::vector<int> slotOfBox_;
  std::vector<QString> payerShown_;
  std::vector<Composed> composed_;
  mutable std::vector<Kept> kept_;
  const std::vector<QString> *row_ = nullptr;
  quint64 turn_ = 0;
};

}  // namespace

QString ScreenNote(const QString &refusal) {
  QString note = refusal;
  note.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  return note.simplified();
}

RowRules OwnRulesOf(const ModuleDef &m, PayerId payer) {
  RowRules out;
  const formtable::Entry *form = formtable::Find(m.code);
  if (!form) return out;
  Builder b(m, out);
  RowRule rule;
  std::vector<const formtable::Box *> boxes;  // the box each staged place fills
  std::vector<bool> capitals;                 // whether the post writes it in capitals
  int tin = -1;
  // The column the row gives a box in, by the screen box's name and by the
  // screen value it is: a refusal that sends the screen to a box names it.
  auto columnOf = std::make_shared<std::map<QString, QString>>();
  auto columnOfSource = std::make_shared<std::map<formtable::Source, QString>>();
  for (const BoxOfColumn &c : BoxesOfColumns(m)) {
    const int at = b.At(c.column);
    if (at < 0) continue;
    rule.at.push_back(at);
    boxes.push_back(c.box);
    capitals.push_back(c.capitals);
    if (c.column == m.tin) tin = at;
    columnOf->emplace(c.box->name, c.column);
    if (c.box->source != formtable::Source::Empty) columnOfSource->emplace(c.box->source, c.column);
  }
  // One document for every row, its boxes' values read by their places:
  // each row gives every box it holds, so it reads as a document made for
  // the row alone would. Where two places fill one column, the last gives
  // it; a payer's box the row does not fill shows the payer's value, as
  // the stored return shows it on its screen.
  std::map<QString, std::size_t> last;
  for (std::size_t i = 0; i < boxes.size(); ++i) last[boxes[i]->column.toUpper()] = i;
  std::vector<StagedBoxValues::Source> sources;
  std::map<std::size_t, int> slotOfPlace;  // the staged place's source among `sources`
  for (const auto &[column, i] : last) {
    slotOfPlace[i] = int(sources.size());
    sources.push_back({rule.at[i], boxes[i], capitals[i]});
  }
  std::vector<int> slotOfBox;
  std::vector<QString> payerShown(form->boxes.size());
  const std::optional<ImportPayer> payerRecord = LoadImportPayer(payer);
  const formdata::ScreenValues payerValues = payerRecord ? PayerBoxValues(*payerRecord) : formdata::ScreenValues{};
  for (std::size_t i = 0; i < form->boxes.size(); ++i) {
    const formtable::Box &b = form->boxes[i];
    const auto found = last.find(b.column.toUpper());
    slotOfBox.push_back(found == last.end() ? -1 : slotOfPlace[found->second]);
    if (found == last.end() && payerRecord && IsPayerSource(b.source))
      payerShown[i] = formdata::ShownValue(b, formdata::Bound(b.source, payerValues));
  }
  // The street and the city line, which the post composes from the street
  // lines and the city, state and ZIP (and a foreign row's province and
  // postal code), made as it makes them.
  std::vector<StagedBoxValues::Composed> composed;
  const auto staged = [&](const QString &column) {
    const int at = column.isEmpty() ? -1 : b.At(column);
    if (at >= 0) rule.at.push_back(at);
    return at;
  };
  const auto valueAt = [](const std::vector<QString> &row, int at) {
    return at < 0 ? QStringView() : Trimmed(ValueAt(row, at));
  };
  for (std::size_t i = 0; i < form->boxes.size(); ++i) {
    const formtable::Box &box = form->boxes[i];
    if (slotOfBox[i] >= 0) continue;
    if (box.source == formtable::Source::Address && !m.street1.isEmpty()) {
      const int first = staged(m.street1), second = staged(m.street2);
      composed.push_back({i, [first, second, valueAt](const std::vector<QString> &row) {
                            return Joined({valueAt(row, first), u" ", valueAt(row, second)}).trimmed();
                          }});
    } else if (box.source == formtable::Source::CSZ && !m.city.isEmpty()) {
      const bool foreign = m.cityLineForms >= 2;
      const int city = staged(m.city), state = staged(m.state), zip = staged(m.zip);
      const int province = foreign ? staged(QStringLiteral("PROVINCE")) : -1;
      const int postal = foreign ? staged(QStringLiteral("POSTALCODE")) : -1;
      // A template without a foreign place leaves a recipient held abroad
      // his held address.
      const int tinAt = foreign ? -1 : staged(m.tin);
      std::shared_ptr<const HeldAbroad> abroad = foreign ? nullptr : std::make_shared<const HeldAbroad>(payer);
      composed.push_back({i, [=, forms = m.cityLineForms](const std::vector<QString> &row) {
                            const QStringView c = valueAt(row, city), s = valueAt(row, state);
                            const QStringView p = valueAt(row, province), z = valueAt(row, postal);
                            if (!CityLineGiven(c, s, p, z, forms))
                              return abroad && s.isEmpty() && valueAt(row, zip).isEmpty()
                                         ? abroad->LineOf(valueAt(row, tinAt), c)
                                         : QString();
                            if (!c.isEmpty() && !s.isEmpty()) {
                              // The state in capitals, in place where it is ASCII, as nearly every one is.
                              const bool ascii = std::all_of(s.begin(), s.end(), [](QChar ch) { return ch.unicode() < 0x80; });
                              const QString upper = ascii ? QString() : s.toString().toUpper();
                              QString line = Joined({c, u", ", ascii ? s : QStringView(upper), u" ", valueAt(row, zip)});
                              if (ascii)
                                for (qsizetype k = c.size() + 2, e = k + s.size(); k < e; ++k)
                                  if (const char16_t ch = line[k].unicode(); ch >= u'a' && ch <= u'z') line[k] = QChar(ch - (u'a' - u'A'));
                              return std::move(line).trimmed();
                            }
                            return Joined({c, u", ", p, u" ", z});
                          }});
    } else {
      continue;
    }
    slotOfBox[i] = StagedBoxValues::kComposed;
  }
  work::ReturnDocument doc;
  doc.payer = payer;
  rule.fault = [form, tin, doc, judge = formdata::SaveJudge(*form),
                values = StagedBoxValues(std::move(sources), std::move(slotOfBox), std::move(payerShown),
                                         std::move(composed)),
                names = std::make_shared<const formdata::BoxNames>(*form),
                payerFacts = std::make_shared<formdata::PayerFacts>(), columnOf,
                columnOfSource](const std::vector<QString> &row) mutable {
    values.Take(row);
    // A TIN of the EIN form (12-3456789) is the recipient's as the screen
    // shows one.
    doc.tinIsSsn = true;
    if (tin >= 0) {
      const QString t = ValueAt(row, tin).trimmed();
      doc.tinIsSsn = !(t.size() == 10 && t[2] == u'-');
    }
    // Judged by every rule of the screen's save.
    const formdata::CheckedDocument checked(*form, doc, names.get(), payerFacts.get(), &values);
    const formdata::Refused refused = judge(checked);
    if (!refused) return QString();
    QString column;
    const QString &atFault = refused->faultBox.isEmpty() ? refused->focusBox : refused->faultBox;
    if (const auto it = columnOf->find(atFault); !atFault.isEmpty() && it != columnOf->end())
      column = it->second;
    else if (const auto at = columnOfSource->find(refused->focus);
             refused->focus != formtable::Source::Empty && at != columnOfSource->end())
      column = at->second;
    const QString note = ScreenNote(refused->text());
    return column.isEmpty() ? note : QStringLiteral("%1 (column %2)").arg(note, column);
  };
  rule.suspects = QStringLiteral("1");
  out.rules.push_back(std::move(rule));
  return out;
}

}  // namespace imports
