#!/usr/bin/env python3
"""Writes assets/art/town.svg, the stage 3 backdrop: python3 tools/art/town.py > FILE.

A mountain lake. Snow-capped ranges under a blue sky, a forested shore with a small town in
three clusters of houses of different sizes (a church tower in one), and the lake from row
SHORE down, wide enough that the warships (Y = 240, 68 rows, their hulls ending near row 303)
sail on water. Everything above the shore is drawn once as #land and mirrored into the lake
about the shore line, wobbled by a stretched noise: the reflections are the real thing.

Mountains, trees and houses share one manner: flat shapes in two or three tones, lit from the
upper left (lit faces on the left of every ridge, roof and crown, shade on the right).

The picture repeats every 640 px. All shapes are laid out over one period and drawn three
times (x - 640, x, x + 640), the ridge lines are sums of sines with whole periods over 640 px,
and the noise of the wobble is stitched to the 640-px tile, so both edges meet.
"""
import math
import random

W, H = 640, 480
SHORE = 284  # first row of water
rng = random.Random(1931)


def ridge(base, amps, phases, x):
    """Height of a periodic ridge line at x: a sum of sines with whole periods over W."""
    return base - sum(a * math.cos(2 * math.pi * k * x / W + p)
                      for k, (a, p) in enumerate(zip(amps, phases), start=1))


def polyline(points):
    return " ".join("%.1f,%.1f" % p for p in points)


def mountains(out, base, amps, phases, peaks, tones, snow_line):
    """A range: its silhouette, then each peak split into a lit left and a shaded right face
    along a spine from the summit, and a snow cap above `snow_line` (a fraction of the height)."""
    lit, mid, shade = tones
    pts = [(x, ridge(base, amps, phases, x)) for x in range(-640, 1281, 4)]
    out.append('<polygon points="%s" fill="%s"/>'
               % (polyline(pts + [(1280, SHORE), (-640, SHORE)]), mid))
    for px, ph, width in peaks:
        for off in (-640, 0, 640):
            x0 = px + off
            top = ridge(base, amps, phases, px) - ph
            left = [(x0 - width, ridge(base, amps, phases, px - width)), (x0, top)]
            right = [(x0, top), (x0 + width, ridge(base, amps, phases, px + width))]
            foot = SHORE - 30
            # the peak itself, a little over the range's line, and its two faces
            out.append('<polygon points="%s" fill="%s"/>'
                       % (polyline(left + right[1:] + [(x0 + width * 0.7, foot),
                                                       (x0 - width * 0.7, foot)]), mid))
            out.append('<polygon points="%s" fill="%s"/>'
                       % (polyline([left[0], (x0, top), (x0 + width * 0.12, foot),
                                    (x0 - width * 0.7, foot)]), lit))
            out.append('<polygon points="%s" fill="%s"/>'
                       % (polyline([(x0, top), right[1], (x0 + width * 0.7, foot),
                                    (x0 + width * 0.12, foot)]), shade))
            if snow_line:
                # the cap: down to a jagged line, white on the lit face, blue-grey in shade
                h = (foot - top) * snow_line
                wl = width * h / max(left[0][1] - top, 1)
                wr = width * h / max(right[1][1] - top, 1)
                spine = (x0 + width * 0.12 * h / (foot - top), top + h * 1.05)
                out.append('<polygon points="%s" fill="#F4F7FA"/>'
                           % polyline([(x0, top), (x0 - wl, top + h), (x0 - wl * 0.62, top + h * 0.78),
                                       (x0 - wl * 0.38, top + h * 1.22), spine]))
                out.append('<polygon points="%s" fill="#C9D2DA"/>'
                           % polyline([(x0, top), spine, (x0 + wr * 0.4, top + h * 1.25),
                                       (x0 + wr * 0.68, top + h * 0.86), (x0 + wr, top + h)]))


def trees(out, y_top, y_bottom, count, seed):
    """The wooded shore: rows of rounded crowns, back rows first, each lit from the upper left."""
    r = random.Random(seed)
    rows = 6
    for row in range(rows):
        y = y_top + (y_bottom - y_top) * row / (rows - 1)
        n = count // rows
        for i in range(n):
            x = (i + r.uniform(-0.35, 0.35)) * W / n
            rad = r.uniform(5.0, 8.0)
            yy = y + r.uniform(-2, 2)
            for off in (-640, 0, 640):
                out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="url(#crown%d)"/>'
                           % (x + off, yy, rad, (i * 7 + row) % 3))


HOUSE_WALL = ("#F2E6CC", "#C9B48E")  # lit front, shaded side
ROOF = ("#E04A2E", "#B0281E", "#7E1C14")  # lit plane, shaded plane, eave line


