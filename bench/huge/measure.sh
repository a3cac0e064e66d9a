#!/usr/bin/env bash
# Peak memory, time and file size of tarvocharts-render writing EMF, SVG, PDF and PNG for charts
# of long titles: 2,000 categories of 2,000 words (a 24 MB chart file), and a chart file at the
# reader's limits, 100,000 categories of 180 words (119 MB) in columns 8 mm wide, where the
# piled labels lay out the most text a picture may hold. Prints a Markdown table.
#
#   bash bench/huge/measure.sh
#
# BUILD_DIR (default build) is the build holding src/app/tarvocharts-render; measure a Release
# build. Needs GNU time (/usr/bin/time, package time).
set -euo pipefail
cd "$(dirname "$0")/../.."
render=${BUILD_DIR:-build}/src/app/tarvocharts-render
[ -x "$render" ] || { echo "measure.sh: build $render first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$render" --new --save "$work/new.dtx"
python3 bench/huge/make_chart.py "$work/new.dtx" 2000 2000 65 "$work/titles.dtx"
python3 bench/huge/make_chart.py "$work/new.dtx" 100000 180 8 "$work/limits.dtx"
echo "| chart | format | peak memory | time | file |"
echo "|---|---|---:|---:|---:|"
for chart in titles limits; do
  size=$(du -m "$work/$chart.dtx" | cut -f1)
  for format in emf svg pdf png; do
    out="$work/out.$format"
    /usr/bin/time -f "%M %e" -o "$work/time" "$render" "$work/$chart.dtx" "$out"
    read -r kb seconds <"$work/time"
    printf '| %s (%s MB) | %s | %d MB | %s s | %.1f MB |\n' "$chart" "$size" "$format" \
      $((kb / 1024)) "$seconds" "$(du -k "$out" | awk '{print $1 / 1024}')"
    rm -f "$out"
  done
done
