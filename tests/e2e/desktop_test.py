#!/usr/bin/env python3
"""The real roofjump on a real (virtual) X display.

Starts its own Xvfb (no window manager, so the window lands exactly where the
game puts it), runs build/roofjump in a temporary folder of plain one-colour
pictures, strikes real keys with xdotool and reads the screen with
ImageMagick's import. Every check samples the screen in the middle of a phase
and waits generously between phases, so a busy machine does not fail it.

  desktop_test.py --binary build/roofjump --wm-close build/tests/wm_close
"""

import argparse
import json
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import wave

# The game window and its place on the screen.
CAPTION = "Vyrtok       From Lemzovo       Happy New Year      Arkit"
LEFT, TOP, WIDTH, HEIGHT = 221, 183, 639, 475
BOX_TITLE = "roofjump"

# The test's pictures and sounds, and the colours to look for: one colour per
# picture file, so the screen says which file shows where.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support",
                       "test_pictures.json"), encoding="utf-8") as pictures_json:
    TEST_FILES = json.load(pictures_json)
COLOURS = {name: tuple(rgb) for name, rgb in
           {**TEST_FILES["pictureColours"], **TEST_FILES["gameColours"]}.items()}
ROOF, WALL1, WALL2, STREET, LEG1, LEG2, BODY, SPACE, JUMP = (COLOURS[name] for name in (
    "ROOF", "WALL1", "WALL2", "STREET", "LEG1", "LEG2", "BODY", "SPACE", "JUMP"))
RED, BLACK, WHITE = COLOURS["RED"], COLOURS["BLACK"], COLOURS["WHITE"]
KEY = tuple(TEST_FILES["key"])  # the sprites' see-through colour, in their bottom row

WALK_BODY_LEFTS = [-100, -65, -30, 5, 40, 75, 110, 145, 180]
ARC = [(180, 112), (228, 48), (284, 24), (340, 80), (380, 160), (420, 240), (460, 320)]


class Failed(Exception):
    pass


def bmp24(width, height, colour, key_bottom_row=False):
    """A 24-bit BMP of one colour; a sprite's bottom row holds its key colour."""
    row_bytes = (width * 3 + 3) & ~3
    pixels = bytearray()
    for y in range(height):  # bottom row first
        c = KEY if key_bottom_row and y == 0 else colour
        row = bytes((c[2], c[1], c[0])) * width
        pixels += row + b"\0" * (row_bytes - width * 3)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + bytes(pixels)


def write_game_folder(folder, leave_out=()):
    """The test's pictures and sounds in `folder`, but for the files named."""
    for picture in TEST_FILES["pictures"]:
        if picture["file"] not in leave_out:
            with open(os.path.join(folder, picture["file"]), "wb") as f:
                f.write(bmp24(picture["width"], picture["height"], COLOURS[picture["colour"]],
                              picture.get("keyBottomRow", False)))
    sound = TEST_FILES["sounds"]
    frame_bytes = sound["channels"] * sound["bitsPerSample"] // 8
    for name in sound["files"]:
        if name not in leave_out:
            with wave.open(os.path.join(folder, name), "wb") as w:
                w.setnchannels(sound["channels"])
                w.setsampwidth(sound["bitsPerSample"] // 8)
                w.setframerate(sound["framesPerSecond"])
                w.writeframes(bytes(sound["frames"] * frame_bytes))


class Display:
    """An Xvfb of our own, on a display number it picks itself."""

    def __init__(self, size="1280x1024"):
        self.wm = None
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-noreset", "-nolisten", "tcp",
             "-screen", "0", size + "x24"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 30
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        if not number.strip():
            self.close()
            raise Failed("Xvfb did not start")
        self.name = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.name)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.env.pop("GDK_SCALE", None)  # the desktop test sets its own scales

    def start_window_manager(self):
        """openbox on this display until it closes."""
        self.wm = Openbox(self)

    def close(self):
        if self.wm:
            self.wm.close()
        stop(self.proc)


def stop(proc):
    """Asks a program of ours to end, then makes it."""
    if proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()


class Screen:
    def __init__(self, display, artifacts):
        self.display = display
        self.artifacts = artifacts
        self.shots = 0

    def run(self, *args, check=True, input=None):
        result = subprocess.run(list(args), env=self.display.env, capture_output=True, text=True,
                                timeout=30, input=input)
        if check and result.returncode != 0:
            raise Failed(f"{' '.join(args)} failed: {result.stderr.strip()}")
        return result.stdout

    def grab(self):
        """The whole screen as rows of (r, g, b), read in one go."""
        data = subprocess.run(["import", "-silent", "-window", "root", "-depth", "8", "ppm:-"],
                              env=self.display.env, capture_output=True, timeout=30).stdout
        self.last = data
        return Frame(*parse_ppm(data))

    def save_last(self, why):
        if self.artifacts and getattr(self, "last", None):
            self.shots += 1
            path = os.path.join(self.artifacts, f"{self.shots:02d}-{why}.ppm")
            with open(path, "wb") as f:
                f.write(self.last)
            print(f"    screen saved to {path}")

    def windows(self, name, visible_only=False, pid=None):
        args = ["xdotool", "search", "--all"] + (["--onlyvisible"] if visible_only else []) + (
            ["--pid", str(pid)] if pid else []) + ["--name", name]
        out = self.run(*args, check=False)
        return [int(w) for w in out.split()]

    def focus(self, window):
        self.run("xdotool", "windowfocus", "--sync", str(window))

    def keys(self, *keys, delay_ms=12):
        self.run("xdotool", "key", "--delay", str(delay_ms), *keys)


