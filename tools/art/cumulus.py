#!/usr/bin/env python3
"""Writes assets/art/background1.svg, the stage 1 sky: python3 tools/art/cumulus.py > FILE.

The sky is drawn as SVG, but the clouds are many and all of one family (fair-weather cumulus:
a flat base, a rounded heap of billows, biggest in the middle), so they are laid out here from a
fixed seed rather than placed by hand. Each cloud is a cluster of circles clipped at its base;
the filter in the SVG shades every cluster as one body. The picture repeats every 640 px, so a
cloud that crosses an edge is drawn again one width over, inside the same local frame, and its
noise and light come out identical on both sides of the seam.
"""
import math
import random

W, H = 640, 480
rng = random.Random(1907)


def cloud_circles(width, height):
    """Billows of one cumulus around (0, 0) = the middle of its flat base."""
    circles = []
    half = width / 2
    # the base row: small billows along the whole width
    n = max(3, int(width / (height * 0.5)))
    for i in range(n):
        x = -half + (i + 0.5) * width / n + rng.uniform(-0.1, 0.1) * width / n
        prof = math.cos(min(1.0, abs(x) / half) * math.pi / 2)  # 1 in the middle, 0 at the ends
        r = height * (0.26 + 0.26 * prof) * rng.uniform(0.85, 1.1)
        circles.append((x, -r * 0.5, r))
    # the heap: billows whose tops follow a dome, each a little higher or lower than the
    # dome, so the top edge is lumpy but the cloud keeps one rounded mass
    m = max(3, int(n * 1.3))
    for i in range(m):
        x = (i + 0.5 - m / 2) * width * 0.7 / m + rng.uniform(-0.03, 0.03) * width
        prof = math.cos(min(1.0, abs(x) / (half * 0.8)) * math.pi / 2)
        r = height * (0.16 + 0.16 * prof) * rng.uniform(0.85, 1.15)
        top = height * (0.35 + 0.6 * prof ** 0.8) * rng.uniform(0.9, 1.05)
        circles.append((x, -top + r, r))
    # a crown of two or three billows on top
    for _ in range(rng.randint(2, 3)):
        cx = rng.uniform(-0.16, 0.12) * width
        r = height * rng.uniform(0.2, 0.28)
        circles.append((cx, -height * rng.uniform(0.94, 1.0) + r, r))
    # fill the middle so no sky shows through between billows
    circles.append((0, -height * 0.4, height * 0.42))
    return circles


def layout(count, y_range, w_range, aspect, min_gap):
    """Clouds of one layer spread evenly over the width, each at a jittered place."""
    clouds = []
    start = rng.uniform(0, W)
    for i in range(count):
        x = (start + i * W / count + rng.uniform(-0.42, 0.42) * W / count) % W
        width = rng.uniform(*w_range)
        height = width * rng.uniform(*aspect)
        y = rng.uniform(*y_range)
        clouds.append((x, y, width, height))
    return clouds


# far to near: (count, base y range, width range, height/width, layer style)
LAYERS = [
    (7, (438, 462), (34, 70), (0.22, 0.3), "far"),
    (5, (378, 412), (60, 110), (0.3, 0.4), "mid"),
    (3, (262, 318), (96, 150), (0.36, 0.44), "near"),
    (2, (140, 200), (170, 230), (0.36, 0.42), "high"),
]

