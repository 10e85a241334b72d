// The own save rules of the type.
#include "forms/formdata/ownrules.h"

#include <QtMath>

#include "data/datereader.h"
#include "data/richconst.h"
#include "platform/prompt.h"

namespace rulesw2g {

formdata::Refused Own(const formdata::CheckedDocument &d);

formdata::Refused Own(const formdata::CheckedDocument &d) {
  return d.DateRefused(QStringLiteral("txtDate"), !d.Text("txtAmt").isEmpty(), prompt::Critical, true);
}

}  // namespace rulesw2g

formdata::OwnCheck ownrules::W2G() { return &rulesw2g::Own; }
