#pragma once
#include <optional>
// One e-file run, from the user's click to the end: the text of the chosen
// returns is built, uploaded, and only when the service answered that the
// upload succeeded are the returns the text carries marked e-filed, their
// payers marked filed in EfileLog and the payers' W-3 or 1096 rows
// rebuilt, all in one transaction. A refused build, a failed or refused
// upload mark nothing and say so. The upload is recorded in the database
// before it is sent and settled with the marks (uploadrecord.h); one that
// may have reached the service without an answer stays recorded.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "efile/service/efilebuilds.h"

namespace efileservice {

struct RunRequest {
  QString formCaption;  // "1099-MISC": names the run in the request log
  BuildRequest build;
  QString userId;
};

struct RunResult {
  enum class Stage {
    NoBuild,        // no build for the form
    BuildRefused,   // nothing built; message says why
    UploadFailed,   // no usable answer (or cancelled after the file left)
    Cancelled,      // the user cancelled the upload before the file left
    UploadRefused,  // the service answered without success
    NotRecorded,    // the upload could not be recorded, so nothing was sent
    MarkFailed,     // uploaded, but the marks could not be written
    Filed,
  };
  Stage stage = Stage::NoBuild;
  // What the run says happened. A refused build's words are the build's
  // (every refused problem's sentence, one a line), made when read.
  QString message() const { return said.text(); }
  efile::StatusText said;
  QStringList notices;
  // BuildRefused: every problem the build found; otherwise the notices of
  // fields the file left blank.
  efile::ProblemList problems;
  bool answered = false;  // the service answered (the e-file menus open)
  QString checkInAddress; // the partner site's check-in page, when one came
  QString partnerAddress;
  int returnsFiled = 0;
};

// step: shows each step's caption while the run goes on.
RunResult RunEfile(const RunRequest &request, const std::function<void(const QString &)> &step = {});

// The selection checked again as a build checks it, the text thrown away
// and nothing sent or marked: every problem it still holds (empty when it
// is clean); nothing when no build could check it.
std::optional<efile::ProblemList> CheckAgain(const BuildRequest &request);

// Tests: runs between the service's answer and anything done with it, where
// a program that stops leaves only the upload's record behind.
void SetAnswerSeam(std::function<void()> seam);

}  // namespace efileservice
