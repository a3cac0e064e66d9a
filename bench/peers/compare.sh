#!/usr/bin/env bash
# Draws the same comparison chart with tarvocharts-render (EMF), gnuplot (EMF terminal) and
# matplotlib (SVG) for several numbers of categories, timing whole processes, and prints the
# median times and ours as a ratio of each peer's as a Markdown table. The last column times
# our program on the same chart in the default look of a new chart (gradients, label shadows),
# which the peers do not draw. Below the table, bench/qt_start_floor, a program that only starts
# Qt's GUI application and measures one text, is timed as the floor under any program on QtGui.
#
#   bash bench/peers/compare.sh              # our program only
#   bash bench/peers/compare.sh --compare    # also gnuplot (installs gnuplot-nox from Debian
#                                            # when missing)
#   bash bench/peers/compare.sh --matplotlib # gnuplot and matplotlib (python3-matplotlib),
#                                            # which takes minutes from 1,000 categories on
#
# BUILD_DIR (default build) is the build holding src/app/tarvocharts-render; measure a Release
# build. The programs of one chart are timed in turns, ours, then each peer, then ours again, so
# that a change in the machine's speed meets them alike: one untimed warm-up run of each, then
# RUNS (default 5) timed runs, 3 for a chart whose slowest warm-up took longer than SLOW_MS
# (default 10000). SIZES (default "10 1000 10000 100000") are the numbers of categories; the
# peers draw those up to PEER_MAX (default 100000). Our runs use a font metrics cache of their
# own, filled by the warm-up run.
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/../.."

usage() {
  awk 'NR > 1 && /^#/ {sub(/^# ?/, ""); print; next} NR > 1 {exit}' "$0" >&2
  exit 2
}
compare=false
matplotlib=false
case "${1:-}" in
  --compare) compare=true ;;
  --matplotlib) compare=true matplotlib=true ;;
  "") ;;
  *) usage ;;
esac
[ $# -le 1 ] || usage
runs=${RUNS:-5}
slow_ms=${SLOW_MS:-10000}
peer_max=${PEER_MAX:-100000}
read -r -a sizes <<<"${SIZES:-10 1000 10000 100000}"
for v in "$runs" "$slow_ms" "$peer_max" "${sizes[@]}"; do
  [[ "$v" =~ ^[1-9][0-9]*$ ]] || { echo "compare.sh: not a positive number: $v" >&2; exit 2; }
done
build=${BUILD_DIR:-build}
render=$build/src/app/tarvocharts-render
[ -x "$render" ] || {
  echo "compare.sh: no $render; build first: BUILD_TYPE=Release bash scripts/build" >&2
  exit 1
}
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
case "$build_type" in
  Release | RelWithDebInfo) ;;
  *) echo "compare.sh: warning: $build is a '${build_type:-unknown}' build, not Release" >&2 ;;
esac
python=/usr/bin/python3 # Debian's, which python3-matplotlib installs into

if $compare; then
  missing=()
  wanted=(gnuplot-nox)
  $matplotlib && wanted+=(python3-matplotlib)
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "compare.sh: installing ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2 ||
      { "${sudo[@]}" apt-get update -qq >&2 &&
        "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2; }
  fi
  command -v gnuplot >/dev/null || { echo "compare.sh: gnuplot is missing" >&2; exit 1; }
  if $matplotlib; then
    "$python" -c 'import matplotlib' 2>/dev/null ||
      { echo "compare.sh: $python cannot import matplotlib" >&2; exit 1; }
  fi
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CACHE_HOME=$work/cache

# Runs a command once and prints its wall time in milliseconds. The run counts only when the
# command succeeds and leaves a non-empty output file, so a tool that fails is never timed as
# fast; otherwise its messages are shown and the script stops.
time_once() {
  local out=$1
  shift
  rm -f "$out"
  local start end status=0
  start=$(date +%s%N)
  "$@" >"$work/stdout" 2>"$work/stderr" || status=$?
  end=$(date +%s%N)
  if [ "$status" -ne 0 ] || [ ! -s "$out" ]; then
    echo "compare.sh: '$*' failed (exit status $status, output ${out##*/} missing or empty):" >&2
    tail -n 20 "$work/stderr" >&2
    exit 1
  fi
  echo $(((end - start) / 1000))
}

# The median of microsecond times, in milliseconds with one decimal.
median_ms() {
  printf '%s\n' "$@" | sort -n |
    awk '{a[NR] = $1} END {m = NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2
                           printf "%.1f", m / 1000}'
}

