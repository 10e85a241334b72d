// Every workbook and delimited text file from outside (.xls, .xlsx, .ods,
// .csv, .txt) is read by the file reader helper: with a helper that falls
// over, no kind is read here, and with the real one each gives its rows.
#include <gtest/gtest.h>

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include "helperscript.h"
#include "platform/filereader/client.h"
#include "platform/filereader/messages.h"
#include "platform/sheet/sheetreader.h"
#include "platform/sheet/textapart.h"
#include "sourcetext.h"
#include "twinbooks.h"

namespace {

TEST(WorkbookApart, EveryKindIsReadInTheHelper) {
  QTemporaryDir dir;
  const QString base = dir.filePath("book");
  ASSERT_TRUE(twinbooks::Write(base, QStringLiteral("Sheet1"),
                               {{twinbooks::Text("Name"), twinbooks::Text("Amount")},
                                {twinbooks::Text("Lee"), twinbooks::Number(12.5)}}));
  for (const char *ext : {".csv", ".txt"}) {
    QFile text(base + QLatin1String(ext));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Name,Amount\r\n\"Lee\",12.5\r\n");
  }
  const auto read = [](const QString &path, QList<QStringList> &rows) {
    rows.clear();
    return sheet::ReadSheet(path, QStringLiteral("Sheet1"), 10, 2,
                            [&](int, const QStringList &cells) { rows << cells; });
  };
  for (const char *ext : {".xls", ".xlsx", ".ods", ".csv", ".txt"}) {
    SCOPED_TRACE(ext);
    const QString path = base + QLatin1String(ext);
    QList<QStringList> rows;
    {
      const HelperScript crashing("kill -SEGV $$");
      EXPECT_EQ(read(path, rows).status, sheet::ReadStatus::CannotOpen) << "read in this process";
      EXPECT_TRUE(rows.isEmpty());
    }
    ASSERT_TRUE(read(path, rows).ok());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].value(0), QStringLiteral("Lee"));
  }
}

// A helper that ends without its answer is refused with how it ended,
// whatever kind of file it was reading, never as a bare "could not be read."
TEST(WorkbookApart, AReaderThatEndsWithoutAnAnswerIsNamedAsTheCause) {
  QTemporaryDir dir;
  const QString base = dir.filePath("book");
  ASSERT_TRUE(twinbooks::Write(base, QStringLiteral("Sheet1"), {{twinbooks::Text("Name")}}));
  const struct {
    const char *name;
    QByteArray script;
    const char *cause;
  } endings[] = {
      {"out of memory", "kill -ABRT $$", "the file is damaged, or too large for the memory the reader may take."},
      {"out of time", "kill -XCPU $$", "reading the file took longer than the reader may take."},
      {"stopped by the system", "kill -KILL $$", "the file took more time or memory than the reader may take."},
      {"silent", "exec sleep 5", "The file reader did not answer within 1 seconds."},
  };
  const int silence = filereader::SilenceLimit();
  filereader::SetSilenceLimit(1000);
  for (const char *ext : {".xls", ".xlsx", ".ods"}) {
    for (const auto &e : endings) {
      SCOPED_TRACE(std::string(ext) + ": " + e.name);
      const HelperScript helper(e.script);
      const sheet::ReadResult r =
          sheet::ReadSheet(base + QLatin1String(ext), QStringLiteral("Sheet1"), 10, 2, [](int, const QStringList &) {});
      EXPECT_EQ(r.status, sheet::ReadStatus::CannotOpen);
      EXPECT_TRUE(r.error.startsWith(QStringLiteral("The workbook %1 could not be read. The file reader ")
                                         .arg(base + QLatin1String(ext))))
          << r.error.toStdString();
      EXPECT_TRUE(r.error.endsWith(QLatin1String(e.cause))) << r.error.toStdString();
    }
  }
  filereader::SetSilenceLimit(silence);
}

