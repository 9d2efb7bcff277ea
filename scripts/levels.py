#!/usr/bin/env python3
"""Writes the level maps data/res/levels/LevelNN.json: all of them, or the
levels named on the command line (scripts/levels.py 8 9)."""
import json, os, sys

WALL = [0.3, 0.3, 0.35]
FLOOR = [0.55, 0.55, 0.6]
TRAP = [0.9, 0.2, 0.2]
GOAL = [0.2, 0.8, 0.3]
SPRING = [0.95, 0.8, 0.2]
BUTTON = [1.0, 0.55, 0.1]
CRACK = [0.6, 0.45, 0.35]
HINT = [1.0, 1.0, 0.6]
FLOOR_TOP = -2.75
CEIL = 3.3

def box(name, x0, y0, x1, y1, color=FLOOR, tag=None, trigger=False, layer=None, comps=(), children=(), id=None, active=None, rot=None, hidden=False, slippery=False):
    o = {"name": name}
    if id: o["id"] = id
    if active is not None: o["active"] = active
    o["position"] = [round((x0 + x1) / 2, 4), round((y0 + y1) / 2, 4), 0]
    if rot: o["rotation"] = rot
    if layer is not None: o["layer"] = layer
    col = {"type": "BoxCollider", "size": [round(x1 - x0, 4), round(y1 - y0, 4), 1]}
    if trigger: col["isTrigger"] = True
    if slippery: col["material"] = SLIPPERY
    shape = {"type": "ShapeRenderer", "color": color}
    if hidden: shape["enabled"] = False
    o["components"] = [col, shape] + list(comps)
    if tag: o["tag"] = tag
    if children: o["children"] = list(children)
    return o

SLIPPERY = {"dynamicFriction": 0, "staticFriction": 0, "frictionCombine": "Minimum"}

def frame():
    return [box("WallLeft", -3.0, -4.6, -2.5, 4.6, WALL, tag="Wall"),
            box("WallRight", 2.5, -4.6, 3.0, 4.6, WALL, tag="Wall"),
            box("Ceiling", -2.5, CEIL, 2.5, 4.6, WALL)]

def floor(name, x0, x1, top=FLOOR_TOP):
    return box(name, x0, top - 2.0, x1, top)

def spikes(name, x0, x1, y=FLOOR_TOP, h=0.3, **kw):
    """A strip of spikes standing on height y."""
    return box(name, x0, y, x1, y + h, TRAP, tag="Trap", trigger=True, **kw)

def pit(name, x0, x1, depth=0.5):
    """A pit in the floor with spikes at its bottom."""
    return [floor(name + "Bottom", x0, x1, FLOOR_TOP - depth), spikes(name + "Spikes", x0, x1, FLOOR_TOP - depth, depth - 0.1)]

def goal(x, y=FLOOR_TOP, id=None, name="Goal", w=0.5):
    return box(name, x - w / 2, y, x + w / 2, y + 0.8, GOAL, tag="Goal", trigger=True, id=id)

def paint(name, x0, y0, x1, y1, color, tag=None):
    """Scenery only: a shape the character passes through."""
    return box(name, x0, y0, x1, y1, color, trigger=True, layer=2, tag=tag)

def spring(name, x, top=FLOOR_TOP, width=0.6, force=None):
    # The pad rests at local height -2.1277 under its holder; its top sits on `top`.
    pad_y = top - 0.125
    comp = {"type": "Spring"}
    if force is not None: comp["Forece"] = force
    pad = {"name": name + "Pad", "position": [0, -2.1277, 0],
           "components": [{"type": "BoxCollider", "size": [width, 0.25, 1]},
                          {"type": "ShapeRenderer", "color": SPRING}, comp]}
    return {"name": name, "position": [x, round(pad_y + 2.1277, 4), 0], "children": [pad]}

