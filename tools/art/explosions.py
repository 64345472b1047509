#!/usr/bin/env python3
"""Writes the two explosion strips: python3 tools/art/explosions.py small|large > FILE.

  small  assets/art/explosion.svg   four 48 x 32 cells on black
  large  assets/art/explosion2.svg  ten 71 x 81 cells on near-white

An explosion is a heap of billows. Every cell is laid out from one fixed list of billows (seeded)
whose size, spread, rise and heat follow the cell's moment in the blast, so the strip reads as
one cloud growing, cooling and rising rather than ten drawings. Each billow is a ball lit from
the upper left (its gradient's bright focus sits up and left of its centre); the billows are
painted lower-right first, so every one shows its lit crown over the shaded flank of the one
behind it. Early cells add flame tongues and a white-yellow core; late cells spread the billows
apart so the smoke breaks up. A soft noise stirs the outline; there is no drawn rim.
"""
import math
import random
import sys

# colour ramps: (light, base, shade) per stage of cooling
FIRE_HOT = ("#FFFBE0", "#FFE98A", "#F7B13A")
FIRE = ("#FFE27A", "#F59A23", "#C8461E")
EMBER = ("#F5A040", "#C8321E", "#7A2A1C")
SOOT = ("#A08E80", "#766A62", "#4E4642")
SMOKE = ("#C9C4BE", "#A7A29C", "#6E6A66")
BROWN = ("#B89C80", "#86684E", "#4E3C30")


def mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02X%02X%02X" % tuple(round(x + (y - x) * t) for x, y in zip(ca, cb))


def ramp(heat, smoke):
    """The three tones of a billow: heat 1 is the white-hot core, 0 cold smoke."""
    stops = [(0.0, smoke), (0.3, SOOT), (0.5, EMBER), (0.72, FIRE), (1.0, FIRE_HOT)]
    heat = max(0.0, min(1.0, heat))
    for (h0, c0), (h1, c1) in zip(stops, stops[1:]):
        if heat <= h1:
            t = (heat - h0) / (h1 - h0)
            return tuple(mix(x, y, t) for x, y in zip(c0, c1))
    return stops[-1][1]


def billows(seed, count):
    """Unit layout: (angle, distance 0..1, radius factor, heat bias, jitter) per billow."""
    rng = random.Random(seed)
    out = []
    for i in range(count):
        d = math.sqrt((i + 0.5) / count)  # even cover of the disc, centre first
        a = i * 2.39996 + rng.uniform(-0.3, 0.3)  # golden angle
        out.append((a, d, rng.uniform(0.7, 1.3), rng.uniform(-0.12, 0.12), rng.random()))
    return out


def lerp(a, b, t):
    return a + (b - a) * t


