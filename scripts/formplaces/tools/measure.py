#!/usr/bin/env python3
"""Measure where each box stands on the official IRS forms in ../official.

    python3 measure.py [--forms DIR] [--out DIR] [--overlay DIR]

Writes <out>/<form>.csv for every form of FORMS (twips, relative to the top-left
of the form's slot, on the letter page) and, with --overlay, one PNG per page with every
measured rectangle drawn over the rendered page.

How a box is measured
  cell    a point inside the box is given (page points, taken from Copy A); the box
          is the rectangle bounded by the nearest ruled line on each side that
          crosses that point's row / column (rule centre lines).  Where a copy lacks
          a rule that Copy A has, an override names where the edge is taken from
          ("hline" = the row line at that height elsewhere on the page, "word" = the
          caption's left edge less the usual caption inset, "hend" = the end of the
          row line, i.e. the form's ruled edge).
  square  a check box: the small stroked square nearest to the given point.
  text    printed text (captions, title block): union of the word boxes found
          in a region; 'shapes' adds outlined lettering drawn as paths (the year).
All page coordinates are PDF points from the page's top-left; 1 pt = 20 twips.
"""
import argparse
import csv
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pdfgeom import Page  # noqa: E402

TWIPS = 20
CAPTION_INSET = 4.9   # pt from a box's left rule to its caption, measured on W-2 Copy A
SAME_TOL = 5          # twips: copies whose numbers differ by no more are reported as one


# ---------------------------------------------------------------- item builders
def cell(box_id, at, expect=None, copies=None, over=None, note='', caption=None, caption_at=None):
    return dict(kind='cell', id=box_id, at=at, expect=expect, copies=copies, over=over or {}, note=note,
                caption=caption, caption_at=caption_at)


def square(box_id, at, caption, copies=None, note=''):
    return dict(kind='square', id=box_id, at=at, caption=caption, copies=copies, note=note)


def text(box_id, region, copies=None, block=None, shapes=False, note='', caption=None):
    return dict(kind='text', id=box_id, region=region, copies=copies, block=block, shapes=shapes, note=note,
                caption=caption)


# ---------------------------------------------------------------- form definitions
MISC_COPIES = [('A', 2), ('1', 3), ('B', 4), ('2', 6), ('C', 7)]
MISC_ITEMS = [
    square('VOID', (189.6, 40.3), 'VOID', copies='A 1 C'),
    square('CORRECTED', (247.2, 40.3), 'CORRECTED', note='Copies B and 2 print "CORRECTED (if checked)"'),
    cell('PAYER_NAME_ADDR', (60, 100), "PAYER’S name"),
    cell('PAYER_TIN', (60, 170), "PAYER’S federal"),
    cell('RECIPIENT_TIN', (200, 170), "RECIPIENT’S identification"),
    cell('RECIPIENT_NAME', (60, 215), "RECIPIENT’S name", over={'bottom': ('hline', 240.03)}),
    cell('RECIPIENT_STREET', (60, 258), 'Street address', over={'top': ('hline', 240.03), 'bottom': ('hline', 276.02)}),
    cell('RECIPIENT_CITY', (60, 288), 'City, state', over={'top': ('hline', 276.02)}),
    cell('ACCOUNT', (60, 320), 'Account number'),
    cell('SECOND_TIN', (270, 310), '2nd TIN not.', copies='A C', note='cell; the mark goes in SECOND_TIN_CHECK'),
    square('SECOND_TIN_CHECK', (270.8, 329.0), '2nd TIN not.', copies='A C'),
    cell('1', (340, 66), '1 Rents'),
    cell('2', (340, 102), '2 Royalties'),
    cell('3', (340, 135), '3 Other income'),
    cell('4', (440, 135), '4 Federal income tax withheld'),
    cell('5', (340, 171), '5 Fishing boat proceeds'),
    cell('6', (440, 171), '6 Medical and health care payments'),
    cell('7', (340, 216), '7 Nonemployee compensation'),
    cell('8', (440, 216), '8 Substitute payments'),
    cell('9', (340, 258), '9 Payer made direct sales', note='cell; the mark goes in 9_CHECK'),
    square('9_CHECK', (385.6, 269.0), '9 ... for resale ►'),
    cell('10', (440, 258), '10 Crop insurance proceeds'),
    cell('11', (340, 288), '11', note='shaded, no caption text (blank box on this revision)'),
    cell('12', (440, 288), '12', note='shaded, no caption text (blank box on this revision)'),
    cell('13', (340, 318), '13 Excess golden parachute payments'),
    cell('14', (440, 318), '14 Gross proceeds paid to an attorney'),
    cell('15a', (100, 354), '15a Section 409A deferrals'),
    cell('15b', (230, 354), '15b Section 409A income'),
    cell('16_1', (340, 348), '16 State tax withheld', note='line 1 (above the dotted rule)'),
    cell('16_2', (340, 366), None, note='line 2 (below the dotted rule)'),
    cell('17_1', (440, 348), '17 State/Payer’s state no.', note='line 1 (above the dotted rule)'),
    cell('17_2', (440, 366), None, note='line 2 (below the dotted rule)'),
    cell('18_1', (530, 348), '18 State income', over={'right': ('hend', 336.02)},
         note='line 1; no rule on the right: edge = end of the row rules'),
    cell('18_2', (530, 366), None, over={'right': ('hend', 336.02)},
         note='line 2; no rule on the right: edge = end of the row rules'),
    # title block
    cell('TITLE_CELL', (430, 100), 'OMB No.', note='cell holding OMB number, year and form number'),
    text('FORM_CODE', (100, 34, 150, 50), copies='A', note='scanner form code'),
    text('OMB', (394, 48, 466, 62)),
    text('YEAR', (404, 66, 466, 104), shapes=True, caption='2011', note='"20" is outlined lettering, "11" text'),
    text('FORM_ID', (394, 104, 466, 120)),
    text('FORM_NAME', (480, 66, 580, 100)),
    text('COPY_CAPTION', (494, 120, 580, 340), block=0),
    text('COPY_NOTICE', (494, 120, 580, 340), block=1, copies='A B C'),
    text('FOOTER_FORM', (40, 374, 130, 388)),
    text('FOOTER_CATNO', (270, 374, 345, 388), copies='A'),
    text('FOOTER_KEEP', (250, 374, 370, 388), copies='B'),
    text('FOOTER_DEPT', (395, 374, 580, 388)),
    text('DO_NOT_CUT', (40, 386, 580, 400), copies='A'),
]

