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
  // Messages go out in blocks: a write a row costs more than reading it.
  // A block leaves when it is full or a tenth of a second after the last
  // one, so the reader still hears from a helper that works slowly.
  if (!clock_.isValid()) clock_.start();
  pending_ += message;
  if (pending_.size() < kBlock && clock_.elapsed() < 100) return true;
  return flush();
}

bool Writer::flush() {
  const char *p = pending_.constData();
  qsizetype left = pending_.size();
  clock_.restart();
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, size_t(left));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      pending_.clear();
      return false;
    }
    p += n;
    left -= n;
  }
  pending_.clear();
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

void Writer::textLine(qint64 index, qint64 bytesRead, const QStringList &fields) {
  write(Message(TextLine, [&](QDataStream &out) { out << index << bytesRead << fields; }));
}

void Writer::end(Status status, const QString &message) {
  write(Message(End, [&](QDataStream &out) { out << quint8(status) << message; }));
  flush();
}

}  // namespace filereader
