#!/usr/bin/python3
"""The web page end to end, in headless Chromium driven over its DevTools protocol.

Loads the page at a phone's size and pixel ratio and compares the title screen with the desktop
program's screenshot of the same size; checks that a touch resumes suspended sound and that a
click on "more apps" opens the developer page in a new tab; starts a Drag game with the mouse,
plays it by touch to the result screen, reloads and checks that the best score was kept; starts
each other mode of the mode selection and sees its game move on with touches; that the page's
generator deals what the desktop's does (its first draws for a table of seeds, and the first
Drag tray of a visit with ?seed= and of two visits without, whose seeds differ); that a Drag
game closed with its tab comes back in a new one by Continue, as it was and paused, and plays on
to the result screen; that a Drop game pauses and its audio context is suspended at once when
the page is hidden behind another tab, and the popup waits on return; that ?mode=NAME opens
each mode's start screen (Classic, which has no button, then played); that the manifest is
valid, Chromium finds the page installable, the service worker caches it and the page reloads
and plays with the server refusing every request; that at pixel ratios 1, 2 and 3 the canvas is
in device pixels, the title matches the desktop's and taps land on its buttons, with WebGL and
in a second browser without WebGL (SDL's software renderer); and that the console showed no
error. The page's state comes from the same state JSON the desktop's
--dump-state writes. Prints one summary line; exits non-zero on the first failure.

usage: page_test.py SITE_DIR DESKTOP_QUARVOS
"""

import base64
import json
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

import websocket

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "platform", "web"))
import serve as site_server  # noqa: E402  (the server of scripts/web)

# The phone: 320 x 568 CSS pixels at 2 device pixels each. The game's visible size is the
# canvas in device pixels, which fills a screen of portrait proportions from 9:21 to 3:4.
CSS_WIDTH, CSS_HEIGHT, RATIO = 320, 568, 2
# Phones at every pixel ratio, for each renderer: CSS size and ratio.
PHONES = [(360, 740, 1), (320, 568, 2), (390, 844, 3)]
DESIGN_WIDTH, DESIGN_HEIGHT = 640, 1136
MIN_TITLE_PSNR = 30.0
TIMEOUT = 120.0  # seconds for any one thing the page is waited for

# The Drag mode's layout and rules (game/modes/tray, game/modes/drag).
BOARD_SIDE, BOARD_UNITS, CELL_PITCH, CELL_CENTRE = 10, 626, 62, 34
HOLD_ABOVE = 350  # real units the held piece sits above the finger, on every screen
SLOT_DESIGN = [(115 + 205 * i, 930) for i in range(3)]
DRAG_BUTTON_DESIGN = (320, 440)
# The other modes: scene, mode button, touches (paths of design points) that play it, and what
# those touches change in the state (each unchanged without them).
OTHER_MODES = [
    ("DropModeScene", (320, 610), [[(55, 860)]],  # drop the line
     lambda before, after: after["mode"]["columns"] != before["mode"]["columns"]),
    ("TouchClearModeScene", (320, 760), [[(300, 600)], [(500, 600)], [(100, 400)]],
     lambda before, after: after["globals"]["g_nScore"] > before["globals"]["g_nScore"]),
    ("HexagonModeScene", (320, 900), [[(320, 930), (320, 700), (320, 500)]],  # the middle piece
     lambda before, after: after["mode"] != before["mode"]),
]
START_BUTTON_DESIGN = (325, 775)
CONTINUE_BUTTON_DESIGN = (325, 420)  # above the title, while the mode has a saved game
CLASSIC_START_DESIGN = (325, 795)
# ?mode= names and the g_nEnterMode each opens.
MODE_NAMES = {"classic": 0, "drag": 1, "drop": 2, "touchclear": 3, "hexagon": 4}
MAX_SUSPEND_MS = 100  # from the page hidden to its audio context suspended
DRAG_BEST_INDEX = 3  # g_aBestScore[mode 1 * 3 places + place 0]
MORE_APPS_DESIGN = (580, 50)
SOUND_DESIGN = (480, 50)
EMPTY_DESIGN = (320, 300)  # no button there on the title
DEVELOPER_URL = "https://quarvos.example/developer"  # the build's default
# The first draws of the desktop's C library rand() after srand(seed): the page's generator must
# deal the same, so a seed deals the same games on both.
FIRST_DRAWS = {
    0: [1804289383, 846930886, 1681692777, 1714636915, 1957747793],
    3: [1205554746, 483147985, 844158168, 953350440, 612121425],
    42: [71876166, 708592740, 1483128881, 907283241, 442951012],
    4294967295: [254925627, 1205188300, 366127624, 1401405153, 76053476],
}
SEED = 11


class Failure(Exception):
    pass


