#pragma once
// The main window's payer and status panels show what is in work: they
// follow the work context, so no window writes another window's panel.
class QLabel;
class WorkContext;

namespace shell {

// From now on the payer panel names the payer in work ("Select Payer" once
// none is) and the status panel the form code in work.
void FollowWorkContext(const WorkContext &work, QLabel &payerPanel, QLabel &statusPanel);

}  // namespace shell
