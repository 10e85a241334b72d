#pragma once
// Every file the program and its tools write for the user (a PDF, a CSV, a
// workbook, a template, a list, an e-file text, a source, a backup) goes by
// this one road: written whole beside its name, owner-only (it holds names
// and TINs), flushed to the disk and checked, then put in that name's place
// in one rename. A run that fails or is killed half-way leaves the file of
// that name as it was, and the failure names its cause.
//
// The road never takes the place of a database: not of one this process has
// open, nor its journal files, nor of one the program keeps, nor of a file
// another program holds locked (a database in use there), and — since a
// closed database looks like any other bytes — of no file that is not of
// the kind being written.
#include <QIODevice>
#include <QString>
#include <memory>
#include <optional>

namespace platform {

// What an output is, and so which file it may take the place of.
enum class OutputKind {
  Pdf,       // replaces only a PDF document
  Workbook,  // replaces only a workbook (.xlsx, .ods or .xls by its contents)
  Text,      // replaces only a text file: no NUL byte in it
  Database,  // a backup or a made database: replaces no file at all
};

// Keeps the file at path, with its journal files beside it ("-wal",
// "-shm", "-journal"), from being taken by an output while it is kept.
// Kept once per call; released as often.
void KeepFromOutputs(const QString &path);
void ReleaseFromOutputs(const QString &path);

// Why an output of the kind may not be written at path, as a sentence that
// names the file ("The file /x/w2014.mdb is the database /x/w2014.mdb."),
// or nothing. Files are compared by their device and inode, however they
// are named (a hard link, a folder reached through a symbolic link); a
// journal file not yet made by its name in the database's folder. Refused
// too: a symbolic link, a folder or other file that is not a regular one, a
// read-only file, and an existing file not of the kind (an empty one is
// taken by any kind but Database).
std::optional<QString> OutputRefusal(const QString &path, OutputKind kind);

// A run killed half-way leaves its part file (what the output held, names
// and TINs among it) beside the target. Once a settings store is named
// here, every part file made is listed in it until it is placed or
// removed; RemoveLeftOutputParts, at the program's start, removes those
// listed by a process no longer running, and answers how many it removed.
void ListOutputPartsIn(const QString &appName);
int RemoveLeftOutputParts();
// Where every program and tool that writes an output starts: names the
// store (ListOutputPartsIn) and removes the part files a writer no longer
// running left listed there (RemoveLeftOutputParts), answering how many.
// The program and its tools share one store, so the next start of either
// removes what a killed run of the other left.
int StartListingOutputParts(const QString &appName);

class OutputFile {
 public:
  OutputFile(const QString &path, OutputKind kind);
  // A file not committed is removed; the one of that name stays as it was.
  ~OutputFile();
  OutputFile(const OutputFile &) = delete;
  OutputFile &operator=(const OutputFile &) = delete;

  // Makes the new file beside the name, owner-only. False with why (a
  // sentence naming the file) when the name is refused (OutputRefusal) or
  // the folder takes no new file.
  bool open(QString *why = nullptr);
  // Where the output is written. A write that fails fails every write
  // after it, and commit tells why.
  QIODevice &device();
  // The new file's own path, for a writer that writes a file by its name
  // (the workbook writer): it writes there, closes it, and commit checks
  // and places what it left.
  QString partPath() const;
  // Hands what is held to the new file (at partPath), as a check of the
  // whole file before commit needs. False with why when it failed.
  bool flush(QString *why = nullptr);
  // Writes what is held to the disk and puts the file in the name's place.
  // False with why when it could not be: the file of that name is then as
  // it was, and the new one gone.
  bool commit(QString *why = nullptr);

  const QString &path() const { return path_; }

 private:
  class Device;
  void discard();
  void unlist();
  bool fail(int error, QString *why);

  QString path_;
  OutputKind kind_;
  QString temp_;
  QString listedAs_;  // its key in the list of part files, if listed
  std::unique_ptr<Device> device_;
};

// The whole of data written to path by the road: false with why (naming
// the file) when it was not, the file of that name then as it was.
bool WriteOutput(const QString &path, OutputKind kind, const QByteArray &data, QString *why = nullptr);
// The bytes of the file at source copied into out (opened); false with why
// when the source could not be read or the copy not written.
bool CopyInto(OutputFile &out, const QString &source, QString *why = nullptr);

// A failed write at path as the road tells it ("The file X could not be
// written: the disk is full."), from the system's error number (0: none
// told) and, where the disk tells nothing, the writer's own words.
QString OutputWriteFailure(const QString &path, int systemError, const QString &writerSays = {});

// Tests play a disk with this many bytes of room for each output: a write
// past them fails as a full disk's does (and a file a writer wrote by its
// name larger than them is refused at commit). Nothing restores the disk's
// own room.
void SetOutputRoomForTests(std::optional<qint64> bytes);

}  // namespace platform