class ProtocolError(Failure):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(what, probe, timeout=TIMEOUT, interval=0.05):
    """Polls probe until it returns a true value, which is returned."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(interval)


# --- PNG and picture comparison ------------------------------------------------------------

def read_png(data):
    """(width, height, rows of RGB bytes) of an 8-bit RGB or RGBA, non-interlaced PNG."""
    check(data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    check(depth == 8 and colour in (2, 6) and interlace == 0, "unsupported PNG %r" % (header,))
    channels = 3 if colour == 2 else 4
    stride = width * channels
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        previous = line
        rows.append(bytes(line) if channels == 3 else bytes(
            b for i in range(0, stride, 4) for b in line[i:i + 3]))
    return width, height, rows


def psnr(a, b):
    """Peak signal-to-noise ratio in dB of two equal-sized RGB pictures."""
    check(a[:2] == b[:2], "pictures of different sizes: %dx%d and %dx%d" % (a[:2] + b[:2]))
    total = sum(sum((p - q) ** 2 for p, q in zip(ra, rb)) for ra, rb in zip(a[2], b[2]))
    mse = total / (a[0] * a[1] * 3)
    return math.inf if mse == 0 else 10 * math.log10(255 ** 2 / mse)


def crop_rows(picture, top, height):
    return picture[0], height, picture[2][top:top + height]


def coarse(picture, k):
    """The picture's means over k x k blocks: what stays of it when two renderers sample a
    scaled picture a pixel apart."""
    width, height, rows = picture
    columns = width // k
    out = []
    for top in range(0, height // k * k, k):
        sums = [0] * (columns * 3)
        for row in rows[top:top + k]:
            for column in range(columns):
                cells = row[column * k * 3:(column + 1) * k * 3]
                for channel in range(3):
                    sums[column * 3 + channel] += sum(cells[channel::3])
        out.append(bytes(total // (k * k) for total in sums))
    return columns, len(out), out


# --- DevTools protocol ---------------------------------------------------------------------

class DevTools:
    """One page of the browser, over the browser's socket in flat session mode."""

    def __init__(self, url):
        self.socket = websocket.create_connection(url, suppress_origin=True, timeout=TIMEOUT)
        self.next_id = 0
        self.events = []
        self.call("Target.setDiscoverTargets", {"discover": True}, session=None)
        self.target = self.call("Target.createTarget", {"url": "about:blank"},
                                session=None)["targetId"]
        self.session = self.call("Target.attachToTarget",
                                 {"targetId": self.target, "flatten": True},
                                 session=None)["sessionId"]

    def call(self, method, params=None, session=""):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        session = self.session if session == "" else session
        if session:
            message["sessionId"] = session
        self.socket.send(json.dumps(message))
        while True:
            reply = json.loads(self.socket.recv())
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise ProtocolError("%s failed: %s" % (method, reply["error"]))
                return reply.get("result", {})
            if "method" in reply:
                self.events.append(reply)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        check("exceptionDetails" not in result,
              "page script failed: %s: %s" % (expression, result.get("exceptionDetails")))
        return result["result"].get("value")

    def errors(self):
        """The console errors, uncaught exceptions and error log lines seen so far."""
        found = []
        for e in self.events:
            method, params = e["method"], e.get("params", {})
            if method == "Runtime.exceptionThrown":
                found.append(params["exceptionDetails"].get("exception", {}).get(
                    "description", params["exceptionDetails"].get("text")))
            elif method == "Runtime.consoleAPICalled":
                text = " ".join(str(a.get("value", a.get("description", ""))) for a in params["args"])
                # The game's own log lines reach the console as warnings: E/ marks an error.
                if params["type"] in ("error", "assert") or text.startswith("E/"):
                    found.append(text)
            elif method == "Log.entryAdded" and params["entry"]["level"] == "error":
                found.append(params["entry"]["text"])
        return found

    def close(self):
        self.socket.close()


# What the test adds to the page: when the first frame ran, frames counted, the main-loop time
# they took (the game's work per frame, measured in the page), and when the page was last hidden
# (before the page's own listener hears of it).
FRAME_PROBE = """
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') Module.quarvosHiddenAt = performance.now();
}, true);
var Module = {
  quarvosFrames: 0, quarvosLoopMs: 0,
  preMainLoop: function () { Module.quarvosLoopStart = performance.now(); },
  postMainLoop: function () {
    var now = performance.now();
    if (!Module.quarvosFirstFrame) Module.quarvosFirstFrame = now;
    Module.quarvosFrames++;
    Module.quarvosLoopMs += now - Module.quarvosLoopStart;
  }
};
"""


class Page:
    """The game's page and what it shows, in the game's coordinates."""

    def __init__(self, tools, url):
        self.tools, self.url = tools, url
        tools.call("Runtime.enable")
        tools.call("Log.enable")
        tools.call("Page.enable")
        tools.call("Performance.enable")
        self.emulate(CSS_WIDTH, CSS_HEIGHT, RATIO)
        tools.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        tools.call("Page.addScriptToEvaluateOnNewDocument", {"source": FRAME_PROBE})

    def emulate(self, css_width, css_height, ratio):
        """The phone's screen for the next load: CSS size and pixel ratio."""
        self.css_width, self.css_height, self.ratio = css_width, css_height, ratio
        self.tools.call("Emulation.setDeviceMetricsOverride",
                        {"width": css_width, "height": css_height, "deviceScaleFactor": ratio,
                         "mobile": True})

    def load(self, reload=False, query="?seed=0"):
        """Loads (or reloads) the page with the address's query (by default seed 0, so that the
        games the test plays are the same every run); the time to its first frame in ms after
        navigation."""
        seen = len(self.tools.events)
        if reload:
            self.tools.call("Page.reload", {"ignoreCache": False})
        else:
            self.tools.call("Page.navigate", {"url": self.url + query})
        # The new document first: until its load event the old one may still answer, or the
        # navigation may cut a question short.
        def loaded():
            try:
                return self.tools.evaluate("window.Module && Module.quarvosFirstFrame") and any(
                    e["method"] == "Page.loadEventFired" for e in self.tools.events[seen:])
            except ProtocolError:
                return False
        wait_for("the first frame", loaded)
        first = self.tools.evaluate("Module.quarvosFirstFrame")
        # The loading bar went to its end with the data and is gone once the game runs.
        bar = self.tools.evaluate("(function (bar) { return [bar.hidden, "
                                  "bar.firstElementChild.style.width]; })("
                                  "document.getElementById('loading'))")
        check(bar == [True, "100%"], "the loading bar ended as %r" % (bar,))
        state = self.state()
        self.width, self.height = state["visible"]
        return first

    def state(self):
        return json.loads(self.tools.evaluate("UTF8ToString(_quarvosState())"))

    def wait_scene(self, scene, settle=0.0):
        """Waits for the scene, then settle seconds of game time (its transition)."""
        state = wait_for("scene " + scene, lambda: (
            lambda s: s if s["scene"] == scene else None)(self.state()))
        return self.wait_game_time(state["time"] + settle) if settle else state

    def wait_game_time(self, seconds):
        """Waits until the game's clock reaches seconds; returns the state then."""
        return wait_for("game time %.2f" % seconds,
                        lambda: (lambda s: s if s["time"] >= seconds else None)(self.state()))

    # Real units (y up, visible size) to CSS pixels of the page, through the letterbox.
    def css(self, real):
        left = (self.css_width * self.ratio - self.width) / 2
        top = (self.css_height * self.ratio - self.height) / 2
        return (left + real[0]) / self.ratio, (top + self.height - real[1]) / self.ratio

    def real(self, design):
        return (design[0] * self.width / DESIGN_WIDTH,
                self.height - design[1] * self.height / DESIGN_HEIGHT)

    def screenshot(self):
        data = base64.b64decode(self.tools.call("Page.captureScreenshot", {"format": "png"})["data"])
        if os.environ.get("QUARVOS_PAGE_SHOTS"):
            with open(os.path.join(os.environ["QUARVOS_PAGE_SHOTS"], "page.png"), "wb") as f:
                f.write(data)
        picture = read_png(data)
        top = (self.css_height * self.ratio - int(self.height)) // 2
        return crop_rows(picture, top, int(self.height))

    def click(self, real):
        # SDL takes a click's position from the last mouse move: move first.
        x, y = self.css(real)
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.tools.call("Input.dispatchMouseEvent",
                            {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})

    def touch(self, path):
        """One finger along the real points of path: down at the first, up at the last."""
        points = [self.css(p) for p in path]
        for i, (x, y) in enumerate(points):
            kind = "touchStart" if i == 0 else "touchMove"
            self.tools.call("Input.dispatchTouchEvent",
                            {"type": kind, "touchPoints": [{"x": x, "y": y}]})
            self.frames_pass(1)
        self.tools.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def frames_pass(self, n):
        start = self.tools.evaluate("Module.quarvosFrames")
        wait_for("%d frames" % n, lambda: self.tools.evaluate("Module.quarvosFrames") >= start + n)


