#!/usr/bin/env python3
"""Draws the game's pictures into data/res/art/ (run from anywhere; plain Python 3).

Every picture is drawn here from shapes, so the art can be changed by editing
this file and running it again. Shapes are signed distance functions painted
with one-pixel anti-aliasing. Stretchable pictures (panels, buttons) carry a
"slice" text chunk with the border that must not stretch.
"""
import math
import os
import struct
import sys
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "res", "art")


class Pic:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def blend(self, x, y, rgba, cover):
        if cover <= 0:
            return
        p = self.px[y * self.w + x]
        a = rgba[3] * min(cover, 1.0)
        out_a = a + p[3] * (1 - a)
        if out_a <= 0:
            return
        for i in range(3):
            p[i] = (rgba[i] * a + p[i] * p[3] * (1 - a)) / out_a
        p[3] = out_a

    def shape(self, sdf, color, box=None, shade=None):
        """Paints where sdf(x, y) < 0 (pixel centres, y down). `shade(x, y)` may vary the colour."""
        x0, y0, x1, y1 = box or (0, 0, self.w, self.h)
        for y in range(max(0, int(y0) - 1), min(self.h, int(y1) + 2)):
            for x in range(max(0, int(x0) - 1), min(self.w, int(x1) + 2)):
                cx, cy = x + 0.5, y + 0.5
                d = sdf(cx, cy)
                if d < 0.5:
                    self.blend(x, y, shade(cx, cy) if shade else color, 0.5 - d)

    def png(self, path, text=None):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                p = self.px[y * self.w + x]
                raw += bytes(max(0, min(255, int(round(c * 255)))) for c in p)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        body = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        for key, value in (text or {}).items():
            body += chunk(b"tEXt", key.encode() + b"\0" + value.encode())
        body += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(body)


# --- distance functions (negative inside) ---
def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def rrect(x0, y0, x1, y1, r):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def f(x, y):
        dx, dy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(dx, 0), max(dy, 0)) + min(max(dx, dy), 0) - r
    return f


def poly(points):
    n = len(points)

    def f(x, y):
        d, inside = 1e9, False
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            t = max(0, min(1, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey or 1)))
            d = min(d, math.hypot(x - ax - ex * t, y - ay - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / (ey or 1e-9):
                inside = not inside
        return -d if inside else d
    return f


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def line(ax, ay, bx, by, width):
    def f(x, y):
        ex, ey = bx - ax, by - ay
        t = max(0, min(1, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey or 1)))
        return math.hypot(x - ax - ex * t, y - ay - ey * t) - width / 2
    return f


def hexc(s, a=1.0):
    s = s.lstrip("#")
    return [int(s[i:i + 2], 16) / 255 for i in (0, 2, 4)] + [a]


def mix(a, b, t):
    return [a[i] + (b[i] - a[i]) * t for i in range(4)]


def vgrad(top, bottom, y0, y1):
    return lambda x, y: mix(top, bottom, max(0, min(1, (y - y0) / ((y1 - y0) or 1))))


OUTLINE = hexc("#2b2238")


# --- the character: a round fox-orange hero; frames differ in feet, squash and eyes ---
def hero(name, feet=(0, 0), squash=0.0, blink=False, arms_up=False):
    p = Pic(96, 128)
    body_top, body_bottom = 14 + squash * 10, 104
    lf, rf = feet
    for fx, lift in ((34, lf), (62, rf)):  # feet behind the body
        p.shape(rrect(fx - 12, 98 - lift, fx + 12, 118 - lift, 8), OUTLINE)
        p.shape(rrect(fx - 9, 101 - lift, fx + 9, 115 - lift, 6), hexc("#5b3a29"))
    p.shape(rrect(10, body_top, 86, body_bottom, 30), OUTLINE)
    p.shape(rrect(14, body_top + 4, 82, body_bottom - 4, 26), None,
            shade=vgrad(hexc("#ffb347"), hexc("#f07a1a"), body_top, body_bottom))
    p.shape(rrect(28, body_top + 44, 68, body_bottom - 8, 16), hexc("#ffe3b8"))  # belly
    eye_y = body_top + 30
    for ex in (38, 62):
        if blink:
            p.shape(line(ex - 6, eye_y, ex + 6, eye_y, 4), OUTLINE)
        else:
            p.shape(circle(ex, eye_y, 7), hexc("#ffffff"))
            p.shape(circle(ex + 2, eye_y, 4), OUTLINE)
    if arms_up:
        p.shape(line(14, body_top + 50, 2, body_top + 24, 8), OUTLINE)
        p.shape(line(82, body_top + 50, 94, body_top + 24, 8), OUTLINE)
    p.png(os.path.join(OUT, name + ".png"))


def tile_stone(name, base, top_edge=None):
    p = Pic(64, 64)
    p.shape(rrect(0, 0, 64, 64, 0), base)
    for (x0, y0, x1, y1) in ((2, 8, 30, 30), (34, 8, 62, 30), (2, 34, 20, 62), (24, 34, 62, 62)):
        p.shape(rrect(x0, y0, x1, y1, 5), mix(base, hexc("#ffffff"), 0.18))
        p.shape(rrect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, 4), mix(base, hexc("#ffffff"), 0.08))
    if top_edge:
        p.shape(rrect(0, 0, 64, 7, 0), top_edge)
    p.png(os.path.join(OUT, name + ".png"))


