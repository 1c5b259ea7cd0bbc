#!/usr/bin/env bash
# Times the program against GNU sort and cut on the CSV file of qm_make_csv,
# six jobs side by side, and prints for each the median times, their ratio
# (ours / the peer's) and our peak memory as a multiple of the file, as text
# and as a Markdown table. Every job checks that the peer's output has the
# same keys as ours, line for line (only the key columns: lines with equal
# keys may come in another order). Then two lines more: the in-memory sort
# with a column rewritten against the same without, and the external sort on
# a file twice as long.
#
# usage: bench/run_bench.sh [LINES] [RUNS]
#   LINES  lines of the generated file (default 1500000, about 64 MB)
#   RUNS   alternating runs of each program (default $RUNS, else 3)
#
# The peers run in the C locale. Needs /usr/bin/time (package time).
set -euo pipefail
cd "$(dirname "$0")/.."
lines=${1:-1500000}
runs=${2:-${RUNS:-3}}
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

# What makes our program use one thread.
QM_ONE_THREAD=(--threads 1)

# Runs a command under /usr/bin/time; prints "seconds peak_kb".
measure() {
  /usr/bin/time -f '%e %M' -o "$out/time.txt" "$@" >/dev/null
  cat "$out/time.txt"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
seconds() { cut -d' ' -f1 "$1" | median; }
peak_kb() { cut -d' ' -f2 "$1" | sort -n | tail -1; }
divide() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0) ? a / b : 0}'; }

# job NAME SORT_FORMAT BUFFER OUTPUT_FORMAT: writes the script $out/NAME.qmj,
# whose outputs go to $out/NAME/.
job() {
  printf '[Action]\nOutput format=%s\nSort format=%s\nDelimiter=,\nOutput Path=%s\nBuffer File Size=%s\n' \
    "$4" "$2" "$out/$1" "$3" > "$out/$1.qmj"
}

# ours NAME THREADS(one|all) DATA: one run of the job NAME; prints "seconds peak_kb".
# Each run writes a new output, as the peers do: an output that replaces an
# existing file is first flushed to the disk, a safety the peers do not take.
ours() {
  local options=()
  [ "$2" = one ] && options=("${QM_ONE_THREAD[@]}")
  rm -rf "${out:?}/$1"
  measure build/quillmere "/C$out/$1.qmj" "/F$3" "${options[@]}"
}

# Rows of the Markdown table, filled by row().
table=()

# keys EXPRESSION FILE: the awk EXPRESSION of each line's comma-separated fields.
keys() { awk -F, "{print $1}" "$2"; }

# row TITLE NAME SORT_FORMAT BUFFER THREADS KEYS PEER_TITLE PEER_COMMAND...:
# alternating runs of our job and of the peer, which writes $out/peer.csv;
# KEYS is the awk expression of the fields both outputs must agree on.
row() {
  local title=$1 name=$2 sort_format=$3 buffer=$4 threads=$5 keys=$6 peer_title=$7
  shift 7
  job "$name" "$sort_format" "$buffer" "$plain_format"
  : > "$out/$name.ours.txt"
  : > "$out/$name.peer.txt"
  for ((i = 0; i < runs; i++)); do
    ours "$name" "$threads" "$data" >> "$out/$name.ours.txt"
    measure "$@" >> "$out/$name.peer.txt"
  done
  cmp -s <(keys "$keys" "$out/$name/$(basename "$data")") <(keys "$keys" "$out/peer.csv") ||
    { echo "$name: the keys $keys differ from those of: $peer_title" >&2; exit 1; }
  local mine theirs ratio memory
  mine=$(seconds "$out/$name.ours.txt")
  theirs=$(seconds "$out/$name.peer.txt")
  ratio=$(divide "$mine" "$theirs")
  memory=$(divide "$(($(peak_kb "$out/$name.ours.txt") * 1024))" "$size")
  printf '%-60s %6.2f s | %-45s %6.2f s | ratio %5s | memory %5s x file\n' \
    "${title//\`/}" "$mine" "$peer_title" "$theirs" "$ratio" "$memory"
  table+=("| $title | \`$peer_title\` | $mine | $theirs | $ratio | $memory |")
}

