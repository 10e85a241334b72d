#pragma once
// The rewrites that bring a staged row's values into the form its return
// keeps, each written once: its rewrite of one row and the SQL condition
// that picks the staged rows it may rewrite. The clean step reads only the
// rows the conditions pick, rewrites them by the rules and writes back
// those they change; the judge of the rows as they are read rewrites each
// row it passes by the same rules. So a row posted from memory holds what
// the staging table would have given it, by construction.
//
// In their order: capitals where the module keeps them; a mark given as
// "X" and one left empty as empty (MeantMark); of a pair of marks
// only the first kept; a date as mm/dd/yyyy; a second street line alone
// moved up to be the street; the telephone in its form (on
// a row with a TIN); the TIN in its form (dashes, "APPLIED FOR", the digits
// grouped); a person's suffix alone on his second name line as his suffix;
// the value of the module's own check (ModuleDef::afterClean) in
// its stored form, where the check passes it. The copy of a sheet's rows gives every row the first as it
// stages it.
#include <QString>
#include <functional>
#include <vector>

namespace imports {

struct ModuleDef;

// The TIN of a row that is no number, where the module takes one as a TIN
// applied for.
inline const QString kAppliedFor = QStringLiteral("APPLIED FOR");

// When the clean step applies a rule: first, on rows staged other than by
// the copy of a sheet's rows (which gives them these as it stages them;
// the rules of this pass have their SQL `set`, and the clean step runs
// that, as nearly every row of delimited text has a name to put in
// capitals);
// with the amounts ("Format ... tax"), once the rows refused as typed are
// known; or once the rows are counted, before the TINs are checked ("Check
// SSN format").
enum class CleanPass { Copy, Format, Tin };

struct CleanRule {
  CleanPass pass = CleanPass::Format;
  // The places in the module's columns of the staged columns it reads, and
  // of those it rewrites (each one it reads too).
  std::vector<int> reads, writes;
  // Rewrites the row in place: a value for each of the module's columns,
  // in their order (only those of `reads` need be given).
  std::function<void(std::vector<QString> &row)> clean;
  // An SQL condition over the staged row that holds for every row the rule
  // may change, and for few others ("" every row).
  QString suspects;
  // Where the rule rewrites each column it writes by that column's value
  // alone and the engine can spell it: the same rewrite as an SQL
  // expression of the column's value (%1), so the pass runs as one UPDATE
  // of the rows it picks ("" the rows are rewritten by `clean`).
  QString set;
};

struct CleanRules {
  std::vector<CleanRule> rules;
  // Every column a rule names is one of the module's staged columns.
  bool complete = true;

  // The row as the rules of the pass leave it, in their order.
  void Clean(std::vector<QString> &row, CleanPass pass) const {
    for (const CleanRule &r : rules)
      if (r.pass == pass) r.clean(row);
  }
};

// The module's rules; allSsn: the import screen's "All SSN" is chosen.
CleanRules CleanRulesOf(const ModuleDef &m, bool allSsn);

// A TIN of digits written with blanks between its groups ("622 72 5134",
// as the screens take it typed) with a dash for each run of blanks; any
// other text as it is (a word such as APPLIED FOR keeps its blank).
QString BlanksAsDashes(const QString &tin);

// The TIN of a row in the module's form: read as the screens read one
// (richconst::TinInScreensForm), separators as dashes, and, where the
// module asks, a TIN that is no number read as "APPLIED FOR" or the
// digits grouped 3-2-4.
QString FormedTin(const ModuleDef &m, const QString &tin, bool allSsn);

}  // namespace imports