def parse_ppm(data):
    """A binary 8-bit PPM as its width, height and (r, g, b) bytes."""
    parts = data.split(maxsplit=4)
    if len(parts) < 5 or parts[0] != b"P6" or parts[3] != b"255":
        raise Failed("the screen grab is no 8-bit picture")
    return int(parts[1]), int(parts[2]), parts[4]


def colour_bounds(frame, colour, x0, y0, x1, y1):
    """The left, top, right and bottom of `colour` in a part of the screen."""
    pattern = bytes(colour)
    left, right, top, bottom = None, None, None, None
    for y in range(y0, y1):
        start = (y * frame.width + x0) * 3
        row = frame.pixels[start:start + (x1 - x0) * 3]
        first = row.find(pattern)
        while first != -1 and first % 3:
            first = row.find(pattern, first + 1)
        if first == -1:
            continue
        last = row.rfind(pattern)
        while last % 3:
            last = row.rfind(pattern, 0, last + 2)
        fx, lx = x0 + first // 3, x0 + last // 3
        left = fx if left is None else min(left, fx)
        right = lx if right is None else max(right, lx)
        top = y if top is None else top
        bottom = y
    return None if left is None else (left, top, right, bottom)


class Frame:
    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    def at(self, x, y):
        """A pixel of the game window's client area."""
        i = ((TOP + y) * self.width + (LEFT + x)) * 3
        return tuple(self.pixels[i:i + 3])

    def screen_at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])

    def find_box(self, colour, x0=0, y0=0, x1=WIDTH, y1=HEIGHT):
        """The top-left and bottom-right of `colour` within the client area."""
        box = colour_bounds(self, colour, LEFT + x0, TOP + y0, LEFT + x1, TOP + y1)
        return None if box is None else (box[0] - LEFT, box[1] - TOP, box[2] - LEFT, box[3] - TOP)

    def screen_bounds(self, colour):
        """The top-left and bottom-right of `colour` anywhere on the screen."""
        return colour_bounds(self, colour, 0, 0, self.width, self.height)

    def body(self):
        """Where the body stands: its picture is 153 x 169, so from what shows
        of it, its left and top (the left may be off the window)."""
        box = self.find_box(BODY)
        if box is None:
            return None
        x0, y0, x1, _ = box
        left = x1 + 1 - 153 if x0 == 0 else x0
        return left, y0

    def gauge_bar_px(self):
        """The black bar's width inside the meter (0 when the meter is empty)."""
        width = 0
        while width < 151 and self.at(481 + width, 16) == BLACK:
            width += 1
        return width


class Game:
    """build/roofjump, running in a folder of its own."""

    def __init__(self, binary, screen, folder, options=(), env=None):
        self.screen = screen
        self.log = open(os.path.join(folder, "stderr.txt"), "w+")
        self.proc = subprocess.Popen([binary, *options], cwd=folder,
                                     env={**screen.display.env, **(env or {})},
                                     stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=self.log)
        self.started = time.monotonic()

    def elapsed(self):
        return time.monotonic() - self.started

    def window(self, timeout=15):
        return wait_for(lambda: (self.screen.windows("^" + CAPTION + "$", True, self.proc.pid) or
                                 [None])[0], timeout, "the game window to show")

    def boxes(self):
        return self.screen.windows("^" + BOX_TITLE + "$", False, self.proc.pid)

    def errors(self):
        """Everything the program (and any library in it) said on stderr."""
        self.log.flush()
        self.log.seek(0)
        return [line.rstrip() for line in self.log]

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self.log.close()
        # The X server forgets a dead client's windows a moment later.
        wait_for(lambda: not self.screen.windows("^(" + CAPTION + "|" + BOX_TITLE + ")$"), 10,
                 "the windows of the last run to go")


def wait_for(probe, timeout, what, every=0.1):
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failed(f"gave up waiting for {what}")
        time.sleep(every)


def sleep_until(game, seconds):
    time.sleep(max(0.0, seconds - game.elapsed()))


def expect(condition, what, screen=None):
    if not condition:
        if screen:
            screen.save_last(what.split(":")[0].replace(" ", "-")[:40])
        raise Failed(what)
    print(f"  ok  {what}")


def body_is_whole_and_at(frame, left, top):
    return frame.body() == (left, top)


# ---------------------------------------------------------------------------
# The scenarios.

