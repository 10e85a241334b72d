#pragma once
// The checks of a return document before a save, with no widget: a check
// reads the document's values by the names of its form's boxes and answers
// why it refuses the return, which a screen then shows (and where it puts
// the focus), so that the same document is refused alike with a screen or
// without one.
#include <QString>
#include <optional>

#include "data/datereader.h"
#include "forms/formdata/refusal.h"
#include "forms/table/entry.h"
#include "work/returndocument.h"

namespace formdata {

using Refused = std::optional<Refusal>;
// A refusal that sends the user to a box of the return by its name (none:
// the focus stays where it is).
inline Refusal RefusedAt(const QString &text, int style, const QString &box = {}) {
  Refusal r{text, style};
  r.focusBox = box;
  return r;
}

// The words of a date whose year is after the last year its box takes.
inline constexpr const char *kLateYearMessage = "The year cannot be greater than current year.";

// What a box's text is as a date.
enum class DateJudged {
  Good,      // a date from a hundred years before the tax year to the box's
             // last year (or an empty box)
  NotADate,  // not a date (a pasted point among it, a day that does not exist)
  Late,      // a year after the box's last year
  Early,     // more than a hundred years before the tax year
};
// lastYear: the latest year the box takes.
DateJudged JudgeDate(const QString &text, int lastYear = dates::kLastYear);

// A return document read by its form's box names.
class CheckedDocument {
 public:
  CheckedDocument(const formtable::Entry &form, const work::ReturnDocument &doc) : form_(form), doc_(doc) {}

  const formtable::Entry &Form() const { return form_; }
  const work::ReturnDocument &Doc() const { return doc_; }
  // The value of the box's column; empty when the form has no such box.
  QString Text(const QString &name) const;
  QString Text(const char *name) const { return Text(QLatin1String(name)); }
  // The value of the box of a payer, recipient or key value.
  QString TextOf(formtable::Source source) const;
  // "Please enter a valid date in Box 1." of a date box (by its name),
  // numbered as its row's caption; withPattern: "... Box 1 - XX/XX/XXXX."
  QString DateRefusal(const QString &name, bool withPattern = false) const;
  // Before a save: the date box holds no valid date though it is needed,
  // or a text that is no date: its DateRefusal with the icon, the focus on
  // the box.
  Refused DateRefused(const QString &name, bool needed, int icon, bool withPattern = false) const;

 private:
  const formtable::Entry &form_;
  const work::ReturnDocument &doc_;
};

// A tax withheld (by its box's name) above the income it is withheld from;
// an empty or zero tax is not checked. Refused, the focus sent to the tax
// box.
Refused TaxAboveIncome(const CheckedDocument &d, const QString &tax, const QString &income);

// A type's own checks of a document, after the shared ones; nothing: passed.
using OwnCheck = Refused (*)(const CheckedDocument &);

}  // namespace formdata
