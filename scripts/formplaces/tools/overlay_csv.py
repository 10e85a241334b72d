#!/usr/bin/env python3
"""Draw the rectangles of a measurements CSV over a rendered page (checks the CSV itself).

    python3 overlay_csv.py CSV PDF PAGE COPY OUT.png [--slot-x TWIPS --slot-y TWIPS] [--dpi 100]

Rows apply to COPY when their copy column is ALL or lists COPY (e.g. "1/B/2").
The slot offset (default 0,0 = slot 1) is added to every rectangle.
"""
import argparse
import csv
import os
import subprocess
import tempfile

ap = argparse.ArgumentParser()
ap.add_argument('csv'); ap.add_argument('pdf'); ap.add_argument('page', type=int)
ap.add_argument('copy'); ap.add_argument('out')
ap.add_argument('--slot-x', type=int, default=0); ap.add_argument('--slot-y', type=int, default=0)
ap.add_argument('--dpi', type=int, default=100)
a = ap.parse_args()
k = a.dpi / 1440.0  # pixels per twip
with tempfile.TemporaryDirectory() as tmp:
    base = os.path.join(tmp, 'p')
    subprocess.run(['pdftoppm', '-r', str(a.dpi), '-f', str(a.page), '-l', str(a.page), '-singlefile', '-png',
                    a.pdf, base], check=True)
    draw = ['-fill', 'none', '-strokewidth', '1']
    for r in csv.DictReader(open(a.csv)):
        if r['copy'] != 'ALL' and a.copy not in r['copy'].split('/'):
            continue
        x, y = int(r['x_twips']) + a.slot_x, int(r['y_twips']) + a.slot_y
        w, h = int(r['w_twips']), int(r['h_twips'])
        col = 'green' if 'check box' in r['notes'] else 'orange' if 'printed text' in r['notes'] else 'blue'
        draw += ['-stroke', col, '-draw', 'rectangle %d,%d %d,%d' % (x * k + 1, y * k + 1, (x + w) * k - 1, (y + h) * k - 1)]
    subprocess.run(['convert', base + '.png'] + draw + [a.out], check=True)
print(a.out)
