#!/usr/bin/env python3
"""Synthesises the game's four sound effects into data/sound/ (16-bit mono WAV).

    turn.wav    a short wooden click for a layer turn
    rotate.wav  a soft swish for turning the whole cube
    undo.wav    a small falling blip for taking an operation back
    clear.wav   a bright fanfare for a cleared game

Run from the repository root: python3 tools/make_sounds.py
"""
import math
import os
import random
import struct
import wave

RATE = 44100


def envelope(i, n, attack, release):
    t = i / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (n - i) / (release * RATE)) if release > 0 else 1.0
    return a * r


def write(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.8 * 32767 / peak
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(s * scale)) for s in samples))


def turn():
    # Two damped resonances (a small wooden block) plus a tick of noise.
    rng = random.Random(1)
    n = int(0.09 * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        body = math.exp(-t * 70) * (math.sin(2 * math.pi * 1250 * t) + 0.6 * math.sin(2 * math.pi * 2630 * t))
        tick = math.exp(-t * 400) * (rng.random() * 2 - 1)
        out.append(body + 0.7 * tick)
    return out


def rotate():
    # Noise through a one-pole low-pass whose cut-off sweeps up and down.
    rng = random.Random(2)
    n = int(0.32 * RATE)
    out, y = [], 0.0
    for i in range(n):
        p = i / n
        cutoff = 300 + 2600 * math.sin(math.pi * p)
        k = 1 - math.exp(-2 * math.pi * cutoff / RATE)
        y += k * ((rng.random() * 2 - 1) - y)
        out.append(y * math.sin(math.pi * p) ** 1.5)
    return out


def undo():
    # A sine falling by a fifth, short and round.
    n = int(0.14 * RATE)
    out, phase = [], 0.0
    for i in range(n):
        f = 880 * (1 - 0.33 * i / n)
        phase += 2 * math.pi * f / RATE
        out.append(math.sin(phase) * envelope(i, n, 0.004, 0.05))
    return out


def clear():
    # C major arpeggio and a held chord, with a little vibrato.
    notes = [(523.25, 0.00, 0.12), (659.25, 0.12, 0.12), (783.99, 0.24, 0.12), (1046.5, 0.36, 0.70)]
    chord = [(523.25, 0.36, 0.70), (659.25, 0.36, 0.70)]
    total = int(1.1 * RATE)
    out = [0.0] * total
    for freq, start, length in notes + chord:
        s, n = int(start * RATE), int(length * RATE)
        gain = 1.0 if (freq, start, length) in notes else 0.45
        for i in range(n):
            if s + i >= total:
                break
            t = i / RATE
            vib = 1 + 0.004 * math.sin(2 * math.pi * 5.5 * t)
            tone = math.sin(2 * math.pi * freq * vib * t) + 0.3 * math.sin(4 * math.pi * freq * vib * t)
            out[s + i] += gain * tone * envelope(i, n, 0.01, min(0.25, length * 0.6))
    return out


def main():
    os.makedirs("data/sound", exist_ok=True)
    for name, make in (("turn", turn), ("rotate", rotate), ("undo", undo), ("clear", clear)):
        write(os.path.join("data/sound", name + ".wav"), make())


if __name__ == "__main__":
    main()