def button(name, x, top=FLOOR_TOP, width=0.5, animator_ref=None, special=False, id=None):
    """A floor button: a low solid body whose cap sinks when the character touches it."""
    body_h = 0.1
    cap_id = name.lower() + "-cap"
    comp = {"type": "ButtonEvent", "Target": {"ref": cap_id}}
    if animator_ref: comp["animator"] = {"ref": animator_ref}
    if special: comp["special"] = True
    cap = {"name": name + "Cap", "id": cap_id, "position": [0, -1.1, 0], "layer": 2,
           "components": [{"type": "BoxCollider", "size": [width - 0.06, 0.1, 1], "isTrigger": True},
                          {"type": "ShapeRenderer", "color": BUTTON}]}
    holder = {"name": "Holder", "position": [0, 1.1 + 0.05, 0], "children": [cap]}
    o = box(name, x - width / 2, top - 0.1, x + width / 2, top + body_h - 0.1, WALL, comps=[comp], children=[holder], id=id)
    return o

def coin(name, x, y, value=1):
    return {"name": name, "position": [x, y, 0],
            "components": [{"type": "SphereCollider", "radius": 0.18, "isTrigger": True},
                           {"type": "ShapeRenderer", "color": [1, 0.85, 0.1]}, {"type": "CoinPickup", "value": value}]}

def clip_move(path, frm, to, length):
    return {"length": length, "curves": [{"path": path, "property": "localPosition",
            "keys": [{"time": 0, "value": frm}, {"time": length, "value": to}]}]}

def animator(clip, enabled=False, state="Play"):
    a = {"type": "Animator", "controllerData": {"parameters": [], "defaultState": state,
         "states": [{"name": state, "clip": clip}]}}
    if not enabled: a["enabled"] = False
    return a

def broken_wall(name, x0, y0, x1, y1, id):
    anim = {"type": "Animator", "controllerData": {"parameters": [{"name": "Break", "type": "bool", "default": False}],
        "defaultState": "Whole", "states": [
            {"name": "Whole", "clip": {"length": 0.1, "curves": [{"path": "", "property": "localScale", "keys": [{"time": 0, "value": [1, 1, 1]}]}]},
             "loop": True, "transitions": [{"to": "Broken", "conditions": [{"parameter": "Break", "mode": "If"}]}]},
            {"name": "Broken", "clip": {"length": 0.1, "curves": [{"path": "", "property": "localScale", "keys": [{"time": 0, "value": [0.01, 0.01, 1]}]}]},
             "loop": True, "transitions": [{"to": "Whole", "conditions": [{"parameter": "Break", "mode": "IfNot"}]}]}]}}
    return box(name, x0, y0, x1, y1, CRACK, id=id, comps=[anim, {"type": "BrokenWall", "animator": {"ref": id}}])

def hint_text(text):
    """The level's hint: a line under the top bar, hidden until the hint control asks."""
    label = {"name": "Text", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -16]},
        {"type": "Text", "text": text, "fontSize": 42, "alignment": 4, "color": "#FFFFFF", "raycastTarget": False}]}
    bubble = {"name": "Bubble", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
         "anchoredPosition": [0, -330], "sizeDelta": [960, 140]},
        {"type": "Image", "color": "#202020B3", "raycastTarget": False}], "children": [label]}
    # Under the screens (sorting order -1), so the menus and the result cover it.
    return {"name": "Hint", "id": "hint", "active": False, "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Canvas", "sortingOrder": -1}], "children": [bubble]}

# How much of a solid body's top the player needs to see (floors run 2 deep), and the room kept around the band.
SOLID_SEEN, VIEW_ROOM = 0.3, 0.15

def heights(o, oy=0.0, oscale=1.0):
    """The height spans (y0, y1) of the visible colliders under `o`, in map units."""
    y = oy + o.get("position", [0, 0, 0])[1] * oscale
    k = oscale * o.get("scale", [1, 1, 1])[1]
    comps = o.get("components", [])
    shape = next((c for c in comps if c["type"] == "ShapeRenderer"), None)
    for c in comps:
        if shape is not None and shape.get("enabled") is False: break
        if c["type"] == "BoxCollider":
            turned = (o.get("rotation") or [0, 0, 0])[0] != 0
            half = (c["size"][2] if turned else c["size"][1]) * k / 2
            y0, y1 = y - half, y + half
            if not c.get("isTrigger"): y0 = max(y0, y1 - SOLID_SEEN)
            yield (y0, y1)
        elif c["type"] == "SphereCollider":
            yield (y - c["radius"] * k, y + c["radius"] * k)
    for child in o.get("children", []):
        yield from heights(child, y, k)

