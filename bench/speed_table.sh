#!/usr/bin/env bash
# Runs the whole speed benchmark set and prints the README's speed table: for 10, 1,000, 10,000
# and 100,000 categories the headless renderer against gnuplot (whole processes in turns,
# bench/peers/compare.sh), the editor's Preview switch, zoom step, open and save, its PDF and
# PNG exports against the metafile's (bench_editor_costs), and the peak memory of the renderer
# and of the editor showing the chart, and the undo data and the undo and redo times on a chart of
# 100,000 categories (bench_undo); each figure with its goal. About five minutes on two
# cores.
#
#   bash bench/speed_table.sh
#
# BUILD_DIR (default build-release) is built as a Release build first. RUNS (default 5) is
# passed to compare.sh. The raw results stay in the folder named by KEEP_RESULTS, if given.
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build-release}
BUILD_DIR=$build BUILD_TYPE=Release bash scripts/build >&2
results=${KEEP_RESULTS:-$(mktemp -d)}
mkdir -p "$results"
[ -n "${KEEP_RESULTS:-}" ] || trap 'rm -rf "$results"' EXIT
sizes=(10 1000 10000 100000)
python=/usr/bin/python3

echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC'); load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)."

# The renderer against gnuplot.
SIZES="${sizes[*]}" RUNS=${RUNS:-5} BUILD_DIR=$build bash bench/peers/compare.sh --compare |
  tee "$results/peers.md" >&2

# The editor's costs, one chart of each size; 0 is the contents of a new chart.
TARVO_BENCH_SIZES="0 ${sizes[*]}" "$build/bench/bench_editor_costs" \
  --benchmark_filter='^(BM_SwitchToPreview|BM_SwitchToPreviewAfterEdit(Exact)?|BM_ZoomStep(Exact)?|BM_Open|BM_OpenOnPreview|BM_Save|ExportChart/(Emf|Pdf|Png300dpi)Written)/' \
  --benchmark_min_time=0.2 --benchmark_format=json --benchmark_out="$results/editor.json" \
  --benchmark_out_format=json >/dev/null

# The history on a chart of 100,000 categories: its undo data, and each undo and redo.
"$build/bench/bench_undo" --benchmark_format=json --benchmark_out="$results/undo.json" \
  --benchmark_out_format=json >/dev/null

# Peak memory in kilobytes: the renderer writing the metafile, the editor showing the chart.
peak_of() {
  "$python" -c 'import resource, subprocess, sys
subprocess.run(sys.argv[1:], check=True, stdout=subprocess.DEVNULL)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)' "$@"
}
: >"$results/memory.tsv"
export XDG_CACHE_HOME=$results/cache
for n in 10 10000 100000; do
  "$python" bench/peers/make_chart.py "$n" "$results/$n"
  chart=$results/$n/chart.dtx
  "$build/src/app/tarvocharts-render" "$chart" "$results/$n/warm.emf"
  renderer=$(peak_of "$build/src/app/tarvocharts-render" "$chart" "$results/$n/out.emf")
  editor=$(TARVO_BENCH_PEAK_CHILD=$chart "$build/bench/bench_editor_costs")
  printf '%s\t%s\t%s\n' "$n" "$renderer" "$editor" >>"$results/memory.tsv"
done

"$python" - "$results" <<'EOF'
import json, re, sys
results = sys.argv[1]
peers = {}
for line in open(f"{results}/peers.md"):
    cells = [c.strip() for c in line.strip().strip("|").split("|")]
    if len(cells) >= 4 and cells[0].isdigit() and cells[2] != "–":
        peers[int(cells[0])] = (float(cells[1].split()[0]), float(cells[2].split()[0]))
editor = {}
for b in json.load(open(f"{results}/editor.json"))["benchmarks"]:
    name, size = re.sub(r"(/min_time:[^/]*)?(/real_time)?$", "", b["name"]).rsplit("/", 1)
    editor[(name, int(size))] = b["real_time"]