W2_COPIES = [('A', 2), ('1', 3), ('B', 4), ('C', 6), ('2', 8), ('D', 10)]
E_SPLIT = {'bottom': ('hline', 204.7)}
W2_ITEMS = [
    text('FORM_CODE', (40, 38, 100, 60), copies='A 1', note='scanner form code'),
    square('VOID', (138.2, 48.4), 'Void', copies='A D'),
    cell('a', (210, 55), 'a Employee’s social security number'),
    cell('TOP_RIGHT', (300, 58), None, note='OMB / official-use cell right of box a'),
    cell('b', (100, 75), 'b Employer identification number'),
    cell('c', (100, 120), 'c Employer’s name'),
    cell('d', (100, 170), 'd Control number'),
    cell('e_first', (100, 195), 'e Employee’s first name and initial',
         over=dict(E_SPLIT, right=('word', 'Last', 185.7)),
         note='Copy A ruled; other copies: no rules, right edge = "Last name" caption less inset, bottom = row line 204.7'),
    cell('e_last', (240, 195), 'Last name',
         over=dict(E_SPLIT, left=('word', 'Last', 185.7), right=('word', 'Suff.', 185.7)),
         note='Copy A ruled; other copies: edges from the captions'),
    cell('e_suff', (320, 195), 'Suff.', over=dict(E_SPLIT, left=('word', 'Suff.', 185.7)),
         note='Copy A ruled; other copies: left edge from the caption'),
    cell('f', (100, 250), 'f Employee’s address and ZIP code', over={'top': ('hline', 204.7)},
         note='caption at the bottom of the box; Copy A: dashed rule above, other copies: no rule (row line 204.7)'),
    cell('1', (400, 75), '1 Wages'),
    cell('2', (500, 75), '2 Federal income tax withheld'),
    cell('3', (400, 100), '3 Social security wages'),
    cell('4', (500, 100), '4 Social security tax withheld'),
    cell('5', (400, 125), '5 Medicare wages and tips'),
    cell('6', (500, 125), '6 Medicare tax withheld'),
    cell('7', (400, 150), '7 Social security tips'),
    cell('8', (500, 150), '8 Allocated tips'),
    cell('9', (340, 175), '9', note='shaded except the caption corner; no entry on this revision'),
    cell('10', (500, 170), '10 Dependent care benefits'),
    cell('11', (400, 195), '11 Nonqualified plans'),
    cell('12a_code', (470, 198), '12a', caption_at=(470, 186), note='code part; the divider tick runs only from the caption line down'),
    cell('12a_amount', (530, 198), None, caption='', note='amount part (the caption of 12a straddles code and amount)'),
    cell('12b_code', (470, 222), '12b', caption='12b', note='code part'),
    cell('12b_amount', (530, 222), None, note='amount part'),
    cell('12c_code', (470, 246), '12c', caption='12c', note='code part'),
    cell('12c_amount', (530, 246), None, note='amount part'),
    cell('12d_code', (470, 270), '12d', caption='12d', note='code part'),
    cell('12d_amount', (530, 270), None, note='amount part'),
    cell('13', (400, 215), '13', caption='13 Statutory employee / Retirement plan / Third-party sick pay', note='cell; marks in 13_*'),
    square('13_statutory', (353.3, 222.0), 'Statutory employee'),
    square('13_retirement', (389.2, 222.0), 'Retirement plan'),
    square('13_sickpay', (425.2, 222.0), 'Third-party sick pay'),
    cell('14', (400, 260), '14 Other'),
    cell('15_state_1', (50, 306), '15 State', note='line 1; the divider tick runs only below the caption'),
    cell('15_id_1', (120, 306), 'Employer’s state ID number', note='line 1'),
    cell('15_state_2', (50, 330), None, note='line 2 (below the dashed rule)'),
    cell('15_id_2', (120, 330), None, note='line 2'),
    cell('16_1', (230, 300), '16 State wages, tips, etc.', note='line 1'),
    cell('16_2', (230, 325), None, note='line 2'),
    cell('17_1', (320, 300), '17 State income tax', note='line 1'),
    cell('17_2', (320, 325), None, note='line 2'),
    cell('18_1', (400, 300), '18 Local wages, tips, etc.', note='line 1'),
    cell('18_2', (400, 325), None, note='line 2'),
    cell('19_1', (480, 300), '19 Local income tax', note='line 1'),
    cell('19_2', (480, 325), None, note='line 2'),
    cell('20_1', (550, 300), '20 Locality name', note='line 1'),
    cell('20_2', (550, 325), None, note='line 2'),
    # title block
    text('OMB', (282, 46, 357, 60)),
    text('OFFICIAL_USE', (282, 36, 370, 48), copies='A'),
    text('NOTICE_TOP', (355, 34, 580, 60), copies='C', note='penalty notice in the top-right cell'),
    text('EFILE_TOP', (355, 34, 580, 60), copies='B', note='e-file notice in the top-right cell (plus logo)'),
    text('FORM_ID', (30, 338, 100, 364), caption='Form W-2'),
    text('FORM_NAME', (104, 338, 240, 364)),
    text('YEAR', (255, 338, 370, 364)),
    text('FOOTER_DEPT', (380, 336, 580, 352)),
    text('COPY_CAPTION', (30, 362, 340, 385)),
    text('PRIVACY', (420, 350, 580, 371), copies='A D'),
    text('FOOTER_CATNO', (515, 372, 580, 384), copies='A'),
    text('FOOTER_EFILE', (420, 350, 480, 369), copies='C', note='e-file notice (plus logo)'),
    text('DO_NOT_CUT', (40, 384, 580, 397), copies='A'),
]

