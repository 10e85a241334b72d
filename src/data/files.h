#pragma once
// One disk file: its folder and name, open by mode and access, move,
// rename, copy, create, delete, and record-by-record reading in blocks.
// Wrong use is refused with a line in error.log; file-system errors are
// offered to the user for retry or give-up.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>

class QFile;
class QIODevice;

class files {
 public:
  enum ModeCode : short { ModeAppend = 0, ModeBinary = 1, ModeInput = 2, ModeOutput = 3 };
  enum AccessCode : short { AccessRead = 0, AccessWrite = 1, AccessReadWrite = 2 };

  files();
  ~files();
  files(const files &) = delete;
  files &operator=(const files &) = delete;

  void DeletedMsg();

  QString Path();
  void Path(const QString &folder);  // refused: the folder follows the name
  QString Name();
  void Name(const QString &newName);
  QString Title();
  short Mode();
  void Mode(short mode);
  short Access();
  void Access(short access);
  short FileError() const;
  qint64 Length();
  // Last change; invalid when refused.
  QDateTime DateTime();

  // The file number on success, -1 for a refused mode or access, 0 when
  // the name is not set or the user gave up.
  short FileOpen();
  void FileClose();
  bool FileMove(const QString &newFolder);
  bool FileRename(const QString &newName);
  bool FileDelete();
  bool FileDelete(const QString &name);
  bool FileCreate(const QString &newName);
  bool FileCopy(const QString &newName, bool adopt = false);
  bool FileExists();
  bool FileExists(const QString &name);

  QString GetRecord(const QString &delimiter = QStringLiteral("\r\n"));
  void Abort();
  // Per cent of the file read into blocks so far.
  short AmountDone() const;

  // The open file, for the caller's reads and writes; null when closed.
  QIODevice *Device() const;
  bool IsOpen() const { return open_; }

 private:
  friend struct FilesTestAccess;
  void SplitPath(const QString &fullName);
  bool DoFileCopy(const QString &source, const QString &destination);
  bool RenameUnderPrompt(const QString &from, const QString &to);
  bool AskOverwrite(const QString &name);
  int ShowFileError(int errorNumber);
  bool InitBlockRead(short blockSize = 0);
  QByteArray ReadBlock();
  void CloseBlockRead();
  bool RecordInitRead(const QString &delimiter);
  QString NextRecord();
  void EndRecordRead();
  void CloseDevice();

  QString path_;
  QString title_;
  QString name_;
  QString mode_ = QStringLiteral("-1");
  QString access_ = QStringLiteral("-1");
  QString fileNumber_;
  QString fileError_;
  bool open_ = false;
  bool deleted_ = false;
  bool blockReadOpen_ = false;
  short blockSize_ = 512;
  qint64 fileLength_ = 0;
  qint64 bytesLeft_ = 0;
  QByteArray delimiter_;
  bool recordReadStarted_ = false;
  qsizetype position_ = 0;
  QByteArray block_;
  QByteArray buffer_;
  bool moreRecords_ = false;
  std::unique_ptr<QFile> file_;
};
