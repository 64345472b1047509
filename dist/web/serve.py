"""Serves the web build's folder to the browser, and nothing from anywhere else.

    serve.py [--port PORT] [--bind ADDRESS] FOLDER
"""
import argparse
import functools
import http.server
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    """The page's own files, always read afresh, with the types the browser checks."""

    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".html": "text/html; charset=utf-8",
        ".png": "image/png",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, *args):
        pass


def serve(folder, port, bind="127.0.0.1", handler=PageHandler):
    """A threaded server of `folder` on `port` (0: any free one); returns it, not yet running."""
    return http.server.ThreadingHTTPServer((bind, port), functools.partial(handler, directory=folder))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("folder")
    args = parser.parse_args()
    server = serve(args.folder, args.port, args.bind)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