W3_COPIES = [('ALL', 2)]
W3_ITEMS = [
    text('FORM_CODE', (40, 38, 96, 60), note='scanner form code'),
    text('DO_NOT_STAPLE', (260, 22, 360, 35)),
    cell('a', (150, 50), 'a Control number'),
    cell('TOP_RIGHT', (400, 50), 'For Official Use Only', note='OMB / official-use cell'),
    text('OMB', (218, 48, 300, 60)),
    cell('b_payer', (60, 100), 'b', caption='b Kind of Payer (Check one)', note='cell holding the kind-of-payer marks'),
    square('b_941', (127.4, 77), '941'),
    square('b_military', (163.4, 77), 'Military'),
    square('b_943', (199.4, 77), '943'),
    square('b_944', (235.4, 77), '944'),
    square('b_ct1', (127.4, 101), 'CT-1'),
    square('b_hshld', (163.4, 101), 'Hshld. emp.'),
    square('b_medicare', (199.4, 101), 'Medicare govt. emp.'),
    cell('b_employer', (300, 100), None, caption='Kind of Employer (Check one)', note='cell holding the kind-of-employer marks'),
    square('emp_none', (372.2, 77), 'None apply'),
    square('emp_501c', (422.6, 77), '501c non-govt.'),
    square('emp_state_non501c', (372.2, 101), 'State/local non-501c'),
    square('emp_state_501c', (422.6, 101), 'State/local 501c'),
    square('emp_federal', (480.2, 101), 'Federal govt.'),
    cell('sickpay', (540, 75), None, caption='Third-party sick pay (Check if applicable)', note='cell'),
    square('sickpay_check', (545.0, 101), 'Third-party sick pay (Check if applicable)'),
    cell('c', (60, 125), 'c Total number of Forms W-2'),
    cell('d', (180, 125), 'd Establishment number'),
    cell('e', (60, 150), 'e Employer identification number (EIN)'),
    cell('f', (60, 170), 'f Employer’s name'),
    cell('g', (60, 220), 'g Employer’s address and ZIP code', note='caption at the bottom of the box'),
    cell('h', (60, 270), 'h Other EIN used this year'),
    cell('1', (300, 125), '1 Wages'),
    cell('2', (450, 125), '2 Federal income tax withheld'),
    cell('3', (300, 150), '3 Social security wages'),
    cell('4', (450, 150), '4 Social security tax withheld'),
    cell('5', (300, 170), '5 Medicare wages and tips'),
    cell('6', (450, 170), '6 Medicare tax withheld'),
    cell('7', (300, 195), '7 Social security tips'),
    cell('8', (450, 195), '8 Allocated tips'),
    cell('9', (275, 220), '9', note='shaded except the caption corner; no entry'),
    cell('10', (450, 220), '10 Dependent care benefits'),
    cell('11', (300, 245), '11 Nonqualified plans'),
    cell('12a', (450, 245), '12a Deferred compensation'),
    cell('12b', (450, 270), '12b', note='shaded except the caption corner on this revision'),
    cell('13', (300, 270), '13 For third-party sick pay use only'),
    cell('14', (300, 294), '14 Income tax withheld by payer of third-party sick pay'),
    cell('15_state', (50, 294), '15 State', note='divider tick runs only below the caption'),
    cell('15_id', (150, 294), 'Employer’s state ID number'),
    cell('16', (60, 318), '16 State wages, tips, etc.'),
    cell('17', (200, 318), '17 State income tax'),
    cell('18', (300, 318), '18 Local wages, tips, etc.'),
    cell('19', (450, 318), '19 Local income tax'),
    cell('contact', (100, 340), 'Contact person'),
    cell('telephone', (300, 340), 'Telephone number'),
    cell('email', (100, 364), 'Email address'),
    cell('fax', (300, 364), 'Fax number'),
    cell('OFFICIAL_USE', (450, 350), 'For Official Use Only', note='no entry'),
    text('PERJURY', (34, 374, 580, 393)),
    cell('signature', (150, 404), None, caption='Signature ►', over={'top': 392.0, 'left': ('wordend', '►', 403.0, 'Signature'), 'right': ('hseg', 408.0)},
         note='write-on line: no rule above; top = end of the perjury text; left = after "Signature ►"'),
    cell('title', (380, 404), None, caption='Title ►', over={'top': 392.0, 'left': ('wordend', '►', 403.0, 'Title'), 'right': ('hseg', 408.0)},
         note='write-on line: no rule above; left = after "Title ►"'),
    cell('date', (530, 404), None, caption='Date ►', over={'top': 392.0, 'left': ('wordend', '►', 403.0, 'Date'), 'right': ('hseg', 408.0)},
         note='write-on line: no rule above; left = after "Date ►"'),
    text('FORM_ID', (34, 412, 95, 436), caption='Form W-3'),
    text('FORM_NAME', (98, 412, 360, 436)),
    text('YEAR', (375, 410, 440, 436)),
    text('FOOTER_DEPT', (490, 414, 575, 434)),
]

F1096_COPIES = [('ALL', 1)]
# Box 6's type squares, in the form's order: 18 to the first row (1097-BTC,
# 1098-C and 1099-K among them), 10 to the second.
F1096_TYPES = [['W-2G 32', '1097-BTC 50', '1098 81', '1098-C 78', '1098-E 84', '1098-T 83', '1099-A 80',
                '1099-B 79', '1099-C 85', '1099-CAP 73', '1099-DIV 91', '1099-G 86', '1099-H 71', '1099-INT 92',
                '1099-K 10', '1099-LTC 93', '1099- MISC 95', '1099-OID 96'],
               ['1099- PATR 97', '1099-Q 31', '1099-R 98', '1099-S 75', '1099-SA 94', '3921 25', '3922 26',
                '5498 28', '5498-ESA 72', '5498-SA 27']]
F1096_ITEMS = [
    cell('FILER_NAME', (60, 110), 'FILER’S name', over={'bottom': 131.34},
         note='no rule under the name: bottom = where the block\'s right rule is joined (131.34)'),
    cell('FILER_STREET', (60, 150), 'Street address', over={'top': 131.34, 'bottom': 167.29},
         note='no rules: top and bottom where the block\'s right rule is joined'),
    cell('FILER_CITY', (60, 180), 'City or town', over={'top': 167.29},
         note='no rule above: top where the block\'s right rule is joined'),
    cell('OFFICIAL_USE', (450, 150), None, over={'bottom': 239.70}, note='no entry; its squares below the caption'),
    cell('contact', (60, 205), 'Name of person to contact'),
    cell('telephone', (260, 205), 'Telephone number'),
    cell('email', (60, 228), 'Email address'),
    cell('fax', (260, 228), 'Fax number'),
    cell('1', (60, 255), '1 Employer identification number'),
    cell('2', (160, 255), '2 Social security number'),
    cell('3', (260, 255), '3 Total number of forms'),
    cell('4', (345, 255), '4 Federal income tax withheld'),
    cell('5', (445, 255), '5 Total amount reported with this Form 1096'),
    cell('6_LINE', (200, 270), '6 Enter an', over={'right': 338.36}, note='the caption row of box 6'),
    square('7', (557.3, 269.7), '7 If this is your final return, enter an “X” here'),
] + [square('6_' + t.rsplit(' ', 1)[0].replace(' ', ''), (65.5 + 28.76 * i + (3.2 if i == 17 else 0), 311.6 + 47.94 * r), t,
            note='the last square of the first row stands in a wider cell')
     for r, row in enumerate(F1096_TYPES) for i, t in enumerate(row)] + [
    cell('6_CELL_FIRST', (60, 290), None, note='the first type\'s ruled cell; the others follow it across'),
    cell('6_CELL_LAST', (560, 290), None, note='the first row\'s last cell, wider than the others'),
    text('FORM_ID', (48, 45, 110, 70), caption='Form 1096'),
    text('FORM_NAME', (200, 50, 440, 86)),
    text('OMB', (505, 47, 575, 58)),
    text('YEAR', (505, 60, 575, 90)),
    text('DEPT', (50, 76, 136, 95)),
    text('RETURN_NOTICE', (48, 373, 520, 390)),
]

