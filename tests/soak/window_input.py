#!/usr/bin/env python3
"""Random mouse and key input for the simulator's window, through xdotool (XTEST).

usage: window_input.py WINDOW PID SECONDS SEED RSSLOG

A learner's hands, roughly: taps, holds and drags weighted to where the cockpit's controls
stand (wheel lower left, pedals and lever lower right, buttons along the top and sides),
circles round the wheel, double taps, a release and a new press within one frame, the other
mouse buttons and the wheel, taps, holds and chords of the key table's keys and of others, and
now and then a new window shape (landscape and portrait). The menu's back button (top left)
is left alone, since it ends the program. Every batch lets go of what it pressed; the run ends
with every key and button let go. The process's resident size is written to RSSLOG every
RSS_EVERY seconds ("seconds kilobytes"). Ends early when the process is gone."""

import math
import os
import random
import subprocess
import sys
import time

RSS_EVERY = 5.0  # seconds between samples of the resident size
BATCH = 24  # actions per xdotool call: long enough to keep up, short enough to sample often
# Keys of the key-finger table, then keys the game has no use for.
TABLE_KEYS = ["Left", "Right", "Up", "Down", "z", "x", "space", "1", "2", "3", "4", "5", "r",
              "n", "p", "d", "q", "w", "e", "h"]
OTHER_KEYS = ["a", "s", "Escape", "Return", "Tab", "BackSpace", "Shift_L", "Control_L", "F1",
              "F11", "Alt_L", "Home", "KP_Enter"]
# Window shapes: the landscape default, a wide one, two portrait ones.
SHAPES = [(960, 540), (1280, 720), (540, 960), (405, 720)]


