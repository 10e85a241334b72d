// The own save rules of the type.
#include "forms/formdata/ownrules.h"

#include <QtMath>

#include "data/datereader.h"
#include "data/richconst.h"
#include "platform/prompt.h"

namespace rules3921 {

formdata::Refused Own(const formdata::CheckedDocument &d);

formdata::Refused Own(const formdata::CheckedDocument &d) {
  const bool isVoid = !d.Text("txtVoid").isEmpty();
  const auto fail = [](const char *box, const QString &message) {
    return formdata::RefusedAt(message, prompt::Critical, QLatin1String(box));
  };
  // The dates are needed unless the return is void and holds no shares.
  const bool datesNeeded = !isVoid || !d.Text("txtShares").isEmpty();
  for (const char *date : {"txtDate", "txtDateExercised"})
    if (formdata::Refused refused = d.DateRefused(QLatin1String(date), datesNeeded, prompt::Critical)) return refused;
  const std::pair<const char *, const char *> amounts[] = {{"txtSharePrice", "3"}, {"txtFMV", "4"}};
  for (const auto &[box, number] : amounts)
    if (!isVoid && richconst::LeadingAmount(d.Text(box)) == 0)
      return fail(box, QStringLiteral("Please enter a valid amount in Box %1.").arg(QLatin1String(number)));
  if (!isVoid && d.Text("txtShares").isEmpty())
    return fail("txtShares", QStringLiteral("Please enter a valid number of shares in Box 5."));
  return std::nullopt;
}

}  // namespace rules3921

formdata::OwnCheck ownrules::F3921() { return &rules3921::Own; }
