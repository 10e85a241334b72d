#include "import/cleanrules.h"

#include <QDate>
#include <QStringList>
#include <algorithm>

#include "data/datereader.h"
#include "data/richconst.h"
#include "import/boxrules.h"
#include "import/importmodule.h"
#include "payees/nameplacing.h"
#include "data/streetlines.h"

namespace imports {

namespace {

class Builder {
 public:
  Builder(const ModuleDef &m, CleanRules &out) : m_(m), out_(out) {}

  // The place of a staged column (-1 for none, which leaves the rules
  // incomplete).
  int At(const QString &column) {
    for (std::size_t i = 0; i < m_.columns.size(); ++i)
      if (m_.columns[i].name.compare(column, Qt::CaseInsensitive) == 0) return int(i);
    out_.complete = false;
    return -1;
  }

  // Adds a rule of the columns given; none where a column is not staged.
  void Add(CleanPass pass, const QStringList &reads, const QStringList &writes,
           std::function<void(std::vector<QString> &)> clean, const QStringList &suspects, const QString &set = {}) {
    CleanRule r{pass, {}, {}, std::move(clean), suspects.join(QStringLiteral(" OR ")), set};
    for (const QString &c : reads) r.reads.push_back(At(c));
    for (const QString &c : writes) r.writes.push_back(At(c));
    if (std::find(r.reads.begin(), r.reads.end(), -1) != r.reads.end()) return;
    out_.rules.push_back(std::move(r));
  }

