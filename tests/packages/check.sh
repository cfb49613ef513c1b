#!/usr/bin/env bash
# Checks the Debian packages that `cpack -G DEB` made in a build configured with
# -DCMAKE_INSTALL_PREFIX=/usr: each package holds its part at Debian's paths (where this system's
# Qt looks for Designer plugins and QML modules), no binary carries a run path, the packages
# depend on each other by version, lintian finds no error, and the menu entries and metadata are
# valid. Usage: tests/packages/check.sh BUILD_DIR
set -euo pipefail
build=$1
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS)
qml=$(qtpaths6 --query QT_INSTALL_QML)
lib=/usr/lib/$multiarch
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "packages: $*" >&2
  failures=$((failures + 1))
}

deb_of() {
  local found=("$build"/"$1"_"$version"-1_*.deb)
  [ -f "${found[0]}" ] || { echo "packages: no package $1 $version in $build" >&2; exit 1; }
  echo "${found[0]}"
}

# The paths a package holds, one a line. (Listings are kept in variables: under pipefail, grep -q
# quitting at its first match would fail the command that still writes into the pipe.)
contents() {
  dpkg-deb -c "$(deb_of "$1")" | awk '{print $6}' | sed 's|^\.||; s| ->.*||'
}

# has PACKAGE PATH...: the package holds each path; lacks PACKAGE REGEX: no path matches.
has() {
  local package=$1 listing
  shift
  listing=$(contents "$package")
  for path in "$@"; do
    grep -qxF "$path" <<<"$listing" || fail "$package lacks $path"
  done
}
lacks() {
  local listing
  listing=$(contents "$1")
  if grep -qE "$2" <<<"$listing"; then fail "$1 holds $2"; fi
}
depends_on() {
  local depends
  depends=$(dpkg-deb -f "$(deb_of "$1")" Depends | tr ',' '\n' | sed 's/^ *//')
  grep -qxF "$2" <<<"$depends" || fail "$1 does not depend on $2"
}

has libzelkruler0 "$lib/libzelkplatform.so.0" "$lib/libzelkplatform.so.$version" "$lib/libzelkruler.so.0" \
  "$lib/libzelkrulerview.so.0" "$lib/libzelkqthost.so.0" "$lib/libzelkrulerqt.so.0" "$lib/libzelkrulerquick.so.0" \
  /usr/share/doc/libzelkruler0/copyright /usr/share/doc/libzelkruler0/changelog.Debian.gz
lacks libzelkruler0 '\.so$|/include/'
has qml6-module-zelk-ruler "$qml/Zelk/Ruler/qmldir" "$qml/Zelk/Ruler/libzelk_ruler_quickplugin.so" \
  "$qml/Zelk/Ruler/zelk_ruler_quick.qmltypes"
has libzelkruler-dev /usr/include/zelkruler/ruler/ZelkGraphicRuler.h /usr/include/zelkruler/ruler/RulerTrack.h \
  /usr/include/zelkruler/ruler/RulerRange.h /usr/include/zelkruler/ruler/ScaleArithmetic.h \
  /usr/include/zelkruler/ruler/RulerKindState.h /usr/include/zelkruler/ruler/qt/ZelkRulerWidget.h \
  /usr/include/zelkruler/ruler/quick/ZelkRulerItem.h \
  /usr/include/zelkruler/platform/Forms.h "$lib/libzelkruler.so" "$lib/libzelkplatform.so" \
  "$lib/cmake/ZelkRuler/ZelkRulerConfig.cmake" "$lib/cmake/ZelkRuler/ZelkRulerConfigVersion.cmake" \
  "$lib/pkgconfig/zelkruler.pc" "$lib/pkgconfig/zelkruler-qt.pc" "$plugins/designer/libzelkrulerdesigner.so"
lacks libzelkruler-dev '_p\.h$|/ruler/(RulerDefaults|Gradients|RulerFont|RulerPlacement)\.h$'
has zelk-viewer /usr/bin/zelk-viewer /usr/bin/zelk-demo /usr/share/applications/org.zelk.Viewer.desktop \
  /usr/share/applications/org.zelk.Demo.desktop /usr/share/metainfo/org.zelk.Viewer.metainfo.xml \
  /usr/share/icons/hicolor/scalable/apps/org.zelk.Viewer.svg /usr/share/icons/hicolor/48x48/apps/org.zelk.Viewer.png

for package in qml6-module-zelk-ruler libzelkruler-dev zelk-viewer; do
  depends_on "$package" "libzelkruler0 (= $version-1)"
done
# Computed from the binaries: the libraries need Qt and FreeType.
deps=$(dpkg-deb -f "$(deb_of libzelkruler0)" Depends)
for needed in libqt6widgets6 libqt6quick6 libfreetype6 libfontconfig1; do
  [[ "$deps" == *"$needed"* ]] || fail "libzelkruler0 does not depend on $needed: $deps"
done

# Unpacked together, as apt would install them.
root=$scratch/root
for deb in "$build"/*_"$version"-1_*.deb; do dpkg-deb -x "$deb" "$root"; done
while IFS= read -r -d '' file; do
  kind=$(file -b "$file")
  [[ "$kind" == ELF* ]] || continue
  dynamic=$(readelf -d "$file")
  if grep -qE 'R(UN)?PATH' <<<"$dynamic"; then
    fail "${file#"$root"} carries a run path"
  fi
done < <(find "$root" -type f -print0)
for entry in "$root"/usr/share/applications/*.desktop; do
  out=$(desktop-file-validate "$entry" 2>&1) || true
  [ -z "$out" ] || fail "$(basename "$entry"): $out"
done
appstreamcli validate --no-net "$root"/usr/share/metainfo/org.zelk.Viewer.metainfo.xml >/dev/null ||
  fail "the packaged metainfo does not validate"
pc_version=$(PKG_CONFIG_SYSROOT_DIR= PKG_CONFIG_PATH=$root$lib/pkgconfig pkg-config --modversion zelkruler-qt)
[ "$pc_version" = "$version" ] || fail "zelkruler-qt.pc says $pc_version"

# lintian: errors fail; the warnings are listed for the reader.
report=$scratch/lintian.txt
lintian --no-tag-display-limit "$build"/*_"$version"-1_*.deb >"$report" 2>&1 || true
grep '^W:' "$report" || true
if grep -q '^E:' "$report"; then
  grep '^E:' "$report" >&2
  fail "lintian reports errors"
fi

if [ "$failures" -ne 0 ]; then
  echo "packages: $failures fault(s)" >&2
  exit 1
fi
echo "packages: all checks passed"