// A quoted field may hold a line break, whatever it ends with (CR LF, LF or
// CR), in every reading of delimited text from outside: the break stays in
// its field as a line feed, and the record is one, where that is plainly
// one value by the limits the reader is given. Each text reading the
// helper answers is in the table, so the next one is held to it as well.
TEST(WorkbookApart, EveryDelimitedReaderKeepsAQuotedLineBreakInItsField) {
  QTemporaryDir dir;
  using Read = std::function<sheet::ReadResult(const QString &path, QList<QStringList> &records)>;
  const auto apart = [](QList<QStringList> &records) {
    return [&records](qint64, qint64, const QStringList &fields) { records << fields; };
  };
  const auto each = [](QList<QStringList> &records) {
    return [&records](const sheet::TextRecord &r) { records << r.fields; };
  };
  // No value of the file is longer than 20 characters, nor a record of more
  // than 2 fields.
  const sheet::LineBreaks breaks{20, 2};
  sheet::ColumnReading reading;
  reading.textBreaks = breaks;
  const struct {
    const char *op, *name;
    char delimiter;
    const char *ext;
    Read read;
  } readers[] = {
      {"text-delimited", "comma, the imports' text road", ',', ".txt",
       [&](const QString &path, QList<QStringList> &records) {
         return sheet::ReadDelimitedApart(path, u',', QStringLiteral("\""), breaks, 0, 0, each(records));
       }},
      {"text-delimited", "tab, the imports' text road", '\t', ".txt",
       [&](const QString &path, QList<QStringList> &records) {
         return sheet::ReadDelimitedApart(path, u'\t', QStringLiteral("\""), breaks, 0, 0, each(records));
       }},
      {"text-delimited", "a .csv read as a sheet", ',', ".csv",
       [&](const QString &path, QList<QStringList> &records) {
         return sheet::ReadSheet(
             path, QString(), 10, 2,
             [&](int, const QStringList &cells) {
               // A record of several lines stands at its first line's row.
               if (!cells.join(QString()).isEmpty()) records << cells;
             },
             reading,
             [](const sheet::RefusedCell &) {});
       }},
      {"text-quotepairs", "the roll-over's export files", ',', ".csv",
       [&](const QString &path, QList<QStringList> &records) {
         return sheet::ReadQuotePairsApart(path, 2, breaks, apart(records));
       }},
  };
  const QList<QStringList> expected{{"Name", "Street"}, {"Lee", "2 ELM\nAPT 4"}, {"Roe", "3 OAK\nUNIT 1"},
                                    {"Ray", "5 FIR\nSUITE 2, B"}, {"Jo", "9 ASH"}};
  QStringList named;
  for (const auto &r : readers) {
    SCOPED_TRACE(r.name);
    named << QLatin1String(r.op);
    const QString path = dir.filePath(QStringLiteral("records") + QLatin1String(r.ext));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // "|" stands for the delimiter.
    file.write(QByteArray("Name|Street\r\n\"Lee\"|\"2 ELM\r\nAPT 4\"\n\"Roe\"|\"3 OAK\nUNIT 1\"\r"
                          "Ray|\"5 FIR\rSUITE 2, B\"\r\nJo|9 ASH\r\n")
                   .replace('|', r.delimiter));
    file.close();
    QList<QStringList> records;
    ASSERT_TRUE(r.read(path, records).ok());
    EXPECT_EQ(records, expected);
    // A quote closed only past the longest value makes no record of the
    // lines between: each line is one.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray("Name|Street\r\nLee|\"2 ELM\r\nRoe|3 OAK\r\nRay|5 FIR\"\r\n").replace('|', r.delimiter));
    file.close();
    records.clear();
    ASSERT_TRUE(r.read(path, records).ok());
    QStringList first;
    for (const QStringList &record : records) first << record.value(0);
    EXPECT_EQ(first, (QStringList{"Name", "Lee", "Roe", "Ray"}));
  }
  // The text readings the helper answers, by the names it answers to.
  QFile source(QStringLiteral(VANTREL_SOURCE_DIR "/platform/filereader/helper/textreading.cpp"));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  int answered = 0;
  for (const SourceToken &t : SourceTokens(QString::fromUtf8(source.readAll())))
    if (t.kind == SourceToken::String && t.text.startsWith(QLatin1String("text-"))) {
      ++answered;
      EXPECT_TRUE(named.contains(t.text)) << t.text.toStdString() << " splits text from outside and is not in the table";
    }
  EXPECT_GE(answered, 2);
}

// Rows reach the caller as the helper sends them, whatever kind of
// workbook: none is held till the whole answer is in. A row sent before
// the helper fell has been handed on, and the read is still refused.
TEST(WorkbookApart, RowsArriveAsTheHelperSendsThem) {
  QTemporaryDir dir;
  const QString base = dir.filePath("book");
  ASSERT_TRUE(twinbooks::Write(base, QStringLiteral("Sheet1"), {{twinbooks::Text("Name")}}));
  // One sheet row (index 0, the cell "A"), framed as the helper frames it,
  // then the helper is stopped.
  const HelperScript helper(
      "printf '\\000\\000\\000\\017S\\000\\000\\000\\000\\000\\000\\000\\001\\000\\000\\000\\002\\000A'\n"
      "kill -KILL $$");
  for (const char *ext : {".xls", ".xlsx", ".ods"}) {
    SCOPED_TRACE(ext);
    QList<QStringList> rows;
    const sheet::ReadResult r = sheet::ReadSheet(base + QLatin1String(ext), QStringLiteral("Sheet1"), 10, 2,
                                                 [&](int, const QStringList &cells) { rows << cells; });
    EXPECT_EQ(r.status, sheet::ReadStatus::CannotOpen);
    EXPECT_EQ(rows, (QList<QStringList>{{"A", ""}}));
  }
}

