#include "shell/menutooltips.h"

#include <QAction>
#include <QMenu>

#include "shell/frmmain.h"

namespace modMenuToolTip {

namespace {

const char *const kCanEfile = "This form can be e-filed through the software.";
const char *const kCannotEfile = "This form can't be e-filed through the software.";

struct Description {
  const char *menuText;
  const char *firstLine;  // nullptr: the body starts the description
  const char *body;       // lines separated by "\n"
  const char *closing;    // nullptr: none
};

const Description kDescriptions[] = {
    {"1098",
     "Use Form 1098, Mortgage Interest Statement,",
     "to report mortgage interest of $600 or more received during the year in the course of trade or business from an individual, including a sole proprietor. The $600 threshold applies separately to each mortgage.",
     kCanEfile},
    {"1098-E",
     "Use Form 1098-E, Student Loan Interest Statement,",
     "if you receive student loan interest of $600 or more from an individual during the year in the course of your trade or business.",
     kCannotEfile},
    {"1098-T",
     "Use Form 1098-T, Tuition Statement, if you are",
     "an eligible educational institution. You must file for each student you enroll and for whom a reportable transaction is made. Also, if you are an insurer,file Form 1098-T for each individual to whom you made reimbursements or refunds of qualified tuition and related expenses.",
     kCanEfile},
    {"1099-A",
     "Use Form 1099-A, Acquisition or Abandonment of Secured Property,",
     "for each borrower if you lend money in connection with your trade or business and, in full or partial satisfaction of the debt, you acquire an interest in property that is security for the debt, or you have reason to know that that the property has been abandoned. You need not be in the business of lending money to be subject to this reporting requirement.",
     kCannotEfile},
    {"1099-B",
     "Use Form 1099-B, Proceeds From Broker and Barter Exchange Transactions,",
     "to report for each person for whom the broker has sold stocks, bonds, commodities, regulated futures contracts, foreign currency contracts forward contracts, debt instruments, etc.",
     kCanEfile},
    {"1099-C",
     "Use Form 1099-C, Cancellation of Debt,",
     "for each debtor for whom a debt owed, is $600 or more if the debtor is an individual, corporation, partnership, trust, estate, association, or company. Form 1099-C must be filed regardless of whether the debtor is required to report the debt as income.",
     kCanEfile},
    {"1099-CAP",
     "Use Form 1099-CAP, Changes in Corporate Control and Capital Structure,",
     "for shareholders of a corporation if control of the corporation was acquired or it underwent a substantial change in capital structure. Form 1099-CAP is furnished to shareholders who receive cash, stock, or other property from an acquisition of control or a substantial change in capital structure.",
     kCannotEfile},
    {"1099-DIV",
     "Use Form 1099-DIV, Dividends and Distributions,",
     "to report dividends and distributions for each person to whom you have paid dividends or withheld any federal income tax on dividends, or paid $600 or more as part of liquidation.",
     kCanEfile},
    {"1099-G",
     "Use Form 1099-G, Certain Government Payments,",
     "if, as a unit of a federal, state, or local government, you made payments of unemployment compensation; state or local income tax refunds, credits, or offsets; reemployment trade adjustment assistance (RTAA)payments; taxable grants; or agricultural payments. You must also file this form if you received payments on a Commodity Credit Corporation (CCC) loan. The officer or employee of the government unit having control of the payments, received or made, (or the designated officer or employee) must file Form 1099-G.",
     kCannotEfile},
    {"1099-INT",
     "Use Form 1099-INT, Interest Income,",
     "to report interest paid to each person to whom you have paid at least $10 of interest during the year.",
     kCanEfile},
    {"1099-LTC",
     "Use Form 1099-LTC, Long-Term Care and Accelerated Death Benefits,",
     "if you pay any long-term care benefits.",
     kCannotEfile},
    {"1099-MISC",
     "Use Form 1099-MISC, Miscellaneous Income,",
     "to report payments for services performed by a person not treated as employees, such as a subcontractor. Payments to subcontractors, rent payments or prizes for example need to be reported.",
     kCanEfile},
    {"1099-OID",
     "Use Form 1099-OID, Original Issue Discount,",
     "if the original issue discount (OID) includible in gross income is at least $10 and you are any of the following: " "\n" "*  An issuer with any bond outstanding or other evidence of indebtedness in registered or bearer form issued with OID;" "\n" "*  An issuer of a certificate of deposit (CD) made, purchased, or renewed after 1970 if the CD has OID and a term of more than 1 year (see Caution, later);" "\n" "*  A financial institution having other deposit arrangements, such as time deposits or bonus-savings plans, if the arrangements have OID and a term of more than 1 year;" "\n" "*  A broker or other middleman holding an OID obligation, including CDs, as nominee for the actual owner;" "\n" "*  A trustee or middleman of a widely held fixed investment trust (WHFIT) or widely held mortgage trust (WHMT); or" "\n" "*  A real estate mortgage investment conduit (REMIC), a holder of an ownership interest in a financial asset securitization investment trust (FASIT), or an issuer of a collateralized debt obligation (CDO)." "\n" "Also, file Form 1099-OID for any person for whom you withheld and paid any foreign tax on OID or from whom you withheld (and did not refund) any federal income tax under the backup withholding rules even if the amount of the OID is less than $10. ",
     kCannotEfile},
    {"1099-PATR",
     "Use Form 1099-PATR, Taxable Distributions Received From Cooperatives,",
     "for each person to whom the cooperative has paid at least $10 in patronage dividends and other distributions described in section 6044(b) or from whom you withheld any federal income tax under the backup withholding rules regardless of the amount of the payment. A cooperative determined to be primarily engaged in the retail sale of goods or services that are generally for personal, living, or family use of the members may ask for and receive exemption from filing Form 1099-PATR. See Form 3491, Consumer Cooperative Exemption Application, for information about how to apply for this exemption. Report dividends paid on a cooperative's capital stock on Form 1099-DIV, Dividends and Distributions.",
     kCannotEfile},
    {"1099-Q",
     "Use Form 1099-Q, Payments From Qualified Education Programs (Under Sections 529 and 530),",
     "if you (a) are an officer or an employee, or the designee of an officer or employee, having control of a program established by a state or eligible educational institution; and (b) made a distribution from a qualified tuition program (QTP). A trustee of a Coverdell education savings account (ESA) must file Form 1099-Q to report distributions made from Coverdell ESAs.",
     kCannotEfile},
    {"1099-R",
     "Use Form 1099-R, Distributions From Pensions, Annuities, Retirement or Profit-Sharing Plans, IRAs, Insurance Contracts, etc.,",
     "for each person to whom you have made a designated distribution or are treated as having made a distribution of $10 or more from profit-sharing or retirement plans, any individual retirement arrangements (IRAs), annuities, pensions, insurance contracts, survivor income benefit plans, permanent and total disability payments under life insurance contracts, charitable gift annuities, etc.",
     kCanEfile},
    {"1099-S",
     "Use Form 1099-S, Proceed from Real Estate Transactions,",
     "to report sale or exchange transaction for money, indebtedness, property, or services of any present or future ownership interest in any improved or unimproved land, permanent structures, residential, commercial, industrial building, stock in a cooperative housing corporation or non-contingent interest in standing timber.",
     kCanEfile},
    {"1099-SA",
     "Use Form 1099-SA, Distributions From an HSA, Archer MSA, or Medicare Advantage MSA,",
     "to report distributions made from an HSA, Archer MSA, or Medicare Advantage MSA (MA MSA). The distribution may have been paid directly to a medical service provider or to the account holder. A separate return must be filed for each plan type.",
     kCannotEfile},
    {"W-2G",
     "Use Form W-2G, Certain Gambling Winnings,",
     "to report gambling winnings and any federal income tax withheld on those winnings. The requirements for reporting and withholding depend on the type of gambling, the amount of the gambling winnings, and generally the ratio of the winnings to the wager.",
     kCannotEfile},
    {"3921",
     "Use Form 3921, Exercise of an Incentive Stock Option under Section 422(b),",
     "for every corporation which in any calendar year transfers to any person a share of stock pursuant to that person's exercise of an incentive stock option described in section 422(b).",
     kCannotEfile},
    {"3922",
     "Use Form 3922, Transfer of Stock Acquired through an Employee Stock Purchase Plan under Section 423(c),",
     "for every corporation, which in any calendar year records, or has by its agent recorded, a transfer of the legal title of a share of stock acquired by the transferor (person who acquires the shares pursuant to the exercise of the option) pursuant to the transferor's exercise of an option granted under an employee stock purchase plan and described in section 423(c) (where the exercise price is less than 100% of the value of the stock on the date of grant, or is not fixed or determinable on the date of grant).",
     kCannotEfile},
    {"5498",
     "Use Form 5498, IRA Contribution Information,",
     "with the IRS by June 1, 2015, for each person for whom in 2014 you maintained any individual retirement arrangement (IRA), including a deemed IRA under section 408(q).",
     kCannotEfile},
    {"5498-ESA",
     "Use Form 5498-ESA, Coverdell ESA Contribution Information,",
     "with the IRS by June 1, 2015, for each person for whom you maintained any Coverdell education savings account (ESA) during 2014.",
     kCannotEfile},
    {"5498-SA",
     "Use Form 5498-SA, HSA, Archer MSA, or Medicare Advantage MSA Information,",
     "with the IRS on or before June 1, 2015, for each person for whom you maintained an HSA, Archer MSA, or Medicare Advantage MSA (MA MSA) during 2014. You are required to file if you are the trustee or custodian of an HSA, Archer MSA, or MA MSA. A separate form is required for each type of plan.",
     kCannotEfile},
    {"W-2",
     "File Form W-2, Wage and Tax Statement,",
     "for each employee you have paid remuneration, including noncash payments of $600 or more for the year (all amounts if any income, social security, or Medicare tax was withheld) for services performed.",
     kCanEfile},
    {"W-2C",
     nullptr,
     "This is a corrected Form W-2, Wage and Tax Statement, (or Form W-2AS, W-2CM, W-2GU, W-2VI or W-2c) for the tax year shown in box c.",
     kCanEfile},
    {"1096",
     nullptr,
     "Use this form to transmit paper Forms 1097, 1098, 1099, 3921, 3922, 5498, and W-2G to the IRS.",
     nullptr},
    {"W-3",
     nullptr,
     "Anyone required to file Form W-2 must file Form W-3 to transmit Copy A of Forms W-2. Make a copy of Form W-3; keep it and Copy D (For Employer) of Forms W-2 with your records for 4 years.",
     nullptr},
    {"W-3C",
     nullptr,
     "Use this form to transmit Copy A of Form(s) W-2c, Corrected Wage and Tax Statement (Rev. 2-2009). Make a copy of Form W-3c and keep it with Copy D (For Employer) of Forms W-2c for your records. File Form W-3c even if only one Form W-2c is being filed or if those Forms W-2c are being filed only to correct an employee's name and social security number (SSN) or the employer identification number (EIN). See the General Instructions for Forms W-2 and W-3 for information on completing this form.",
     nullptr},
};

// The tip is as wide as the label the program laid out for it (5340 twips).
constexpr int kTipWidth = 356;

}  // namespace

QString MenuItemDescription(const QString &menuText) {
  for (const Description &d : kDescriptions) {
    if (menuText != QLatin1String(d.menuText)) continue;
    QString text;
    if (d.firstLine) text += QString::fromLatin1(d.firstLine) + QLatin1Char('\n');
    text += QString::fromLatin1(d.body);
    if (d.closing) text += QStringLiteral("\n\n") + QString::fromLatin1(d.closing);
    return text + QLatin1Char('\n');
  }
  return {};
}

QString TipText(const QString &description) {
  QString html = description.trimmed().toHtmlEscaped();
  html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
  return QStringLiteral("<table width=\"%1\" bgcolor=\"#ffffff\" cellpadding=\"8\"><tr><td>"
                        "<span style=\"font-family:Arial; font-size:8.25pt; font-weight:bold; color:#0000ff;\">")
             .arg(kTipWidth) +
         html + QStringLiteral("</span></td></tr></table>");
}

void SetMenuTips(QMenu *menu) {
  if (!menu) return;
  for (QAction *action : menu->actions()) {
    if (action->isSeparator()) continue;
    const QString description = MenuItemDescription(action->text());
    // An item without a description shows no tip: an empty tip text
    // leaves the menu showing nothing over it.
    action->setToolTip(description.isEmpty() ? QString() : TipText(description));
  }
  menu->setToolTipsVisible(true);
}

void HookMenuSelect() {
  if (frmMain *m = frmMain::Instance()) SetMenuTips(m->Menu(QStringLiteral("mnuTaxForm")));
}

void UnhookMenuSelect() {
  if (frmMain *m = frmMain::Instance()) {
    if (QMenu *menu = m->Menu(QStringLiteral("mnuTaxForm"))) menu->setToolTipsVisible(false);
  }
}

}  // namespace modMenuToolTip