 private:
  const ModuleDef &m_;
  CleanRules &out_;
};

// Capitals of ASCII letters only, as the engine's UPPER makes them.
void AddCapitals(const ModuleDef &m, Builder &b) {
  if (m.upper.isEmpty()) return;
  std::vector<int> at;
  for (const QString &c : m.upper) at.push_back(b.At(c));
  QStringList suspects;
  for (const QString &c : m.upper) suspects << QStringLiteral("CAST(%1 AS BLOB) <> CAST(UPPER(%1) AS BLOB)").arg(c);
  b.Add(CleanPass::Copy, m.upper, m.upper,
        [at](std::vector<QString> &row) {
          const auto lower = [](QChar ch) { return ch >= u'a' && ch <= u'z'; };
          for (const int i : at)
            if (QString &v = row[std::size_t(i)]; std::any_of(v.cbegin(), v.cend(), lower))
              for (QChar &ch : v)
                if (lower(ch)) ch = QChar(ch.unicode() - 32);
        },
        suspects, QStringLiteral("UPPER(%1)"));
}

// Each mark as its box keeps it: "X" for a spelling that marks it, empty
// for one that leaves it empty; any other text stays as typed, for the
// row's rules to refuse it.
void AddMarks(const ModuleDef &m, Builder &b) {
  const QStringList marks = m.MarkColumns();
  if (marks.isEmpty()) return;
  std::vector<int> at;
  for (const QString &k : marks) at.push_back(b.At(k));
  QStringList suspects;
  for (const QString &k : marks) suspects << QStringLiteral("CAST(%1 AS BLOB) NOT IN (x'', x'58')").arg(k);
  b.Add(CleanPass::Format, marks, marks,
        [at](std::vector<QString> &row) {
          for (const int i : at) {
            QString &v = row[std::size_t(i)];
            switch (MeantMark(v)) {
              case MarkMeant::Marked:
                if (v != QLatin1String("X")) v = QStringLiteral("X");
                break;
              case MarkMeant::Empty:
                if (!v.isEmpty()) v.clear();
                break;
              case MarkMeant::Unknown: break;
            }
          }
        },
        suspects);
}

// Of a pair of marks only one may be given: the first wins.
void AddPairs(const ModuleDef &m, Builder &b) {
  for (const auto &[first, second] : m.exclusivePairs) {
    const int kept = b.At(first), cleared = b.At(second);
    b.Add(CleanPass::Format, {first, second}, {second},
          [kept, cleared](std::vector<QString> &row) {
            if (!row[std::size_t(kept)].isEmpty()) row[std::size_t(cleared)].clear();
          },
          {QStringLiteral("(%1 <> '' AND %2 <> '')").arg(first, second)});
  }
}

// Every date the check reads stored as the date boxes store it.
void AddDates(const ModuleDef &m, Builder &b) {
  QStringList columns, suspects;
  for (const DateColumn &d : JudgedDates(m))
    if (d.reformat) {
      columns << d.column;
      suspects << QStringLiteral("%1 <> ''").arg(d.column);
    }
  if (columns.isEmpty()) return;
  std::vector<int> at;
  for (const QString &c : columns) at.push_back(b.At(c));
  b.Add(CleanPass::Format, columns, columns,
        [at](std::vector<QString> &row) {
          for (const int i : at)
            if (QString &v = row[std::size_t(i)]; !v.isEmpty())
              if (const QDate d = dates::Read(v); d.isValid()) v = d.toString(QStringLiteral("MM/dd/yyyy"));
        },
        suspects);
}

// The telephone in its form, on a row that gives a TIN (a row without one
// is refused, and listed with the telephone as typed). Read before the TIN
// is formed.
void AddPhone(const ModuleDef &m, Builder &b) {
  if (m.phone.isEmpty()) return;
  const int tin = b.At(m.tin), phone = b.At(m.phone);
  b.Add(CleanPass::Tin, {m.tin, m.phone}, {m.phone},
        [tin, phone](std::vector<QString> &row) {
          QString &v = row[std::size_t(phone)];
          if (!v.isEmpty() && !row[std::size_t(tin)].trimmed().isEmpty()) v = richconst::FormatPhone(v);
        },
        {});
}

// The TIN in the module's form.
void AddTin(const ModuleDef &m, bool allSsn, Builder &b) {
  const int tin = b.At(m.tin);
  b.Add(CleanPass::Tin, {m.tin}, {m.tin},
        [&m, allSsn, tin](std::vector<QString> &row) {
          QString &v = row[std::size_t(tin)];
          if (v.trimmed().isEmpty()) return;  // refused for the missing TIN
          if (QString formed = FormedTin(m, v, allSsn); formed != v) v = std::move(formed);
        },
        {});
}

// A person's second name line that holds a suffix alone is his suffix,
// the line emptied, as every road stores him (payees::SuffixOnNameLine2),
// where the row gives no suffix of its own. Read once the TIN is formed.
void AddSuffix(const ModuleDef &m, Builder &b) {
  if (m.name2.isEmpty() || m.suffix.isEmpty()) return;
  const auto staged = [&m](const QString &c) {
    return std::any_of(m.columns.begin(), m.columns.end(),
                       [&c](const StageColumn &s) { return s.name.compare(c, Qt::CaseInsensitive) == 0; });
  };
  if (!staged(m.suffix) || !staged(m.name2)) return;
  const int tin = b.At(m.tin), name2 = b.At(m.name2), suffix = b.At(m.suffix);
  b.Add(CleanPass::Tin, {m.tin, m.name2, m.suffix}, {m.name2, m.suffix},
        [tin, name2, suffix](std::vector<QString> &row) {
          QString &line = row[std::size_t(name2)], &own = row[std::size_t(suffix)];
          if (line.isEmpty() || !own.trimmed().isEmpty()) return;
          if (QString placed = payees::SuffixOnNameLine2(row[std::size_t(tin)].trimmed(), line); !placed.isEmpty()) {
            own = std::move(placed);
            line.clear();
          }
        },
        {QStringLiteral("(LENGTH(TRIM(%1)) BETWEEN 1 AND 4 AND TRIM(IFNULL(%2, '')) = '')").arg(m.name2, m.suffix)});
}

// A second street line under an empty first is the recipient's street, as
// every road places it: moved up to the first.
void AddStreet(const ModuleDef &m, Builder &b) {
  if (m.street1.isEmpty() || m.street2.isEmpty()) return;
  const int first = b.At(m.street1), second = b.At(m.street2);
  b.Add(CleanPass::Format, {m.street1, m.street2}, {m.street1, m.street2},
        [first, second](std::vector<QString> &row) {
          QString &line1 = row[std::size_t(first)], &line2 = row[std::size_t(second)];
          if (!line1.trimmed().isEmpty() || line2.trimmed().isEmpty()) return;
          const streetlines::Lines placed = streetlines::Placed(line1, line2);
          line1 = placed.first;
          line2 = placed.second;
        },
        {streetlines::SecondAloneIn(m.street1, m.street2)});
}

// The value of the module's own check in the form its return column
// stores, where the check passes it (a value it refuses stays as typed).
void AddCheckedValue(const ModuleDef &m, Builder &b) {
  if (!m.afterClean || !m.afterClean->stored) return;
  const RowCheck &check = *m.afterClean;
  const int at = b.At(check.column);
  b.Add(CleanPass::Tin, {check.column}, {check.column},
        [&check, at](std::vector<QString> &row) {
          QString &v = row[std::size_t(at)];
          if (check.fault(v).isEmpty())
            if (QString stored = check.stored(v); stored != v) v = std::move(stored);
        },
        {});
}

// A TIN without the format characters (U+FEFF, U+200B and their kind)
// TinInScreensForm drops and the blanks around it it trims.
QString WithoutFormatCharacters(const QString &tin) {
  if (std::none_of(tin.cbegin(), tin.cend(), [](QChar c) { return c.category() == QChar::Other_Format || c.isSpace(); }))
    return tin;
  QString out;
  for (const QChar c : tin)
    if (c.category() != QChar::Other_Format) out.append(c);
  return out.trimmed();
}

}  // namespace

QString BlanksAsDashes(const QString &tin) {
  // Most TINs hold no blank: they come back as they are, with no copy made.
  if (std::none_of(tin.cbegin(), tin.cend(), [](QChar c) { return c.isSpace(); })) return tin;
  const QString t = tin.simplified();
  if (!t.contains(u' ')) return tin;
  bool digit = false;
  for (const QChar c : t) {
    if (c >= u'0' && c <= u'9')
      digit = true;
    else if (c != u' ' && c != u'-' && c != u'.' && c != u'/')
      return tin;
  }
  return digit ? QString(t).replace(u' ', u'-') : tin;
}

QString FormedTin(const ModuleDef &m, const QString &written, bool allSsn) {
  // Read first as the screens read a TIN, by the one rule: format
  // characters and the blanks around it gone, nine digits laid out as
  // their groups show, or as an SSN where the module groups every TIN so.
  // Where it does not, a TIN whose groups show neither form is judged as
  // written (its format characters aside), and refused naming it so.
  const bool ssns = m.tinForm == TinForm::Ssn || m.ssnForm == SsnForm::Always ||
                    (m.ssnForm == SsnForm::OnAllSsn && allSsn);
  QString read = richconst::TinInScreensForm(written, ssns ? -1 : 1);
  if (!ssns && !richconst::HasSsnForm(read) && !richconst::HasEinForm(read)) read = WithoutFormatCharacters(written);
  const QString tin = BlanksAsDashes(read);
  if (m.appliedFor) {
    // A number: digits, points, slashes and dashes, one digit at least.
    bool digit = false, number = true;
    for (const QChar c : tin) {
      if (c >= u'0' && c <= u'9')
        digit = true;
      else if (c != u'.' && c != u'/' && c != u'-')
        number = false;
    }
    if (!number || !digit) return kAppliedFor;
  }
  // "APPLIED FOR" keeps its words where the module groups SSNs on request.
  const bool grouped = m.tinForm == TinForm::Ssn ||
                       ((m.ssnForm == SsnForm::Always || (m.ssnForm == SsnForm::OnAllSsn && allSsn)) &&
                        tin != kAppliedFor);
  QString out = tin;
  for (const QChar c : m.separators) out.replace(c, u'-');
  if (grouped) {
    if (richconst::HasSsnForm(tin)) return tin;  // grouped already, as most are
    // A TIN written in the EIN form stays in it, to be judged as one,
    // unless the user said that every TIN is an SSN.
    if (richconst::HasEinForm(out) && !(m.ssnForm == SsnForm::OnAllSsn && allSsn)) return out;
    // A number of more than nine digits stays as typed, to be refused.
    return richconst::DigitsOnly(tin).size() > 9 ? tin : richconst::FormatSSN(tin);
  }
  return out;
}

CleanRules CleanRulesOf(const ModuleDef &m, bool allSsn) {
  CleanRules out;
  Builder b(m, out);
  AddCapitals(m, b);
  AddMarks(m, b);
  AddPairs(m, b);
  AddDates(m, b);
  AddStreet(m, b);
  AddPhone(m, b);
  AddTin(m, allSsn, b);
  AddSuffix(m, b);
  AddCheckedValue(m, b);
  return out;
}

}  // namespace imports
