#!/usr/bin/env bash
# Fails on an include that runs up a layer. The layers, lowest first:
#   platform  <  kit  <  game  <  app        (tools sit beside app)
# platform never includes kit, game or app; kit never game or app; game never
# app; within game, state (the game's state) never includes play or screens,
# and screens never play (level play drives the screens and hands them what
# they call).
# Within the kit: core is the bottom and includes none of the others;
# analytics, server and ads build on it; the facade (sdk) sits on top of all
# four, so none of them includes it. Ads and analytics stay apart except for
# the calls one makes into the other, each listed below with its reason.
set -euo pipefail
cd "$(dirname "$0")/.."

# folder: include prefixes it must not use
rules=(
  "platform:kit/ game/ app/"
  "kit:game/ app/"
  "kit/core:kit/analytics/ kit/server/ kit/ads/ kit/sdk/"
  "kit/analytics:kit/sdk/"
  "kit/server:kit/sdk/"
  "kit/ads:kit/sdk/"
  "game:app/"
  "game/state:game/play/ game/screens/"
  "game/screens:game/play/"
  "tools:app/"
)

# The ads/analytics edges: "including file -> included header: why".
edges=(
  "kit/ads/ZBAdsHooks.cpp -> kit/analytics/ZBAnalyticsManager.h: the units' events, revenue, attribution and remote reads go to analytics"
  "kit/ads/ZBAdsHooks.cpp -> kit/analytics/ZBKeyEventsManager.h: each impression counts for the key events"
  "kit/ads/ZBAdsHooks.h -> kit/analytics/AttributionPolicy.h: the attribution events the units send"
  "kit/ads/ZBAdmobManager.cpp -> kit/analytics/ZBAnalyticsManager.h: an AdMob paid event reports its revenue"
  "kit/ads/ZBAdmobManager.cpp -> kit/analytics/AnalyticsTexts.h: the revenue report's event names"
  "kit/ads/ZBNativeInterfaceiOS.cpp -> kit/analytics/ZBAnalyticsManager.h: the iOS host's H5 and native events are logged"
  "kit/ads/ZBNativeInterfaceiOS.cpp -> kit/analytics/ZBKeyEventsManager.h: a native impression counts for the key events"
  "kit/ads/ZBNativeInterfaceiOS.cpp -> kit/analytics/KeyEventRules.h: the key-event ad type of a native impression"
  "kit/analytics/ZBAnalyticsRemote.cpp -> kit/ads/ZBAdsManager.h: an activated remote fetch hands the mediation settings to ads"
)

status=0
include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]'
for rule in "${rules[@]}"; do
  dir=${rule%%:*}
  for banned in ${rule#*:}; do
    [ -d "$dir" ] || continue
    hits=$(grep -rnE "${include_re}${banned}" "$dir" --include='*.h' --include='*.cpp' || true)
    if [ -n "$hits" ]; then
      echo "layer check: $dir must not include ${banned}..." >&2
      echo "$hits" >&2
      status=1
    fi
  done
done

allowed() {
  local edge
  for edge in "${edges[@]}"; do
    [ "${edge%%:*}" = "$1 -> $2" ] && return 0
  done
  return 1
}
for pair in "kit/ads:kit/analytics/" "kit/analytics:kit/ads/"; do
  dir=${pair%%:*}
  other=${pair#*:}
  [ -d "$dir" ] || continue
  while IFS=: read -r file line text; do
    [ -n "$file" ] || continue
    header=$(sed -E 's/.*["<]([^">]+)[">].*/\1/' <<<"$text")
    if ! allowed "$file" "$header"; then
      echo "layer check: $file:$line includes $header, not a listed edge between ads and analytics" >&2
      echo "  (add it to the edges in scripts/check-layers.sh with the call that needs it)" >&2
      status=1
    fi
  done < <(grep -rnE "${include_re}${other}" "$dir" --include='*.h' --include='*.cpp' || true)
done

[ $status -eq 0 ] && echo "layer check: every include stays within its layer"
exit $status
