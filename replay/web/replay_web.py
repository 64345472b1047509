"""vantorel-replay-web [--] SCRIPT | --timedemo SCRIPT  (SCRIPT "-" reads standard input)

The replay driver in the browser: serves the web build, opens its replay page in headless
Chromium at the size of the desktop the script names (its window's work area, as
`vantorel-replay --window` wants it), runs the script there through the web build's window, and
prints what the driver prints, on the same streams, ending with its status: 0, 1 on a failed
`expect`, 2 on a bad line. A page that never finishes is status 3.
"""
import os
import re
import sys
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
BUILD = os.path.dirname(HERE)
sys.path.insert(0, HERE)
sys.path.insert(0, BUILD)

import cdp  # noqa: E402
import serve  # noqa: E402

USAGE = "usage: vantorel-replay-web [--timedemo] [--] SCRIPT   (- reads standard input)\n"
# A long script on a loaded machine: far beyond what any finishes in, short of forever.
LIMIT_SECONDS = float(os.environ.get("VANTOREL_REPLAY_WEB_LIMIT", "900"))


def desktop_of(script):
    """The desktop the script starts on (its `desktop W H` line, before any other), else the
    default; a line the driver refuses is left for it to say so."""
    for raw in script.split(b"\n"):
        line = raw.split(b"#", 1)[0].strip()
        if not line:
            continue
        words = line.split()
        if words[0] == b"desktop" and len(words) == 3 and all(re.fullmatch(rb"\d{1,7}", w) for w in words[1:]):
            return int(words[1]), int(words[2])
        if words[0] in (b"desktop", b"joystick"):
            continue
        break
    return 1280, 1024


class Run:
    """What the page sends back: the driver's lines in order, and its end."""

    def __init__(self, script):
        self.script = script
        self.done = threading.Event()
        self.status = None
        self.lock = threading.Lock()


def handler_for(run):
    class ReplayHandler(serve.PageHandler):
        def do_GET(self):
            if self.path == "/script":
                self.send_response(200)
                self.send_header("Content-Type", "application/octet-stream")
                self.send_header("Content-Length", str(len(run.script)))
                self.end_headers()
                self.wfile.write(run.script)
                return
            super().do_GET()

        def do_POST(self):
            body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
            with run.lock:
                if self.path == "/out":
                    sys.stdout.buffer.write(body)
                    sys.stdout.flush()
                elif self.path == "/err":
                    sys.stderr.buffer.write(body)
                    sys.stderr.flush()
                elif self.path == "/exit" and run.status is None:
                    run.status = body.decode(errors="replace")
                    run.done.set()
            self.send_response(204)
            self.end_headers()

    return ReplayHandler


def main(argv):
    args = argv[1:]
    mode = "--window"
    if args and args[0] == "--timedemo":
        mode, args = "--timedemo", args[1:]
    if args and args[0] == "--":
        args = args[1:]
    if len(args) != 1:
        sys.stderr.write(USAGE)
        return 2
    name = args[0]
    # Refused before the run as the driver refuses them.
    if name != "-" and os.path.isdir(name):
        sys.stderr.write(f"vantorel-replay: cannot read '{name}': it is a folder\n")
        return 2
    try:
        if name == "-":
            script = sys.stdin.buffer.read()
        else:
            with open(name, "rb") as f:
                script = f.read()
    except OSError:
        sys.stderr.write(f"vantorel-replay: cannot read '{name}'\n")
        return 2
    width, height = desktop_of(script)
    run = Run(script)
    server = serve.serve(os.path.join(BUILD, "web"), 0, handler=handler_for(run))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    # The window's work area: the client area and the drawn menu bar (see docs/replay.md).
    view_w, view_h = max(width - 8, 1), max(height - 27, 1)
    # A timedemo's frames are not held to the screen's refresh. The frame rate is left to the
    # browser: unlimited, its frames stalled for a second and more now and then.
    flags = ["--disable-gpu-vsync"] if mode == "--timedemo" else []
    browser = None
    try:
        browser = cdp.Browser(view_w, view_h, flags)
        browser.open(f"http://127.0.0.1:{server.server_address[1]}/replay.html?mode={mode}")
        if not run.done.wait(LIMIT_SECONDS):
            sys.stderr.write(f"vantorel-replay-web: the page did not finish the script in {LIMIT_SECONDS:g} s\n")
            return 3
    except cdp.BrowserError as e:
        sys.stderr.write(f"vantorel-replay-web: {e}\n")
        return 3
    finally:
        if browser:
            browser.close()
        server.shutdown()
    if run.status.startswith("abort"):
        sys.stderr.write(f"vantorel-replay-web: the page stopped: {run.status[6:]}\n")
        return 3
    return int(run.status)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