memory = {}
for line in open(f"{results}/memory.tsv"):
    n, renderer, window = map(int, line.split())
    memory[n] = (renderer / 1024, window / 1024)

def ms(value, goal=None):
    if value is None:
        return "–"
    text = f"{value:.0f} ms" if value >= 100 else f"{value:.1f} ms"
    return text + ("" if goal is None else (" ✓" if value <= goal else " ✗"))

def first_and_exact(first, exact, goal):
    return f"{ms(first, goal)} / {ms(exact, goal)}" if first is not None else "–"

print()
print("| categories | renderer / gnuplot (EMF) | Preview switch: unchanged, after an edit "
      "(first view / exact) | zoom step (first view / exact) | open on the Data page, on the "
      "Preview page | save | PDF / EMF export | PNG at 300 dpi | peak memory: renderer, editor |")
print("|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
ratio_goal = {10: 0.6, 1000: 0.6, 10000: 0.3, 100000: 0.3}
view_goal = {10000: 50, 100000: 300}
for n in (10, 1000, 10000, 100000):
    cells = [f"{n:,}"]
    if n in peers:
        ours, gnuplot = peers[n]
        r = ours / gnuplot
        cells.append(f"{ours:.1f} / {gnuplot:.1f} ms = {r:.2f} {'✓' if r <= ratio_goal[n] else '✗'}")
    else:
        cells.append("–")
    get = lambda name: editor.get((name, n))
    goal = view_goal.get(n)
    cells += [f"{ms(get('BM_SwitchToPreview'), goal)}, "
              + first_and_exact(get("BM_SwitchToPreviewAfterEdit"),
                                get("BM_SwitchToPreviewAfterEditExact"), goal),
              first_and_exact(get("BM_ZoomStep"), get("BM_ZoomStepExact"), goal),
              f"{ms(get('BM_Open'), 200 if n == 100000 else None)}, {ms(get('BM_OpenOnPreview'))}",
              ms(get("BM_Save"), 200 if n == 100000 else None)]
    emf, pdf = get("ExportChart/EmfWritten"), get("ExportChart/PdfWritten")
    cells.append(f"{ms(pdf)[:-3]} / {ms(emf)} = {pdf / emf:.1f} {'✓' if pdf <= 2 * emf else '✗'}"
                 if emf and pdf else "–")
    cells.append(ms(get("ExportChart/Png300dpiWritten")))
    cells.append(f"{memory[n][0]:.0f} MB, {memory[n][1]:.0f} MB" if n in memory else "–")
    print("| " + " | ".join(cells) + " |")
png = editor.get(("ExportChart/Png300dpiWritten", 0))
print()
print(f"PNG at 300 dpi of a new chart: {ms(png, 100)}.")
undo = {b["name"].split("/")[0]: b for b in json.load(open(f"{results}/undo.json"))["benchmarks"]}
data, typed, inserted = undo["BM_UndoData"], undo["BM_UndoRedoTypedCell"], undo["BM_UndoRedoCategoryInsert"]
print()
print(f"Undo on 100,000 categories: 1,000 typed cells and 100 category inserts keep "
      f"{data['undo_MB']:.2f} MB of undo data{' ✓' if data['undo_MB'] <= 10 else ' ✗'}; an undo or "
      f"redo of a typed cell takes {ms(typed['real_time'])} (the slowest "
      f"{ms(typed['slowest_ms'], 50)}), of an insert {ms(inserted['real_time'])} (the slowest "
      f"{ms(inserted['slowest_ms'], 50)}).")
(r10, e10), (r1, e1), (r2, e2) = memory[10], memory[10000], memory[100000]
for what, a, b, c in (("renderer", r10, r1, r2), ("editor", e10, e1, e2)):
    first, second = (b - a) / (10000 - 10), (c - b) / (100000 - 10000)
    print(f"Peak memory of the {what} for each further category: {first * 1024:.2f} KB up to "
          f"10,000, {second * 1024:.2f} KB from 10,000 to 100,000.")
EOF
