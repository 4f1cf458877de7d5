#!/usr/bin/env bash
# Speaks every line of one voice manifest into WAV clips: synth_voice.sh MANIFEST OUTDIR STAMP.
# A manifest line is "name<TAB>text"; blank lines and lines starting with # are skipped.
# Names are [A-Za-z0-9_]+ and unique within the manifest; a bad line fails the build.
set -euo pipefail
manifest="$1"
out="$2"
stamp="$3"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
declare -A seen=()
n=0
while IFS= read -r line || [ -n "$line" ]; do
    n=$((n + 1))
    line="${line%$'\r'}"
    [ -z "$line" ] && continue
    [ "${line:0:1}" = "#" ] && continue
    if [[ "$line" != *$'\t'* ]]; then
        echo "$manifest:$n: expected name<TAB>text" >&2
        exit 1
    fi
    name="${line%%$'\t'*}"
    text="${line#*$'\t'}"
    if ! [[ "$name" =~ ^[A-Za-z0-9_]+$ ]]; then
        echo "$manifest:$n: bad clip name \"$name\"" >&2
        exit 1
    fi
    if [ -n "${seen[$name]:-}" ]; then
        echo "$manifest:$n: clip \"$name\" already named on line ${seen[$name]}" >&2
        exit 1
    fi
    if [ -z "$text" ]; then
        echo "$manifest:$n: clip \"$name\" has no text" >&2
        exit 1
    fi
    seen[$name]=$n
    # The text goes through a file, so nothing in it can read as an option.
    printf '%s\n' "$text" > "$tmp/text.txt"
    espeak-ng -v cmn-latn-pinyin -s 165 -f "$tmp/text.txt" -w "$tmp/raw.wav"
    sox "$tmp/raw.wav" -r 22050 -c 1 -b 16 "$tmp/clip.wav" gain -n -3 fade 0.005 0 0.02
    mv "$tmp/clip.wav" "$out/$name.wav"
done < "$manifest"
touch "$stamp"
