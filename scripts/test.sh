#!/usr/bin/env bash
# Builds and runs every test: once in a normal build (with a 20-second soak of the two programs),
# then makes and checks the Debian packages, runs the suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then gives each libFuzzer target 40 seconds. Any failure, sanitizer
# report or fuzzer finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
SOAK_SEED=1 scripts/soak.sh 20 build

# The Debian packages, made from a Release build for /usr as a distribution would, and checked.
cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DZELK_BUILD_TESTS=OFF -DZELK_BUILD_BENCH=OFF
cmake --build build-deb -j "$jobs"
rm -f build-deb/*.deb
(cd build-deb && cpack -G DEB)
tests/packages/check.sh build-deb

cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELK_SANITIZE=ON
cmake --build build-san -j "$jobs"
ctest --test-dir build-san --output-on-failure -j "$jobs" -LE nosan

# 40 seconds of libFuzzer on each target, built with clang, each from a scratch copy of its seed
# corpus so that the run adds nothing to the repository. The flags are those that docs/robustness.md
# gives for longer runs.
# The viewer's targets need Qt, so the demo's part of the build is configured too; only the targets
# named are built.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DZELK_FUZZ=ON \
  -DZELK_BUILD_TESTS=OFF -DZELK_BUILD_BENCH=OFF
targets=(fuzz_form_reader fuzz_ruler_ops fuzz_demo_script fuzz_text fuzz_image_file fuzz_viewer_script fuzz_viewer_settings)
cmake --build build-fuzz --target "${targets[@]}" -j "$jobs"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for target in "${targets[@]}"; do
  mkdir -p "$scratch/$target"
  cp fuzz/corpus/"$target"/* "$scratch/$target"/
  flags=(-entropic=0 -max_total_time=40 -rss_limit_mb=2048 -timeout=10 -artifact_prefix=build-fuzz/"$target"-)
  [ -f fuzz/"$target".dict ] && flags+=(-dict=fuzz/"$target".dict)
  case "$target" in
    fuzz_form_reader) flags+=(-max_len=1024) ;;
    fuzz_viewer_script) flags+=(-max_len=2048) ;;
    # fuzz_image_file sets -malloc_limit_mb itself, to the largest image the viewer takes.
    fuzz_image_file | fuzz_viewer_settings) flags+=(-max_len=4096) ;;
  esac
  build-fuzz/fuzz/"$target" "${flags[@]}" "$scratch/$target"
done
