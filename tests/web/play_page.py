"""One session played in the page by the browser's own key and mouse events: the game starts and
plays, pauses and resumes, a menu comes down by the mouse and goes by Esc, the About box opens
from the Help menu and closes, F1 opens help and Esc closes it, and Esc ends the game. A
screenshot of the paused page must show the play area and the status panel; a page without
WebGL 2 must say so.
    play_page.py BUILD_WEB OUT_DIR"""
import base64
import collections
import os
import sys
import threading

build = os.path.abspath(sys.argv[1])
out = sys.argv[2]
sys.path.insert(0, os.path.join(build, "replay-web"))
sys.path.insert(0, build)
import cdp  # noqa: E402
import serve  # noqa: E402

# The page's title as the browser reads it back: runs of spaces in the caption come back as one.
PAUSED = "Vantorel Game Paused ! Press Space to play"
ACTIVE = (166, 196, 232)  # the title bar of the window that has the keyboard
MENU = 19  # the drawn menu bar's rows
MIDDLE = 640  # a column through the middle of the page, where the dialogs and help open


def fail(message):
    print(f"web play: {message}", file=sys.stderr)
    sys.exit(1)


def region(browser, x, y, w, h):
    """The pixels of a part of the page as shown."""
    png = browser.call("Page.captureScreenshot", format="png",
                       clip=dict(x=x, y=y, width=w, height=h, scale=1))["data"]
    width, height, pixel = cdp.decode_png(base64.b64decode(png))
    return [pixel(i, j) for j in range(height) for i in range(width)]


def share(pixels, colour):
    return sum(1 for p in pixels if p == colour) / len(pixels)


def title_bar(browser):
    """The top row of the title bar of a window drawn in the page (a dialog, help) that has the
    keyboard, in the middle column; None when there is none."""
    column = region(browser, MIDDLE, 0, 1, 1024)
    return next((y for y, p in enumerate(column) if p == ACTIVE), None)


def loaded(browser):
    try:
        return browser.evaluate("location.href != 'about:blank' && document.readyState == 'complete'")
    except cdp.BrowserError:  # between two documents
        return False


def title(browser):
    return browser.evaluate("document.title")


def main():
    server = serve.serve(os.path.join(build, "web"), 0)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    try:
        check_no_webgl(url)
        play(url)
    finally:
        server.shutdown()
    print("web play: the session in the page passed")


def check_no_webgl(url):
    browser = cdp.Browser(800, 600, ["--disable-3d-apis"])
    try:
        browser.open(url)
        text = cdp.wait_for("the page's notice without WebGL 2", lambda: browser.evaluate(
            "document.getElementById('notice') && document.getElementById('notice').style.display"
            " == 'flex' ? document.getElementById('notice').textContent : ''"), 60)
        if "WebGL 2" not in text:
            fail(f"without WebGL 2 the page says: {text!r}")
        print(f"web play: without WebGL 2 the page says: {text}")
    finally:
        browser.close()


def play(url):
    browser = cdp.Browser(1280, 1024)
    try:
        browser.open(url)
        cdp.wait_for("the page loaded", lambda: loaded(browser), 60)
        playing = lambda: region(browser, 440, MENU + 150, 400, 100)  # noqa: E731
        first = playing()
        cdp.wait_for("frames of play", lambda: playing() != first, 120)
        print("web play: the game plays in the page")
        face = region(browser, 600, 3, 1, 1)[0]  # the menu bar's, a bare part of it
        # The jet flies right and up, firing, for a moment.
        browser.key("ArrowRight", up=False)
        browser.key("ArrowUp", up=False)
        browser.key("Z", up=False)
        before = playing()
        cdp.wait_for("frames while keys are held", lambda: playing() != before, 30)
        browser.key("Z", down=False)
        browser.key("ArrowUp", down=False)
        browser.key("ArrowRight", down=False)
        # Pause and play again.
        browser.key("Pause")
        cdp.wait_for("the paused caption after Pause", lambda: title(browser) == PAUSED, 30)
        still = playing()
        browser.key("Space")
        cdp.wait_for("the caption back after Space", lambda: title(browser) == "Vantorel", 30)
        cdp.wait_for("frames after Space", lambda: playing() != still, 30)
        print("web play: Pause pauses and Space plays again")
        # The Game menu by the mouse, closed by Esc: its items on the menu bar's face.
        game_menu = lambda: share(region(browser, 12, MENU + 4, 60, 80), face)  # noqa: E731
        browser.click(24, 9)
        cdp.wait_for("the Game menu pulled down by a click", lambda: game_menu() > 0.8, 30)
        browser.key("Escape")
        cdp.wait_for("the Game menu closed by Esc", lambda: game_menu() < 0.2, 30)
        print("web play: a click pulls the Game menu down and Esc closes it")
        about(browser, face)
        # F1: the help window, closed by Esc.
        browser.call("Input.dispatchMouseEvent", type="mouseMoved", x=640, y=300)
        browser.key("F1")
        cdp.wait_for("the help window after F1", lambda: title_bar(browser) is not None, 30)
        shot(browser, "help")
        browser.key("Escape")
        cdp.wait_for("the help window closed by Esc", lambda: title_bar(browser) is None, 30)
        print("web play: F1 opens help and Esc closes it")
        pause_still(browser)
        check_screen(browser)
        browser.key("Escape")
        cdp.wait_for("the page saying the game ended after Esc", lambda: "ended" in browser.evaluate(
            "document.getElementById('notice').textContent"), 30)
        print("web play: Esc ends the game")
    finally:
        browser.close()