// A row's cells and a text's fields cross in the bytes a QDataStream gives
// them, written and read by hand: each value comes back as it went, a null
// text apart from an empty one, and a message cut anywhere reads as none.
TEST(WorkbookApart, ARowsValuesCrossAsTheyWereRead) {
  const QStringList texts{QString(),
                          QStringLiteral(""),
                          QStringLiteral("Lee"),
                          QStringLiteral("MU\u00d1OZ \u20ac"),
                          QString::fromUcs4(U"\U0001F600 face"),
                          QString(QChar(0xD800)) + QStringLiteral("lone"),
                          QString(300, u'x')};
  const QByteArray raw("\x81\0\xff", 3);
  QByteArray streamed;
  {
    QDataStream out(&streamed, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << qint32(-7) << texts << qint64(1) << 40 << quint8(200) << QStringLiteral("why") << raw << QByteArray()
        << QString() << QStringList();
  }
  QByteArray framed;
  filereader::FieldsOut(framed)
      .i32(-7)
      .texts(texts)
      .i64(1)
      .i32(40)
      .u8(200)
      .text(QStringLiteral("why"))
      .bytes(raw)
      .bytes(QByteArray())
      .text(QString())
      .texts({});
  EXPECT_EQ(framed.toHex(), streamed.toHex());

  filereader::FieldsIn in(streamed);
  EXPECT_EQ(in.i32(), -7);
  const QStringList back = in.texts();
  ASSERT_EQ(back.size(), texts.size());
  for (qsizetype k = 0; k < texts.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(back[k], texts[k]);
    EXPECT_EQ(back[k].isNull(), texts[k].isNull());
  }
  EXPECT_EQ(in.i64(), 1);
  EXPECT_EQ(in.i32(), 40);
  EXPECT_EQ(in.u8(), 200);
  EXPECT_EQ(in.text(), QStringLiteral("why"));
  EXPECT_EQ(in.bytes(), raw);
  EXPECT_TRUE(in.bytes().isNull());
  EXPECT_TRUE(in.text().isNull());
  EXPECT_TRUE(in.texts().isEmpty());
  EXPECT_TRUE(in.ok());
  EXPECT_TRUE(in.atEnd());

  // Cut short anywhere, the same reading fails, as the stream's does.
  for (qsizetype cut = 0; cut < streamed.size(); ++cut) {
    filereader::FieldsIn part(QByteArrayView(streamed).first(cut));
    part.i32();
    part.texts();
    part.i64();
    part.i32();
    part.u8();
    part.text();
    part.bytes();
    part.bytes();
    part.text();
    part.texts();
    EXPECT_FALSE(part.ok()) << cut;
  }
  // A count of texts the message cannot hold is no list, whatever it
  // claims, and an odd count of bytes is no text.
  EXPECT_FALSE([] {
    filereader::FieldsIn many(QByteArray("\x7f\xff\xff\xff\0\0\0\0", 8));
    many.texts();
    return many.ok();
  }());
  EXPECT_FALSE([] {
    filereader::FieldsIn odd(QByteArray("\0\0\0\x03\0A\0", 7));
    odd.text();
    return odd.ok();
  }());
}

}  // namespace

