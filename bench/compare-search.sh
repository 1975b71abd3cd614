#!/usr/bin/env bash
# Runs a set of seeded searches on the sample data with two quorvex-cli binaries and compares
# their JSON documents (everything but elapsedSeconds). The reference binary's documents are
# kept in a cache folder, keyed by the binary's checksum, so repeated runs only run the new one.
#   bench/compare-search.sh REFERENCE_CLI NEW_CLI [--full] [--threads "1 2 8"] [--cache DIR]
# --full adds the default-size search (Seed 1, defaults, whole GE history).
# --threads runs the new binary once per value with --set Threads=N (the reference never).
# --list prints the cases ("name|arguments", the data folder is added) and runs nothing.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ref=$1; new=$2; shift 2
full=0; threads=""; cache=${TMPDIR:-/tmp}/quorvex-compare-cache; list=0
while [ $# -gt 0 ]; do
  case "$1" in
    --full) full=1 ;;
    --threads) threads=$2; shift ;;
    --cache) cache=$2; shift ;;
    --list) list=1 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
data="$root/data/Sample Data"
GE3="--symbol GE --start 2010-01-01 --end 2012-12-31"
small="--set PopulationSize=80 --set NumberOfGenerations=12"
cases=(
  "tournament|$GE3 $small --set Seed=1"
  "nearest|$GE3 $small --set Seed=2 --set SelectionType=3"
  "densest|$GE3 $small --set Seed=3 --set TrimMode=0"
  "densest-nearest|$GE3 $small --set Seed=4 --set TrimMode=0 --set SelectionType=3 --set HistCompile=1"
  "no-reeval|$GE3 $small --set Seed=5 --set GlobalReEval=0"
  "grow|$GE3 $small --set Seed=6 --set CreationType=1 --set MaxTreeDepth=3 --set MaxCrossoverDepth=5"
  "full-trees|$GE3 $small --set Seed=7 --set CreationType=2 --set MinTreeDepth=2 --set MaxTreeDepth=3 --set MaxCrossoverDepth=4"
  "uniform|$GE3 $small --set Seed=8 --set CrossoverType=1 --set MaxTreeDepth=3 --set MaxCrossoverDepth=4"
  "long-only|$GE3 $small --set Seed=9 --set TradesAllowed=1"
  "short-only|$GE3 $small --set Seed=10 --set TradesAllowed=2 --set SelectionType=3"
  "open-trades|$GE3 $small --set Seed=11 --set CloseTrades=0"
  "no-fees|$GE3 $small --set Seed=12 --set commFeeEnabled=0"
  "percent-fees|$GE3 $small --set Seed=13 --set commPrcntEnabled=1 --set commPrcnt=1.5 --set TradesAllowed=2"
  "margin|$GE3 $small --set Seed=14 --set fractionalShares=1 --set annualInt=5 --set longMargPrcnt=50 --set shortMargPrcnt=60"
  "tiny-range|--symbol GE --start 2012-11-01 --end 2012-12-31 $small --set Seed=15"
  "aapl-whole|--symbol AAPL --set PopulationSize=200 --set NumberOfGenerations=8 --set Seed=16 --set MaxTreeDepth=2 --set MaxCrossoverDepth=3"
  "ge-whole|--symbol GE --set PopulationSize=200 --set NumberOfGenerations=8 --set Seed=17 --set SelectionType=3 --set TrimMode=0"
  "aapl-deep|--symbol AAPL --start 2000-01-01 --end 2005-12-31 $small --set Seed=18 --set MaxTreeDepth=4 --set MaxCrossoverDepth=6 --set CreationType=3"
  "early-stop|$GE3 --set PopulationSize=30 --set NumberOfGenerations=40 --set GenCountStop=2 --set Seed=19 --set FitnessStep=0.05"
)
[ "$full" = 1 ] && cases+=("default|--symbol GE --set Seed=1")
if [ "$list" = 1 ]; then printf '%s\n' "${cases[@]}"; exit 0; fi

# Apart from elapsedSeconds, and from fields added later: "halted" (false in every case here) and
# "buyAndHold" (the yardstick, which no search reads) and "outOfSample" (null without a held-out
# part). Numbers keep their text.
strip() {
  python3 -c '
import json, sys
from decimal import Decimal
doc = json.load(open(sys.argv[1]), parse_float=Decimal, parse_int=Decimal)
doc.pop("elapsedSeconds", None)
if doc.get("halted") is False: doc.pop("halted")
doc.pop("buyAndHold", None)
if doc.get("outOfSample", 0) is None: doc.pop("outOfSample")
print(json.dumps(doc, indent=0, default=str))' "$1"
}
sum=$(sha1sum "$ref" | cut -c1-12)
mkdir -p "$cache/$sum"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"; mkdir -p "$HOME"
fail=0
for c in "${cases[@]}"; do
  name=${c%%|*}; args=${c#*|}
  refjson="$cache/$sum/$name.json"
  if [ ! -s "$refjson" ]; then
    eval "\"$ref\" search --data \"\$data\" $args --quiet --json \"$refjson.tmp\"" >/dev/null || { echo "$name: reference failed"; fail=1; continue; }
    mv "$refjson.tmp" "$refjson"
  fi
  for t in ${threads:-none}; do
    extra=""; label=$name
    [ "$t" != none ] && { extra="--set Threads=$t"; label="$name threads=$t"; }
    start=$(date +%s.%N)
    if ! eval "\"$new\" search --data \"\$data\" $args $extra --quiet --json \"$work/new.json\"" >/dev/null; then
      echo "FAIL $label: the search failed"; fail=1; continue
    fi
    secs=$(echo "$(date +%s.%N) - $start" | bc)
    if cmp -s <(strip "$refjson") <(strip "$work/new.json"); then
      printf "same %-28s %6.1f s\n" "$label" "$secs"
    else
      echo "DIFF $label"; fail=1
      diff <(strip "$refjson") <(strip "$work/new.json") | head -5
    fi
  done
done
[ $fail = 0 ] && echo "all documents identical" || echo "documents differ"
exit $fail
