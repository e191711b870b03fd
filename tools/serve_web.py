#!/usr/bin/env python3
"""serve_web.py DIR [PORT]: the browser build's folder on http://127.0.0.1:PORT/ (default 8080),
as a static host would serve it: the right types for .wasm, .data and the manifest, gzip for
whoever asks for it, validators (ETag, Last-Modified) and "no-cache", so the browser asks again
each time and a file it has is a 304 (the service worker keeps the offline copy). Port 0 picks a free one; the URL is printed either way. Loopback only."""
import functools
import gzip
import io
import http.server
import os
import sys

TYPES = {
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".js": "text/javascript",
    ".scenario": "text/plain; charset=utf-8",
}
COMPRESSIBLE = (".html", ".js", ".wasm", ".data", ".webmanifest", ".json", ".scenario", ".css", ".svg")


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    _gzipped = {}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        wants = "gzip" in self.headers.get("Accept-Encoding", "")
        if not (wants and path.endswith(COMPRESSIBLE) and os.path.isfile(path)):
            return super().send_head()
        stamp = os.stat(path).st_mtime_ns
        cached = self._gzipped.get(path)
        if cached is None or cached[0] != stamp:
            with open(path, "rb") as f:
                cached = (stamp, gzip.compress(f.read(), 9))
            self._gzipped[path] = cached
        body = cached[1]
        # A validator, so a revalidation (the service worker's, after the page's own load) costs
        # a 304 rather than the file again.
        # (Chromium keeps an HTTP/1.0 response only with a Last-Modified.)
        tag = f'"{stamp:x}-{len(body):x}-gz"'
        modified = self.date_time_string(stamp // 1_000_000_000)
        if tag in self.headers.get("If-None-Match", "") or self.headers.get("If-Modified-Since") == modified:
            self.send_response(304)
            self.send_header("ETag", tag)
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", modified)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return io.BytesIO(body)

    def log_message(self, fmt, *args):
        if os.environ.get("SQUAD_SERVE_LOG"):
            super().log_message(fmt, *args)


def main():
    if len(sys.argv) < 2 or not os.path.isfile(os.path.join(sys.argv[1], "index.html")):
        sys.exit("serve_web: give the folder that holds index.html")
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    handler = functools.partial(Handler, directory=sys.argv[1])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    print(f"Squad Strike: http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