# --- the Drag game -------------------------------------------------------------------------

def top_row_anchor(grid):
    return next(k for k in range(5) if grid[4 * 5 + k] >= 1)


def piece_cells(grid, row, col):
    """The board cells (row, col) a piece covers when anchored at (row, col), as the fit test
    maps it: the first occupied cell of the box's top row on the anchor."""
    k0 = top_row_anchor(grid)
    return [(row - n, col - k0 + k) for n in range(5) for k in range(5)
            if grid[(4 - n) * 5 + k] >= 1]


def fits(board, grid, row, col):
    return all(0 <= r < BOARD_SIDE and 0 <= c < BOARD_SIDE and board[r][c] <= 0
               for r, c in piece_cells(grid, row, col))


def full_lines(board):
    rows = sum(all(board[r][c] > 0 for c in range(BOARD_SIDE)) for r in range(BOARD_SIDE))
    cols = sum(all(board[r][c] > 0 for r in range(BOARD_SIDE)) for c in range(BOARD_SIDE))
    return rows + cols


def choose_move(page, state, shapes, scored):
    """(slot, cells, finger real point, clears) of the next move, or None if none fits.

    Until a line has been cleared the piece goes where it clears the most, high on the board;
    then where it leaves the fewest places for the shapes seen, clearing nothing, so the game
    ends soon. Only moves whose finger point is on the screen are made."""
    board = state["mode"]["board"]
    scale = min(page.width / DESIGN_WIDTH, page.height / DESIGN_HEIGHT)
    origin = (page.width / 2 - BOARD_UNITS / 2 * scale,
              page.height - page.height * 510 / DESIGN_HEIGHT - BOARD_UNITS / 2 * scale)
    best = None
    for slot, piece in enumerate(state["mode"]["tray"]):
        if not piece["available"]:
            continue
        grid = piece["grid"]
        for row in range(BOARD_SIDE):
            for col in range(BOARD_SIDE):
                if board[row][col] > 0 or not fits(board, grid, row, col):
                    continue
                cells = piece_cells(grid, row, col)
                centres = [(origin[0] + (CELL_PITCH * c + CELL_CENTRE) * scale,
                            origin[1] + (CELL_PITCH * r + CELL_CENTRE) * scale) for r, c in cells]
                finger = (sum(p[0] for p in centres) / len(centres),
                          sum(p[1] for p in centres) / len(centres) - HOLD_ABOVE)
                if not 2 <= finger[1] <= page.height - 2:
                    continue
                after = [list(r) for r in board]
                for r, c in cells:
                    after[r][c] = 1
                clears = full_lines(after)
                if not scored:
                    cost = -clears * 1000 - row * BOARD_SIDE - col
                else:
                    left = sum(fits(after, g, r, c) for g in shapes
                               for r in range(BOARD_SIDE) for c in range(BOARD_SIDE)
                               if after[r][c] <= 0)
                    cost = clears * 100000 + left
                if best is None or cost < best[0]:
                    best = (cost, slot, cells, finger, clears)
        if best:
            return best[1:]
    return None


def enter_mode(page, button, scene, by_mouse=False):
    """From the title through the mode selection and the start screen into a mode's game; the
    state once its screen has settled (a tray's first set has slid in)."""
    play = (page.width / 2, page.height / 2 - 80)  # 80 real units below the centre
    if by_mouse:
        page.click(play)
    else:
        page.touch([play])
    page.wait_scene("MainScene", settle=1.0)
    page.touch([page.real(button)])
    page.wait_scene("StartScene", settle=1.0)
    page.touch([page.real(START_BUTTON_DESIGN)])
    return page.wait_scene(scene, settle=1.2)


def play_drag(page):
    """From the title to a finished Drag game, into it by mouse and played by touch; the final
    score and the number of moves."""
    return play_drag_on(page, enter_mode(page, DRAG_BUTTON_DESIGN, "DragModeScene", by_mouse=True))


def play_drag_on(page, state, moves_left=None):
    """Plays the Drag game on the screen by touch, from its state, to the result screen (or for
    moves_left moves); the score and the number of moves."""
    shapes, moves = [], 0
    while state["scene"] == "DragModeScene" and moves != moves_left:
        for piece in state["mode"]["tray"]:
            if piece["grid"] not in shapes:
                shapes.append(piece["grid"])
        scored = state["globals"]["g_nScore"] > 0
        move = choose_move(page, state, shapes, scored)
        if move is None:
            break
        slot, cells, finger, clears = move
        start = page.real(SLOT_DESIGN[slot])
        path = [(start[0] + (finger[0] - start[0]) * t / 6, start[1] + (finger[1] - start[1]) * t / 6)
                for t in range(7)]
        page.touch(path)
        moves += 1
        # Placed, then settled: the clearing takes 1.5 s, the game-over test 0.5 s.
        state = page.wait_game_time(page.state()["time"] + (1.6 if clears else 0.6))
        if state["scene"] == "DragModeScene":
            board = state["mode"]["board"]
            if not clears:
                check(all(board[r][c] > 0 for r, c in cells),
                      "move %d: the piece is not where it was dropped" % moves)
            state = wait_for("the board unlocked", lambda: (lambda s: s if not s.get(
                "locked") else None)(page.state()))
    if moves == moves_left:
        return state["globals"]["g_nScore"], moves
    result = page.wait_scene("ResultScene")
    return result["globals"]["g_nScore"], moves