# The 2014 1099-INT: Copies A and B, each in a file of its own cut out of the
# sheet; their points are put on the letter page by the shifts the pages
# came with. Points below are letter-page points.
INT_COPIES = [('A', 1), ('B', 1)]
INT_PDFS = {'A': 'f1099int-2014-copyA.pdf', 'B': 'f1099int-2014-copyB.pdf'}
INT_SHIFT = {'A': (6.98, 6.00), 'B': (7.0, 0.0)}
INT_ROWS = {'top': ('hline', 216.0), 'mid': ('hline', 252.0), 'low': ('hline', 288.0)}
INT_ITEMS = [
    square('VOID', (192.2, 29.5), 'VOID', copies='A'),
    square('CORRECTED', (249.8, 29.5), 'CORRECTED', note='Copy B prints "CORRECTED (if checked)"'),
    cell('PAYER_NAME_ADDR', (100, 80), 'PAYER’S name'),
    cell('PAYER_TIN', (100, 160), 'PAYER’S federal'),
    cell('RECIPIENT_TIN', (200, 160), 'RECIPIENT’S identification'),
    cell('RECIPIENT_NAME', (100, 195), 'RECIPIENT’S name', over={'bottom': INT_ROWS['top'], 'right': 295.2},
         note='Copy B: the rule on its right is box 4\'s heavy frame; the right edge is taken at the column line 295.2'),
    cell('RECIPIENT_STREET', (100, 230), 'Street address', over={'top': INT_ROWS['top'], 'bottom': INT_ROWS['mid']}),
    cell('RECIPIENT_CITY', (100, 265), 'City or town', over={'top': INT_ROWS['mid'], 'bottom': INT_ROWS['low']},
         note='Copy A shades the row under it (no entry)'),
    cell('ACCOUNT', (100, 340), 'Account number'),
    cell('SECOND_TIN', (270, 335), '2nd TIN not.', copies='A', note='cell; the mark goes in SECOND_TIN_CHECK'),
    square('SECOND_TIN_CHECK', (275.3, 342.0), '2nd TIN not.', copies='A'),
    cell('RTN', (320, 55), 'Payer’s RTN'),
    cell('1', (320, 90), '1 Interest income'),
    cell('2', (320, 125), '2 Early withdrawal penalty'),
    cell('3', (320, 165), '3 Interest on U.S. Savings Bonds'),
    cell('4', (320, 200), '4 Federal income tax withheld', over={'left': 295.2, 'bottom': INT_ROWS['top']},
         note='Copy B draws a heavy frame round box 4: the box is taken on the column and row lines'),
    cell('5', (420, 200), '5 Investment expenses'),
    cell('6', (320, 235), '6 Foreign tax paid', over={'top': INT_ROWS['top']}),
    cell('7', (420, 235), '7 Foreign country or U.S. possession'),
    cell('8', (320, 270), '8 Tax-exempt interest'),
    cell('9', (420, 270), '9 Specified private activity bond interest'),
    cell('10', (320, 305), '10 Market discount'),
    cell('11', (420, 305), '11 Bond premium'),
    cell('12', (320, 340), '12 Tax-exempt bond CUSIP no.'),
    cell('13_1', (410, 336), '13 State'),
    cell('13_2', (410, 356), None, note='second state line under the dashed rule'),
    cell('14_1', (460, 336), '14 State identification no.'),
    cell('14_2', (460, 356), None, note='second state line under the dashed rule'),
    cell('15_1', (530, 336), '15 State tax withheld', over={'right': ('hend', 324.0)},
         note='no rule on its right: right edge where the row rules end'),
    cell('15_2', (530, 356), None, over={'right': ('hend', 324.0)},
         note='second state line under the dashed rule; right edge where the row rules end'),
    text('OMB', (398, 40, 470, 52), caption='OMB No. 1545-0112'),
    text('YEAR', (400, 52, 450, 78)),
    text('FORM_NAME', (395, 90, 480, 104)),
    text('TITLE', (468, 56, 576, 72)),
    text('COPY_CAPTION', (495, 108, 576, 186), block=0),
    text('FOOTER_FORM', (48, 356, 130, 372)),
    text('FOOTER_DEPT', (400, 360, 580, 372)),
]

# The W-2c, Rev. 8-2014: one form to a page, written onto A4 without scaling;
# the shift puts it on the letter page (y - 50). Points below are
# letter-page points. Each money box stands twice: as previously reported
# (`_prev`) and as correct (`_corr`); the state and locality lines are line 1
# in the left pair of columns and line 2 in the right pair.
W2C_COPIES = [('A', 2), ('1', 3), ('B', 4), ('C', 5), ('2', 7), ('D', 8)]
W2C_SHIFT = {c: (0.0, -50.0) for c, _ in W2C_COPIES}
W2C_COLS = {'prev_1': 100, 'corr_1': 235, 'prev_2': 367, 'corr_2': 497}


def w2c_pair(box, row_y, caption, side, note=''):
    """A box as previously reported and as correct on one side (1 left, 2 right)."""
    return [cell('%s_%s' % (box, part), (W2C_COLS['%s_%d' % (part, side)], row_y), caption, note=note)
            for part in ('prev', 'corr')]


def w2c_line(box, row_y, caption, note=''):
    """A state or locality box on both lines: _prev_1, _corr_1, _prev_2, _corr_2."""
    return [cell('%s_%s_%d' % (box, part, side), (W2C_COLS['%s_%d' % (part, side)], row_y), caption,
                 note='line %d; %s' % (side, note) if note else 'line %d' % side)
            for side in (1, 2) for part in ('prev', 'corr')]