def whole_attempt(args, screen, folder):
    """Walk, charge, jump, arc, fall, landing, restart, and closing."""
    write_game_folder(folder)
    game = Game(args.binary, screen, folder)
    try:
        window = game.window()
        info = screen.run("xwininfo", "-id", str(window))
        expect(f"Absolute upper-left X:  {LEFT}" in info and f"Absolute upper-left Y:  {TOP}" in info,
               "the client area stands at (221, 183)")
        expect(f"Width: {WIDTH}" in info and f"Height: {HEIGHT}" in info,
               "the client area is 639 x 475")
        expect(screen.run("xdotool", "getwindowname", str(window)).rstrip("\n") == CAPTION,
               "the caption is the game's")
        hints = screen.run("xprop", "-id", str(window), "WM_NORMAL_HINTS")
        expect("program specified minimum size: 639 by 475" in hints and
               "program specified maximum size: 639 by 475" in hints,
               "the window cannot be resized")

        # The walk: at some step of the table, then two steps further a second later.
        sleep_until(game, 1.2)
        frame = screen.grab()
        first = frame.body()
        expect(first is not None and first[0] in WALK_BODY_LEFTS and first[0] < 180,
               f"the body walks in from the left: {first}", screen)
        expect(frame.at(5, 5) == ROOF, "the roof is the backdrop", screen)
        time.sleep(1.0)
        second = screen.grab().body()
        expect(second is not None and second[0] in WALK_BODY_LEFTS and second[0] > first[0],
               f"a second later he has walked on: {first} -> {second}", screen)

        # The edge: the body stops at (180, 104) and the prompt shows.
        wait_for(lambda: screen.grab().body() == (180, 104), 8, "the body at the roof's edge")
        time.sleep(0.3)
        frame = screen.grab()
        expect(frame.at(312 + 70, 24 + 60) == SPACE, "the tap-space prompt shows", screen)
        expect(frame.at(480, 8) == BLACK and frame.at(632, 24) == BLACK and
               frame.at(600, 12) == WHITE, "the meter is drawn, empty", screen)

        # Charging: space taps fill the meter to 100; then it drains by itself.
        screen.focus(window)
        screen.keys(*(["space"] * 150), delay_ms=10)
        time.sleep(0.1)
        frame = screen.grab()
        full = frame.gauge_bar_px()
        # Full is 151 px; a drain tick since the last tap takes a point (1.5 px).
        expect(148 <= full <= 151, f"150 fast space taps fill the meter: bar {full} px", screen)
        expect(frame.at(312 + 70, 24 + 60) == JUMP, "at 100 the jump prompt shows", screen)
        time.sleep(2.0)
        drained = screen.grab().gauge_bar_px()
        expect(full - 20 <= drained <= full - 5,
               f"two seconds later the meter has drained: {full} -> {drained} px", screen)

        # The jump key: the meter goes, the hero crouches and flies the arc.
        screen.keys("j")
        released = time.monotonic()
        time.sleep(0.85)  # between the third and fourth arc ticks
        frame = screen.grab()
        at = frame.body()
        expect(at in ARC[1:], f"the body flies along the arc: {at}", screen)
        expect(frame.at(600, 12) == ROOF, "the meter is hidden", screen)
        x, y = at
        expect(frame.at(x + 30, y + 190) == LEG1 and frame.at(x + 100, y + 190) == LEG2,
               "the legs follow the body", screen)

        # The fall: only the two wall frames, turn and turn about, no sprites.
        time.sleep(max(0.0, released + 2.5 - time.monotonic()))
        seen = set()
        while time.monotonic() < released + 4.8:
            seen.add(screen.grab().at(5, 5))
            time.sleep(0.05)
        expect(seen == {WALL1, WALL2}, f"the fall shows both wall frames and nothing else: {seen}",
               screen)
        expect(screen.grab().body() is None, "the hero is gone during the fall", screen)

        # The landing, 8.8 s after the key: the street and the red score box.
        wait_for(lambda: screen.grab().at(5, 5) == STREET, released + 14 - time.monotonic(),
                 "the landing")
        landed = time.monotonic()
        time.sleep(0.5)
        frame = screen.grab()
        box = frame.find_box(RED, 250, 200, 639, 475)
        expect(box is not None and box[:2] == (264, 216),
               f"the red score box stands at (264, 216): {box}", screen)
        width, height = box[2] - box[0] + 1, box[3] - box[1] + 1
        expect(140 <= width <= 150 and height == 107,
               f"it is three digits wide and one line high: {width} x {height}", screen)
        ink = frame.find_box(BLACK, 264, 216, 264 + width, 216 + height)
        expect(ink is not None, "the score is written in black", screen)
        elapsed = landed - released
        expect(8.0 < elapsed < 11.0, f"the landing came {elapsed:.1f} s after the key")

        # The restart, three seconds later: the roof, no score, the walk again.
        wait_for(lambda: screen.grab().at(5, 5) == ROOF, 6, "the restart")
        time.sleep(0.3)
        frame = screen.grab()
        expect(frame.find_box(RED, 250, 200, 639, 475) is None, "the score box is gone", screen)
        expect(frame.at(600, 16) == WHITE and frame.gauge_bar_px() == 0,
               "the meter is back, empty", screen)
        restart_body = frame.body()
        expect(restart_body is None or restart_body[0] < 180,
               f"the hero walks in again: {restart_body}", screen)

        # Closing the window ends the program at once.
        screen.run(args.wm_close, str(window))
        try:
            code = game.proc.wait(5)
        except subprocess.TimeoutExpired:
            raise Failed("the program went on after its window was closed")
        expect(code == 0,
               f"closing the window ends the program (status {code}, said {game.errors()})")
        expect(game.errors() == [], f"a whole attempt says nothing on stderr: {game.errors()}")
    finally:
        game.stop()


