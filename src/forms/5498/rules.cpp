// The own save rules of the type.
#include "forms/formdata/ownrules.h"

#include <QtMath>

#include "data/datereader.h"
#include "data/richconst.h"
#include "platform/prompt.h"

namespace rules5498 {

formdata::Refused Own(const formdata::CheckedDocument &d);

// Box 12a holds a date or nothing; box 6 is part of box 1, so it needs one.
formdata::Refused Own(const formdata::CheckedDocument &d) {
  const QString date = d.Text("txtDate");
  if (!date.isEmpty() && !dates::Read(date).isValid())
    return formdata::RefusedAt(QStringLiteral("Please enter a valid date in Box 12a - XX/XX/XXXX."), prompt::Critical,
                             QStringLiteral("txtDate"));
  if (!d.Text("txtInsurance").isEmpty() && d.Text("txtIRA").isEmpty())
    return formdata::RefusedAt(QStringLiteral("Please enter an amount in Box 1."), prompt::Information,
                             QStringLiteral("txtIRA"));
  return std::nullopt;
}

}  // namespace rules5498

formdata::OwnCheck ownrules::F5498() { return &rules5498::Own; }
