#!/usr/bin/env python3
"""Geometry of one PDF page: ruled lines, filled areas and words.

Uses only poppler-utils (pdftocairo, pdftotext) and the Python standard library.
All coordinates are PDF points measured from the page's top-left corner.

    python3 pdfgeom.py FILE PAGE          # dump rules / fills / words
"""
import html
import os
import re
import subprocess
import sys
import tempfile

NUM = r'[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?'


def _run(args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def _matrix(attr):
    if not attr:
        return (1, 0, 0, 1, 0, 0)
    m = re.match(r'matrix\(([^)]*)\)', attr)
    if m:
        return tuple(float(v) for v in re.findall(NUM, m.group(1)))
    m = re.match(r'translate\(([^)]*)\)', attr)
    if m:
        v = [float(x) for x in re.findall(NUM, m.group(1))] + [0]
        return (1, 0, 0, 1, v[0], v[1])
    raise ValueError('unsupported transform ' + attr)


def _apply(m, x, y):
    a, b, c, d, e, f = m
    return (a * x + c * y + e, b * x + d * y + f)


def _subpaths(d):
    """Split an SVG path into subpaths of points (curves reduced to end points)."""
    toks = re.findall(r'[MLCZHVmlczhv]|' + NUM, d)
    subs, cur, i, cmd = [], [], 0, None
    pt = (0.0, 0.0)
    while i < len(toks):
        t = toks[i]
        if re.match(r'[A-Za-z]', t):
            cmd = t
            i += 1
            if cmd in 'Zz':
                if cur:
                    cur.append(cur[0])
                    subs.append((cur, True))
                    cur = []
            continue
        if cmd == 'M':
            if cur:
                subs.append((cur, False))
            pt = (float(toks[i]), float(toks[i + 1]))
            cur = [pt]
            i += 2
            cmd = 'L'
        elif cmd == 'L':
            pt = (float(toks[i]), float(toks[i + 1]))
            cur.append(pt)
            i += 2
        elif cmd == 'C':
            pt = (float(toks[i + 4]), float(toks[i + 5]))
            cur.append(('curve', pt))
            i += 6
        elif cmd == 'H':
            pt = (float(toks[i]), pt[1]); cur.append(pt); i += 1
        elif cmd == 'V':
            pt = (pt[0], float(toks[i])); cur.append(pt); i += 1
        else:
            raise ValueError('unsupported path command ' + str(cmd))
    if cur:
        subs.append((cur, False))
    return subs


def _style(st):
    out = {}
    for part in st.split(';'):
        if ':' in part:
            k, v = part.split(':', 1)
            out[k.strip()] = v.strip()
    return out


class Page:
    """rules: list of dict(x1,y1,x2,y2,w,dash,color) for horizontal/vertical strokes.
    squares: small stroked closed rectangles (check boxes) as (x0,y0,x1,y1).
    fills: filled rectangles (x0,y0,x1,y1,color).
    words: list of (x0,y0,x1,y1,text)."""

    def __init__(self, pdf, page):
        self.pdf, self.page = pdf, page
        self.rules, self.squares, self.fills, self.words, self.curves = [], [], [], [], []
        with tempfile.TemporaryDirectory() as tmp:
            svg = os.path.join(tmp, 'p.svg')
            _run(['pdftocairo', '-svg', '-f', str(page), '-l', str(page), pdf, svg])
            self._parse_svg(open(svg).read())
            htm = os.path.join(tmp, 'p.html')
            _run(['pdftotext', '-f', str(page), '-l', str(page), '-bbox', pdf, htm])
            for m in re.finditer(r'<word xMin="([^"]+)" yMin="([^"]+)" xMax="([^"]+)" yMax="([^"]+)">(.*?)</word>',
                                 open(htm, encoding='utf-8').read()):
                self.words.append(tuple(float(m.group(k)) for k in range(1, 5)) + (html.unescape(m.group(5)),))

    def _parse_svg(self, s):
        body = s.split('</defs>', 1)[1] if '</defs>' in s else s
        for m in re.finditer(r'<path([^>]*)/?>', body):
            attrs = dict(re.findall(r'([\w:-]+)="([^"]*)"', m.group(1)))
            st = _style(attrs.get('style', ''))
            mat = _matrix(attrs.get('transform'))
            scale = (abs(mat[0] * mat[3] - mat[1] * mat[2])) ** 0.5
            stroked = st.get('stroke', 'none') != 'none'
            filled = st.get('fill', 'black') != 'none'
            width = float(st.get('stroke-width', '1')) * scale
            dash = 'stroke-dasharray' in st
            color = st.get('stroke' if stroked else 'fill', '')
            for pts, closed in _subpaths(attrs.get('d', '')):
                if any(isinstance(p[0], str) for p in pts):
                    P = [_apply(mat, *(p[1] if isinstance(p[0], str) else p)) for p in pts]
                    xs = [p[0] for p in P]; ys = [p[1] for p in P]
                    # outlined lettering (e.g. a year drawn as shapes) and arrows
                    self.curves.append((min(xs), min(ys), max(xs), max(ys)))
                    continue
                P = [_apply(mat, x, y) for x, y in pts]
                xs = [p[0] for p in P]; ys = [p[1] for p in P]
                bb = (min(xs), min(ys), max(xs), max(ys))
                axis = all(abs(a[0] - b[0]) < 0.05 or abs(a[1] - b[1]) < 0.05 for a, b in zip(P, P[1:]))
                if filled and not stroked:
                    if axis and len(P) >= 4:
                        w, h = bb[2] - bb[0], bb[3] - bb[1]
                        if min(w, h) <= 1.6 and max(w, h) > 3:  # a rule drawn as a thin filled bar
                            if w >= h:
                                y = (bb[1] + bb[3]) / 2
                                self.rules.append(dict(x1=bb[0], y1=y, x2=bb[2], y2=y, w=h, dash=False, color=color, kind='bar'))
                            else:
                                x = (bb[0] + bb[2]) / 2
                                self.rules.append(dict(x1=x, y1=bb[1], x2=x, y2=bb[3], w=w, dash=False, color=color, kind='bar'))
                        else:
                            self.fills.append(bb + (color,))
                    continue
                if not stroked:
                    continue
                w, h = bb[2] - bb[0], bb[3] - bb[1]
                if closed and axis and 3 < w < 16 and 3 < h < 16:
                    self.squares.append(bb)
                    continue
                for a, b in zip(P, P[1:]):
                    if abs(a[1] - b[1]) < 0.05 and abs(a[0] - b[0]) > 0.5:
                        self.rules.append(dict(x1=min(a[0], b[0]), y1=a[1], x2=max(a[0], b[0]), y2=a[1], w=width, dash=dash, color=color, kind='h'))
                    elif abs(a[0] - b[0]) < 0.05 and abs(a[1] - b[1]) > 0.5:
                        self.rules.append(dict(x1=a[0], y1=min(a[1], b[1]), x2=a[0], y2=max(a[1], b[1]), w=width, dash=dash, color=color, kind='v'))

    def shift(self, dx, dy):
        """Moves everything on the page by (dx, dy) points: a page cropped or written onto
        another paper size is put back on the letter page."""
        if not dx and not dy:
            return
        move = lambda b: (b[0] + dx, b[1] + dy, b[2] + dx, b[3] + dy) + tuple(b[4:])
        for r in self.rules:
            r['x1'] += dx
            r['x2'] += dx
            r['y1'] += dy
            r['y2'] += dy
        self.squares = [move(b) for b in self.squares]
        self.fills = [move(b) for b in self.fills]
        self.words = [move(b) for b in self.words]
        self.curves = [move(b) for b in self.curves]

    def hrules(self):
        return [r for r in self.rules if abs(r['y1'] - r['y2']) < 0.05]

    def vrules(self):
        return [r for r in self.rules if abs(r['x1'] - r['x2']) < 0.05]


if __name__ == '__main__':
    p = Page(sys.argv[1], int(sys.argv[2]))
    print('# horizontal rules: y x1 x2 width dash')
    for r in sorted(p.hrules(), key=lambda r: (r['y1'], r['x1'])):
        print('H %8.2f %8.2f %8.2f  w=%.2f %s %s' % (r['y1'], r['x1'], r['x2'], r['w'], 'dash' if r['dash'] else '', r['kind']))
    print('# vertical rules: x y1 y2')
    for r in sorted(p.vrules(), key=lambda r: (r['x1'], r['y1'])):
        print('V %8.2f %8.2f %8.2f  w=%.2f %s %s' % (r['x1'], r['y1'], r['y2'], r['w'], 'dash' if r['dash'] else '', r['kind']))
    print('# squares')
    for s in sorted(p.squares, key=lambda s: (s[1], s[0])):
        print('S %8.2f %8.2f %8.2f %8.2f' % s)
    print('# fills')
    for f in sorted(p.fills, key=lambda f: (f[1], f[0])):
        print('F %8.2f %8.2f %8.2f %8.2f %s' % f)
    print('# curves', len(p.curves))
    if len(sys.argv) > 3:
        for w in sorted(p.words, key=lambda w: (round(w[1]), w[0])):
            print('W %8.2f %8.2f %8.2f %8.2f %s' % w)
