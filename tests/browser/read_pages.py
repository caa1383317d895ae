#!/usr/bin/python3
"""Opens calendar pages in headless Chromium and checks that the title and
every weekday label read back as they were written.

    read_pages.py WRITE_PAGES FOLDER

WRITE_PAGES writes the pages and manifest.json into FOLDER, which is emptied
first. Chromium reads each page in these ways:

    file    from a file:// address
    plain   from a local HTTP server sending "Content-Type: text/html"
    own     from that server sending the charset the page declares
    wrong   from that server sending the other charset: utf-8 for a
            Shift-JIS page, Shift_JIS for a UTF-8 one

A difference in any of the first three fails the test, naming the page, the
way it was read and what Chromium read. What the fourth reads is printed and
never fails: a server's charset overrides the page's own declaration, so no
page can help it.

Each page is read as --dump-dom reads it: loaded, then
document.documentElement.outerHTML taken once the load event has fired. One
Chromium, with a new profile, does every read over its DevTools pipe in one
tab, since starting one a page takes about a second each. A page in a tab
takes no encoding from the page before it: the wrong way, read right after
the own way of the same page, shows that. Every DOM read is kept in
FOLDER/<way>/ for a look after a failure, and Chromium's own messages in
FOLDER/chromium.log.
"""

import fcntl
import html.parser
import http.server
import json
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

CHROMIUM = "/usr/bin/chromium"
# Headless, as root, on a machine without a network: nothing started that
# would try to reach one.
CHROMIUM_FLAGS = [
    "--headless",
    "--no-sandbox",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--no-proxy-server",
]
# The longest Chromium may take to answer one command or load one page.
ANSWER_SECONDS = 60

CHECKED_WAYS = ("file", "plain", "own")
RECORDED_WAY = "wrong"
WRONG_CHARSET = {"Shift_JIS": "utf-8", "UTF-8": "Shift_JIS"}
# The differences shown for one read: a page read in the wrong encoding
# differs on every label.
SHOWN = 8

# A day's cell: its number, then its label if it has one (the one-column list
# with memo writes the label right after the number).
DAY_CELL = re.compile(r"(\d+)\s*(.*)", re.DOTALL)


class DomReader(html.parser.HTMLParser):
    """The title and the texts of the innermost table cells, each with the
    row of the outermost table that holds it (1 for the first)."""

    def __init__(self):
        super().__init__()
        self.title = None
        self.cells = []  # (row, text)
        self._in_title = False
        self._tables = 0
        self._row = 0
        self._open_cells = []  # [text pieces, holds a cell of its own]

    def handle_starttag(self, tag, attrs):
        if tag == "title":
            self._in_title = True
            self.title = ""
        elif tag == "table":
            self._tables += 1
        elif tag == "tr" and self._tables == 1:
            self._row += 1
        elif tag == "td":
            if self._open_cells:
                self._open_cells[-1][1] = True
            self._open_cells.append([[], False])

    def handle_endtag(self, tag):
        if tag == "title":
            self._in_title = False
        elif tag == "table":
            self._tables -= 1
        elif tag == "td" and self._open_cells:
            pieces, holds_cell = self._open_cells.pop()
            if not holds_cell:
                self.cells.append((self._row, "".join(pieces).strip()))

    def handle_data(self, data):
        if self._in_title:
            self.title += data
        elif self._open_cells:
            self._open_cells[-1][0].append(data)


def read_dom(dom):
    """What a reader sees: the title, the labels of each day by day number
    ("" for a day without one), and the header row of a grid (empty when the
    first row holds days)."""
    reader = DomReader()
    reader.feed(dom)
    reader.close()
    first_row = [text for row, text in reader.cells if row == 1 and text]
    has_header = bool(first_row) and not any(DAY_CELL.fullmatch(t) for t in first_row)
    day_labels = {}
    for row, text in reader.cells:
        match = DAY_CELL.fullmatch(text)
        if match and not (has_header and row == 1):
            day_labels.setdefault(int(match.group(1)), []).append(match.group(2))
    title = (reader.title or "").strip()
    return title, day_labels, first_row if has_header else []


