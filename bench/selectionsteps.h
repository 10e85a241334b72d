#pragma once
// What the selection window's benchmarks do as a person does (the bench
// payer typed, a row clicked, the sort by last name), the pool of last
// year's recipients their files hold, and the engine's memory beside them.
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <string>

#include <sqlite3.h>

#include "data/dbobj.h"
#include "platform/sqldatabase.h"
#include "platform/sqlengine.h"
#include "selection/frmdatalist.h"

// The bench payer's office code typed in the payer box and Enter pressed.
inline void TypeBenchPayer(frmDataList *w) {
  QLineEdit *edit = w->cboCompany()->lineEdit();
  edit->clear();
  QTest::keyClicks(edit, QStringLiteral("0001"));
  QTest::keyClick(edit, Qt::Key_Return);
}

inline void ClickRow(QListView *list, int row) {
  const QModelIndex index = list->model()->index(row, 0);
  list->scrollTo(index);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

inline void SortByLastName(frmDataList *w) {
  w->cboSort()->setCurrentIndex(w->cboSort()->findText(QStringLiteral("Last Name")));
  w->cboSort_Click();
}

// n / 50 of last year's recipients, beside the payer's own.
inline void InsertRecipientPool(sql::Database &d, int n) {
  for (int i = 1; i <= n / 50; ++i)
    d.exec("INSERT INTO Recipient (TempID, SSN, FirstName, LastName) VALUES (?, ?, 'Pool', ?)",
           {i, QStringLiteral("900-%1-%2").arg(10 + i / 10000, 2, 10, QLatin1Char('0')).arg(i % 10000, 4, 10, QLatin1Char('0')),
            QStringLiteral("Name%1").arg(i)});
}

// The database's page cache as it stands and the engine's peak since the
// start, in MB, as counters named after the phase (none: unprefixed).
inline void EngineCounters(benchmark::State &state, const std::string &phase) {
  const std::string prefix = phase.empty() ? std::string() : phase + "_";
  int used = 0, highest = 0;
  sqlite3_db_status(sql::Engine::handle(*db().GetDBHandle()), SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
  state.counters[prefix + "page_cache_mb"] = used / 1e6;
  sqlite3_int64 now = 0, most = 0;
  sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &now, &most, 0);
  state.counters[prefix + "engine_peak_mb"] = double(most) / 1e6;
}
