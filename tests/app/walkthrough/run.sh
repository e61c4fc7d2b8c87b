#!/bin/bash
# run.sh PROGRAM SCREEN SCALE OUT
#
# Runs the walkthrough PROGRAM as a user meets the program: on an X server
# of its own (Xvfb, one screen of SCREEN pixels, e.g. 800x600) under the
# openbox window manager, which puts real title bars and borders round the
# windows, at QT_SCALE_FACTOR SCALE. The program's screenshots go to OUT.
set -euo pipefail
program=$1 screen=$2 scale=$3 out=$4
mkdir -p "$out"
work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" \
    2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.1
done
[[ -s $work/display ]] || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")

# openbox announces itself on the root window once it manages windows.
HOME=$work openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" ||
    { cat "$work/openbox.log" >&2; echo "openbox did not start" >&2; exit 1; }

# Under the sanitizer build, what libdbus keeps is not the program's leak.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "$0")/lsan.supp"
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale XDG_CONFIG_HOME=$work/config WHORLAN_SCREENSHOTS=$out \
    WHORLAN_SCALE_NAME=$scale "$program"
