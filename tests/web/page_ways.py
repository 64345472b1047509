"""What the page does that a desktop window does not do the same way, each in a browser of its
own, driven by the browser's own events:
  - on a screen of two device pixels to the CSS pixel the game draws at that density: the
    canvas holds twice the page's pixels across and down, and the menu bar is twice as tall;
  - the About box's link opens the page it names in a new tab, the game's page staying;
  - a tab put in the background stands the game still, as deactivation does on the desktop
    (not one more frame is drawn while it is hidden), and shown again the game goes on;
  - a game pad, as the browser's gamepad interface shows it, steers the jet.
    page_ways.py BUILD_WEB OUT_DIR"""
import base64
import os
import sys
import threading

build = os.path.abspath(sys.argv[1])
out = sys.argv[2]
sys.path.insert(0, os.path.join(build, "replay-web"))
sys.path.insert(0, build)
import cdp  # noqa: E402
import serve  # noqa: E402

MENU = 19  # the drawn menu bar's rows
LINK = "https://vantorel.example.org/"  # the About box's page link
BLUE = (0, 0, 255)  # a link's text

# Counts the textures the program sends up (the play area goes up every tick), and stands a
# game pad in for the browser's own: window.pad, read by the program through getGamepads.
PROBE = """
window.uploads = 0;
for (const name of ['texImage2D', 'texSubImage2D']) {
  const send = WebGL2RenderingContext.prototype[name];
  WebGL2RenderingContext.prototype[name] = function (...args) {
    window.uploads++;
    return send.apply(this, args);
  };
}
window.pad = {id: 'Test pad (Vendor: 1234 Product: 5678)', index: 0, connected: true,
              mapping: 'standard', timestamp: 1, axes: [0, 0, 0, 0],
              buttons: Array.from({length: 17},
                                  () => ({pressed: false, touched: false, value: 0}))};
window.stick = (x, y) => { pad.axes[0] = x; pad.axes[1] = y; pad.timestamp++; };
Navigator.prototype.getGamepads = function () { return [window.pad, null, null, null]; };
"""


def fail(message):
    print(f"web page: {message}", file=sys.stderr)
    sys.exit(1)


def region(browser, x, y, w, h):
    """The pixels of a part of the page as shown, one a device pixel, as (width, height, pixel
    function)."""
    png = browser.call("Page.captureScreenshot", format="png",
                       clip=dict(x=x, y=y, width=w, height=h, scale=1))["data"]
    return cdp.decode_png(base64.b64decode(png))


def pixels(browser, x, y, w, h):
    width, height, pixel = region(browser, x, y, w, h)
    return [pixel(i, j) for j in range(height) for i in range(width)]


def uploads(browser):
    return browser.evaluate("window.uploads")


def playing(browser):
    """Waits for the game to play: the textures it sends up every tick keep coming."""
    cdp.wait_for("the page loaded", lambda: loaded(browser), 60)
    first = uploads(browser)
    cdp.wait_for("frames of play", lambda: uploads(browser) > first + 20, 120)


def loaded(browser):
    try:
        return browser.evaluate("location.href != 'about:blank'"
                                " && document.readyState == 'complete' && window.uploads > 0")
    except cdp.BrowserError:  # between two documents
        return False


def open_page(url, width=1280, height=1024, pixel_ratio=1):
    browser = cdp.Browser(width, height)
    try:
        browser.size(width, height, pixel_ratio)
        browser.call("Page.addScriptToEvaluateOnNewDocument", source=PROBE)
        browser.open(url)
        playing(browser)
    except Exception:
        browser.close()
        raise
    return browser


def check_density(url):
    browser = open_page(url, 1280, 1024, 2)
    try:
        size = browser.evaluate("[devicePixelRatio, canvas.width, canvas.height]")
        if size != [2, 2560, 2048]:
            fail(f"at 2 device pixels a CSS pixel the canvas is {size[1]} x {size[2]}"
                 f" (device pixel ratio {size[0]}), not 2560 x 2048")
        # A column through a bare part of the menu bar and into the sky, in device pixels (a
        # screenshot's own scale counts CSS pixels).
        _, height, pixel = region(browser, 600, 0, 1, MENU + 10)
        face = pixel(0, 2)
        rows = next((y for y in range(height) if pixel(0, y) != face), height)
        # The bar's face, then its one-pixel edge below it.
        if not 2 * MENU - 4 <= rows <= 2 * MENU:
            fail(f"at 2 device pixels a CSS pixel the menu bar's face is {rows} device rows tall,"
                 f" not about {2 * MENU}")
        print(f"web page: at device pixel ratio 2 the canvas is 2560 x 2048 and the menu bar"
              f" {rows} device rows")
    finally:
        browser.close()


