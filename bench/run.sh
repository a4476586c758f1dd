#!/usr/bin/env bash
# Runs every benchmark of the build and the measurements taken from outside (the
# programs in a pseudo-terminal), then prints one table: each figure, its goal, met or
# not. BENCH_IDLE_SECONDS shortens the idle measurement (60 s by default).
set -u
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
figures="$out/figures.txt"
: >"$figures"

# The Google Benchmark programs: their own report, and each figure in CSV for the table.
for b in "$build"/bench/*_bench; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  name=$(basename "$b")
  "$b" --benchmark_min_time=0.2 --benchmark_out="$out/$name.csv" --benchmark_out_format=csv ||
    echo "figure $name.failed 1" >>"$figures"
done
# name,iterations,real_time,cpu_time,time_unit,... and the counters by header.
for csv in "$out"/*.csv; do
  [ -f "$csv" ] || continue
  awk -F, '
    /^name,/ { for (i = 1; i <= NF; i++) col[$i] = i; header = 1; next }
    header {
      n = $1; gsub(/"/, "", n); unit = $col["time_unit"]; gsub(/"/, "", unit)
      t = $col["real_time"]
      ms = unit == "ns" ? t / 1e6 : unit == "us" ? t / 1e3 : unit == "s" ? t * 1e3 : t
      printf "figure %s %.3f ms\n", n, ms
      if ("open_ms" in col) printf "figure %s.open %.3f ms\n", n, $col["open_ms"]
      if ("close_ms" in col) printf "figure %s.close %.3f ms\n", n, $col["close_ms"]
    }' "$csv" >>"$figures"
done

# What the terminal receives, and the idle processor time, from outside.
if [ -x "$build/bench/pty_figures" ]; then
  "$build/bench/pty_figures" --driver | tee -a "$figures"
  progs=()
  for p in mold kv0; do [ -x "$build/bin/$p" ] && progs+=("$p=$(realpath "$build/bin/$p")"); done
  [ ${#progs[@]} -gt 0 ] && "$build/bench/pty_figures" "${progs[@]}" | tee -a "$figures"
fi
[ -x "$build/bin/mold" ] && bash "$here/mold_pacing.sh" "$build/bin/mold"
[ -x "$build/bin/tvdemo" ] && bash "$here/idle_cpu.sh" "$(realpath "$build/bin/tvdemo")" 10

# The table. kv0's menu bar starts with a Cyrillic title ("Файл"): its three letters
# take two bytes each in UTF-8, so its highlight costs three bytes more than a Latin one.
echo
printf '%-52s %12s %10s  %s\n' "figure" "measured" "goal" "met"
printf '%-52s %12s %10s  %s\n' "------" "--------" "----" "---"
row() {   # row LABEL KEY GOAL UNIT   (goal "-" for a figure shown without one)
  local v
  v=$(awk -v k="$2" '$1 == "figure" && $2 == k { print $3; exit }' "$figures")
  if [ -z "$v" ]; then printf '%-52s %12s %10s  %s\n' "$1" "missing" "$3 $4" "no"; return; fi
  if [ "$3" = "-" ]; then printf '%-52s %12s %10s\n' "$1" "$v $4" "-"; return; fi
  local met
  met=$(awk -v v="$v" -v g="$3" 'BEGIN { print (v <= g) ? "yes" : "NO" }')
  printf '%-52s %12s %10s  %s\n' "$1" "$v $4" "$3 $4" "$met"
}
row "one-cell change, as the driver sends it (80x25)" driver.one_cell_bytes 12 B
row "  the same with the colour changes it takes" driver.one_cell_in_colour_bytes - B
row "full frame wrapped in synchronized output (1 yes)" driver.full_frame_wrapped - ""
for p in mold kv0; do
  row "$p: the clock's one-digit tick (the median)" $p.tick_bytes 8 B
  row "$p: the clock's largest tick (a new minute)" $p.tick_bytes_worst - B
  row "$p: idle output per second" $p.idle_bytes_per_second 8 B
  row "$p: idle output per minute" $p.idle_bytes_per_minute 480 B
done
row "mold: menu highlight (F10)" mold.menu_f10_bytes 26 B
row "kv0: menu highlight (F10), Cyrillic title" kv0.menu_f10_bytes 29 B
row "mold: menu highlight off (Esc)" mold.menu_esc_bytes 31 B
row "kv0: menu highlight off (Esc)" kv0.menu_esc_bytes 31 B
row "kv0: idle processor time (share of a core)" kv0.idle_cpu 0.3 %
row "mold: idle processor time (share of a core)" mold.idle_cpu - %
row "mold: library load, 10 forms" "BM_MoldLibraryLoadAll/10/iterations:3/manual_time" - ms
row "mold: library load, 1000 forms" "BM_MoldLibraryLoadAll/1000/iterations:3/manual_time" 50 ms
row "mold: library load, 3000 forms" "BM_MoldLibraryLoadAll/3000/iterations:3/manual_time" 150 ms
row "1000 windows opened and closed" "BM_OpenAndClose1000WindowsInABatch/1000/manual_time" 50 ms
row "kv0: a design of 1000 elements loaded" "BM_Kv0DesignLoad/1000/iterations:3/manual_time" 50 ms
exit 0