def house(out, x, y, w, h, roof_h):
    """A house standing on y (its ground line): front wall lit, side wall in shade, a red roof
    whose left slope catches the light."""
    side = w * 0.35
    out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s"/>'
               % (x, y - h, w, h, HOUSE_WALL[0]))
    out.append('<polygon points="%s" fill="%s"/>'
               % (polyline([(x + w, y - h), (x + w + side, y - h - 2), (x + w + side, y - 1),
                            (x + w, y)]), HOUSE_WALL[1]))
    out.append('<polygon points="%s" fill="%s"/>'
               % (polyline([(x - 1, y - h), (x + w / 2, y - h - roof_h), (x + w + 1, y - h)]),
                  ROOF[0]))
    out.append('<polygon points="%s" fill="%s"/>'
               % (polyline([(x + w / 2, y - h - roof_h), (x + w / 2 + side, y - h - roof_h - 2),
                            (x + w + side + 1, y - h - 2), (x + w + 1, y - h)]), ROOF[1]))
    # windows: a dark pane or two on the lit front
    for wx in range(int(w // 5)):
        out.append('<rect x="%.1f" y="%.1f" width="1.6" height="2" fill="#4A5560"/>'
                   % (x + 2 + wx * 5, y - h + h * 0.35))


def church(out, x, y):
    house(out, x, y, 18, 9, 6)
    out.append('<rect x="%.1f" y="%.1f" width="6" height="26" fill="%s"/>'
               % (x - 5, y - 26, HOUSE_WALL[0]))
    out.append('<rect x="%.1f" y="%.1f" width="2.5" height="26" fill="%s"/>'
               % (x + 1, y - 26, HOUSE_WALL[1]))
    out.append('<polygon points="%s" fill="%s"/>'
               % (polyline([(x - 5.5, y - 26), (x - 1.5, y - 44), (x + 1, y - 26)]), ROOF[0]))
    out.append('<polygon points="%s" fill="%s"/>'
               % (polyline([(x - 1.5, y - 44), (x + 3.5, y - 26), (x + 1, y - 26)]), ROOF[1]))
    out.append('<rect x="%.1f" y="%.1f" width="2" height="3" fill="#4A5560"/>' % (x - 3, y - 21))
    out.append('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="#4A5560" '
               'stroke-width="0.8"/>' % (x - 1.5, y - 44, x - 1.5, y - 48))


def town(out):
    """Three clusters of houses along the shore, of different sizes and spacing."""
    clusters = [(60, 5, 0), (265, 9, 1), (505, 3, 0)]
    r = random.Random(77)
    for cx, n, has_church in clusters:
        items = []
        for i in range(n):
            x = cx + (i - n / 2) * r.uniform(10, 16) + r.uniform(-3, 3)
            y = SHORE - 3 - r.uniform(0, 9)
            items.append((y, x, r.uniform(8, 14), r.uniform(6, 9), r.uniform(4, 7)))
        for off in (-640, 0, 640):
            # a patch of meadow the houses stand on
            out.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="9" fill="#7DB356"/>'
                       % (cx + off, SHORE - 6, n * 8 + 10))
            out.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="6" fill="#4C8A3A"/>'
                       % (cx + off + 6, SHORE - 3, n * 8 + 6))
            for y, x, w, h, roof in sorted(items):
                house(out, x + off, y, w, h, roof)
            if has_church:
                church(out, cx + off + 8, SHORE - 8)


def clouds(out):
    for cx, cy, s in [(95, 52, 1.0), (330, 34, 0.7), (520, 70, 0.85)]:
        for off in (-640, 0, 640):
            x = cx + off
            out.append('<g transform="translate(%.1f %.1f) scale(%.2f)">' % (x, cy, s)
                       + '<ellipse cx="0" cy="6" rx="46" ry="8" fill="#B4C6D8"/>'
                       '<circle cx="-20" cy="0" r="13" fill="url(#cloud)"/>'
                       '<circle cx="4" cy="-6" r="17" fill="url(#cloud)"/>'
                       '<circle cx="26" cy="1" r="11" fill="url(#cloud)"/>'
                       '<rect x="-34" y="0" width="70" height="10" rx="5" fill="url(#cloud)"/></g>')


def land():
    out = []
    clouds(out)
    # the far range: blue-grey, the highest snow
    mountains(out, 150, [14, 10, 6], [0.4, 2.1, 4.0],
              [(40, 40, 70), (190, 55, 80), (330, 35, 60), (470, 60, 90), (600, 30, 60)],
              ("#A9B8CC", "#8796AC", "#66758E"), 0.22)
    # the near range: greener, lower, little snow
    mountains(out, 215, [10, 7, 4], [1.2, 0.3, 2.5],
              [(110, 30, 70), (260, 22, 60), (400, 34, 75), (560, 26, 65)],
              ("#8FA58A", "#6C8468", "#4E6450"), 0.12)
    trees(out, SHORE - 34, SHORE - 8, 330, 5)
    town(out)
    # the stony strip along the water, lit on top
    out.append('<rect x="-640" y="%d" width="1920" height="3" fill="#B8A07A"/>' % (SHORE - 3))
    out.append('<rect x="-640" y="%d" width="1920" height="1" fill="#8A6E4B"/>' % (SHORE - 1))
    return out