def brick(name, base, mortar, cracked=False):
    p = Pic(64, 64)
    p.shape(rrect(0, 0, 64, 64, 0), mortar)
    for row in range(4):
        y0 = row * 16 + 1
        off = 0 if row % 2 == 0 else -16
        for col in range(3):
            x0 = off + col * 32 + 1
            p.shape(rrect(x0, y0, x0 + 30, y0 + 14, 2), None,
                    shade=vgrad(mix(base, hexc("#ffffff"), 0.15), base, y0, y0 + 14))
    if cracked:
        for seg in ((20, 0, 28, 22), (28, 22, 22, 40), (22, 40, 34, 64), (28, 22, 46, 30)):
            p.shape(line(*seg, 3), OUTLINE)
    p.png(os.path.join(OUT, name + ".png"))


def spikes():
    p = Pic(64, 64)
    p.shape(rrect(0, 50, 64, 64, 0), hexc("#4a4458"))
    for i in range(2):
        x = i * 32
        p.shape(poly([(x + 2, 52), (x + 16, 4), (x + 30, 52)]), OUTLINE)
        p.shape(poly([(x + 6, 50), (x + 16, 12), (x + 26, 50)]), None, shade=vgrad(hexc("#ffffff"), hexc("#c9c3d6"), 12, 50))
        p.shape(poly([(x + 16, 12), (x + 20, 26), (x + 12, 26)]), hexc("#e8434b"))
    p.png(os.path.join(OUT, "Spikes.png"))


def side_spikes():
    """Spikes for a standing strip: a pole that repeats upwards, a spike out of each side per repeat."""
    p = Pic(64, 64)
    for sign in (-1, 1):
        tip, base = 32 + sign * 30, 32 + sign * 6
        p.shape(poly([(base, 8), (tip, 32), (base, 56)]), OUTLINE)
        p.shape(poly([(base, 14), (tip - sign * 6, 32), (base, 50)]), None,
                shade=vgrad(hexc("#ffffff"), hexc("#c9c3d6"), 14, 50))
        p.shape(poly([(tip - sign * 6, 32), (tip - sign * 18, 28), (tip - sign * 18, 36)]), hexc("#e8434b"))
    p.shape(rrect(25, 0, 39, 64, 0), hexc("#4a4458"))
    p.png(os.path.join(OUT, "SideSpikes.png"))


def fake_spikes():
    """The spikes' outline painted flat on a board: no edge, no shine, no tip; a careful look tells."""
    p = Pic(64, 64)
    p.shape(rrect(0, 50, 64, 64, 0), hexc("#b9a9c9"))
    for i in range(2):
        x = i * 32
        p.shape(poly([(x + 4, 52), (x + 16, 8), (x + 28, 52)]), hexc("#e6dff0"))
        p.shape(line(x + 9, 44, x + 23, 44, 2), hexc("#b9a9c9"))
    p.png(os.path.join(OUT, "FakeSpikes.png"))


def balloon():
    """The pumped balloon: drawn to fill its trigger sphere; it grows with its object."""
    p = Pic(128, 128)
    p.shape(circle(64, 64, 60), OUTLINE)
    p.shape(circle(64, 64, 55), None, shade=vgrad(hexc("#d0a8ff"), hexc("#7b3fc4"), 10, 118))
    p.shape(circle(45, 42, 14), hexc("#ffffff", 0.45))
    p.shape(circle(40, 37, 6), hexc("#ffffff", 0.8))
    p.shape(poly([(56, 122), (64, 110), (72, 122)]), OUTLINE)
    p.png(os.path.join(OUT, "Balloon.png"))