W2C_ITEMS = [
    text('FORM_CODE', (40, 36, 75, 50), copies='A 1', note='scanner form code'),
    cell('a', (100, 100), 'a Employer’s name'),
    cell('b', (100, 160), 'b Employer'),
    cell('c', (360, 75), 'c Tax year/Form corrected', note='"/ W-2" printed in the box'),
    cell('d', (490, 75), 'd Employee’s correct SSN'),
    cell('e', (400, 103), 'e Corrected SSN and/or name', note='cell; the mark goes in e_CHECK'),
    square('e_CHECK', (550.5, 107.1), 'e Corrected SSN and/or name'),
    cell('f', (400, 138), 'f Employee’s previously reported SSN'),
    cell('g', (400, 160), 'g Employee’s previously reported name'),
    cell('h_first', (360, 185), 'h Employee’s first name'),
    cell('h_last', (480, 185), 'Last name'),
    cell('h_suff', (550, 185), 'Suff.'),
    cell('i', (400, 220), 'i Employee’s address', note='caption at the bottom of the box'),
]
for side, rows in ((1, [('1', 266, '1 Wages'), ('3', 290, '3 Social security wages'), ('5', 313, '5 Medicare wages'),
                        ('7', 336, '7 Social security tips'), ('9', 360, '9'), ('11', 383, '11 Nonqualified plans'),
                        ('14', 447, '14 Other')]),
                   (2, [('2', 266, '2 Federal income tax withheld'), ('4', 290, '4 Social security tax withheld'),
                        ('6', 313, '6 Medicare tax withheld'), ('8', 336, '8 Allocated tips'),
                        ('10', 360, '10 Dependent care benefits')])):
    for box, y, caption in rows:
        W2C_ITEMS += w2c_pair(box, y, caption, side, note='shaded; no entry' if box == '9' else '')
for part, x in (('prev', 300), ('corr', 434)):
    for line, y, top in (('a', 388, 376), ('b', 412, 399), ('c', 435, 423), ('d', 465, 446)):
        W2C_ITEMS += [
            cell('12%s_code_%s' % (line, part), (x + 18, y), '12' + line, caption_at=(x + 18, top),
                 note='code part; the divider runs only from under the caption down'),
            cell('12%s_amount_%s' % (line, part), (x + 100, y), None, caption='', note='amount part'),
        ]
for part, x in (('prev', 35), ('corr', 168)):
    W2C_ITEMS += [
        cell('13_%s' % part, (x + 65, 400), '13', caption='13 Statutory employee / Retirement plan / Third-party sick pay',
             note='cell; marks in 13_*'),
        square('13_statutory_%s' % part, (x + 19, 411.8), 'Statutory employee'),
        square('13_retirement_%s' % part, (x + 54, 411.8), 'Retirement plan'),
        square('13_sickpay_%s' % part, (x + 94.5, 411.8), 'Third-party sick pay'),
    ]
W2C_ITEMS += (w2c_line('15_state', 511, '15 State', 'dashed rule under it')
              + w2c_line('15_id', 535, 'Employer’s state ID number', 'its own row under the state')
              + w2c_line('16', 558, '16 State wages, tips, etc.') + w2c_line('17', 581, '17 State income tax')
              + w2c_line('18', 628, '18 Local wages, tips, etc.') + w2c_line('19', 651, '19 Local income tax')
              + w2c_line('20', 675, '20 Locality name'))
W2C_ITEMS += [
    text('FORM_ID', (30, 700, 160, 716)),
    text('FORM_NAME', (200, 700, 400, 716)),
    text('COPY_CAPTION', (395, 688, 580, 700)),
]

# The W-3c, Rev. 11-2015 (later than tax year 2014's: box 9 and box 12b are
# shaded on it), written onto A4 like the W-2c: y - 50. Letter-page points.
W3C_COPIES = [('ALL', 2)]
W3C_SHIFT = {'ALL': (0.0, -50.0)}
W3C_COLS = (100, 235, 367, 497)
W3C_ITEMS = [
    text('FORM_CODE', (45, 34, 98, 50), note='scanner form code'),
    cell('a', (180, 40), 'a Tax year/Form corrected', note='"/ W-" printed between the two write-on lines'),
    cell('a_year', (140, 50), None, caption='', over={'left': 119.0, 'right': 161.0},
         note='write-on line of the year (dashed, 119-161 pt)'),
    cell('a_form', (200, 50), None, caption='', over={'left': 176.0, 'right': 224.0},
         note='write-on line after the printed "W-" (dashed line to 224 pt)'),
    cell('b', (100, 90), 'b Employer’s name'),
    cell('c_payer', (330, 100), 'c Kind of Payer', note='cell; marks in c_*'),
    cell('c_employer', (460, 100), 'Kind of Employer', note='cell; marks in c_*'),
    cell('c_sickpay', (540, 100), 'Third-party sick pay', note='cell; mark in c_sickpay_check'),
    square('c_941', (277.9, 84.7), '941/941-SS'),
    square('c_military', (312.9, 84.7), 'Military'),
    square('c_943', (347.9, 84.7), '943'),
    square('c_944', (382.9, 84.7), '944'),
    square('c_ct1', (277.9, 119.7), 'CT-1'),
    square('c_hshld', (312.9, 119.7), 'Hshld. emp.'),
    square('c_medicare', (347.9, 119.7), 'Medicare govt. emp.'),
    square('c_none', (424.9, 84.7), 'None apply'),
    square('c_501c', (466.9, 84.7), '501c non-govt.'),
    square('c_state_non501c', (424.9, 119.7), 'State/local non-501c'),
    square('c_state_501c', (466.9, 119.7), 'State/local 501c'),
    square('c_federal', (501.9, 119.7), 'Federal govt.'),
    square('c_sickpay_check', (536.9, 84.7), 'Third-party sick pay'),
    cell('d', (100, 138), 'd Number of Forms W-2c'),
    cell('e', (230, 138), 'e Employer’s Federal EIN'),
    cell('f', (360, 138), 'f Establishment number'),
    cell('g', (500, 138), 'g Employer’s state ID number'),
    cell('h', (230, 161), 'h Employer’s originally reported'),
    cell('i', (360, 161), 'i Incorrect establishment number'),
    cell('j', (500, 161), 'j Employer'),
]
for y, left, right in ((208, ('1', '1 Wages'), ('2', '2 Federal income tax withheld')),
                       (231, ('3', '3 Social security wages'), ('4', '4 Social security tax withheld')),
                       (255, ('5', '5 Medicare wages and tips'), ('6', '6 Medicare tax withheld')),
                       (278, ('7', '7 Social security tips'), ('8', '8 Allocated tips')),
                       (301, ('9', '9'), ('10', '10 Dependent care benefits')),
                       (325, ('11', '11 Nonqualified plans'), ('12a', '12a Deferred compensation')),
                       (348, ('14', '14 Inc. tax w/h by third-party sick pay payer'), ('12b', '12b')),
                       (371, ('16', '16 State wages, tips, etc.'), ('17', '17 State income tax')),
                       (395, ('18', '18 Local wages, tips, etc.'), ('19', '19 Local income tax'))):
    for (box, caption), xs in ((left, W3C_COLS[:2]), (right, W3C_COLS[2:])):
        shaded = box in ('9', '12b')
        for part, x in zip(('prev', 'corr'), xs):
            W3C_ITEMS.append(cell('%s_%s' % (box, part), (x, y), caption,
                                  note='shaded on this revision (see the README)' if shaded else ''))
