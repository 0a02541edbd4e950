#!/bin/sh
# The limited offer's timer across runs on one data folder: a first run of six levels shows the
# offer at its level (the script closes it); with the stored level put back before the offer's,
# a run with the clock moved past the timer does not show it again, and the stored end time
# stays as the first showing wrote it.
# Usage: LimitedOfferTimerCheck.sh PROGRAM CLOSE_SCRIPT OFFER_LEVEL CLOCK_OFFSET
program=$1 script=$2 level=$3 offset=$4
data=$(mktemp -d "${TMPDIR:-/tmp}/critterhold-offer-XXXXXX") || exit 1
trap 'rm -rf "$data"' EXIT
first=$("$program" --headless --levels 6 --seed 1 --input bot --ui-script "$script" --data-dir "$data" 2>&1) || {
    echo "$first" | tail -20; echo "the first run failed"; exit 1; }
echo "$first" | grep -q 'LimitedOffer shown, tap CloseButton' || { echo "the first run did not show the offer"; exit 1; }
end=$(grep -o 'LimitedOffer_EndDateTime[^}]*' "$data/preferences.json")
[ -n "$end" ] || { echo "no end time stored"; exit 1; }
# The stored level number sits in the player state, a JSON text inside the preferences.
sed -i "s/\\\\\"_levelNumber\\\\\":[0-9]*/\\\\\"_levelNumber\\\\\":$((level - 1))/" "$data/preferences.json"
grep -q "_levelNumber...$((level - 1))[,}]" "$data/preferences.json" || { echo "could not put the level back"; exit 1; }
second=$("$program" --headless --levels 2 --seed 1 --input bot --ui-script "$script" --data-dir "$data" \
    --clock-offset "$offset" 2>&1) || { echo "$second" | tail -20; echo "the second run failed"; exit 1; }
echo "$second" | grep "^level=$level " || { echo "the second run did not play the offer's level"; exit 1; }
if echo "$second" | grep -q 'LimitedOffer shown'; then echo "the offer opened again past its timer"; exit 1; fi
[ "$(grep -o 'LimitedOffer_EndDateTime[^}]*' "$data/preferences.json")" = "$end" ] || { echo "the end time moved"; exit 1; }
echo "the offer stays closed past its timer"