def flip_ring():
    """A flip ring seen face on: a bold hoop with the turning arrows inside."""
    p = Pic(96, 128)
    hoop = lambda x, y: abs(math.hypot((x - 48) / 38, (y - 64) / 56) - 1) * 38
    p.shape(lambda x, y: math.hypot((x - 48) / 38, (y - 64) / 56) * 38 - 38, hexc("#d0bfff", 0.35))
    p.shape(lambda x, y: hoop(x, y) - 8, OUTLINE)
    p.shape(lambda x, y: hoop(x, y) - 5, hexc("#9b6bff"))
    p.shape(lambda x, y: hoop(x, y) - 1.5, hexc("#e5dbff"))
    arc = lambda x, y: abs(math.hypot(x - 48, y - 64) - 18) - 4
    for sign, tip in ((1, [(18, 62), (36, 62), (27, 48)]), (-1, [(60, 66), (78, 66), (69, 80)])):
        p.shape(lambda x, y, sg=sign: max(arc(x, y), sg * (64 - y)) - 2.5, OUTLINE)
        p.shape(poly([(x + (x - 27 if sign > 0 else x - 69) * 0.25, y) for x, y in tip]), OUTLINE)
        p.shape(lambda x, y, sg=sign: max(arc(x, y), sg * (64 - y)), hexc("#ffffff"))
        p.shape(poly(tip), hexc("#ffffff"))
    p.png(os.path.join(OUT, "FlipRing.png"))


def lamp():
    """A lit lamp: a glowing bulb on a short socket."""
    p = Pic(64, 64)
    p.shape(circle(32, 28, 30), hexc("#b2f2bb", 0.35))
    p.shape(circle(32, 28, 18), OUTLINE)
    p.shape(circle(32, 28, 15), None, shade=vgrad(hexc("#d3f9d8"), hexc("#40c057"), 13, 43))
    p.shape(circle(27, 23, 4), hexc("#ffffff", 0.85))
    p.shape(rrect(24, 44, 40, 60, 3), OUTLINE)
    p.shape(rrect(27, 46, 37, 57, 2), hexc("#c0c8d8"))
    p.png(os.path.join(OUT, "Lamp.png"))


def goal():
    p = Pic(128, 128)
    p.shape(circle(64, 64, 60), hexc("#fff3a0", 0.35))
    p.shape(circle(64, 64, 46), hexc("#fff3a0", 0.5))
    star = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = 40 if i % 2 == 0 else 18
        star.append((64 + r * math.cos(a), 66 + r * math.sin(a)))
    p.shape(poly(star), OUTLINE)
    inner = [(64 + (x - 64) * 0.8, 66 + (y - 66) * 0.8) for x, y in star]
    p.shape(poly(inner), None, shade=vgrad(hexc("#fff59d"), hexc("#ffb300"), 30, 100))
    p.png(os.path.join(OUT, "GoalStar.png"))


def coin():
    p = Pic(64, 64)
    p.shape(circle(32, 32, 30), hexc("#a86a00"))
    p.shape(circle(32, 32, 26), None, shade=vgrad(hexc("#ffe066"), hexc("#f5a500"), 6, 58))
    p.shape(rrect(28, 16, 36, 48, 3), hexc("#c98400"))
    p.shape(circle(22, 20, 5), hexc("#ffffff", 0.7))
    p.png(os.path.join(OUT, "Coin.png"))


def floor_button():
    p = Pic(128, 64)
    p.shape(rrect(4, 40, 124, 62, 6), hexc("#4a4458"))
    p.shape(rrect(20, 14, 108, 46, 12), OUTLINE)
    p.shape(rrect(24, 18, 104, 44, 9), None, shade=vgrad(hexc("#ff7b7b"), hexc("#d62f3a"), 18, 44))
    p.shape(rrect(32, 22, 70, 28, 3), hexc("#ffffff", 0.55))
    p.png(os.path.join(OUT, "FloorButton.png"))


def spring():
    p = Pic(128, 128)
    p.shape(rrect(10, 4, 118, 30, 10), OUTLINE)
    p.shape(rrect(14, 8, 114, 26, 7), None, shade=vgrad(hexc("#7ee081"), hexc("#2f9e44"), 8, 26))
    for i in range(4):
        y = 40 + i * 20
        p.shape(line(30, y, 98, y + 10, 9), OUTLINE)
        p.shape(line(30, y, 98, y + 10, 5), hexc("#c0c8d8"))
    p.shape(rrect(18, 110, 110, 126, 6), hexc("#4a4458"))
    p.png(os.path.join(OUT, "Spring.png"))


def event_wall():
    p = Pic(64, 64)
    p.shape(rrect(0, 0, 64, 64, 0), hexc("#3d6fb6"))
    for i in range(-1, 4):
        x = i * 24
        p.shape(poly([(x, 64), (x + 12, 64), (x + 40, 0), (x + 28, 0)]), hexc("#f7d046"))
    p.shape(lambda x, y: min(x, y, 64 - x, 64 - y) - 3, hexc("#1d3b66"))
    p.png(os.path.join(OUT, "TriggerWall.png"))


