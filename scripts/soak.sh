#!/usr/bin/env bash
# Soak run: zelk-demo on Qt's offscreen platform replays a generated script of random pointer
# moves, drags, list picks, check box clicks and window resizes for SECONDS (default 600), then
# the two examples (ruler widgets attached to a QScrollArea, Qt Quick rulers following a
# Flickable) get the same treatment with moves, drags, scrolls and resizes, and zelk-viewer
# measures, calibrates, moves its zero point, pulls guides and zooms. Each run passes when the
# program exits cleanly, the live GDI objects are back at their count from before the script, the
# heap in use grows by less than 2 MiB after the first minute (the first quarter of a shorter run;
# measured after each pass of the script, which ends where it began, as the lowest of the run's
# last quarter, so that a cache trimmed again later is not taken for growth while a leak, which
# raises every later pass, is; resident memory is shown beside it), and its last screenshot equals
# the one that a fresh program makes of the same final state.
#
#   scripts/soak.sh [SECONDS] [BUILD-DIR]      (default 600 and build)
#
# SOAK_SEED picks the random scripts (default: a new one each run, printed so that a failure can
# be replayed); the test script fixes it so that its short run is the same on every machine.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
build=${2:-build}
demo=$build/Demo/zelk-demo
example=$build/examples/zelk-scroll-area-example
quick=$build/examples/zelk-quick-example
viewer=$build/Viewer/zelk-viewer
for program in "$demo" "$example" "$quick" "$viewer"; do
  [ -x "$program" ] || { echo "soak: $program is not built (cmake --build $build)" >&2; exit 2; }
done
export QT_QPA_PLATFORM=offscreen
# Qt Quick draws with its software scene graph where the offscreen platform has no GPU.
export QT_QUICK_BACKEND=${QT_QUICK_BACKEND:-software}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
settle=$((seconds / 4 < 60 ? seconds / 4 : 60))
late=$((seconds * 3 / 4))
seed=${SOAK_SEED:-$RANDOM}
echo "soak: seed $seed"
failed=0

# Runs a program for the soak; fails on a bad exit.
soak_program() {
  local name=$1; shift
  local start=$SECONDS rc=0
  "$@" || rc=$?
  echo "$name: ran $((SECONDS - start)) s, exit code $rc"
  [ "$rc" -eq 0 ] || { echo "$name: FAILED (exit code $rc)"; failed=1; return 1; }
}

# Judges a run from its report, its memory samples and its two screenshots.
judge() {
  local name=$1
  local before after
  before=$(awk '/gdi_objects_before/ { print $2 }' "$work/$name.report")
  after=$(awk '/gdi_objects_after/ { print $2 }' "$work/$name.report")
  echo "$name: live GDI objects $before before the script, $after after it"
  [ "$before" = "$after" ] || { echo "$name: FAILED (GDI objects)"; failed=1; }

  # The program writes its memory after each pass of the script, when it is back in the same
  # state: growth from the first pass that ends after the settling time to the lowest pass of the
  # run's last quarter. The heap in use is judged: resident memory also holds what the allocator
  # keeps for later, which it gives back in steps of megabytes that can last minutes, so it is
  # shown but judged only where the heap is not reported.
  awk -v settle="$settle" -v late="$late" -v name="$name" '
    $1 != "rss_after_pass" && $1 != "heap_after_pass" { next }
    {
      kind = $1 == "rss_after_pass" ? "resident memory" : "heap in use"
      ++count[kind]; last[kind] = $3
      if ($2 >= settle && base[kind] == "") { base[kind] = $3; base_t[kind] = $2 }
      if ($2 >= settle && $3 > peak[kind]) peak[kind] = $3
      if ($2 >= late && (low[kind] == "" || $3 < low[kind])) low[kind] = $3
    }
    END {
      judged = count["heap in use"] > 0 && base["heap in use"] > 0 ? "heap in use" : "resident memory"
      if (base[judged] == "") { printf "%s: FAILED (no pass ended after %d s)\n", name, settle; exit 1 }
      split("resident memory|heap in use", kinds, "|")
      for (i = 1; i <= 2; ++i) {
        kind = kinds[i]
        if (count[kind] == 0 || base[kind] == "") continue
        if (low[kind] == "") low[kind] = last[kind]
        growth[kind] = low[kind] - base[kind]
        printf "%s: %d passes; %s %.1f MiB after the pass that ended at %d s, at most %.1f MiB later, at least %.1f MiB in the last quarter, %.1f MiB at the end: growth %.2f MiB%s\n",
               name, count[kind], kind, base[kind] / 1024, base_t[kind], peak[kind] / 1024, low[kind] / 1024,
               last[kind] / 1024, growth[kind] / 1024, kind == judged ? " (judged)" : ""
      }
      if (growth[judged] >= 2048) { printf "%s: FAILED (memory growth)\n", name; exit 1 }
    }' "$work/$name.report" || failed=1

  if cmp -s "$work/$name-end.png" "$work/$name-replay.png"; then
    echo "$name: the last screenshot equals a fresh replay of the final state"
  else
    echo "$name: FAILED (the last screenshot differs from a fresh replay of the final state)"
    failed=1
  fi
}