W3C_ITEMS += [
    cell('explain', (300, 418), 'Explain decreases here:', note='caption at the left of the row'),
    square('adjusted_yes', (451.9, 435.6), 'Yes'),
    square('adjusted_no', (486.9, 435.6), 'No'),
    cell('date_filed', (300, 447), 'If “Yes,” give date', note='caption at the left of the row'),
    cell('contact', (150, 500), 'Employer’s contact person'),
    cell('telephone', (350, 500), 'Employer’s telephone number'),
    cell('OFFICIAL_USE', (500, 500), 'For Official Use Only', note='no entry'),
    cell('fax', (150, 523), 'Employer’s fax number'),
    cell('email', (350, 523), 'Employer’s email address'),
    text('FORM_ID', (30, 536, 160, 556)),
    text('FORM_NAME', (165, 540, 460, 556)),
]

FORMS = [
    dict(name='f1099misc', pdf='f1099msc-2011.pdf', form='1099-MISC', copies=MISC_COPIES, items=MISC_ITEMS,
         slot=(612.0, 396.0), slots=[(0.0, 0.0), (0.0, 396.0)]),
    dict(name='fw2', pdf='fw2-2011.pdf', form='W-2', copies=W2_COPIES, items=W2_ITEMS,
         slot=(612.0, 396.0), slots=[(0.0, 0.0), (0.0, 396.0)]),
    dict(name='fw3', pdf='fw3-2012.pdf', form='W-3', copies=W3_COPIES, items=W3_ITEMS,
         slot=(612.0, 792.0), slots=[(0.0, 0.0)]),
    dict(name='f1099int', pdf=None, pdfs=INT_PDFS, shift=INT_SHIFT, form='1099-INT', copies=INT_COPIES,
         items=INT_ITEMS, slot=(612.0, 396.0), slots=[(0.0, 0.0), (0.0, 396.0)]),
    dict(name='fw2c', pdf='fw2c-rev8-2014.pdf', shift=W2C_SHIFT, form='W-2c', copies=W2C_COPIES, items=W2C_ITEMS,
         slot=(612.0, 792.0), slots=[(0.0, 0.0)]),
    dict(name='fw3c', pdf='fw3c-rev11-2015.pdf', shift=W3C_SHIFT, form='W-3c', copies=W3C_COPIES, items=W3C_ITEMS,
         slot=(612.0, 792.0), slots=[(0.0, 0.0)]),
    dict(name='f1096', pdf='f1096-2014.pdf', form='1096', copies=F1096_COPIES, items=F1096_ITEMS,
         slot=(612.0, 792.0), slots=[(0.0, 0.0)]),
]


# ---------------------------------------------------------------- measuring
ARROWS = {'䊳': '►'}


def clean_words(page):
    """Word list with arrow glyphs named and big graphic glyphs dropped."""
    out = []
    ws = sorted(page.words, key=lambda w: (w[1], w[0]))
    for i, (x0, y0, x1, y1, t) in enumerate(ws):
        if y1 - y0 > 30:          # the large arrow pictures beside "Kind of Payer/Employer"
            continue
        t = ARROWS.get(t, t)
        if t == 'a' and (y1 - y0) < 5.5:
            # a small 'a' glyph from the dingbat font is the printed ► arrow
            prev = [w for w in ws if abs(w[1] - y0) < 2.5 and 0 <= x0 - w[2] < 5 and len(w[4]) > 1]
            if prev:
                t = '►'
        out.append((x0, y0, x1, y1, t))
    return out


def reading_order(ws):
    ws = sorted(ws, key=lambda w: (w[1], w[0]))
    lines = []
    for w in ws:
        if lines and abs(w[1] - lines[-1][0][1]) <= 3.0:
            lines[-1].append(w)
        else:
            lines.append([w])
    return [sorted(l, key=lambda w: w[0]) for l in lines]


def words_in(ws, r, drop_dollar=True):
    x0, y0, x1, y1 = r
    sel = [w for w in ws if x0 <= (w[0] + w[2]) / 2 <= x1 and y0 <= (w[1] + w[3]) / 2 <= y1]
    if drop_dollar:
        sel = [w for w in sel if w[4] != '$']
    return sel


def join_text(ws):
    return ' '.join(' '.join(w[4] for w in line) for line in reading_order(ws))


