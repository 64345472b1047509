"""One session played in the page by the browser's own key and mouse events: the game starts and
plays, pauses and resumes, a menu comes down by the mouse and goes by Esc, the About box opens
from the Help menu and closes, F1 opens help and Esc closes it, and Esc ends the game. A
screenshot of the playing page must show the play area and the status panel; a page without
WebGL 2 must say so.
    play_page.py BUILD_WEB OUT_DIR"""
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

PAUSED = "Vantorel       Game Paused !    Press Space to play"
ACTIVE = (166, 196, 232)  # the title bar of the window that has the keyboard
MENU = 19  # the drawn menu bar's rows


def fail(message):
    print(f"web play: {message}", file=sys.stderr)
    sys.exit(1)


def region(browser, x, y, w, h):
    """The pixels of a part of the page as shown."""
    png = browser.call("Page.captureScreenshot", format="png",
                       clip=dict(x=x, y=y, width=w, height=h, scale=1))["data"]
    import base64
    width, height, pixel = cdp.decode_png(base64.b64decode(png))
    return [pixel(i, j) for j in range(height) for i in range(width)]


def pixel(browser, x, y):
    return region(browser, x, y, 1, 1)[0]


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
        cdp.wait_for("the game's caption in the page's title", lambda: title(browser) == "Vantorel", 120)
        playing = lambda: region(browser, 440, MENU + 150, 400, 100)  # noqa: E731
        first = playing()
        cdp.wait_for("frames of play", lambda: playing() != first, 60)
        print("web play: the game plays in the page")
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
        # The Game menu by the mouse, closed by Esc.
        browser.click(24, 9)
        cdp.wait_for("the Game menu pulled down by a click", lambda: pixel(browser, 60, 24) == ACTIVE, 30)
        browser.key("Escape")
        cdp.wait_for("the Game menu closed by Esc", lambda: pixel(browser, 60, 24) != ACTIVE, 30)
        print("web play: a click pulls the Game menu down and Esc closes it")
        # Help > About, closed by Enter.
        browser.click(128, 9)
        cdp.wait_for("the Help menu pulled down", lambda: pixel(browser, 140, 24) == ACTIVE or
                     pixel(browser, 140, 50) != (0, 0, 0), 30)
        browser.click(140, 50)
        cdp.wait_for("the About box", lambda: pixel(browser, 400, 160) == ACTIVE, 30)
        shot(browser, "about")
        browser.key("Enter")
        cdp.wait_for("the About box closed by Enter", lambda: pixel(browser, 400, 160) != ACTIVE, 30)
        cdp.wait_for("the caption after the About box", lambda: title(browser) == "Vantorel", 30)
        print("web play: Help > About opens the About box and Enter closes it")
        # F1: the help window, closed by Esc.
        browser.call("Input.dispatchMouseEvent", type="mouseMoved", x=640, y=300)
        browser.key("F1")
        cdp.wait_for("the help window after F1", lambda: pixel(browser, 400, 98) == ACTIVE, 30)
        shot(browser, "help")
        browser.key("Escape")
        cdp.wait_for("the help window closed by Esc", lambda: pixel(browser, 400, 98) != ACTIVE, 30)
        print("web play: F1 opens help and Esc closes it")
        check_screen(browser)
        browser.key("Escape")
        cdp.wait_for("the page saying the game ended after Esc", lambda: "ended" in browser.evaluate(
            "document.getElementById('notice').textContent"), 30)
        print("web play: Esc ends the game")
    finally:
        browser.close()


def shot(browser, name):
    (_, png) = browser.screenshot()
    with open(os.path.join(out, f"web-{name}.png"), "wb") as f:
        f.write(png)


def check_screen(browser):
    """The playing page: a play area with a picture in it under the menu bar, and below it the
    status panel in the menu bar's face colour."""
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
    panel = collections.Counter(pixel_at(x, y) for x in range(0, 1272, 5)
                                for y in range(MENU + 482, MENU + 560, 3))
    if panel.most_common(1)[0][0] != face or len(panel) < 4:
        fail(f"no status panel under the play area (its commonest colour is "
             f"{panel.most_common(1)[0][0]}, the menu bar's {face}; see web-page.png)")
    print(f"web play: the page shows the play area ({len(play)} colours) and the status panel")


if __name__ == "__main__":
    try:
        main()
    except cdp.BrowserError as e:
        fail(str(e))
