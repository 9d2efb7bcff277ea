#!/usr/bin/env bash
# Fails on an include that runs up a layer. The layers, lowest first:
#   platform  <  kit  <  game  <  app        (tools sit beside app)
# platform never includes kit, game or app; kit never game or app; game never
# app; within game, state (the game's state) never includes play or screens,
# and screens never play (level play drives the screens and hands them what
# they call).
set -euo pipefail
cd "$(dirname "$0")/.."

# folder: include prefixes it must not use
rules=(
  "platform:kit/ game/ app/"
  "kit:game/ app/"
  "game:app/"
  "game/state:game/play/ game/screens/"
  "game/screens:game/play/"
  "tools:app/"
)

status=0
for rule in "${rules[@]}"; do
  dir=${rule%%:*}
  for banned in ${rule#*:}; do
    [ -d "$dir" ] || continue
    hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]${banned}" "$dir" --include='*.h' --include='*.cpp' || true)
    if [ -n "$hits" ]; then
      echo "layer check: $dir must not include ${banned}..." >&2
      echo "$hits" >&2
      status=1
    fi
  done
done
[ $status -eq 0 ] && echo "layer check: every include stays within its layer"
exit $status
