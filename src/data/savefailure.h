#pragma once
// The message of a save (or a delete) that did not reach the database
// file, worded when it is shown: with its cause when a write into the file
// failed meanwhile (a full disk, a read-only file) and what was kept, else
// the plain advice to try again. It reads as a QString where a message is
// given, so a screen's message constant becomes one unchanged.
#include <QString>
#include <utility>

// Why the last write into the open database file failed ("the disk is
// full", "the file is read-only"), or "" when none failed since the last
// commit that reached the file. It is asked for to be told: while a
// FaultToldBySave lives, a cause given here is not told again as it ends.
QString WriteFaultCause();

// While one lives, a write the open database file refuses is not told as
// it happens: the save under way tells its own failure by a SaveFailure,
// which names the cause, so that one failed save is one message. A cause
// that no SaveFailure named meanwhile is told as the last one ends.
class FaultToldBySave {
 public:
  FaultToldBySave();
  ~FaultToldBySave();
  FaultToldBySave(const FaultToldBySave &) = delete;
  FaultToldBySave &operator=(const FaultToldBySave &) = delete;
};

class SaveFailure {
 public:
  // failed: "The payer could not be saved"
  explicit SaveFailure(QString failed) : failed_(std::move(failed)) {}
  // "The payer could not be saved: the disk is full. Nothing was changed;
  // what was saved before is kept." or "The payer could not be saved.
  // Nothing was changed; please try again."
  QString text() const;
  operator QString() const { return text(); }

 private:
  QString failed_;
};
