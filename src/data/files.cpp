#include "data/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <filesystem>
#include <set>
#include <system_error>

#include "data/appinfo.h"
#include "data/richconst_errorlog.h"
#include "platform/prompt.h"

namespace fs = std::filesystem;

namespace {

const QString kDq = QStringLiteral("\"");
constexpr qint64 kCopyBlock = 32768;

// The run time's file numbers: the lowest free one is handed out.
std::set<int> &numbersInUse() {
  static std::set<int> used;
  return used;
}

int takeFileNumber() {
  int n = 1;
  while (numbersInUse().count(n)) ++n;
  numbersInUse().insert(n);
  return n;
}

void releaseFileNumber(const QString &number) {
  bool ok = false;
  const int n = number.toInt(&ok);
  if (ok) numbersInUse().erase(n);
}

bool hasWildcards(const QString &name) { return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?')); }

// A directory lookup: normal files only (not hidden, not folders); the
// name part may hold wildcards.
bool lookupFindsFile(const QString &name) {
  if (name.isEmpty()) return false;
  const QFileInfo info(name);
  if (hasWildcards(info.fileName())) {
    return !QDir(info.path()).entryList({info.fileName()}, QDir::Files).isEmpty();
  }
  return info.isFile() && !info.isHidden();
}

// Error numbers the file-error prompt knows, from what the file system said.
int errorNumberForOpen(const QFile &f, bool mustExist, bool writing) {
  const QFileInfo info(f.fileName());
  if (!info.dir().exists()) return 76;
  if (info.isDir()) return 75;
  if (!info.exists()) return mustExist ? 53 : 75;
  if (f.error() == QFileDevice::PermissionsError || f.error() == QFileDevice::OpenError)
    return writing ? 68 : 70;
  return 57;
}

int errorNumberFor(const std::error_code &ec, const QString &source) {
  if (ec == std::errc::no_such_file_or_directory) return QFileInfo::exists(source) ? 76 : 53;
  if (ec == std::errc::no_space_on_device) return 61;
  if (ec == std::errc::too_many_files_open) return 67;
  if (ec == std::errc::invalid_argument || ec == std::errc::filename_too_long) return 52;
  return 70;
}

fs::path nativePath(const QString &p) { return fs::path(p.toStdString()); }

}  // namespace

files::files() = default;

files::~files() {
  if (open_) CloseDevice();
}

void files::DeletedMsg() {
  prompt::msgBox(QStringLiteral("You have deleted the file ") + kDq + name_ + kDq + QStringLiteral(".") +
                     QStringLiteral(" You must reinitialize the FilesObject with a new valid") +
                     QStringLiteral(" file name before proceeding."),
                 prompt::OKOnly | prompt::Critical, appinfo::kAppTitle);
}

QString files::Path() {
  if (deleted_) {
    DeletedMsg();
    return {};
  }
  return path_;
}

void files::Path(const QString &) {
  prompt::msgBox(QStringLiteral("Not allowed to do this!"), prompt::OKOnly, appinfo::kAppTitle);
}

QString files::Name() {
  if (deleted_) {
    DeletedMsg();
    return {};
  }
  return name_;
}

void files::Name(const QString &newName) {
  if (FileExists(newName)) {
    SplitPath(newName);
    return;
  }
  const int answer = prompt::msgBox(
      QStringLiteral("The file ") + kDq + newName + kDq + QStringLiteral(" does not exist.  Create it?"),
      prompt::YesNo | prompt::Question, appinfo::kAppTitle);
  if (answer == prompt::Yes) FileCreate(newName);
}

QString files::Title() {
  if (deleted_) {
    DeletedMsg();
    return {};
  }
  return title_;
}

short files::Mode() {
  if (deleted_) {
    DeletedMsg();
    return 0;
  }
  return short(mode_.toInt());
}

void files::Mode(short mode) {
  if (deleted_) {
    DeletedMsg();
    return;
  }
  if (QString::number(mode) == mode_) return;
  mode_ = QString::number(mode);
  if (open_) {
    FileClose();
    FileOpen();
  }
}

short files::Access() {
  if (deleted_) {
    DeletedMsg();
    return 0;
  }
  return short(access_.toInt());
}

void files::Access(short access) {
  if (deleted_) {
    DeletedMsg();
    return;
  }
  if (QString::number(access) == access_) return;
  access_ = QString::number(access);
  if (open_) {
    FileClose();
    FileOpen();
  }
}

short files::FileError() const { return short(fileError_.toInt()); }

qint64 files::Length() {
  if (deleted_) {
    DeletedMsg();
    return 0;
  }
  if (!richconst::WriteErrorLog(!name_.isEmpty(), QStringLiteral("FilesObject: FileName Not Initialized!"))) return 0;
  const QFileInfo info(name_);
  return info.isFile() ? info.size() : 0;
}

QDateTime files::DateTime() {
  if (deleted_) {
    DeletedMsg();
    return {};
  }
  const QString msg = QStringLiteral("FilesObject: FileName Not Initialized!");
  if (!richconst::WriteErrorLog(!name_.isEmpty(), msg)) return {};
  if (!richconst::WriteErrorLog(FileExists(), msg)) return {};
  return QFileInfo(name_).lastModified();
}

short files::FileOpen() {
  if (deleted_) {
    DeletedMsg();
    return 0;
  }
  if (!richconst::WriteErrorLog(!name_.isEmpty(), QStringLiteral("FilesObject.FileOpen: FileName Not Initialized!")))
    return 0;
  if (open_) CloseDevice();

  QIODevice::OpenMode how;
  QString refusal;
  const QString access = access_;
  const auto accessNotSet = QStringLiteral("FilesObject.FileOpen: Access Method not set!");
  if (mode_ == QLatin1String("0")) {  // append
    if (access == QLatin1String("0")) refusal = QStringLiteral("FilesObject.FileOpen: ReadOnly Access Specified for Append Mode!");
    else if (access == QLatin1String("1")) how = QIODevice::WriteOnly | QIODevice::Append;
    else if (access == QLatin1String("2")) refusal = QStringLiteral("FilesObject.FileOpen: ReadWrite Access Specified for Append Mode!");
    else refusal = accessNotSet;
  } else if (mode_ == QLatin1String("1")) {  // binary: writing never cuts the file short
    if (access == QLatin1String("0")) how = QIODevice::ReadOnly;
    else if (access == QLatin1String("1") || access == QLatin1String("2")) how = QIODevice::ReadWrite;
    else refusal = accessNotSet;
  } else if (mode_ == QLatin1String("2")) {  // input
    if (access == QLatin1String("0")) how = QIODevice::ReadOnly;
    else if (access == QLatin1String("1")) refusal = QStringLiteral("FilesObject.FileOpen: Write Access Specified for Input Mode!");
    else if (access == QLatin1String("2")) refusal = QStringLiteral("FilesObject.FileOpen: Read Write Access Specified for Input Mode!");
    else refusal = accessNotSet;
  } else if (mode_ == QLatin1String("3")) {  // output
    if (access == QLatin1String("0")) refusal = QStringLiteral("FilesObject.FileOpen: Read Access Specified for Output Mode!");
    else if (access == QLatin1String("1")) how = QIODevice::WriteOnly | QIODevice::Truncate;
    else if (access == QLatin1String("2")) refusal = QStringLiteral("FilesObject.FileOpen: Read Write Access Specified for Output Mode!");
    else refusal = accessNotSet;
  } else {
    refusal = QStringLiteral("FilesObject.FileOpen: Mode not set!");
  }
  if (!refusal.isEmpty()) {
    richconst::WriteErrorLog(false, refusal);
    return -1;
  }

  const bool mustExist = !(how & QIODevice::WriteOnly);
  const bool writing = how & QIODevice::WriteOnly;
  for (;;) {
    auto f = std::make_unique<QFile>(name_);
    if (f->open(how)) {
      const int number = takeFileNumber();
      file_ = std::move(f);
      fileNumber_ = QString::number(number);
      open_ = true;
      return short(number);
    }
    const int err = errorNumberForOpen(*f, mustExist, writing);
    const int code = ShowFileError(err);
    if (code == 0) continue;
    if (code == 1 && err == 53) {
      // The user answered "Create it?" with OK: create it and open again.
      QFile create(name_);
      if (create.open(QIODevice::WriteOnly)) {
        create.close();
        continue;
      }
      return 0;
    }
    if (code >= 4) {
      prompt::msgBox(QStringLiteral("FilesObject.FileOpen: Got unknown error - ") + QString::number(err),
                     prompt::OKOnly, appinfo::kAppTitle);
    }
    return 0;
  }
}

void files::CloseDevice() {
  if (file_) file_->close();
  file_.reset();
  releaseFileNumber(fileNumber_);
  fileNumber_ = QStringLiteral("0");
  open_ = false;
}

void files::FileClose() {
  if (deleted_) {
    DeletedMsg();
    return;
  }
  if (!richconst::WriteErrorLog(!name_.isEmpty(), QStringLiteral("FilesObject.Close: File Name not specified!"))) return;
  if (open_) CloseDevice();
}

bool files::FileMove(const QString &newFolder) {
  if (deleted_) {
    DeletedMsg();
    return false;
  }
  if (!richconst::WriteErrorLog(!name_.isEmpty(), QStringLiteral("FilesObject.FileMove: File Name not initialized!")))
    return false;
  const QString destination =
      newFolder + (newFolder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + title_;
  if (!RenameUnderPrompt(name_, destination)) return false;
  SplitPath(destination);
  return true;
}

bool files::FileRename(const QString &newName) {
  if (deleted_) {
    DeletedMsg();
    return false;
  }
  if (!richconst::WriteErrorLog(!name_.isEmpty(), QStringLiteral("FilesObject.FileRename: File Name not initialized!")))
    return false;
  if (newName == name_) return true;
  if (!RenameUnderPrompt(name_, newName)) return false;
  SplitPath(newName);
  return true;
}

bool files::RenameUnderPrompt(const QString &from, const QString &to) {
  for (;;) {
    int err = 0;
    if (QFileInfo::exists(to)) {
      err = 58;  // a rename never replaces a file silently
    } else {
      std::error_code ec;
      fs::rename(nativePath(from), nativePath(to), ec);
      if (!ec) return true;
      if (ec == std::errc::cross_device_link) {
        // Another file system: copy, then remove the old file.
        if (!DoFileCopy(from, to)) return false;
        return QFile::remove(from);
      }
      err = errorNumberFor(ec, from);
    }
    const int code = ShowFileError(err);
    if (code == 0) continue;
    if (err == 58 && code == 2) {
      // "Replace it?" answered with OK.
      if (!QFile::remove(to)) return false;
      continue;
    }
    return false;
  }
}

bool files::FileDelete() {
  if (deleted_) {
    DeletedMsg();
    return false;
  }
  if (!richconst::WriteErrorLog(!name_.isEmpty(), QStringLiteral("FilesObject.FileDelete: File Name not initialized!")))
    return false;
  return FileDelete(name_);
}

bool files::FileDelete(const QString &name) {
  if (name.isEmpty()) return false;
  if (name == name_) {
    if (open_) CloseDevice();
    if (!QFile::remove(name_)) return false;
    deleted_ = true;
    fileNumber_ = QStringLiteral("0");
    return true;
  }
  if (!lookupFindsFile(name) || hasWildcards(QFileInfo(name).fileName())) {
    richconst::WriteErrorLog(false, QStringLiteral("FilesObject.FileDelete: Invalid File Name Specified!"));
    return false;
  }
  return QFile::remove(name);
}

bool files::FileCreate(const QString &newName) {
  if (!richconst::WriteErrorLog(!newName.isEmpty(), QStringLiteral("FilesObject.FileCreate: File Name not specified!")))
    return false;
  if (FileExists(newName) && !AskOverwrite(newName)) return false;
  QFile f(newName);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  f.close();
  fileNumber_ = QStringLiteral("0");
  SplitPath(newName);
  return true;
}

bool files::FileCopy(const QString &newName, bool adopt) {
  if (deleted_) {
    DeletedMsg();
    return false;
  }
  if (!richconst::WriteErrorLog(!name_.isEmpty(), QStringLiteral("FilesObject.FileCopy: File Name not initialized!")))
    return false;
  if (!DoFileCopy(name_, newName)) return false;
  if (adopt) SplitPath(newName);
  return true;
}

bool files::FileExists() {
  if (!richconst::WriteErrorLog(!name_.isEmpty(), QStringLiteral("FilesObject.FileExists: File Name not initialized!")))
    return false;
  return lookupFindsFile(name_);
}

bool files::FileExists(const QString &name) { return lookupFindsFile(name); }

void files::SplitPath(const QString &fullName) {
  const qsizetype slash = fullName.lastIndexOf(QLatin1Char('/'));
  if (slash >= 0) {
    path_ = fullName.left(slash);
    title_ = fullName.mid(slash + 1);
  } else {
    path_ = QDir::currentPath();
    title_ = fullName;
  }
  name_ = path_ + QLatin1Char('/') + title_;
}

bool files::AskOverwrite(const QString &name) {
  return prompt::msgBox(QStringLiteral("The file ") + kDq + name + kDq +
                            QStringLiteral(" already exists in the current directory.  Over write it?"),
                        prompt::YesNo | prompt::Question, appinfo::kAppTitle) == prompt::Yes;
}

bool files::DoFileCopy(const QString &source, const QString &destination) {
  if (!richconst::WriteErrorLog(FileExists(source), QStringLiteral("FilesObject.DoFileCopy: Attempting ") +
                                                        QStringLiteral("copy/move operation on non-existant file - ") +
                                                        source + QStringLiteral(" - ")))
    return false;
  if (open_) CloseDevice();
  for (;;) {
    QFile in(source);
    QFile out(destination);
    int err = 0;
    if (!in.open(QIODevice::ReadOnly)) {
      err = errorNumberForOpen(in, true, false);
    } else if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      // The copy replaces the destination whole: nothing of a longer old
      // file is left behind.
      err = errorNumberForOpen(out, false, true);
    } else {
      qint64 left = in.size();
      bool ok = true;
      while (ok && left > 0) {
        const QByteArray chunk = in.read(std::min(left, kCopyBlock));
        ok = chunk.size() > 0 && out.write(chunk) == chunk.size();
        left -= chunk.size();
      }
      ok = ok && out.flush();
      if (ok) return true;
      err = out.error() == QFileDevice::ResourceError || out.error() == QFileDevice::WriteError ? 61 : 57;
    }
    in.close();
    out.close();
    if (ShowFileError(err) != 0) return false;
  }
}

int files::ShowFileError(int errorNumber) {
  const QString q = kDq + name_ + kDq;
  struct Entry {
    QString text;
    int buttons;
    int code;
  };
  Entry e;
  switch (errorNumber) {
    case 7:
      e = {QStringLiteral("The operating system reports that there is not ") +
               QStringLiteral("enough memory to complete this oeration.  ") +
               QStringLiteral("Click Retry to try again or you can click Cancel to exit."),
           prompt::RetryCancel, 0};
      break;
    case 52:
    case 64: e = {QStringLiteral("The file name ") + q + QStringLiteral(" is illegal!"), prompt::OKOnly, 2}; break;
    case 53:
      e = {QStringLiteral("The file ") + q + QStringLiteral(" does not exist.  Create it?"), prompt::OKCancel, 1};
      break;
    case 55: e = {QStringLiteral("The file ") + q + QStringLiteral(" is already in use."), prompt::RetryCancel, 2}; break;
    case 57: e = {QStringLiteral("Internal disk error."), prompt::RetryCancel, 0}; break;
    case 58:
      e = {QStringLiteral("The file ") + q + QStringLiteral(" already exists.  Replace it?"), prompt::OKCancel, 2};
      break;
    case 61: e = {QStringLiteral("The disk is full.  Continue?"), prompt::OKCancel, 0}; break;
    case 67:
      e = {QStringLiteral("The operating system reports that too many files are currently open.  ") +
               QStringLiteral(" You can try closing some other applications and then try again."),
           prompt::RetryCancel, 0};
      break;
    case 68:
      e = {QStringLiteral("You have tried to write to a file that is in use ") +
               QStringLiteral("or is designated as read-only."),
           prompt::OKOnly, 2};
      break;
    case 71: e = {QStringLiteral("Insert a disk in the drive and close the door."), prompt::OKCancel, 0}; break;
    case 75:
    case 76:
      e = {QStringLiteral("The operating system cannot locate the file ") + q +
               QStringLiteral(" on the indicated path.  ") +
               QStringLiteral("Check to make sure that the file name and path have been entered correctly and then "
                              "try again."),
           prompt::OKOnly, 2};
      break;
    default: return 4;
  }
  const int answer = prompt::msgBox(e.text, e.buttons | prompt::Exclamation, QStringLiteral("File Error"));
  const int code = (answer == prompt::OK || answer == prompt::Retry) ? e.code : 4;
  fileError_ = QString::number(code);
  return code;
}

bool files::InitBlockRead(short blockSize) {
  if (open_) {
    prompt::msgBox(
        QStringLiteral("FilesObject.InitBlockRead: Trying to init a file for block read that has already been opened!"),
        prompt::OKOnly, appinfo::kAppTitle);
    return false;
  }
  access_ = QStringLiteral("0");
  mode_ = QStringLiteral("1");
  if (blockSize > 0) blockSize_ = blockSize;
  if (blockSize_ <= 0) blockSize_ = 512;
  // 0 (no name, or the user gave up) fails as surely as a refusal.
  if (FileOpen() <= 0) {
    prompt::msgBox(QStringLiteral("FilesObject.InitBlockRead: Failed trying to open a file for block read!"),
                   prompt::OKOnly, appinfo::kAppTitle);
    return false;
  }
  blockReadOpen_ = true;
  fileLength_ = bytesLeft_ = file_->size();
  return true;
}

QByteArray files::ReadBlock() {
  if (bytesLeft_ <= 0 || !file_) return {};
  block_ = file_->read(std::min<qint64>(blockSize_, bytesLeft_));
  bytesLeft_ -= block_.size();
  if (block_.isEmpty()) bytesLeft_ = 0;
  return block_;
}

void files::CloseBlockRead() {
  if (open_) CloseDevice();
  blockReadOpen_ = false;
  blockSize_ = 0;
  block_.clear();
  bytesLeft_ = 0;
  fileLength_ = 0;
}

bool files::RecordInitRead(const QString &delimiter) {
  // The delimiter is checked before the file is opened, so a refusal
  // leaves nothing open.
  if (delimiter.isEmpty()) {
    prompt::msgBox(QStringLiteral("FileObject.RecordInitRead: Error - Empty delilmiter passed in!"), prompt::OKOnly,
                   appinfo::kAppTitle);
    return false;
  }
  if (!InitBlockRead()) return false;
  delimiter_ = delimiter.toUtf8();
  recordReadStarted_ = true;
  position_ = 0;
  buffer_ = ReadBlock();
  moreRecords_ = true;
  return !buffer_.isEmpty();
}

QString files::NextRecord() {
  if (!moreRecords_) return {};
  const qsizetype found = buffer_.indexOf(delimiter_, position_);
  if (found >= 0) {
    const QByteArray record = buffer_.mid(position_, found - position_);
    position_ = found + delimiter_.size();
    if (position_ >= buffer_.size()) {
      buffer_ = ReadBlock();
      position_ = 0;
      if (buffer_.isEmpty()) moreRecords_ = false;
    }
    return QString::fromUtf8(record);
  }
  // Join blocks until the delimiter shows, also one split across blocks.
  QByteArray joined = buffer_.mid(position_);
  for (;;) {
    const QByteArray next = ReadBlock();
    if (next.isEmpty()) {
      moreRecords_ = false;
      buffer_.clear();
      position_ = 0;
      return QString::fromUtf8(joined);
    }
    const qsizetype from = std::max<qsizetype>(0, joined.size() - delimiter_.size() + 1);
    joined += next;
    const qsizetype at = joined.indexOf(delimiter_, from);
    if (at >= 0) {
      buffer_ = joined;
      position_ = at + delimiter_.size();
      return QString::fromUtf8(joined.left(at));
    }
  }
}

QString files::GetRecord(const QString &delimiter) {
  if (!recordReadStarted_ && !RecordInitRead(delimiter)) {
    if (!recordReadStarted_) return {};
  }
  const QString record = NextRecord();
  if (record.isEmpty()) EndRecordRead();
  return record;
}

void files::Abort() { EndRecordRead(); }

void files::EndRecordRead() {
  delimiter_.clear();
  buffer_.clear();
  position_ = 0;
  recordReadStarted_ = false;
  moreRecords_ = false;
  CloseBlockRead();
}

short files::AmountDone() const {
  if (fileLength_ <= 0) return 0;
  const double pct = double(fileLength_ - bytesLeft_) / double(fileLength_) * 100.0;
  return short(std::nearbyint(pct));
}

QIODevice *files::Device() const { return file_.get(); }
