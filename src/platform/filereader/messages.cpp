#include "platform/filereader/messages.h"

#include <unistd.h>

#include <QIODevice>
#include <QtEndian>
#include <cerrno>

namespace filereader {

std::vector<int> ColumnPositions(const QStringList &have, const QStringList &want) {
  std::vector<int> at;
  for (const QString &w : want) {
    int found = -1;
    for (int i = 0; i < have.size(); ++i)
      if (have[i].compare(w, Qt::CaseInsensitive) == 0) {
        found = i;
        break;
      }
    at.push_back(found);
  }
  return at;
}

QByteArray Message(Kind kind, const std::function<void(QDataStream &)> &fields) {
  QByteArray body;
  {
    QDataStream out(&body, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << quint8(kind);
    if (fields) fields(out);
  }
  QByteArray framed(4, '\0');
  qToBigEndian<quint32>(quint32(body.size()), framed.data());
  return framed + body;
}

bool Writer::write(const QByteArray &message) {
  const char *p = message.constData();
  qsizetype left = message.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, size_t(left));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= n;
  }
  return true;
}

void Writer::list(const QStringList &names) {
  write(Message(List, [&](QDataStream &out) { out << names; }));
}

void Writer::tableRow(const std::vector<QVariant> &values) {
  write(Message(TableRow, [&](QDataStream &out) {
    out << qint32(values.size());
    for (const QVariant &v : values) out << quint8(v.isNull() ? 1 : 0) << (v.isNull() ? QString() : v.toString());
  }));
}

void Writer::sheetRow(int index, const QStringList &cells) {
  write(Message(SheetRow, [&](QDataStream &out) { out << qint32(index) << cells; }));
}

void Writer::end(Status status, const QString &message) {
  write(Message(End, [&](QDataStream &out) { out << quint8(status) << message; }));
}

}  // namespace filereader