# ---- zelk-demo ----
# The window's lists and check boxes; Panel2 fills what the rulers leave of the client area.
awk -v seed="$seed" 'BEGIN {
  srand(seed)
  split("1 10 20 50 100 200 500 1000", zoom, " ")
  split("mm cm meter inch pixel", unit, " ")
  # Each pass starts at the largest window and with every list item once, so that what a
  # program keeps for the largest surface and each font is in place after the first pass.
  print "resize Form1 1600 1000"
  for (i = 1; i <= 8; ++i) print "select ComboBox1", zoom[i]
  for (i = 1; i <= 5; ++i) print "select ComboBox2", unit[i]
  for (i = 0; i < 400; ++i) {
    r = rand()
    x = int(rand() * 1200) - 100; y = int(rand() * 800) - 100
    if (r < 0.55) print "move Panel2", x, y
    else if (r < 0.80) {
      print "press Panel2 left", x, y
      for (k = 0; k < 5; ++k) print "move Panel2", x + int(rand() * 400) - 200, y + int(rand() * 300) - 150
      print "release Panel2 left", x, y
    }
    else if (r < 0.86) print "select ComboBox1", zoom[1 + int(rand() * 8)]
    else if (r < 0.92) print "select ComboBox2", unit[1 + int(rand() * 5)]
    else if (r < 0.95) print "click CheckBox" (1 + int(rand() * 2))
    else print "resize Form1", 300 + int(rand() * 1300), 200 + int(rand() * 800)
  }
  print "resize Form1 963 606"
  print "move Panel2", int(rand() * 900), int(rand() * 550)
}' >"$work/demo.script"
echo "zelk-demo: soaking for $seconds s"
if soak_program demo "$demo" --size 963x606 --script "$work/demo.script" --repeat-for "$seconds" \
     --screenshot "$work/demo-end.png" --save-form "$work/demo-end.form" --report "$work/demo.report"; then
  "$demo" --size 963x606 --load-form "$work/demo-end.form" --screenshot "$work/demo-replay.png"
  judge demo
fi

# ---- the two examples, on the same script ----
awk -v seed="$seed" 'BEGIN {
  srand(seed)
  print "resize 1200 850"
  for (i = 0; i < 400; ++i) {
    r = rand()
    x = int(rand() * 900) - 50; y = int(rand() * 600) - 50
    if (r < 0.55) print "move", x, y
    else if (r < 0.75) {
      print "press", x, y
      for (k = 0; k < 5; ++k) print "move", x + int(rand() * 300) - 150, y + int(rand() * 200) - 100
      print "release", x, y
    }
    else if (r < 0.93) print "scroll", int(rand() * 2400), int(rand() * 1600)
    else print "resize", 200 + int(rand() * 1000), 150 + int(rand() * 700)
  }
  # The final state, which the replay sets up from scratch.
  print "resize", 500 + int(rand() * 400), 300 + int(rand() * 300)
  print "scroll", int(rand() * 1800), int(rand() * 1200)
  print "move", int(rand() * 450), int(rand() * 250)
}' >"$work/example.script"
tail -n 3 "$work/example.script" >"$work/example-final.script"
for name in example quick; do
  program=$example
  [ "$name" = quick ] && program=$quick
  echo "$(basename "$program"): soaking for $seconds s"
  if soak_program "$name" "$program" --script "$work/example.script" --repeat-for "$seconds" \
       --screenshot "$work/$name-end.png" --report "$work/$name.report"; then
    "$program" --script "$work/example-final.script" --screenshot "$work/$name-replay.png"
    judge "$name"
  fi
