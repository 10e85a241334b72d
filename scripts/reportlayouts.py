#!/usr/bin/env python3
"""Writes the list layouts of the reports screen into resources/reports and
enters them in catalog.json: the payer and recipient report, and for every
return type its summary list and its totals by payer. Run it after changing
a form's columns or headings below; the files it writes are checked in."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "resources", "reports")

# display name, summary file, summary query, totals file, totals query,
# amount columns with their headings (the columns the totals sum).
FORMS = [
    ("1098", "info1098.rpt", "98_Info", "info1098Totals.rpt", "98_Info",
     [("INTEREST", "1 Mortgage interest"), ("POINTPAID", "2 Points paid"), ("OVERPAID", "3 Refund of interest")]),
    ("1098-E", "info1098e.rpt", "98E_Info", "info1098eTotals.rpt", "98E_Info",
     [("INTEREST", "1 Student loan interest")]),
    ("1098-T", "info1098t.rpt", "98T_Info", "info1098Ttotals.rpt", "98T_Info",
     [("TUITION", "1 Payments received"), ("RELATEDPAY", "2 Amounts billed"), ("BOX3", "Box 3"),
      ("Grants", "Grants"), ("BOX5", "Box 5"), ("BOX7", "Box 7")]),
    ("1099-A", "info99a.rpt", "99A_Info", "info99aTotals.rpt", "99A_Info",
     [("BALANCE", "2 Principal balance"), ("MARKET", "4 Fair market value")]),
    ("1099-B", "info99b.rpt", "99B_Info", "info99bTotals.rpt", "99B_Info",
     [("BOX1D", "1d Proceeds"), ("BOX1E", "1e Cost basis"), ("BOX1G", "1g Wash sale"), ("BOX4", "4 Fed. tax"),
      ("BOX8", "8 Profit or loss"), ("BOX9", "9 Unrealized prior"), ("BOX10", "10 Unrealized"),
      ("BOX11", "11 Aggregate"), ("BOX13", "13 Bartering"), ("BOX16_1", "16 State tax"),
      ("BOX16_2", "16 State tax 2")]),
    ("1099-C", "info99c.rpt", "99C_Info", "info99cTotals.rpt", "99C_Info",
     [("DEBTAMT", "2 Debt discharged"), ("INTEREST", "3 Interest"), ("FAIRMARKET", "7 Fair market value")]),
    ("1099-CAP", "info99cap.rpt", "99CAP_Info", "info99captotals.rpt", "99CAP_Info",
     [("BOX2", "2 Cash and FMV"), ("BOX3", "3 Shares")]),
    ("1099-DIV", "info99div.rpt", "99DIV_Info", "info99divTotals.rpt", "99DIV_Info",
     [("ORD_DIV", "1a Ordinary div."), ("QUA_DIV", "1b Qualified div."), ("CAP_GAIN", "2a Capital gain"),
      ("FEDTX_WH", "4 Fed. tax"), ("NONTX_DST", "3 Nondividend"), ("FORG_TXPD", "6 Foreign tax"),
      ("EXPENSES", "5 Investment exp."), ("CASH", "8 Cash liquidation"), ("NONCASH", "9 Noncash liquid."),
      ("GAIN_28RT", "2d 28% gain"), ("UNS_12GN", "2b Sec. 1250 gain"), ("SECT_12GN", "2c Sec. 1202 gain"),
      ("EXEMPT_INT", "10 Exempt-interest"), ("BOND_INT", "11 Private bond"), ("STATETAX", "14 State tax"),
      ("STATETAX2", "14 State tax 2")]),
    ("1099-G", "info99g.rpt", "99G_Info", "info99gTotals.rpt", "99G_Info",
     [("UNEMPLOY", "1 Unemployment"), ("LOCALTAX", "2 Tax refunds"), ("FEDTAX", "4 Fed. tax"), ("ATAA", "5 RTAA"),
      ("GRANTS", "6 Taxable grants"), ("AGRICULTURE", "7 Agriculture"), ("MARKETGAIN", "9 Market gain"),
      ("STATE_TAX", "11 State tax"), ("STATETAX2", "11 State tax 2")]),
    ("1099-INT", "info99int.rpt", "99INT_Info", "info99intTotals.rpt", "99INT_Info",
     [("INTEREST", "1 Interest"), ("INT_BOND", "3 U.S. bond int."), ("PENALTY", "2 Early withdrawal"),
      ("FEDTX_WH", "4 Fed. tax"), ("FORG_TXPD", "6 Foreign tax"), ("EXPENSES", "5 Investment exp."),
      ("TAX_EXEMPT_INT", "8 Tax-exempt int."), ("PRIVATE_BOND", "9 Private bond"),
      ("MARKET_DISC", "10 Market discount"), ("BOND_PREM", "11 Bond premium"), ("STATETAX", "State tax"),
      ("STATETAX2", "State tax 2")]),
    ("1099-LTC", "info99ltc.rpt", "99LTC_Info", "info99ltcTotals.rpt", "99LTC_Info",
     [("GROSS_LTC", "1 Gross LTC benefits"), ("DEATHPAID", "2 Accelerated death")]),
    ("1099-MISC", "info99misc.rpt", "99MISC_Info", "info99miscTotals.rpt", "99MISC_Info",
     [("RENTS", "1 Rents"), ("ROYALTY", "2 Royalties"), ("OTHER_INC", "3 Other income"), ("FEDTX_WH", "4 Fed. tax"),
      ("FISH_BOAT", "5 Fishing boat"), ("MED_PMTS", "6 Medical"), ("NONEE_COM", "7 Nonemployee comp."),
      ("SUB_PMTS", "8 Substitute pmts."), ("CROP_INS", "10 Crop insurance"), ("PARACHUTE", "13 Golden parachute"),
      ("ATTORNEYPAID", "14 Attorney"), ("STATETX1", "16 State tax"), ("STATETX2", "16 State tax 2"),
      ("STATEINC1", "18 State income"), ("STATEINC2", "18 State income 2"), ("Deferral409A", "15a 409A deferrals"),
      ("Income409A", "15b 409A income")]),
    ("1099-OID", "info99oid.rpt", "99OID_Info", "info99oidTotals.rpt", "99OID_Info",
     [("ORIGINAL_ISSUE", "1 Original issue disc."), ("OTHER_INTEREST", "2 Other interest"),
      ("PENALTY", "3 Early withdrawal"), ("FEDTAX", "4 Fed. tax"), ("DISCOUNT", "Discount"),
      ("EXPENSES", "Investment exp."), ("MARKET_DISC", "Market discount"), ("ACQUISITION", "Acquisition prem."),
      ("STATETAX", "State tax"), ("STATETAX2", "State tax 2")]),
    ("1099-PATR", "info99patr.rpt", "99PATR_Info", "info99patrTotals.rpt", "99PATR_Info",
     [("DIVIDENDS", "1 Patronage div."), ("DISTRIBUTIONS", "2 Nonpatronage"), ("ALLOC", "3 Per-unit retain"),
      ("FEDTAX", "4 Fed. tax"), ("REDEMPTION", "5 Redemption"), ("BLANKBOX", "6 Production ded."),
      ("INVESTMENT", "7 Investment credit"), ("WORKCRED", "8 Work opp. credit"), ("AMTADJUST", "9 AMT adjustment"),
      ("BLANKLINE", "10 Other credits")]),
    ("1099-Q", "info99q.rpt", "99Q_Info", "info99qTotals.rpt", "99Q_Info",
     [("DISTRIBUTION", "1 Gross distribution"), ("EARNINGS", "2 Earnings"), ("BASIS", "3 Basis"),
      ("FMV", "Fair market value")]),
    ("1099-R", "info99r.rpt", "99R_Info", "info99rTotals.rpt", "99R_Info",
     [("TXTGROSSDIST", "1 Gross distribution"), ("TXT2a", "2a Taxable amount"), ("TXT3", "3 Capital gain"),
      ("TXTFEDTAX", "4 Fed. tax"), ("TXT5", "5 Employee contrib."), ("TXT6", "6 Unrealized apprec."),
      ("TXT8", "8 Other"), ("TXT9b", "9b Total contrib."), ("TXT10_1", "State tax"), ("TXT10_2", "State tax 2"),
      ("TXT12_1", "State distribution"), ("TXT12_2", "State distrib. 2"), ("TXT13_1", "Local tax"),
      ("TXT13_2", "Local tax 2"), ("TXT15_1", "Local distribution"), ("TXT15_2", "Local distrib. 2"),
      ("BLANK2", "IRR amount")]),
    ("1099-S", "info99s.rpt", "99S_Info", "info99sTotals.rpt", "99S_Info",
     [("GROSS_PROC", "2 Gross proceeds"), ("REAL_TAX", "5 Real estate tax")]),
    ("1099-SA", "info99msa.rpt", "99MSA_Info", "info99msaTotals.rpt", "99MSA_Info",
     [("DISTRIBUTION", "1 Gross distribution"), ("EXCESS_EARN", "2 Earnings on excess"),
      ("FMV", "4 FMV on date of death")]),
    ("3921", "info3921.rpt", "3921_Info", "info3921Totals.rpt", "3921_Info",
     [("BOX3", "3 Exercise price"), ("BOX4", "4 FMV on exercise"), ("BOX5", "5 Shares transferred")]),
    ("3922", "info3922.rpt", "3922_Info", "info3922Totals.rpt", "3922_Info",
     [("BOX3", "3 FMV on grant date"), ("BOX4", "4 FMV on exercise"), ("BOX5", "5 Price paid"),
      ("BOX6", "6 Shares transferred"), ("BOX8", "8 Exercise price")]),
    ("5498", "info5498.rpt", "5498_Info", "info5498Totals.rpt", "5498_Info",
     [("IRA_CONTRI", "1 IRA contributions"), ("ROLLOVER", "2 Rollover"), ("ROTHAMT", "3 Roth conversion"),
      ("Re_Contrib", "4 Recharacterized"), ("MARKET", "5 Fair market value"), ("INSURANCE", "6 Life insurance"),
      ("SEP_CONTRI", "8 SEP"), ("SIMPLE_CONTRI", "9 SIMPLE"), ("ROTH_CONTRI", "10 Roth IRA"),
      ("RMDAMOUNT", "12b RMD amount"), ("TXT13A", "13a Postponed"), ("TXT14A", "14a Repayments"),
      ("TXT15A", "15a Certain assets")]),
    ("5498-ESA", "info5498esa.rpt", "5498ESA_Info", "info5498esaTotals.rpt", "5498ESA_Info",
     [("ESA_CONTRI", "1 Contributions"), ("ROLLOVER", "2 Rollover")]),
    ("5498-SA", "info5498msa.rpt", "5498MSA_Info", "info5498msaTotals.rpt", "5498MSA_Info",
     [("MSA_CONTRI", "1 Contributions"), ("TOTAL_2000", "2 Total contrib."), ("TOTAL_2001", "3 Made next year"),
      ("ROLLOVER", "4 Rollover"), ("MARKET", "5 Fair market value")]),
    ("W-2G", "infoW2g.rpt", "W2G_Info", "infow2gTotals.rpt", "W2G_Info",
     [("Box1", "1 Gross winnings"), ("Box2", "2 Fed. tax"), ("Box7", "7 Identical wagers"),
      ("Box14", "14 State winnings"), ("Box15", "15 State tax"), ("Box16", "16 Local winnings"),
      ("Box17", "17 Local tax")]),
    ("W-2", "infow2.rpt", "W2_Info", "infow3.rpt", "W3_Info",
     [("WAGES", "1 Wages"), ("FEDTX_WH", "2 Fed. tax"), ("SS_WAGES", "3 SS wages"), ("SSTX_WH", "4 SS tax"),
      ("MED_WAGES", "5 Medicare wages"), ("MEDTX_WH", "6 Medicare tax"), ("SS_TIPS", "7 SS tips"),
      ("ALLOC_TIPS", "8 Allocated tips"), ("ADV_EIC", "9"), ("DEP_BENF", "10 Dependent care"),
      ("NON_AMT", "11 Nonqualified"), ("BX13_AMT1", "12a"), ("BOX13_LN2", "12b"), ("BOX13_LN3", "12c"),
      ("BOX13_LN4", "12d"), ("STWGS_LN1", "16 State wages"), ("STWGS_LN2", "16 State wages 2"),
      ("STTX_LN1", "17 State tax"), ("STTX_LN2", "17 State tax 2"), ("LOCWG_LN1", "18 Local wages"),
      ("LOCWG_LN2", "18 Local wages 2"), ("LOCTX_LN1", "19 Local tax"), ("LOCTX_LN2", "19 Local tax 2")]),
]

WIDE, TALL = 15840, 12240  # landscape letter, twips
LINE = 220
AMOUNT_W = 1180


def label(x, y, w, text, size=7, bold=True, align=None, h=LINE):
    d = {"kind": "label", "x": x, "y": y, "w": w, "h": h, "text": text, "font": {"size": size, "bold": bold}}
    if align:
        d["align"] = align
    return d


def field(column, x, y, w, fmt=None, align=None):
    d = {"column": column, "x": x, "y": y, "w": w, "h": LINE - 10}
    if fmt:
        d["format"] = fmt
    if align:
        d["align"] = align
    return d


def list_layout(name, source, title, fixed, amounts, amount_x, fmt):
    """fixed: (heading, column, x, w, align); amounts wrap below each other."""
    per_line = (WIDE - 360 - amount_x) // AMOUNT_W
    lines = max(1, (len(amounts) + per_line - 1) // per_line)
    head_top = 1080
    figures = [label(360, 600, WIDE - 720, title, size=13, h=360)]
    fields = []
    for heading, column, x, w, align in fixed:
        figures.append(label(x, head_top, w, heading, align=align))
        fields.append(field(column, x, 0, w, align=align))
    for k, (column, heading) in enumerate(amounts):
        x = amount_x + (k % per_line) * AMOUNT_W
        y = (k // per_line) * LINE
        figures.append(label(x, head_top + y, AMOUNT_W - 60, heading, align="right"))
        fields.append(field(column, x, y, AMOUNT_W - 60, fmt=fmt, align="right"))
    rule = head_top + lines * LINE + 40
    figures.append({"kind": "line", "x": 360, "y": rule, "w": WIDE - 720, "h": 0, "pen": 20})
    top = rule + 100
    step = lines * LINE + 80
    count = (TALL - 600 - top) // step
    return {"name": name, "source": source, "pageWidth": WIDE, "pageHeight": TALL,
            "font": {"family": "DejaVu Sans", "size": 7},
            "repeat": {"top": top, "step": step, "count": count}, "fields": fields, "pageFigures": figures}


def write(file_name, layout):
    with open(os.path.join(OUT, file_name), "w") as f:
        json.dump(layout, f, indent=1)
        f.write("\n")


def main():
    catalog_path = os.path.join(OUT, "catalog.json")
    with open(catalog_path) as f:
        catalog = json.load(f)
    reports = catalog["reports"]

    def enter(report, layout_file):
        reports[report] = {"layout": layout_file, "paper": "blank"}

    info = list_layout("Payer/Recipient Report", "Sys_Info", "Payer/Recipient Report", [
        ("Payer TIN", "COMP_ID E_SSN", 360, 1200, None), ("Payer", "NAME NAME2", 1620, 2800, None),
        ("Recipient TIN", "SSN", 4480, 1200, None), ("Recipient", "FullName", 5740, 2800, None),
        ("Name line 2", "P_NAME2", 8600, 2000, None), ("Address", "P_ADDRESS1 P_ADDRESS2", 10660, 2500, None),
        ("City, State ZIP", "P_CITY P_STATE P_ZIP", 13220, 2260, None)], [], WIDE, None)
    write("payerinfo.json", info)
    enter("payerinfo.rpt", "payerinfo.json")

    for display, summary, query, totals, totals_query, amounts in FORMS:
        stem = summary[:-4].lower()
        layout = list_layout(display + " Summary Report", query, "Form " + display + " Summary Report", [
            ("Payer", "RptPayer", 360, 2500, None), ("Recipient TIN", "RptTIN", 2920, 1150, None),
            ("Recipient", "RptRecipient", 4130, 2700, None)], amounts, 6900, "amount")
        write(stem + ".json", layout)
        enter(summary, stem + ".json")
        title = "Form W-3 Information: W-2 Totals by Employer" if display == "W-2" else \
            "Form " + display + " Totals by Payer"
        layout = list_layout(display + " Totals Report", totals_query, title, [
            ("Payer", "RptPayer RptPayer2", 360, 3300, None), ("TIN", "RptTIN", 3720, 1150, None),
            ("Forms", "RptCount", 4930, 700, "right")], amounts, 5760, None)
        write(stem + "totals.json", layout)
        enter(totals, stem + "totals.json")

    with open(catalog_path, "w") as f:
        json.dump(catalog, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
