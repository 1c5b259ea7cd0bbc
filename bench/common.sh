# shellcheck shell=bash
# The helpers that bench/run_bench.sh and bench/run_big_bench.sh share: the
# generated file, our job and its runs, the peer's runs, and the figures.
# Sourced from the repository's root, with $runs set; the outputs go below
# bench/out. Needs /usr/bin/time (package time).

out=bench/out
mkdir -p "$out"

cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target quillmere qm_make_csv >/dev/null

# generate LINES [SEED]: makes the file of qm_make_csv once; prints its name.
generate() {
  local file=$out/data-$1${2:+-$2}.csv
  [ -f "$file" ] || build/bench/qm_make_csv "$@" > "$file"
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

median() { sort -n | awk '{a[NR]=$1} END {printf "%.2f\n", (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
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

# keys EXPRESSION FILE: the awk EXPRESSION of each line's comma-separated fields.
keys() { awk -F, "{print $1}" "$2"; }

# pairs NAME THREADS KEYS PEER_TITLE PEER_COMMAND...: $runs alternating runs
# of our job NAME on $data and of the peer, which writes $out/peer.csv; their
# "seconds peak_kb" go to $out/NAME.ours.txt and $out/NAME.peer.txt. Then both
# outputs must agree line for line on the awk expression KEYS, and hold as
# many bytes (a peer that quoted or rewrote fields would not).
pairs() {
  local name=$1 threads=$2 keys=$3 peer_title=$4
  shift 4
  : > "$out/$name.ours.txt"
  : > "$out/$name.peer.txt"
  for ((i = 0; i < runs; i++)); do
    ours "$name" "$threads" "$data" >> "$out/$name.ours.txt"
    measure "$@" >> "$out/$name.peer.txt"
  done
  local mine=$out/$name/$(basename "$data")
  cmp -s <(keys "$keys" "$mine") <(keys "$keys" "$out/peer.csv") ||
    { echo "$name: the keys $keys differ from those of: $peer_title" >&2; exit 1; }
  [ "$(stat -c %s "$mine")" = "$(stat -c %s "$out/peer.csv")" ] ||
    { echo "$name: the output's size differs from that of: $peer_title" >&2; exit 1; }
}

# figures NAME: from the pairs NAME, sets mine and theirs (the median seconds),
# ratio (ours / the peer's), and memory and peer_memory (the peaks as
# multiples of the file of $size bytes). Callers declare them local.
figures() {
  mine=$(seconds "$out/$1.ours.txt")
  theirs=$(seconds "$out/$1.peer.txt")
  ratio=$(divide "$mine" "$theirs")
  memory=$(divide "$(($(peak_kb "$out/$1.ours.txt") * 1024))" "$size")
  peer_memory=$(divide "$(($(peak_kb "$out/$1.peer.txt") * 1024))" "$size")
}
