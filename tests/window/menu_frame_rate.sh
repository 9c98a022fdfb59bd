#!/bin/sh
# An idle menu in the window keeps to the frame-rate target (the display's rate, 60 where it
# does not say) instead of drawing as fast as the machine can: `drovane play` on a profile that
# has answered the first-launch questions sits on the menu for a few seconds, and the frame rate
# it reports must not be above the target. Usage: menu_frame_rate.sh DROVANE XVFB_RUN DATA READY
set -eu
drovane=$1 xvfb=$2 data=$3 ready=$4
rm -rf "$data"
"$drovane" --data "$data" script --fresh "$ready" >/dev/null
out=$("$xvfb" -a -s "-screen 0 1280x720x24" "$drovane" --data "$data" play \
  --screenshot "$data/menu.png" --at 9 2>&1)
echo "$out" | grep -E "scene|window closed"
echo "$out" | grep -q "scene _MainMenu" || { echo "the menu never showed"; exit 1; }
fps=$(echo "$out" | sed -n 's/.*window closed after [0-9]* frames: \([0-9.]*\) fps.*/\1/p')
[ -n "$fps" ] || { echo "no frame rate reported"; exit 1; }
# A frame or two of slack over 60 for the clock's rounding; well above would be an unpaced loop.
awk -v f="$fps" 'BEGIN { exit !(f <= 63.0) }' || { echo "menu at $fps fps, above the 60 target"; exit 1; }
echo "menu at $fps fps (target 60)"