def view_band(children, start):
    spans = [s for o in children for s in heights(o)] + [(start[1], start[1] + 1.0)]
    return round(min(a for a, _ in spans) - VIEW_ROOM, 3), round(max(b for _, b in spans) + VIEW_ROOM, 3)

def level(n, children, start=(-2.1, FLOOR_TOP), tips=(), extra_root=(), hint=None):
    if hint is None: hint = HINTS.get(n)
    bottom, top = view_band(children, start)
    root = {"name": "Level%02d" % n, "id": "map",
            "components": [{"type": "Map", "PlayerPos": {"ref": "start"},
                            "Tips": [{"ref": t} for t in (["hint"] if hint else []) + list(tips)]},
                           {"type": "LevelView", "bottom": bottom, "top": top}] + list(extra_root),
            "children": [{"name": "Start", "id": "start", "position": [start[0], start[1], 0]}] + frame() + children
                        + ([hint_text(hint)] if hint else [])}
    return {"objects": [root]}

# One line per level, in the game's own voice.
HINTS = {
    1: "Those spikes look a bit flat, don't they?",
    2: "Too far from the floor? Try from higher up.",
    3: "Jump early and keep your head down.",
    4: "Cracks mean weak. Walk right into it!",
    5: "Boing! Let the pad do the jumping.",
    6: "Keep walking. The floor is up to something.",
    7: "Press the button and watch the sky.",
    8: "Too tall for that slot? Jump through the ring and lie down.",
    9: "Hop on the pump until it pops. Then stand well back!",
    10: "Push the crate in. It knows how to hang on.",
    11: "The climber keeps its feet on the wall. Hop on and ride!",
    12: "The button kicks. Jump just as it does!",
    13: "Three lamps, three buttons. The last one counts.",
    14: "Don't fear the fall. Something is watching it.",
    15: "The crate goes first. The bridge comes for anyone.",
    16: "Stand still on the pad and let it throw you through the ring.",
    17: "One kick to crack it, one to get through. Hurry!",
    18: "Pump it till it pops, then lie low.",
    19: "Light all three lamps: break, bounce, press.",
}


FLIP = [0.65, 0.35, 0.85]
LAMP = [0.2, 0.8, 0.3]
CLIMBER = [0.95, 0.5, 0.2]

def flip_ring(name, x, y, toward="left", w=0.4, h=0.6):
    """A ring that turns whoever passes so their up axis points `toward`."""
    rot = {"left": [0, -90, 0], "right": [0, 90, 0], "up": [-90, 0, 0], "down": [90, 0, 0]}[toward]
    # The box is turned with the ring: its local z is the world axis `toward`.
    size = [1, h, w] if toward in ("left", "right") else [w, 1, h]
    return {"name": name, "position": [x, y, 0], "rotation": rot,
            "components": [{"type": "BoxCollider", "size": size, "isTrigger": True},
                           {"type": "ShapeRenderer", "color": FLIP}, {"type": "Test"}]}

def pump(name, x, balloon_ref, top=FLOOR_TOP, width=0.5):
    """A press-and-release floor button that pumps `balloon_ref` up."""
    cap_id = name.lower() + "-cap"
    cap = {"name": name + "Cap", "id": cap_id, "position": [0, -1.136, 0], "layer": 2,
           "components": [{"type": "BoxCollider", "size": [width - 0.06, 0.1, 1], "isTrigger": True},
                          {"type": "ShapeRenderer", "color": BUTTON}]}
    holder = {"name": "Holder", "position": [0, 1.186, 0], "children": [cap]}
    # Every counted hop is heard, squashes the cap and stays on the balloon: the trick is counted, not guessed.
    comp = {"type": "Map28ButtonEvent", "Target": {"ref": cap_id}, "Target2": {"ref": balloon_ref},
            "shrinkBack": False, "hopSound": "Pump"}
    return box(name, x - width / 2, top - 0.1, x + width / 2, top, WALL, comps=[comp], children=[holder])