def reopen_tab(page):
    """Closes the page's tab and opens the page in a new one, as a player does."""
    tools = page.tools
    tools.call("Target.closeTarget", {"targetId": tools.target}, session=None)
    tools.target = tools.call("Target.createTarget", {"url": "about:blank"},
                              session=None)["targetId"]
    tools.session = tools.call("Target.attachToTarget", {"targetId": tools.target,
                                                         "flatten": True}, session=None)["sessionId"]
    Page.__init__(page, tools, page.url)
    page.load()


def drag_continued(page):
    """A Drag game closed in the middle and continued: two moves, the tab closed once the saved
    game is in the browser's storage, the page opened in a new tab, Continue on Drag's start
    screen, the game as it was and paused; P resumes it and it is played to the result screen.
    The score and moves in all."""
    page.load()
    state = enter_mode(page, DRAG_BUTTON_DESIGN, "DragModeScene")
    _, before_moves = play_drag_on(page, state, moves_left=2)
    page.frames_pass(2)
    before = page.state()
    check(before["savedGames"]["drag"], "no saved Drag game after two moves")
    wait_for("the saved game copied to the browser's storage", lambda: not page.tools.evaluate(
        "Module.quarvosSaving()"))
    reopen_tab(page)
    play = (page.width / 2, page.height / 2 - 80)
    page.touch([play])
    page.wait_scene("MainScene", settle=1.0)
    page.touch([page.real(DRAG_BUTTON_DESIGN)])
    start = page.wait_scene("StartScene", settle=1.0)
    check(start["savedGames"]["drag"], "the new tab's start screen has no saved Drag game")
    page.touch([page.real(CONTINUE_BUTTON_DESIGN)])
    resumed = page.wait_scene("DragModeScene", settle=0.5)
    check(resumed["paused"], "the continued game did not open paused")
    for key in ("board",):
        check(resumed["mode"][key] == before["mode"][key], "the continued game's %s differs" % key)
    check([p["grid"] for p in resumed["mode"]["tray"]] == [p["grid"] for p in before["mode"]["tray"]]
          and [p["available"] for p in resumed["mode"]["tray"]]
          == [p["available"] for p in before["mode"]["tray"]], "the continued game's tray differs")
    check(resumed["globals"]["g_nScore"] == before["globals"]["g_nScore"],
          "the continued game's score differs")
    press(page, "p")
    state = page.wait_game_time(page.state()["time"] + 0.5)
    check(not state["paused"], "P did not resume the continued game")
    score, after_moves = play_drag_on(page, state)
    check(not page.state()["savedGames"]["drag"], "the finished game is still saved")
    return score, before_moves + after_moves


# The renderer SDL drew with, by the context it made on the canvas.
RENDERER = ("Module.ctx instanceof WebGLRenderingContext || "
            "(window.WebGL2RenderingContext && Module.ctx instanceof WebGL2RenderingContext) ? "
            "'webgl' : Module.ctx instanceof CanvasRenderingContext2D ? 'software' : "
            "String(Module.ctx)")


def check_ratios(page, quarvos, folder, renderer):
    """At every pixel ratio of PHONES with the renderer: the canvas in device pixels filling the
    screen, the title as the desktop draws it at that size, and touches landing on the title's
    sound switch (a small button near the edge) and its play button. The title's PSNR for
    each."""
    psnrs = []
    for css_width, css_height, ratio in PHONES:
        page.emulate(css_width, css_height, ratio)
        page.load()
        at = "%dx%d at %d with %s" % (css_width, css_height, ratio, renderer)
        used = page.tools.evaluate(RENDERER)
        check(used == renderer, "%s: drawn with %s" % (at, used))
        canvas = page.tools.evaluate("[Module.canvas.width, Module.canvas.height]")
        device = [css_width * ratio, css_height * ratio]
        check(canvas == device and [page.width, page.height] == device,
              "%s: a canvas of %r and a visible size of %r, not the screen's %r"
              % (at, canvas, [page.width, page.height], device))
        page.wait_game_time(2.5)
        # Where the picture is scaled, the renderers' sampling differs pixel by pixel: compared
        # in blocks of 8 CSS pixels, which still tell a picture drawn in the wrong place or size.
        block = 8 * ratio
        title_psnr = psnr(coarse(page.screenshot(), block),
                          coarse(desktop_title(quarvos, tuple(device), folder), block))
        check(title_psnr >= MIN_TITLE_PSNR, "%s: title PSNR %.1f dB in blocks of %d pixels "
              "against the desktop's" % (at, title_psnr, block))
        psnrs.append(title_psnr)
        # Twice, so the next load starts with the sound as before.
        for _ in range(2):
            sound = page.state()["globals"]["g_bSound"]
            page.touch([page.real(SOUND_DESIGN)])
            wait_for("%s: the sound switched by a touch" % at,
                     lambda: page.state()["globals"]["g_bSound"] != sound, timeout=10)
        page.touch([(page.width / 2, page.height / 2 - 80)])  # the play button
        page.wait_scene("MainScene")
    return psnrs


def check_installable(page):
    """The manifest as Chromium reads it, with no errors, and no reason it could not install the
    page; the service worker's cache holds the page and its files once it has taken over."""
    tools = page.tools
    manifest = tools.call("Page.getAppManifest")
    check(manifest.get("url", "").endswith("manifest.webmanifest") and not manifest["errors"],
          "the manifest: %r" % ({k: v for k, v in manifest.items() if k != "data"},))
    fields = json.loads(manifest["data"])
    check(fields["display"] == "standalone" and fields["orientation"] == "portrait" and
          {"192x192", "512x512"} <= {i["sizes"] for i in fields["icons"]} and
          any(i.get("purpose") == "maskable" for i in fields["icons"]),
          "the manifest's fields: %r" % fields)
    wait_for("the service worker in control", lambda: tools.evaluate(
        "!!navigator.serviceWorker.controller"))
    errors = tools.call("Page.getInstallabilityErrors")["installabilityErrors"]
    check(not errors, "not installable: %r" % errors)
    chosen = picture_set(page.css_width, page.css_height, page.ratio)
    wanted = {"/", "/index.html", "/quarvos.js", "/quarvos.wasm", "/common.js", "/common.data",
              "/pictures-%dx.js" % chosen, "/pictures-%dx.data" % chosen}
    cached = []

    def cache():
        cached[:] = tools.call("Runtime.evaluate", {
            "expression": "caches.keys().then(function (names) { return names.length == 1 && "
                          "caches.open(names[0]).then(function (cache) { return cache.keys(); })"
                          ".then(function (requests) { return [names[0], requests.map("
                          "function (r) { return new URL(r.url).pathname; })]; }); })",
            "awaitPromise": True, "returnByValue": True})["result"].get("value") or []
        return cached and wanted <= set(cached[1])
    try:
        wait_for("the files cached", cache, timeout=30)
    except Failure:
        raise Failure("the service worker's cache holds %r" % (cached,))
    check(cached[0].startswith("quarvos-") and
          "/pictures-%dx.data" % (3 - chosen) not in cached[1],
          "the cache %s holds %r" % tuple(cached))
    return cached[0]


