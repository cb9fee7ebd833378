# Sourced by the scripts that run Kelvaro and LibreCAD 2.2 (Debian) side by side under one Xvfb
# (openVsLibreCAD.sh, editVsLibreCAD.sh); not run by itself.
#
# The caller sets `here` (the bench folder), `sizes`, `runs`, `work` and `mixes`, then calls
# beside_setup. What it gives:
#   beside_setup       installs the Debian packages the runs need when missing, checks the build
#                      ($build), builds openPaintSampler, writes the drawings of each size and
#                      mix, starts one Xvfb (ended at exit, by its pid), writes both programs'
#                      settings; exports DISPLAY
#   beside_stem N MIX  the drawing's file name without extension (drawN or drawN_txt)
#   beside_run PROG DRAWING OUT [ENV=VALUE...]
#                      runs openPaintSampler on PROG (kelvaro or librecad) opening DRAWING (the
#                      .klv or the .dxf), samples into OUT (errors into OUT.err), with the
#                      variables given set for the sampler; pinned to $CORES when set
#   beside_header      prints and keeps in $work/header.txt the date, cores, load, both versions
#   beside_rounds      calls the caller's run_one PROG N MIX RUN for every size, mix and run,
#                      the programs alternating (odd runs Kelvaro first); notes the load after
#                      each size and mix in $work/loads.txt and at the end in header.txt
#
# Both programs get the same window, 1400 x 900 at (50, 30): Kelvaro through its registry (Window
# key, in twips) in a fresh KELVARO_REGISTRY_DIR per run, regsvr run first; LibreCAD through a
# fresh HOME per run whose LibreCAD.conf skips the first-run dialog (Startup/FirstLoad=0) and turns
# on CADPreferences/AutoZoomDrawing (without it LibreCAD 2.2.0 opens the file at its default view,
# not zoomed to the drawing). The canvas regions sampled are 2 px inside the canvas edges.

build=$(cd "${KELVARO_BUILD:-$here/../build}" && pwd)
kelvaro_region="75 113 1339 757"
librecad_region="94 128 1028 681"

beside_stem() {
  if [ "$2" = texts ]; then echo "draw${1}_txt"; else echo "draw$1"; fi
}

beside_setup() {
  local need=() sudo=() n f
  command -v librecad >/dev/null || need+=(librecad)
  command -v Xvfb >/dev/null || need+=(xvfb)
  command -v gcc >/dev/null || need+=(gcc)
  command -v convert >/dev/null || need+=(imagemagick)
  [ -f /usr/include/X11/Xlib.h ] || need+=(libx11-dev)
  [ -f /usr/include/X11/extensions/XShm.h ] || need+=(libxext-dev)
  [ -f /usr/include/X11/extensions/XTest.h ] || need+=(libxtst-dev)
  if [ ${#need[@]} -gt 0 ]; then
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}"
  fi
  for f in app/Kelvaro platform/tools/regsvr/regsvr displaylist/libVyntra.so; do
    [ -e "$build/$f" ] || { echo "missing $build/$f" >&2; exit 1; }
  done

  mkdir -p "$work/d" "$work/raw" "$work/shots"
  gcc -O2 -Wall -Wextra -o "$work/openPaintSampler" "$here/openPaintSampler.c" -lX11 -lXext -lXtst
  for n in $sizes; do
    # The generator writes the texts mix's .klv last.
    [ -f "$work/d/draw${n}_txt.klv" ] || python3 "$here/mixDrawings.py" "$n" "$work/d" both
  done

  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  trap 'kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true' EXIT
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=:$(head -1 "$work/display")

  cat >"$work/kelvaro_hkcu.reg" <<'EOF'
REGEDIT4

[HKEY_CURRENT_USER\Software]

[HKEY_CURRENT_USER\Software\Tarvellon Limited]

[HKEY_CURRENT_USER\Software\Tarvellon Limited\Kelvaro]

[HKEY_CURRENT_USER\Software\Tarvellon Limited\Kelvaro\Window]
"Top"="450"
"Left"="750"
"Width"="21000"
"Height"="13500"
"Window"="0"

EOF
  cat >"$work/LibreCAD.conf" <<'EOF'
[Appearance]
Language=en
LanguageCmd=en

[CADPreferences]
AutoZoomDrawing=1

[Defaults]
Unit=Millimeter

[Geometry]
WindowHeight=900
WindowWidth=1400
WindowX=50
WindowY=30

[Startup]
FirstLoad=0
EOF
}

beside_run() {
  local prog=$1 drawing=$2 out=$3 stem pin=()
  shift 3
  stem=$(basename "${drawing%.*}")
  [ -n "${CORES:-}" ] && pin=(taskset -c "$CORES")
  if [ "$prog" = kelvaro ]; then
    local reg
    reg=$(mktemp -d "$work/reg.XXXXXX")
    cp "$work/kelvaro_hkcu.reg" "$reg/HKEY_CURRENT_USER.reg"
    KELVARO_REGISTRY_DIR=$reg "$build/platform/tools/regsvr/regsvr" "$build/displaylist/libVyntra.so" >/dev/null
    env "$@" KELVARO_REGISTRY_DIR="$reg" "$work/openPaintSampler" Kelvaro "$stem" $kelvaro_region -- \
      "${pin[@]}" "$build/app/Kelvaro" "$drawing" >"$out" 2>"$out.err"
    rm -rf "$reg"
  else
    local home
    home=$(mktemp -d "$work/home.XXXXXX")
    mkdir -p "$home/.config/LibreCAD"
    cp "$work/LibreCAD.conf" "$home/.config/LibreCAD/LibreCAD.conf"
    env "$@" HOME="$home" "$work/openPaintSampler" LibreCAD "$stem" $librecad_region -- \
      "${pin[@]}" librecad "$drawing" >"$out" 2>"$out.err"
    rm -rf "$home"
  fi
}

beside_header() {
  local src
  {
    echo "date: $(date -u '+%Y-%m-%d %H:%M UTC')  cores: $(nproc)${CORES:+ (programs pinned to $CORES)}  load at start: $(cut -d' ' -f1-3 /proc/loadavg)"
    src=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt" 2>/dev/null || true)  # the build's checkout (its HEAD now)
    echo "Kelvaro: $build/app/Kelvaro ($(git -C "${src:-$build/..}" log -1 --format=%h 2>/dev/null || echo '?'), flags" \
      "$(grep -m1 -o -- '-O[0-3] -g -DNDEBUG' "$build/build.ninja" 2>/dev/null || echo '?'))" \
      " LibreCAD: $(dpkg-query -W -f='${Version}' librecad)"
  } >"$work/header.txt"
  cat "$work/header.txt"
}

beside_rounds() {
  local n mix r order prog
  : >"$work/loads.txt"
  for n in $sizes; do
    for mix in $mixes; do
      for r in $(seq "$runs"); do
        if [ $((r % 2)) = 1 ]; then order="kelvaro librecad"; else order="librecad kelvaro"; fi
        for prog in $order; do run_one "$prog" "$n" "$mix" "$r"; done
      done
      echo "$n $mix load $(cut -d' ' -f1-3 /proc/loadavg)" | tee -a "$work/loads.txt"
    done
  done
  echo "load at end: $(cut -d' ' -f1-3 /proc/loadavg)" | tee -a "$work/header.txt"
}
