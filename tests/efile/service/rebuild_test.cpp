// The e-filed marks of a file's returns, all or none, and the W-3 or 1096
// rows that follow them, rebuilt together: a program killed between the
// e-file row and the paper row leaves both as they were.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "data/dbobj.h"
#include "efile/service/efilemarks.h"
#include "platform/transaction.h"
#include "servicefixture.h"
#include "testrows.h"
#include "work/records.h"
#include "writecheck.h"

namespace {

class TransmittalRebuildTest : public ServiceTest {
 protected:
  // Every column of the payer's rows, a line a row.
  static QStringList rows(const QString &table, int payer) {
    QStringList out;
    auto c = db().Connection().query(sql::Hold::Compared,
                                     QStringLiteral("SELECT * FROM %1 WHERE COMPFEDID = ? ORDER BY FILING").arg(table),
                                     {payer});
    for (; !c->eof(); c->moveNext()) {
      QStringList values;
      for (int i = 0; i < c->fieldCount(); ++i) values << c->value(i).toString();
      out << values.join(QLatin1Char('|'));
    }
    return out;
  }
};

TEST_F(TransmittalRebuildTest, AProgramKilledBetweenTheRowsLeavesBothOrNeither) {
  addW2Payer();
  addMiscPayer(5, 2);
  const struct {
    const char *form;
    const char *table;
    int payer;
    const char *returns;
  } cases[] = {{"W2", "W3", 1, "W2"}, {"1099MISC", "[1096]", 5, "[1099MISC]"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.form);
    const QString form = QLatin1String(c.form), table = QLatin1String(c.table);
    ASSERT_TRUE(efileservice::RebuildTransmittals(c.payer, form));
    {
      const work::Records::Arranging arranging;
      exec(QStringLiteral("UPDATE %1 SET EFILE = 'Y' WHERE COMPFEDID = ? AND PERSID = 1").arg(QLatin1String(c.returns)),
           {c.payer});
    }
    const QStringList before = rows(table, c.payer);

    DBObj::Instance().CloseDB();
    const pid_t child = fork();
    if (child == 0) {
      // The child opens the file as the program would, and is killed by the
      // system between the two rows; nothing of it runs past that.
      DBObj::Instance().DatabaseName(databasePath());
      if (!DBObj::Instance().OpenDB()) _exit(3);
      efileservice::SetRebuildSeam([] { std::raise(SIGKILL); });
      efileservice::RebuildTransmittals(c.payer, form);
      _exit(4);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    openDatabase();
    EXPECT_EQ(rows(table, c.payer), before) << "one row rebuilt without the other";

    ASSERT_TRUE(efileservice::RebuildTransmittals(c.payer, form));
    EXPECT_EQ(column(QStringLiteral("SELECT FILING FROM %1 WHERE COMPFEDID = ? ORDER BY FILING").arg(table), {c.payer}),
              (QStringList{"E", "P"}));
    EXPECT_NE(rows(table, c.payer).last(), before.last()) << "the paper row still counts the e-filed return";
  }
}

// A build lists each return by the row it read, an upload recorded by an
// earlier run by its keys alone: either way the same returns are marked.
TEST_F(TransmittalRebuildTest, ReturnsAreMarkedEfiledByTheirRowsOrKeysOrNoneIs) {
  addMiscPayer(5, 3);
  const auto efiled = [] {
    const work::FactWriter checking(work::Scope::TestReads);
    return db().Connection().scalar(QStringLiteral("SELECT group_concat(PERSID || EFILE, ',') FROM (SELECT PERSID, EFILE "
                                                   "FROM [1099MISC] WHERE COMPFEDID = 5 ORDER BY PERSID)")).toString();
  };
  const auto rowOf = [](int persId) {
    return db().Connection().scalar(QStringLiteral("SELECT rowid FROM [1099MISC] WHERE COMPFEDID = 5 AND PERSID = ?"),
                                    {persId}).toLongLong();
  };
  using Sent = QList<efileservice::SentReturn>;
  const struct {
    const char *name;
    Sent two;
  } cases[] = {
      {"by keys", {{5, 1, QStringLiteral("1")}, {5, 3, QStringLiteral("1")}}},
      {"by rows", {{5, 3, QStringLiteral("1"), rowOf(3)}, {5, 1, QStringLiteral("1"), rowOf(1)}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    {
      const work::Records::Arranging arranging;
      exec(QStringLiteral("UPDATE [1099MISC] SET EFILE = 'N'"));
    }
    const QString before = efiled();
    db().Connection().exec(
        QStringLiteral("CREATE TRIGGER refuse_mark BEFORE UPDATE OF EFILE ON [1099MISC] WHEN NEW.PERSID = 3 BEGIN "
                       "SELECT RAISE(ABORT, 'refused'); END"));
    {
      sql::Transaction tx(db().Connection());
      EXPECT_FALSE(efileservice::MarkReturnsEfiled(QStringLiteral("1099MISC"), c.two));
    }
    EXPECT_EQ(efiled(), before) << "a mark that fails keeps none";
    db().Connection().exec(QStringLiteral("DROP TRIGGER refuse_mark"));
    ASSERT_TRUE(efileservice::MarkReturnsEfiled(QStringLiteral("1099MISC"), c.two));
    EXPECT_EQ(efiled(), "1Y,2N,3Y");
  }
  // A row that no longer holds the keys the text carried is left alone.
  {
    const work::Records::Arranging arranging;
    exec(QStringLiteral("UPDATE [1099MISC] SET EFILE = 'N'"));
  }
  ASSERT_TRUE(efileservice::MarkReturnsEfiled(QStringLiteral("1099MISC"), {{5, 2, QStringLiteral("1"), rowOf(3)}}));
  EXPECT_EQ(efiled(), "1N,2N,3N");
}

// Marking the W-2s sent and rebuilding the W-3s leave every W-2 and W-3 row
// as the marks by a plain update followed by the rebuild do: a voided W-2
// keeps its mark, a null one stays as stored (read as none), and another
// payer's W-2s are left as they are.
TEST_F(TransmittalRebuildTest, MarkingW2sLeavesTheRowsAPlainMarkAndRebuildLeave) {
  addW2Payer();
  testrows::AddReturn("W2", 1, 3, "1", {{"WAGES", "70"}, {"FEDTX_WH", "7"}, {"EFILE", "N"}, {"VOID", "X"}});
  testrows::AddReturn("W2", 2, 1, "1", {{"WAGES", "5"}, {"FEDTX_WH", "1"}, {"EFILE", "N"}, {"VOID", QVariant()}});
  const auto everyRow = [](const QString &table) {
    QStringList out;
    auto c = db().Connection().query(sql::Hold::Compared, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
    for (; !c->eof(); c->moveNext()) {
      QStringList values;
      for (int i = 0; i < c->fieldCount(); ++i)
        values << (c->value(i).isNull() ? QStringLiteral("<null>") : c->value(i).toString());
      out << values.join(QLatin1Char('|'));
    }
    return out;
  };
  QStringList plainW2, plainW3;
  {
    sql::Transaction tx(db().Connection());
    {
      const work::Records::Arranging arranging;
      exec(QStringLiteral("UPDATE W2 SET EFILE = 'Y' WHERE COMPFEDID = 1 AND PERSID = 1"));
    }
    ASSERT_TRUE(efileservice::RebuildTransmittals(1, QStringLiteral("W2")));
    plainW2 = everyRow(QStringLiteral("W2"));
    plainW3 = everyRow(QStringLiteral("W3"));
  }
  {
    sql::Transaction tx(db().Connection());
    ASSERT_TRUE(efileservice::MarkReturnsEfiled(QStringLiteral("W2"), {{1, 1, QStringLiteral("1")}}));
    ASSERT_TRUE(efileservice::RebuildTransmittals(1, QStringLiteral("W2")));
    tx.commit();
  }
  EXPECT_EQ(everyRow(QStringLiteral("W2")), plainW2);
  EXPECT_EQ(everyRow(QStringLiteral("W3")), plainW3);
  EXPECT_EQ(column(QStringLiteral("SELECT COALESCE(VOID, '<null>') FROM W2 ORDER BY rowid")),
            (QStringList{"<null>", "<null>", "X", "<null>"}));
}

}  // namespace
