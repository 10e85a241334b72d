#pragma once
// The message of a read of the open database file that failed: a list or
// a record a window could not show. It is said, never shown as an empty
// list, with its cause where the engine named one.
#include <QString>
#include <utility>

// Why the last read of the open file failed, for the user ("the file has
// no column FNAME, which the program reads"), or "" when none failed since
// it was opened.
QString ReadFaultCause();
// How many reads of the open file failed since it was opened.
int ReadFaultCount();

class ReadFailure {
 public:
  // failed: "The recipients of Acme Co could not be read"
  explicit ReadFailure(QString failed) : failed_(std::move(failed)) {}
  // "The recipients of Acme Co could not be read: the file has no column
  // FNAME, which the program reads. Nothing is shown in their place and
  // nothing was changed."
  QString text() const;
  operator QString() const { return text(); }

 private:
  QString failed_;
};
