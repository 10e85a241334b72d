#pragma once
// One e-file run, from the user's click to the end: the text of the chosen
// returns is built, uploaded, and only when the service answered that the
// upload succeeded are the returns the text carries marked e-filed, their
// payers marked filed in EfileLog and the payers' W-3 or 1096 rows
// rebuilt, all in one transaction. A refused build, a failed or refused
// upload mark nothing and say so.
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
    UploadFailed,   // no usable answer
    Cancelled,      // the user cancelled the upload
    UploadRefused,  // the service answered without success
    MarkFailed,     // uploaded, but the marks could not be written
    Filed,
  };
  Stage stage = Stage::NoBuild;
  QString message;
  QStringList notices;
  bool answered = false;  // the service answered (the e-file menus open)
  QString checkInAddress; // the partner site's check-in page, when one came
  QString partnerAddress;
  int returnsFiled = 0;
};

// step: shows each step's caption while the run goes on.
RunResult RunEfile(const RunRequest &request, const std::function<void(const QString &)> &step = {});

}  // namespace efileservice