def check_loading(page, site):
    """A download that fails shows a message and a retry button, which loads the page once the
    server answers again; a page opened as a file says how to serve it. The browser's caches
    and the service worker are passed by."""
    tools = page.tools
    tools.call("Network.enable")
    tools.call("Network.setCacheDisabled", {"cacheDisabled": True})
    tools.call("Network.setBypassServiceWorker", {"bypass": True})
    shown = ("(function (m) { return !m.hidden && [m.firstElementChild.textContent, "
             "!m.lastElementChild.hidden]; })(document.getElementById('message'))")
    QuietHandler.refuse = "common.data"
    try:
        tools.call("Page.navigate", {"url": page.url})
        text, retry = wait_for("the failure's message", lambda: tools.evaluate(shown))
        check(retry and "could not be loaded" in text, "on a failed download: %r" % text)
    finally:
        QuietHandler.refuse = None
    seen = len(tools.events)
    tools.evaluate("document.querySelector('#message button').click(), 0")
    # The question first: events arrive with the answers.
    wait_for("the first frame after a retry", lambda: tools.evaluate(
        "window.Module && Module.quarvosFirstFrame") and any(
            e["method"] == "Page.loadEventFired" for e in tools.events[seen:]))
    tools.call("Page.navigate", {"url": "file://" + os.path.abspath(site) + "/index.html"})
    text, retry = wait_for("the message of a page opened as a file", lambda: tools.evaluate(
        "document.location.protocol == 'file:' && " + shown))
    check("served" in text and not retry, "opened as a file: %r" % text)
    tools.call("Network.setBypassServiceWorker", {"bypass": False})
    tools.call("Network.setCacheDisabled", {"cacheDisabled": False})


# First visits: phones (CSS size, ratio) whose canvas in device pixels asks for 1x or 2x.
VISITS = [(360, 740, 1), (320, 568, 2), (412, 915, 2), (390, 844, 3)]


def picture_set(css_width, css_height, ratio):
    """The picture set of a canvas (engine/core/PictureSet.h): 2x beyond 640 x 1136."""
    return 2 if max(css_width * ratio / 640, css_height * ratio / 1136) > 1.0001 else 1


# The throttled line of the first-visit figures: 9 Mbit/s down, 60 ms each way.
LINE = {"offline": False, "latency": 60, "downloadThroughput": 9e6 / 8,
        "uploadThroughput": 9e6 / 8}


def first_visits(page):
    """A first visit (no cache, no service worker) on the throttled line for each of VISITS:
    only the picture set its canvas needs downloaded, the code and data served compressed.
    Returns (phone, picture set, transferred bytes, first frame in ms after navigation) for
    each."""
    tools = page.tools
    tools.call("Network.enable")
    tools.call("Network.setCacheDisabled", {"cacheDisabled": True})
    tools.call("Network.setBypassServiceWorker", {"bypass": True})
    tools.call("Network.emulateNetworkConditions", LINE)
    figures = []
    try:
        for css_width, css_height, ratio in VISITS:
            page.emulate(css_width, css_height, ratio)
            chosen = picture_set(css_width, css_height, ratio)
            seen = len(tools.events)
            first = page.load()
            events = tools.events[seen:]
            urls = {e["params"]["requestId"]: e["params"]["response"] for e in events
                    if e["method"] == "Network.responseReceived"}
            sent = sum(e["params"]["encodedDataLength"] for e in events
                       if e["method"] == "Network.loadingFinished")
            names = {r["url"].split("?")[0].rsplit("/", 1)[-1]: r for r in urls.values()}
            wanted, other = "pictures-%dx.data" % chosen, "pictures-%dx.data" % (3 - chosen)
            check(wanted in names and other not in names,
                  "%dx%d at %d: the page fetched %s" % (css_width, css_height, ratio,
                                                       sorted(names)))
            for name in ("quarvos.js", "quarvos.wasm", "common.data", wanted):
                encoding = {k.lower(): v for k, v in names[name]["headers"].items()}.get(
                    "content-encoding")
                check(encoding == "br", "%s came with encoding %r" % (name, encoding))
            figures.append(("%dx%d@%d" % (css_width, css_height, ratio), chosen, sent, first))
    finally:
        tools.call("Network.emulateNetworkConditions",
                   {"offline": False, "latency": 0, "downloadThroughput": -1,
                    "uploadThroughput": -1})
        tools.call("Network.setBypassServiceWorker", {"bypass": False})
        tools.call("Network.setCacheDisabled", {"cacheDisabled": False})
    return figures


def check_offline(page, server):
    """With the server refusing every request, the page loads from the service worker's cache
    and plays: its first frame, and the title's play button into the mode selection."""
    QuietHandler.offline = True
    try:
        page.load()
        page.touch([(page.width / 2, page.height / 2 - 80)])
        page.wait_scene("MainScene")
    finally:
        QuietHandler.offline = False


# DevTools key events of the game's key names.
KEYS = {
    "1": ("1", "Digit1", 49), "2": ("2", "Digit2", 50), "3": ("3", "Digit3", 51),
    "left": ("ArrowLeft", "ArrowLeft", 37), "up": ("ArrowUp", "ArrowUp", 38),
    "right": ("ArrowRight", "ArrowRight", 39), "down": ("ArrowDown", "ArrowDown", 40),
    "return": ("Enter", "Enter", 13), "escape": ("Escape", "Escape", 27), "p": ("p", "KeyP", 80),
}
KEY_MOVES = 4  # pieces put down by keys


def press(page, name):
    """One press and release of a key, a frame apart."""
    key, code, number = KEYS[name]
    event = {"key": key, "code": code, "windowsVirtualKeyCode": number,
             "nativeVirtualKeyCode": number}
    text = {"return": "\r", "p": "p"}.get(name, key if len(key) == 1 else None)
    page.tools.call("Input.dispatchKeyEvent", dict(event, type="keyDown", **(
        {"text": text} if text else {})))
    page.frames_pass(1)
    page.tools.call("Input.dispatchKeyEvent", dict(event, type="keyUp"))
    page.frames_pass(1)


