#include "forms/formdata/documentload.h"

#include <QLocale>
#include <cmath>

#include "data/richconst.h"
#include "data/statements.h"
#include "forms/formdata/counted.h"
#include "platform/sqlcursor.h"
#include "platform/sqltable.h"

namespace formdata {

namespace {

// An amount written plainly (digits, and a point with one or two digits
// after it; no sign, comma or blank; at most 13 digits of dollars) as the
// grouped format writes it, without reading it as a number: its dollars
// without leading zeros, grouped by thousands, and two cents. Empty for any
// other text, which the reading as a number takes.
QString PlainAmountFormatted(const QString &text) {
  const qsizetype n = text.size(), point = text.indexOf(u'.');
  const qsizetype dollars = point < 0 ? n : point, cents = point < 0 ? 0 : n - point - 1;
  if (dollars == 0 || dollars > 13 || (point >= 0 && (cents < 1 || cents > 2))) return {};
  for (qsizetype i = 0; i < n; ++i)
    if (i != point && (text[i] < u'0' || text[i] > u'9')) return {};
  qsizetype first = 0;
  while (first + 1 < dollars && text[first] == u'0') ++first;
  QString out;
  out.reserve(dollars - first + (dollars - first) / 3 + 3);
  for (qsizetype i = first; i < dollars; ++i) {
    if (i > first && (dollars - i) % 3 == 0) out += u',';
    out += text[i];
  }
  out += u'.';
  out += cents > 0 ? text[point + 1] : QChar(u'0');
  out += cents > 1 ? text[point + 2] : QChar(u'0');
  return out;
}

}  // namespace

QString FormatAmount(const QString &text) {
  if (QString plain = PlainAmountFormatted(text); !plain.isEmpty()) return plain;
  const QString bare = richconst::RemoveCommas(text).trimmed();
  if (bare.isEmpty()) return text.trimmed().isEmpty() ? QString() : text;
  bool ok = false;
  const double value = bare.toDouble(&ok);
  if (!ok) return text;
  const QLocale en(QLocale::English, QLocale::UnitedStates);
  const double cents = std::round(value * 100.0) / 100.0;
  return en.toString(cents, 'f', 2);
}

QString ShownValue(const formtable::Box &box, const QVariant &stored) {
  return ShownValue(box, stored.isNull() ? QString() : stored.toString());
}

QString ShownValue(const formtable::Box &box, QString text) {
  if (box.kind == formtable::Kind::Escaped) text = richconst::RestoreQuotes(text);
  if (box.kind == formtable::Kind::Amount && text.trimmed() != QLatin1String("0.00")) text = FormatAmount(text);
  return text;
}

namespace {

// One box's stored value read into the document: its keys, or its value
// as the screen shows it.
void ReadBox(const formtable::Box &b, const QVariant &value, work::ReturnDocument &read) {
  using formtable::Source;
  if (b.source == Source::CompanyID)
    read.payer = value.toLongLong();
  else if (b.source == Source::PersID)
    read.key.persId = value.toLongLong();
  else if (b.source == Source::IDClient)
    read.key.idClient = value.isNull() ? QString() : value.toString();
  else
    read.setValue(b.column, ShownValue(b, value));
}

// A document whose boxes are all read: its TIN's kind told, nothing edited.
void FinishRead(const formtable::Entry &form, work::ReturnDocument &read) {
  for (const formtable::Box &b : form.boxes)
    if (b.source == formtable::Source::SSN) read.tinIsSsn = read.value(b.column).mid(2, 1) != QLatin1String("-");
  read.dirty = false;
}

// The row the cursor stands on read over the document's values and keys.
void ReadRow(const formtable::Entry &form, const Recordset &snap, work::ReturnDocument &read) {
  for (const formtable::Box &b : form.boxes) ReadBox(b, snap->value(b.column), read);
  FinishRead(form, read);
}

}  // namespace

bool LoadDocument(const formtable::Entry &form, work::ReturnDocument &doc, const QString &where,
                  const sql::Params &params, const LoadRule &rule) {
  Recordset snap;
  if (!db().OpenSnap(snap, sql::Hold::FirstRow,
                     QStringLiteral("SELECT * FROM %1 WHERE ").arg(sql::quoteIdentifier(form.code)) + where, params))
    return false;
  const bool found = !snap->eof();
  if (found) {
    work::ReturnDocument read = doc;
    ReadRow(form, snap, read);
    if (rule) rule(read);
    read.dirty = false;
    doc = read;
  }
  db().CloseSnap(snap);
  return found;
}

bool ForEachDocument(const formtable::Entry &form, const QString &where, const sql::Params &params,
                     const std::function<void(const work::ReturnDocument &)> &each,
                     const std::function<bool(const ReturnKey &)> &wanted) {
  // One pass forward: the rows are stepped, one held at a time, and each
  // box's column is found once for the walk.
  std::unique_ptr<sql::ForwardCursor> rows;
  if (!db().OpenForward(rows, QStringLiteral("SELECT * FROM %1 WHERE ").arg(sql::quoteIdentifier(form.code)) + where,
                        params))
    return false;
  using formtable::Source;
  std::vector<int> at;
  at.reserve(form.boxes.size());
  int persAt = -1, clientAt = -1;
  for (const formtable::Box &b : form.boxes) {
    at.push_back(rows->fieldIndex(b.column));
    if (b.source == Source::PersID) persAt = at.back();
    if (b.source == Source::IDClient) clientAt = at.back();
  }
  const auto valueAt = [&rows](int i) { return i < 0 ? QVariant() : rows->value(i); };
  try {
    for (; !rows->eof(); rows->moveNext()) {
      if (wanted) {
        const QVariant client = valueAt(clientAt);
        if (!wanted({valueAt(persAt).toLongLong(), client.isNull() ? QString() : client.toString()})) continue;
      }
      work::ReturnDocument read;
      for (std::size_t i = 0; i < form.boxes.size(); ++i) ReadBox(form.boxes[i], valueAt(at[i]), read);
      FinishRead(form, read);
      each(read);
    }
  } catch (const sql::Error &) {
    // A row that could not be read partway through: nothing is known.
    return false;
  }
  return true;
}

bool LoadByKey(const formtable::Entry &form, work::ReturnDocument &doc, PayerId payer, const ReturnKey &key,
               const QString &tin) {
  const QString byNumber = QStringLiteral("COMPFEDID = ? AND PERSID = ? AND ID_CLIENT = ?");
  const QString inOrder = QStringLiteral(" ORDER BY CAST(ID_CLIENT AS INTEGER)");
  if (form.byPersId) {
    if (key.idClient.isEmpty())
      return LoadDocument(form, doc, QStringLiteral("COMPFEDID = ? AND PERSID = ?") + inOrder, {payer, key.persId});
    return LoadDocument(form, doc, byNumber, {payer, key.persId, key.idClient});
  }
  if (!tin.isEmpty()) doc.heldTin = tin;
  if (key.idClient.isEmpty())
    return LoadDocument(form, doc, QStringLiteral("%1 = ? AND PERSID = ? AND COMPFEDID = ?").arg(form.tinColumn) + inOrder,
                        {doc.heldTin, key.persId, payer});
  const bool found = LoadDocument(form, doc, byNumber, {payer, key.persId, key.idClient});
  // The saves find the return by the TIN it was loaded under.
  QString tinColumn;
  for (const formtable::Box &b : form.boxes)
    if (b.source == formtable::Source::SSN) tinColumn = b.column;
  if (!tinColumn.isEmpty()) doc.heldTin = doc.value(tinColumn);
  return found;
}

std::optional<bool> IsStored(const formtable::Entry &form, const work::ReturnDocument &doc) {
  QString where = QStringLiteral("PERSID = ? AND COMPFEDID = ?");
  sql::Params params{doc.key.persId, doc.payer};
  if (form.numbersReturns()) {
    where += QStringLiteral(" AND ID_CLIENT = ?");
    params << doc.key.idClient.trimmed();
  }
  Recordset snap;
  if (!db().OpenSnap(snap, sql::Hold::FirstRow,
                     QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ").arg(form.table()) + where, params))
    return std::nullopt;
  const bool has = !snap->eof() && snap->value(0).toLongLong() > 0;
  db().CloseSnap(snap);
  return has;
}

namespace {

// Whether the document's stored return is e-filed, and (firstOnly) not
// marked CORRECTED.
bool Efiled(const formtable::Entry &form, const work::ReturnDocument &doc, bool firstOnly) {
  const counted::Reading reading;  // the counting rule's reads of the e-file mark
  if (doc.key.persId == 0) return false;
  QString where = QStringLiteral("PERSID = ? AND COMPFEDID = ?");
  sql::Params params{doc.key.persId, doc.payer};
  if (form.numbersReturns()) {
    where += QStringLiteral(" AND ID_CLIENT = ?");
    params << doc.key.idClient.trimmed();
  }
  std::unique_ptr<sql::ForwardCursor> rows;
  if (!db().OpenForward(rows,
                        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 AND %3")
                                .arg(form.table(), counted::SqlEfiled(QString()),
                                     firstOnly ? QStringLiteral("TRIM(COALESCE(CORRECTED, '')) = '' AND ") : QString()) +
                            where,
                        params))
    return false;
  try {
    return !rows->eof() && rows->value(0).toLongLong() > 0;
  } catch (const sql::Error &) {
    return false;
  }
}

}  // namespace

bool EfiledFirstFiling(const formtable::Entry &form, const work::ReturnDocument &doc) {
  return form.BoxOf(QStringLiteral("CORRECTED")) && Efiled(form, doc, true);
}

bool StoredEfiled(const formtable::Entry &form, const work::ReturnDocument &doc) {
  return Efiled(form, doc, false);
}

ReturnKey StoredKey(const formtable::Entry &form, const work::ReturnDocument &doc) {
  if (IsStored(form, doc) != true) return {};
  return {doc.key.persId, doc.key.idClient.trimmed()};
}

}  // namespace formdata
