#include "payees/ui/payeescreen.h"

#include "dialogs/windows.h"
#include "payees/ui/frmemployees.h"
#include "platform/typeahead.h"

namespace payees_ui {

void ShowPayeeScreen(const PayeeScreenRequest &request, QWidget *parent) {
  // Over the main window unless the opener names another.
  frmEmployees screen(request, parent ? parent : dialogs::FindWindow(QStringLiteral("frmMain")));
  // Opened by a key typed into an entry screen's box (or a click there),
  // the screen is typed into at once: what is typed while it opens is its.
  platform::ExecTakingTypedKeys(screen);
}

void OpenPayeeScreen(PayerId companyId, int persId, std::function<void()> recipientsChanged, QWidget *parent) {
  PayeeScreenRequest request;
  request.opener = PayeeScreenOpener::PayersAndRecipients;
  request.companyId = companyId;
  request.persId = persId;
  request.newRecord = persId <= 0;
  request.recipientsChanged = std::move(recipientsChanged);
  ShowPayeeScreen(request, parent);
}

}  // namespace payees_ui
