#!/usr/bin/env bash
# Start-up of zelk-demo against zelk-startup-peer, a plain Qt Widgets program showing the same
# window: each opens it at 963x606 on Qt's offscreen platform, saves a screenshot and exits. The
# runs alternate between the two programs, so a busy moment of the machine falls on both alike.
# Prints the medians of wall time (process start to exit) and peak resident memory, and the
# demo's over the peer's.
#
#   bench/startup.sh [BUILD-DIR]      (default build-rel; RUNS=n changes the 20 runs of each)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-rel}
runs=${RUNS:-20}
size=963x606
programs=("$build/Demo/zelk-demo" "$build/bench/zelk-startup-peer")
time_budget=1.10
rss_budget=1.15

for p in "${programs[@]}"; do
  [ -x "$p" ] || { echo "startup.sh: $p is missing; build Release first:" >&2
    echo "  cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build $build --target zelk-demo zelk-startup-peer" >&2
    exit 2; }
done
# GNU time reports the peak resident memory of the process it runs (its own is not counted).
[ -x /usr/bin/time ] || { echo "startup.sh: /usr/bin/time is missing; scripts/bootstrap.sh installs it" >&2; exit 2; }

export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# EPOCHREALTIME in microseconds, whatever the locale's decimal mark.
now_us() { local t=$EPOCHREALTIME; echo "${t//[.,]/}"; }

# One run of program $1; appends its milliseconds and KiB to $work/$2.{ms,kb}.
run_once() {
  local program=$1 name=$2 shot="$work/shot.png"
  rm -f "$shot"
  local start end
  start=$(now_us)
  if ! /usr/bin/time -f '%M' -o "$work/rss" "$program" --size "$size" --screenshot "$shot" 2>"$work/stderr"; then
    echo "startup.sh: $program failed:" >&2
    cat "$work/stderr" >&2
    exit 1
  fi
  end=$(now_us)
  [ -s "$shot" ] || { echo "startup.sh: $program saved no screenshot" >&2; exit 1; }
  awk -v us=$((end - start)) 'BEGIN { printf "%.3f\n", us / 1000 }' >>"$work/$name.ms"
  tail -n 1 "$work/rss" >>"$work/$name.kb"
}

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One unmeasured run each, so both start from the same warm file cache.
run_once "${programs[0]}" warm
run_once "${programs[1]}" warm
for ((i = 0; i < runs; ++i)); do
  if ((i % 2 == 0)); then
    run_once "${programs[0]}" demo
    run_once "${programs[1]}" peer
  else
    run_once "${programs[1]}" peer
    run_once "${programs[0]}" demo
  fi
done

demo_ms=$(median "$work/demo.ms")
peer_ms=$(median "$work/peer.ms")
demo_kb=$(median "$work/demo.kb")
peer_kb=$(median "$work/peer.kb")
awk -v dm="$demo_ms" -v pm="$peer_ms" -v dk="$demo_kb" -v pk="$peer_kb" -v runs="$runs" -v size="$size" \
    -v tb="$time_budget" -v rb="$rss_budget" 'BEGIN {
  tr = dm / pm; rr = dk / pk
  printf "Start-up to screenshot, %s, offscreen; medians of %d interleaved runs each\n", size, runs
  printf "%-20s %12s %16s\n", "", "time (ms)", "peak RSS (MiB)"
  printf "%-20s %12.1f %16.1f\n", "zelk-demo", dm, dk / 1024
  printf "%-20s %12.1f %16.1f\n", "zelk-startup-peer", pm, pk / 1024
  printf "%-20s %12.2f %16.2f\n", "ratio", tr, rr
  printf "%-20s %12s %16s\n", "budget", "<= " tb, "<= " rb
  printf "%s\n", (tr <= tb && rr <= rb) ? "Both budgets met." : "Over budget."
}'