def check_keys(page):
    """A Drag game by keys alone: started with Enter, pieces picked by number, moved by the
    arrows onto a place they fit and put down with Enter; then Esc and P each pause it and
    resume it. The moves made."""
    page.load(query="?mode=drag")
    start = page.wait_scene("StartScene", settle=1.0)
    # A Drag game left by an earlier part of the test puts the focus on Continue: Down takes it
    # to Start, for a new game.
    if start["savedGames"]["drag"]:
        press(page, "down")
    press(page, "return")
    state = page.wait_scene("DragModeScene", settle=1.2)
    moves = 0
    while moves < KEY_MOVES:
        board = state["mode"]["board"]
        target = next(((slot, piece, row, col)
                       for slot, piece in enumerate(state["mode"]["tray"]) if piece["available"]
                       for row in range(BOARD_SIDE) for col in range(BOARD_SIDE)
                       if fits(board, piece["grid"], row, col)), None)
        check(target is not None, "no piece fits after %d moves by keys" % moves)
        slot, piece, row, col = target
        press(page, str(slot + 1))
        cursor = wait_for("the piece picked by key", lambda: page.state()["mode"]["cursor"],
                          timeout=10)
        check(cursor["slot"] == slot, "key %d picked slot %d" % (slot + 1, cursor["slot"]))
        for _ in range(abs(col - cursor["col"])):
            press(page, "right" if col > cursor["col"] else "left")
        for _ in range(abs(row - cursor["row"])):
            press(page, "up" if row > cursor["row"] else "down")
        cursor = page.state()["mode"]["cursor"]
        check((cursor["row"], cursor["col"]) == (row, col),
              "the arrows took the piece to %r, not %r" % (cursor, (row, col)))
        press(page, "return")
        # Placed, then settled: the clearing takes 1.5 s.
        state = page.wait_game_time(page.state()["time"] + 1.6)
        cells = piece_cells(piece["grid"], row, col)
        after = [list(r) for r in board]
        for r, c in cells:
            after[r][c] = 1
        placed = state["mode"]["board"] != board and (full_lines(after) > 0 or all(
            state["mode"]["board"][r][c] > 0 for r, c in cells))
        check(placed, "Enter did not put the piece down where the arrows took it")
        state = wait_for("the board unlocked", lambda: (lambda s: s if not s.get(
            "locked") else None)(page.state()))
        moves += 1
    for key in ("escape", "p"):
        press(page, key)
        check(page.wait_game_time(page.state()["time"] + 0.5)["paused"],
              "%s did not pause the game" % key)
        press(page, key)
        state = page.wait_game_time(page.state()["time"] + 0.8)
        check(not state["paused"] and state["scene"] == "DragModeScene",
              "%s did not resume the game" % key)
    return moves


# Screens outside the proportions the game lays out to: CSS size and ratio, the visible size,
# whether the turn-upright hint shows.
WIDE_SCREENS = [((1280, 800, 1), [600, 800], False),  # a laptop
                ((844, 390, 3), [877, 1170], True)]   # a phone on its side


def check_fill(page):
    """Beyond 3:4 the game keeps 3:4, centred, with the scenery around it, and a phone on its
    side shows the hint to turn it; in range no scenery shows (PHONES fill the screen)."""
    look = ("[getComputedStyle(document.body).backgroundImage.indexOf('scenery.png') >= 0, "
            "getComputedStyle(document.getElementById('turn')).display != 'none']")
    for (css_width, css_height, ratio), visible, hint in WIDE_SCREENS:
        page.emulate(css_width, css_height, ratio)
        page.load()
        at = "%dx%d at %d" % (css_width, css_height, ratio)
        check([page.width, page.height] == visible, "%s: the game at %r, not %r"
              % (at, [page.width, page.height], visible))
        check(page.tools.evaluate(look) == [True, hint], "%s: scenery and hint %r"
              % (at, page.tools.evaluate(look)))
    page.emulate(*PHONES[-1])
    page.load()
    check(page.tools.evaluate(look) == [False, False], "a phone upright shows scenery or a hint")


def check_modes(page):
    """?mode=NAME opens that mode's start screen, every mode; Classic, which has no button on
    the mode selection, then starts and its piece falls. An unknown name opens the title."""
    for name, number in MODE_NAMES.items():
        page.load(query="?mode=" + name)
        state = page.wait_scene("StartScene")
        check(state["globals"]["g_nEnterMode"] == number,
              "?mode=%s opened mode %d" % (name, state["globals"]["g_nEnterMode"]))
    # The page is on Classic's start screen again after a load of its own.
    page.load(query="?mode=classic")
    page.wait_scene("StartScene", settle=1.0)
    page.touch([page.real(CLASSIC_START_DESIGN)])
    before = page.wait_scene("ClassicModeScene", settle=1.0)
    after = wait_for("the Classic piece falling", lambda: (lambda s: s if s["mode"]["piece"][
        "row"] != before["mode"]["piece"]["row"] else None)(page.state()))
    check(after["scene"] == "ClassicModeScene", "Classic did not play")
    page.load(query="?mode=nosuch")
    check(page.state()["scene"] == "MainScreen", "?mode=nosuch did not open the title")


