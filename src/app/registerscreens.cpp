#include "app/registerscreens.h"

#include "forms/1099int/frm1099int.h"
#include "forms/3921/frm3921.h"
#include "forms/3922/frm3922.h"
#include "forms/1099misc/frm1099misc.h"
#include "forms/entryscreen/registerscreen.h"
#include "forms/w2/frmw2.h"

namespace app {

void RegisterScreens() {
  entryscreen::RegisterScreen<frmW2>(QStringLiteral("W2"));
  entryscreen::RegisterScreen<frm1099MISC>(QStringLiteral("1099MISC"));
  entryscreen::RegisterScreen<frm1099INT>(QStringLiteral("1099INT"));
  entryscreen::RegisterScreen<frm3921>(QStringLiteral("3921"));
  entryscreen::RegisterScreen<frm3922>(QStringLiteral("3922"));
}

}  // namespace app
