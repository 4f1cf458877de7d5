#!/usr/bin/env bash
# Synthesises the car's sound clips with sox into the directory given as $1.
set -euo pipefail
out="$1"
mkdir -p "$out"
r=22050
fmt=(-r "$r" -c 1 -b 16)

# Turn-signal relay: a tick and a softer tock, half a second apart (one blink period).
sox -n "${fmt[@]}" "$out/tick_a.wav" synth 0.012 square 1800 fade 0 0.012 0.008 gain -6
sox -n "${fmt[@]}" "$out/tick_b.wav" synth 0.012 square 1300 fade 0 0.012 0.008 gain -9
sox -n "${fmt[@]}" "$out/gap.wav" trim 0 0.488
sox "$out/tick_a.wav" "$out/gap.wav" "$out/tick_b.wav" "$out/gap.wav" "$out/signal_tick.wav"
rm -f "$out/tick_a.wav" "$out/tick_b.wav" "$out/gap.wav"

# Horn: two detuned square tones, as a car's twin horn.
sox -n "${fmt[@]}" "$out/horn.wav" synth 0.6 square 415 square 500 remix - fade 0.01 0.6 0.05 gain -12

# Engine idle: low harmonics with a slow firing pulse; loops cleanly over 2 s.
sox -n "${fmt[@]}" "$out/engine.wav" synth 2 sine 33 sine 66 sine 99 brownnoise remix - \
    tremolo 16 40 lowpass 400 gain -8

# Hand brake: a ratchet of quick clicks.
sox -n "${fmt[@]}" "$out/click.wav" synth 0.008 whitenoise fade 0 0.008 0.006 highpass 1500
sox -n "${fmt[@]}" "$out/cgap.wav" trim 0 0.032
parts=()
for i in $(seq 1 10); do parts+=("$out/click.wav" "$out/cgap.wav"); done
sox "${parts[@]}" "$out/handbrake.wav" gain -4
rm -f "$out/click.wav" "$out/cgap.wav"

# Accelerator: the engine note rising as the pedal goes down.
sox -n "${fmt[@]}" "$out/accelerator.wav" synth 1.5 sine 40-120 sine 80-240 brownnoise remix - \
    tremolo 20 30 lowpass 700 fade 0.05 1.5 0.2 gain -8
