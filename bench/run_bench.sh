#!/usr/bin/env bash
# Times the program on generated CSV files against GNU sort and Miller:
# in memory (the buffer above the file size) and through temporary files (the
# default buffer of 1,000,000 bytes, against GNU sort's -S 1M), then the
# external sort on a file twice as long, then the cost of rewriting a column.
#
# usage: bench/run_bench.sh [LINES] [RUNS]
#   LINES  lines of the generated file (default 1500000, about 64 MB)
#   RUNS   alternating runs of each program (default 5)
#
# All sort by column 2, case-sensitive (Sort format "2AS;"; GNU sort's
# -t, -k2,2 in the C locale with one thread, as quillmere --threads 1;
# Miller's sort -f). Prints median times, their ratios and each program's
# peak memory; then the in-memory sort on every core against one thread and
# against GNU sort on its default threads. Needs /usr/bin/time (package
# time) and mlr (package miller).
set -euo pipefail
cd "$(dirname "$0")/.."
lines=${1:-1500000}
runs=${2:-5}
out=bench/out
mkdir -p "$out"

cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target quillmere qm_make_csv >/dev/null
generate() {
  local file=$out/data-$1.csv
  [ -f "$file" ] || build/bench/qm_make_csv "$1" > "$file"
  echo "$file"
}
plain_format='<<1>>,<<2>>,<<3>>,<<4>>,<<5>>'