def differences(expected, dom):
    """Each way in which the DOM differs from the page's manifest entry."""
    title, day_labels, header = read_dom(dom)
    found = []
    if title != expected["title"]:
        found.append(f"title {title!r}, not {expected['title']!r}")
    if header != expected["header"]:
        found.append(f"header row {header!r}, not {expected['header']!r}")
    wanted = {day: [label] for day, label in enumerate(expected["day_labels"], 1)}
    for day in sorted(set(wanted) | set(day_labels)):
        got = day_labels.get(day, [])
        if got != wanted.get(day, []):
            found.append(f"day {day}: labels {got!r}, not {wanted.get(day, [])!r}")
    return found


def account(dom):
    """What was read, in short: the title and the first seven labels."""
    title, day_labels, header = read_dom(dom)
    labels = header or [read[0] for _, read in sorted(day_labels.items())][:7]
    return f"title {title!r}, labels {' '.join(labels).strip() or '(none)'}"


class PageServer(http.server.ThreadingHTTPServer):
    """Serves the folder's pages on 127.0.0.1 as /<way>/<file>, with the
    Content-Type of that way."""

    daemon_threads = True

    def __init__(self, folder, charsets):
        self.folder = folder
        self.charsets = charsets  # file -> the charset it declares
        super().__init__(("127.0.0.1", 0), PageHandler)

    def content_type(self, way, name):
        charset = self.charsets.get(name)
        if charset is None:
            return None
        return {
            "plain": "text/html",
            "own": f"text/html; charset={charset}",
            RECORDED_WAY: f"text/html; charset={WRONG_CHARSET[charset]}",
        }.get(way)

    def url(self, way, name):
        return f"http://127.0.0.1:{self.server_address[1]}/{way}/{name}"


class PageHandler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        _, way, name = (self.path.split("/", 2) + ["", ""])[:3]
        content_type = self.server.content_type(way, name)
        if content_type is None:
            self.send_error(404)
            return
        body = (self.server.folder / name).read_bytes()
        self.send_response(200)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


class ChromiumError(Exception):
    pass


def pipe_above(lowest):
    """A pipe whose two ends are numbered `lowest` or higher, so that moving
    them to Chromium's 3 and 4 cannot overwrite one with the other."""
    ends = []
    for end in os.pipe():
        ends.append(fcntl.fcntl(end, fcntl.F_DUPFD_CLOEXEC, lowest))
        os.close(end)
    return ends


class Chromium:
    """Headless Chromium driven over its DevTools pipe: commands in on its
    file descriptor 3, answers and events out on 4, each a JSON text ended
    by a NUL byte."""

    def __init__(self, profile, log):
        command_out, command_in = pipe_above(10)
        answer_out, answer_in = pipe_above(10)
        move = f'exec "$0" "$@" 3<&{command_out} 4>&{answer_in} {command_out}<&- {answer_in}>&-'
        self._process = subprocess.Popen(
            ["/bin/bash", "-c", move, CHROMIUM, *CHROMIUM_FLAGS, f"--user-data-dir={profile}",
             "--remote-debugging-pipe"],
            pass_fds=(command_out, answer_in), stdin=subprocess.DEVNULL, stdout=log, stderr=log,
            start_new_session=True)
        os.close(command_out)
        os.close(answer_in)
        self._commands = command_in
        self._answers = answer_out
        self._received = b""
        self._events = []
        self._next_id = 0
        self._tab = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        try:
            if exc[0] is None:
                self._send("Browser.close")
                self._process.wait(ANSWER_SECONDS)
        except (OSError, subprocess.TimeoutExpired):
            pass
        finally:
            if self._process.poll() is None:
                os.killpg(self._process.pid, signal.SIGKILL)
                self._process.wait()
            os.close(self._commands)
            os.close(self._answers)

    def _send(self, method, params=None, session=None):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self._commands, json.dumps(message).encode() + b"\0")
        return self._next_id

    def _receive(self, deadline):
        while b"\0" not in self._received:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self._answers], [], [], left)[0]:
                raise ChromiumError(f"Chromium did not answer in {ANSWER_SECONDS} s")
            chunk = os.read(self._answers, 1 << 16)
            if not chunk:
                raise ChromiumError(f"Chromium closed its pipe (status {self._process.poll()})")
            self._received += chunk
        message, _, self._received = self._received.partition(b"\0")
        return json.loads(message)

    def call(self, method, params=None, session=None):
        """The result of a command; events that come first are kept."""
        sent = self._send(method, params, session)
        deadline = time.monotonic() + ANSWER_SECONDS
        while True:
            message = self._receive(deadline)
            if message.get("id") == sent:
                if "error" in message:
                    raise ChromiumError(f"{method}: {message['error']}")
                return message["result"]
            self._events.append(message)

    def _wait_for_event(self, wanted):
        deadline = time.monotonic() + ANSWER_SECONDS
        while not any(wanted(event) for event in self._events):
            self._events.append(self._receive(deadline))

    def _open_tab(self):
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.call("Target.attachToTarget",
                            {"targetId": target, "flatten": True})["sessionId"]
        self.call("Page.enable", session=session)
        self.call("Page.setLifecycleEventsEnabled", {"enabled": True}, session=session)
        return session

    def dom_of(self, url):
        """The DOM of url once it has loaded."""
        if self._tab is None:
            self._tab = self._open_tab()
        session = self._tab
        self._events.clear()
        navigation = self.call("Page.navigate", {"url": url}, session=session)
        if "errorText" in navigation:
            raise ChromiumError(f"{url}: {navigation['errorText']}")
        self._wait_for_event(lambda event: event.get("method") == "Page.lifecycleEvent"
                             and event.get("sessionId") == session
                             and event["params"]["name"] == "load"
                             and event["params"]["loaderId"] == navigation["loaderId"])
        return self.call("Runtime.evaluate",
                         {"expression": "document.documentElement.outerHTML",
                          "returnByValue": True}, session=session)["result"]["value"]


