#!/usr/bin/env python3
"""A settings server that takes its time: GET /remote-settings answers after DELAY seconds,
every other path at once with 404. Prints its port on the first line.
Usage: slow_settings_server.py DELAY"""
import http.server
import sys
import time

DELAY = float(sys.argv[1]) if len(sys.argv) > 1 else 3.0
DOCUMENT = b'{"priceHint": 40, "freeCoinsAmount": 350}\n'


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        if self.path.startswith("/remote-settings"):
            time.sleep(DELAY)
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(DOCUMENT)))
            self.end_headers()
            self.wfile.write(DOCUMENT)
        else:
            self.send_error(404)

    do_POST = do_PUT = do_GET

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
