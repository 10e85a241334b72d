#include "forms/table/entries.h"
#include "forms/table/makers.h"

namespace formtable::entries {

using namespace make;

// Form W-2G, Certain Gambling Winnings: the payer (E_) and the winner (EE_);
// one state line in box 13.
Entry W2G() {
  Entry f = Return("W2G", "W-2G", "W-2G form for the same winner?", EFile::None, "2G");
  f.shape = EmployeeShape();
  f.shape.phone = true;  // E_PHONE
  f.tinColumn = f.shape.tin;
  f.clearOnPayerChoice = f.clearBeforeLoad = true;
  f.indexOnOpen = false;
  f.setStateID = f.displayDate = true;
  f.printTable = L("PrintW2G");
  f.person = StandardPerson(false);
  f.person[0].source = Source::SsnOn;                                  // CHKSSN
  Find(f.person, L("CONTROLID"))->source = Source::Empty;
  Find(f.person, L("Suffix"))->source = Source::Empty;
  f.listLine = ListLine::Fixed;
  f.insertEmpLabel = L("Person.InsertEmpW2G");
  f.create = {{L("PersID"), Source::PersID},    {L("CompFedID"), Source::CompanyID}, {L("FederalID"), Source::FedID},
              {L("E_Name"), Source::Payer},     {L("E_Name2"), Source::Payer2},      {L("E_AddrLn1"), Source::Address1},
              {L("E_AddrLn2"), Source::Address2}, {L("E_CSZ"), Source::E_CSZ},        {L("E_Phone"), Source::E_Phone},
              {L("EE_FName"), Source::FName},   {L("EE_LName"), Source::LName},      {L("EE_MName"), Source::MI},
              {L("EE_Addr1"), Source::Address}, {L("EE_CSZ"), Source::CSZ},          {L("EE_SSN"), Source::SSN},
              {L("ID_Client"), Source::IDClient}, {L("Box13a"), Source::State1},     {L("Box13b"), Source::StateID1}};
  f.createLabel = L("Create W2G");
  f.restoreColumns = Split("E_Name E_Name2 E_ADDRLN1 E_ADDRLN2 E_CSZ EE_FNAME EE_LNAME EE_ADDR1 EE_CSZ");
  f.escapeColumns = f.restoreColumns;
  TotalsDef &t = f.totals;
  t.name = L("E_NAME");
  t.name2 = L("E_NAME2");
  t.labelColumn = L("E_ADDRLN2");
  t.label = kPayees;
  t.countColumn = L("E_CSZ");
  t.amounts = Amounts("Box1 Box2 Box7 Box14");
  t.tinColumn = L("EE_FULLNAME");
  t.fedIdFiller = L("FEDERALID");
  t.voidMark = false;
  t.idClient = L("9");
  t.fillerNames = Split("EE_FNAME EE_LNAME");
  t.closing = {{L("EE_SSN = EE_FULLNAME"), L("UPDATE Print")}};
  f.totalsLabel = L("Create PrintW2G");
  f.propagation.payeeSuffix = false;
  f.propagation.payerName2Skip = Split("1099G 1099MSA");
  f.propagation.w2PayeeLabel = L("Update Payee");
  f.stateLines = {{L("Box13a"), L("Box13b")}};
  // Its menu item and tip, toolbar button, instructions and 1096 box.
  f.menuGroup = MenuGroup::W2G;
  f.menuItem = L("mnuW2G");
  f.menuTip.lead = L("Use Form W-2G, Certain Gambling Winnings,");
  f.menuTip.body = L("to report gambling winnings and any federal income tax withheld on those winnings. The "
                     "requirements for reporting and withholding depend on the type of gambling, the amount of the "
                     "gambling winnings, and generally the ratio of the winnings to the wager.");
  f.instructionsOption = L("optW2G");
  f.instructionsFile = L("iw2g.pdf");
  f.box1096 = 32;
  f.screenOwnHeight = true;
  return f;
}

}  // namespace formtable::entries