def read_pages(pages, folder, server):
    """{(way, file): DOM} for every page in every way."""
    reads = []
    for page in pages:
        name = page["file"]
        reads.append(("file", name, (folder / name).resolve().as_uri()))
        reads += [(way, name, server.url(way, name)) for way in ("plain", "own", RECORDED_WAY)]
    doms = {}
    with tempfile.TemporaryDirectory() as profile, \
            open(folder / "chromium.log", "wb") as log, Chromium(profile, log) as chromium:
        for way, name, url in reads:
            try:
                doms[(way, name)] = chromium.dom_of(url)
            except ChromiumError as error:
                raise ChromiumError(f"{name} ({way}): {error}") from None
            (folder / way / name).write_text(doms[(way, name)], encoding="utf-8")
    return doms


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: read_pages.py WRITE_PAGES FOLDER")
    write_pages, folder = sys.argv[1], Path(sys.argv[2])
    if not os.access(CHROMIUM, os.X_OK):
        sys.exit(f"{CHROMIUM} is missing: install Debian's chromium (scripts/packages-test.txt)")
    start = time.monotonic()
    shutil.rmtree(folder, ignore_errors=True)
    subprocess.run([write_pages, str(folder)], check=True)
    pages = json.loads((folder / "manifest.json").read_text(encoding="utf-8"))
    for way in (*CHECKED_WAYS, RECORDED_WAY):
        (folder / way).mkdir()

    server = PageServer(folder, {page["file"]: page["charset"] for page in pages})
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        doms = read_pages(pages, folder, server)
    except ChromiumError as error:
        log = (folder / "chromium.log").read_text(errors="replace").splitlines()
        print("\n".join(log[-10:]))
        print(f"FAIL: Chromium: {error}")
        return 1
    finally:
        server.shutdown()
        server.server_close()

    failed = 0
    for way in CHECKED_WAYS:
        misread = 0
        for page in pages:
            found = differences(page, doms[(way, page["file"])])
            if found:
                misread += 1
                more = f"; and {len(found) - SHOWN} more" if len(found) > SHOWN else ""
                print(f"FAIL: {page['file']} ({way}): " + "; ".join(found[:SHOWN]) + more)
        print(f"{way}: {len(pages) - misread} of {len(pages)} pages read as written")
        failed += misread
    print(f"{RECORDED_WAY} (recorded, never failing):")
    accounts = {}
    for page in pages:
        key = (page["charset"], account(doms[(RECORDED_WAY, page["file"])]))
        accounts.setdefault(key, []).append(page["file"])
    for (charset, text), names in accounts.items():
        print(f"  {charset} as {WRONG_CHARSET[charset]}, {len(names)} pages: {text}")
    print(f"{len(pages) * 4} reads in {time.monotonic() - start:.1f} s")
    print(f"browser: {len(pages) * len(CHECKED_WAYS) - failed} passed, {failed} failed")
    if failed:
        print(f"the DOMs read are in {folder}/<way>/")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
