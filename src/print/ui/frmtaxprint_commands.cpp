// The print screen's View and Print commands: the instructions request,
// the key list of the chosen returns with the filler keys that complete
// the last sheet, the e-file checks before Copy A, the run, and the lists
// again afterwards.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include "data/ui/rowlistview.h"
#include <QPushButton>
#include <QRadioButton>

#include "data/globals.h"
#include "dialogs/opendocument.h"
#include "dialogs/windows.h"
#include "platform/programfolder.h"
#include "platform/prompt.h"
#include "print/efilechecks.h"
#include "print/printquery.h"
#include "print/ui/frmtaxprint.h"
#include "print/ui/screenforms.h"
#include "worksession/ui/workcontext.h"

namespace print_ui {

namespace {

const QString kTitle = QStringLiteral("Tax Form Printing");

}  // namespace

void frmTaxPrint::cmdPreview_Click() { RunCommand(true); }
void frmTaxPrint::cmdPrint_Click() { RunCommand(false); }

void frmTaxPrint::SetRunning(bool running) {
  running_ = running;
  setEnabled(!running);
}

void frmTaxPrint::OpenTaxInstructions() {
  const W2Layout layout = opt2Up->isChecked()     ? W2Layout::TwoUp
                          : opt3Up->isChecked()   ? W2Layout::ThreeUp
                          : opt4Horiz->isChecked() ? W2Layout::FourHorizontal
                          : opt4Vert->isChecked()  ? W2Layout::FourBox
                                                   : W2Layout::None;
  const Instructions doc = InstructionsFor(selected_, chkB->isChecked(), chkC->isChecked(), layout);
  if (!doc.message.isEmpty()) {
    prompt::msgBox(doc.message, prompt::OKOnly | prompt::Information, kTitle);
    return;
  }
  if (doc.file.isEmpty()) return;
  dialogs::OpenDocument(QDir(platform::programFolder()).filePath(QStringLiteral("Instructions/") + doc.file));
}

bool frmTaxPrint::CheckCopyA(const std::vector<print::ReturnKey> &keys) {
  if (!chkA->isChecked()) return true;
  bool marked = false;
  // A correction's Copy A goes on paper whether or not the return it
  // corrects was e-filed: it is neither a duplicate filing nor a return
  // to e-file instead. The notice offering e-filing is for a run that
  // holds more than corrections.
  int corrections = 0, others = 0;
  for (const print::ReturnKey &k : keys) {
    // Filler keys name no return; they do not clear what a return said.
    if (IsFillerKey(k)) continue;
    switch (print::ReturnEfileMark(selected_, payer_, k.persId, k.idClient)) {
      case print::EfileMark::Marked: marked = true; break;
      case print::EfileMark::NoReturn: marked = false; break;
      case print::EfileMark::Corrected: ++corrections; continue;
      case print::EfileMark::Failed:
      case print::EfileMark::Other: break;
    }
    ++others;
  }
  bool efileChosen = false;
  if (marked && !keys.empty()) {
    prompt::msgBox(QStringLiteral("This recipient(s) was previously selected for e-file.  If e-filing has been "
                                  "completed and you print and mail Copy A, this could result in duplicate filing."),
                   prompt::OKOnly | prompt::Critical, kTitle);
  } else if (const QString agency = print::EfileAgency(selected_);
             !marked && (others > 0 || corrections == 0) && !agency.isEmpty() &&
             print::EfileNoticePreference() == print::Preference::Show) {
    if (auto &notice = hooks().showEfileNotice) efileChosen = notice(agency);
  }
  if (!efileChosen) return true;
  link_.clear();
  // The payer printed for is the one the e-file work goes on with: the
  // e-file screen opens on him, an account to be made starts from his record.
  if (WorkContext *work = WorkContext::Of(this); work && payer_ != 0)
    work->putPayerInWork(payer_, cboPayer->currentText());
  if (auto &open = hooks().openEfileScreens) open();
  dialogs::Unload(this);
  return false;
}

void frmTaxPrint::RunCommand(bool preview) {
  if (running_) return;
  // The instructions request prints nothing.
  if (chkPrintInstructions->isChecked()) {
    const bool top = lstPayees->count() > 0, bottom = lstPrinted->count() > 0;
    if (bottom && !top)
      lstPrinted->clearSelection();
    else if (top && !bottom)
      lstPayees->clearSelection();
    else if (top && bottom && ActiveList())
      ActiveList()->clearSelection();
    OpenTaxInstructions();
    chkPrintInstructions->setChecked(false);
    cmdSelectAll->setText(QStringLiteral("Select All Recipients"));
    return;
  }
  if (!preview && !lblMessage->isHidden()) return;
  if (payer_ != 0 && Is("W3C") && cboYear->currentText().trimmed().isEmpty()) {
    prompt::msgBox(QStringLiteral("Please select the year to report W3C tax."), prompt::OKOnly | prompt::Information,
                   kTitle);
    return;
  }
  RunRequest request;
  request.preview = preview;
  request.payer = payer_;
  request.link = selected_;
  request.form = Box1096() ? QStringLiteral("1096") : selected_;
  RowListView *from = ActiveList();
  request.fromPrintedList = from == lstPrinted;
  if (from) {
    request.keys = Keys(from, true);
    const int n = int(request.keys.size());
    const bool transmittal = Is("W3") || Is("W3C") || Box1096();
    if (opt2Up->isChecked() && !transmittal && chkVoid->isChecked() &&
        !(!preview && request.fromPrintedList && Is("W2C")))
      request.keys.push_back({kFillerPayee, QStringLiteral("99")});
    if (opt3Up->isChecked() && !Is("W2")) {
      if (n % 3 == 1) request.keys.push_back({kFillerPayee, QStringLiteral("98")});
      if (n % 3 != 0) request.keys.push_back({kFillerPayee, QStringLiteral("99")});
    }
  }
  if (request.keys.empty() && !Is("W3") && !Is("W3C") && !Box1096()) {
    prompt::msgBox(preview ? QStringLiteral("Please select payee(s)/recipient(s) to preview.")
                           : QStringLiteral("Please select recipient(s)/payee(s) to print."),
                   prompt::OKOnly | prompt::Information, kTitle);
    return;
  }
  if (cboSort->currentIndex() < 0) cboSort->setCurrentIndex(cboSort->findText(print::kSortTin));
  AlignmentToTwips();
  const ScreenForm *form = FindScreenForm(selected_);
  if (!Box1096() && form && form->efiled && !CheckCopyA(request.keys)) return;
  if (!preview && request.keys.size() > 1) lblProgress->clear();
  bool finished = true;
  if (form && form->code != QLatin1String("1099H")) {
    SetRunning(true);
    if (auto &run = hooks().run) finished = run(*this, request);
    SetRunning(false);
  }
  lblProgress->clear();
  // A run that stopped marked nothing: the recipients chosen stay chosen
  // for the next try, and the run has said why it stopped.
  if (!finished) return;
  chkSecondForm->setChecked(false);
  if (!preview) chkSecondForm->hide();
  RefreshPayeeLists();
}

}  // namespace print_ui
