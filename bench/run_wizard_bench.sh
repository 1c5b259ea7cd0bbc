#!/usr/bin/env bash
# Times the wizard's Finish (the run of qm_bench_wizard_run, offscreen)
# against the batch program on one thread (--threads 1) and on every core,
# on the CSV file of qm_make_csv, sorted by its second column: once with a
# buffer that holds the whole file, once with the default buffer of
# 1,000,000 bytes (through temporary files). Prints the medians; every run
# checks that the outputs are the same bytes.
#
# usage: bench/run_wizard_bench.sh [LINES] [RUNS]
#   LINES  lines of the generated file (default 1500000, about 64 MB)
#   RUNS   runs of each (default 3)
set -euo pipefail
cd "$(dirname "$0")/.."
lines=${1:-1500000}
runs=${2:-3}
out=bench/out
mkdir -p "$out"

cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target quillmere qm_make_csv qm_bench_wizard_run >/dev/null
data=$out/data-$lines.csv
[ -f "$data" ] || build/bench/qm_make_csv "$lines" > "$data"
size=$(stat -L -c %s "$data")
data=$(realpath "$data")
name=$(basename "$data")

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

# batch SCRIPT OUTPUT [OPTIONS...]: the median seconds of the batch program.
batch() {
  local script=$1 output=$2
  shift 2
  for ((i = 0; i < runs; i++)); do
    rm -rf "$output"
    /usr/bin/time -f '%e' -o "$out/time.txt" build/quillmere "/C$script" "/F$data" -O "$output" "$@" \
      >/dev/null
    cat "$out/time.txt"
  done | median
}

echo "file: $data ($lines lines, $size bytes), medians of $runs runs, $(nproc) cores"
for buffer in $((size + 1)) 1000000; do
  script=$out/wizard-$buffer.qmj
  printf '[Action]\nOutput format=<<1>>,<<2>>,<<3>>,<<4>>,<<5>>\nSort format=2AS;\nDelimiter=,\nBuffer File Size=%s\n' \
    "$buffer" > "$script"
  one=$(batch "$script" "$out/one" --threads 1)
  all=$(batch "$script" "$out/all")
  wizard=$(build/bench/qm_bench_wizard_run "$script" "$data" "$(realpath "$out")/wizard" "$runs" |
    sed -n 's/^median: \([0-9.]*\) s$/\1/p')
  cmp -s "$out/one/$name" "$out/all/$name" && cmp -s "$out/one/$name" "$out/wizard/$name" ||
    { echo "buffer $buffer: the outputs differ" >&2; exit 1; }
  printf 'buffer %10s: wizard Finish %5.2f s | quillmere --threads 1 %5.2f s | every core %5.2f s\n' \
    "$buffer" "$wizard" "$one" "$all"
done