class Grid:
    def __init__(self, page):
        self.page = page
        self.h = self._drop_doubled([r for r in page.hrules() if r['x2'] - r['x1'] > 3], 'y1', 'x1', 'x2')
        self.v = self._drop_doubled([r for r in page.vrules() if r['y2'] - r['y1'] > 3], 'x1', 'y1', 'y2')
        self.words = clean_words(page)

    @staticmethod
    def _drop_doubled(rules, pos, a, b):
        """Drop heavy rules (emphasis frames, corner marks) that run alongside a thin rule
        within 1.5 pt: the box edge is the thin rule."""
        thin = [r for r in rules if r['w'] < 1.5]
        keep = []
        for r in rules:
            if r['w'] >= 1.5 and any(abs(t[pos] - r[pos]) <= 1.5 and t[a] < r[b] and r[a] < t[b] for t in thin):
                continue
            keep.append(r)
        return keep

    def find(self, px, py, tol=0.6):
        left = [r['x1'] for r in self.v if r['x1'] <= px and r['y1'] - tol <= py <= r['y2'] + tol]
        right = [r['x1'] for r in self.v if r['x1'] > px and r['y1'] - tol <= py <= r['y2'] + tol]
        top = [r['y1'] for r in self.h if r['y1'] <= py and r['x1'] - tol <= px <= r['x2'] + tol]
        bottom = [r['y1'] for r in self.h if r['y1'] > py and r['x1'] - tol <= px <= r['x2'] + tol]
        return dict(left=max(left) if left else None, right=min(right) if right else None,
                    top=max(top) if top else None, bottom=min(bottom) if bottom else None)

    def resolve(self, edge, px, py, side=None):
        if isinstance(edge, (int, float)):
            return float(edge)
        kind = edge[0]
        if kind == 'hline':   # the row line near this height; prefer one crossing px
            near = [r for r in self.h if abs(r['y1'] - edge[1]) < 1.5]
            crossing = [r for r in near if r['x1'] - 0.6 <= px <= r['x2'] + 0.6]
            pick = crossing or near
            if not pick:
                raise LookupError('no row line near y=%s' % edge[1])
            return min(pick, key=lambda r: abs(r['y1'] - edge[1]))['y1']
        if kind == 'hend':    # right end of the row line at this height (form's ruled edge)
            near = [r for r in self.h if abs(r['y1'] - edge[1]) < 1.5]
            return max(r['x2'] for r in near)
        if kind == 'hseg':    # end of the row-line segment under the point (write-on lines)
            seg = [r for r in self.h if abs(r['y1'] - edge[1]) < 1.5 and r['x1'] <= px <= r['x2']]
            if not seg:
                raise LookupError('no line segment at y=%s under x=%s' % (edge[1], px))
            return seg[0]['x1'] if side == 'left' else seg[0]['x2']
        if kind == 'word':    # left edge of a caption word less the caption inset
            w = [w for w in self.words if w[4] == edge[1] and abs((w[1] + w[3]) / 2 - edge[2]) < 3]
            if not w:
                raise LookupError('caption word %r not found' % edge[1])
            return w[0][0] - CAPTION_INSET
        if kind == 'wordend':  # right edge of a word (the arrow after a caption)
            anchor = [w for w in self.words if w[4] == edge[3] and abs((w[1] + w[3]) / 2 - edge[2]) < 3]
            w = [w for w in self.words if w[4] == edge[1] and abs((w[1] + w[3]) / 2 - edge[2]) < 3
                 and anchor and 0 <= w[0] - anchor[0][2] < 5]
            if not w:
                raise LookupError('word %r after %r not found' % (edge[1], edge[3]))
            return w[0][2] + 1.0
        raise ValueError(edge)

    def cell(self, item):
        px, py = item['at']
        e = self.find(px, py)
        used = []
        for side, edge in item['over'].items():
            if e[side] is not None and side in ('left', 'right', 'top', 'bottom'):
                # a rule is there: only override when the edge is not a fallback ('hline'/'word'),
                # i.e. keep the ruled edge on copies that have it
                if isinstance(edge, tuple) and edge[0] in ('hline', 'word'):
                    ruled = e[side]
                    alt = self.resolve(edge, px, py, side)
                    # take the fallback only when it lies nearer to the point than the rule found
                    if side in ('left', 'top') and alt > ruled + 0.5 or side in ('right', 'bottom') and alt < ruled - 0.5:
                        e[side] = alt
                        used.append(side)
                    continue
            e[side] = self.resolve(edge, px, py, side)
            used.append(side)
        missing = [k for k, v in e.items() if v is None]
        if missing:
            raise LookupError('%s: no rule %s of %s' % (item['id'], missing, item['at']))
        r = (e['left'], e['top'], e['right'], e['bottom'])
        cap = join_text(words_in(self.words, r))
        return r, cap, used

    def square(self, item):
        px, py = item['at']
        c = [s for s in self.page.squares if s[0] - 3 <= px <= s[2] + 3 and s[1] - 3 <= py <= s[3] + 3]
        if not c:
            return None
        return min(c, key=lambda s: abs((s[0] + s[2]) / 2 - px) + abs((s[1] + s[3]) / 2 - py))

    def text(self, item):
        ws = words_in(self.words, item['region'], drop_dollar=False)
        if item['block'] is not None:
            blocks, cur = [], []
            for line in reading_order(ws):
                if cur and line[0][1] - max(w[3] for w in cur) > 13.0:
                    blocks.append(cur)
                    cur = []
                cur.extend(line)
            if cur:
                blocks.append(cur)
            ws = blocks[item['block']] if item['block'] < len(blocks) else []
        boxes = [w[:4] for w in ws]
        if item['shapes']:
            x0, y0, x1, y1 = item['region']
            boxes += [c for c in self.page.curves if x0 <= c[0] and c[2] <= x1 and y0 <= c[1] and c[3] <= y1]
        if not boxes:
            return None, ''
        r = (min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes), max(b[3] for b in boxes))
        return r, join_text(ws)


def in_copies(item, copy):
    return item['copies'] is None or copy in item['copies'].split()


def measure_form(form, forms_dir):
    """Returns {item_id: {copy: (rect_pt, caption, note)}} and the outline per copy."""
    res, outline = {}, {}
    for copy, pno in form['copies']:
        pdf, (dx, dy) = form.get('pdfs', {}).get(copy, form['pdf']), form.get('shift', {}).get(copy, (0.0, 0.0))
        page = Page(os.path.join(forms_dir, pdf), pno)
        page.shift(dx, dy)
        g = Grid(page)
        thin = [r for r in g.h + g.v if r['w'] < 1.5 and max(r['x2'] - r['x1'], r['y2'] - r['y1']) > 20]
        outline[copy] = (min(r['x1'] for r in thin), min(r['y1'] for r in thin),
                         max(r['x2'] for r in thin), max(r['y2'] for r in thin))
        for it in form['items']:
            if not in_copies(it, copy):
                continue
            note = it['note']
            if it['kind'] == 'cell':
                r, cap, used = g.cell(it)
                if it['expect'] and not cap.replace('’', "'").startswith(it['expect'].replace('’', "'")[:12]):
                    print('WARNING %s copy %s %s: caption %r, expected %r' % (form['name'], copy, it['id'], cap, it['expect']),
                          file=sys.stderr)
                if used and 'no rule' not in note and 'Copy A ruled' not in note:
                    note = (note + '; ' if note else '') + ('no rule on this copy at the %s edge (taken from the same row line as on Copy A)'
                                                        % '/'.join(used))
            elif it['kind'] == 'square':
                r = g.square(it)
                if r is None:
                    print('WARNING %s copy %s: no check box for %s' % (form['name'], copy, it['id']), file=sys.stderr)
                    continue
                cap = it['caption']
                note = ((note + '; ') if note else '') + 'check box'
            else:
                r, cap = g.text(it)
                if r is None:
                    print('WARNING %s copy %s: no text for %s' % (form['name'], copy, it['id']), file=sys.stderr)
                    continue
                note = ((note + '; ') if note else '') + 'printed text extent'
            if it.get('caption_at'):
                # caption read from the whole box row (the code/amount divider starts below it),
                # without the small vertical "Code" lettering
                r2, cap2, _ = g.cell(dict(it, at=it['caption_at'], over={}))
                cap = join_text([w for w in words_in(g.words, r2) if not (len(w[4]) == 1 and w[2] - w[0] < 3)])
            if it.get('caption') and not it.get('shapes'):
                norm = lambda t: t.strip('()“”.,')
                have = {norm(p) for w in g.words for p in w[4].split('/')}
                lost = [t for t in it['caption'].replace('/', ' ').split()
                        if norm(t) not in have and t not in ('►', '...')]
                if lost:
                    print('WARNING %s copy %s %s: caption words not printed: %s' % (form['name'], copy, it['id'], lost),
                          file=sys.stderr)
            if it.get('caption') is not None:
                cap = it['caption']
            res.setdefault(it['id'], {})[copy] = (r, cap, note)
    return res, outline


