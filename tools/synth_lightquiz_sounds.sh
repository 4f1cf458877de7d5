#!/usr/bin/env bash
# Synthesises the light-use quiz's sounds with sox into the directory given as $1.
set -euo pipefail
out="$1"
mkdir -p "$out"
r=22050
fmt=(-r "$r" -c 1 -b 16)

# Button click: a short bright tick.
sox -n "${fmt[@]}" "$out/lightquiz_click.wav" synth 0.03 sine 2400 fade 0 0.03 0.025 gain -8

# Turn-signal and hazard ticker: relay tick and tock, 0.4 s apart; the source loops it.
sox -n "${fmt[@]}" "$out/lq_tick.wav" synth 0.015 square 1500 fade 0 0.015 0.01 gain -8
sox -n "${fmt[@]}" "$out/lq_tock.wav" synth 0.015 square 1100 fade 0 0.015 0.01 gain -11
sox -n "${fmt[@]}" "$out/lq_gap.wav" trim 0 0.385
sox "$out/lq_tick.wav" "$out/lq_gap.wav" "$out/lq_tock.wav" "$out/lq_gap.wav" \
    "$out/lightquiz_ticker.wav"
rm -f "$out/lq_tick.wav" "$out/lq_tock.wav" "$out/lq_gap.wav"

# Wrong answer: a short low buzz.
sox -n "${fmt[@]}" "$out/lightquiz_fail.wav" synth 0.45 square 140 square 147 remix - \
    gain -10 lowpass 900 fade 0.01 0.45 0.08