def balloon(name, x, y, scale, id):
    """The pumped balloon: a solid skin in a slightly larger volume that turns to a trap when it bursts."""
    skin = {"name": "Skin", "position": [0, 0, 0],
            "components": [{"type": "SphereCollider", "radius": 1.0}, {"type": "ShapeRenderer", "color": FLIP}]}
    return {"name": name, "id": id, "position": [x, y, 0], "scale": [scale] * 3,
            "components": [{"type": "SphereCollider", "radius": 1.1, "isTrigger": True},
                           {"type": "ShapeRenderer", "color": FLIP}], "children": [skin]}

def lit_button(name, x, top=FLOOR_TOP, width=0.5):
    """An ordinary counted button that lights its lamp when pressed."""
    bid = name.lower()
    o = button(name, x, top, width, animator_ref=bid, id=bid)
    o["components"].insert(2, {"type": "Animator", "enabled": False, "controllerData": {"parameters": [], "defaultState": "Lit",
        "states": [{"name": "Lit", "clip": {"length": 0.1, "curves": [{"path": "Lamp", "property": "active", "keys": [{"time": 0, "value": True}]}]}}]}})
    lamp = {"name": "Lamp", "tag": "Lamp", "active": False, "position": [0, 0.45, 0], "layer": 2,
            "components": [{"type": "BoxCollider", "size": [0.3, 0.3, 1], "isTrigger": True},
                           {"type": "ShapeRenderer", "color": LAMP}]}
    o["children"].append(lamp)
    return o

def kicker(name, x, top=FLOOR_TOP, width=0.5):
    """A special button: it kicks the character upward when its press completes."""
    return button(name, x, top, width, special=True)

def slab(name, x0, x1, top, thick=0.4, **kw):
    return box(name, x0, top - thick, x1, top, FLOOR, **kw)

L = {}

# 1: walk. The spikes on the way are painted on; the pit behind you is real.
L[1] = level(1, [
    *pit("Pit", -2.5, -1.7),
    floor("Floor", -1.7, 2.5),
    paint("FakeSpikes", 0.2, FLOOR_TOP, 0.9, FLOOR_TOP + 0.3, TRAP, tag="FakeTrap"),
    goal(2.1),
], start=(-1.1, FLOOR_TOP))

# 2: jump. A step, then a pit too wide to jump from the floor: jump from the step.
L[2] = level(2, [
    floor("FloorA", -2.5, 0.0),
    box("Step", -0.5, FLOOR_TOP, 0.0, FLOOR_TOP + 0.9, FLOOR),
    *pit("Pit", 0.0, 1.3),
    floor("FloorB", 1.3, 2.5),
    goal(2.1),
    coin("Coin1", -0.25, FLOOR_TOP + 1.25),
    coin("Coin2", 0.8, FLOOR_TOP + 2.4),
])

# 3: traps. Spikes hang over the far side of a pit: jump early to come in low.
L[3] = level(3, [
    floor("FloorA", -2.5, -0.8),
    *pit("Pit", -0.8, 0.4),
    floor("FloorB", 0.4, 2.5),
    spikes("CeilingSpikes", 1.0, 2.5, FLOOR_TOP + 1.0, 0.3),
    box("Beam", 1.0, FLOOR_TOP + 1.3, 2.5, FLOOR_TOP + 1.5, WALL),
    goal(2.1),
])

# 4: a wall that breaks when you run into it (and stands again 3 s later).
L[4] = level(4, [
    floor("Floor", -2.5, 0.9),
    broken_wall("CrackedWall", -0.2, FLOOR_TOP, 0.2, CEIL, "cracked"),
    *pit("Pit", 0.9, 1.8),
    floor("FloorB", 1.8, 2.5),
    goal(2.1),
])