def missing_roof(args, screen, folder):
    """A missing ROOF.bmp: the box first, the window when it is closed."""
    write_game_folder(folder, leave_out=("ROOF.bmp",))
    game = Game(args.binary, screen, folder)
    try:
        box = wait_for(lambda: (game.boxes() or [None])[0], 15, "the error box")
        expect(not screen.windows("^" + CAPTION + "$", True, game.proc.pid),
               "the game window waits behind the box")
        time.sleep(0.5)  # let it paint
        geometry = screen.run("xwininfo", "-id", str(box))
        bx = int(geometry.split("Absolute upper-left X:")[1].split()[0])
        by = int(geometry.split("Absolute upper-left Y:")[1].split()[0])
        frame = screen.grab()
        icon = frame.screen_at(bx + 36, by + 24)
        expect(icon == (232, 17, 35), f"the box shows the red error icon: {icon} at {bx}, {by}",
               screen)

        # The walk goes on unseen; close the box after it has ended.
        sleep_until(game, 5.5)
        screen.focus(box)
        screen.keys("Return")
        window = game.window(10)
        time.sleep(0.5)
        frame = screen.grab()
        expect(frame.body() == (180, 104),
               f"the window shows the hero already at the edge: {frame.body()}", screen)
        expect(frame.at(5, 5) not in (ROOF, WALL1, WALL2, STREET, (240, 240, 240)),
               "the backdrop is the built-in picture", screen)
        time.sleep(1.0)
        expect(screen.grab().body() == (180, 104),
               "the enter that closed the box does not make him jump", screen)
        expect(game.proc.poll() is None, "the game runs on")
        del window
    finally:
        game.stop()
    with open(os.path.join(folder, "stderr.txt")) as f:
        noise = f.read().splitlines()
    expect(not noise, f"a missing picture says nothing on stderr: {noise}")


def box_geometry(screen, box):
    """A box window's left, top, width and height on screen."""
    info = screen.run("xwininfo", "-id", str(box))
    return tuple(int(info.split(label)[1].split()[0]) for label in
                 ("Absolute upper-left X:", "Absolute upper-left Y:", "Width:", "Height:"))


def box_rows(frame, geometry, first, last):
    """The pixels of rows first..last (from the box's top) of a box, as bytes."""
    left, top, width, _ = geometry
    rows = []
    for y in range(top + first, top + last):
        start = (y * frame.width + left) * 3
        rows.append(frame.pixels[start:start + width * 3])
    return b"".join(rows)


def missing_wall2(args, screen, folder):
    """A missing WALL2.bmp: one box counts the failing fall ticks; the game goes on."""
    write_game_folder(folder, leave_out=("WALL2.bmp",))
    game = Game(args.binary, screen, folder)
    try:
        window = game.window()
        screen.focus(window)
        screen.keys("j")  # a jump key before anything was typed: he jumps at the edge
        box = wait_for(lambda: (game.boxes() or [None])[0], 15, "the first error box of the fall")
        # Three seconds of the storm are ten failed ticks: still the one box.
        counts = []
        for _ in range(6):
            time.sleep(0.5)
            counts.append(len(game.boxes()))
        expect(counts == [1] * 6 and game.boxes() == [box],
               f"one box for the one message, every half second of 3 s: {counts}")

        # The box counts: the message stays, the line under it changes, and
        # the box is on top of the game window.
        geometry = box_geometry(screen, box)
        before = screen.grab()
        time.sleep(1.0)
        after = screen.grab()
        expect(box_geometry(screen, box) == geometry, f"the box keeps its size: {geometry}")
        expect(after.screen_at(geometry[0] + 36, geometry[1] + 24) == (232, 17, 35),
               "the box is in front, its icon showing", screen)
        expect(box_rows(before, geometry, 20, 34) == box_rows(after, geometry, 20, 34),
               "the message's first line stays as it is", screen)
        body = geometry[3] - 44  # the white part, above the button's footer
        expect(box_rows(before, geometry, 34, body) != box_rows(after, geometry, 34, body),
               "the line under the message changes as the count rises", screen)
        expect(after.at(5, 5) == WALL1, "the backdrop stays on the first wall frame", screen)
        expect(game.proc.poll() is None and screen.windows("^" + CAPTION + "$", True, game.proc.pid),
               "the game is still running")

        # Closed, the box's message opens a new one at the next failing tick.
        screen.focus(box)
        screen.keys("Return")
        again = wait_for(lambda: [b for b in game.boxes() if b != box], 5,
                         "a new box after the first was closed")
        expect(len(again) == 1 and box not in game.boxes(),
               f"the closed box is gone and one new box shows the message: {again}")

        screen.run(args.wm_close, str(window))
        try:
            code = game.proc.wait(5)
        except subprocess.TimeoutExpired:
            raise Failed("the program went on after its window was closed")
        expect(code == 0, "closing the game window with a box open ends the program")
    finally:
        game.stop()


