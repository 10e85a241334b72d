// The own save rules of the type.
#include "forms/1099a/rules.h"

#include "forms/formdata/ownrules.h"

#include <QtMath>

#include "data/datereader.h"
#include "data/richconst.h"
#include "platform/prompt.h"

namespace rules1099a {

formdata::Refused Own(const formdata::CheckedDocument &d);

// Box 1 (a void return may leave it empty, never wrong), an amount, and the
// description.
formdata::Refused Own(const formdata::CheckedDocument &d) {
  const bool isVoid = !d.Text("txtVoid").isEmpty();
  if (formdata::Refused date = d.DateRefused(QStringLiteral("txtDate"), !isVoid, prompt::Information)) return date;
  if (isVoid) return std::nullopt;
  if (d.Text("txtBalance").trimmed().isEmpty() && d.Text("txtMarket").trimmed().isEmpty())
    return formdata::RefusedAt(kAmountMessage, prompt::Critical);
  if (d.Text("txtDesc1").isEmpty() && d.Text("txtDesc2").isEmpty() && d.Text("txtDesc3").isEmpty())
    return formdata::RefusedAt(QStringLiteral("Please enter description of property."), prompt::Information,
                             QStringLiteral("txtDesc1"));
  return std::nullopt;
}

}  // namespace rules1099a

formdata::OwnCheck ownrules::F1099A() { return &rules1099a::Own; }