def ripples(out):
    r = random.Random(12)
    for i in range(26):
        y = SHORE + 10 + (i + r.random()) * (H - SHORE - 14) / 26
        x = r.uniform(0, W)
        length = r.uniform(20, 70) * (0.5 + (y - SHORE) / (H - SHORE))
        for off in (-640, 0, 640):
            out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="1" fill="#E4F0F8" '
                       'opacity="%.2f"/>' % (x + off, y, length, 0.35 + 0.3 * r.random()))


def main():
    land_shapes = land()
    rip = []
    ripples(rip)
    print("""<?xml version="1.0" encoding="UTF-8"?>
<!-- Stage 3 backdrop "town" (640 x 480, opaque): a mountain lake. Written by
     tools/art/town.py; edit that and run it again. The water begins at row %d, above the
     warships' hulls; everything above it is mirrored into the lake. -->
<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"
     width="640" height="480" viewBox="0 0 640 480">
  <defs>
    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="%d" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#5E9BD6"/><stop offset="1" stop-color="#CFE6F7"/>
    </linearGradient>
    <linearGradient id="lake" x1="0" y1="%d" x2="0" y2="480" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#6F9CC0"/><stop offset="1" stop-color="#2E5E86"/>
    </linearGradient>
    <radialGradient id="cloud" cx="0.5" cy="0.5" r="0.6" fx="0.35" fy="0.3">
      <stop offset="0" stop-color="#FFFFFF"/><stop offset="0.6" stop-color="#F2F6FA"/>
      <stop offset="1" stop-color="#C9D6E2"/>
    </radialGradient>
    <radialGradient id="crown0" cx="0.5" cy="0.5" r="0.6" fx="0.32" fy="0.3">
      <stop offset="0" stop-color="#7DB356"/><stop offset="0.55" stop-color="#4C8A3A"/>
      <stop offset="1" stop-color="#2F5D2A"/>
    </radialGradient>
    <radialGradient id="crown1" cx="0.5" cy="0.5" r="0.6" fx="0.32" fy="0.3">
      <stop offset="0" stop-color="#6FA04C"/><stop offset="0.55" stop-color="#3F7632"/>
      <stop offset="1" stop-color="#264D22"/>
    </radialGradient>
    <radialGradient id="crown2" cx="0.5" cy="0.5" r="0.6" fx="0.32" fy="0.3">
      <stop offset="0" stop-color="#8ABF62"/><stop offset="0.55" stop-color="#568F40"/>
      <stop offset="1" stop-color="#31602B"/>
    </radialGradient>
    <!-- the reflection's wobble: noise stretched along the water and stitched to the tile,
         moving the mirror image up and down only (as ripples do), so no column takes its
         colour from beyond the picture's edges -->
    <filter id="wobble" filterUnits="userSpaceOnUse" x="0" y="%d" width="640" height="%d"
            color-interpolation-filters="sRGB">
      <feTurbulence type="fractalNoise" baseFrequency="0.0125 0.18" numOctaves="2" seed="4"
                    stitchTiles="stitch"/>
      <feColorMatrix type="matrix" result="noise"
                     values="0 0 0 0 0.5  0 1 0 0 0  0 0 1 0 0  0 0 0 0 1"/>
      <feDisplacementMap in="SourceGraphic" in2="noise" scale="7" xChannelSelector="R"
                         yChannelSelector="G"/>
    </filter>
    <g id="land">
%s
    </g>
  </defs>
  <rect width="640" height="%d" fill="url(#sky)"/>
  <use xlink:href="#land"/>
  <rect y="%d" width="640" height="%d" fill="url(#lake)"/>
  <!-- the mirror image, dimmed and tinted by the water, a little darker further out -->
  <g filter="url(#wobble)">
    <g opacity="0.62">
      <rect x="-40" y="0" width="720" height="%d" fill="url(#sky)" transform="matrix(1 0 0 -1 0 %d)"/>
      <use xlink:href="#land" transform="matrix(1 0 0 -1 0 %d)"/>
    </g>
  </g>
  <rect y="%d" width="640" height="%d" fill="url(#lake)" opacity="0.3"/>
  <!-- the dark line where the shore meets the water -->
  <rect y="%d" width="640" height="1.5" fill="#3C4A3E" opacity="0.7"/>
%s
</svg>""" % (SHORE, SHORE, SHORE, SHORE, H - SHORE,
             "\n".join("      " + s for s in land_shapes),
             SHORE, SHORE, H - SHORE, SHORE, 2 * SHORE, 2 * SHORE, SHORE, H - SHORE, SHORE,
             "\n".join("  " + s for s in rip)))


if __name__ == "__main__":
    main()
