#include "app/registerscreens.h"

#include "forms/1098/frm1098.h"
#include "forms/1098e/frm1098e.h"
#include "forms/1098t/frm1098t.h"
#include "forms/1099a/frm1099a.h"
#include "forms/1099b/frm1099b.h"
#include "forms/1099c/frm1099c.h"
#include "forms/1099cap/frm1099cap.h"
#include "forms/1099g/frm1099g.h"
#include "forms/1099div/frm1099div.h"
#include "forms/1099int/frm1099int.h"
#include "forms/1099ltc/frm1099ltc.h"
#include "forms/1099misc/frm1099misc.h"
#include "forms/1099msa/frm1099msa.h"
#include "forms/1099q/frm1099q.h"
#include "forms/1099oid/frm1099oid.h"
#include "forms/1099patr/frm1099patr.h"
#include "forms/1099r/frm1099r.h"
#include "forms/1099s/frm1099s.h"
#include "forms/3921/frm3921.h"
#include "forms/3922/frm3922.h"
#include "forms/5498/frm5498.h"
#include "forms/5498esa/frm5498esa.h"
#include "forms/5498msa/frm5498msa.h"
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
  entryscreen::RegisterScreen<frm1099B>(QStringLiteral("1099B"));
  entryscreen::RegisterScreen<frm1098>(QStringLiteral("1098"));
  entryscreen::RegisterScreen<frm1098T>(QStringLiteral("1098T"));
  entryscreen::RegisterScreen<frm1099R>(QStringLiteral("1099R"));
  entryscreen::RegisterScreen<frm3921>(QStringLiteral("3921"));
  entryscreen::RegisterScreen<frm3922>(QStringLiteral("3922"));
  entryscreen::RegisterScreen<frm1099Q>(QStringLiteral("1099Q"));
  entryscreen::RegisterScreen<frm1099MSA>(QStringLiteral("1099MSA"));
  entryscreen::RegisterScreen<frm1098E>(QStringLiteral("1098E"));
  entryscreen::RegisterScreen<frm1099PATR>(QStringLiteral("1099PATR"));
  entryscreen::RegisterScreen<frm1099LTC>(QStringLiteral("1099LTC"));
  entryscreen::RegisterScreen<frm1099OID>(QStringLiteral("1099OID"));
  entryscreen::RegisterScreen<frm5498>(QStringLiteral("5498"));
  entryscreen::RegisterScreen<frm5498ESA>(QStringLiteral("5498ESA"));
  entryscreen::RegisterScreen<frm5498MSA>(QStringLiteral("5498MSA"));
  entryscreen::RegisterScreen<frm1099S>(QStringLiteral("1099S"));
  entryscreen::RegisterScreen<frm1099C>(QStringLiteral("1099C"));
  entryscreen::RegisterScreen<frm1099CAP>(QStringLiteral("1099CAP"));
  entryscreen::RegisterScreen<frm1099G>(QStringLiteral("1099G"));
}

}  // namespace app
