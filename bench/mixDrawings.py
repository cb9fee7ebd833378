#!/usr/bin/env python3
"""Generate the same synthetic drawing as a DXF (for LibreCAD) and as a .klv (for Kelvaro).

Two mixes: without texts and with texts.

usage: mixDrawings.py N OUTDIR [MIX]
  MIX thirds (default): OUTDIR/drawN.dxf, OUTDIR/drawN.klv -- one third each lines, circles, arcs.
  MIX texts:            OUTDIR/drawN_txt.dxf, OUTDIR/drawN_txt.klv -- 70% lines, 10% arcs,
                        10% circles, 10% single-line texts of 5-15 characters, height 2.5-5 mm,
                        left/bottom justified, unrotated (Kelvaro: Font Arial, its default;
                        DXF: TEXT entities in style STANDARD, LibreCAD's default font).
  MIX both:             both of the above.
Deterministic (the same bytes for the same N and MIX on every run), spread over a 1000 x 700 mm
field. Each file is written whole under a temporary name (.part) and then renamed, the .klv last.
"""
import math, random, sys, os

TEXT_CHARS = 'ABCDEFGHJKLMNPRSTUVWXYZ0123456789abcdefghijkmnoprstuvwxyz-./ '


def entities(n, mix):
    rnd = random.Random(12345)
    ents = []
    for i in range(n):
        x, y = rnd.uniform(0, 1000), rnd.uniform(0, 700)
        if mix == 'thirds':
            k = 'LCA'[i % 3]
        else:  # texts: a fixed pattern of 10 gives exactly 70/10/10/10 per ten entities
            k = 'LLLALLCLLT'[i % 10]
        if k == 'L':
            a, l = rnd.uniform(0, 2 * math.pi), rnd.uniform(1, 40)
            ents.append(('L', x, y, x + l * math.cos(a), y + l * math.sin(a)))
        elif k == 'C':
            ents.append(('C', x, y, rnd.uniform(0.5, 20)))
        elif k == 'A':
            ents.append(('A', x, y, rnd.uniform(0.5, 20), rnd.uniform(0, 360), rnd.uniform(0, 360)))
        else:
            length = rnd.randint(5, 15)
            # no blank at either end (Kelvaro's writer trims attribute values)
            s = (rnd.choice(TEXT_CHARS[:-1]) + ''.join(rnd.choice(TEXT_CHARS) for _ in range(length - 2))
                 + rnd.choice(TEXT_CHARS[:-1]))
            ents.append(('T', x, y, rnd.uniform(2.5, 5.0), s))
    return ents


def g(v):
    return repr(round(v, 6))


# Each file: its head, one text per entity by kind, its tail.
DXF = ('0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n', {
    'L': lambda e: f'0\nLINE\n8\n0\n10\n{g(e[1])}\n20\n{g(e[2])}\n30\n0.0\n11\n{g(e[3])}\n21\n{g(e[4])}\n31\n0.0\n',
    'C': lambda e: f'0\nCIRCLE\n8\n0\n10\n{g(e[1])}\n20\n{g(e[2])}\n30\n0.0\n40\n{g(e[3])}\n',
    'A': lambda e: f'0\nARC\n8\n0\n10\n{g(e[1])}\n20\n{g(e[2])}\n30\n0.0\n40\n{g(e[3])}\n50\n{g(e[4])}\n51\n{g(e[5])}\n',
    'T': lambda e: f'0\nTEXT\n8\n0\n10\n{g(e[1])}\n20\n{g(e[2])}\n30\n0.0\n40\n{g(e[3])}\n1\n{e[4]}\n7\nSTANDARD\n',
}, '0\nENDSEC\n0\nEOF\n')


def klv_arc(e):
    # an arc: centre, start and end points; a circle is one whose start and end are one rim point
    cx, cy, r, a1, a2 = e[1:]
    sx, sy = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    ex, ey = cx + r * math.cos(math.radians(a2)), cy + r * math.sin(math.radians(a2))
    return (f'<Entity EntityType="3001" Point1_x="{g(cx)}" Point1_y="{g(cy)}" Colour="7" LineStyle="0" '
            f'Point2_x="{g(sx)}" Point2_y="{g(sy)}" Point3_x="{g(ex)}" Point3_y="{g(ey)}"/>')


def klv_circle(e):
    x, y, r = e[1:]
    return (f'<Entity EntityType="3001" Point1_x="{g(x)}" Point1_y="{g(y)}" Colour="7" LineStyle="0" '
            f'Point2_x="{g(x + r)}" Point2_y="{g(y)}" Point3_x="{g(x + r)}" Point3_y="{g(y)}"/>')


KLV = ('<Kelvaro Version="1.0"><Drawing><SheetSize>A0</SheetSize><Orientation>1</Orientation>'
       '<SheetScale>1</SheetScale></Drawing><Entities>', {
    'L': lambda e: (f'<Entity EntityType="3003" Point1_x="{g(e[1])}" Point1_y="{g(e[2])}" Colour="7" LineStyle="0" '
                    f'Point2_x="{g(e[3])}" Point2_y="{g(e[4])}"/>'),
    'C': klv_circle,
    'A': klv_arc,
    # a text (type 3014): its attributes in the order the drawing file writes them
    'T': lambda e: (f'<Entity EntityType="3014" Point1_x="{g(e[1])}" Point1_y="{g(e[2])}" Colour="7" Text="{e[4]}" '
                    f'Height="{g(e[3])}" Font="Arial" Bold="False" Italic="False" HorJust="0" VerJust="0" '
                    'Rotation="0" WidthFactor="1"/>'),
}, '</Entities></Kelvaro>')


def write(n, out, mix):
    ents = entities(n, mix)
    stem = f'draw{n}' if mix == 'thirds' else f'draw{n}_txt'
    paths = [os.path.join(out, stem + ext) for ext in ('.dxf', '.klv')]
    for path, (head, texts, tail) in zip(paths, (DXF, KLV)):
        with open(path + '.part', 'w') as f:
            f.write(head)
            for e in ents:
                f.write(texts[e[0]](e))
            f.write(tail)
    # Whole files only, the .klv last: a drawing whose .klv is there is there in both forms.
    for path in paths:
        os.replace(path + '.part', path)


if __name__ == '__main__':
    n, out = int(sys.argv[1]), sys.argv[2]
    mix = sys.argv[3] if len(sys.argv) > 3 else 'thirds'
    os.makedirs(out, exist_ok=True)
    for m in (['thirds', 'texts'] if mix == 'both' else [mix]):
        write(n, out, m)
