#pragma once
// The problems a build finds in the returns it was given. A build checks
// the whole selection before anything is written or sent: each problem is
// noted and the checks go on, so the user sees every problem of the run in
// one list; a build that noted any writes nothing.
#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "data/keys.h"

namespace efile {

// The record a problem is in, by its keys, and so the screen that mends
// it: the payer's own data (name, address, contact, TIN) on the payer
// screen, a recipient's own data (name, TIN, address), which every return
// of his copies, on the payee screen, and a box of a return on that
// return's screen (the W-3's own boxes on the payer's W-3).
struct ProblemKeys {
  enum class Screen { None, Payer, Payee, Return };
  Screen screen = Screen::None;
  PayerId payer = 0;
  qint64 payee = 0;     // the recipient's PERSID (a payee's or a return's problem)
  QString formCode;     // the return's type ("W2", "1099MISC"; "W3" for the payer's W-3)
  ReturnKey returnKey;  // the return; null for the W-3, which is the payer's one

  static ProblemKeys OfPayer(PayerId payer) { return {Screen::Payer, payer, 0, {}, {}}; }
  static ProblemKeys OfPayee(PayerId payer, qint64 persId) { return {Screen::Payee, payer, persId, {}, {}}; }
  static ProblemKeys OfReturn(PayerId payer, const QString &formCode, const ReturnKey &key) {
    return {Screen::Return, payer, key.persId, formCode, key};
  }
  // Every key its screen needs is known.
  bool leadsToScreen() const;
};

struct Problem {
  QString payer;      // the payer's name
  QString recipient;  // empty: the payer's own data
  QString form;       // "W-2", "1099-MISC"; empty for the payer's own data
  QString box;        // "Box \"d Control number\"", "The city"
  QString what;       // what is wrong with it
  // The whole sentence, as a single refusal says it: as given, or made
  // from the parts (`said`) as the problem is read from its list.
  QString message;
  // Where it is mended; no screen for a refusal of the whole run (a
  // setting of the service, a payer's total).
  ProblemKeys keys{};
  // A field the record may leave blank, left blank: the file is made all
  // the same, and the list tells the user what it carries without.
  bool notice = false;
  // How the sentence is made from the parts when it is shown or written,
  // rather than held beside them: "<box> of <about> <what>.", "<box> of
  // <about> is longer than the <width> characters the e-file record
  // holds.", "The amount in <box> of <about> is too large for the e-file
  // record."; `message` itself where it is none of these.
  enum class Said : quint8 { AsGiven, BoxWhat, Longer, TooLarge };
  Said said = Said::AsGiven;
  int width = 0;

  // Whom it is about: "payer Acme", "the W-2 of Ann Lee (payer Acme)".
  QString about() const;
  QString sentence() const;
  // The sentence `said` makes of the parts.
  static QString Say(Said said, const QString &box, const QString &about, const QString &what, int width);
};

// The problems of a build in the order noted, each held in a few dozen
// bytes: its keys and fault in one small row, its texts kept once each
// (a payer's name, a form, a box and a fault are the same for many) and
// its sentence made when it is read. Read as Problem values.
class ProblemList {
 public:
  // Copies share the rows until one of them is added to.
  ProblemList() = default;
  ProblemList(const QList<Problem> &problems);  // NOLINT: read as one
  ProblemList(std::initializer_list<Problem> problems);

  qsizetype size() const;
  bool isEmpty() const { return size() == 0; }
  Problem operator[](qsizetype i) const;
  Problem front() const { return (*this)[0]; }
  void append(const Problem &p);
  ProblemList &operator<<(const Problem &p) {
    append(p);
    return *this;
  }
  operator QList<Problem>() const;  // NOLINT: a caller's own list
  // Whether problem i is a notice, read without making it.
  bool noticeAt(qsizetype i) const;

  class const_iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = Problem;
    using difference_type = qsizetype;
    using pointer = void;
    using reference = Problem;
    const_iterator(const ProblemList *list, qsizetype at) : list_(list), at_(at) {}
    Problem operator*() const { return (*list_)[at_]; }
    const_iterator &operator++() {
      ++at_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator was = *this;
      ++at_;
      return was;
    }
    bool operator==(const const_iterator &o) const { return at_ == o.at_; }
    bool operator!=(const const_iterator &o) const { return at_ != o.at_; }

   private:
    const ProblemList *list_;
    qsizetype at_;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

 private:
  struct Store;
  std::shared_ptr<Store> d_;  // none: empty
};

// While one lives, Refuse notes problems in its list instead of ending the
// build. Scopes do not nest: a build opens one.
class ProblemScope {
 public:
  ProblemScope();
  ~ProblemScope();
  ProblemScope(const ProblemScope &) = delete;
  ProblemScope &operator=(const ProblemScope &) = delete;
  // Every problem and notice, in the order noted.
  const ProblemList &problems() const { return problems_; }
  // The list, handed on whole (the scope is left empty).
  ProblemList take() {
    seen_.clear();
    hashes_.clear();
    refusals_ = 0;
    return std::exchange(problems_, ProblemList());
  }
  // Whether any problem refuses the build (a notice does not).
  bool refused() const { return refusals_ > 0; }
  // Notes a problem; one already noted of the same record and field (a
  // value read twice) is not repeated. Constant time: a build that refuses
  // each of its records notes as fast as one that passes.
  void add(Problem problem);

 private:
  ProblemList problems_;
  // Each problem's place in the list (from 1; 0 none) by the hash of its
  // record, field and fault, open addressed; problems alike in hash are
  // told apart by those themselves.
  std::vector<quint32> seen_;
  std::vector<quint32> hashes_;  // each listed problem's
  qsizetype refusals_ = 0;
};

// Notes the problem in the open scope's list and returns, so the caller
// goes on with a filler value; without a scope it ends the build (throws
// Refused with the message).
void Refuse(Problem problem);

// Notes a field left blank that the record may leave so: the build goes
// on and the file is made; without a scope it is not told.
void Notice(Problem problem);

// Each problem's sentence, one a line; without the notices unless asked.
QString Sentences(const ProblemList &problems, bool notices = true);
// Each sentence handed to `out` in turn, in the order noted.
void EachSentence(const ProblemList &problems, bool notices, const std::function<void(const QString &)> &out);

}  // namespace efile