# 5: a spring pad: the goal sits on a ledge no jump reaches.
L[5] = level(5, [
    floor("Floor", -2.5, 1.2),
    spring("Spring", 0.0),
    spikes("Spikes", 0.5, 1.2),
    box("Ledge", 1.2, FLOOR_TOP, 2.5, FLOOR_TOP + 2.6),
    goal(2.0, FLOOR_TOP + 2.6),
])

# 6: a trigger wall: walk on and a step rises out of the floor before the cliff.
step_clip = clip_move("Step", [0.35, FLOOR_TOP - 0.5, 0], [0.35, FLOOR_TOP + 0.5, 0], 0.6)
L[6] = level(6, [
    *pit("Pit", -2.5, -1.8),
    floor("Floor", -1.8, 2.5),
    {"name": "Lift", "id": "lift", "position": [0, 0, 0], "components": [animator(step_clip)],
     "children": [dict(box("Step", -0.35, -0.5, 0.35, 0.5, FLOOR), position=[0.35, FLOOR_TOP - 0.5, 0])]},
    box("Cliff", 0.7, FLOOR_TOP, 2.5, FLOOR_TOP + 2.0),
    box("CallZone", -0.9, FLOOR_TOP, -0.5, FLOOR_TOP + 0.8, HINT, trigger=True, layer=2, hidden=True,
        comps=[{"type": "EventWall", "ani": {"ref": "lift"}}]),
    goal(2.0, FLOOR_TOP + 2.0),
    coin("Coin1", -0.9, FLOOR_TOP + 0.8),
    coin("Coin2", 1.3, FLOOR_TOP + 2.35, 5),
], start=(-1.4, FLOOR_TOP))

# 7: a floor button that brings the goal down from the sky.
goal_clip = clip_move("Goal", [2.05, 1.6, 0], [2.05, FLOOR_TOP + 0.4, 0], 0.8)
L[7] = level(7, [
    floor("Floor", -2.5, 0.5),
    *pit("Pit", 0.5, 1.5),
    floor("FloorB", 1.5, 2.5),
    button("Button", -0.6, animator_ref="dropper"),
    {"name": "Dropper", "id": "dropper", "position": [0, 0, 0], "components": [animator(goal_clip)],
     "children": [dict(box("Goal", -0.25, -0.4, 0.25, 0.4, GOAL, tag="Goal", trigger=True), position=[2.05, 1.6, 0])]},
], extra_root=[{"type": "Map27"}])

# 10: a wall walker: a crate too tall to climb, that sticks to walls. Push it
# into the shaft, too wide to jump: it slides down the far side until that
# side turns into wall, and hangs there as a bridge.
L[10] = level(10, [
    floor("FloorLeft", -2.15, -0.3),
    floor("ShaftBottom", -0.3, 2.1, FLOOR_TOP - 4.6),
    spikes("ShaftSpikes", -0.3, 2.1, FLOOR_TOP - 4.6, 0.8),
    box("FarWall", 2.1, FLOOR_TOP - 5.2, 2.5, FLOOR_TOP - 1.4, WALL, tag="Wall"),
    box("FarLedge", 2.1, FLOOR_TOP - 1.4, 2.5, FLOOR_TOP, FLOOR),
    box("Crate", -1.7, FLOOR_TOP, 0.5, FLOOR_TOP + 1.6, CRACK, slippery=True, comps=[
        {"type": "Rigidbody", "mass": 20, "drag": 6, "constraints": ["FreezeRotation", "FreezePositionZ"]},
        {"type": "WallWalkerAndJumper", "walkSpeed": 0.3, "jumpForce": 3}]),
    goal(2.3, w=0.3),
    floor("PitBottom", -2.5, -2.15, FLOOR_TOP - 0.5),
    spikes("PitSpikes", -2.5, -2.15, FLOOR_TOP - 0.5, 0.45),
], start=(-1.9, FLOOR_TOP))