class Openbox:
    """A real window manager on a display, with its own frames, for as long as
    a scenario or a screen needs; ready when it says on the root window that
    it manages it."""

    def __init__(self, display):
        self.display = display
        self.proc = subprocess.Popen(["openbox", "--sm-disable"], env=display.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: "window id" in self.root("_NET_SUPPORTING_WM_CHECK"), 15,
                 "openbox to manage")

    def root(self, *args):
        return subprocess.run(["xprop", "-root", *args], env=self.display.env,
                              capture_output=True, text=True, timeout=30).stdout

    def close(self):
        stop(self.proc)
        # It leaves its mark on the root window: later programs see no manager.
        self.root("-remove", "_NET_SUPPORTING_WM_CHECK")


def focused(screen):
    """The window with the keyboard; 0 for none (as just after its window closed)."""
    said = screen.run("xdotool", "getwindowfocus", check=False).split()
    return int(said[0]) if said and said[0].isdigit() else 0


def boxes_belong(args, screen, folder, window_manager=False):
    """Boxes belong to the game window: transient, modal, the star icon, the keyboard"""
    write_game_folder(folder, leave_out=("WALL2.bmp",))
    wall2 = os.path.join(folder, "WALL2.bmp")
    wm = Openbox(screen.display) if window_manager else None
    game = Game(args.binary, screen, folder)
    try:
        window = game.window()
        screen.focus(window)
        screen.keys("j")  # he jumps at the edge; the fall fails on WALL2.bmp
        first = wait_for(lambda: (game.boxes() or [None])[0], 15, "the box of the fall")
        props = screen.run("xprop", "-id", str(first), "WM_TRANSIENT_FOR", "_NET_WM_STATE",
                           "_NET_WM_WINDOW_TYPE")
        expect(f"WM_TRANSIENT_FOR(WINDOW): window id # {hex(window)}" in props,
               f"the box is transient for the game window {hex(window)}: {props!r}")
        expect("_NET_WM_STATE_MODAL" in props and "_NET_WM_WINDOW_TYPE_DIALOG" in props,
               f"a modal dialog: {props!r}")
        star = screen.run("xprop", "-id", str(window), "_NET_WM_ICON")
        icon = screen.run("xprop", "-id", str(first), "_NET_WM_ICON")
        expect(icon.startswith("_NET_WM_ICON(CARDINAL) = ") and
               icon.split("=", 1)[1] == star.split("=", 1)[1],
               f"the box carries the game window's icon: {icon[:60]!r}")
        wait_for(lambda: focused(screen) == first, 5, "the keyboard in the new box")
        print("  ok  the new box has the keyboard")

        # A second message opens a second box, which takes the keyboard; the
        # first box's message then comes back, counted every tick, and must
        # leave the keyboard where it is.
        with open(wall2, "wb") as f:
            f.write(b"BM not a bitmap")
        second = wait_for(lambda: [b for b in game.boxes() if b != first], 5, "a second box")[0]
        wait_for(lambda: focused(screen) == second, 5, "the keyboard in the second box")
        print("  ok  the second box has the keyboard")
        os.remove(wall2)
        time.sleep(1.5)  # five failing ticks for the first box
        expect(focused(screen) == second and sorted(game.boxes()) == sorted([first, second]),
               f"the counted box leaves the keyboard with the second: {focused(screen)}")

        # Closed from the keyboard, each box hands it to the one under it,
        # and the last to the game window (or to the box the next failing
        # tick opens).
        screen.keys("Return")
        wait_for(lambda: second not in game.boxes(), 5, "the second box to close")
        wait_for(lambda: focused(screen) == first, 5, "the keyboard in the first box")
        print("  ok  closing the second box gives the first the keyboard")
        screen.keys("Return")
        wait_for(lambda: first not in game.boxes(), 5, "the first box to close")
        now = focused(screen)
        expect(now == window or now in game.boxes(),
               f"then the game window or the box of the next tick has it: {now}")
        expect(game.proc.poll() is None, "the game runs on")
    finally:
        game.stop()
        if wm:
            wm.close()


def boxes_belong_under_openbox(args, screen, folder):
    """The same under openbox"""
    boxes_belong(args, screen, folder, window_manager=True)


def text_lines(frame, geometry):
    """The message's lines in a box: for each, the widest gap in its ink."""
    left, top, width, height = geometry
    x0, x1 = left + 64, left + width - 20  # right of the icon
    ink_rows = []
    for y in range(top + 20, top + height - 44):
        row = [x for x in range(x0, x1) if max(frame.screen_at(x, y)) < 128]
        ink_rows.append((y, row))
    lines, current = [], None
    for y, row in ink_rows:
        if row:
            current = current if current is not None else set()
            current.update(row)
        elif current is not None:
            lines.append(sorted(current))
            current = None
    if current is not None:
        lines.append(sorted(current))
    return [max((b - a - 1 for a, b in zip(xs, xs[1:])), default=0) for xs in lines]