def portal():
    p = Pic(128, 128)
    for r, c in ((58, "#3b1f6b"), (48, "#6a3fc2"), (36, "#9b6bff"), (22, "#d4c2ff"), (10, "#ffffff")):
        p.shape(circle(64, 64, r), hexc(c))
    for i in range(6):
        a = i * math.pi / 3
        p.shape(line(64 + 14 * math.cos(a), 64 + 14 * math.sin(a), 64 + 50 * math.cos(a + 0.7),
                     64 + 50 * math.sin(a + 0.7), 4), hexc("#ffffff", 0.5))
    p.png(os.path.join(OUT, "Portal.png"))


def walker():
    p = Pic(128, 128)
    p.shape(rrect(14, 20, 114, 100, 22), OUTLINE)
    p.shape(rrect(19, 25, 109, 95, 18), None, shade=vgrad(hexc("#9ad0ff"), hexc("#3c7fd1"), 25, 95))
    p.shape(rrect(30, 42, 98, 70, 12), OUTLINE)
    for ex in (48, 80):
        p.shape(circle(ex, 56, 7), hexc("#7cf9ff"))
    for wx in (36, 92):
        p.shape(circle(wx, 108, 14), OUTLINE)
        p.shape(circle(wx, 108, 8), hexc("#c0c8d8"))
    p.png(os.path.join(OUT, "Walker.png"))


def background():
    p = Pic(360, 640)
    p.shape(rrect(0, 0, 360, 640, 0), None, shade=vgrad(hexc("#6cc3f5"), hexc("#e3f5ff"), 0, 640))
    for cx, cy, r in ((70, 120, 34), (112, 110, 44), (158, 122, 30), (260, 220, 26), (294, 208, 36), (328, 222, 24)):
        p.shape(circle(cx, cy, r), hexc("#ffffff", 0.9))
    p.shape(lambda x, y: (500 + 36 * math.sin(x / 52.0)) - y, hexc("#b5e3b9"))
    p.shape(lambda x, y: (560 + 26 * math.sin(x / 37.0 + 2)) - y, hexc("#8fd195"))
    p.png(os.path.join(OUT, "Background.png"))


def burst():
    p = Pic(64, 64)
    p.shape(circle(32, 32, 30), hexc("#ffd54f", 0.35))
    pts = []
    for i in range(16):
        a = i * math.pi / 8
        r = 30 if i % 2 == 0 else 12
        pts.append((32 + r * math.cos(a), 32 + r * math.sin(a)))
    p.shape(poly(pts), hexc("#ff7043"))
    p.shape(circle(32, 32, 9), hexc("#fff8e1"))
    p.png(os.path.join(OUT, "Burst.png"))


# --- screens ---
def panel(name, fill_top, fill_bottom, border, radius=40, size=160):
    p = Pic(size, size)
    p.shape(rrect(2, 6, size - 2, size - 2, radius), hexc("#000000", 0.25))
    p.shape(rrect(2, 2, size - 2, size - 6, radius), border)
    p.shape(rrect(10, 10, size - 10, size - 14, radius - 8), None, shade=vgrad(fill_top, fill_bottom, 10, size - 14))
    p.shape(rrect(18, 16, size - 18, 40, 12), hexc("#ffffff", 0.22))
    b = radius + 6
    p.png(os.path.join(OUT, name + ".png"), {"slice": f"{b},{b},{b},{b}"})


def icon(name, draw, bg=None):
    p = Pic(128, 128)
    if bg:
        p.shape(circle(64, 66, 60), hexc("#000000", 0.25))
        p.shape(circle(64, 62, 60), OUTLINE)
        p.shape(circle(64, 62, 53), None, shade=vgrad(hexc(bg[0]), hexc(bg[1]), 9, 115))
    draw(p)
    p.png(os.path.join(OUT, name + ".png"))


W = hexc("#ffffff")


def draw_restart(p):
    p.shape(lambda x, y: ring(64, 62, 26, 10)(x, y) if not (x > 62 and y < 50) else 1e9, W)
    p.shape(poly([(58, 22), (82, 36), (58, 50)]), W)


def draw_skip(p):
    p.shape(poly([(36, 36), (64, 62), (36, 88)]), W)
    p.shape(poly([(62, 36), (90, 62), (62, 88)]), W)
    p.shape(rrect(90, 36, 98, 88, 2), W)


