#!/usr/bin/env bash
# Start-up of the application against a bare Qt window (bench/bare_window.cpp), both measured in the
# same run on one Xvfb display, alternating:
#   wall     exec to the first painted frame (the splash screen / the label), median of RUNS runs
#   cpu      user + system time of those runs (median; less sensitive to a busy machine; 10 ms steps)
#   instr    instructions to that frame (valgrind callgrind, one run each; all threads)
#   rss      peak resident memory: the application once the sign-in screen has painted,
#            the bare window once shown (median of RUNS runs, alternated like the others)
# The last lines give the two ratios the start-up is held to (wall time and memory, both medians) against
# their targets.
# Both programs quit through their off-by-default hooks (TAVRI_QUIT_AFTER_FIRST_FRAME,
# TAVRI_QUIT_AT_ROUTE); the application is tavri_sms_dev, the installed program with those hooks.
# No session bus is given, so the token store answers "unavailable" at once.
#
# Usage: bench/startup.sh [BUILD_DIR] [RUNS]      (needs the tavri_sms_dev and bare_window targets)
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build-home}"
runs="${2:-15}"
app="$build/runner/tavri_sms_dev"
bare="$build/bench/bare_window"
for program in "$app" "$bare"; do
  [ -x "$program" ] || { echo "missing $program (build tavri_sms_dev and bare_window)" >&2; exit 1; }
done

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

display=""
for d in $(seq 91 140); do
  if [ ! -e "/tmp/.X11-unix/X$d" ] && [ ! -e "/tmp/.X$d-lock" ]; then display="$d"; break; fi
done
[ -n "$display" ] || { echo "no free X display" >&2; exit 1; }
Xvfb ":$display" -screen 0 1400x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.05; done

mkdir -p "$work/config" "$work/data" "$work/cache" "$work/runtime"
chmod 700 "$work/runtime"
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
export XDG_RUNTIME_DIR="$work/runtime" DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
export QT_LOGGING_RULES="*.debug=false;*.info=false"

# One run to the first frame: "wall_us cpu_us" (cpu = user + system).
first_frame() { # program
  local start end
  start=$(date +%s%N)
  TAVRI_QUIT_AFTER_FIRST_FRAME=1 /usr/bin/time -f '%U %S' -o "$work/cpu" "$1" >/dev/null 2>&1
  end=$(date +%s%N)
  awk -v wall=$(( (end - start) / 1000 )) '{ printf "%d %d\n", wall, ($1 + $2) * 1e6 }' "$work/cpu"
}
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Warm the page cache for both, then alternate (the order flips every round).
first_frame "$app" >/dev/null
first_frame "$bare" >/dev/null
: >"$work/app.us"; : >"$work/bare.us"
for i in $(seq 1 "$runs"); do
  if [ $((i % 2)) -eq 1 ]; then
    first_frame "$app" >>"$work/app.us"; first_frame "$bare" >>"$work/bare.us"
  else
    first_frame "$bare" >>"$work/bare.us"; first_frame "$app" >>"$work/app.us"
  fi
done
app_wall=$(cut -d' ' -f1 "$work/app.us" | median)
bare_wall=$(cut -d' ' -f1 "$work/bare.us" | median)
app_cpu=$(cut -d' ' -f2 "$work/app.us" | median)
bare_cpu=$(cut -d' ' -f2 "$work/bare.us" | median)

instructions() { # program [env...]
  local program="$1"; shift
  env "$@" valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.%p" "$program" 2>&1 >/dev/null |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p' | head -n1
}
app_instr=$(instructions "$app" TAVRI_QUIT_AFTER_FIRST_FRAME=1)
bare_instr=$(instructions "$bare" TAVRI_QUIT_AFTER_FIRST_FRAME=1)

peak_kb() { # program [env...]
  local program="$1"; shift
  env "$@" /usr/bin/time -f '%M' -o "$work/rss" "$program" >/dev/null 2>&1
  cat "$work/rss"
}
: >"$work/app.kb"; : >"$work/bare.kb"
for i in $(seq 1 "$runs"); do
  if [ $((i % 2)) -eq 1 ]; then
    peak_kb "$app" TAVRI_QUIT_AT_ROUTE=/login >>"$work/app.kb"; peak_kb "$bare" TAVRI_QUIT_AFTER_FIRST_FRAME=1 >>"$work/bare.kb"
  else
    peak_kb "$bare" TAVRI_QUIT_AFTER_FIRST_FRAME=1 >>"$work/bare.kb"; peak_kb "$app" TAVRI_QUIT_AT_ROUTE=/login >>"$work/app.kb"
  fi
done
app_rss=$(median <"$work/app.kb")
bare_rss=$(median <"$work/bare.kb")

awk -v aw="$app_wall" -v bw="$bare_wall" -v ac="$app_cpu" -v bc="$bare_cpu" -v ai="$app_instr" -v bi="$bare_instr" \
    -v ar="$app_rss" -v br="$bare_rss" -v runs="$runs" -v load="$(cut -d' ' -f1 /proc/loadavg)" 'BEGIN {
  printf "%-40s %14s %14s %8s\n", "measure (load " load ")", "tavri_sms", "bare window", "ratio"
  printf "%-40s %14.1f %14.1f %7.2fx\n", "wall to first frame, ms (median/" runs ")", aw / 1000, bw / 1000, aw / bw
  printf "%-40s %14.1f %14.1f %7.2fx\n", "cpu to first frame, ms (median)", ac / 1000, bc / 1000, (bc > 0 ? ac / bc : 0)
  printf "%-40s %14.1f %14.1f %7.2fx\n", "instructions to first frame, M", ai / 1e6, bi / 1e6, ai / bi
  printf "%-40s %14.1f %14.1f %7.2fx\n", "peak RSS at sign-in/shown, MB (median/" runs ")", ar / 1024, br / 1024, ar / br
  printf "\nfirst frame (wall, median): %.2fx the bare window, target <= 1.05x: %s\n", aw / bw, (aw / bw <= 1.05 ? "met" : "not met")
  printf "memory (peak RSS, median):  %.2fx the bare window, target <= 1.15x: %s\n", ar / br, (ar / br <= 1.15 ? "met" : "not met")
}'
