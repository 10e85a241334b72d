/*
 * Shows a single guide window at the right edge of its parent area and decides whether it may
 * appear. Two marks govern that: a flag in Globals, and the EfileGuide column of LogFile, where
 * "0" keeps the guide away. Show asks Wanted, which reads both, before it creates a window, and
 * the closing code updates them. Size and place are set once, on creation.
 */
#include "efile/ui/frmefileguide.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/appinfo.h"
#include "data/globals.h"
#include "data/statements.h"
#include "platform/sqldatabase.h"
#include "dialogs/seams.h"
#include "dialogs/windows.h"
#include "efile/ui/efileui.h"

namespace efile_ui {

namespace {

// Narrow enough to leave the e-file windows beside it their room at
// 1024x768.
constexpr int kGuideWidth = 3300;

// Becomes null by itself once the closed window is deleted, so the next Show has to pass Wanted
// again.
QPointer<frmEfileGuide> &slot() {
  static QPointer<frmEfileGuide> w;
  return w;
}

QLabel *line(QWidget *parent, const QString &text, const QString &style) {
  auto *l = new QLabel(text, parent);
  // The window is narrow, and without wrapping each text would ask for its full length on one
  // line.
  l->setWordWrap(true);
  l->setStyleSheet(style);
  return l;
}

// With no database handle, or when the query throws, the result is empty. That differs from "0",
// so a flag that cannot be read counts as wanting the guide.
QString StoredFlag() {
  sql::Database *h = db().GetDBHandle();
  if (!h) return {};
  try {
    return h->scalar(QStringLiteral("SELECT EfileGuide FROM LogFile")).toString();
  } catch (const sql::Error &) {
    return {};
  }
}

}  // namespace

// The flag in Globals is tested first, so a dismissed guide costs no query. Not dismissed with
// "-1" stored gives true; not dismissed with "0" stored gives false.
bool frmEfileGuide::Wanted() { return !Globals::EfileGuideDismissed && StoredFlag() != QLatin1String("0"); }

frmEfileGuide *frmEfileGuide::Loaded() { return slot().data(); }

frmEfileGuide *frmEfileGuide::Show() {
  // A guide that is already open skips the test and is simply raised again.
  if (!slot() && !Wanted()) return nullptr;
  // It stands beside the e-file screen, which stays the one in use.
  const dialogs::KeepWindowInUse inUse;
  if (!slot()) {
    slot() = new frmEfileGuide;
    dialogs::seams().ShowInMain(slot());
    // Done only for a new window, so a later Show leaves a frame the user has moved or resized as
    // it is.
    if (QWidget *area = dialogs::FrameOf(slot())->parentWidget()) {
      QWidget *frame = dialogs::FrameOf(slot());
      // The height gives up the same 10 twips by which the top is moved down, so the lower edge
      // meets that of the area.
      frame->resize(dialogs::TwipsToPixels(kGuideWidth), area->height() - dialogs::TwipsToPixels(10));
      // The max keeps the left edge in sight when the area is too narrow. In pixels, an area of
      // 800, a frame of 220 and a gap of 7 give 573; an area of 200 would give -27 and gets 0.
      frame->move(std::max(0, area->width() - frame->width() - dialogs::TwipsToPixels(100)), dialogs::TwipsToPixels(10));
    }
  }
  slot()->show();
  slot()->raise();
  return slot();
}

void frmEfileGuide::Unload() {
  if (slot()) dialogs::Unload(slot());
}

frmEfileGuide::frmEfileGuide() {
  setObjectName(QStringLiteral("frmEfileGuide"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(appinfo::kAppTitle + QStringLiteral(" - E-File Guide"));
  auto *v = new QVBoxLayout(this);
  const QString red = QStringLiteral("color: red; font-weight: bold; font-family: 'Times New Roman'; font-size: 12.75pt");
  const QString plain = QStringLiteral("font-family: Arial; font-size: 9.75pt");
  const QString step = QStringLiteral("color: blue; font-weight: bold; font-family: Arial; font-size: 9.75pt");
  v->addWidget(line(this, QStringLiteral("Upload your e-files by 8pm EST on March 31, 2015 to meet the IRS e-filing deadline."), red));
  v->addWidget(line(this, QStringLiteral("E-file your forms fast and easy following these steps:"), plain));
  const char *steps[] = {"Create an e-file account", "Select Form type from drop-down menu",
                         "Select Payer from drop-down menu", "Select recipients to e-file", "Click E-file My Forms"};
  // The bound must equal the number of texts in steps: a text added there is not shown until it is
  // raised, and a text removed would make the loop read past the array.
  for (int i = 0; i < 5; ++i) {
    v->addWidget(line(this, QStringLiteral("Step %1").arg(i + 1), step));
    v->addWidget(line(this, QLatin1String(steps[i]), plain));
  }
  v->addWidget(line(this,
                    QStringLiteral("Warning!  During e-filing you will be directed to the e-file web service to add to "
                                   "cart, submit, and checkout your filings.  Once you checkout files are immediately "
                                   "processed."),
                    QStringLiteral("color: red; font-weight: bold; font-family: 'Times New Roman'; font-size: 11.25pt")));
  auto *cost = line(this, kFeeNote, QStringLiteral("color: blue; font-weight: bold; font-family: Arial; font-size: 9pt"));
  cost->setObjectName(QStringLiteral("lblEfileCost"));
  v->addWidget(cost);
  // The stretch takes up the spare height, so the texts stay together at the top and the check box
  // and button sit at the bottom.
  v->addStretch(1);
  chkDoNotShow = new QCheckBox(QStringLiteral("Do not show again"), this);
  chkDoNotShow->setObjectName(QStringLiteral("chkDoNotShow"));
  chkDoNotShow->setChecked(StoredFlag() == QLatin1String("0"));
  v->addWidget(chkDoNotShow);
  cmdClose = new QPushButton(QStringLiteral("Close"), this);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  connect(cmdClose, &QPushButton::clicked, this, [this] {
    // Set here because this close goes through dialogs::Unload, and closeEvent sets the flag only
    // when ClosedByProgram returns false.
    Globals::EfileGuideDismissed = true;
    dialogs::Unload(this);
  });
  v->addWidget(cmdClose);
}

// Every way of closing keeps the box's choice; a guide the user closed
// (its Close button or its frame's close box) stays closed in this run,
// one the program closed with the e-file screen comes again beside it.
void frmEfileGuide::closeEvent(QCloseEvent *event) {
  if (!dialogs::ClosedByProgram(this)) Globals::EfileGuideDismissed = true;
  // Without an open database the tick is not stored. Otherwise a ticked box writes "0", the value
  // Wanted takes as a no, and an unticked one "-1".
  if (db().IsOpen())
    db().Execute(QStringLiteral("UPDATE LogFile SET EfileGuide = ?;"), QStringLiteral("Update LogFile"),
                 {chkDoNotShow->isChecked() ? QStringLiteral("0") : QStringLiteral("-1")});
  QWidget::closeEvent(event);
}

}  // namespace efile_ui