# 8: a flip ring: the slot to the goal is too low to walk into upright; the
# ring over the shelf lays you flat.
L[8] = level(8, [
    floor("Floor", -2.5, 2.5),
    box("Shelf", -2.5, FLOOR_TOP + 0.45, 1.3, 0.25, FLOOR),
    spikes("SlotMouth", 1.3, 1.36, FLOOR_TOP + 0.45, 1.1),
    flip_ring("FlipRing", -0.6, 1.25, "left"),
    goal(-2.15, w=0.5, name="Goal") | {"components": [{"type": "BoxCollider", "size": [0.5, 0.38, 1], "isTrigger": True},
                                                    {"type": "ShapeRenderer", "color": GOAL}],
                                     "position": [-2.15, FLOOR_TOP + 0.19, 0]},
    coin("Coin1", 1.9, -1.0),
], start=(-2.1, 0.25))

# 9: a growing button: the balloon plugs the hole down to the goal. Hop on the
# pump under the low roof until it bursts (from a distance).
L[9] = level(9, [
    slab("UpperLeft", -2.5, 0.9, 0.5, 0.5),
    slab("UpperRight", 1.7, 2.5, 0.5, 0.5),
    box("Roof", -1.8, 1.5, -0.8, 1.8, WALL),
    pump("Pump", -1.3, "balloon", top=0.5),
    balloon("Balloon", 1.3, 0.2, 0.45, "balloon"),
    spikes("UpperSpikes", 1.9, 2.5, 0.5),
    floor("Floor", -2.5, 2.5),
    *[x for x in []],
    spikes("FloorSpikes", -2.5, 1.4),
    goal(2.1),
    coin("Coin1", 1.6, -1.2),
], start=(-2.1, 0.5))

# 12: kickers: each button kicks you up when it has sunk; jump just as it
# kicks and you fly twice as high.
L[12] = level(12, [
    floor("Floor", -2.5, 2.5),
    spikes("UnderSpikes", 0.6, 2.5),
    kicker("Kicker1", -1.2),
    slab("Middle", 0.2, 2.5, -0.15),
    kicker("Kicker2", 1.6, top=-0.15),
    slab("Top", -2.5, 0.6, 2.45),
    goal(-2.0, 2.45, w=0.5) | {"components": [{"type": "BoxCollider", "size": [0.5, 0.7, 1], "isTrigger": True},
                                             {"type": "ShapeRenderer", "color": GOAL}],
                              "position": [-2.0, 2.8, 0]},
    coin("Coin1", -1.2, -0.6),
    coin("Coin2", 1.6, 1.6),
], extra_root=[{"type": "Map27"}])

# 13: counted buttons: three lamps to light; the third press clears the gate.
L[13] = level(13, [
    floor("Floor", -2.5, 2.5),
    lit_button("Button1", -1.6),
    box("StepA", -0.8, FLOOR_TOP, 0.0, FLOOR_TOP + 1.0, FLOOR),
    lit_button("Button2", -0.4, top=FLOOR_TOP + 1.0),
    slab("LedgeB", -2.5, -1.4, FLOOR_TOP + 2.0),
    lit_button("Button3", -2.0, top=FLOOR_TOP + 2.0),
    spikes("PitSpikes", 0.0, 1.2),
    box("GoalLedge", 1.2, FLOOR_TOP, 2.5, -0.34, FLOOR),
    box("Gate", 0.3, -1.9, 0.6, CEIL, TRAP, tag="Trap", trigger=True, id="gate"),
    box("Bridge", -1.4, 2.9, 1.2, 3.1, CRACK, id="bridge"),
    goal(2.0, -0.34),
    coin("Coin1", -0.4, -0.9),
], extra_root=[{"type": "Map27", "Clearance": {"ref": "bridge"}, "AllTrans": [{"ref": "gate"}]}])

