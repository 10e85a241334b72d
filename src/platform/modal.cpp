#include "platform/modal.h"

#include <QDialog>

namespace platform {

int RunModal(QDialog &dialog) {
  bool ended = false;
  const QMetaObject::Connection watch = QObject::connect(&dialog, &QDialog::finished, &dialog, [&ended] { ended = true; });
  // Modal from its first showing, as exec() would make it.
  if (dialog.windowModality() == Qt::NonModal) dialog.setWindowModality(Qt::ApplicationModal);
  dialog.show();
  QObject::disconnect(watch);
  if (ended || !dialog.isVisible()) return dialog.result();
  return dialog.exec();
}

}  // namespace platform
