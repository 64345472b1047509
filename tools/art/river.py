#!/usr/bin/env python3
"""Prints the outlines of the stage 2 river for assets/art/background2.svg.

The river follows the centre line #river-line of that drawing; a stroke of one width looks like a
pipe, so the water and its banks are drawn as filled outlines whose width swells and narrows
along the way. The width is a sum of sines of x with whole periods over 640 px, so the river
meets itself where the picture repeats. Run it and paste the three paths it prints.
"""
import math

# the centre line, as cubic Bezier segments (the S segments of #river-line written out)
P0 = (0, 300)
SEGS = [((50, 260), (110, 215), (170, 220)),
        ((230, 225), (260, 300), (320, 330)),
        ((380, 360), (440, 430), (500, 400)),
        ((560, 370), (590, 340), (640, 300))]


def bez(p0, p1, p2, p3, t):
    u = 1 - t
    x = u**3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t**3 * p3[0]
    y = u**3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t**3 * p3[1]
    dx = 3 * u * u * (p1[0] - p0[0]) + 6 * u * t * (p2[0] - p1[0]) + 3 * t * t * (p3[0] - p2[0])
    dy = 3 * u * u * (p1[1] - p0[1]) + 6 * u * t * (p2[1] - p1[1]) + 3 * t * t * (p3[1] - p2[1])
    n = math.hypot(dx, dy)
    return x, y, -dy / n, dx / n


def half_width(x):
    """Half the water's width at x: between about 3.5 and 13 px, repeating every 640 px."""
    a = 2 * math.pi * x / 640
    return 8 + 3 * math.sin(2 * a + 0.7) + 1.5 * math.sin(5 * a + 2.1) + 0.6 * math.sin(9 * a)


def outline(extra):
    """A closed outline at half the river's width + extra on each side."""
    left, right = [], []
    start = P0
    for c1, c2, end in SEGS:
        for i in range(24):
            x, y, nx, ny = bez(start, c1, c2, end, i / 24)
            w = half_width(x) + extra
            left.append((x + nx * w, y + ny * w))
            right.append((x - nx * w, y - ny * w))
        start = end
    # run past both edges so the ends are hidden under the copy one width over
    pts = [(left[0][0] - 12, left[0][1] + 10)] + left + [(left[-1][0] + 12, left[-1][1] - 10)]
    pts += [(right[-1][0] + 12, right[-1][1] - 10)] + right[::-1] + [(right[0][0] - 12, right[0][1] + 10)]
    return "M " + " L ".join(f"{px:.1f} {py:.1f}" for px, py in pts) + " Z"


print("water:  ", outline(0))
print("shallow:", outline(-4.5))
print("bank:   ", outline(2.5))
print("opening:", outline(6))
