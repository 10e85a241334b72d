/*
 * Passes on the folder platform::programFolder() reports, asked again at each call.
 */
#include "data/vbconst.h"

#include "platform/programfolder.h"

namespace VBConst {

QString AppPath() { return platform::programFolder(); }

}  // namespace VBConst