# Times the named jobs of one chart in turns, after one warm-up run of each, and sets
# medians[job] to each one's median in milliseconds. A job is an output file followed by its
# command, as the array job_NAME holds them.
declare -A medians
time_in_turns() {
  local name slowest=0 count=$runs
  declare -A times
  for name in "$@"; do
    local job="job_${name}[@]" first
    first=$(time_once "${!job}")
    [ "$first" -gt "$slowest" ] && slowest=$first
  done
  [ "$slowest" -gt $((slow_ms * 1000)) ] && count=3
  for _ in $(seq "$count"); do
    for name in "$@"; do
      local job="job_${name}[@]"
      times[$name]+="$(time_once "${!job}") "
    done
  done
  for name in "$@"; do
    # shellcheck disable=SC2086
    medians[$name]=$(median_ms ${times[$name]})
  done
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", a / b}'; }

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
echo "Machine: $(nproc) CPUs, ${cpu:-unknown CPU}; $(uname -sr)"
echo "tarvocharts-render: $render (${build_type:-unknown} build)"
if $compare; then
  echo -n "gnuplot: $(gnuplot --version)"
  $matplotlib && echo -n "; matplotlib: $("$python" -c 'import matplotlib; print(matplotlib.__version__)')"
  echo
fi
echo "Median wall time of the whole process over $runs runs (3 for charts whose runs take over" \
  "$((slow_ms / 1000)) s), the programs of a chart timed in turns."
echo
if $matplotlib; then
  printf '| categories | tarvocharts-render (EMF) | gnuplot (EMF) | matplotlib (SVG) | ours / gnuplot | ours / matplotlib | ours, default look |\n'
  printf '|---:|---:|---:|---:|---:|---:|---:|\n'
elif $compare; then
  printf '| categories | tarvocharts-render (EMF) | gnuplot (EMF) | ours / gnuplot | ours, default look |\n'
  printf '|---:|---:|---:|---:|---:|\n'
else
  printf '| categories | tarvocharts-render (EMF) | ours, default look |\n|---:|---:|---:|\n'
fi
for n in "${sizes[@]}"; do
  dir=$work/$n
  "$python" bench/peers/make_chart.py "$n" "$dir"
  # shellcheck disable=SC2034 # read by time_in_turns through its name
  job_ours=("$dir/ours.emf" "$render" "$dir/chart.dtx" "$dir/ours.emf")
  # shellcheck disable=SC2034
  job_look=("$dir/look.emf" "$render" "$dir/chart_gradients.dtx" "$dir/look.emf")
  # shellcheck disable=SC2034
  job_gnuplot=("$dir/gnuplot.emf" gnuplot "$dir/chart.gp")
  # shellcheck disable=SC2034
  job_matplotlib=("$dir/matplotlib.svg" "$python" "$dir/chart_mpl.py")
  jobs=(ours look)
  peers=false
  if $compare && [ "$n" -le "$peer_max" ]; then
    peers=true
    jobs+=(gnuplot)
    $matplotlib && jobs+=(matplotlib)
  fi
  time_in_turns "${jobs[@]}"
  ours=${medians[ours]} look=${medians[look]}
  if $peers && $matplotlib; then
    printf '| %s | %s ms | %s ms | %s ms | %s | %s | %s ms |\n' "$n" "$ours" "${medians[gnuplot]}" \
      "${medians[matplotlib]}" "$(ratio "$ours" "${medians[gnuplot]}")" \
      "$(ratio "$ours" "${medians[matplotlib]}")" "$look"
  elif $peers; then
    printf '| %s | %s ms | %s ms | %s | %s ms |\n' "$n" "$ours" "${medians[gnuplot]}" \
      "$(ratio "$ours" "${medians[gnuplot]}")" "$look"
  elif $matplotlib; then
    printf '| %s | %s ms | – | – | – | – | %s ms |\n' "$n" "$ours" "$look"
  elif $compare; then
    printf '| %s | %s ms | – | – | %s ms |\n' "$n" "$ours" "$look"
  else
    printf '| %s | %s ms | %s ms |\n' "$n" "$ours" "$look"
  fi
  rm -rf "$dir"
done
floor=$build/bench/qt_start_floor
if [ -x "$floor" ]; then
  # shellcheck disable=SC2034
  job_floor=("$work/floor.txt" env QT_QPA_PLATFORM=offscreen "$floor" "$work/floor.txt")
  time_in_turns floor
  echo
  echo "The floor under any program built on QtGui (start the GUI application, measure one text):" \
    "${medians[floor]} ms."
fi
