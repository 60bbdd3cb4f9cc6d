#!/usr/bin/python3
"""Serves the page's folder on 127.0.0.1 as a web server should for it: each file's precompressed
.br or .gz copy where the browser accepts it (with its Content-Encoding, the original's type,
and Vary), the web app manifest and WebAssembly with their own types, and a revalidation on
every visit (the service worker keeps the offline copy), so a new build is seen at once.

usage: serve.py SITE_DIR [PORT]   (PORT 0 or none: a free one; the address is printed)
"""

import email.utils
import functools
import http.server
import os
import sys

# Preferred first.
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{
        ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
        ".js": "text/javascript", ".data": "application/octet-stream"})

    def accepted(self):
        offered = self.headers.get("Accept-Encoding", "")
        names = {part.split(";")[0].strip() for part in offered.split(",")}
        return [(name, suffix) for name, suffix in ENCODINGS if name in names]

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        for name, suffix in self.accepted():
            if os.path.isfile(path + suffix):
                return self.send_file(path, path + suffix, name)
        if os.path.isfile(path):
            return self.send_file(path, path, None)
        return super().send_head()  # the error

    def send_file(self, original, served, encoding):
        try:
            f = open(served, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        stat = os.fstat(f.fileno())
        if self.unchanged(stat.st_mtime):
            f.close()
            self.send_response(304)
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(original))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", self.date_time_string(stat.st_mtime))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return f


    def unchanged(self, mtime):
        """Whether the browser's copy, by its If-Modified-Since, is still the file's."""
        since = self.headers.get("If-Modified-Since")
        try:
            return since is not None and int(mtime) <= email.utils.parsedate_to_datetime(
                since).timestamp()
        except (TypeError, ValueError):
            return False


def serve(site, port=0, handler=SiteHandler):
    """A threading server of the folder on 127.0.0.1 (not yet serving)."""
    return http.server.ThreadingHTTPServer(("127.0.0.1", port),
                                           functools.partial(handler, directory=site))


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    server = serve(sys.argv[1], int(sys.argv[2]) if len(sys.argv) == 3 else 0)
    print("Serving the page on http://127.0.0.1:%d/" % server.server_address[1])
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
