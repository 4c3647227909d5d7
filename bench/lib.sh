# Helpers for the *.bench scripts: one timed run of a command, the ratio of two
# timings, runs of two commands in turns against a goal, peak memory against a
# goal, the sizes to run at, and a check that two outputs are the same.
declare -A BENCH_SECONDS BENCH_KIB BENCH_RATIO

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

# timed command... : one run; its wall seconds (to the microsecond) and peak
# resident KiB in TIMED_SECONDS and TIMED_KIB.
timed() {
  local stats="$WORK/.time.$$" start=$EPOCHREALTIME end
  if ! /usr/bin/time -f '%M' -o "$stats" "$@"; then
    echo "bench: failed: $*" >&2
    return 1
  fi
  end=$EPOCHREALTIME
  TIMED_SECONDS=$(awk -v a="${start/,/.}" -v b="${end/,/.}" 'BEGIN { printf "%.6f", b - a }')
  read -r TIMED_KIB < "$stats"
}

# median NUMBER... : the middle one (the mean of the two middle ones).
median() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 }
    END { printf "%.6f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# goal RATIO OP LIMIT : "goal OP LIMIT: met" or "...: NOT met"; OP is <, <= or >=.
goal() {
  awk -v r="$1" -v op="$2" -v limit="$3" 'BEGIN {
    met = op == "<" ? r < limit + 0 : op == "<=" ? r <= limit + 0 : r >= limit + 0
    printf "goal %s %s: %s", op, limit, met ? "met" : "NOT met" }'
}

# untimed SETUP : before a timed run of pairs, its set-up (a bash -c command:
# old outputs removed, say) and a sync, so that neither falls into the timing.
# BENCH_SETUP1 and BENCH_SETUP2 are the set-ups of the first and second command.
untimed() {
  [ -z "$1" ] || bash -c "$1" || return 1
  sync
}

# pairs N LABEL1 COMMAND1 LABEL2 COMMAND2 [OP LIMIT] : N runs of each command
# (bash -c) in turns, 1 2 1 2 ..., so that a change in the machine's load
# falls on both alike. Each label keeps its median time and its largest peak;
# the median of the N ratios 1 / 2 is kept in BENCH_RATIO[LABEL1] and printed
# with the goal when one is given.
pairs() {
  local runs=$1 first=$2 firstcommand=$3 second=$4 secondcommand=$5 op=${6:-} limit=${7:-}
  local ratios=() times1=() times2=() kib1=0 kib2=0 run t1 verdict=""
  for ((run = 1; run <= runs; run++)); do
    untimed "${BENCH_SETUP1:-}" || return 1
    timed bash -c "$firstcommand" || return 1
    t1=$TIMED_SECONDS times1+=("$t1")
    [ "$TIMED_KIB" -gt "$kib1" ] && kib1=$TIMED_KIB
    untimed "${BENCH_SETUP2:-}" || return 1
    timed bash -c "$secondcommand" || return 1
    times2+=("$TIMED_SECONDS")
    [ "$TIMED_KIB" -gt "$kib2" ] && kib2=$TIMED_KIB
    ratios+=("$(awk -v a="$t1" -v b="$TIMED_SECONDS" 'BEGIN { printf "%.6f", a / (b < 0.001 ? 0.001 : b) }')")
  done
  BENCH_SECONDS[$first]=$(median "${times1[@]}") BENCH_KIB[$first]=$kib1
  BENCH_SECONDS[$second]=$(median "${times2[@]}") BENCH_KIB[$second]=$kib2
  BENCH_RATIO[$first]=$(median "${ratios[@]}")
  printf '  %-34s %8.3f s %9d KiB peak (median of %d)\n' "$first" "${BENCH_SECONDS[$first]}" "$kib1" "$runs"
  printf '  %-34s %8.3f s %9d KiB peak (median of %d)\n' "$second" "${BENCH_SECONDS[$second]}" "$kib2" "$runs"
  [ -z "$op" ] || verdict="   $(goal "${BENCH_RATIO[$first]}" "$op" "$limit")"
  local spread
  spread=$(printf '%s\n' "${ratios[@]}" | sort -g | awk 'NR == 1 { low = $1 } { high = $1 }
    END { printf "%.2f-%.2f", low, high }')
  printf '  ratio %s / %s = %.2f (median of %d pairs, %s)%s\n' "$first" "$second" \
    "${BENCH_RATIO[$first]}" "$runs" "$spread" "$verdict"
}

# peak_under_16mb LABEL... : fails loudly when a program's peak memory reached 16 MB.
peak_under_16mb() {
  local label
  for label in "$@"; do
    if [ "${BENCH_KIB[$label]}" -ge 16384 ]; then
      echo "bench: $label used ${BENCH_KIB[$label]} KiB, over 16 MB" >&2
      return 1
    fi
  done
  echo "  peak memory under 16 MB: $*"
}

# peak_goal MB LABEL... : each label's peak memory against a goal of under MB.
peak_goal() {
  local limit=$1 label mb
  shift
  for label in "$@"; do
    mb=$(awk -v k="${BENCH_KIB[$label]}" 'BEGIN { printf "%.1f", k / 1024 }')
    printf '  peak memory of %s = %s MB   %s\n' "$label" "$mb" "$(goal "$mb" "<" "$limit")"
  done
}

# The sizes of the benches that scale with the input: BENCH_SIZES, a comma
# list of sizes with M or G (1M,100M,1G by default), in BENCH_SIZE_LIST.
bench_sizes() {
  local IFS=,
  read -r -a BENCH_SIZE_LIST <<< "${BENCH_SIZES:-1M,100M,1G}"
}

# size_bytes SIZE : the bytes of 1M, 100M, 1G...
size_bytes() {
  case $1 in
    *G) echo $((${1%G} * 1000000000)) ;;
    *M) echo $((${1%M} * 1000000)) ;;
    *) echo "$1" ;;
  esac
}

# room_for SIZE BYTES : true when the work folder's disk has BYTES free; else
# says that SIZE is skipped.
room_for() {
  local free
  free=$(df -Pk "$WORK" | awk 'NR == 2 { print $4 }')
  [ $((free * 1024)) -gt "$2" ] && return 0
  echo "  -- $1: skipped, the disk has $((free / 1024)) MB free and the bench needs $(($2 / 1000000)) MB"
  return 1
}

# inodes_for LABEL COUNT : true when the work folder's disk has COUNT inodes
# free (or counts none); else says that LABEL is skipped.
inodes_for() {
  local free
  free=$(df -Pi "$WORK" | awk 'NR == 2 { print $4 }')
  [[ "$free" =~ ^[0-9]+$ ]] || return 0
  [ "$free" -eq 0 ] || [ "$free" -gt "$2" ] && return 0
  echo "  -- $1: skipped, the disk has $free inodes free and the bench needs $2"
  return 1
}

# pair_count BYTES : pairs of runs at that size, fewer for the largest.
pair_count() { if [ "$1" -ge 1000000000 ]; then echo 5; else echo 7; fi; }

# same FILE1 FILE2 : the outputs of two tools must be identical.
same() {
  if cmp -s "$1" "$2"; then
    echo "  outputs identical: $(basename "$1") = $(basename "$2")"
  else
    echo "bench: outputs differ: $1 $2" >&2
    return 1
  fi
}
