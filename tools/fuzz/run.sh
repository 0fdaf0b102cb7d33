#!/bin/sh
# Builds the save-file and legacy-save fuzz targets with clang (libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer) and runs each for SECONDS.
#   tools/fuzz/run.sh 60
# Corpora grow in build/fuzz/corpus/<target>; crashes land in build/fuzz/.
set -eu
seconds=${1:?usage: run.sh SECONDS}
root=$(cd "$(dirname "$0")/../.." && pwd)
out="$root/build/fuzz"
cxx=${CXX_FUZZ:-$(command -v clang++-14 || command -v clang++)}
mkdir -p "$out"

sources="$root/state/save_text.cpp $root/state/json_scan.cpp $root/state/player_limits.cpp
         $root/state/nrbf_reader.cpp $root/state/legacy_save.cpp
         $root/engine/date_time_text.cpp $root/engine/wall_clock.cpp"
flags="-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I$root"

status=0
for target in save_text legacy_save; do
  echo "== $target: building"
  # shellcheck disable=SC2086
  "$cxx" $flags -o "$out/${target}_fuzz" "$root/tools/fuzz/${target}_fuzz.cpp" $sources
  corpus="$out/corpus/$target"
  mkdir -p "$corpus"
  cp -n "$root/tools/fuzz/seeds/$target/"* "$corpus/" 2>/dev/null || true
  if [ "$target" = legacy_save ]; then
    cp -n "$root/tests/state/fixtures/nrbf/"*.dat "$corpus/" 2>/dev/null || true
  fi
  echo "== $target: running for $seconds s"
  (cd "$out" && "./${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 "$corpus") || status=1
done
exit $status