data=$(generate "$lines")
size=$(stat -L -c %s "$data")
echo "file: $data ($lines lines, $size bytes), medians of $runs runs, $(nproc) cores"
in_memory=$((size + 1))
gnu=(env LC_ALL=C sort -t,)
row 'text key `2AS;`, one thread' text '2AS;' "$in_memory" one '$2' \
  'LC_ALL=C sort -t, -k2,2 --parallel=1' "${gnu[@]}" -k2,2 --parallel=1 -o "$out/peer.csv" "$data"
row 'integers `1AS;`, one thread' integers '1AS;' "$in_memory" one '$1' \
  'LC_ALL=C sort -t, -k1,1n --parallel=1' "${gnu[@]}" -k1,1n --parallel=1 -o "$out/peer.csv" "$data"
row 'two keys `5DS;3AS;`, one thread' two-keys '5DS;3AS;' "$in_memory" one '$5, int($3)' \
  'LC_ALL=C sort -t, -k5,5r -k3,3n --parallel=1' \
  "${gnu[@]}" -k5,5r -k3,3n --parallel=1 -o "$out/peer.csv" "$data"
row 'text key `2AS;`, all cores' all-cores '2AS;' "$in_memory" all '$2' \
  'LC_ALL=C sort -t, -k2,2' "${gnu[@]}" -k2,2 -o "$out/peer.csv" "$data"
row 'no key, output `<<1>>,<<2>>,<<3>>,<<4>>,<<5>>`, one thread' no-key '' "$in_memory" one '$0' \
  'cut -d, -f1,2,3,4,5 --output-delimiter=,' \
  sh -c 'exec cut -d, -f1,2,3,4,5 --output-delimiter=, "$1" > "$2"' cut "$data" "$out/peer.csv"
row 'external, `Buffer File Size=1000000`, `2AS;`, one thread' external '2AS;' 1000000 one '$2' \
  'LC_ALL=C sort -t, -k2,2 --parallel=1 -S 1M' \
  "${gnu[@]}" -k2,2 --parallel=1 -S 1M -o "$out/peer.csv" "$data"
external_time=$(seconds "$out/external.ours.txt")

echo
echo '| job (Sort format) | peer | ours (s) | peer (s) | ours / peer | our peak memory (x file) |'
echo '|---|---|---:|---:|---:|---:|'
printf '%s\n' "${table[@]}"
echo

# The in-memory sort by column 2 with the output rewriting column 2 to upper
# case, against the same job without the rewrite.
rewrite=$'<<1>>,<<2\t+[a-z]\t%1>\t>>,<<3>>,<<4>>,<<5>>'
job plain '2AS;' "$in_memory" "$plain_format"
job rewrite '2AS;' "$in_memory" "$rewrite"
: > "$out/plain.txt"
: > "$out/rewrite.txt"
for ((i = 0; i < runs; i++)); do
  ours plain one "$data" >> "$out/plain.txt"
  ours rewrite one "$data" >> "$out/rewrite.txt"
done
name=$(basename "$data")
cmp -s <(cut -d, -f2 "$out/plain/$name" | tr a-z A-Z) <(cut -d, -f2 "$out/rewrite/$name") ||
  { echo "rewrite: column 2 differs" >&2; exit 1; }
printf 'in memory, column 2 rewritten to upper case: %.2f s against %.2f s without | ratio %s (goal at most 2)\n' \
  "$(seconds "$out/rewrite.txt")" "$(seconds "$out/plain.txt")" \
  "$(divide "$(seconds "$out/rewrite.txt")" "$(seconds "$out/plain.txt")")"

# The external sort on twice the lines.
double=$(generate $((lines * 2)))
: > "$out/double.txt"
for ((i = 0; i < runs; i++)); do ours external one "$double" >> "$out/double.txt"; done
printf 'external sort, twice the lines: %s times the time\n' \
  "$(divide "$(seconds "$out/double.txt")" "$external_time")"