def rss_kb(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


class Hands:
    def __init__(self, wid, rng):
        self.wid, self.rng = wid, rng
        self.w, self.h = SHAPES[0]
        self.cmd = []

    def at(self, fx, fy):
        """A point at fractions of the window, kept off the back button's corner."""
        x, y = int(fx * self.w), int(fy * self.h)
        if x < 0.16 * self.w and y < 0.12 * self.h:
            y = int(0.12 * self.h) + 1
        return x, y

    def place(self):
        r = self.rng.random()
        if r < 0.35:  # the wheel
            return self.at(self.rng.uniform(0.0, 0.4), self.rng.uniform(0.45, 1.0))
        if r < 0.7:  # pedals, lever, hand brake
            return self.at(self.rng.uniform(0.55, 1.0), self.rng.uniform(0.35, 1.0))
        if r < 0.85:  # buttons along the top and the sides
            return self.at(self.rng.uniform(0.0, 1.0), self.rng.uniform(0.0, 0.25))
        return self.at(self.rng.uniform(-0.03, 1.03), self.rng.uniform(-0.03, 1.03))

    def move(self, x, y):
        self.cmd += ["mousemove", "--window", self.wid, str(x), str(y)]

    def pause(self, lo, hi):
        self.cmd += ["sleep", f"{self.rng.uniform(lo, hi):.3f}"]

    def tap(self):
        self.move(*self.place())
        self.cmd += ["click", "1"]

    def drag(self):
        x, y = self.place()
        self.move(x, y)
        self.cmd += ["mousedown", "1"]
        for _ in range(self.rng.randint(1, 12)):
            x += self.rng.randint(-50, 50)
            y += self.rng.randint(-50, 50)
            self.move(x, y)
            self.pause(0.01, 0.04)
        self.cmd += ["mouseup", "1"]

    def circle(self):
        cx, cy = self.at(0.17, 0.74)
        radius = self.rng.uniform(0.03, 0.2) * self.h
        a = self.rng.uniform(0, 2 * math.pi)
        turn = self.rng.choice([-1, 1]) * self.rng.uniform(0.15, 0.5)
        self.move(int(cx + radius * math.cos(a)), int(cy + radius * math.sin(a)))
        self.cmd += ["mousedown", "1"]
        for _ in range(self.rng.randint(4, 30)):
            a += turn
            self.move(int(cx + radius * math.cos(a)), int(cy + radius * math.sin(a)))
            self.pause(0.01, 0.03)
        self.cmd += ["mouseup", "1"]

    def double_tap(self):
        self.move(*self.place())
        self.cmd += ["click", "--repeat", "2", "--delay", "80", "1"]

    def lift_and_press_elsewhere(self):
        # A release and a new press within one frame: the first press must still get its up.
        self.move(*self.place())
        self.cmd += ["mousedown", "1", "sleep", "0.05", "mouseup", "1"]
        self.move(*self.place())
        self.cmd += ["mousedown", "1"]
        self.pause(0.02, 0.1)
        self.cmd += ["mouseup", "1"]

    def other_buttons(self):
        self.move(*self.place())
        self.cmd += ["click", str(self.rng.choice([2, 3, 4, 5]))]

    def key(self):
        keys = TABLE_KEYS if self.rng.random() < 0.8 else OTHER_KEYS
        k = self.rng.choice(keys)
        if self.rng.random() < 0.5:
            self.cmd += ["key", "--delay", "20", k]
        else:
            self.cmd += ["keydown", k]
            self.pause(0.05, 0.8)
            self.cmd += ["keyup", k]

    def chord(self):
        # Steering, a pedal and the clutch at once, released in another order.
        held = self.rng.sample(TABLE_KEYS, self.rng.randint(2, 4))
        for k in held:
            self.cmd += ["keydown", k]
            self.pause(0.0, 0.1)
        self.rng.shuffle(held)
        for k in held:
            self.pause(0.05, 0.4)
            self.cmd += ["keyup", k]

    def key_while_dragging(self):
        x, y = self.place()
        self.move(x, y)
        self.cmd += ["mousedown", "1"]
        k = self.rng.choice(TABLE_KEYS)
        self.cmd += ["keydown", k]
        for _ in range(self.rng.randint(2, 8)):
            self.move(x + self.rng.randint(-60, 60), y + self.rng.randint(-60, 60))
            self.pause(0.01, 0.05)
        if self.rng.random() < 0.5:
            self.cmd += ["keyup", k, "mouseup", "1"]
        else:
            self.cmd += ["mouseup", "1", "keyup", k]

    def reshape(self):
        self.w, self.h = self.rng.choice(SHAPES)
        self.cmd += ["windowsize", self.wid, str(self.w), str(self.h)]

    def batch(self):
        self.cmd = []
        actions = [(self.tap, 20), (self.drag, 14), (self.circle, 8), (self.double_tap, 4),
                   (self.lift_and_press_elsewhere, 4), (self.other_buttons, 3), (self.key, 30),
                   (self.chord, 8), (self.key_while_dragging, 6), (self.reshape, 0.3)]
        total = sum(w for _, w in actions)
        for _ in range(BATCH):
            r = self.rng.uniform(0, total)
            for act, weight in actions:
                r -= weight
                if r <= 0:
                    act()
                    break
            self.pause(0.005, 0.06)
        return self.cmd

    def let_go_of_everything(self):
        cmd = []
        for k in TABLE_KEYS + OTHER_KEYS:
            cmd += ["keyup", k]
        for b in ("1", "2", "3"):
            cmd += ["mouseup", b]
        return cmd


def main():
    wid, pid, seconds, seed, rsslog = sys.argv[1], int(sys.argv[2]), float(sys.argv[3]), \
        int(sys.argv[4]), sys.argv[5]
    hands = Hands(wid, random.Random(seed))
    start = time.monotonic()
    next_sample = 0.0
    actions = 0
    with open(rsslog, "w") as log:
        while time.monotonic() - start < seconds:
            now = time.monotonic() - start
            if now >= next_sample:
                kb = rss_kb(pid)
                if kb is None:
                    print(f"window_input: the program is gone after {now:.0f} s")
                    break
                log.write(f"{now:.1f} {kb}\n")
                log.flush()
                next_sample += RSS_EVERY
            subprocess.run(["xdotool"] + hands.batch(), stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, check=False)
            actions += BATCH
        subprocess.run(["xdotool"] + hands.let_go_of_everything(), stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=False)
    print(f"window_input: {actions} actions in {time.monotonic() - start:.0f} s (seed {seed})")


if __name__ == "__main__":
    main()
