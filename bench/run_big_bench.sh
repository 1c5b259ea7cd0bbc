#!/usr/bin/env bash
# Times the program on a file of about a gigabyte, sorted by its second
# column (`2AS;`, every column written), against DuckDB and GNU sort in pairs
# of runs back to back: in memory on one thread and on every core against
# DuckDB with as many threads, in memory on every core against GNU sort, and
# through temporary files with a buffer of 32 MB against GNU sort with as
# much; then cp of the file, the floor of reading and writing it. Prints for
# each the median times, their ratio (ours / the peer's) and both peaks of
# memory as multiples of the file, as text and as a Markdown table. Every
# pair checks that the peer's output has our keys line for line (lines with
# equal keys may come in another order) and as many bytes.
#
# usage: bench/run_big_bench.sh [LINES] [RUNS]
#   LINES  lines of the generated file (default 25000000, about 1.07 GB)
#   RUNS   alternating runs of each program (default $RUNS, else 2)
#
# DuckDB is @duckdb/node-api 1.5.6 run through node (bench/duckdb_sort.mjs),
# installed from the npm registry into bench/out/duckdb when it is missing, and
# node and npm from apt when they are. Its peak memory is that of the node
# process, which holds DuckDB. The peers run in the C locale. Needs
# /usr/bin/time (package time).
set -euo pipefail
cd "$(dirname "$0")/.."
lines=${1:-25000000}
runs=${2:-${RUNS:-2}}
source bench/common.sh

# The npm package's versions carry a release suffix after DuckDB's own.
duckdb_package=@duckdb/node-api@1.5.6-r.1
duckdb=$out/duckdb
installed=$duckdb/node_modules/@duckdb/node-api/package.json
if ! grep -qs "\"version\": \"${duckdb_package##*@}\"" "$installed"; then
  if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    sudo=()
    [ "$(id -u)" = 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update >/dev/null
    "${sudo[@]}" apt-get install -y nodejs npm >/dev/null
  fi
  mkdir -p "$duckdb"
  npm install --prefix "$duckdb" --save-exact --no-audit --no-fund "$duckdb_package" >/dev/null
fi

# Rows of the Markdown table, filled by row().
table=()

# row TITLE NAME BUFFER THREADS PEER_TITLE PEER_COMMAND...: the pairs of our
# job NAME, `2AS;` with BUFFER, and of the peer, which writes $out/peer.csv.
# Our output goes once checked: four of them would hold gigabytes of the disk.
row() {
  local title=$1 name=$2 buffer=$3 threads=$4 peer_title=$5
  shift 5
  job "$name" '2AS;' "$buffer" "$plain_format"
  pairs "$name" "$threads" '$2' "$peer_title" "$@"
  local mine theirs ratio memory peer_memory
  figures "$name"
  rm -rf "${out:?}/$name"
  printf '%-50s %6.2f s %5s x file | %-45s %6.2f s %5s x file | ratio %5s\n' \
    "${title//\`/}" "$mine" "$memory" "${peer_title//\`/}" "$theirs" "$peer_memory" "$ratio"
  table+=("| $title | $peer_title | $mine | $theirs | $ratio | $memory | $peer_memory |")
}

data=$(generate "$lines" 3)
size=$(stat -L -c %s "$data")
cores=$(nproc)
echo "file: $data ($lines lines, $size bytes), medians of $runs runs, $cores cores"
in_memory=$((size + 1))
duckdb_sort=(node bench/duckdb_sort.mjs "$duckdb" "$data" "$out/peer.csv")
gnu=(env LC_ALL=C sort -t, -k2,2 "--parallel=$cores" -o "$out/peer.csv")
row 'in memory, one thread' big-one-thread "$in_memory" one \
  'DuckDB 1.5.6, `threads=1`' "${duckdb_sort[@]}" 1 2
row 'in memory, all cores' big-all-cores "$in_memory" all \
  "DuckDB 1.5.6, \`threads=$cores\`" "${duckdb_sort[@]}" "$cores" 2
row 'in memory, all cores' big-all-cores-gnu "$in_memory" all \
  "\`LC_ALL=C sort -t, -k2,2 --parallel=$cores\`" "${gnu[@]}" "$data"
row 'external, `Buffer File Size=32000000`, all cores' big-external 32000000 all \
  "\`LC_ALL=C sort -t, -k2,2 --parallel=$cores -S 32M\`" "${gnu[@]}" -S 32M "$data"

: > "$out/copy.txt"
for ((i = 0; i < runs; i++)); do measure cp "$data" "$out/copy.csv" >> "$out/copy.txt"; done
copy=$(seconds "$out/copy.txt")
rm "$out/copy.csv"
printf '%-50s %6.2f s\n' 'cp of the file, the floor' "$copy"
table+=("| reading and writing the file alone | \`cp\` | | $copy | | | |")

echo
echo "| job (Sort format \`2AS;\`) | peer | ours (s) | peer (s) | ours / peer | our peak memory (x file) | peer's peak memory (x file) |"
echo '|---|---|---:|---:|---:|---:|---:|'
printf '%s\n' "${table[@]}"
