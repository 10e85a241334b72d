#pragma once
// The layouts of the reports screen's lists, made from the report forms:
// the payer and recipient report, and for every return type its summary
// list and its totals by payer, each amount column headed by its list
// caption. The files are kept in resources/reports and entered in its
// catalog; a test compares them with what is made here.
#include <QByteArray>
#include <QString>
#include <vector>

namespace reports {

struct ListLayout {
  QString report;  // the catalog's report name: "info99misc.rpt"
  QString file;    // the layout file: "info99misc.json"
  QByteArray text;
};

// Every list layout, the payer and recipient report first.
std::vector<ListLayout> ListLayouts();

}  // namespace reports