def long_message(args, screen, folder):
    """A long message wraps with company for its last word"""
    # Paths of several lengths: with lines filled word by word, some of them
    # (about 48 letters to the folder, in the boxes' face) leave "directory."
    # alone on the last line.
    for path_length in range(44, 52):
        length = path_length - len(folder) - 1
        play_in = os.path.join(folder, "f" * length)
        os.mkdir(play_in)
        write_game_folder(play_in, leave_out=("ROOF.bmp",))
        game = Game(args.binary, screen, play_in)
        try:
            box = wait_for(lambda: (game.boxes() or [None])[0], 15, "the box of ROOF.bmp")
            time.sleep(0.3)  # let it paint
            gaps = text_lines(screen.grab(), box_geometry(screen, box))
            # A blank between words is at least 4 pixels; letters are closer.
            if len(gaps) < 2 or gaps[-1] < 4:
                screen.save_last("lone-last-word")
                raise Failed(f"a {length}-letter folder: lines with their widest gaps {gaps}")
        finally:
            game.stop()
    print("  ok  the message wraps, never with one word alone on its last line")


def no_fonts(args, screen, folder):
    """No fonts at all: the built-in face writes the score, said once on stderr"""
    write_game_folder(folder)
    fonts = os.path.join(folder, "fonts.conf")
    with open(fonts, "w") as f:
        f.write('<?xml version="1.0"?>\n<fontconfig></fontconfig>\n')
    game = Game(args.binary, screen, folder, env={"FONTCONFIG_FILE": fonts})
    try:
        window = game.window()
        screen.focus(window)
        screen.keys("j")  # a jump key before anything was typed: he jumps at the edge
        wait_for(lambda: screen.grab().at(5, 5) == STREET, 20, "the landing")
        time.sleep(0.5)
        frame = screen.grab()
        box = frame.find_box(RED, 250, 200, 639, 475)
        expect(box == (264, 216, 264 + 143, 216 + 106),
               f"the red score box stands at (264, 216), 144 x 107, as with the real face: {box}",
               screen)
        ink = frame.find_box(BLACK, 264, 216, 264 + 144, 216 + 107)
        expect(ink is not None and ink[2] - ink[0] > 100,
               f"the score is written across it in black: {ink}", screen)
        wait_for(lambda: screen.grab().at(5, 5) == ROOF, 6, "the restart")
        expect(game.proc.poll() is None, "the game plays on after the landing")

        close_and_expect_exit(args, screen, game, window)
        said = game.errors()
        expect(said == ['roofjump: no font for "Times New Roman"; using the built-in face'],
               f"stderr holds the one line about the missing face: {said}")
    finally:
        game.stop()


def no_display(args):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    result = subprocess.run([args.binary], env=env, capture_output=True, text=True, timeout=30,
                            stdin=subprocess.DEVNULL)
    lines = result.stderr.splitlines()
    expect(result.returncode != 0, f"with no display it exits with a failure ({result.returncode})")
    expect(len(lines) == 1 and lines[0].startswith("roofjump: cannot open a window: "),
           f"and says so in one line: {lines}")


def options(args):
    def run(*options):
        return subprocess.run([args.binary, *options], capture_output=True, text=True, timeout=30,
                              stdin=subprocess.DEVNULL)
    version = run("--version")
    expect(version.returncode == 0 and re.fullmatch(r"roofjump \d+\.\d+\.\d+\n", version.stdout),
           f"--version prints the version: {version.stdout!r}")
    usage = run("--help")
    expect(usage.returncode == 0 and usage.stdout.startswith("Usage: roofjump"),
           f"--help prints the usage: {usage.stdout[:40]!r}")
    wrong = run("--bogus")
    expect(wrong.returncode == 2 and wrong.stdout == "" and
           wrong.stderr.startswith("roofjump: unknown option '--bogus'"),
           f"an unknown option is refused: {wrong.returncode} {wrong.stderr!r}")
    bad_scale = run("--scale", "0")
    expect(bad_scale.returncode == 2 and bad_scale.stderr.startswith(
        "roofjump: invalid factor '0' for --scale (a whole number from 1 to 8)\n"),
        f"a bad --scale is refused: {bad_scale.returncode} {bad_scale.stderr!r}")
    # A FOLDER that is no folder stops it before any window, display or not.
    for folder, said in (("no-such-folder", "roofjump: no such folder: 'no-such-folder'\n"),
                         (args.binary, f"roofjump: not a folder: '{args.binary}'\n")):
        refused = run(folder)
        expect(refused.returncode == 2 and refused.stderr == said,
               f"FOLDER {folder} is refused: {refused.returncode} {refused.stderr!r}")
    second = run("/", "/tmp")
    expect(second.returncode == 2 and second.stderr.startswith("roofjump: unexpected argument '/tmp'"),
           f"a second FOLDER is refused: {second.returncode} {second.stderr!r}")


def verbose(args, screen, folder):
    """--verbose: the drivers, fonts and folder, then plays as usual"""
    write_game_folder(folder)
    game = Game(args.binary, screen, folder, ["--verbose"])
    try:
        game.window()
        said = "\n".join(game.errors())
        for line in (f"roofjump: playing in {os.path.realpath(folder)}",
                     "roofjump: video driver x11", "roofjump: audio driver ",
                     'roofjump: font "Times New Roman": '):
            expect(line in said, f"--verbose says {line!r}" + ("" if line in said else f": {said!r}"))
    finally:
        game.stop()


