# Helpers for the *.bench scripts: one timed run of a command, the ratio of two
# timings, and a check that two outputs are the same.
declare -A BENCH_SECONDS BENCH_KIB

# measure LABEL command... : wall seconds and peak resident KiB of one run.
measure() {
  local label=$1; shift
  local stats="$WORK/.time.$$"
  if ! /usr/bin/time -f '%e %M' -o "$stats" "$@"; then
    echo "bench: '$label' failed: $*" >&2
    return 1
  fi
  read -r "BENCH_SECONDS[$label]" "BENCH_KIB[$label]" < "$stats"
  printf '  %-34s %8.2f s %9d KiB peak\n' "$label" "${BENCH_SECONDS[$label]}" "${BENCH_KIB[$label]}"
}

# measure_best N LABEL command... : the quickest of N runs, as one run on a busy
# machine may be slowed by others; the largest peak of the N is kept.
measure_best() {
  local runs=$1 label=$2 seconds="" kib=0 run
  shift 2
  for ((run = 1; run <= runs; run++)); do
    measure "$label" "$@" > /dev/null || return 1
    if [ -z "$seconds" ] || awk -v a="${BENCH_SECONDS[$label]}" -v b="$seconds" 'BEGIN { exit !(a < b) }'; then
      seconds=${BENCH_SECONDS[$label]}
    fi
    [ "${BENCH_KIB[$label]}" -gt "$kib" ] && kib=${BENCH_KIB[$label]}
  done
  BENCH_SECONDS[$label]=$seconds BENCH_KIB[$label]=$kib
  printf '  %-34s %8.2f s %9d KiB peak (best of %d)\n' "$label" "$seconds" "$kib" "$runs"
}

# ratio LABEL1 LABEL2 : LABEL1's time as a multiple of LABEL2's.
ratio() {
  awk -v a="${BENCH_SECONDS[$1]}" -v b="${BENCH_SECONDS[$2]}" -v n1="$1" -v n2="$2" \
    'BEGIN { if (b < 0.01) b = 0.01; printf "  ratio %s / %s = %.2f\n", n1, n2, a / b }'
}

# same FILE1 FILE2 : the outputs of two tools must be identical.
same() {
  if cmp -s "$1" "$2"; then
    echo "  outputs identical: $(basename "$1") = $(basename "$2")"
  else
    echo "bench: outputs differ: $1 $2" >&2
    return 1
  fi
}