def draw_hint(p):
    p.shape(circle(64, 52, 24), hexc("#fff59d"))
    p.shape(rrect(52, 70, 76, 90, 4), hexc("#fff59d"))
    p.shape(rrect(54, 92, 74, 98, 3), W)


def draw_menu(p):
    for y in (42, 60, 78):
        p.shape(rrect(36, y, 92, y + 10, 5), W)


def draw_note(p, on):
    p.shape(circle(50, 84, 12), W)
    p.shape(rrect(56, 34, 63, 84, 2), W)
    p.shape(poly([(56, 32), (88, 24), (88, 38), (63, 46)]), W)
    if not on:
        p.shape(line(30, 30, 98, 98, 10), hexc("#e8434b"))


def draw_info(p):
    p.shape(circle(64, 36, 8), W)
    p.shape(rrect(57, 52, 71, 94, 5), W)


def draw_close(p):
    p.shape(line(42, 40, 86, 84, 14), W)
    p.shape(line(86, 40, 42, 84, 14), W)


def draw_arrow(p, left):
    pts = [(40, 62), (80, 32), (80, 92)] if left else [(88, 62), (48, 32), (48, 92)]
    p.shape(poly(pts), OUTLINE)


def draw_jump(p):
    p.shape(poly([(64, 30), (92, 64), (36, 64)]), W)
    p.shape(rrect(54, 62, 74, 92, 4), W)


def draw_shield(p):
    p.shape(poly([(64, 28), (94, 40), (90, 72), (64, 96), (38, 72), (34, 40)]), W)
    p.shape(line(50, 62, 60, 74, 8), hexc("#2f9e44"))
    p.shape(line(60, 74, 80, 50, 8), hexc("#2f9e44"))


def main():
    os.makedirs(OUT, exist_ok=True)
    hero("Hero_Idle0")
    hero("Hero_Idle1", squash=0.25, blink=True)
    hero("Hero_Walk0", feet=(8, 0))
    hero("Hero_Walk1", feet=(3, 3), squash=0.15)
    hero("Hero_Walk2", feet=(0, 8))
    hero("Hero_Walk3", feet=(3, 3), squash=0.15)
    hero("Hero_Jump", feet=(10, 10), squash=-0.3, arms_up=True)
    hero("Hero_Air", feet=(6, 6), arms_up=True)
    tile_stone("Ground", hexc("#b9b4c7"), top_edge=hexc("#ffffff", 0.35))
    brick("Wall", hexc("#8d7bb5"), hexc("#4a3f66"))
    brick("BrokenWall", hexc("#c9975b"), hexc("#6b4a2b"), cracked=True)
    spikes()
    side_spikes()
    fake_spikes()
    balloon()
    flip_ring()
    lamp()
    goal()
    coin()
    floor_button()
    spring()
    event_wall()
    portal()
    walker()
    background()
    burst()
    panel("Panel", hexc("#fffaf0"), hexc("#ffe9c7"), OUTLINE)
    panel("ButtonGreen", hexc("#7ee081"), hexc("#2f9e44"), OUTLINE, radius=30, size=120)
    panel("ButtonBlue", hexc("#74c0fc"), hexc("#1c7ed6"), OUTLINE, radius=30, size=120)
    panel("ButtonOrange", hexc("#ffc078"), hexc("#f76707"), OUTLINE, radius=30, size=120)
    panel("ButtonGrey", hexc("#dee2e6"), hexc("#868e96"), OUTLINE, radius=30, size=120)
    icon("Icon_Restart", draw_restart, ("#ffc078", "#f76707"))
    icon("Icon_Skip", draw_skip, ("#74c0fc", "#1c7ed6"))
    icon("Icon_Hint", draw_hint, ("#b197fc", "#7048e8"))
    icon("Icon_Menu", draw_menu, ("#7ee081", "#2f9e44"))
    icon("Icon_MusicOn", lambda p: draw_note(p, True), ("#74c0fc", "#1c7ed6"))
    icon("Icon_MusicOff", lambda p: draw_note(p, False), ("#dee2e6", "#868e96"))
    icon("Icon_Info", draw_info, ("#74c0fc", "#1c7ed6"))
    icon("Icon_Privacy", draw_shield, ("#7ee081", "#2f9e44"))
    icon("Icon_Close", draw_close, ("#ff8787", "#e03131"))
    icon("Icon_Left", lambda p: draw_arrow(p, True), ("#ffffff", "#ced4da"))
    icon("Icon_Right", lambda p: draw_arrow(p, False), ("#ffffff", "#ced4da"))
    icon("Icon_Jump", draw_jump, ("#ffc078", "#f76707"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