namespace {

// One rule for a quote and one count of a line's fields on the imports'
// text road and on a text file read as a sheet: each line reads as a
// spreadsheet program reads it, or is refused naming its line; the sheet
// road finds the file's delimiter by its first line of column names, and
// refuses a file whose first line names none before any row.
TEST(WorkbookApart, AQuoteAndALinesFieldsReadAlikeOnEveryRoad) {
  QTemporaryDir dir;
  const QList<QStringList> names{{"A"}, {"B"}, {"C"}, {"D"}};
  const struct {
    const char *name, *line;
    QStringList fields;  // as read, where the line is not refused
    const char *refused;  // the words of its refusal
  } cases[] = {
      {"a quote inside the first value", "\"x \"1\" y\",b,c,d", {"x \"1\" y", "b", "c", "d"}, ""},
      {"a quote inside a middle value", "a,\"x \"1\" y\",c,d", {"a", "x \"1\" y", "c", "d"}, ""},
      {"a quote inside the last value", "a,b,c,\"x \"1\" y\"", {"a", "b", "c", "x \"1\" y"}, ""},
      {"a doubled quote", "a,\"say \"\"hi\"\"\",c,d", {"a", "say \"hi\"", "c", "d"}, ""},
      {"blanks after the closing quote", "a, \"b, c\" ,c,d", {"a", "b, c", "c", "d"}, ""},
      {"two quotes opening nothing", "a,\"b,\"c,d", {},
       "Line 2 of the file opens a quote (\") in column 2 that no quote closes"},
      {"one field more", "a,b,c,d,e", {}, "Line 2 of the file has 5 fields where its first line has 4: column 5 holds a value past them"},
      {"an empty field more", "a,b,c,d,", {"a", "b", "c", "d"}, ""},
      {"one fewer after a quoted delimiter", "\"a,b\",c,d", {},
       "Line 2 of the file has 3 fields where its first line has 4: the quoted value in column 1 holds the "
       "delimiter (,)"},
      {"one fewer, plain", "a,b,c", {},
       "Line 2 of the file has 3 fields where its first line has 4: which of them it leaves out is not known"},
      {"an empty line", "", {"", "", "", ""}, ""},
  };
  const QString path = dir.filePath(QStringLiteral("lines.csv"));
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray("A,B,C,D\r\n") + c.line + "\r\nw,x,y,z\r\n");
    file.close();
    for (const bool asSheet : {false, true}) {
      SCOPED_TRACE(asSheet ? "as a sheet" : "the text road");
      QList<QStringList> rows;
      QStringList refusals;
      sheet::ReadResult r;
      if (asSheet) {
        sheet::ColumnReading reading;
        reading.names = names;
        reading.textBreaks = {20, 4};
        r = sheet::ReadSheet(
            path, QString(), 10, 4, [&](int, const QStringList &cells) { rows << cells; }, reading,
            [&](const sheet::RefusedCell &cell) { refusals << cell.Words(); });
        EXPECT_EQ(r.reading.toStdString(), "Comma-separated text");
      } else {
        r = sheet::ReadDelimitedApart(
            path, u',', QStringLiteral("\""), {20, 4}, 0, 0,
            [&](const sheet::TextRecord &record) {
              QStringList fields = record.fields;
              while (fields.size() < 4) fields << QString();
              rows << fields.mid(0, 4);
              for (const sheet::RefusedCell &cell : sheet::RecordRefusals(record, QStringLiteral("\""), u','))
                refusals << cell.Words();
            },
            {true, 0});
      }
      ASSERT_TRUE(r.ok()) << r.error.toStdString();
      ASSERT_EQ(rows.size(), 3);
      EXPECT_EQ(rows[2], (QStringList{"w", "x", "y", "z"}));
      EXPECT_EQ(refusals.join(u'\n').toStdString(), c.refused);
      if (!c.fields.isEmpty()) {
        EXPECT_EQ(rows[1].join(u'|').toStdString(), c.fields.join(u'|').toStdString());
      }
    }
  }
  // A tab-delimited text and a semicolon-delimited one read as a sheet by
  // their first line; one whose first line names no column but reads as a
  // record is read from it, split where it gives most fields of the
  // template's; any other without a first line of names is refused so,
  // naming the delimiters tried, before any row is read.
  sheet::ColumnReading reading;
  reading.names = names;
  const struct {
    const char *text, *reading;
  } files[] = {{"A\tB\tC\tD\r\na\t\"b, c\"\tc\td\r\n", "Tab-separated text"},
               {"a;b;C;D\r\na;\"b, c\";c;d\r\n", "Semicolon-separated text"},
               {"1;2,5;3;4\r\n5;\"6, 7\";8;9\r\n", "Semicolon-separated text"},
               {"x,y\r\n5,\"6, 7\",8,9\r\n", ""}};
  for (const auto &f : files) {
    SCOPED_TRACE(f.text);
    const QString txt = dir.filePath(QStringLiteral("lines.txt"));
    QFile file(txt);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(f.text);
    file.close();
    QList<QStringList> rows;
    const sheet::ReadResult r =
        sheet::ReadSheet(txt, QString(), 10, 4, [&](int, const QStringList &cells) { rows << cells; }, reading);
    if (*f.reading) {
      ASSERT_TRUE(r.ok()) << r.error.toStdString();
      EXPECT_EQ(r.reading.toStdString(), f.reading);
      ASSERT_EQ(rows.size(), 2);
      if (f.text[0] == '1') {
        EXPECT_EQ(rows, (QList<QStringList>{{"1", "2,5", "3", "4"}, {"5", "6, 7", "8", "9"}}));
      } else {
        EXPECT_EQ(rows[1], (QStringList{"a", "b, c", "c", "d"}));
      }
    } else {
      EXPECT_FALSE(r.ok());
      EXPECT_TRUE(rows.isEmpty());
      EXPECT_TRUE(r.error.contains(QLatin1String("none of its first 10 lines holds a column name of the template, "
                                                 "split at a comma, a tab or a semicolon")))
          << r.error.toStdString();
    }
  }
}

}  // namespace
