#pragma once
// The checks of a return document before a save, with no widget: a check
// reads the document's values by its form's boxes (a type's rules name
// each box once, as a RuleBox, and read it by its place) and answers
// why it refuses the return, which a screen then shows (and where it puts
// the focus), so that the same document is refused alike with a screen or
// without one.
#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <atomic>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "data/datereader.h"
#include "forms/formdata/refusal.h"
#include "forms/table/entry.h"
#include "forms/table/table.h"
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

// How a refusal names a box: "Box 1" where its caption numbers it, else its
// caption in quotes ("\"Date certified\"").
QString BoxNamed(const formtable::Box &b);
// The words of a date whose year is after the last year its box takes, the
// box named as BoxNamed names it.
QString LateYearMessage(const QString &boxName);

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

// The rule of a date box of a return on its text, as the box applies it
// when it is left and the save applies it (savejudgement.h): an empty box
// and a date of the box's years pass; a year after its last year (the tax
// year unless its row says later) is refused in LateYearMessage's words, a
// notice; a year more than a century before the tax year as "Please enter
// a valid date in Box 1 - XX/XX/XXXX.", an error where its form says so
// (Entry::earlyDateCritical), else a notice; a text that is no date in the
// same words, an error. The refusal sends the user to the box.
Refused DateBoxRefused(const formtable::Entry &form, const formtable::Box &box, const QString &text);
// Whether the box is one a return's date rule judges: a whole date the
// user types into a box of the return's own (a whole date box, or a date
// box of the form's pattern ten characters long).
bool IsRuledDate(const formtable::Box &box);

// What a search among a form's boxes found, kept for each entry of the
// form table it was made in: found the first time a check reads a document
// of that form (on any thread), read from here for every document after.
// The table's entries live as long as the program, so their addresses
// name them for ever; they are few, so those found are kept in a short
// list, newest first, never freed while the keeper lives. A form made over
// from a type's entry (a copy with boxes renamed or added) may die and
// another take its address, or be changed after a check read it: nothing
// is kept for it, its facts are found again in `made`, which the caller
// holds while it reads them.
template <typename T>
class FoundInForm {
 public:
  FoundInForm() = default;
  FoundInForm(const FoundInForm &) = delete;
  FoundInForm &operator=(const FoundInForm &) = delete;
  ~FoundInForm() {
    for (const Found *f = head_.load(); f;) {
      const Found *next = f->next;
      delete f;
      f = next;
    }
  }
  // What `find` finds in the form: kept for an entry of the form table,
  // found into `made` for any other form.
  template <typename Find>
  const T &In(const formtable::Entry &form, const Find &find, std::optional<T> &made) const {
    const Found *head = head_.load(std::memory_order_acquire);
    for (const Found *f = head; f; f = f->next)
      if (f->form == &form) return f->value;
    if (!formtable::OfTable(form)) return made.emplace(find(form));
    auto *kept = new Found{&form, find(form), head};
    // Another thread may have found it meanwhile: either's value is the same.
    while (!head_.compare_exchange_weak(kept->next, kept, std::memory_order_release, std::memory_order_acquire)) {
      for (const Found *f = kept->next; f; f = f->next)
        if (f->form == &form) {
          delete kept;
          return f->value;
        }
    }
    return kept->value;
  }
  // The same, given as a value.
  template <typename Find>
  T ValueIn(const formtable::Entry &form, const Find &find) const {
    std::optional<T> made;
    return In(form, find, made);
  }

 private:
  struct Found {
    const formtable::Entry *form;
    T value;
    const Found *next;
  };
  mutable std::atomic<const Found *> head_{nullptr};
};

// How many times a box was searched for among a form's boxes on this
// thread, by its name, its column or its source: a type's checks that read
// their boxes through RuleBox search once for each form, never for each
// document.
quint64 BoxSearches();

// A box a type's own rules read, named once where the rules are written:
// found among a form's boxes the first time they read a document of that
// form, by its place after.
class RuleBox {
 public:
  // The first box of the name (as CheckedDocument::Text(name) reads it).
  explicit RuleBox(const char *name) : name_(name) {}
  explicit RuleBox(const QString &name) : name_(name.toLatin1()) {}
  // The last box of the source (as CheckedDocument::TextOf reads it).
  explicit RuleBox(formtable::Source source) : source_(source), bySource_(true) {}
  // Its name, where it is named (a refusal sends the focus to it).
  QString Name() const { return bySource_ ? QString() : QString::fromLatin1(name_); }
  // Its place among the form's boxes (-1: the form has none).
  qsizetype PlaceIn(const formtable::Entry &form) const;
  // Whether a box is one it may be (of its name, or of its source): what a
  // type declares its rules read is told from the RuleBoxes they read by.
  bool Is(const formtable::Box &box) const;

 private:
  QByteArray name_;
  formtable::Source source_{};
  bool bySource_ = false;
  FoundInForm<qsizetype> place_;
};

// Whether a box is one of those RuleBoxes.
bool IsOneOf(const formtable::Box &box, std::initializer_list<const RuleBox *> boxes);

// The boxes of a form by their names, for checks run on many documents of
// one form (an import's rows): each name's first box, found without reading
// every box's name.
class BoxNames {
 public:
  explicit BoxNames(const formtable::Entry &form);
  struct Named {
    QString name;
    qsizetype at;    // its place among the form's boxes
    QString column;  // its column as a document keys its values
  };
  // The first box of the name; null: none.
  const Named *Of(QStringView name) const;
  const Named *Of(QLatin1StringView name) const;