out = []
out.append('<?xml version="1.0" encoding="UTF-8"?>')
out.append("""<!--
  Vantorel - stage 1 backdrop "BackGround" (640 x 480, opaque). Made by tools/art/cumulus.py:
  change the script and run it again rather than editing this file.
  Open sky, deep blue at the top fading to pale haze at the horizon, with four layers of
  fair-weather cumulus: low far puffs near the horizon, then bigger and whiter clouds higher up.
  Every cloud is one heap of billows with a flat grey base, shaded as one body: light from the
  upper left on a rounded, noise-roughened height field, grey-blue undersides.
  The picture repeats every 640 px: a cloud crossing an edge is drawn again one width over in
  the same local frame, so both halves match exactly at the seam.
-->""")
out.append('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           'width="640" height="480" viewBox="0 0 640 480">')
out.append("""  <defs>
    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="480" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#5E9BD6"/>
      <stop offset="0.45" stop-color="#8DBBE6"/>
      <stop offset="0.8" stop-color="#B9DAF3"/>
      <stop offset="1" stop-color="#CFE6F7"/>
    </linearGradient>""")

STYLES = {
    # layer: (top colour, middle, base, base shadow, bump height, haze opacity)
    "far": ("#F4F8FB", "#E3EDF6", "#BCCCDD", 2.0, 0.75),
    "mid": ("#FAFCFD", "#E8F0F7", "#B3C4D6", 3.5, 0.88),
    "near": ("#FFFFFF", "#EEF4F9", "#A9BBCF", 8.0, 1.0),
    "high": ("#FFFFFF", "#F0F5FA", "#A4B7CC", 10.0, 1.0),
}
out.append("""    <!-- one billow's swell: highest in its middle, nothing at its edge, so billows merge
         into the body's height without an edge of their own -->
    <radialGradient id="swell">
      <stop offset="0" stop-opacity="0.3"/><stop offset="0.5" stop-opacity="0.22"/>
      <stop offset="1" stop-opacity="0"/>
    </radialGradient>""")


def cloud_filter(fid, billows, style):
    _, _, _, bump, _ = STYLES[style]
    blur = {"far": 1.2, "mid": 2.0, "near": 3.4, "high": 4.2}[style]
    freq = {"far": 0.12, "mid": 0.08, "near": 0.06, "high": 0.05}[style]
    return f"""    <!-- a {style} cloud as one body: the fill carries the colour from top to base; the
         height is a blurred copy of the silhouette plus the soft swell of each billow,
         roughened by noise, lit from the upper left -->
    <filter id="{fid}" x="-0.1" y="-0.2" width="1.2" height="1.4" color-interpolation-filters="sRGB">
      <feImage href="#{billows}" result="billows"/>
      <feGaussianBlur in="SourceAlpha" stdDeviation="{blur}" result="dome"/>
      <feTurbulence type="fractalNoise" baseFrequency="{freq}" numOctaves="2" seed="7" result="lumps"/>
      <feComposite in="dome" in2="lumps" operator="arithmetic" k2="0.35" k3="0.1" result="rough"/>
      <feComposite in="rough" in2="billows" operator="arithmetic" k2="1" k3="0.55" result="height"/>
      <feDiffuseLighting in="height" surfaceScale="{bump * 1.5}" diffuseConstant="1" lighting-color="#FFFFFF" result="light">
        <feDistantLight azimuth="225" elevation="42"/>
      </feDiffuseLighting>
      <feComposite in="SourceGraphic" in2="light" operator="arithmetic" k1="0.38" k2="0.76" result="lit"/>
      <feComposite in="lit" in2="SourceAlpha" operator="in"/>
    </filter>"""


clouds_svg = []
cid = 0
for count, yr, wr, aspect, style in LAYERS:
    top, mid, base, _, haze = STYLES[style]
    layer = []
    for x, y, width, height in layout(count, yr, wr, aspect, 0):
        circles = cloud_circles(width, height)
        cid += 1
        gid = f"c{cid}"
        # colour from the crown down to the base, in the cloud's own frame
        out.append(f'    <linearGradient id="{gid}g" gradientUnits="userSpaceOnUse" x1="0" y1="{-height:.1f}" x2="0" y2="0">'
                   f'<stop offset="0" stop-color="{top}"/><stop offset="0.55" stop-color="{mid}"/>'
                   f'<stop offset="1" stop-color="{base}"/></linearGradient>')
        out.append(f'    <clipPath id="{gid}b"><rect x="{-width:.1f}" y="{-2 * height:.1f}" width="{2 * width:.1f}" height="{2 * height:.1f}"/></clipPath>')
        body = "".join(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}"/>' for cx, cy, r in circles)
        out.append(f'    <g id="{gid}" clip-path="url(#{gid}b)" fill="url(#{gid}g)">{body}</g>')
        out.append(f'    <g id="{gid}d" clip-path="url(#{gid}b)" fill="url(#swell)">{body}</g>')
        out.append(cloud_filter(f"{gid}f", f"{gid}d", style))
        places = [x]
        if x - width * 0.75 < 0:
            places.append(x + W)
        if x + width * 0.75 > W:
            places.append(x - W)
        if len(places) == 1:
            layer.append(f'    <g transform="translate({x:.1f},{y:.1f})"><g filter="url(#{gid}f)">'
                         f'<use xlink:href="#{gid}"/></g></g>')
            continue
        # A filter only sees the canvas, so a cloud across the seam is shaded in a pattern tile
        # of its own, wide enough to hold it whole, and that tile is laid at both places.
        out.append(f'    <pattern id="{gid}p" patternUnits="userSpaceOnUse" x="{-2 * width:.1f}" '
                   f'y="{-2 * height:.1f}" width="{4 * width + W * 2:.1f}" height="{4 * height:.1f}">'
                   f'<g transform="translate({2 * width:.1f},{2 * height:.1f})"><g filter="url(#{gid}f)">'
                   f'<use xlink:href="#{gid}"/></g></g></pattern>')
        for px in places:
            layer.append(f'    <g transform="translate({px:.1f},{y:.1f})"><rect x="{-2 * width:.1f}" '
                         f'y="{-2 * height:.1f}" width="{4 * width:.1f}" height="{4 * height:.1f}" '
                         f'fill="url(#{gid}p)"/></g>')
    op = f' opacity="{haze}"' if haze < 1 else ""
    clouds_svg.append(f'  <g id="{style}"{op}>')
    clouds_svg.extend(layer)
    clouds_svg.append("  </g>")

out.append("  </defs>")
out.append('  <rect width="640" height="480" fill="url(#sky)"/>')
out.extend(clouds_svg)
out.append("</svg>")
print("\n".join(out))
