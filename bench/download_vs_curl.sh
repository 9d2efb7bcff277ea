#!/usr/bin/env bash
# Our package download against curl: one loopback server (download_serve)
# serves the version file, the manifest and 200 bundle files of 256 KiB; our
# downloader (download_bench --download: version, manifest, then the 200 files with
# the game's limits, 10 at once) and `curl --parallel --parallel-max 10` fetch the
# same 202 files from it, in turn, in the same run. Each run is a whole process,
# start-up included, and writes the files to disk.
#
# Usage: bench/download_vs_curl.sh [BUILD_DIR]      (default: build)
#
# Environment:
#   BENCH_PAIRED_TIMER  optional. A command that times two commands in turn and
#                       prints its own figures, called as
#                         $BENCH_PAIRED_TIMER --vs 'CURL COMMAND' -- OUR COMMAND
#                       (the curl command is one string split into words, no
#                       shell). Unset: each command runs RUNS times, in turn,
#                       timed with `date +%s%N`, and the medians are printed.
#   RUNS                runs of each command in the plain timing (default 9).
#
# Prints MiB/s and files/s of both (for the 200 bundle files, 50 MiB) and our
# throughput as a share of curl's.
set -euo pipefail

build=${1:-build}
bench=$build/bench/download_bench
serve=$build/bench/download_serve
runs=${RUNS:-9}
[[ -x $bench && -x $serve ]] || { echo "no $bench or $serve: build the download_bench and download_serve targets first" >&2; exit 2; }
command -v curl >/dev/null || { echo "curl is not installed" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tl-download-vs-curl.XXXXXX")
server_pid=
cleanup() {
    if [[ -n $server_pid ]]; then
        exec {server_in}>&- 2>/dev/null || true   # the server stops when its input closes
        wait "$server_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

"$bench" --make-files "$work/files"
files=200
bytes=$(( files * 256 * 1024 ))

# The server reads our pipe and stops at its end; it prints its port first.
mkfifo "$work/in" "$work/out"
"$serve" "$work/files" <"$work/in" >"$work/out" &
server_pid=$!
exec {server_in}>"$work/in"
read -r port <"$work/out"
root="http://127.0.0.1:$port/pkg"

mkdir -p "$work/curl"
for f in "$work"/files/*; do
    name=$(basename "$f")
    printf 'url = "%s/%s"\noutput = "%s/curl/%s"\n' "$root" "$name" "$work" "$name"
done >"$work/curl.cfg"

ours=("$bench" --download "$root")
# Ours writes into a fresh cache and removes it at its end; curl likewise gets a
# fresh folder, emptied at its start.
curl_cmd="curl --parallel --parallel-max 10 --silent --show-error --no-progress-meter --fail --config $work/curl.cfg"
theirs=(sh -c "rm -rf $work/curl && mkdir $work/curl && exec $curl_cmd")

# Both must fetch everything before their times mean anything.
"${ours[@]}" || { echo "our download failed" >&2; exit 1; }
"${theirs[@]}" || { echo "curl failed" >&2; exit 1; }
for f in "$work"/files/*; do
    cmp -s "$f" "$work/curl/$(basename "$f")" || { echo "curl fetched a different $(basename "$f")" >&2; exit 1; }
done

report() {  # name seconds
    awk -v n="$1" -v s="$2" -v b="$bytes" -v f="$files" \
        'BEGIN { printf "%-6s %8.1f ms  %8.1f MiB/s  %8.1f files/s\n", n, s * 1000, b / 1048576 / s, f / s }'
}

if [[ -n ${BENCH_PAIRED_TIMER:-} ]]; then
    # A = ours, B = curl: its A/B time ratio is curl's throughput over ours.
    read -r -a timer <<<"$BENCH_PAIRED_TIMER"
    "${timer[@]}" --vs "sh -c 'rm -rf $work/curl && mkdir $work/curl && exec $curl_cmd'" -- "${ours[@]}" \
        | tee "$work/timer.txt"
    # Where the timer prints rows "A wall s MIN MEDIAN MAX", "B wall s ..." and
    # "A/B wall MIN MEDIAN MAX", the figures follow from the medians.
    a=$(awk '$1 == "A" && $2 == "wall" { print $5 }' "$work/timer.txt")
    b=$(awk '$1 == "B" && $2 == "wall" { print $5 }' "$work/timer.txt")
    ab=$(awk '$1 == "A/B" && $2 == "wall" { print $4 }' "$work/timer.txt")
    if [[ -n $a && -n $b ]]; then
        echo "medians:"
        report ours "$a"
        report curl "$b"
        [[ -n $ab ]] && awk -v r="$ab" 'BEGIN { printf "ours / curl throughput (median of pairs): %.4f\n", 1 / r }'
    fi
    exit 0
fi

now() { date +%s%N; }
declare -a t_ours t_curl ratios
for ((i = 0; i < runs; i++)); do
    start=$(now); "${ours[@]}"; mid=$(now); "${theirs[@]}"; end=$(now)
    t_ours+=("$(( mid - start ))")
    t_curl+=("$(( end - mid ))")
    ratios+=("$(awk -v a=$(( mid - start )) -v b=$(( end - mid )) 'BEGIN { printf "%.4f", b / a }')")
done
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
m_ours=$(median "${t_ours[@]}")
m_curl=$(median "${t_curl[@]}")
echo "$runs runs each, in turn, medians (whole process, start-up included):"
report ours "$(awk -v n="$m_ours" 'BEGIN { print n / 1e9 }')"
report curl "$(awk -v n="$m_curl" 'BEGIN { print n / 1e9 }')"
echo "ours / curl throughput (median of pairs): $(median "${ratios[@]}")"
