#pragma once
// A file this process writes for the user (a PDF, an e-file text): written
// whole beside its name and put in that name's place in one rename, so that
// a run that fails or is killed half-way leaves the file of that name as it
// was. It never takes the place of a database: not of one this process has
// open, nor its journal files, nor of one the program keeps, nor of a file
// another program holds locked (a database in use there). Like every file
// that holds names and TINs, it is readable by its owner only.
#include <QFile>
#include <QString>
#include <memory>
#include <optional>

namespace platform {

// Keeps the file at path, with its journal files beside it ("-wal",
// "-shm", "-journal"), from being taken by an output while it is kept.
// Kept once per call; released as often.
void KeepFromOutputs(const QString &path);
void ReleaseFromOutputs(const QString &path);

// Why an output may not be written at path, naming the file ("The file
// /x/w2014.mdb is the database /x/w2014.mdb"), or nothing. Files are
// compared by their device and inode, however they are named (a hard
// link, a folder reached through a symbolic link); a journal file not yet
// made by its name in the database's folder.
std::optional<QString> OutputRefusal(const QString &path);

class OutputFile {
 public:
  explicit OutputFile(const QString &path);
  // A file not committed is removed; the one of that name stays as it was.
  ~OutputFile();
  OutputFile(const OutputFile &) = delete;
  OutputFile &operator=(const OutputFile &) = delete;

  // Makes the new file beside the name, owner-only. False with why when
  // the name is refused (see OutputRefusal), is a symbolic link or not a
  // regular file, or the folder takes no new file.
  bool open(QString *why = nullptr);
  QFile &file() { return file_; }
  // Writes what is held to the disk and puts the file in the name's place.
  // False with why when it could not be: the file of that name is then as
  // it was, and the new one gone.
  bool commit(QString *why = nullptr);

 private:
  void discard();

  QString path_;
  QString temp_;
  QFile file_;
};

}  // namespace platform