def about_box(browser):
    """Help > About by the mouse; returns the About box's page link's middle, found by its
    colour: the lowest line of link text in the middle of the page."""
    face = pixels(browser, 600, 3, 1, 1)[0]

    def help_menu():
        return sum(1 for p in pixels(browser, 104, MENU + 4, 50, 40) if p == face)
    browser.click(118, 9)
    cdp.wait_for("the Help menu pulled down", lambda: help_menu() > 1400, 30)
    browser.click(130, MENU + 37)  # its second item
    x0, y0, w, h = 440, 300, 400, 400

    def link():
        width, height, pixel = region(browser, x0, y0, w, h)
        rows = [y for y in range(height) if any(pixel(x, y) == BLUE for x in range(width))]
        if not rows:
            return None
        bottom = rows[-1]
        line = [y for y in rows if y > bottom - 12]
        xs = [x for x in range(width) for y in line if pixel(x, y) == BLUE]
        return x0 + (min(xs) + max(xs)) // 2, y0 + (line[0] + line[-1]) // 2

    return cdp.wait_for("the About box's links", link, 30)


def check_link(url):
    browser = open_page(url)
    try:
        browser.call("Target.setDiscoverTargets", discover=True)
        x, y = about_box(browser)
        browser.click(x, y)

        def opened(event):
            info = event.get("params", {}).get("targetInfo", {})
            return (event.get("method") in ("Target.targetCreated", "Target.targetInfoChanged")
                    and info.get("type") == "page" and info.get("openerId") == browser.target
                    and info.get("url") == LINK)
        browser.event(f"a new tab on {LINK} after a click on the About box's link", opened, 30)
        here = browser.evaluate("[location.href, document.getElementById('notice').textContent]")
        if here != [url, ""]:
            fail(f"the game's page did not stay when the link opened: {here}")
        print(f"web page: the About box's link opens {LINK} in a new tab")
    finally:
        browser.close()


def check_hidden_tab(url):
    browser = open_page(url)
    try:
        other = browser.call("Target.createTarget", url="about:blank")["targetId"]
        browser.call("Target.activateTarget", targetId=other)
        cdp.wait_for("the game's tab hidden", lambda: browser.evaluate(
            "document.visibilityState") == "hidden", 30)
        # The page has one thread: once the tab reads as hidden, SDL has queued the news, and
        # the program takes it in before its next tick.
        hidden = uploads(browser)
        # A game that went on would tick at least every second a hidden tab's timers fire.
        try:
            cdp.wait_for("a frame", lambda: uploads(browser) != hidden, 4)
            fail("the game went on drawing frames while its tab was hidden")
        except cdp.BrowserError:
            pass
        if browser.evaluate("document.title") != "Vantorel":
            fail("a hidden tab paused the game as Pause does: "
                 f"{browser.evaluate('document.title')!r}")
        browser.call("Page.bringToFront")
        cdp.wait_for("the game's tab shown again", lambda: browser.evaluate(
            "document.visibilityState") == "visible", 30)
        cdp.wait_for("frames of play after the tab came back",
                     lambda: uploads(browser) > hidden + 20, 30)
        print("web page: a hidden tab stands the game still, and shown again the game goes on")
    finally:
        browser.close()


def jet_row(browser):
    """The middle row of the jet at the play area's left, where it starts: its camouflage is the
    only green there."""
    width, height, pixel = region(browser, 0, MENU + 1, 320, 478)
    rows = [y for y in range(0, height, 2)
            if sum(1 for x in range(0, width, 3) if green(pixel(x, y))) >= 3]
    return MENU + 1 + (rows[0] + rows[-1]) // 2 if rows else None


def green(p):
    r, g, b = p
    return g > r + 12 and g > b + 12


def check_pad(url):
    browser = open_page(url)
    try:
        start = cdp.wait_for("the jet in the play area", lambda: jet_row(browser), 30)
        browser.evaluate("stick(0, 1)")  # the stick held down
        cdp.wait_for(f"the jet diving from row {start} with the pad's stick down", lambda: (
            (jet_row(browser) or 0) > start + 60), 60)
        browser.evaluate("stick(0, 0)")
        print(f"web page: the game pad's stick dives the jet (from row {start})")
    finally:
        browser.close()


def main():
    server = serve.serve(os.path.join(build, "web"), 0)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    try:
        check_density(url)
        check_link(url)
        check_hidden_tab(url)
        check_pad(url)
    finally:
        server.shutdown()
    print("web page: the page's own ways passed")


if __name__ == "__main__":
    try:
        main()
    except cdp.BrowserError as e:
        fail(str(e))
