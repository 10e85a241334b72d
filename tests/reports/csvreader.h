#pragma once
// A reader of comma-separated text as spreadsheet programs read it: fields
// apart by commas, a field in double quotes may hold commas, line breaks
// and doubled quotes. Lines end with CR LF or LF.
#include <QList>
#include <QString>
#include <QStringList>

inline QList<QStringList> ReadCsv(const QString &text) {
  QList<QStringList> records;
  QStringList record;
  QString field;
  bool quoted = false, any = false;
  for (int i = 0; i < text.size(); ++i) {
    const QChar ch = text[i];
    if (quoted) {
      if (ch == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (ch == '"') {
        quoted = false;
      } else {
        field += ch;
      }
      continue;
    }
    if (ch == '"') {
      quoted = true;
      any = true;
    } else if (ch == ',') {
      record << field;
      field.clear();
      any = true;
    } else if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      continue;
    } else if (ch == '\n') {
      record << field;
      records << record;
      record.clear();
      field.clear();
      any = false;
    } else {
      field += ch;
      any = true;
    }
  }
  if (any) {
    record << field;
    records << record;
  }
  return records;
}