def named_folder(args, screen, folder):
    """roofjump FOLDER: plays with the pictures in FOLDER, started elsewhere"""
    mine = os.path.join(folder, "mine")
    elsewhere = os.path.join(folder, "elsewhere")
    os.mkdir(mine)
    os.mkdir(elsewhere)
    write_game_folder(mine)
    game = Game(args.binary, screen, elsewhere, ["--verbose", "../mine"])
    try:
        game.window()
        wait_for(lambda: screen.grab().at(5, 5) == ROOF, 5, "the roof of FOLDER")
        said = "\n".join(game.errors())
        line = f"roofjump: playing in {os.path.realpath(mine)}\n"
        expect(line in said + "\n", f"--verbose says {line!r}: {said!r}")
    finally:
        game.stop()


def geometry(screen, window):
    """The client area's left, top, width and height on screen."""
    return box_geometry(screen, window)


def frame_extents(screen, window):
    """The window manager's frame around a window: left, right, top, bottom."""
    out = screen.run("xprop", "-id", str(window), "_NET_FRAME_EXTENTS")
    numbers = re.findall(r"\d+", out.split("=")[-1]) if "=" in out else []
    return tuple(int(n) for n in numbers) if len(numbers) == 4 else None


def close_and_expect_exit(args, screen, game, window):
    screen.run(args.wm_close, str(window))
    try:
        code = game.proc.wait(5)
    except subprocess.TimeoutExpired:
        raise Failed("the program went on after its window was closed")
    expect(code == 0, f"closing the window ends the program (status {code}, said {game.errors()})")


def gauge_is_doubled(frame, left, top):
    """The meter's one-pixel black border at (480, 8) as 2 x 2 blocks, the
    white inside after it, in a frame scaled by 2 from (left, top)."""
    at = lambda x, y: frame.screen_at(left + x, top + y)
    return (at(960, 40) == at(961, 40) == BLACK and at(962, 40) == WHITE and
            at(1000, 16) == at(1000, 17) == BLACK and at(1000, 18) == WHITE and
            at(959, 40) != BLACK)


def small_screen(args, screen, folder):
    """An 800 x 600 screen with openbox: the whole window, frame and all, moves onto it"""
    write_game_folder(folder)
    game = Game(args.binary, screen, folder)
    try:
        window = game.window()
        extents = wait_for(lambda: frame_extents(screen, window), 5, "the frame's extents")
        left, right, top, bottom = extents
        # The window manager may place it in two steps: wait for it to settle.
        wait_for(lambda: geometry(screen, window)[0] + WIDTH + right == 800, 5,
                 "the frame at the screen's right edge")
        x, y, width, height = geometry(screen, window)
        expect((width, height) == (WIDTH, HEIGHT), f"the client area is still 639 x 475: {width} x {height}")
        expect(x - left >= 0 and y - top >= 0 and x + width + right <= 800 and
               y + height + bottom <= 600,
               f"the whole frame is on the screen: client at ({x}, {y}), frame {extents}")
        expect(x + width + right == 800 and y + height + bottom == 600,
               f"moved just enough: the frame touches the right and bottom edges ({x}, {y})")
        time.sleep(0.3)
        frame = screen.grab()
        expect(frame.screen_at(x + 5, y + 5) == ROOF, "the game draws in the moved window", screen)
        close_and_expect_exit(args, screen, game, window)
    finally:
        game.stop()


def scaled(args, screen, folder):
    """--scale 2 and the desktop's Xft.dpi: a window twice the size, every pixel doubled"""
    write_game_folder(folder)
    game = Game(args.binary, screen, folder, ["--scale", "2"])
    try:
        window = game.window()
        x, y, width, height = geometry(screen, window)
        expect((width, height) == (2 * WIDTH, 2 * HEIGHT),
               f"--scale 2 gives a 1278 x 950 client area: {width} x {height}")
        # Asked for at (442, 366), it moves just enough to fit 1280 x 1024.
        expect((x, y) == (1280 - 2 * WIDTH, 1024 - 2 * HEIGHT), f"and stands on the screen: ({x}, {y})")
        hints = screen.run("xprop", "-id", str(window), "WM_NORMAL_HINTS")
        expect("program specified maximum size: 1278 by 950" in hints,
               "the scaled window cannot be resized either")
        time.sleep(0.3)
        frame = screen.grab()
        expect(frame.screen_at(x + 10, y + 10) == ROOF and
               frame.screen_at(x + width - 1, y + height - 1) == ROOF,
               "the roof fills the whole window", screen)
        expect(gauge_is_doubled(frame, x, y), "the meter's pixels are 2 x 2 blocks", screen)
        close_and_expect_exit(args, screen, game, window)
    finally:
        game.stop()

    # The desktop asks for twice the size through Xft.dpi; --scale 1 wins.
    screen.run("xrdb", "-merge", input="Xft.dpi: 192\n")
    try:
        for options, size in (([], (2 * WIDTH, 2 * HEIGHT)), (["--scale", "1"], (WIDTH, HEIGHT))):
            game = Game(args.binary, screen, folder, options)
            try:
                window = game.window()
                got = geometry(screen, window)[2:]
                expect(got == size, f"Xft.dpi 192 with {options or 'no option'}: {got[0]} x {got[1]}")
            finally:
                game.stop()
    finally:
        screen.run("xrdb", "-remove", input="Xft.dpi: 192\n")


