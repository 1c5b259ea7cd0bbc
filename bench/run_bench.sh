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
source bench/common.sh

# Rows of the Markdown table, filled by row().
table=()

# row TITLE NAME SORT_FORMAT BUFFER THREADS KEYS PEER_TITLE PEER_COMMAND...:
# the pairs of our job and of the peer; KEYS is the awk expression of the
# fields both outputs must agree on.
row() {
  local title=$1 name=$2 sort_format=$3 buffer=$4 threads=$5 keys=$6 peer_title=$7
  shift 7
  job "$name" "$sort_format" "$buffer" "$plain_format"
  pairs "$name" "$threads" "$keys" "$peer_title" "$@"
  local mine theirs ratio memory peer_memory
  figures "$name"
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
