#include "payees/ui/payeescreen.h"

#include "payees/ui/frmemployees.h"

namespace payees_ui {

void ShowPayeeScreen(const PayeeScreenRequest &request, QWidget *parent) {
  frmEmployees screen(request, parent);
  screen.exec();
}

void OpenPayeeScreen(int companyId, int persId, std::function<void()> recipientsChanged, QWidget *parent) {
  PayeeScreenRequest request;
  request.opener = PayeeScreenOpener::PayersAndRecipients;
  request.companyId = companyId;
  request.persId = persId;
  request.newRecord = persId <= 0;
  request.recipientsChanged = std::move(recipientsChanged);
  ShowPayeeScreen(request, parent);
}

}  // namespace payees_ui
