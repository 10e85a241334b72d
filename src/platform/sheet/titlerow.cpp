/*
 * Matches the cells of a file's top rows to a template's column names and works out which file
 * column feeds each template column. FindTitleRow picks the row and JudgeTitleRow maps or refuses
 * it; the resulting ColumnOrder then answers how wide to read and where each cell goes. An empty
 * `from` stands for the template's own order throughout, and the ColumnOrder methods test for it
 * first.
 */
#include "platform/sheet/titlerow.h"

#include <algorithm>

namespace sheet {

int ColumnOrder::Width(int columns) const {
  if (!ByName()) return columns;
  // A template column may be read from past the last title: with three cells in the first row and
  // five template columns, the last two can stand at 3 and 4, which makes the width 5.
  int width = int(unnamed.size());
  for (const int k : from) width = std::max(width, k + 1);
  return width;
}

bool ColumnOrder::AsTheyStand() const {
  if (!ByName()) return true;
  // One unnamed column is enough to say no, even with the named ones in order, as a value under it
  // has to refuse its row.
  if (std::find(unnamed.cbegin(), unnamed.cend(), true) != unnamed.cend()) return false;
  for (std::size_t c = 0; c < from.size(); ++c)
    if (from[c] != int(c)) return false;
  return true;
}

// Turns `from` round: {2, 0, 1} gives {1, 2, 0}. Width covers the highest place in `from`, so the
// writes below stay in range; file columns that feed nothing keep -1.
std::vector<int> ColumnOrder::Into(int columns) const {
  std::vector<int> into(std::size_t(Width(columns)), -1);
  if (!ByName()) {
    for (std::size_t k = 0; k < into.size(); ++k) into[k] = int(k);
    return into;
  }
  for (std::size_t c = 0; c < from.size(); ++c)
    if (from[c] >= 0) into[std::size_t(from[c])] = int(c);
  return into;
}

namespace {

// "BOX1", "BOX1 and BOX7", "BOX1, BOX7 and STATE".
QString Listed(const QStringList &names) {
  if (names.size() <= 1) return names.value(0);
  return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + names.last();
}

}  // namespace

// Counts cells, not columns: a name that stands in two cells counts twice.
int NamedColumns(const QStringList &cells, const QList<QStringList> &names, Qt::CaseSensitivity cs) {
  int n = 0;
  for (const QString &cell : cells) {
    const QString title = cell.trimmed();
    if (title.isEmpty()) continue;
    const bool named = std::any_of(names.cbegin(), names.cend(), [&](const QStringList &of) {
      return std::any_of(of.cbegin(), of.cend(), [&](const QString &name) {
        return !name.isEmpty() && name.compare(title, cs) == 0;
      });
    });
    if (named) ++n;
  }
  return n;
}

SpelledNames::SpelledNames(const QList<QStringList> &names) {
  for (const QStringList &of : names)
    for (const QString &name : of)
      if (!name.isEmpty()) names_.insert(name);
}

int SpelledNames::Named(const QStringList &cells) const {
  int n = 0;
  for (const QString &cell : cells) {
    // Trimmed where it lies: most cells are empty or end in no blank, and
    // are looked up as they are.
    if (cell.isEmpty()) continue;
    const QStringView title =
        cell.front().isSpace() || cell.back().isSpace() ? QStringView(cell).trimmed() : QStringView(cell);
    if (title.isEmpty()) continue;
    // Equal sizes mean nothing was trimmed, so the cell itself is looked up and no new string is
    // made.
    if (title.size() == cell.size() ? names_.contains(cell) : names_.contains(title.toString())) ++n;
  }
  return n;
}

TitleRow FindTitleRow(const QList<QStringList> &rows, const QList<QStringList> &names) {
  for (qsizetype r = 0; r < rows.size() && r < kTitleRowsSought; ++r) {
    // The first row with even one known name settles the search, whether it is then accepted or
    // refused; later rows are not tried.
    if (NamedColumns(rows[r], names) == 0) continue;
    TitleRow found = JudgeTitleRow(rows[r], names);
    found.order.titleRow = int(r);
    if (r > 0 && !found.ok()) {
      // Both replacements look for the exact words of JudgeTitleRow's refusal. If those words
      // change there and not here, nothing is replaced and the message goes on speaking of the
      // first row. Index 2 is told as row 3.
      found.refusal.replace(QStringLiteral("Its first row names"),
                            QStringLiteral("Its row %1, the first to name them, names").arg(r + 1));
      found.refusal.replace(QStringLiteral("once in the first row"), QStringLiteral("once in that row"));
    }
    return found;
  }
  TitleRow none;
  const auto filled = [](const QStringList &cells) {
    return std::count_if(cells.cbegin(), cells.cend(), [](const QString &c) { return !c.trimmed().isEmpty(); });
  };
  const QStringList first = rows.value(0);
  const bool digit = std::any_of(first.cbegin(), first.cend(), [](const QString &c) {
    return std::any_of(c.cbegin(), c.cend(), [](QChar ch) { return ch.isDigit(); });
  });
  // With six cells filled in the second row, a first row with a digit is a record if it fills
  // three (2 * 3 >= 6), while a caption such as "Report 2014", filling one, is not.
  const bool record = digit && filled(first) > 0 && 2 * filled(first) >= filled(rows.value(1));
  none.order.titleRow = record ? -1 : 0;
  return none;
}

// Works in passes: match each cell to a template column, give each column its place, let untitled
// columns fall back to their own place, then either refuse with all faults at once or hand over
// the order. A name listed under two template columns goes to the earlier.
TitleRow JudgeTitleRow(const QStringList &first, const QList<QStringList> &names) {
  TitleRow out;
  const auto columnNamed = [&](const QString &title) {
    for (qsizetype c = 0; c < names.size(); ++c)
      for (const QString &name : names[c])
        if (!name.isEmpty() && name.compare(title, Qt::CaseInsensitive) == 0) return int(c);
    return -1;
  };
  // Kept apart from `from`, since the refusal needs to know what the titles really named after the
  // fallback has filled places in.
  std::vector<int> named(std::size_t(first.size()), -1);
  bool byName = false;
  for (qsizetype k = 0; k < first.size(); ++k) {
    named[std::size_t(k)] = columnNamed(first[k].trimmed());
    byName = byName || named[std::size_t(k)] >= 0;
  }
  // No name matched: the order goes back with `from` empty, so unknown titles alone refuse
  // nothing.
  if (!byName) return out;
  // Its trailing unnamed columns are the first row's too: a text's last
  // delimiter, a workbook's empty cells, head columns no value may fill.
  std::vector<int> from(std::size_t(names.size()), -1);
  QStringList unknown, twice, missing;
  out.order.unnamed.assign(std::size_t(first.size()), false);
  for (qsizetype k = 0; k < first.size(); ++k) {
    const QString title = first[k].trimmed();
    const int c = named[std::size_t(k)];
    if (title.isEmpty()) {
      out.order.unnamed[std::size_t(k)] = true;
    } else if (c < 0) {
      unknown << QStringLiteral("\"%1\"").arg(title.left(40));
    } else if (from[std::size_t(c)] >= 0) {
      // The first place found is kept, and a name met three times is still listed once.
      if (!twice.contains(names[c].first())) twice << names[c].first();
    } else {
      from[std::size_t(c)] = int(k);
    }
  }
  // A column the row leaves untitled at its own place (its title empty, or
  // past the row's last title) is read from there, as the template's order
  // puts it; one whose place another title took is missing.
  for (qsizetype c = 0; c < names.size(); ++c) {
    // A template column without a first name is never reported as missing.
    if (from[std::size_t(c)] >= 0 || names[c].isEmpty() || names[c].first().isEmpty()) continue;
    // For a template A, B, C, the row "B", "A" leaves C to be read from index 2. The row "C", "A",
    // "" refuses B, whose place holds A. Only untitled places are taken, so no two columns share
    // one.
    if (c >= first.size() || (first[c].trimmed().isEmpty() && named[std::size_t(c)] < 0)) {
      from[std::size_t(c)] = int(c);
      // The column now has an owner, so values under it must not refuse their rows.
      if (c < first.size()) out.order.unnamed[std::size_t(c)] = false;
    } else {
      missing << names[c].first();
    }
  }
  if (!unknown.isEmpty() || !twice.isEmpty() || !missing.isEmpty()) {
    // Refused, the row is to name each column: every one it leaves
    // unnamed is missing, those past its last title too, which its
    // titles' order no longer says the place of.
    missing.clear();
    for (qsizetype c = 0; c < names.size(); ++c)
      if (!names[c].isEmpty() && !names[c].first().isEmpty() &&
          std::find(named.cbegin(), named.cend(), int(c)) == named.cend())
        missing << names[c].first();
    QStringList faults;
    // Lists are cut at ten: twelve unknown titles show ten and "(and 2 more)".
    if (!unknown.isEmpty())
      faults << QStringLiteral("it names %1, which the template has no column of").arg(Listed(unknown.mid(0, 10)) +
                                                                                          (unknown.size() > 10
                                                                                               ? QStringLiteral(" (and %1 more)").arg(unknown.size() - 10)
                                                                                               : QString()));
    if (!twice.isEmpty()) faults << QStringLiteral("it names %1 more than once").arg(Listed(twice));
    if (!missing.isEmpty())
      faults << QStringLiteral("it does not name %1").arg(Listed(missing.mid(0, 10)) +
                                                            (missing.size() > 10
                                                                 ? QStringLiteral(" (and %1 more)").arg(missing.size() - 10)
                                                                 : QString()));
    out.refusal = QStringLiteral("Its first row names the template's columns but not each of them once: %1. Name "
                                 "each of the template's columns once in the first row, in any order, or none of "
                                 "them to read the columns in the template's order. Nothing was read.")
                      .arg(faults.join(QStringLiteral("; ")));
    return out;
  }
  // Reached only when each template column that has a first name also has a place.
  out.order.from = std::move(from);
  return out;
}

// Takes a 0 based index and speaks in rows counted from 1: 3 gives "Title row 4 (rows 1 to 3,
// captions, skipped)".
QString TitleRowSaid(int titleRow) {
  if (titleRow < 0) return QStringLiteral("No title row: the columns read in the template's order, row 1 a record");
  if (titleRow == 1) return QStringLiteral("Title row 2 (row 1, a caption, skipped)");
  if (titleRow > 1)
    return QStringLiteral("Title row %1 (rows 1 to %2, captions, skipped)").arg(titleRow + 1).arg(titleRow);
  return {};
}

}  // namespace sheet