# 14: the floor breaks under you; falling, you pass a sensor that slides a
# bridge over the spikes below.
bridge_clip = clip_move("Bridge", [4.8, FLOOR_TOP + 0.15, 0], [0.35, FLOOR_TOP + 0.15, 0], 0.3)
L[14] = level(14, [
    slab("UpperLeft", -2.5, -0.5, 0.5, 0.5),
    broken_wall("CrackedFloor", -0.5, 0.0, 0.5, 0.5, "cracked"),
    slab("UpperRight", 0.5, 2.5, 0.5, 0.5),
    spikes("UpperSpikes", 1.0, 2.5, 0.5),
    floor("Floor", -2.5, -1.8),
    *pit("Pit", -1.8, 2.5, 0.8),
    box("CallZone", -0.5, -0.45, 0.5, -0.05, HINT, trigger=True, layer=2, hidden=True,
        comps=[{"type": "EventWall", "ani": {"ref": "slider"}}]),
    {"name": "Slider", "id": "slider", "position": [0, 0, 0], "components": [animator(bridge_clip)],
     "children": [dict(box("Bridge", -2.15, -0.15, 2.15, 0.15, CRACK), position=[4.8, FLOOR_TOP + 0.15, 0])]},
    goal(-2.15),
    coin("Coin1", 0.0, -1.3),
], start=(-2.1, 0.5))

# 15: a wall walker and a sensor: the gap is too long to jump under the low
# roof; push the crate in first and the bridge comes out for it.
bridge15_clip = clip_move("Bridge", [-3.9, 0.35, 0], [0.7, 0.35, 0], 0.5)
L[15] = level(15, [
    slab("LeftFloor", -2.5, -0.6, 0.5, 0.5),
    box("Roof", -2.5, 1.25, 2.5, 1.65, WALL),
    box("RightLedge", 2.0, FLOOR_TOP, 2.5, 0.5, FLOOR),
    floor("ShaftBottom", -0.6, 2.0),
    spikes("ShaftSpikes", -0.6, 2.0, FLOOR_TOP, 0.4),
    box("Sensor", -0.6, FLOOR_TOP, 2.0, FLOOR_TOP + 1.0, HINT, trigger=True, layer=2, hidden=True,
        comps=[{"type": "EventWall", "ani": {"ref": "slider"}}]),
    {"name": "Slider", "id": "slider", "position": [0, 0, 0], "components": [animator(bridge15_clip)],
     "children": [dict(box("Bridge", -1.3, -0.15, 1.3, 0.15, CRACK), position=[-3.9, 0.35, 0])]},
    box("Crate", -1.5, 0.5, -0.8, 1.2, CRACK, slippery=True, comps=[
        {"type": "Rigidbody", "mass": 20, "drag": 0, "constraints": ["FreezeRotation", "FreezePositionZ"]},
        {"type": "WallWalkerAndJumper", "walkSpeed": 0.3, "jumpForce": 3}]),
    goal(2.25, 0.5, w=0.4),
    coin("Coin1", 0.7, 0.85),
], start=(-2.1, 0.5))

# 16: a spring and a flip ring: stand still on the pad and it throws you
# through the ring; lying flat, you fit the slot at the top.
L[16] = level(16, [
    floor("Floor", -2.5, 2.5),
    spring("Spring", -0.6, force=1000),
    box("Tower", 0.0, FLOOR_TOP, 2.5, 1.5, FLOOR),
    box("Cap", 1.0, 1.95, 2.5, CEIL, WALL),
    spikes("SlotMouth", 0.94, 1.0, 1.95, 1.1),
    flip_ring("FlipRing", -0.65, 0.1, "left"),
    box("GoalSlot", 1.95, 1.5, 2.45, 1.88, GOAL, tag="Goal", trigger=True),
    coin("Coin1", -0.6, 2.6),
])

# 17: kickers under a cracked ceiling: the first kick breaks it, the second
# throws you through before it mends (3 s).
L[17] = level(17, [
    floor("Floor", -2.5, 2.5),
    spikes("FloorSpikes", 1.0, 2.5),
    slab("MidLeft", -2.5, -0.7, -0.2),
    broken_wall("CrackedCeiling", -0.7, -0.6, 0.7, -0.2, "cracked"),
    slab("MidRight", 0.7, 2.5, -0.2),
    kicker("Kicker1", -0.35, width=0.45),
    kicker("Kicker2", 0.35, width=0.45),
    goal(2.1, -0.2),
    coin("Coin1", 0.0, 1.0),
], extra_root=[{"type": "Map27"}])

