#!/bin/sh
# Regenerates the game's API table into a temporary file and compares it with
# the one in the source. Exit 77 (skipped) without the API files.
root="$1"
api="$root/../shared/corpus/jass"
[ -f "$api/jassdoc_common.j" ] || { echo "no API files in $api"; exit 77; }
fresh="$(mktemp)"
trap 'rm -f "$fresh"' EXIT
"${PYTHON:-python3}" "$root/scripts/gen_game_api.py" "$api" "$fresh" || exit 1
diff -u "$root/nodes/GameApiTable.inc" "$fresh"
