#include "efile/ui/frmefileguide.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/appinfo.h"
#include "dialogs/seams.h"
#include "dialogs/windows.h"
#include "efile/ui/efileui.h"

namespace efile_ui {

namespace {

QPointer<frmEfileGuide> &slot() {
  static QPointer<frmEfileGuide> w;
  return w;
}

QLabel *line(QWidget *parent, const QString &text, const QString &style) {
  auto *l = new QLabel(text, parent);
  l->setWordWrap(true);
  l->setStyleSheet(style);
  return l;
}

}  // namespace

frmEfileGuide *frmEfileGuide::Show() {
  if (!slot()) {
    slot() = new frmEfileGuide;
    dialogs::seams().ShowInMain(slot());
    if (QWidget *area = dialogs::FrameOf(slot())->parentWidget()) {
      QWidget *frame = dialogs::FrameOf(slot());
      frame->resize(dialogs::TwipsToPixels(4365), area->height() - dialogs::TwipsToPixels(10));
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
  v->addStretch(1);
  auto *close = new QPushButton(QStringLiteral("Close"), this);
  close->setObjectName(QStringLiteral("cmdClose"));
  connect(close, &QPushButton::clicked, this, [this] { dialogs::Unload(this); });
  v->addWidget(close);
}

}  // namespace efile_ui
