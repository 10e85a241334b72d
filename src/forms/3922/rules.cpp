// The own save rules of the type.
#include "forms/formdata/ownrules.h"

#include <QtMath>

#include "data/datereader.h"
#include "data/richconst.h"
#include "platform/prompt.h"

namespace rules3922 {

formdata::Refused Own(const formdata::CheckedDocument &d);

formdata::Refused Own(const formdata::CheckedDocument &d) {
  const bool isVoid = !d.Text("txtVoid").isEmpty();
  const bool shares = !d.Text("txtBox6").isEmpty();
  for (const char *date : {"txtBox1", "txtBox2"})
    if (formdata::Refused refused = d.DateRefused(QLatin1String(date), !isVoid || shares, prompt::Critical, true))
      return refused;
  if (!isVoid && !shares)
    return formdata::RefusedAt(QStringLiteral("Please enter a valid number of shares in Box 6."), prompt::Critical,
                             QStringLiteral("txtBox6"));
  return d.DateRefused(QStringLiteral("txtBox7"), shares, prompt::Critical, true);
}

}  // namespace rules3922

formdata::OwnCheck ownrules::F3922() { return &rules3922::Own; }
