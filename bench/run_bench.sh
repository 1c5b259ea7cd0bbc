#!/usr/bin/env bash
# Times Quillmere against GNU sort on generated CSV files: in memory (the
# buffer above the file size) and through temporary files (the default buffer
# of 1,000,000 bytes against GNU sort's -S 1M), then the external sort on a
# file twice as long.
#
# usage: bench/run_bench.sh [LINES] [RUNS]
#   LINES  lines of the generated file (default 1500000, about 64 MB)
#   RUNS   alternating runs of each program (default 5)
#
# Both sort by column 2, case-sensitive (Sort format "2AS;", GNU sort's
# -t, -k2,2 in the C locale, one thread). Prints the median times, their
# ratio and each program's peak memory. Needs /usr/bin/time (package time).
set -euo pipefail
cd "$(dirname "$0")/.."
lines=${1:-1500000}
runs=${2:-5}
out=bench/out
mkdir -p "$out"

cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target qm_bench_process_file qm_make_csv >/dev/null
generate() {
  local file=$out/data-$1.csv
  [ -f "$file" ] || build/bench/qm_make_csv "$1" > "$file"
  echo "$file"
}
format='<<1>>,<<2>>,<<3>>,<<4>>,<<5>>'

# Runs a command under /usr/bin/time; prints "seconds peak_kb".
measure() {
  /usr/bin/time -f '%e %M' -o "$out/time.txt" "$@" >/dev/null
  cat "$out/time.txt"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

# compare NAME QM_BUFFER SORT_ARGS...: alternating runs of both programs.
compare() {
  local name=$1 buffer=$2
  shift 2
  : > "$out/qm.txt"
  : > "$out/gnu.txt"
  for ((i = 0; i < runs; i++)); do
    measure build/bench/qm_bench_process_file "$data" "$out/qm.csv" '2AS;' "$format" "$buffer" >> "$out/qm.txt"
    measure env LC_ALL=C sort -t, -k2,2 --parallel=1 "$@" "$data" -o "$out/gnu.csv" >> "$out/gnu.txt"
  done
  cmp -s <(cut -d, -f2 "$out/qm.csv") <(cut -d, -f2 "$out/gnu.csv") || { echo "$name: keys differ" >&2; exit 1; }
  local qm_time gnu_time qm_peak gnu_peak
  qm_time=$(cut -d' ' -f1 "$out/qm.txt" | median)
  gnu_time=$(cut -d' ' -f1 "$out/gnu.txt" | median)
  qm_peak=$(cut -d' ' -f2 "$out/qm.txt" | sort -n | tail -1)
  gnu_peak=$(cut -d' ' -f2 "$out/gnu.txt" | sort -n | tail -1)
  printf '%-10s quillmere %6.2f s %7.1f MB | GNU sort %6.2f s %7.1f MB | time ratio %.2f | memory %.2f x file\n' \
    "$name" "$qm_time" "$(echo "$qm_peak / 1024" | bc -l)" "$gnu_time" "$(echo "$gnu_peak / 1024" | bc -l)" \
    "$(echo "$qm_time / $gnu_time" | bc -l)" "$(echo "$qm_peak * 1024 / $size" | bc -l)"
}

# bench DATA: prints both comparisons for one file; leaves the external median in $external_time.
bench() {
  data=$1
  size=$(stat -c %s "$data")
  echo "file: $data ($size bytes), $runs runs each"
  compare in-memory $((size + 1))
  compare external 1000000 -S 1M
  external_time=$(cut -d' ' -f1 "$out/qm.txt" | median)
}

bench "$(generate "$lines")"
single=$external_time
bench "$(generate $((lines * 2)))"
printf 'external sort, twice the lines: %.2f times the time\n' "$(echo "$external_time / $single" | bc -l)"

# rewrite_cost DATA: the in-memory sort by column 2 with the output rewriting
# column 2 to upper case, against the same job without the rewrite.
rewrite_cost() {
  local data=$1 size buffer plain_time rewrite_time
  local rewrite=$'<<1>>,<<2\t+[a-z]\t%1>\t>>,<<3>>,<<4>>,<<5>>'
  size=$(stat -c %s "$data")
  buffer=$((size + 1))
  : > "$out/plain.txt"
  : > "$out/rewrite.txt"
  for ((i = 0; i < runs; i++)); do
    measure build/bench/qm_bench_process_file "$data" "$out/plain.csv" '2AS;' "$format" "$buffer" >> "$out/plain.txt"
    measure build/bench/qm_bench_process_file "$data" "$out/rewrite.csv" '2AS;' "$rewrite" "$buffer" >> "$out/rewrite.txt"
  done
  cmp -s <(cut -d, -f2 "$out/plain.csv" | tr a-z A-Z) <(cut -d, -f2 "$out/rewrite.csv") || { echo "rewrite: column 2 differs" >&2; exit 1; }
  plain_time=$(cut -d' ' -f1 "$out/plain.txt" | median)
  rewrite_time=$(cut -d' ' -f1 "$out/rewrite.txt" | median)
  printf 'in memory, column 2 rewritten to upper case: %.2f s against %.2f s without | ratio %.2f (goal at most 2)\n' \
    "$rewrite_time" "$plain_time" "$(echo "$rewrite_time / $plain_time" | bc -l)"
}

rewrite_cost "$(generate "$lines")"
