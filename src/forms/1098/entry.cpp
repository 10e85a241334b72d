#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form 1098, Mortgage Interest Statement.
Entry F1098() {
  Entry f = PrReturn("1098", "1098", "1098 form for the same payer?", EFile::IRS, "98", "Print98",
                     "INTEREST POINTPAID OVERPAID");
  MoveBefore(f.create, L("R_Name2"), L("R_FNAME"));
  f.restoreColumns << Split("DESC1 DESC2");
  f.escapeColumns = f.restoreColumns;
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::Form1098;
  f.menuItem = L("mnu1098");
  f.menuTip.lead = L("Use Form 1098, Mortgage Interest Statement,");
  f.menuTip.body = L("to report mortgage interest of $600 or more received during the year in the course of trade "
                     "or business from an individual, including a sole proprietor. The $600 threshold applies "
                     "separately to each mortgage.");
  f.toolButton = {L("cmd1098"), L("1098"), L("1098 Tax Form")};
  f.instructionsOption = L("opt1098");
  f.instructionsFile = L("i1098.pdf");
  f.box1096 = 81;
  return f;
}

}  // namespace formtable::entries
