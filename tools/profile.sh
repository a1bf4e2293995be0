#!/usr/bin/env bash
# Profiles one workload of benchmarks/compare.py (oxa_ only, one round) with perf and writes
#   OUTDIR/WORKLOAD.perf.txt  what perf script printed (for tools/flamegraph.py --grep/--root)
#   OUTDIR/WORKLOAD.folded    the folded stacks, one line per distinct stack
#   OUTDIR/WORKLOAD.svg       the flame graph
#   OUTDIR/WORKLOAD.log       what compare.py printed
# then prints the hottest frames by self samples (all samples), and by inclusive samples over
# the stacks that pass through oxa_'s code (liboxa_core or an oxa:: frame).
#
#   bash tools/profile.sh WORKLOAD OUTDIR      e.g. bash tools/profile.sh signal /tmp/prof
#
# The module is taken from $OXA_BUILD_DIR when set, else build/ (nothing is built here). Every
# process of the run is sampled (compare.py's child, Xvfb, the shell of xvfb-run), each under
# its thread's name. Needs perf (Debian's linux-perf) and Xvfb; as root, or with
# kernel.perf_event_paranoid at most 1.
set -euo pipefail
cd "$(dirname "$0")/.."

if (($# != 2)); then
  echo "usage: bash tools/profile.sh WORKLOAD OUTDIR" >&2
  exit 2
fi
workload=$1
outdir=$2
PYTHON=/usr/bin/python3
export OXA_BUILD_DIR="${OXA_BUILD_DIR:-$PWD/build}"
for tool in perf xvfb-run; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing: apt-get install linux-perf xvfb xauth" >&2
    exit 2
  fi
done

mkdir -p "$outdir"
data=$(mktemp "${TMPDIR:-/tmp}/profile.XXXXXX.data")
trap 'rm -f "$data" "$data.old"' EXIT
log="$outdir/$workload.log"

# The build may be replaced under a run for a few seconds: a run that failed is made again,
# so that the profile is of one that measured what it should.
for attempt in 1 2 3; do
  status=0
  perf record -F 2000 --call-graph dwarf,16384 -g -o "$data" -- \
    xvfb-run -a -s "-screen 0 1920x1080x24" "$PYTHON" benchmarks/compare.py \
    --only oxa_ --rounds 1 --workloads "$workload" >"$log" 2>&1 || status=$?
  if ((status == 0)) && ! grep -q "^errors (such results are left out)" "$log"; then
    break
  fi
  if grep -q "^unknown " "$log"; then  # a name compare.py does not know: no use trying again
    grep "^unknown " "$log" >&2
    exit 2
  fi
  echo "run $attempt of $workload failed (exit $status), see $log" >&2
  if ((attempt == 3)); then
    exit 1
  fi
  sleep 5
done

# --no-inline: perf would otherwise look up the inlined functions of every address, which takes
# several times as long and replaces the library of those frames by "inlined". +pid: the
# thread's process in each sample's header.
perf script -i "$data" --no-inline -F +pid >"$outdir/$workload.perf.txt" 2>/dev/null
flame=("$PYTHON" tools/flamegraph.py "$outdir/$workload.perf.txt")
"${flame[@]}" --folded -o "$outdir/$workload.folded"
"${flame[@]}" -o "$outdir/$workload.svg" --title "$workload (oxa_, benchmarks/compare.py)"

echo "== $workload: $outdir/$workload.svg"
sed -n '/^workload/,/^$/p' "$log" | sed 's/^/   /'
echo
echo "-- all samples"
"${flame[@]}" --self 25 --libraries 12
echo "-- stacks through oxa_'s code"
"${flame[@]}" --grep liboxa_core --grep oxa:: --inclusive 25
