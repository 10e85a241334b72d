/*
 * Ties two labels to the work context's change signals; connecting writes nothing, so both labels
 * keep their text until the next change.
 */
#include "shell/statuspanels.h"

#include <QLabel>

#include "worksession/ui/workcontext.h"
#include "payers/ui/payerscreen.h"

namespace shell {

void FollowWorkContext(const WorkContext &work, QLabel &payerPanel, QLabel &statusPanel) {
  // The label is the connection's receiver, so destroying it also ends the calls that would write
  // to it.
  QObject::connect(&work, &WorkContext::payerChanged, &payerPanel, [&work, &payerPanel](PayerId payer) {
    payerPanel.setText(payer != 0 ? work.payerText() : payers_ui::kSelectPayer);
  });
  QObject::connect(&work, &WorkContext::payerTextChanged, &payerPanel,
                   [&payerPanel](const QString &text) { payerPanel.setText(text); });
  QObject::connect(&work, &WorkContext::formChanged, &statusPanel,
                   [&statusPanel](const QString &code) { statusPanel.setText(code); });
}

}  // namespace shell