def smooth(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


class Strip:
    def __init__(self, cw, ch, n, key_dark):
        self.cw, self.ch, self.n = cw, ch, n
        self.key_dark = key_dark
        self.stir = 5.0 if cw < 60 else 7.0
        self.blur = 2.0 if cw < 60 else 3.0
        self.relief = 3.0 if cw < 60 else 4.0
        self.grads = {}
        self.cells = []

    def gradient(self, tones):
        gid = "g%d" % len(self.grads) if tones not in self.grads else self.grads[tones][0]
        if tones not in self.grads:
            light, base, shade = tones
            self.grads[tones] = (gid, (
                '<radialGradient id="%s" cx="0.5" cy="0.5" r="0.6" fx="0.32" fy="0.3">'
                '<stop offset="0" stop-color="%s"/><stop offset="0.5" stop-color="%s"/>'
                '<stop offset="1" stop-color="%s"/></radialGradient>'
                % (gid, light, base, mix(base, shade, 0.7))))
        return gid

    def cell(self, k, p):
        """One cell from its parameters p (a dict, see the two strips below)."""
        cw, ch = self.cw, self.ch
        cx, cy = cw / 2 + p.get("dx", 0), ch / 2 + p.get("dy", 0)
        rx, ry = p["rx"], p["ry"]
        items = []
        for (a, d, rf, hb, j) in billows(p.get("seed", 7), p["count"]):
            spread = 1 + p["break"] * (0.35 + 0.5 * j) * d
            x = cx + math.cos(a) * d * rx * spread
            y = cy + math.sin(a) * d * ry * spread - p["rise"] * (1 - d * 0.5) * (0.6 + 0.8 * j)
            r = p["r"] * rf * (1 - 0.35 * d) * (1 - p["break"] * 0.45 * j)
            if p["break"] > 0 and j < p["break"] * 0.45 and d > 0.4:
                continue  # the smoke thins out: some outer billows are gone
            # hot in the middle and low down, cooler at the rim and the top
            heat = p["heat"] - p["cool"] * d + hb + p.get("low", 0.08) * (y - cy) / ry
            items.append((x, y, r, heat))
        # lower-right first, so the upper-left billows lie on top with their lit crowns
        items.sort(key=lambda b: -(b[0] + b[1] * 1.2))
        body = []
        for (a, length, width) in p.get("tongues", []):
            body.append(self.tongue(cx, cy, a, length, width))
        for x, y, r, heat in items:
            gid = self.gradient(ramp(heat, p["smoke"]))
            body.append('<circle cx="%.2f" cy="%.2f" r="%.2f" fill="url(#%s)"/>' % (x, y, r, gid))
        if p.get("core", 0) > 0:
            core = p["core"]
            body.append('<ellipse cx="%.2f" cy="%.2f" rx="%.2f" ry="%.2f" fill="url(#core)" '
                        'filter="url(#soft)"/>' % (cx - 1, cy, core * 1.1, core))
        for (x, y, r) in p.get("debris", []):
            body.append('<circle cx="%.2f" cy="%.2f" r="%.2f" fill="%s"/>'
                        % (cx + x, cy + y, r, "#4A3A32"))
        self.cells.append((k, body, p.get("stir", self.stir)))

    def tongue(self, cx, cy, a, length, width):
        """A flame tongue: a curved spike from the centre out to `length`."""
        ux, uy = math.cos(a), math.sin(a)
        vx, vy = -uy, ux
        tip = (cx + ux * length, cy + uy * length)
        b1 = (cx + vx * width, cy + vy * width)
        b2 = (cx - vx * width, cy - vy * width)
        m1 = (cx + ux * length * 0.55 + vx * width * 0.7, cy + uy * length * 0.55 + vy * width * 0.7)
        m2 = (cx + ux * length * 0.55 - vx * width * 0.5, cy + uy * length * 0.55 - vy * width * 0.5)
        return ('<path d="M%.2f,%.2f Q%.2f,%.2f %.2f,%.2f Q%.2f,%.2f %.2f,%.2f Z" '
                'fill="url(#tongue)"/>' % (b1 + m1 + tip + m2 + b2))

    def svg(self, comment):
        w = self.cw * self.n
        out = ['<?xml version="1.0" encoding="UTF-8"?>', comment,
               '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
               % (w, self.ch, w, self.ch), '  <defs>',
               '    <clipPath id="cell"><rect width="%d" height="%d"/></clipPath>' % (self.cw, self.ch),
               '    <radialGradient id="core" cx="0.45" cy="0.45" r="0.5">'
               '<stop offset="0" stop-color="#FFFDF0"/><stop offset="0.5" stop-color="#FFF6C8"/>'
               '<stop offset="1" stop-color="#FFE98A" stop-opacity="0"/></radialGradient>',
               '    <radialGradient id="tongue" gradientUnits="objectBoundingBox" cx="0.5" cy="0.5" '
               'r="0.6"><stop offset="0" stop-color="#FFF0A0"/><stop offset="0.5" '
               'stop-color="#F59A23"/><stop offset="1" stop-color="#D8501E"/></radialGradient>',
               '    <filter id="soft" x="-50%" y="-50%" width="200%" height="200%">'
               '<feGaussianBlur stdDeviation="1.2"/></filter>']
        for _, (gid, text) in sorted(self.grads.items(), key=lambda kv: int(kv[1][0][1:])):
            out.append('    ' + text)
        for k, _, stir in self.cells:
            # The outline stirred by noise (a different patch in each cell), then the whole heap
            # shaded as one lumpy body under a light from the upper left: its blurred silhouette
            # is the height field.
            out.append('    <filter id="stir%d" filterUnits="userSpaceOnUse" x="0" y="0" '
                       'width="%d" height="%d" color-interpolation-filters="sRGB">'
                       '<feTurbulence type="fractalNoise" baseFrequency="0.16" numOctaves="2" '
                       'seed="%d" result="noise"/><feDisplacementMap in="SourceGraphic" '
                       'in2="noise" scale="%.1f" xChannelSelector="R" yChannelSelector="G" '
                       'result="body"/><feGaussianBlur in="body" stdDeviation="%.1f" '
                       'result="dome"/><feDiffuseLighting in="dome" surfaceScale="%.1f" '
                       'diffuseConstant="1" lighting-color="#FFFFFF" result="light">'
                       '<feDistantLight azimuth="225" elevation="55"/></feDiffuseLighting>'
                       '<feComposite in="body" in2="light" operator="arithmetic" k1="0.6" '
                       'k2="0.5" result="lit"/><feComposite in="lit" in2="body" '
                       'operator="in"/></filter>'
                       % (k, self.cw, self.ch, 11 + k, stir, self.blur, self.relief))
        out.append('  </defs>')
        for k, body, _ in self.cells:
            out.append('  <g transform="translate(%d,0)" clip-path="url(#cell)">' % (k * self.cw))
            out.append('    <g filter="url(#stir%d)">' % k)
            out += ['      ' + b for b in body]
            out.append('    </g>')
            out.append('  </g>')
        out.append('</svg>')
        return "\n".join(out) + "\n"


def tongues(seed, count, length, width):
    rng = random.Random(seed)
    return [(i * 2 * math.pi / count + rng.uniform(-0.25, 0.25), length * rng.uniform(0.8, 1.1),
             width * rng.uniform(0.8, 1.2)) for i in range(count)]


def small():
    s = Strip(48, 32, 4, True)
    # 0 fireball with tongues to the frame's edges
    s.cell(0, dict(rx=16, ry=10, r=9, count=16, rise=0, brk=0, heat=1.15, cool=0.45,
                   smoke=SMOKE, core=8, dy=1, tongues=tongues(3, 9, 22, 4), **{"break": 0}))
    # 1 fire breaking into smoke: grey billows rising round the top, fire below
    s.cell(1, dict(rx=17, ry=10, r=9, count=18, rise=3, heat=0.9, cool=0.75, smoke=SMOKE,
                   core=4.5, dy=2, tongues=tongues(5, 6, 18, 3), **{"break": 0}))
    # 2 grey smoke, risen, embers still glowing in its lower middle
    s.cell(2, dict(rx=17, ry=10, r=9, count=18, rise=5, heat=0.8, cool=0.75, low=0.45, smoke=SMOKE,
                   dy=2, debris=[(-20, -9, 1.1), (19, -11, 1), (21, 6, 0.9)], **{"break": 0.15}))
    # 3 fading smoke: the heap broken into billows, a last dull ember
    s.cell(3, dict(rx=16, ry=9, r=8, count=16, rise=6, heat=0.62, cool=0.7, low=0.45, smoke=SMOKE,
                   dy=2, debris=[(-22, -12, 0.9), (21, -13, 0.9), (-19, 9, 0.8)],
                   **{"break": 0.6}))
    return s.svg("""<!-- Small explosion, four 48 x 32 cells side by side: 0 fireball, 1 fire breaking
     into smoke, 2 grey smoke, 3 fading smoke. Written by tools/art/explosions.py; edit that and
     run it again. Near-black is kept out: black is the transparent key. -->""")


def large():
    s = Strip(71, 81, 10, False)
    cells = [
        # 0-3 a flash growing to a full fireball
        dict(rx=9, ry=9, r=9, count=8, rise=0, heat=1.3, cool=0.3, core=9,
             tongues=tongues(2, 8, 24, 4.5), stir=1.2),
        dict(rx=15, ry=15, r=12, count=12, rise=0, heat=1.25, cool=0.35, core=11,
             tongues=tongues(4, 9, 31, 5.5)),
        dict(rx=21, ry=22, r=14, count=16, rise=1, heat=1.15, cool=0.45, core=11,
             tongues=tongues(6, 10, 36, 6)),
        dict(rx=24, ry=27, r=15, count=20, rise=2, heat=1.05, cool=0.5, core=10,
             tongues=tongues(8, 8, 38, 6)),
        # 4-8 the fire sinking into rising brown smoke
        dict(rx=24, ry=28, r=15, count=22, rise=4, heat=0.92, cool=0.6, core=7,
             tongues=tongues(9, 6, 34, 5)),
        dict(rx=24, ry=28, r=15, count=22, rise=6, heat=0.78, cool=0.7, core=4),
        dict(rx=24, ry=27, r=15, count=22, rise=8, heat=0.62, cool=0.75),
        dict(rx=24, ry=26, r=15, count=22, rise=10, heat=0.5, cool=0.8, **{"break": 0.15}),
        dict(rx=24, ry=25, r=14, count=22, rise=12, heat=0.4, cool=0.8, **{"break": 0.3}),
        # 9 last shreds
        dict(rx=23, ry=24, r=12, count=20, rise=13, heat=0.24, cool=0.6, **{"break": 0.75}),
    ]
    for k, p in enumerate(cells):
        p.setdefault("break", 0)
        p.setdefault("smoke", BROWN)
        p.setdefault("seed", 17)
        p["dy"] = 2
        s.cell(k, p)
    return s.svg("""<!-- Large explosion, ten 71 x 81 cells side by side: 0 flash, 1-3 the fireball
     growing to full size, 4-8 the fire sinking into rising brown smoke, 9 last shreds of smoke.
     Written by tools/art/explosions.py; edit that and run it again. Near-white is the
     transparent key, so the hottest tone is a pale yellow, never white. -->""")


if __name__ == "__main__":
    which = sys.argv[1] if len(sys.argv) > 1 else ""
    if which not in ("small", "large"):
        sys.exit("usage: explosions.py small|large > FILE")
    sys.stdout.write(small() if which == "small" else large())
