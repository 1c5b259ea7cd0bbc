#!/usr/bin/env bash
# Times the file finder against find(1) on a tree of 100,000 files in 1,000
# folders (made once under bench/out/tree): a search with three masks through
# the subfolders against find DIR -type f -name '*.csv'.
#
# usage: bench/run_find_bench.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
tree=bench/out/tree
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target qm_bench_find_files >/dev/null

if [ ! -f "$tree/.complete" ]; then
  rm -rf "$tree"
  for ((d = 0; d < 1000; d++)); do
    folder=$tree/g$((d / 100))/d$d
    mkdir -p "$folder"
    (cd "$folder" && for ((f = 0; f < 100; f++)); do
      case $((f % 4)) in
        0) : > "f$f.csv" ;; 1) : > "f$f.txt" ;; 2) : > "f$f.log" ;; 3) : > "f$f.bak" ;;
      esac
    done)
  done
  touch "$tree/.complete"
fi

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
: > bench/out/finder.txt
: > bench/out/find.txt
for ((i = 0; i < runs; i++)); do
  build/bench/qm_bench_find_files "$tree" '*.csv;*.txt;~f1*' 1 >> bench/out/finder.txt
  start=$(date +%s.%N)
  find "$tree" -type f -name '*.csv' > /dev/null
  echo "$(echo "$(date +%s.%N) - $start" | bc -l)" >> bench/out/find.txt
done
finder=$(cut -d' ' -f1 bench/out/finder.txt | median)
found=$(tail -1 bench/out/finder.txt | cut -d' ' -f2)
find_time=$(median < bench/out/find.txt)
printf 'finder %.3f s (%s files) | find %.3f s | ratio %.2f\n' "$finder" "$found" "$find_time" \
  "$(echo "$finder / $find_time" | bc -l)"
