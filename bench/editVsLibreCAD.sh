#!/usr/bin/env bash
# Save, Select All, Delete, Undo and Redo of a whole drawing, Kelvaro against LibreCAD 2.2 (Debian), on
# the same drawings, interleaved, under one Xvfb (1600x1000x24), both programs pinned to the same
# cores.
#
# usage: bench/editVsLibreCAD.sh [SIZES] [RUNS]   (default: "100000 300000" 3)
#   env: KELVARO_BUILD  an optimised build folder (as for openVsLibreCAD.sh)
#        WORK           scratch folder (default $TMPDIR/edit_vs_librecad)
#        MIXES          "thirds texts" (default): mixDrawings.py's two mixes
#        CORES          the taskset list both programs are pinned to (default 0-3)
# The Debian packages it needs are those of openVsLibreCAD.sh; both share bench/besideLibreCAD.sh
# (the window, settings and Xvfb).
#
# Per run a fresh copy of the drawing (the .klv for Kelvaro, the .dxf for LibreCAD) is opened;
# openPaintSampler waits until it is on screen and still, clicks on an empty spot of the canvas
# (the keyboard focus), moves the pointer off the window, then types one step after another; a
# step is over once it has changed the canvas (save: written the file) and the canvas has been
# still for 3 s + N/50 ms since:
#   save    Ctrl+S, timed from the key press to the drawing's file written (inotify: closed after
#           writing, or renamed onto it; the last such event)
#   select  Ctrl+A (Select All), timed to the last change of the canvas
#   delete  the Delete key, timed to the last change of the canvas (Kelvaro's Delete key runs the
#           same handler as Edit > Delete)
#   undo    Ctrl+Z, timed to the last change of the canvas
#   redo    Kelvaro's Ctrl+Y, LibreCAD's Ctrl+Shift+Z (each program's Redo key), timed to the last
#           change of the canvas
# A Kelvaro run whose Delete leaves more than a tenth of the ink on the canvas (its sheet border
# stays), or whose Undo does not bring back the drawing's pixels, is marked in runs.csv. Runs
# alternate Kelvaro / LibreCAD (odd runs Kelvaro first); the table shows medians (min-max) and the
# ratios K/L of the medians.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
sizes=${1:-"100000 300000"}
runs=${2:-3}
work=${WORK:-${TMPDIR:-/tmp}/edit_vs_librecad}
mixes=${MIXES:-"thirds texts"}
export CORES=${CORES:-0-3}
# shellcheck source=bench/besideLibreCAD.sh
source "$here/besideLibreCAD.sh"
beside_setup
mkdir -p "$work/run"

# An empty spot of each canvas: left of the drawing, inside the canvas.
kelvaro_click="90 500"
librecad_click="110 500"

run_one() {  # program size mix run
  local prog=$1 n=$2 mix=$3 r=$4 stem ext=klv click=$kelvaro_click redo=ctrl+y
  stem=$(beside_stem "$n" "$mix")
  [ "$prog" = librecad ] && ext=dxf click=$librecad_click redo=ctrl+shift+z
  rm -rf "$work/run" && mkdir -p "$work/run"
  cp "$work/d/$stem.$ext" "$work/run/"
  beside_run "$prog" "$work/run/$stem.$ext" "$work/raw/${prog}_${stem}_$r.txt" \
    SAMPLER_STABLE_MS=$((3000 + n / 50)) SAMPLER_STEP_QUIET_MS=$((3000 + n / 50)) SAMPLER_CLICK="$click" \
    SAMPLER_STEPS="save=ctrl+s select=ctrl+a delete=Delete undo=ctrl+z redo=$redo" SAMPLER_SAVED="$work/run/$stem.$ext"
}

beside_header
beside_rounds
rm -rf "$work/run"

python3 - "$work" "$runs" "$sizes" "$mixes" <<'EOF'
import statistics, sys, os
work, runs, sizes, mixes = sys.argv[1], int(sys.argv[2]), sys.argv[3].split(), sys.argv[4].split()
STEPS = ('save', 'select', 'delete', 'undo', 'redo')

def analyse(path):
    steps, opened = {}, None
    for line in open(path):
        f = line.split()
        if f[0] == 'S':
            opened = int(f[3])  # the ink of the last sample of the open
        elif f[0] == 'STEP':
            change, written, before, after = float(f[2]), float(f[3]), int(f[4]), int(f[5])
            t = written if f[1] == 'save' else change
            steps[f[1]] = dict(ms=t if t >= 0 else None, before=before, after=after)
    return steps, opened

def med(v):
    v = [x for x in v if x is not None]
    return statistics.median(v) if v else None

def s(v):
    return '-' if v is None else f'{v / 1000:.2f}'

rows = []
with open(os.path.join(work, 'runs.csv'), 'w') as csv:
    csv.write('program,n,mix,run,' + ','.join(f'{k}_ms' for k in STEPS) + ',opened_ink,deleted_ink,undone_ink,redone_ink,note\n')
    for n in sizes:
        for mix in mixes:
            stem = f'draw{n}' + ('_txt' if mix == 'texts' else '')
            times = {}
            for prog in ('kelvaro', 'librecad'):
                times[prog] = {k: [] for k in STEPS}
                for r in range(1, runs + 1):
                    steps, opened = analyse(os.path.join(work, 'raw', f'{prog}_{stem}_{r}.txt'))
                    for k in STEPS:
                        times[prog][k].append(steps.get(k, {}).get('ms'))
                    d, u, e = steps.get('delete', {}), steps.get('undo', {}), steps.get('redo', {})
                    note = ''
                    # Kelvaro's sheet border stays after the delete; its Undo shows the drawing
                    # unselected; its Redo leaves what the delete left.
                    if prog == 'kelvaro' and ((d.get('after') or 0) * 10 > (opened or 0) or u.get('after') != opened or
                                              e.get('after') != d.get('after')):
                        note = 'not deleted, not as opened after the undo, or not as deleted after the redo'
                    csv.write(f"{prog},{n},{mix},{r}," + ','.join(str(times[prog][k][-1]) for k in STEPS) +
                              f",{opened},{d.get('after')},{u.get('after')},{e.get('after')},{note}\n")
            cells = []
            for k in STEPS:
                kv, lv = times['kelvaro'][k], times['librecad'][k]
                km, lm = med(kv), med(lv)
                span = lambda v: f"{s(min(x for x in v if x is not None))}-{s(max(x for x in v if x is not None))}" \
                    if any(x is not None for x in v) else '-'
                ratio = f'{km / lm:.2f}' if km and lm else '-'
                cells.append(f'{s(km)} ({span(kv)}) | {s(lm)} ({span(lv)}) | {ratio}')
            rows.append(f"| {int(n):,} | {mix} | " + ' | '.join(cells) + ' |')
print(f'\nmedians of {runs} runs each, seconds from the key press (min-max); K = Kelvaro, L = LibreCAD')
print('| N | mix | ' + ' | '.join(f'{k} K | {k} L | {k} K/L' for k in STEPS) + ' |')
print('|---|---|' + '---|' * (3 * len(STEPS)))
print('\n'.join(rows))
print(f'\nper run: {work}/runs.csv; samples: {work}/raw/')
EOF
