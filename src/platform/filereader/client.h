#pragma once
// Runs the file reader helper and takes its answer (messages.h) as it
// comes. The helper's crash, a silence longer than the time limit, an
// answer cut short or grown past its caps all end in the same way: the
// answer is not whole, the helper is stopped, and this process goes on.
#include <QDataStream>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/filereader/messages.h"

namespace filereader {

struct Answer {
  bool whole = false;         // the helper sent its end
  Status status = Unreadable; // what the end said
  QString message;            // the end's message, or why there was none
  bool ok() const { return whole && status == Done; }
};

// Called for each message but the end, the stream at the message's fields.
using MessageSink = std::function<void(Kind kind, QDataStream &fields)>;

// Runs the helper with these arguments. The helper is stopped when it is
// silent for longer than the silence limit or its answer passes
// kMaxAnswer bytes.
Answer Run(const QStringList &arguments, const MessageSink &sink);
// The same, each message but the end handed over as its fields' bytes,
// which stay valid only during the call (for rows read without a stream).
using RawMessageSink = std::function<void(Kind kind, QByteArrayView fields)>;
Answer RunRaw(const QStringList &arguments, const RawMessageSink &sink);

// The most an answer may carry; a file whose answer is larger is refused.
inline constexpr qint64 kMaxAnswer = 512LL * 1024 * 1024;

// The helper program: vantrel-filereader beside this program unless set.
QString HelperProgram();
void SetHelperProgram(const QString &path);
// How long the helper may be silent, in milliseconds (30 seconds unless set).
int SilenceLimit();
void SetSilenceLimit(int ms);

}  // namespace filereader
