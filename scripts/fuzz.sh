#!/usr/bin/env bash
# Builds and runs every libFuzzer target for a bounded time; exits non-zero
# when a target fails to build or finds a crash.
#
# Convention (add a target by adding a file, nothing else to register):
#   fuzz/<area>/<name>.cpp        one target; defines LLVMFuzzerTestOneInput
#   src/<area>/*.cpp              the area's sources, linked into each of its
#                                 targets (not recursive, so backends in
#                                 subfolders such as src/platform/gtk/ stay out),
#                                 with the shared src/common/*.cpp
#   fuzz/<area>/libs.txt          optional: pkg-config modules to link, one a
#                                 line ("#" starts a comment)
#   fuzz/<area>/seeds/<name>/     optional: seed inputs, never written to
#   fuzz/<area>/<name>.dict       optional: libFuzzer dictionary
#
# Everything is built with clang into build-fuzz/ (address, undefined and
# fuzzer instrumentation); new corpus entries go to build-fuzz/corpus/ and
# crash reproducers to build-fuzz/artifacts/.
#
#   FUZZ_SECONDS=20   run time per target
#   scripts/fuzz.sh [area/name ...]   only the named targets
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-20}
out=build-fuzz
CXX=${FUZZ_CXX:-clang++}
cxxflags=(-std=c++20 -g -O1 -Wall -Wextra -Isrc
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)

targets=()
if (($#)); then
  for name in "$@"; do targets+=("fuzz/$name.cpp"); done
else
  shopt -s nullglob
  targets=(fuzz/*/*.cpp)
  shopt -u nullglob
fi
if ((${#targets[@]} == 0)); then
  echo "fuzz: no targets under fuzz/*/"
  exit 0
fi

area_libs() {
  local file="fuzz/$1/libs.txt"
  [[ -f "$file" ]] || return 0
  local modules
  modules=$(sed -e 's/#.*//' "$file" | xargs)
  [[ -z "$modules" ]] || pkg-config --cflags --libs $modules
}

failed=()
for source in "${targets[@]}"; do
  area=$(basename "$(dirname "$source")")
  name=$(basename "$source" .cpp)
  label="$area/$name"
  binary="$out/$area/$name"
  corpus="$out/corpus/$area/$name"
  mkdir -p "$out/$area" "$corpus" "$out/artifacts"

  shopt -s nullglob
  area_sources=(src/"$area"/*.cpp src/common/*.cpp)
  shopt -u nullglob
  # shellcheck disable=SC2046  # pkg-config output is a list of flags
  printf '\n--- %s: building\n' "$label"
  if ! nice "$CXX" "${cxxflags[@]}" "$source" "${area_sources[@]}" $(area_libs "$area") -o "$binary"; then
    failed+=("$label (build)")
    continue
  fi

  run_args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
    -artifact_prefix="$out/artifacts/$area-$name-")
  [[ -f "fuzz/$area/$name.dict" ]] && run_args+=(-dict="fuzz/$area/$name.dict")
  dirs=("$corpus")
  [[ -d "fuzz/$area/seeds/$name" ]] && dirs+=("fuzz/$area/seeds/$name")

  printf -- '--- %s: running for %ss\n' "$label" "$seconds"
  log="$out/$area/$name.log"
  if nice "$binary" "${run_args[@]}" "${dirs[@]}" >"$log" 2>&1; then
    grep -E '^stat::(number_of_executed_units|peak_rss_mb|new_units_added)' "$log" || true
  else
    tail -n 40 "$log"
    failed+=("$label")
  fi
done

if ((${#failed[@]})); then
  printf '\nfuzz: FAILED: %s\n' "${failed[*]}"
  exit 1
fi
printf '\nfuzz: %d target(s) ran clean\n' "${#targets[@]}"
