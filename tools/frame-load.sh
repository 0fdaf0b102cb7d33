#!/usr/bin/env bash
# Runs the game in a real window under Xvfb and prints how many frames a
# second it shows and how much of one core it takes while it idles, then how
# long it takes to quit once asked (SIGTERM, which the game takes as the
# window being closed).
#
#   tools/frame-load.sh [-s SECONDS] [-b BINARY] home|level|play [GAME ARGS...]
#     home   the start-up cover, then the home screen
#     level  one level opened directly (--level 3 --seed 1)
#     play   the home's play button, then the level scene behind the cover
#   -s  seconds measured (default 10), after the scene has settled
#   -b  the game binary (default build/release/app/velumbra)
# Needs Xvfb and xdotool. Sound goes to SDL's dummy driver.
set -eu
seconds=10
bin=$(dirname "$0")/../build/release/app/velumbra
while getopts s:b: opt; do
  case $opt in
    s) seconds=$OPTARG ;;
    b) bin=$OPTARG ;;
    *) sed -n '2,15p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
scene=${1:-}
[[ $scene == home || $scene == level || $scene == play ]] || { sed -n '2,15p' "$0"; exit 2; }
shift
args=("$@")
[[ $scene == level ]] && args=(--level 3 --seed 1 "${args[@]}")

work=$(mktemp -d)
disp=:$((300 + RANDOM % 300))
Xvfb "$disp" -screen 0 720x1280x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xpid=$!
gpid=
trap '[[ -n $gpid ]] && kill $gpid 2>/dev/null; kill $xpid 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
DISPLAY=$disp VELUMBRA_DATA_DIR=$work/data SDL_AUDIODRIVER=dummy "$bin" "${args[@]}" >"$work/game.log" 2>&1 &
gpid=$!
sleep 2.5  # start-up and the cover
if [[ $scene == play ]]; then
  win=$(DISPLAY=$disp xdotool search --sync --onlyvisible --pid "$gpid" | head -n 1)
  read -r ww wh < <(DISPLAY=$disp xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
  # The play button sits at 0.82 of the height, in the middle.
  DISPLAY=$disp xdotool mousemove --window "$win" $((ww / 2)) $((wh * 82 / 100)) click 1
  sleep 3  # the cover closes, holds and lifts
fi
kill -0 "$gpid" 2>/dev/null || { echo "the game ended early:"; cat "$work/game.log"; exit 1; }

ticks() { awk '{print $14 + $15}' "/proc/$gpid/stat"; }
t0=$(date +%s.%N) c0=$(ticks)
sleep "$seconds"
t1=$(date +%s.%N) c1=$(ticks)
q0=$(date +%s.%N)
kill -TERM "$gpid"
wait "$gpid" || true
q1=$(date +%s.%N)
gpid=

hz=$(getconf CLK_TCK)
drawer=$(grep -o 'drawing with .*' "$work/game.log" | tail -n 1 || true)
shown=$(grep -m1 -o 'shown [0-9]* frames in [0-9.]* s' "$work/game.log" || true)
fps=$(awk -v s="$shown" 'BEGIN { split(s, w, " "); if (w[5] > 0) printf "%.1f", (w[2] - 1) / w[5]; else print "?" }')
awk -v scene="$scene" -v fps="$fps" -v c="$((c1 - c0))" -v hz="$hz" -v t0="$t0" -v t1="$t1" -v q0="$q0" -v q1="$q1" \
    -v drawer="$drawer" 'BEGIN {
  printf "%s: %s frames a second (whole run), %.3f of one core over %.1f s, quit in %.3f s (%s)\n",
         scene, fps, c / hz / (t1 - t0), t1 - t0, q1 - q0, drawer
}'
