#pragma once
// The run every e-file text build goes through, whichever service the text
// is for. In one transaction over the staging tables: the build's own
// checks and the staging emptied; the payers read in the order asked (one
// that does not exist, or has nothing to send, is left out with a notice);
// once every payer is read, the first record, each payer's block and the
// last record, each line written as it is made. Every problem found in the
// selection is gathered in one list and refuses the whole build; so does a
// failed statement. A refused build changes nothing and says why.
//
// A build brings its own records (BuildSteps); the run, the payers' order,
// the notices, the refusal and the failure log are the same for all.
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "data/keys.h"
#include "efile/builttext.h"
#include "efile/recordlayout.h"
#include "efile/recordline.h"
#include "efile/staging.h"
#include "efile/textout.h"
#include "platform/sqlcursor.h"

namespace efile {

// How a build names itself where the run speaks for it.
struct BuildNames {
  QString form;        // "W-2": "There is no W-2 to e-file."
  QString logCaption;  // "Create W-2 File": a failed statement in the failure log
  QString failed;      // "The W-2 e-file could not be built: ", before the statement's error
};

// A build's own part of the run, called in this order. Any step may end the
// build by throwing Refused (staging.h) or sql::Error.
class BuildSteps {
 public:
  virtual ~BuildSteps() = default;
  // What the text cannot be made without (the service's settings), and the
  // staging tables emptied.
  virtual void open() = 0;
  // A payer that exists, with its COMPANY row (the build's to keep):
  // whether it has anything to send. One that has not is left out, the
  // notice saying why.
  virtual bool readPayer(PayerId payer, std::unique_ptr<sql::Cursor> company, const QString &name,
                         QStringList &notices) = 0;
  // Once every payer is read: the text's first record.
  virtual void writeFirst(TextOut &text) = 0;
  // The block of the n-th payer kept by readPayer (from 0), adding the
  // returns its records carry.
  virtual void writePayer(int n, TextOut &text, QList<SentReturn> &returns) = 0;
  // Once every block is written and no problem was found: the last record.
  virtual void writeLast(TextOut &text, const BuiltText &built) = 0;
  // After the run, however it ended.
  virtual void close() {}
};

// Runs a build's steps into `out` (empty when called), its text written to
// the device line by line as it is made, each line ending in CR LF. After a
// refusal `out` holds only the status and the problems, and the device
// holds the start of a text that must not be used.
void RunBuild(const BuildNames &names, const QList<PayerId> &payers, BuildSteps &steps, QIODevice &device,
              BuiltText &out);

// Refuses the build (throws Refused) when a setting of the e-file service
// the text carries does not match its pattern: the setting ("EIN") is
// named with its form ("nine digits"), the file that cannot be made ("W-2")
// and where to set it.
void RequireServiceValue(const QString &value, const QString &pattern, ServiceValue setting, const QString &name,
                         const QString &form, const QString &file);

// Notes a problem of the run for each setting of the e-file service that
// fills a field the record (by agency and type: "RA") requires and that is
// not set or not of its form, naming the file that cannot be made ("W-2")
// and where to set it. `row`, where given, holds the record's values as
// the set-up wrote them from the settings, which are judged instead.
void RequireServiceContent(Agency agency, const QString &record, const QString &file,
                           const QMap<QString, QString> *row = nullptr);

// Stored text as the user typed it: the apostrophe back, trimmed.
QString Typed(const QString &stored);

// The condition choosing only these returns of the table's alias (none: no
// condition), its keys bound in `params`.
QString ChosenReturns(const QString &alias, const QList<ReturnKey> &returns, sql::Params &params);

// Why a payer has nothing of the form to e-file, for the run's notices:
// chosen by payer (not return by return), its void returns not yet
// e-filed in `table` are named as the reason.
QString NothingToSend(const QString &table, PayerId payer, const QString &form, const QString &payerName,
                      bool byPayer);

// A count's digits (not below zero), zeros on the left up to the width;
// one longer than the width is left whole, for its line to refuse.
QString ZeroFilled(qint64 n, int width);

// A count or total of whole cents at its field's width, zeros on the left
// (a minus first for a loss); Refused when it does not fit.
QString Total(qint64 value, int width, const QString &payerName);

// The count and the sums of a group of records (a payer's block, a state):
// each sum in whole cents, in the order of the fields summed.
struct Tally {
  int records = 0;
  std::vector<qint64> cents;
  void add(const std::vector<qint64> &amounts) {
    ++records;
    if (cents.size() < amounts.size()) cents.resize(amounts.size());
    for (std::size_t i = 0; i < amounts.size(); ++i) cents[i] += amounts[i];
  }
  qint64 at(std::size_t i) const { return i < cents.size() ? cents[i] : 0; }
};

// A record of the text: its line made once (see CheckedLine, which names
// `about` when it cannot be written), staged with its keys from those
// bytes and written from them. Answers the line.
template <class About>
const LineBytes &WriteRecord(TextOut &text, Stager &stager, Record &record, LineBytes &bytes, const QStringList &keys,
                             About about) {
  const LineBytes &line = CheckedLine(record, bytes, about);
  stager.stage(record, line, keys);
  text.line(line);
  return line;
}

}  // namespace efile