done

# ---- zelk-viewer, on a picture of the demo window ----
# Every pass begins where the last one ended (100 %, scrolled to the top left, a guide pulled at a
# known row, a measurement turned into a scale) and ends there again by the same closing lines,
# which a fresh viewer replays on its own for the comparison. In between: zooms, unit changes,
# pointer moves, selections, measurements (some with Shift), scales of one's own, the zero point
# dragged and put back, guides pulled and dragged back onto their rulers, copies and scrolls.
awk -v seed="$seed" 'BEGIN {
  srand(seed)
  split("10 % 25 % 50 % 100 % 200 % 400 % 1600 % 3200 % Fit", zooms, " ")
  split("px mm cm in", units, " ")
  # Drop the guide the closing lines pulled (at 100 %, top left, it lies on viewport row 179).
  print "key image Escape"
  print "press image left 40 179"; print "move image left 40 -8"; print "release image left 40 -8"
  for (i = 0; i < 150; ++i) {
    r = rand()
    x = 20 + int(rand() * 700); y = 20 + int(rand() * 420)
    if (r < 0.30) print "move image", x, y
    else if (r < 0.40) {
      k = 1 + 2 * int(rand() * 9); z = zooms[k]; if (k < 17) z = z " %"
      print "select zoom", z
    }
    else if (r < 0.45) print "select unit", units[1 + int(rand() * 4)]
    else if (r < 0.52) print "wheel image", int(rand() * 480) - 240, int(rand() * 480) - 240, (rand() < 0.3 ? "ctrl" : "")
    else if (r < 0.62) {
      print "tool select"
      print "press image left", x, y; print "move image left", x + 60, y + 40; print "release image left", x + 60, y + 40
      if (rand() < 0.5) print "key image Escape"
    }
    else if (r < 0.77) {
      # A measurement at 100 %, where the picture covers the view, so that it always has a length.
      mod = (rand() < 0.4 ? " shift" : "")
      print "select zoom 100 %"; print "tool measure"
      print "press image left", x, y mod; print "move image left", x + 90, y + 35 mod
      print "release image left", x + 90, y + 35 mod
      if (rand() < 0.5) print "scale", 1 + int(rand() * 90), "soak"
      if (rand() < 0.3) print "copy"
      print "key image S"
    }
    else if (r < 0.85) {
      print "press corner left 5 5"; print "move corner left", x, y; print "release corner left", x, y
      if (rand() < 0.5) print "dblclick corner 5 5"
    }
    else {
      # A guide pulled out of a ruler and, with nothing moved in between, dragged back onto it; at
      # 100 %, where the picture covers the view, so that there is always a pixel to pull it to.
      print "select zoom 100 %"; print "tool select"
      print "press top left", x, 10; print "move top left", x, 121; print "release top left", x, 121
      print "press image left", x + 5, 100; print "move image left", x + 5, -8; print "release image left", x + 5, -8
      print "press left left 10", y; print "move left left 121", y; print "release left left 121", y
      print "press image left 100", y + 5; print "move image left -8", y + 5; print "release image left -8", y + 5
    }
  }
}' >"$work/viewer.script"
cat >"$work/viewer-final.script" <<'EOF_FINAL'
key image Escape
key image Escape
dblclick corner 5 5
select unit px
select zoom 100 %
wheel image 24000 24000
tool measure
press image left 100 100
move image left 300 100
release image left 300 100
scale 50 soak
key image S
press top left 300 10
move top left 300 200
release top left 300 200
move image 400 300
EOF_FINAL
cat "$work/viewer-final.script" >>"$work/viewer.script"
cp docs/screenshot.png "$work/picture.png"
echo "zelk-viewer: soaking for $seconds s"
if XDG_CONFIG_HOME=$work/viewer-config soak_program viewer "$viewer" --size 900x620 --script "$work/viewer.script" \
     --repeat-for "$seconds" --screenshot "$work/viewer-end.png" --report "$work/viewer.report" "$work/picture.png"; then
  XDG_CONFIG_HOME=$work/viewer-replay-config "$viewer" --size 900x620 --script "$work/viewer-final.script" \
    --screenshot "$work/viewer-replay.png" "$work/picture.png"
  judge viewer
fi

if [ "$failed" -ne 0 ]; then
  echo "soak: FAILED"
  exit 1
fi
echo "soak: passed"