def check_hidden(page):
    """A game in progress with the page hidden behind another tab: within MAX_SUSPEND_MS of the
    browser's event the audio context is suspended and the game paused, while no frame runs;
    shown again, the sound resumes and the pause popup waits. The ms to the suspension."""
    tools = page.tools
    page.load(query="?mode=drop")
    page.wait_scene("StartScene", settle=1.0)
    page.touch([page.real(START_BUTTON_DESIGN)])
    state = page.wait_scene("DropModeScene", settle=1.2)
    check(not state["paused"], "the Drop game began paused")
    audio = "Module.SDL2.audioContext"
    wait_for("the audio running", lambda: tools.evaluate(audio + ".state") == "running")
    tools.evaluate(audio + ".addEventListener('statechange', function () {"
                   "  if (%s.state === 'suspended') Module.quarvosSuspendedAt = performance.now();"
                   "}), 0" % audio)
    other = tools.call("Target.createTarget", {"url": "about:blank"}, session=None)["targetId"]
    tools.call("Target.activateTarget", {"targetId": other}, session=None)
    wait_for("the page hidden", lambda: tools.evaluate("document.visibilityState") == "hidden")
    suspended = wait_for("the audio suspended", lambda: tools.evaluate(
        "Module.quarvosSuspendedAt && [Module.quarvosSuspendedAt - Module.quarvosHiddenAt]"),
        timeout=5)[0]
    check(suspended < MAX_SUSPEND_MS, "the audio was suspended %.0f ms after the page was "
          "hidden" % suspended)
    check(page.state()["paused"], "the game played on with the page hidden")
    tools.call("Target.activateTarget", {"targetId": tools.target}, session=None)
    tools.call("Target.closeTarget", {"targetId": other}, session=None)
    wait_for("the page shown", lambda: tools.evaluate("document.visibilityState") == "visible")
    wait_for("the audio resumed", lambda: tools.evaluate(audio + ".state") == "running")
    shown = page.state()["time"]
    state = page.wait_game_time(shown + 1.0)
    check(state["scene"] == "DropModeScene" and state["paused"],
          "shown again, the pause popup did not wait")
    return suspended


# --- the run -------------------------------------------------------------------------------