def tw(v):
    return int(round(v * TWIPS))


def rect_tw(r, slot_off):
    x0, y0, x1, y1 = r
    ox, oy = slot_off
    return (tw(x0 - ox), tw(y0 - oy), tw(x1 - x0), tw(y1 - y0))


def group_copies(per_copy, order):
    """Group copies whose rectangles agree within SAME_TOL twips and whose captions match."""
    groups = []
    for c in order:
        if c not in per_copy:
            continue
        rt = per_copy[c]['tw']
        for g in groups:
            ref = per_copy[g[0]]
            if all(abs(a - b) <= SAME_TOL for a, b in zip(ref['tw'], rt)) and ref['cap'] == per_copy[c]['cap']:
                g.append(c)
                break
        else:
            groups.append([c])
    return groups


def write_csv(form, res, outline, out_dir):
    order = [c for c, _ in form['copies']]
    sw, sh = tw(form['slot'][0]), tw(form['slot'][1])
    rows = []
    # the outline first: it shows how far copies agree overall
    per = {c: dict(tw=rect_tw(outline[c], (0, 0)), cap='', note='') for c in order}
    for g in group_copies(per, order):
        rows.append([form['form'], label(g, order), sw, sh, 'FORM_OUTLINE', ''] + list(per[g[0]]['tw']) +
                    ['; '.join(p for p in ('extent of the ruled form (outer rules)', spread(per, g)) if p)])
    for it in form['items']:
        if it['id'] not in res:
            continue
        per = {}
        for c, (r, cap, note) in res[it['id']].items():
            per[c] = dict(tw=rect_tw(r, form['slots'][0]), cap=cap, note=note)
        for g in group_copies(per, order):
            notes = {}
            for c in g:
                notes.setdefault(per[c]['note'], []).append(c)
            if len(notes) == 1:
                note = per[g[0]]['note']
            else:
                note = ' | '.join('%s: %s' % ('/'.join(cs), n or 'all edges ruled') for n, cs in notes.items())
            rows.append([form['form'], label(g, order), sw, sh, it['id'], per[g[0]]['cap']] + list(per[g[0]]['tw']) +
                        ['; '.join(p for p in (note, spread(per, g)) if p)])
    path = os.path.join(out_dir, form['name'] + '.csv')
    with open(path, 'w', newline='') as f:
        w = csv.writer(f)
        w.writerow(['form', 'copy', 'slot_w', 'slot_h', 'box_id', 'caption_as_printed',
                    'x_twips', 'y_twips', 'w_twips', 'h_twips', 'notes'])
        w.writerows(rows)
    return path, rows


def label(g, order):
    if len(order) > 1 and len(g) == len(order):
        return 'ALL'
    return '/'.join(g)


def spread(per, g):
    if len(g) < 2:
        return ''
    d = max(abs(per[c]['tw'][i] - per[g[0]]['tw'][i]) for c in g for i in range(4))
    return ('copies differ by up to %d twips' % d) if d else ''


# ---------------------------------------------------------------- overlay
def overlay(form, res, forms_dir, out_dir, dpi=150):
    os.makedirs(out_dir, exist_ok=True)
    k = dpi / 72.0
    for copy, pno in form['copies']:
        pdf, (dx, dy) = form.get('pdfs', {}).get(copy, form['pdf']), form.get('shift', {}).get(copy, (0.0, 0.0))
        base = os.path.join(out_dir, '%s-%s-p%d' % (form['name'], copy, pno))
        subprocess.run(['pdftoppm', '-r', str(dpi), '-f', str(pno), '-l', str(pno), '-singlefile', '-png',
                        os.path.join(forms_dir, pdf), base], check=True)
        draw = []
        for it in form['items']:
            if it['id'] not in res or copy not in res[it['id']]:
                continue
            (x0, y0, x1, y1), _, _ = res[it['id']][copy]
            x0, y0, x1, y1 = x0 - dx, y0 - dy, x1 - dx, y1 - dy
            col = {'cell': 'blue', 'square': 'green', 'text': 'orange'}[it['kind']]
            inset = 1.5 if it['kind'] == 'cell' else 0
            draw += ['-fill', 'none', '-stroke', col, '-strokewidth', '1',
                     '-draw', 'rectangle %d,%d %d,%d' % (x0 * k + inset, y0 * k + inset, x1 * k - inset, y1 * k - inset)]
            if it['kind'] == 'cell':
                draw += ['-stroke', 'none', '-fill', 'blue', '-pointsize', '11',
                         '-draw', "text %d,%d '%s'" % (x1 * k - 6 - 6.2 * len(it['id']), y1 * k - 4, it['id'])]
        subprocess.run(['convert', base + '.png'] + draw + [base + '-overlay.png'], check=True)
        os.remove(base + '.png')


def main():
    ap = argparse.ArgumentParser()
    here = os.path.dirname(os.path.abspath(__file__))
    ap.add_argument('--forms', default='../official')
    ap.add_argument('--out', default=os.path.dirname(here))
    ap.add_argument('--overlay', default=None)
    ap.add_argument('--dump', action='store_true', help='print page-point rectangles per copy')
    a = ap.parse_args()
    for form in FORMS:
        res, outline = measure_form(form, a.forms)
        path, rows = write_csv(form, res, outline, a.out)
        print('%s: %d rows' % (path, len(rows)))
        if a.dump:
            for it in form['items']:
                for c, (r, cap, note) in res.get(it['id'], {}).items():
                    print('  %-4s %-18s %7.2f %7.2f %7.2f %7.2f  %s' % ((c, it['id']) + r + (cap[:60],)))
        if a.overlay:
            overlay(form, res, a.forms, a.overlay)


if __name__ == '__main__':
    main()
