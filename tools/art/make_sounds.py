#!/usr/bin/env python3
"""Writes the game's drawn sounds into data/res/sounds/ (plain Python 3).

Only the pump's hop is made here: a short rising puff, so each counted hop of
a pump is heard."""
import math
import os
import struct
import sys
import wave

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "res", "sounds")
RATE = 22050


def write(name, samples):
    with wave.open(os.path.join(OUT, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32000)) for s in samples))


def pump():
    n, phase, out = int(RATE * 0.16), 0.0, []
    for i in range(n):
        t = i / n
        phase += 2 * math.pi * (260 + 420 * t) / RATE
        envelope = min(1.0, t * 25) * (1 - t) ** 2
        out.append(0.55 * envelope * (math.sin(phase) + 0.3 * math.sin(2 * phase)))
    write("Pump", out)


def main():
    os.makedirs(OUT, exist_ok=True)
    pump()
    return 0


if __name__ == "__main__":
    sys.exit(main())