def serve(site):
    server = site_server.serve(site, handler=QuietHandler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class QuietHandler(site_server.SiteHandler):
    """Serves the site as scripts/web does; while offline is set it refuses every request, and
    requests for the file named by refuse."""
    offline = False
    refuse = None

    def handle(self):
        # A page navigating away hangs up on the files it was still loading.
        try:
            super().handle()
        except (ConnectionResetError, BrokenPipeError):
            pass

    def log_message(self, *args):
        pass

    def send_head(self):
        if QuietHandler.offline or (QuietHandler.refuse and self.path.split("?")[0].endswith(
                QuietHandler.refuse)):
            self.send_error(503, "offline")
            return None
        return super().send_head()


def start_browser(profile, extra=()):
    flags = list(extra) + ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--user-data-dir=" + profile, "--remote-debugging-address=127.0.0.1",
             "--remote-debugging-port=0",
             # The page follows the browser's languages; the program it is held against speaks
             # English headless.
             "--lang=en-US"]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")
    browser = subprocess.Popen(["chromium"] + flags + ["about:blank"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    port_file = os.path.join(profile, "DevToolsActivePort")
    lines = wait_for("the browser's DevTools port", lambda: os.path.exists(port_file) and (
        lambda t: t if len(t) == 2 else None)(open(port_file).read().split()))
    return browser, "ws://127.0.0.1:%s%s" % (lines[0], lines[1])


def frame_cost(tools, action):
    """Runs action; the game loop's time and the page's main-thread time per frame meanwhile,
    in ms (figures for the log; nothing is asserted on them)."""
    def now():
        frames, loop = tools.evaluate("[Module.quarvosFrames, Module.quarvosLoopMs]")
        metrics = tools.call("Performance.getMetrics")["metrics"]
        task = next(m["value"] for m in metrics if m["name"] == "TaskDuration")
        return frames, loop, task * 1000
    before = now()
    action()
    after = now()
    frames = max(1, after[0] - before[0])
    return (after[1] - before[1]) / frames, (after[2] - before[2]) / frames


def desktop_tray(quarvos, seed, folder):
    """The first Drag tray the desktop program deals from a seed (the grids of its three
    pieces)."""
    script = os.path.join(folder, "tray.txt")
    with open(script, "w") as f:
        f.write("wait 0.5\ntap %d %d\nwait 1.2\n" % START_BUTTON_DESIGN)
    dump = os.path.join(folder, "tray.json")
    run = subprocess.run([quarvos, "--headless", "--mode", "drag", "--seed", str(seed),
                          "--data-dir", tempfile.mkdtemp(dir=folder), "--script", script,
                          "--dump-state", dump], capture_output=True, text=True, timeout=TIMEOUT)
    check(run.returncode == 0, "the desktop program failed: %s" % run.stderr)
    with open(dump) as f:
        return [piece["grid"] for piece in json.load(f)["mode"]["tray"]]


def check_deals(page, quarvos, folder):
    """The page's generator against the desktop's: its first draws for a table of seeds, the
    first Drag tray with ?seed=, and two visits without a seed, each with a seed of its own
    dealing what the desktop deals from it. Leaves the page on a Drag game of the last visit."""
    for seed, draws in FIRST_DRAWS.items():
        got = page.tools.evaluate("UTF8ToString(_quarvosDraws(%d, %d))" % (seed, len(draws)))
        check(got == ",".join(map(str, draws)),
              "the page's generator from seed %d drew %s, not %s" % (seed, got, draws))
    seeds = []
    for query in ("?seed=%d" % SEED, "", ""):
        page.load(query=query)
        seed = page.state()["seed"]
        state = enter_mode(page, DRAG_BUTTON_DESIGN, "DragModeScene")
        tray = [piece["grid"] for piece in state["mode"]["tray"]]
        check(tray == desktop_tray(quarvos, seed, folder),
              "the page dealt another first tray from seed %d than the desktop" % seed)
        seeds.append(seed)
    check(seeds[0] == SEED, "?seed=%d launched with seed %d" % (SEED, seeds[0]))
    check(seeds[1] != seeds[2], "two visits without a seed both dealt from seed %d" % seeds[1])
    return seeds


def desktop_title(quarvos, size, folder):
    script = os.path.join(folder, "title.txt")
    with open(script, "w") as f:
        f.write("wait 2.5\n")
    shot = os.path.join(folder, "title.png")
    run = subprocess.run([quarvos, "--headless", "--size", "%dx%d" % size, "--data-dir",
                          os.path.join(folder, "data"), "--script", script, "--screenshot", shot],
                         capture_output=True, text=True, timeout=TIMEOUT)
    check(run.returncode == 0, "the desktop program failed: %s" % run.stderr)
    if os.environ.get("QUARVOS_PAGE_SHOTS"):
        shutil.copy(shot, os.environ["QUARVOS_PAGE_SHOTS"])
    with open(shot, "rb") as f:
        return read_png(f.read())


def main():
    site, quarvos = sys.argv[1], sys.argv[2]
    folder = tempfile.mkdtemp(prefix="quarvos-page-")
    server = serve(site)
    browser = tools = None
    try:
        browser, socket_url = start_browser(os.path.join(folder, "profile"))
        tools = DevTools(socket_url)
        page = Page(tools, "http://127.0.0.1:%d/index.html" % server.server_address[1])
        first_frame = page.load()

        # The title, once its logo has settled, as the desktop draws it at the same size.
        page.wait_game_time(2.5)
        title = page.screenshot()
        title_psnr = psnr(title, desktop_title(quarvos, (page.width, page.height), folder))
        check(title_psnr >= MIN_TITLE_PSNR, "title screen PSNR %.1f dB against the desktop's"
              % title_psnr)

        idle = frame_cost(tools, lambda: page.frames_pass(120))

        # Browsers keep sound suspended until the player's first gesture (headless Chromium
        # does not): from a suspended start a touch on no button must resume it.
        audio = "Module.SDL2.audioContext"
        tools.evaluate(audio + ".suspend(), 0")
        wait_for("the audio suspended", lambda: tools.evaluate(audio + ".state") == "suspended")
        page.touch([page.real(EMPTY_DESIGN)])
        wait_for("the audio resumed by a touch", lambda: tools.evaluate(
            audio + ".state") == "running")

        # A click on "more apps" opens the developer page in a new tab.
        page.click(page.real(MORE_APPS_DESIGN))
        opened = wait_for("the developer page in a new tab", lambda: tools.evaluate("1") and next(
            (e["params"]["targetInfo"]["targetId"] for e in tools.events
             if e["method"] in ("Target.targetCreated", "Target.targetInfoChanged")
             and e["params"]["targetInfo"].get("openerId") == tools.target
             and e["params"]["targetInfo"]["url"].startswith(DEVELOPER_URL)), None))
        tools.call("Target.closeTarget", {"targetId": opened}, session=None)

        game = {}
        playing = frame_cost(tools, lambda: game.update(zip(("score", "moves"), play_drag(page))))
        score, moves = game["score"], game["moves"]
        check(score > 0, "the game ended with no score")
        state = page.state()
        check(state["globals"]["g_aBestScore"][DRAG_BEST_INDEX] == score,
              "the result screen's best score is not the game's")
        # Saved to the browser's storage after the store's flush (and the saved games' writes
        # copy the folder too: the copy asked for by that flush has ended once none is left).
        wait_for("the best score saved", lambda: tools.evaluate("Module.quarvosSaves") > 0 and (
            "BestScore1_0\tint\t%d\n" % score) in tools.evaluate(
                "FS.readFile('/data/store.kv', {encoding: 'utf8'})"))
        wait_for("the copy to the browser's storage", lambda: not tools.evaluate(
            "Module.quarvosSaving()"))

        page.load(reload=True)
        state = page.state()
        check(state["globals"]["g_aBestScore"][DRAG_BEST_INDEX] == score,
              "after a reload the best score is %d, not %d"
              % (state["globals"]["g_aBestScore"][DRAG_BEST_INDEX], score))
        # The other modes of the mode selection: each starts and its game moves on with touches.
        for scene, button, touches, played in OTHER_MODES:
            page.load(reload=True)
            enter_mode(page, button, scene)
            # Touch-clear builds its board a moment later. The key cursor stays null: no key is
            # pressed here.
            before = wait_for(scene + "'s board", lambda: (
                lambda state: state if all(v for k, v in state["mode"].items() if k != "cursor")
                else None)(page.state()))
            for path in touches:
                page.touch([page.real(point) for point in path])
            after = page.wait_game_time(page.state()["time"] + 1.5)
            check(after["scene"] == scene and played(before, after),
                  "%s did not play: %s" % (scene, after["scene"]))

        seeds = check_deals(page, quarvos, folder)
        continued = drag_continued(page)
        suspend_ms = check_hidden(page)
        check_modes(page)
        key_moves = check_keys(page)
        check_installable(page)
        check_offline(page, server)
        webgl_psnrs = check_ratios(page, quarvos, folder, "webgl")
        check_fill(page)
        visits = first_visits(page)

        errors = tools.errors()
        check(not errors, "console errors: %s" % errors)
        tools.close()
        browser.terminate()
        browser.wait()

        # A browser without WebGL: SDL's software renderer.
        browser, socket_url = start_browser(os.path.join(folder, "profile-software"),
                                            ["--disable-webgl"])
        tools = DevTools(socket_url)
        page = Page(tools, page.url)
        software_psnrs = check_ratios(page, quarvos, folder, "software")
        errors = tools.errors()
        check(not errors, "console errors without WebGL: %s" % errors)
        # Last: the failed download's errors are meant.
        check_loading(page, site)
        tools.close()
        # The main thread while playing also serves this test's polling: not shown.
        print("web page test: passed (title %.1f dB against the desktop; first frame %.0f ms "
              "after navigation; per frame %.2f ms game loop and %.2f ms main thread on the idle "
              "title, %.2f ms game loop playing; a Drag game of %d moves scoring %d kept across "
              "a reload; Drop, Touch-clear and Hexagon played; the developer page in a new tab; "
              "sound resumed by a touch; the desktop's deals from seeds %d, %d and %d; a Drag game "
              "closed after two moves and continued in a new tab to a score of %d in %d moves; "
              "hidden, a Drop game paused and its sound suspended in %.0f ms; every ?mode= start "
              "screen and a Classic game; at ratios %s the title %s dB with WebGL and %s dB with "
              "the software renderer, taps on its buttons; a Drag game of %d moves by keys, "
              "paused and resumed by Esc and P)"
              % ((title_psnr, first_frame) + idle + (playing[0], moves, score) + tuple(seeds)
                 + continued + (suspend_ms, "/".join(str(p[2]) for p in PHONES),
                                "/".join("%.1f" % v for v in webgl_psnrs),
                                "/".join("%.1f" % v for v in software_psnrs), key_moves)))
        print("web page test: first visits on a 9 Mbit/s, 60 ms line: %s" % "; ".join(
            "%s (%dx) %.2f MB, first frame %.1f s" % (phone, chosen, sent / 1e6, first / 1000)
            for phone, chosen, sent, first in visits))
        return 0
    except Failure as failure:
        if tools:
            for e in tools.events:
                if e["method"] in ("Runtime.consoleAPICalled", "Runtime.exceptionThrown",
                                   "Log.entryAdded"):
                    print(json.dumps(e["params"])[:20000], file=sys.stderr)
        print("web page test: FAILED: %s" % failure)
        return 1
    finally:
        if browser:
            browser.terminate()
            browser.wait()
        server.shutdown()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