def about(browser, face):
    """Help > About by the mouse: the box opens in the middle of the page, and Enter closes it."""
    help_menu = lambda: share(region(browser, 104, MENU + 4, 50, 40), face)  # noqa: E731
    browser.click(118, 9)
    cdp.wait_for("the Help menu pulled down", lambda: help_menu() > 0.7, 30)
    browser.click(130, MENU + 37)  # its second item
    cdp.wait_for("the About box", lambda: title_bar(browser), 30)
    shot(browser, "about")
    browser.key("Enter")
    cdp.wait_for("the About box closed by Enter", lambda: title_bar(browser) is None, 30)
    cdp.wait_for("the caption after the About box", lambda: title(browser) == "Vantorel", 30)
    print("web play: Help > About opens the About box and Enter closes it")


def pause_still(browser):
    """Pauses the game for the last looks, so that no mission ends under them: a mission that
    ended while the test went on (the rockets that got past, the fuel) shows its end dialog,
    which Pause does not reach and Esc does not close; its OK (Enter) starts the next one."""
    for _ in range(3):
        browser.key("Pause")
        state = cdp.wait_for("the paused caption or the end dialog after Pause", lambda: (
            "paused" if title(browser) == PAUSED
            else "dialog" if title_bar(browser) is not None else None), 30)
        if state == "paused":
            return
        browser.key("Enter")
        cdp.wait_for("the end dialog closed by Enter", lambda: title_bar(browser) is None, 30)
    fail("the game never paused for the last looks")


def shot(browser, name):
    (_, png) = browser.screenshot()
    with open(os.path.join(out, f"web-{name}.png"), "wb") as f:
        f.write(png)


def check_screen(browser):
    """The playing page: a play area with a picture in it under the menu bar, and below it the
    status panel, one fill with its buttons and gauges on it."""
    (width, height, pixel_at), png = browser.screenshot()
    with open(os.path.join(out, "web-page.png"), "wb") as f:
        f.write(png)
    if (width, height) != (1280, 1024):
        fail(f"the screenshot is {width} x {height}")
    face = collections.Counter(pixel_at(x, 3) for x in range(400, 1200, 7)).most_common(1)[0][0]
    play = collections.Counter(pixel_at(x, y) for x in range(0, 1272, 5)
                               for y in range(MENU + 2, MENU + 478, 5))
    if len(play) < 16 or play.most_common(1)[0][0] == face:
        fail(f"no play area under the menu bar ({len(play)} colours; see web-page.png)")
    panel = collections.Counter(pixel_at(x, y) for x in range(0, 1272, 3)
                                for y in range(MENU + 482, MENU + 560, 3))
    fill, count = panel.most_common(1)[0]
    if count < 0.5 * sum(panel.values()) or fill in play or len(panel) < 8:
        fail(f"no status panel under the play area (its commonest colour {fill} covers "
             f"{count} of {sum(panel.values())}, {len(panel)} colours; see web-page.png)")
    print(f"web play: the page shows the play area ({len(play)} colours) and the status panel")


if __name__ == "__main__":
    try:
        main()
    except cdp.BrowserError as e:
        fail(str(e))
