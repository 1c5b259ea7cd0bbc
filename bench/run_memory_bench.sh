#!/usr/bin/env bash
# Peak memory of in-memory sorts as a multiple of the file, for lines of
# three lengths: the generator's 43-byte lines (five columns), the same
# without their fourth column (35 bytes), and 4-byte lines of three letters.
# Each file is sorted by its second column (the letters by their only one)
# with every column written, on one thread and on every core, with a
# `Buffer File Size` above the file's size. Prints the peaks and the median
# times as text and as a Markdown table.
#
# usage: bench/run_memory_bench.sh [LINES] [RUNS]
#   LINES  lines of the generated file of 43-byte lines (default 5000000,
#          about 215 MB); the 4-byte file has as many bytes, in lines of 4
#   RUNS   runs of each job (default $RUNS, else 1)
set -euo pipefail
cd "$(dirname "$0")/.."
lines=${1:-5000000}
runs=${2:-${RUNS:-1}}
source bench/common.sh

long=$(generate "$lines" 5)
medium=$out/mem-medium-$lines.csv
[ -f "$medium" ] || cut -d, -f1-3,5 "$long" > "$medium"
short=$out/mem-short-$lines.csv
[ -f "$short" ] || awk -v n="$(($(stat -c %s "$long") / 4))" 'BEGIN {
  srand(4)
  for (i = 0; i < n; i++) printf "%c%c%c\n", 97 + int(rand() * 26), 97 + int(rand() * 26), 97 + int(rand() * 26)
}' > "$short"

table=()
# row TITLE NAME FILE SORT_FORMAT OUTPUT_FORMAT
row() {
  local title=$1 name=$2 file=$3 size
  size=$(stat -c %s "$file")
  job "$name" "$4" $((size + 1)) "$5"
  local cells=()
  for threads in one all; do
    : > "$out/$name-$threads.txt"
    for ((i = 0; i < runs; i++)); do ours "$name" "$threads" "$file" >> "$out/$name-$threads.txt"; done
    local seconds memory
    seconds=$(seconds "$out/$name-$threads.txt")
    memory=$(divide "$(($(peak_kb "$out/$name-$threads.txt") * 1024))" "$size")
    echo "$title, $threads: ${seconds} s, peak ${memory}x the file of $size bytes"
    cells+=("$seconds" "$memory")
  done
  table+=("| $title | $(divide "$size" "$(wc -l < "$file")") | ${cells[0]} | ${cells[1]} | ${cells[2]} | ${cells[3]} |")
}

row 'five columns, `2AS;`' long "$long" '2AS;' "$plain_format"
row 'four columns, `2AS;`' medium "$medium" '2AS;' '<<1>>,<<2>>,<<3>>,<<4>>'
row 'three letters, `1AS;`' short "$short" '1AS;' '<<1>>'

echo
echo '| lines | bytes a line | one thread (s) | peak (x file) | all cores (s) | peak (x file) |'
echo '|---|---:|---:|---:|---:|---:|'
printf '%s\n' "${table[@]}"
