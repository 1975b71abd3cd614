#!/usr/bin/env bash
# One Quorvex search per task of a Slurm job array: task N searches the security on line N of a
# symbols file, and writes SYMBOL.json and SYMBOL.htm into the results folder.
#
#   quorvex-cli list --data DATA --symbols > symbols.txt
#   sbatch --array=1-$(wc -l < symbols.txt) slurm-batch.sh DATA symbols.txt RESULTS [SEARCH OPTION...]
#   quorvex-cli summary RESULTS          # when the jobs have ended
#
# Further arguments go to quorvex-cli search (for example --config run.ini or --set Seed=1).
# QUORVEX_CLI names the program when it is not quorvex-cli on the PATH.
#SBATCH --job-name=quorvex
#SBATCH --ntasks=1
#SBATCH --output=quorvex-%A_%a.out
set -euo pipefail

if [ $# -lt 3 ]; then
  echo "usage: slurm-batch.sh DATA SYMBOLS-FILE RESULTS [SEARCH OPTION...]" >&2
  exit 2
fi
data=$1 symbols=$2 results=$3
shift 3
task=${SLURM_ARRAY_TASK_ID:?run it as a job array: sbatch --array=1-N slurm-batch.sh ...}
case $task in '' | *[!0-9]*) echo "slurm-batch.sh: task id '$task' is not a line number" >&2; exit 2 ;; esac

symbol=$(sed -n "${task}p" "$symbols")
if [ -z "$symbol" ]; then
  echo "slurm-batch.sh: $symbols has no line $task" >&2
  exit 2
fi
mkdir -p "$results"
exec "${QUORVEX_CLI:-quorvex-cli}" search --data "$data" --symbol "$symbol" --results-dir "$results" --quiet "$@"
