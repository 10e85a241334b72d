#include "efile/buildrun.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "data/keyfaults.h"
#include "data/richconst_text.h"
#include "data/savefailure.h"
#include "data/statements.h"
#include "efile/cents.h"
#include "efile/requiredcontent.h"
#include "efile/servicesettings.h"
#include "platform/bulkjournal.h"
#include "platform/transaction.h"
#include "forms/formdata/counted.h"

namespace efile {

QString ZeroFilled(qint64 n, int width) {
  // A number longer than its field is left whole, for the line to refuse.
  const Cents c = CentsAtWidth({n, Cents::None}, width);
  return c.issue == Cents::None ? c.digits : QString::number(n);
}

namespace {

// The payers to send, each with its name, in the order asked: one that
// does not exist or has nothing to send is left out with a notice.
QList<PayerId> readPayers(const QList<PayerId> &payers, BuildSteps &steps, QStringList &notices) {
  QList<PayerId> read;
  for (const PayerId payer : payers) {
    auto company = db().Connection().query(sql::Hold::Record,
                                           QStringLiteral("SELECT * FROM COMPANY WHERE CompanyID = ?"), {payer});
    if (company->eof()) {
      notices << QStringLiteral("Payer %1 does not exist; it was left out.").arg(payer);
      continue;
    }
    const QString name = Typed(company->text(QStringLiteral("Name")));
    if (steps.readPayer(payer, std::move(company), name, notices)) read << payer;
  }
  return read;
}

// The build's page cache: room for every page of the file as it stands
// (the returns it reads, at random where they were entered out of the
// text's order) and for the staged pages written since the last flush, no
// more than kBuildCacheKib. A staged page written out makes room for the
// next, so the build touches no more memory than it reads again.
int BuildCacheKib(sql::Database &d) {
  const qint64 live = d.scalar(QStringLiteral("PRAGMA page_count")).toLongLong() -
                      d.scalar(QStringLiteral("PRAGMA freelist_count")).toLongLong();
  return int(std::min<qint64>(kBuildCacheKib, live * d.pageSize() / 1024 + kStagedCacheKib));
}

}  // namespace

void RunBuild(const BuildNames &names, const QList<PayerId> &payers, BuildSteps &steps, QIODevice &device,
              BuiltText &out) {
  ProblemScope problems;
  // Every problem found so far, and the one that ended the build, in one list.
  // The notices of fields left blank go with the refusals: the user mends
  // them at the same time, or leaves them.
  const auto refusedWith = [&](const QString &message) {
    out = BuiltText{};
    out.problems = problems.take();
    if (!out.problems.isEmpty() && !message.isEmpty()) out.problems << Problem{{}, {}, {}, {}, message, message};
    // The refusal says every refused sentence, made from the list when it
    // is read whole rather than held joined beside it.
    out.status = BuildStatus::Refusal(StatusText::Refusals(out.problems, message));
  };
  try {
    // The staged records are new pages, each written once through the
    // rollback journal.
    const sql::BulkJournalScope journal(db().Connection());
    sql::Transaction tx(db().Connection());
    sql::PageCacheScope cache(db().Connection(), BuildCacheKib(db().Connection()));
    steps.open();
    const QList<PayerId> read = readPayers(payers, steps, out.notices);
    if (read.isEmpty()) {
      // Returns the file holds but its keys cannot reach are named, not
      // taken for none.
      const QString none = KeyFaultsSaid().isEmpty()
                               ? QStringLiteral("There is no %1 to e-file.").arg(names.form)
                               : QStringLiteral("There is no %1 to e-file that the file's keys reach. ").arg(names.form) +
                                     KeyFaultsSaid();
      out.status = BuildStatus::Refusal(out.notices.isEmpty() ? none : out.notices.join(QLatin1Char('\n')));
    } else {
      TextOut text(device);
      steps.writeFirst(text);
      for (int n = 0; n < read.size(); ++n) {
        steps.writePayer(n, text, out.returns);
        out.payersBuilt << read[n];
      }
      // Problems found: nothing is kept (the transaction rolls back).
      if (problems.refused()) throw Refused{};
      steps.writeLast(text, out);
      text.flush();
      tx.commit();
      out.status = BuildStatus::Done();
      // What the file carries blank, for the user to see beside it.
      out.problems = problems.take();
    }
  } catch (const Refused &r) {
    refusedWith(r.message);
  } catch (const sql::Error &e) {
    db().LogFailure(e.number(), e.text(), names.logCaption);
    // A disk that filled stops a statement in many ways ("disk I/O error"
    // among them): the cause is named where the disk tells it.
    const QString cause = WriteFaultCause();
    refusedWith(names.failed + (cause.isEmpty() ? e.text() : cause));
  }
  steps.close();
}

void RequireServiceValue(const QString &value, const QString &pattern, ServiceValue setting, const QString &name,
                         const QString &form, const QString &file) {
  if (QRegularExpression(pattern).match(value).hasMatch()) return;
  throw Refused{QStringLiteral("The e-file service's %1 is not set (%2); the %3 file cannot be made. Set %4.")
                    .arg(name, form, file, WhereToSet(setting))};
}

void RequireServiceContent(Agency agency, const QString &record, const QString &file,
                           const QMap<QString, QString> *row) {
  QSet<ServiceValue> told;
  for (const ContentField *f : ContentOf(agency, record)) {
    if (f->whose != Whose::Service || told.contains(f->setting)) continue;
    const Judgement j = Judge(*f, row ? row->value(f->field) : ServiceSettingValue(f->setting));
    if (j.holds()) continue;
    told.insert(f->setting);
    const QString what = j.what.startsWith(QLatin1String("is empty")) ? QStringLiteral("is not set") : j.what;
    const QString message = QStringLiteral("The e-file service's %1 %2; the %3 file cannot be made. Set %4.")
                                .arg(f->what, what, file, WhereToSet(f->setting));
    Refuse({{}, {}, {}, {}, message, message});
  }
}

QString Typed(const QString &stored) { return richconst::RestoreQuotes(stored).trimmed(); }

QString ChosenReturns(const QString &alias, const QList<ReturnKey> &returns, sql::Params &params) {
  if (returns.isEmpty()) return {};
  QStringList one;
  for (const ReturnKey &r : returns) {
    one << QStringLiteral("(%1.PERSID = ? AND %1.ID_CLIENT = ?)").arg(alias);
    params << r.persId << r.idClient;
  }
  return QStringLiteral(" AND (") + one.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString NothingToSend(const QString &table, PayerId payer, const QString &form, const QString &payerName,
                      bool byPayer) {
  const counted::Reading reading;  // the counting rule's reads of the e-file mark
  // A void return is never sent: a payer with only these is told so.
  const int voided =
      byPayer ? db().Connection()
                    .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 r WHERE r.COMPFEDID = ? AND "
                                           "UPPER(COALESCE(r.VOID, '')) = 'X' AND %2")
                                .arg(table, counted::SqlNotEfiled(QStringLiteral("r"))),
                            {payer})
                    .toInt()
              : 0;
  if (voided == 0) return QStringLiteral("%1 has no %2 to e-file.").arg(payerName, form);
  const QString which = voided == 1 ? QStringLiteral("its %1 is void").arg(form)
                                    : QStringLiteral("its %1 %2 returns are void").arg(voided).arg(form);
  return QStringLiteral("%1 has no %2 to e-file: %3.").arg(payerName, form, which);
}

QString Total(qint64 value, int width, const QString &payerName) {
  const Cents c = CentsAtWidth({value, Cents::None}, width);
  if (c.issue != Cents::None)
    throw Refused{QStringLiteral("A total of payer %1 is too large for the e-file record.").arg(payerName)};
  return c.digits;
}

}  // namespace efile
