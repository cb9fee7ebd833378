#!/usr/bin/env bash
# Open-to-painted time, Kelvaro against LibreCAD 2.2 (Debian), on the same drawings, interleaved,
# under one Xvfb (1600x1000x24): from starting the program with the drawing on its command line
# until the drawing is on screen.
#
# usage: bench/openVsLibreCAD.sh [SIZES] [RUNS]   (default: "1000 10000 100000" 5)
#   env: KELVARO_BUILD  an optimised build folder (RelWithDebInfo, the project's default) with
#                       app/Kelvaro, platform/tools/regsvr/regsvr and displaylist/libVyntra.so
#                       (default: build/ of the checkout this script is in)
#        WORK           scratch folder for drawings, samples, screenshots (default $TMPDIR/open_vs_librecad)
#        MIXES          "thirds texts" (default): mixDrawings.py's two mixes
#        CORES          a taskset list (e.g. 0-3) both programs are pinned to (default: none)
# The Debian packages it needs (librecad, xvfb, gcc, imagemagick, libx11-dev, libxext-dev,
# libxtst-dev) are installed when missing.
#
# Both programs get the same window and settings (bench/besideLibreCAD.sh, which this script
# sources). openPaintSampler (C, built here) starts the program and every ~50 ms
# notes whether the main window is viewable and counts the white pixels (the entities: both draw
# them pure white on a black canvas) in the canvas region, in 8 x 8 tiles. Per run:
#   visible = first sample with the main window viewable (>= 400 px wide, title = program's name)
#   painted = first sample from which on every sample's tile counts differ from the final frame's
#             by at most 10% of the final white-pixel count (so >= 90% of the final drawing, in place)
#   RSS     = VmHWM of the program's process just before it is closed (SIGTERM)
# Runs alternate Kelvaro / LibreCAD (odd runs Kelvaro first, even runs LibreCAD first); the table
# shows medians. The last run of the largest size with texts saves a screenshot of each program.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
sizes=${1:-"1000 10000 100000"}
runs=${2:-5}
work=${WORK:-${TMPDIR:-/tmp}/open_vs_librecad}
mixes=${MIXES:-"thirds texts"}
# shellcheck source=bench/besideLibreCAD.sh
source "$here/besideLibreCAD.sh"
beside_setup

largest=$(echo "$sizes" | tr ' ' '\n' | sort -n | tail -1)
run_one() {  # program size mix run
  local prog=$1 n=$2 mix=$3 r=$4 stem out shot="" ext=klv
  stem=$(beside_stem "$n" "$mix")
  out="$work/raw/${prog}_${stem}_$r.txt"
  if [ "$n" = "$largest" ] && [ "$mix" = texts ] && [ "$r" = "$runs" ]; then shot="$work/shots/${prog}_${stem}.ppm"; fi
  [ "$prog" = librecad ] && ext=dxf
  beside_run "$prog" "$work/d/$stem.$ext" "$out" SAMPLER_STABLE_MS=$((3000 + n / 50)) SAMPLER_SHOT="$shot"
  if [ -n "$shot" ] && [ -f "$shot" ]; then convert "$shot" "${shot%.ppm}.png" && rm -f "$shot"; fi
}

beside_header
beside_rounds

python3 - "$work" "$runs" "$sizes" "$mixes" <<'EOF'
import statistics, sys, os
work, runs, sizes, mixes = sys.argv[1], int(sys.argv[2]), sys.argv[3].split(), sys.argv[4].split()

def analyse(path):
    samples, end = [], None
    for line in open(path):
        f = line.split()
        if f[0] == 'S':
            samples.append((float(f[1]), int(f[2]), int(f[3]), [int(v) for v in f[4:]]))
        elif f[0] == 'END':
            end = (float(f[1]), float(f[2]), int(f[3]))
    final = samples[-1]
    painted = None
    if final[2] > 0:
        limit = 0.1 * final[2]
        for i in range(len(samples) - 1, -1, -1):  # walk back while the frame is within 10% of the final one
            if sum(abs(a - b) for a, b in zip(samples[i][3], final[3])) > limit:
                break
            painted = samples[i][0]
    return dict(visible=end[0] if end[0] >= 0 else None, titled=end[1] if end[1] >= 0 else None,
                painted=painted, rss=end[2] / 1024, ink=final[2], samples=len(samples))

def med(vals):
    vals = [v for v in vals if v is not None]
    return statistics.median(vals) if vals else None

def s(v, unit=1000.0, fmt='{:.2f}'):
    return '-' if v is None else fmt.format(v / unit)

rows = []
with open(os.path.join(work, 'runs.csv'), 'w') as csv:
    csv.write('program,n,mix,run,visible_ms,titled_ms,painted_ms,rss_mb,final_white_px,samples\n')
    for n in sizes:
        for mix in mixes:
            stem = f'draw{n}' + ('_txt' if mix == 'texts' else '')
            res = {}
            for prog in ('kelvaro', 'librecad'):
                res[prog] = []
                for r in range(1, runs + 1):
                    a = analyse(os.path.join(work, 'raw', f'{prog}_{stem}_{r}.txt'))
                    res[prog].append(a)
                    csv.write(f"{prog},{n},{mix},{r},{a['visible']},{a['titled']},{a['painted']},{a['rss']:.1f},{a['ink']},{a['samples']}\n")
            k = {key: med([a[key] for a in res['kelvaro']]) for key in ('visible', 'painted', 'rss')}
            l = {key: med([a[key] for a in res['librecad']]) for key in ('visible', 'painted', 'rss')}
            kp = [a['painted'] for a in res['kelvaro'] if a['painted'] is not None]
            lp = [a['painted'] for a in res['librecad'] if a['painted'] is not None]
            ratio = '-' if not (k['painted'] and l['painted']) else f"{k['painted'] / l['painted']:.2f}"
            span = lambda v: f"{s(min(v))}-{s(max(v))}" if v else '-'
            rows.append(f"| {int(n):,} | {mix} | {s(k['visible'])} | {s(k['painted'])} ({span(kp)}) | "
                        f"{s(k['rss'], 1, '{:.0f}')} | {s(l['visible'])} | {s(l['painted'])} ({span(lp)}) | "
                        f"{s(l['rss'], 1, '{:.0f}')} | {ratio} |")
print(f'\nmedians of {runs} runs each, seconds from start (painted: median (min-max)); RSS = peak (VmHWM), MiB')
print('| N | mix | Kelvaro visible | Kelvaro painted | Kelvaro RSS | LibreCAD visible | LibreCAD painted | LibreCAD RSS | painted K/L |')
print('|---|---|---|---|---|---|---|---|---|')
print('\n'.join(rows))
print(f'\nper run: {work}/runs.csv; samples: {work}/raw/; screenshots: {work}/shots/')
EOF
