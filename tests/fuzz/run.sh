#!/usr/bin/env bash
# Runs one fuzz harness for a while over its seed corpus:
#   run.sh HARNESS SEED_FOLDER SECONDS [ARTIFACT_FOLDER [WORK_CORPUS]]
# New inputs go to WORK_CORPUS (a temporary folder when not given), never into
# the seeds in the tree. A crash leaves its input in ARTIFACT_FOLDER and fails.
set -euo pipefail
harness=$1 seeds=$2 seconds=$3
artifacts=${4:-$PWD/fuzz-artifacts}
work=${5:-}
mkdir -p "$artifacts"
if [ -z "$work" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work"
name=$(basename "$harness")
# Inputs up to 1 MiB: the seeds hold deep and oversized documents.
exec "$harness" "$work" "$seeds" -max_total_time="$seconds" -max_len=1048576 -timeout=20 -rss_limit_mb=2560 \
  -print_final_stats=1 -artifact_prefix="$artifacts/$name-"