# Runs a command under /usr/bin/time; prints "seconds peak_kb".
measure() {
  /usr/bin/time -f '%e %M' -o "$out/time.txt" "$@" >/dev/null
  cat "$out/time.txt"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
peak() { cut -d' ' -f2 "$1" | sort -n | tail -1; }
seconds() { cut -d' ' -f1 "$1" | median; }
megabytes() { echo "$1 / 1024" | bc -l; }

# job NAME BUFFER FORMAT: writes the script $out/NAME.qmj, whose outputs go
# to $out/NAME/.
job() {
  printf '[Action]\nOutput format=%s\nSort format=2AS;\nDelimiter=,\nOutput Path=%s\nBuffer File Size=%s\n' \
    "$3" "$out/$1" "$2" > "$out/$1.qmj"
}

# compare NAME BUFFER SORT_ARGS...: alternating runs of the three programs.
compare() {
  local name=$1 buffer=$2
  shift 2
  : > "$out/qm.txt"
  : > "$out/gnu.txt"
  : > "$out/mlr.txt"
  job "$name" "$buffer" "$plain_format"
  for ((i = 0; i < runs; i++)); do
    measure build/quillmere --threads 1 "/C$out/$name.qmj" "/F$data" >> "$out/qm.txt"
    measure env LC_ALL=C sort -t, -k2,2 --parallel=1 "$@" "$data" -o "$out/gnu.csv" >> "$out/gnu.txt"
    measure mlr --icsv --ocsv --implicit-csv-header --headerless-csv-output sort -f 2 "$data" >> "$out/mlr.txt"
  done
  cmp -s <(cut -d, -f2 "$out/$name/$(basename "$data")") <(cut -d, -f2 "$out/gnu.csv") ||
    { echo "$name: the keys differ from GNU sort's" >&2; exit 1; }
  local qm gnu mlr
  qm=$(seconds "$out/qm.txt")
  gnu=$(seconds "$out/gnu.txt")
  mlr=$(seconds "$out/mlr.txt")
  printf '%-10s quillmere %6.2f s %7.1f MB | GNU sort %6.2f s %7.1f MB (ratio %.2f) | Miller %6.2f s %7.1f MB (ratio %.2f)\n' \
    "$name" "$qm" "$(megabytes "$(peak "$out/qm.txt")")" "$gnu" "$(megabytes "$(peak "$out/gnu.txt")")" \
    "$(echo "$qm / $gnu" | bc -l)" "$mlr" "$(megabytes "$(peak "$out/mlr.txt")")" "$(echo "$qm / $mlr" | bc -l)"
}

# bench DATA: both comparisons for one file; leaves the external median in $external_time.
bench() {
  data=$1
  size=$(stat -c %s "$data")
  echo "file: $data ($size bytes), $runs runs each"
  compare in-memory $((size + 1))
  printf '           memory in memory: %.2f times the file\n' "$(echo "$(peak "$out/qm.txt") * 1024 / $size" | bc -l)"
  compare external 1000000 -S 1M
  external_time=$(seconds "$out/qm.txt")
}

# rewrite_cost DATA: the in-memory sort by column 2 with the output rewriting
# column 2 to upper case, against the same job without the rewrite.
rewrite_cost() {
  local data=$1 size buffer plain rewritten
  local rewrite=$'<<1>>,<<2\t+[a-z]\t%1>\t>>,<<3>>,<<4>>,<<5>>'
  size=$(stat -c %s "$data")
  buffer=$((size + 1))
  : > "$out/plain.txt"
  : > "$out/rewrite.txt"
  job plain "$buffer" "$plain_format"
  job rewrite "$buffer" "$rewrite"
  for ((i = 0; i < runs; i++)); do
    measure build/quillmere "/C$out/plain.qmj" "/F$data" >> "$out/plain.txt"
    measure build/quillmere "/C$out/rewrite.qmj" "/F$data" >> "$out/rewrite.txt"
  done
  local name
  name=$(basename "$data")
  cmp -s <(cut -d, -f2 "$out/plain/$name" | tr a-z A-Z) <(cut -d, -f2 "$out/rewrite/$name") ||
    { echo "rewrite: column 2 differs" >&2; exit 1; }
  plain=$(seconds "$out/plain.txt")
  rewritten=$(seconds "$out/rewrite.txt")
  printf 'in memory, column 2 rewritten to upper case: %.2f s against %.2f s without | ratio %.2f (goal at most 2)\n' \
    "$rewritten" "$plain" "$(echo "$rewritten / $plain" | bc -l)"
}

# thread_gain DATA: the in-memory sort on every core and on one thread,
# against GNU sort on its default threads; the outputs must be the same.
thread_gain() {
  local data=$1 size all one gnu
  size=$(stat -c %s "$data")
  : > "$out/all.txt"
  : > "$out/one.txt"
  : > "$out/gnu.txt"
  job all-threads $((size + 1)) "$plain_format"
  job one-thread $((size + 1)) "$plain_format"
  for ((i = 0; i < runs; i++)); do
    measure build/quillmere "/C$out/all-threads.qmj" "/F$data" >> "$out/all.txt"
    measure build/quillmere --threads 1 "/C$out/one-thread.qmj" "/F$data" >> "$out/one.txt"
    measure env LC_ALL=C sort -t, -k2,2 "$data" -o "$out/gnu.csv" >> "$out/gnu.txt"
  done
  local name
  name=$(basename "$data")
  cmp -s "$out/all-threads/$name" "$out/one-thread/$name" ||
    { echo "threads: the outputs differ" >&2; exit 1; }
  all=$(seconds "$out/all.txt")
  one=$(seconds "$out/one.txt")
  gnu=$(seconds "$out/gnu.txt")
  printf 'in memory on %s threads: %.2f s %.1f MB (%.2f times the file) | one thread %.2f s (speed-up %.2f) | GNU sort on its threads %.2f s (ratio %.2f)\n' \
    "$(nproc)" "$all" "$(megabytes "$(peak "$out/all.txt")")" \
    "$(echo "$(peak "$out/all.txt") * 1024 / $size" | bc -l)" "$one" "$(echo "$one / $all" | bc -l)" \
    "$gnu" "$(echo "$all / $gnu" | bc -l)"
}

bench "$(generate "$lines")"
single=$external_time
bench "$(generate $((lines * 2)))"
printf 'external sort, twice the lines: %.2f times the time\n' "$(echo "$external_time / $single" | bc -l)"
rewrite_cost "$(generate "$lines")"
thread_gain "$(generate "$lines")"
