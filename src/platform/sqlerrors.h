#pragma once
// Database failures as the program sees them: one error number per failure,
// in the numbering the program's callers act on (3012 "object exists", 3078
// "table not found", 3265 "item not found", ...), mapped from SQLite codes
// in one place.
#include <QString>
#include <stdexcept>

namespace sql {

namespace err {
inline constexpr int Reserved = 3000;           // anything not mapped below
inline constexpr int ObjectExists = 3012;       // a saved query, view or index of that name exists
inline constexpr int FileNotFound = 3024;       // the database file is missing
inline constexpr int DiskFull = 3026;           // the disk holding the file is full
inline constexpr int ReadOnly = 3027;           // object or database cannot be updated
inline constexpr int NotValidPassword = 3031;   // the key does not open the file
inline constexpr int Corrupt = 3049;            // the key opens the file, but pages are damaged
inline constexpr int UpdateWithoutEdit = 3020;  // Update without AddNew or Edit
inline constexpr int NoCurrentRecord = 3021;
inline constexpr int DuplicateKey = 3022;
inline constexpr int TooFewParameters = 3061;   // a column that does not exist
inline constexpr int SyntaxError = 3075;
inline constexpr int TableNotFound = 3078;
inline constexpr int DatabaseExists = 3204;
inline constexpr int InvalidOperation = 3219;
inline constexpr int Locked = 3218;           // another connection holds the file
inline constexpr int TableLocked = 3211;      // a statement of this connection still reads the table
inline constexpr int SymbolicLink = 3044;     // the path is a symbolic link, not the file itself
inline constexpr int HardLink = 3045;         // the file has another name (a hard link) beside the path
inline constexpr int ItemNotFound = 3265;       // no such table, field or query in a collection
inline constexpr int RequiredValue = 3314;      // a required column left empty
inline constexpr int ValidationRule = 3317;     // a column rule refused the value
inline constexpr int UnrecognizedFormat = 3343; // not a database file
}  // namespace err

// Maps an SQLite extended result code and its message to the program's
// error number.
int errorNumberFor(int sqliteCode, const QString &message);

class Error : public std::runtime_error {
 public:
  // engineCode: the engine's extended result code, when the engine failed;
  // systemError: the system's error number (errno) it met, when it told one.
  Error(int number, const QString &text, int engineCode = 0, int systemError = 0);
  int number() const { return number_; }
  QString text() const { return text_; }
  int engineCode() const { return engineCode_; }
  int systemError() const { return systemError_; }
  // True when the engine failed at the disk other than reading it (an
  // I/O error writing, syncing, locking, making the journal's index).
  bool diskWriteError() const;

 private:
  int number_;
  QString text_;
  int engineCode_ = 0;
  int systemError_ = 0;
};

}  // namespace sql