# 18: a balloon plugs the low slot to the goal: pump it until it bursts, then
# lie flat in the ring to crawl in.
L[18] = level(18, [
    floor("Floor", -2.5, 2.5),
    box("Roof", -2.4, FLOOR_TOP + 1.0, -1.3, FLOOR_TOP + 1.3, WALL),
    pump("Pump", -1.85, "balloon"),
    flip_ring("FlipRing", -0.85, FLOOR_TOP + 1.3, "left", w=0.6),
    balloon("Balloon", 0.75, FLOOR_TOP + 0.45, 0.45, "balloon"),
    box("Block", 1.2, FLOOR_TOP + 0.45, 2.5, CEIL, FLOOR),
    spikes("SlotMouth", 1.14, 1.2, FLOOR_TOP + 0.45, 1.1),
    box("GoalSlot", 1.95, FLOOR_TOP, 2.45, FLOOR_TOP + 0.38, GOAL, tag="Goal", trigger=True),
    coin("Coin1", -0.85, FLOOR_TOP + 1.9),
])

# 19: everything at once: three lamps to light (one behind a wall that
# breaks, one up where only the spring reaches) to clear the gate.
L[19] = level(19, [
    floor("Floor", -2.5, 2.5),
    spikes("FloorSpikes", 1.9, 2.5),
    lit_button("Button1", -1.6),
    broken_wall("CrackedWall", -0.8, FLOOR_TOP, -0.4, -0.15, "cracked"),
    lit_button("Button2", 0.2),
    spring("Spring", 1.25, force=1000),
    slab("Mid", -2.5, 0.8, 0.25),
    lit_button("Button3", -0.3, top=0.25),
    box("Gate", -1.5, 0.25, -1.2, CEIL, TRAP, tag="Trap", trigger=True, id="gate"),
    goal(-2.1, 0.25),
    coin("Coin1", 1.25, 1.5),
], extra_root=[{"type": "Map27", "AllTrans": [{"ref": "gate"}]}])

# 11: a wall climber: it walks up and down the right wall, and since it keeps
# its feet on the wall it stands out from it like a shelf: ride it up.
LIFT_LOW, LIFT_HIGH = FLOOR_TOP + 0.55, 0.43
lift_clip = {"length": 10.0, "loop": True, "curves": [{"path": "Climber", "property": "localPosition", "keys": [
    {"time": 0.0, "value": [2.45, LIFT_LOW, 0]}, {"time": 2.5, "value": [2.45, LIFT_LOW, 0]},
    {"time": 5.5, "value": [2.45, LIFT_HIGH, 0]}, {"time": 6.5, "value": [2.45, LIFT_HIGH, 0]},
    {"time": 9.5, "value": [2.45, LIFT_LOW, 0]}, {"time": 10.0, "value": [2.45, LIFT_LOW, 0]}]}]}
L[11] = level(11, [
    floor("Floor", -2.5, 2.5),
    spikes("UnderSpikes", 1.2, 2.5),
    slab("Ledge", -2.5, 0.9, 0.5),
    {"name": "Track", "position": [0, 0, 0], "components": [animator(lift_clip, enabled=True, state="Patrol")],
     "children": [{"name": "Climber", "position": [2.45, LIFT_LOW, 0], "components": [
                      {"type": "ClimbOnWalls", "rayOrigin": {"ref": "probe"}, "rayLength": 0.5}],
                   "children": [dict(box("Body", -0.075, 0.02, 0.075, 1.42, CLIMBER), position=[0, 0.72, 0]),
                                {"name": "Probe", "id": "probe", "position": [0, 0, 0], "rotation": [0, 0, 45]}]}]},
    goal(-1.6, 0.5),
    coin("Coin1", 2.1, -0.8),
])

which = [int(a) for a in sys.argv[1:]] or sorted(L)
for n in which:
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "res", "levels", "Level%02d.json" % n)
    with open(path, "w") as f:
        json.dump(L[n], f, indent=1)
        f.write("\n")
    print("wrote level", n)
