"""Headless Chromium driven through its DevTools protocol: a page, its size, real key and mouse
events, evaluation and screenshots. Used by vantorel-replay-web and the page's end-to-end test."""
import base64
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.request
import zlib

import websocket  # python3-websocket

CHROMIUM = os.environ.get("CHROMIUM", "/usr/bin/chromium")


class BrowserError(Exception):
    pass


def wait_for(what, check, seconds):
    """Calls check() until it gives something true, for at most `seconds`; raises naming `what`."""
    end = time.monotonic() + seconds
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > end:
            raise BrowserError(f"{what} never came (waited {seconds} s)")
        time.sleep(0.02)


class Browser:
    """One headless Chromium with one page, WebGL 2 on the software rasteriser."""

    def __init__(self, width, height, extra_flags=()):
        self.profile = tempfile.mkdtemp(prefix="vantorel-chromium-")
        flags = [
            "--headless", "--no-sandbox", "--disable-quic", "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio",
            "--autoplay-policy=no-user-gesture-required", "--remote-debugging-port=0",
            # Nothing is fetched but from the page's own server (a link the game opens fails).
            "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
            f"--user-data-dir={self.profile}", f"--window-size={width},{height}",
            *extra_flags, "about:blank",
        ]
        self.process = subprocess.Popen([CHROMIUM, *flags], stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.next_id = 0
        self.events = []
        try:
            port_file = os.path.join(self.profile, "DevToolsActivePort")
            wait_for("Chromium's DevTools port", lambda: self._port(port_file), 60)
            port = self._port(port_file)
            targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json", timeout=30))
            page = next(t for t in targets if t.get("type") == "page")
            self.target = page["id"]
            self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=300,
                                                  suppress_origin=True)
            self.call("Page.enable")
            self.call("Runtime.enable")
            self.size(width, height)
        except Exception:
            self.close()
            raise

    def _port(self, port_file):
        if self.process.poll() is not None:
            raise BrowserError(f"Chromium ended at start with status {self.process.returncode}")
        try:
            with open(port_file) as f:
                return int(f.readline())
        except (OSError, ValueError):
            return None

    def call(self, method, **params):
        self.next_id += 1
        mine = self.next_id
        self.ws.send(json.dumps({"id": mine, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == mine:
                if "error" in message:
                    raise BrowserError(f"{method}: {message['error'].get('message')}")
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def size(self, width, height, pixel_ratio=1):
        """The page's viewport in CSS pixels, `pixel_ratio` device pixels a side each."""
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=pixel_ratio, mobile=False)

    def event(self, what, matches, seconds):
        """The first protocol event, come or coming, for which matches(event) holds; waits at
        most `seconds` for it."""
        end = time.monotonic() + seconds
        while True:
            for message in self.events:
                if matches(message):
                    self.events.remove(message)
                    return message
            left = end - time.monotonic()
            if left <= 0:
                raise BrowserError(f"{what} never came (waited {seconds} s)")
            self.ws.settimeout(min(left, 1))
            try:
                message = json.loads(self.ws.recv())
            except websocket.WebSocketTimeoutException:
                continue
            finally:
                self.ws.settimeout(300)
            if "method" in message:
                self.events.append(message)

    def open(self, url):
        self.call("Page.navigate", url=url)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in result:
            raise BrowserError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    # The player's hands, as the browser's own input events.
    KEYS = {
        "Escape": (27, "Escape"), "Enter": (13, "Enter"), "Space": (32, "Space"),
        "Pause": (19, "Pause"), "F1": (112, "F1"), "F2": (113, "F2"), "ArrowLeft": (37, "ArrowLeft"),
        "ArrowUp": (38, "ArrowUp"), "ArrowRight": (39, "ArrowRight"), "ArrowDown": (40, "ArrowDown"),
        "Alt": (18, "AltLeft"),
    }

    def key(self, name, down=True, up=True, modifiers=0):
        code, dom_code = self.KEYS[name] if name in self.KEYS else (ord(name.upper()), "Key" + name.upper())
        text = " " if name == "Space" else (name if len(name) == 1 else "")
        key = " " if name == "Space" else name
        common = dict(windowsVirtualKeyCode=code, nativeVirtualKeyCode=code, code=dom_code,
                      key=key, modifiers=modifiers)
        if down:
            self.call("Input.dispatchKeyEvent", type="keyDown" if text else "rawKeyDown",
                      text=text, **common)
        if up:
            self.call("Input.dispatchKeyEvent", type="keyUp", **common)

    def click(self, x, y):
        self.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        self.call("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left",
                  clickCount=1)
        self.call("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="left",
                  clickCount=1)

    def screenshot(self):
        """The page as shown: (width, height, rows of (r, g, b)) and the PNG's bytes."""
        png = base64.b64decode(self.call("Page.captureScreenshot", format="png")["data"])
        return decode_png(png), png

    def close(self):
        try:
            if getattr(self, "ws", None):
                self.ws.close()
        except Exception:
            pass
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


def decode_png(data):
    """An 8-bit RGB or RGBA PNG (as Chromium writes them) as (width, height, pixel function)."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height = int.from_bytes(body[0:4], "big"), int.from_bytes(body[4:8], "big")
            if body[8] != 8 or body[9] not in (2, 6) or body[12] != 0:
                raise BrowserError("an unexpected kind of PNG")
            channels = 3 if body[9] == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(bytes(line))
        previous = line

    def pixel(x, y):
        row = rows[y]
        return tuple(row[x * channels:x * channels + 3])

    return width, height, pixel