def full_screen(args, screen, folder):
    """Full screen under openbox: the frame scaled as far as it fits, centred on black"""
    write_game_folder(folder)
    game = Game(args.binary, screen, folder)
    try:
        window = game.window()
        left, _, top, _ = wait_for(lambda: frame_extents(screen, window), 5, "the frame's extents")
        x, y, _, _ = geometry(screen, window)
        expect((x - left, y - top) == (LEFT, TOP),
               f"on a large screen the frame stands exactly at (221, 183): ({x - left}, {y - top})")
        screen.run("wmctrl", "-i", "-r", str(window), "-b", "add,fullscreen")
        wait_for(lambda: geometry(screen, window) == (0, 0, 1280, 1024), 5,
                 "the window to fill the screen")
        # 1280 x 1024 takes the frame twice (1278 x 950), one column and 37 rows over.
        fx, fy = 1, 37

        def centred(frame):
            return (frame.screen_at(0, 500) == BLACK and frame.screen_at(1279, 500) == BLACK and
                    frame.screen_at(640, fy - 1) == BLACK and frame.screen_at(640, fy + 950) == BLACK and
                    frame.screen_at(fx, fy) == ROOF and frame.screen_at(fx + 1277, fy + 949) == ROOF)
        wait_for(lambda: centred(screen.grab()), 5, "the frame centred on black")
        frame = screen.grab()
        expect(centred(frame), "the frame is centred on black", screen)
        expect(gauge_is_doubled(frame, fx, fy), "and scaled by 2: the meter's pixels are 2 x 2 blocks",
               screen)

        # Back from full screen: its own size at its own place, fixed again.
        screen.run("wmctrl", "-i", "-r", str(window), "-b", "remove,fullscreen")
        def back():
            hints = screen.run("xprop", "-id", str(window), "WM_NORMAL_HINTS")
            return (geometry(screen, window) == (LEFT + left, TOP + top, WIDTH, HEIGHT) and
                    "program specified maximum size: 639 by 475" in hints)
        wait_for(back, 5, "the window back at its own size and place, and fixed again")
        expect(back(), "back from full screen, the window is 639 x 475 at its place and fixed again")
        time.sleep(0.3)
        frame = screen.grab()
        expect(frame.screen_at(LEFT + left + 5, TOP + top + 5) == ROOF and
               frame.screen_at(LEFT + left + WIDTH + 5, TOP + top + 5) != ROOF,
               "and shows the frame at its own size", screen)
        close_and_expect_exit(args, screen, game, window)
    finally:
        game.stop()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--wm-close", required=True)
    parser.add_argument("--artifacts", default=None, help="where to keep screens of failures")
    parser.add_argument("--only", default=None)
    args = parser.parse_args()
    args.binary = os.path.abspath(args.binary)
    args.wm_close = os.path.abspath(args.wm_close)
    for tool in ("Xvfb", "xdotool", "import", "xwininfo", "xprop", "openbox", "wmctrl", "xrdb"):
        if shutil.which(tool) is None:
            print(f"SKIP: {tool} is not installed (scripts/test.sh installs it)")
            return 77
    if args.artifacts:
        os.makedirs(args.artifacts, exist_ok=True)

    failures = 0
    for check in (no_display, options):
        print(check.__name__.replace("_", " "))
        try:
            check(args)
        except Failed as e:
            print(f"  FAIL {e}")
            failures += 1

    display = Display()
    try:
        screen = Screen(display, args.artifacts)
        for scenario in (whole_attempt, missing_roof, missing_wall2, verbose, named_folder,
                         no_fonts, boxes_belong, boxes_belong_under_openbox, long_message,
                         scaled):
            if args.only and args.only != scenario.__name__:
                continue
            print(scenario.__doc__.splitlines()[0])
            with tempfile.TemporaryDirectory(prefix="roofjump-e2e-") as folder:
                try:
                    scenario(args, screen, folder)
                except Failed as e:
                    print(f"  FAIL {e}")
                    failures += 1
    finally:
        display.close()

    # Screens of other sizes, some with a window manager.
    for scenario, size, wm in ((small_screen, "800x600", True), (full_screen, "1280x1024", True)):
        if args.only and args.only != scenario.__name__:
            continue
        print(scenario.__doc__.splitlines()[0])
        display = None
        with tempfile.TemporaryDirectory(prefix="roofjump-e2e-") as folder:
            try:
                display = Display(size)
                if wm:
                    display.start_window_manager()
                scenario(args, Screen(display, args.artifacts), folder)
            except Failed as e:
                print(f"  FAIL {e}")
                failures += 1
            finally:
                if display:
                    display.close()
    print("passed" if failures == 0 else f"{failures} scenario(s) failed")
    return 0 if failures == 0 else 1


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    sys.exit(main())
