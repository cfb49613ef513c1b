#!/usr/bin/env bash
# Writes fuzz_viewer_settings' seeds into fuzz/corpus/fuzz_viewer_settings/: settings files that
# zelk-viewer itself wrote while scripts used it on a 320 x 240 picture (the size of the target's
# own), with the picture's path, group, size, time and folder turned into the target's
# placeholders, and damaged copies of them.
#
#   fuzz/make_settings_seeds.sh [BUILD-DIR]     (default build-fuzz-viewer; needs its zelk-viewer)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-fuzz-viewer}
viewer=$build/Viewer/zelk-viewer
out=fuzz/corpus/fuzz_viewer_settings
[ -x "$viewer" ] || { echo "no $viewer; build the zelk-viewer target first" >&2; exit 2; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/images"
python3 - "$work/images" <<'PY'
import struct, sys, zlib
def png(path, width, height):
    rows = b"".join(b"\0" + bytes((x * 7 + y * 3) & 0xff for x in range(width * 3)) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
for name in ("photo.png", "other.png", "third.png"):
    png(sys.argv[1] + "/" + name, 320, 240)
PY
photo=$work/images/photo.png

# Runs the viewer on a picture with a script (one action a line) and keeps the settings it wrote.
run() {
  local seed=$1 image=$2
  shift 2
  printf '%s\n' "$@" >"$work/script.txt"
  XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen \
    "$viewer" --size 900x620 --script "$work/script.txt" "$image" 2>/dev/null || true
  local key size modified
  key=$(printf %s "$photo" | sha1sum | cut -d' ' -f1)
  size=$(stat -c %s "$photo")
  modified=$(date -r "$photo" +%s%3N)
  sed -e "s|$photo|@PATH@|g" -e "s|$work/images|@FOLDER@|g" -e "s|$key|@KEY@|g" \
      -e "s|^size=$size\$|size=@SIZE@|" -e "s|\\\\size=$size\$|\\\\size=@SIZE@|" \
      -e "s|$modified|@MODIFIED@|g" "$work/config/zelk/zelk-viewer.ini" >"$out/$seed"
}

guides=("press top left 400 10" "move top left 400 200" "release top left 400 200"
        "press left left 10 200" "move left left 420 200" "release left left 420 200")
measure=("tool measure" "press image left 300 200" "move image left 500 200" "release image left 500 200")
origin=("press corner left 5 5" "move corner left 350 180" "release corner left 350 180")

rm -rf "$work/config"
run viewer-plain.ini "$photo"
run viewer-marks.ini "$photo" "${guides[@]}" "select unit mm" "select zoom 150 %"
run viewer-scale.ini "$photo" "${measure[@]}" "scale 2.5 cm" "${origin[@]}"
run viewer-fit.ini "$photo" "select unit in" "key image Ctrl+0"
run viewer-recent.ini "$work/images/other.png" "key image PgDown" "key image PgDown" "key image PgUp" "${guides[@]}"
run viewer-ft.ini "$photo" "${measure[@]}" "scale 20 ft" "select zoom 3200 %"

# Damage: values that make no sense, the image changed since, lines cut, bytes that are no text.
damage() {
  local from=$1 seed=$2
  shift 2
  sed "$@" "$out/$from" >"$out/$seed"
}
damage viewer-marks.ini bad-zoom-word.ini -e 's|^zoom=.*|zoom=huge|'
damage viewer-marks.ini bad-zoom-inf.ini -e 's|^zoom=.*|zoom=1e999|'
damage viewer-marks.ini bad-zoom-small.ini -e 's|^zoom=.*|zoom=0.0001|'
damage viewer-marks.ini bad-unit.ini -e 's|^unit=.*|unit=furlong|'
damage viewer-marks.ini bad-guides.ini -e 's|Guides=.*|Guides=99999 -5 x 2147483648|'
damage viewer-marks.ini bad-guides-list.ini -e 's|Guides=.*|Guides=1, 2, 3|'
damage viewer-scale.ini bad-origin.ini -e 's|origin=.*|origin=nan 1e400|'
damage viewer-scale.ini bad-origin-off.ini -e 's|origin=.*|origin=-1 100000|'
damage viewer-scale.ini bad-scale.ini -e 's|pixelsPerUnit=.*|pixelsPerUnit=-0|'
damage viewer-scale.ini bad-scale-unit.ini -e 's|scaleUnit=.*|scaleUnit=a unit name far too long to draw|'
damage viewer-scale.ini changed-size.ini -e 's|size=@SIZE@|size=1|'
damage viewer-scale.ini changed-time.ini -e 's|=@MODIFIED@|=0|'
damage viewer-recent.ini bad-recent.ini -e 's|^recent=.*|recent=relative.png, @PATH@, @PATH@, /nonexistent.png, @FOLDER@|'
damage viewer-recent.ini bad-folder.ini -e 's|^lastFolder=.*|lastFolder=@PATH@|'
damage viewer-plain.ini bad-geometry.ini -e 's|^geometry=.*|geometry=@ByteArray(\\x1\\xd9\\xd0\\xcb\\0\\x3\\0\\0\\x7f\\xff\\xff\\xff)|'
damage viewer-plain.ini bad-variant.ini -e 's|^unit=.*|unit=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x2)|'
head -c 40 "$out/viewer-marks.ini" >"$out/cut.ini"
{ cat "$out/viewer-plain.ini"; printf 'x=\0\n'; } >"$out/nul.ini"
{ cat "$out/viewer-plain.ini"; printf 'x=\xff\xfe\n'; } >"$out/not-utf8.ini"
echo "wrote $(ls "$out" | wc -l) seeds to $out"
