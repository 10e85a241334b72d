#include "app/registerscreens.h"

#include "forms/1098/frm1098.h"
#include "forms/1098t/frm1098t.h"
#include "forms/1099a/frm1099a.h"
#include "forms/1099cap/frm1099cap.h"
#include "forms/1099g/frm1099g.h"
#include "forms/1099div/frm1099div.h"
#include "forms/1099int/frm1099int.h"
#include "forms/1099misc/frm1099misc.h"
#include "forms/1099r/frm1099r.h"
#include "forms/3921/frm3921.h"
#include "forms/3922/frm3922.h"
#include "forms/entryscreen/registerscreen.h"
#include "forms/w2/frmw2.h"
#include "forms/w2c/frmw2c.h"
#include "forms/w2g/frmw2g.h"

namespace app {

void RegisterScreens() {
  entryscreen::RegisterScreen<frmW2>(QStringLiteral("W2"));
  entryscreen::RegisterScreen<frmW2C>(QStringLiteral("W2C"));
  entryscreen::RegisterScreen<frmW2G>(QStringLiteral("W2G"));
  entryscreen::RegisterScreen<frm1099MISC>(QStringLiteral("1099MISC"));
  entryscreen::RegisterScreen<frm1099INT>(QStringLiteral("1099INT"));
  entryscreen::RegisterScreen<frm1099DIV>(QStringLiteral("1099DIV"));
  entryscreen::RegisterScreen<frm1099A>(QStringLiteral("1099A"));
  entryscreen::RegisterScreen<frm1098>(QStringLiteral("1098"));
  entryscreen::RegisterScreen<frm1098T>(QStringLiteral("1098T"));
  entryscreen::RegisterScreen<frm1099R>(QStringLiteral("1099R"));
  entryscreen::RegisterScreen<frm3921>(QStringLiteral("3921"));
  entryscreen::RegisterScreen<frm3922>(QStringLiteral("3922"));
  entryscreen::RegisterScreen<frm1099CAP>(QStringLiteral("1099CAP"));
  entryscreen::RegisterScreen<frm1099G>(QStringLiteral("1099G"));
}

}  // namespace app
