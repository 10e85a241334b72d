/*
 * Converts between quarter steps, the texts the alignment lists show and store, and twips, and
 * keeps the texts in the FormAlignment table. One function makes the texts for the lists, the
 * lookup tables and the migration, so all three agree letter for letter. The print path loads a
 * form's texts, puts them in an AlignmentInput and gets the movement of the forms back. Because
 * the stored value is the text itself, a change of wording would leave existing rows unrecognised.
 */
#include "print/alignment.h"

#include <QHash>

#include "data/dbbatch.h"
#include "data/statements.h"
#include "forms/table/menu.h"
#include "forms/table/table.h"

namespace print {

namespace {

// "1.25 Lines Down", "1.00 Line Up", "0.50 Column Left".
QString OffsetText(int quarters, const char *unit, const char *minus, const char *plus) {
  // Zero has no direction, and gives the same text as kZeroLine or kZeroColumn.
  if (quarters == 0) return QStringLiteral("0.00 ") + QLatin1String(unit);
  const int q = quarters < 0 ? -quarters : quarters;
  // The plural starts above one whole unit: 4 quarters down is "1.00 Line Down", 5 is "1.25 Lines
  // Down".
  return QStringLiteral("%1 %2%3 %4")
      .arg(QString::number(q / 4.0, 'f', 2), QLatin1String(unit), q > 4 ? QStringLiteral("s") : QString(),
           QLatin1String(quarters < 0 ? minus : plus));
}

QStringList Entries(int maxQuarters, const char *unit, const char *minus, const char *plus) {
  QStringList list;
  for (int q = -maxQuarters; q <= maxQuarters; ++q) list << OffsetText(q, unit, minus, plus);
  return list;
}

// Every text of a vocabulary up to maxQuarters, with its twips.
QHash<QString, int> Vocabulary(int maxQuarters, const char *unit, const char *minus, const char *plus,
                               int (*twips)(int)) {
  QHash<QString, int> v;
  // The twips function gets the magnitude and the sign is put back afterwards, since
  // LineQuarterTwips is not linear: 7 quarters up is -360, whereas passing -7 directly would give
  // -350.
  for (int q = -maxQuarters; q <= maxQuarters; ++q) v.insert(OffsetText(q, unit, minus, plus), q < 0 ? -twips(-q) : twips(q));
  return v;
}

// The last branch takes anything above 7, and in the vocabularies here that is just 8 quarters.
int LineQuarterTwips(int q) { return q <= 6 ? q * 50 : q == 7 ? 360 : 420; }
int ColumnQuarterTwips(int q) { return q * 30; }

// Nothing is kept apart from 0, so a caller can tell an unknown text from a real zero offset.
std::optional<int> Find(const QHash<QString, int> &v, const QString &text) {
  const auto it = v.constFind(text);
  if (it == v.constEnd()) return std::nullopt;
  return *it;
}

}  // namespace

QStringList LineEntries(LineRange range) {
  switch (range) {
    case LineRange::Lines150: return Entries(6, "Line", "Up", "Down");
    case LineRange::Lines075: return Entries(3, "Line", "Up", "Down");
    case LineRange::Lines100: return Entries(4, "Line", "Up", "Down");
    case LineRange::Lines175: return Entries(7, "Line", "Up", "Down");
    case LineRange::None: break;
  }
  return {};
}

QStringList SecondFormEntries() { return Entries(4, "Line", "Up", "Down"); }
QStringList ColumnEntries() { return Entries(8, "Column", "Left", "Right"); }

std::optional<int> LineTwips(const QString &text) {
  // Reaches 2.00 lines, past the widest list (1.75), so a stored text beyond a form's list still
  // converts. The table is built on the first call and kept.
  static const auto v = Vocabulary(8, "Line", "Up", "Down", LineQuarterTwips);
  return Find(v, text);
}

std::optional<int> ColumnTwips(const QString &text) {
  // Goes to 3.00 columns, while the list offers 2.00.
  static const auto v = Vocabulary(12, "Column", "Left", "Right", ColumnQuarterTwips);
  return Find(v, text);
}

std::optional<int> SecondFormTwips(const QString &text) {
  static const auto v = Vocabulary(4, "Line", "Up", "Down", LineQuarterTwips);
  return Find(v, text);
}

// The flags for unknown texts are set before the early returns, so they are right even where the
// offsets stay zero.
AlignmentTwips AlignmentToTwips(const AlignmentInput &in) {
  AlignmentTwips t;
  const auto l = LineTwips(in.upDown), c = ColumnTwips(in.leftRight), s = SecondFormTwips(in.secondForm);
  t.badUpDown = !l;
  t.badLeftRight = !c;
  t.badSecondForm = !s;
  if (in.blankPaper) return t;
  const auto is = [&](const char *code) { return in.form == QLatin1String(code); };
  const bool box = in.box1096;
  // The two-up choice counts only while its control is enabled.
  const bool twoUp = in.twoUpEnabled && in.twoUp;
  if (in.irsApproval && (is("W3") || (is("W2") && twoUp))) return t;
  // The layouts place every value where the official form has its box, so
  // the lists' values are the whole offset.
  t.down = l.value_or(0);
  t.right = c.value_or(0);
  const int second = s.value_or(0);
  // Two forms to a sheet: the second form moves by its own offset (the
  // W-2's even with the 1096 box ticked).
  const formtable::Entry *type = formtable::Find(in.form);
  // A form code the table does not know gives no entry and so counts as not two to a sheet; so
  // does a transmittal.
  const bool twoToASheet = type && !type->transmittal && type->sheet.perPage == 2;
  if (twoUp && twoToASheet && (is("W2") || !box)) t.nextForm = second;
  // Replaces any two-up value set above. The second-form texts are multiples of 50 twips up to
  // 200, so the half is exact: "0.25 Line Down" gives 25.
  if (in.threeUp && !is("W2")) t.nextForm = second / 2;
  // One form to a page.
  if (is("W2C") || is("W3C") || is("W3") || box) t.nextForm = 0;
  return t;
}

// Makes up to two passes: the first reads, and inserts a zero row if there is none; the second
// reads that row back. If it is still missing, the result is nothing.
std::optional<AlignmentTexts> LoadFormAlignment(const QString &formName) {
  const QString select = QStringLiteral("SELECT UpDown, LeftRight, SecondForm FROM FormAlignment WHERE FormName = ?");
  for (int attempt = 0; attempt < 2; ++attempt) {
    Recordset rows;
    if (!db().OpenSnap(rows, sql::Hold::FirstRow, select, {formName})) return std::nullopt;
    if (!rows->eof()) {
      // A NULL column becomes an empty text, which is in no vocabulary; AlignmentToTwips then
      // counts it as 0 and flags it.
      const auto text = [&](int i) { return rows->value(i).isNull() ? QString() : rows->value(i).toString(); };
      AlignmentTexts t{text(0), text(1), text(2)};
      db().CloseSnap(rows);
      return t;
    }
    // The snapshot is closed before the insert and before the next pass opens another. A true
    // result from Execute is taken as failure.
    db().CloseSnap(rows);
    // A form without a row gets its own; the others keep their offsets.
    if (attempt == 0 &&
        db().Execute(QStringLiteral("INSERT INTO FormAlignment (FormName, UpDown, LeftRight, SecondForm) "
                                    "VALUES (?, ?, ?, ?)"),
                     QStringLiteral("Fillup Alignment"), {formName, kZeroLine, kZeroColumn, kZeroLine}))
      return std::nullopt;
  }
  return std::nullopt;
}

bool SaveFormAlignment(const QString &formName, const QString &upDown, const QString &leftRight,
                       const std::optional<QString> &secondForm) {
  const QString label = QStringLiteral("Update FORM ALIGNMENT");
  // Without this an UPDATE for a form with no row would change nothing and still commit.
  if (!LoadFormAlignment(formName)) return false;  // makes the row when it is missing
  DBBatch batch;
  if (secondForm)
    batch.Run(QStringLiteral("UPDATE FormAlignment SET SecondForm = ?, UpDown = ?, LeftRight = ? WHERE FormName = ?"),
              label, {*secondForm, upDown, leftRight, formName});
  else
    batch.Run(QStringLiteral("UPDATE FormAlignment SET UpDown = ?, LeftRight = ? WHERE FormName = ?"), label,
              {upDown, leftRight, formName});
  return batch.Commit();
}

// Replaces each text beyond a limit by the text at that limit, for both directions. A text at the
// limit is not among those replaced, so running it again changes nothing further.
bool MigrateFormAlignment() {
  struct Limit {
    const char *column;
    int fromQuarters, toQuarters;  // every value beyond toQuarters, up to fromQuarters
    const char *unit, *minus, *plus;
    QString where;       // the forms it concerns, with placeholders
    sql::Params forms;   // their names
  };
  // Each type's Up and Down texts are held to its own list's range; types
  // with the 1.50-line list (or none) share one statement.
  const auto quarters = [](LineRange r) {
    return r == LineRange::Lines075 ? 3 : r == LineRange::Lines100 ? 4 : r == LineRange::Lines175 ? 7 : 6;
  };
  std::vector<Limit> limits;
  QStringList wider;
  sql::Params widerForms;
  for (const formtable::Entry &e : formtable::Every()) {
    const int q = quarters(e.print.lines);
    if (q == 6) continue;
    // For a 0.75-line type, the five texts from "1.00 Line Down" to "2.00 Lines Down" become "0.75
    // Line Down", and likewise upwards.
    limits.push_back({"UpDown", 8, q, "Line", "Up", "Down", QStringLiteral(" AND FormName = ?"), {e.code}});
    // Types with a wider list must be left out of the shared 1.50-line statement, which would cut
    // their 1.75. Narrower types can stay in it: their own statement has already brought them
    // below 1.50.
    if (q > 6) {
      wider << QStringLiteral("?");
      widerForms.push_back(e.code);
    }
  }
  // With no wider types the condition is dropped, as an empty NOT IN () is not valid in every SQL
  // dialect.
  limits.push_back({"UpDown", 8, 6, "Line", "Up", "Down",
                    wider.isEmpty() ? QString() : QStringLiteral(" AND FormName NOT IN (%1)").arg(wider.join(QStringLiteral(", "))),
                    widerForms});
  limits.push_back({"SecondForm", 8, 4, "Line", "Up", "Down", {}, {}});
  limits.push_back({"LeftRight", 12, 8, "Column", "Left", "Right", {}, {}});
  DBBatch batch;
  const QString label = QStringLiteral("Update FORM ALIGNMENT");
  for (const Limit &lim : limits) {
    for (int sign : {1, -1}) {
      const QString to = OffsetText(sign * lim.toQuarters, lim.unit, lim.minus, lim.plus);
      QStringList from;
      for (int q = lim.toQuarters + 1; q <= lim.fromQuarters; ++q) from << OffsetText(sign * q, lim.unit, lim.minus, lim.plus);
      // One placeholder per text: two texts give "?, ?" once the trailing comma and space are cut.
      // The list is not empty, since each toQuarters is below its fromQuarters.
      QString marks = QString(QStringLiteral("?, ")).repeated(int(from.size()));
      marks.chop(2);
      // The order must follow the placeholders: the new text, the texts to replace, then the form
      // names.
      sql::Params params{to};
      for (const QString &f : from) params.push_back(f);
      for (const QVariant &f : lim.forms) params.push_back(f);
      batch.Run(QStringLiteral("UPDATE FormAlignment SET %1 = ? WHERE %1 IN (%2)%3")
                    .arg(QLatin1String(lim.column), marks, lim.where),
                label, params);
    }
  }
  return batch.Commit();
}

}  // namespace print