 private:
  std::vector<Named> sorted_;
};

// What checks read of their documents' one payer besides the documents
// (his kind of employer), for checks run on many documents of one payer
// (an import's rows): each fact read from his record once.
class PayerFacts {
 public:
  // The fact of the name: read the first time it is asked for.
  QString Of(const char *fact, const std::function<QString()> &read);
  // The facts asked for so far, by name (what a check read of the payer).
  QByteArrayList Asked() const;

 private:
  std::map<QByteArray, QString> facts_;
};

// The values of a form's boxes by their places, for checks run on many
// documents of one form (an import's rows): a value is made only when a
// check reads it, and kept while its source stays the same.
class BoxValues {
 public:
  virtual ~BoxValues() = default;
  // The value of the form's box at `place` (a box of no key source); a
  // null text: the document has none.
  virtual const QString &At(std::size_t place) const = 0;
  // The amount the same value reads as (richconst::LeadingAmount of it).
  virtual double AmountAt(std::size_t place) const;
  // Whether the same value is empty.
  virtual bool EmptyAt(std::size_t place) const { return At(place).isEmpty(); }
};

// A return document read by its form's box names (found among `names`
// where given: the form's own); a fact of its payer kept in `payer` where
// given, else read each time. `values`, where given, gives each of the
// form's boxes' value by the box's place in place of the document's
// values by column, which the boxes found by their names read too.
class CheckedDocument {
 public:
  CheckedDocument(const formtable::Entry &form, const work::ReturnDocument &doc, const BoxNames *names = nullptr,
                  PayerFacts *payer = nullptr, const BoxValues *values = nullptr)
      : form_(form), doc_(doc), names_(names), payer_(payer), values_(values) {}
  // A fact of the document's payer, as `read` reads it from his record.
  QString PayerFact(const char *fact, const std::function<QString()> &read) const {
    return payer_ ? payer_->Of(fact, read) : read();
  }

  const formtable::Entry &Form() const { return form_; }
  const work::ReturnDocument &Doc() const { return doc_; }
  // The value of the box's column; empty when the form has no such box.
  QString Text(const QString &name) const;
  QString Text(const char *name) const;
  // The same of a box of the form, read by its place.
  QString Text(const formtable::Box &box) const;
  // The place among the form's boxes of the first box of a name (-1: none),
  // for a check that reads the box on many documents of the form.
  static qsizetype PlaceOf(const formtable::Entry &form, QLatin1StringView name);
  // The same of the box TextOf reads for a source (its last box).
  static qsizetype PlaceOf(const formtable::Entry &form, formtable::Source source);
  // The value of the box at a place PlaceOf gave; empty for -1.
  QString TextAt(qsizetype place) const;
  // The value and the amount of a box a type's rules name.
  QString Text(const RuleBox &box) const { return TextAt(box.PlaceIn(form_)); }
  double AmountOf(const RuleBox &box) const { return AmountAt(box.PlaceIn(form_)); }
  // The amount the value at a place reads as (richconst::LeadingAmount of
  // TextAt), 0 for -1.
  double AmountAt(qsizetype place) const;
  // Whether the value of a box a type's rules name, or at a place, is
  // empty (TextAt(place).isEmpty(), told without making the text where the
  // values can).
  bool Empty(const RuleBox &box) const { return EmptyAt(box.PlaceIn(form_)); }
  bool EmptyAt(qsizetype place) const;
  // The place of the first box whose column is `column` (any letter case;
  // -1: none), which reads as the document's value of that column.
  static qsizetype PlaceOfColumn(const formtable::Entry &form, QStringView column);
  // Some box that counts as an amount entered (a box of the form's
  // `entered`) holds a text other than blanks.
  bool AnyEntered() const;
  // The value of the box of a payer, recipient or key value.
  QString TextOf(formtable::Source source) const;
  // "Please enter a valid date in Box 1." of a date box, named as its
  // row's caption numbers it (a box the form numbers not by its caption:
  // 'in "Date certified"'); withPattern: "... Box 1 - XX/XX/XXXX."
  QString DateRefusal(const RuleBox &box, bool withPattern = false) const;
  // "The year in Box 1 cannot be greater than current year." of a date
  // box whose year is after the last its box takes.
  QString LateYearRefusal(const RuleBox &box) const;
  // Before a save: the date box holds no valid date though it is needed,
  // or a text that is no date: its DateRefusal with the icon, the focus on
  // the box.
  Refused DateRefused(const RuleBox &box, bool needed, int icon, bool withPattern = false) const;

 private:
  template <typename View>
  QString TextNamed(View name) const;

  const formtable::Entry &form_;
  const work::ReturnDocument &doc_;
  const BoxNames *names_;
  PayerFacts *payer_;
  const BoxValues *values_;
};

// A tax withheld above the income it is withheld from; an empty or zero
// tax is not checked. Refused, the focus sent to the tax box.
Refused TaxAboveIncome(const CheckedDocument &d, const RuleBox &tax, const RuleBox &income);

// More than one of the HSA, Archer MSA and MA MSA marks given (the box that
// holds them named in the words, "Box 5"); the screens clear the others as
// one is marked, so only an import can bring two. Refused, the focus sent to
// the HSA mark.
Refused MoreThanOneAccountKind(const CheckedDocument &d, const QString &box);

// A type's own checks of a document, after the shared ones; nothing: passed.
using OwnCheck = Refused (*)(const CheckedDocument &);

}  // namespace formdata
