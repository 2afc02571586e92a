#!/usr/bin/env python3
"""The real roofjump on a real (virtual) X display.

Starts its own Xvfb (no window manager, so the window lands exactly where the
game puts it), runs build/roofjump in a temporary folder of plain one-colour
pictures, strikes real keys with xdotool and reads the screen through Xlib
(a few milliseconds a read). A busy machine makes the game and the reads late,
never early: every check waits generously for a phase, reads the screen until
the phase has shown what it must, and knows when each read ran, so that it
only asks of a read what the game must have shown by then.

  desktop_test.py --binary build/roofjump --wm-close build/wm_close
"""

import argparse
import ctypes
import ctypes.util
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
CLIENT = (LEFT, TOP, WIDTH, HEIGHT)  # a read of the client area alone costs a quarter
BOX_TITLE = "roofjump"

# The test's pictures and sounds, and the colours to look for: one colour per
# picture file, so the screen says which file shows where.
with open(
    os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "test_pictures.json"),
    encoding="utf-8",
) as pictures_json:
    TEST_FILES = json.load(pictures_json)
COLOURS = {
    name: tuple(rgb)
    for name, rgb in {**TEST_FILES["pictureColours"], **TEST_FILES["gameColours"]}.items()
}
ROOF, WALL1, WALL2, STREET, LEG1, LEG2, BODY, SPACE, JUMP = (
    COLOURS[name]
    for name in ("ROOF", "WALL1", "WALL2", "STREET", "LEG1", "LEG2", "BODY", "SPACE", "JUMP")
)
RED, BLACK, WHITE = COLOURS["RED"], COLOURS["BLACK"], COLOURS["WHITE"]
KEY = tuple(TEST_FILES["key"])  # the sprites' see-through colour, in their bottom row
ERROR_ICON = (232, 17, 35)  # the error icon's disc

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
                f.write(
                    bmp24(
                        picture["width"],
                        picture["height"],
                        COLOURS[picture["colour"]],
                        picture.get("keyBottomRow", False),
                    )
                )
    sound = TEST_FILES["sounds"]
    frame_bytes = sound["channels"] * sound["bitsPerSample"] // 8
    for name in sound["files"]:
        if name not in leave_out:
            with wave.open(os.path.join(folder, name), "wb") as w:
                w.setnchannels(sound["channels"])
                w.setsampwidth(sound["bitsPerSample"] // 8)
                w.setframerate(sound["framesPerSecond"])
                w.writeframes(bytes(sound["frames"] * frame_bytes))


class XImage(ctypes.Structure):
    """Xlib's XImage, as far as a read of the screen needs it."""

    _fields_ = [
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int),
        ("data", ctypes.c_void_p),
        ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int),
        ("red_mask", ctypes.c_ulong),
        ("green_mask", ctypes.c_ulong),
        ("blue_mask", ctypes.c_ulong),
    ]


class ScreenReader:
    """The whole screen of a display, read with XGetImage over a connection
    kept open: a few milliseconds a read, where a program started for every
    read (ImageMagick's import) takes half a second or more on a busy machine,
    too slow for a phase of the game that shows for a second."""

    def __init__(self, name):
        x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        for call in ("XDefaultRootWindow", "XDisplayWidth", "XDisplayHeight"):
            getattr(x, call).restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XDisplayWidth.argtypes = x.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XGetImage.restype = ctypes.POINTER(XImage)
        x.XGetImage.argtypes = [
            ctypes.c_void_p,
            ctypes.c_ulong,
            ctypes.c_int,
            ctypes.c_int,
            ctypes.c_uint,
            ctypes.c_uint,
            ctypes.c_ulong,
            ctypes.c_int,
        ]
        x.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x = x
        self.connection = x.XOpenDisplay(name.encode())
        if not self.connection:
            raise Failed(f"cannot open the display {name} to read it")
        self.root = x.XDefaultRootWindow(self.connection)
        self.width = x.XDisplayWidth(self.connection, 0)
        self.height = x.XDisplayHeight(self.connection, 0)

    def read(self, region=None):
        """A part of the screen (left, top, width, height; all of it when
        None), as its width, height, (r, g, b) bytes row by row, left and
        top."""
        left, top, width, height = region or (0, 0, self.width, self.height)
        all_planes, z_pixmap = (1 << 64) - 1, 2
        image = self.x.XGetImage(
            self.connection, self.root, left, top, width, height, all_planes, z_pixmap
        )
        if not image:
            raise Failed("XGetImage read nothing")
        try:
            i = image.contents
            # Xvfb's 24-bit screens: four bytes a pixel, blue first.
            if (i.bits_per_pixel, i.byte_order, i.bytes_per_line, i.red_mask, i.blue_mask) != (
                32,
                0,
                4 * width,
                0xFF0000,
                0xFF,
            ):
                raise Failed(f"a screen of {i.bits_per_pixel} bits a pixel in an unknown order")
            bgrx = ctypes.string_at(i.data, i.bytes_per_line * height)
        finally:
            self.x.XDestroyImage(image)
        rgb = bytearray(width * height * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = bgrx[2::4], bgrx[1::4], bgrx[0::4]
        return width, height, bytes(rgb), left, top

    def close(self):
        if self.connection:
            self.x.XCloseDisplay(self.connection)
            self.connection = None


class Display:
    """An Xvfb of our own, on a display number it picks itself."""

    def __init__(self, size="1280x1024"):
        self.wm = None
        self.reader = None
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(
            [
                "Xvfb",
                "-displayfd",
                str(write_end),
                "-noreset",
                "-nolisten",
                "tcp",
                "-screen",
                "0",
                size + "x24",
            ],
            pass_fds=(write_end,),
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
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

    def read_screen(self, region=None):
        if self.reader is None:
            self.reader = ScreenReader(self.name)
        return self.reader.read(region)

    def close(self):
        if self.wm:
            self.wm.close()
        # Before the server goes: Xlib ends the program when its server vanishes.
        if self.reader:
            self.reader.close()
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
        result = subprocess.run(
            list(args),
            env=self.display.env,
            capture_output=True,
            text=True,
            timeout=30,
            input=input,
        )
        if check and result.returncode != 0:
            raise Failed(f"{' '.join(args)} failed: {result.stderr.strip()}")
        return result.stdout

    def grab(self, region=None):
        """The whole screen, or a region of it (left, top, width, height), as
        rows of (r, g, b), read in one go, with the moments the read began and
        ended: it shows the screen at some moment between them."""
        began = time.monotonic()
        frame = Frame(*self.display.read_screen(region))
        frame.began, frame.ended = began, time.monotonic()
        self.last = frame
        return frame

    def save_last(self, why):
        if self.artifacts and getattr(self, "last", None):
            self.shots += 1
            path = os.path.join(self.artifacts, f"{self.shots:02d}-{why}.ppm")
            with open(path, "wb") as f:
                f.write(b"P6\n%d %d\n255\n" % (self.last.width, self.last.height))
                f.write(self.last.pixels)
            print(f"    screen saved to {path}")

    def windows(self, name, visible_only=False, pid=None):
        args = (
            ["xdotool", "search", "--all"]
            + (["--onlyvisible"] if visible_only else [])
            + (["--pid", str(pid)] if pid else [])
            + ["--name", name]
        )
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
        start = ((y - frame.top) * frame.width + x0 - frame.left) * 3
        row = frame.pixels[start : start + (x1 - x0) * 3]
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
    """What a read found on the screen: `width` x `height` pixels from
    (`left`, `top`) on."""

    def __init__(self, width, height, pixels, left=0, top=0):
        self.width, self.height, self.pixels = width, height, pixels
        self.left, self.top = left, top
        self.began = self.ended = None  # when the grab that read it ran (time.monotonic())

    def at(self, x, y):
        """A pixel of the game window's client area."""
        return self.screen_at(LEFT + x, TOP + y)

    def screen_at(self, x, y):
        """A pixel of the screen; None where the read did not reach."""
        if not (0 <= x - self.left < self.width and 0 <= y - self.top < self.height):
            return None
        i = ((y - self.top) * self.width + x - self.left) * 3
        return tuple(self.pixels[i : i + 3])

    def find_box(self, colour, x0=0, y0=0, x1=WIDTH, y1=HEIGHT):
        """The top-left and bottom-right of `colour` within the client area."""
        box = colour_bounds(self, colour, LEFT + x0, TOP + y0, LEFT + x1, TOP + y1)
        return None if box is None else (box[0] - LEFT, box[1] - TOP, box[2] - LEFT, box[3] - TOP)

    def screen_bounds(self, colour):
        """The top-left and bottom-right of `colour` anywhere on the screen."""
        return colour_bounds(
            self, colour, self.left, self.top, self.left + self.width, self.top + self.height
        )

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
    """build/roofjump, started in a folder of its own and playing there, as a
    player who keeps their own pictures does: the build's assets beside the
    program are there, and the game's files in the folder win over them.
    With `name_folder` the folder is named as its FOLDER too."""

    def __init__(self, binary, screen, folder, options=(), env=None, name_folder=False):
        self.screen = screen
        self.log = open(os.path.join(folder, "stderr.txt"), "w+")
        self.proc = subprocess.Popen(
            [binary, *options, *([folder] if name_folder else [])],
            cwd=folder,
            env={**screen.display.env, **(env or {})},
            stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL,
            stderr=self.log,
        )
        self.started = time.monotonic()

    def elapsed(self):
        return time.monotonic() - self.started

    def window(self, timeout=30):
        """The game window, once shown: on a busy machine, start-up can take
        seconds."""
        try:
            return wait_for(
                lambda: (self.screen.windows("^" + CAPTION + "$", True, self.proc.pid) or [None])[
                    0
                ],
                timeout,
                "the game window to show",
            )
        except Failed as e:
            code = self.proc.poll()
            hidden = self.screen.windows("^" + CAPTION + "$", False, self.proc.pid)
            raise Failed(
                f"{e} ({'still running' if code is None else f'ended with {code}'}, "
                f"windows not shown {hidden}, said {self.errors()})"
            )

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
        wait_for(
            lambda: not self.screen.windows("^(" + CAPTION + "|" + BOX_TITLE + ")$"),
            10,
            "the windows of the last run to go",
        )


def wait_for(probe, timeout, what, every=0.1):
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failed(f"gave up waiting for {what}")
        time.sleep(every)


def grab_until(screen, done, timeout, every=0.05, region=None):
    """Screens (or a region) read one after another until one is `done` or
    `timeout` seconds have passed; every one of them, the last one last."""
    deadline = time.monotonic() + timeout
    frames = [screen.grab(region)]
    while not done(frames[-1]) and time.monotonic() < deadline:
        time.sleep(every)
        frames.append(screen.grab(region))
    return frames


def read_times(frames, since):
    """When each read ran, in seconds after `since`, for a message."""
    return "; read at " + ", ".join(f"{f.began - since:.2f}-{f.ended - since:.2f}" for f in frames)


def drain_ticks(seconds):
    """The most drain ticks (one every 250 ms) that fit in `seconds`."""
    return int(max(0.0, seconds) / 0.25) + 1


def bar_px(value):
    """The meter's black bar at a value, as the game draws it."""
    return max(0, 152 * value // 100 - 1)


def sleep_until(game, seconds):
    time.sleep(max(0.0, seconds - game.elapsed()))


def expect(condition, what, screen=None):
    if not condition:
        if screen:
            screen.save_last(what.split(":")[0].replace(" ", "-")[:40])
        raise Failed(what)
    print(f"  ok  {what}")


def check_window(screen, window):
    """The game window's place, size and caption, as X tells them."""
    info = screen.run("xwininfo", "-id", str(window))
    expect(
        f"Absolute upper-left X:  {LEFT}" in info and f"Absolute upper-left Y:  {TOP}" in info,
        "the client area stands at (221, 183)",
    )
    expect(
        f"Width: {WIDTH}" in info and f"Height: {HEIGHT}" in info,
        "the client area is 639 x 475",
    )
    expect(
        screen.run("xdotool", "getwindowname", str(window)).rstrip("\n") == CAPTION,
        "the caption is the game's",
    )
    hints = screen.run("xprop", "-id", str(window), "WM_NORMAL_HINTS")
    expect(
        "program specified minimum size: 639 by 475" in hints
        and "program specified maximum size: 639 by 475" in hints,
        "the window cannot be resized",
    )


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
        # The walk first, while it lasts: at some step of the table, then
        # further on a second later. The first frame shows him at most a step
        # in (ticks missed while the program started are not made up), seven
        # steps of 500 ms from the edge: a screen read as soon as the window
        # has been drawn finds him on the way.
        frame = grab_until(screen, lambda f: f.body() is not None, 3, region=CLIENT)[-1]
        first = frame.body()
        expect(
            first is not None and first[0] in WALK_BODY_LEFTS and first[0] < 180,
            f"the body walks in from the left: {first}" + read_times([frame], game.started),
            screen,
        )
        expect(frame.at(5, 5) == ROOF, "the roof is the backdrop", screen)
        time.sleep(1.0)
        second = screen.grab(CLIENT).body()
        expect(
            second is not None and second[0] in WALK_BODY_LEFTS and second[0] > first[0],
            f"a second later he has walked on: {first} -> {second}",
            screen,
        )

        check_window(screen, window)

        # The edge: the body stops at (180, 104) and the prompt shows.
        wait_for(lambda: screen.grab(CLIENT).body() == (180, 104), 8, "the body at the roof's edge")
        time.sleep(0.3)
        frame = screen.grab(CLIENT)
        expect(frame.at(312 + 70, 24 + 60) == SPACE, "the tap-space prompt shows", screen)
        expect(
            frame.at(480, 8) == BLACK and frame.at(632, 24) == BLACK and frame.at(600, 12) == WHITE,
            "the meter is drawn, empty",
            screen,
        )

        # Charging: space taps fill the meter to 100; then it drains by itself.
        screen.focus(window)
        screen.keys(*(["space"] * 150), delay_ms=10)
        tapped = time.monotonic()
        time.sleep(0.1)
        frame = screen.grab(CLIENT)
        full = frame.gauge_bar_px()
        # Full is 151 px; each drain tick since the last tap takes a point
        # (1.5 px): one at most when the screen is read at once, more when
        # the read is slow.
        lowest = min(148, bar_px(100 - drain_ticks(frame.ended - tapped + 0.05)))
        expect(
            lowest <= full <= 151,
            f"150 fast space taps fill the meter: bar {full} px "
            f"(at least {lowest})" + read_times([frame], tapped),
            screen,
        )
        expect(frame.at(312 + 70, 24 + 60) == JUMP, "at 100 the jump prompt shows", screen)
        time.sleep(2.0)
        later = screen.grab(CLIENT)
        drained = later.gauge_bar_px()
        # Four points a second; no more than fit between the two reads.
        most = max(20, bar_px(100) - bar_px(100 - drain_ticks(later.ended - frame.began)))
        expect(
            full - most <= drained <= full - 5,
            f"two seconds later the meter has drained: {full} -> {drained} px"
            + read_times([frame, later], frame.began),
            screen,
        )

        # The jump key: the meter goes, the hero crouches and flies the arc.
        pressed = time.monotonic()
        screen.keys("j")
        released = time.monotonic()
        # He crouches at the first arc tick and flies on at every 250 ms tick
        # until the fall: read the screen from the second tick, 500 ms after
        # the key at the soonest, until he is at a point of the arc with his
        # legs in the window (all but the last point), or gone.

        def legs_in_view(at):
            return at in ARC[1:] and at[1] + 190 < HEIGHT

        time.sleep(max(0.0, pressed + 0.5 - time.monotonic()))
        flight = grab_until(
            screen,
            lambda f: f.body() not in ((180, 104), ARC[0], ARC[-1]) or legs_in_view(f.body()),
            5,
            region=CLIENT,
        )
        path = [f.body() for f in flight]
        on_arc = [f for f in flight if f.body() in ARC[1:]]
        expect(
            on_arc and all(at in [(180, 104), *ARC, None] for at in path),
            f"the body flies along the arc: {path}" + read_times(flight, pressed),
            screen,
        )
        expect(on_arc[-1].at(600, 12) == ROOF, "the meter is hidden", screen)
        legs = [
            (f.at(x + 30, y + 190), f.at(x + 100, y + 190))
            for f in on_arc
            for x, y in [f.body()]
            if legs_in_view((x, y))
        ]
        expect(
            legs and all(seen == (LEG1, LEG2) for seen in legs),
            f"the legs follow the body: {legs}",
            screen,
        )

        # The fall: only the two wall frames, turn and turn about, no sprites,
        # from its first frame (2 s after the key at the soonest) until the
        # landing (8.8 s after it at the soonest). The frames take turns
        # every 300 ms at first, faster later: read the screen until both
        # have shown, and judge only the reads that ended before the landing
        # could have come.
        time.sleep(max(0.0, pressed + 2.0 - time.monotonic()))
        landing_earliest = pressed + 8.8
        fall = grab_until(
            screen, lambda f: f.at(5, 5) != ROOF, landing_earliest - time.monotonic(), region=CLIENT
        )[-1:]
        while fall and fall[-1].ended < landing_earliest:
            if {f.at(5, 5) for f in fall} == {WALL1, WALL2} and time.monotonic() > released + 4.8:
                break
            time.sleep(0.05)
            fall.append(screen.grab(CLIENT))
        fall = [f for f in fall if f.ended < landing_earliest]
        seen = {f.at(5, 5) for f in fall}
        expect(
            seen == {WALL1, WALL2},
            f"the fall shows both wall frames and nothing else: {seen}" + read_times(fall, pressed),
            screen,
        )
        expect(all(f.body() is None for f in fall), "the hero is gone during the fall", screen)

        # The landing, 8.8 s after the key: the street and the red score box.
        # It came after the last read that did not show it began.
        reads = fall + grab_until(
            screen,
            lambda f: f.at(5, 5) == STREET,
            released + 14 - time.monotonic(),
            every=0.1,
            region=CLIENT,
        )
        if reads[-1].at(5, 5) != STREET:
            raise Failed("gave up waiting for the landing")
        landed_after = (reads[-2].began if len(reads) > 1 else released) - released
        landed_by = reads[-1].ended - released
        time.sleep(0.5)
        frame = screen.grab(CLIENT)
        box = frame.find_box(RED, 250, 200, 639, 475)
        expect(
            box is not None and box[:2] == (264, 216),
            f"the red score box stands at (264, 216): {box}",
            screen,
        )
        width, height = box[2] - box[0] + 1, box[3] - box[1] + 1
        expect(
            140 <= width <= 150 and height == 107,
            f"it is three digits wide and one line high: {width} x {height}",
            screen,
        )
        ink = frame.find_box(BLACK, 264, 216, 264 + width, 216 + height)
        expect(ink is not None, "the score is written in black", screen)
        expect(
            landed_after < 11.0 and landed_by > 8.0,
            f"the landing came {landed_after:.1f} to {landed_by:.1f} s after the key",
        )

        # The restart, three seconds later: the roof, no score, the walk again.
        wait_for(lambda: screen.grab(CLIENT).at(5, 5) == ROOF, 6, "the restart")
        time.sleep(0.3)
        frame = screen.grab(CLIENT)
        expect(frame.find_box(RED, 250, 200, 639, 475) is None, "the score box is gone", screen)
        expect(
            frame.at(600, 16) == WHITE and frame.gauge_bar_px() == 0,
            "the meter is back, empty",
            screen,
        )
        restart_body = frame.body()
        expect(
            restart_body is None or restart_body[0] < 180,
            f"the hero walks in again: {restart_body}",
            screen,
        )

        # Closing the window ends the program at once.
        screen.run(args.wm_close, str(window))
        try:
            code = game.proc.wait(5)
        except subprocess.TimeoutExpired:
            raise Failed("the program went on after its window was closed")
        expect(
            code == 0, f"closing the window ends the program (status {code}, said {game.errors()})"
        )
        expect(game.errors() == [], f"a whole attempt says nothing on stderr: {game.errors()}")
    finally:
        game.stop()


def reduced_motion(args, screen, folder):
    """--reduce-motion: no second of the fall shows more than three backdrops"""
    write_game_folder(folder)
    game = Game(args.binary, screen, folder, ["--reduce-motion"])
    try:
        window = game.window()
        wait_for(lambda: screen.grab(CLIENT).body() == (180, 104), 8, "the body at the roof's edge")
        screen.focus(window)
        screen.keys("j")
        released = time.monotonic()
        # One pixel of the backdrop, read as often as the screen lets us, from
        # the arc to the landing (8.8 s after the key at the soonest).
        reads = grab_until(
            screen,
            lambda f: f.at(5, 5) == STREET,
            released + 14 - time.monotonic(),
            every=0.005,
            region=(LEFT + 5, TOP + 5, 1, 1),
        )
        backdrops = [f.at(5, 5) for f in reads]
        expect(backdrops[-1] == STREET, "the fall ends in the street", screen)
        # Each change of the backdrop (the roof to the first wall, wall to wall,
        # the last wall to the street) came after the read before it began
        # and before its own read ended.
        changes = [
            (reads[i - 1].began, reads[i].ended)
            for i in range(1, len(reads))
            if backdrops[i] != backdrops[i - 1]
        ]
        expect(
            set(backdrops) <= {ROOF, WALL1, WALL2, STREET} and len(changes) >= 8,
            f"the walls take turns: {len(changes)} changes of the backdrop",
            screen,
        )
        gaps = sorted(b.began - a.began for a, b in zip(reads, reads[1:]))
        expect(gaps[len(gaps) // 2] < 0.05, f"the screen was read often: {gaps[len(gaps) // 2]} s")
        # No four changes within one second, however late each read saw them.
        crowded = [i for i in range(len(changes) - 3) if changes[i + 3][1] - changes[i][0] < 1.0]
        expect(
            not crowded,
            "no second of the fall shows more than three backdrops: "
            + ", ".join(f"{a - released:.2f}-{b - released:.2f}" for a, b in changes),
            screen,
        )
        time.sleep(0.3)
        box = screen.grab(CLIENT).find_box(RED, 250, 200, 639, 475)
        expect(box is not None and box[:2] == (264, 216), f"the score box shows: {box}", screen)
    finally:
        game.stop()


def missing_roof(args, screen, folder):
    """A missing ROOF.bmp: the box first, the window when it is closed."""
    write_game_folder(folder, leave_out=("ROOF.bmp",))
    game = Game(args.binary, screen, folder)
    try:
        box = wait_for(lambda: (game.boxes() or [None])[0], 15, "the error box")
        expect(
            not screen.windows("^" + CAPTION + "$", True, game.proc.pid),
            "the game window waits behind the box",
        )
        geometry = screen.run("xwininfo", "-id", str(box))
        bx = int(geometry.split("Absolute upper-left X:")[1].split()[0])
        by = int(geometry.split("Absolute upper-left Y:")[1].split()[0])
        # Read until it has been painted, a while on a busy machine.
        frame = grab_until(screen, lambda f: f.screen_at(bx + 36, by + 24) == ERROR_ICON, 5)[-1]
        icon = frame.screen_at(bx + 36, by + 24)
        expect(
            icon == ERROR_ICON, f"the box shows the red error icon: {icon} at {bx}, {by}", screen
        )

        # The walk goes on unseen; close the box after it has ended.
        sleep_until(game, 5.5)
        screen.focus(box)
        screen.keys("Return")
        window = game.window()
        # Read once it has been drawn, a while on a busy machine.
        frame = grab_until(screen, lambda f: f.body() is not None, 5)[-1]
        expect(
            frame.body() == (180, 104),
            f"the window shows the hero already at the edge: {frame.body()}",
            screen,
        )
        expect(
            frame.at(5, 5) not in (ROOF, WALL1, WALL2, STREET, (240, 240, 240)),
            "the backdrop is the built-in picture",
            screen,
        )
        time.sleep(1.0)
        expect(
            screen.grab().body() == (180, 104),
            "the enter that closed the box does not make him jump",
            screen,
        )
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
    return tuple(
        int(info.split(label)[1].split()[0])
        for label in ("Absolute upper-left X:", "Absolute upper-left Y:", "Width:", "Height:")
    )


def box_rows(frame, geometry, first, last):
    """The pixels of rows first..last (from the box's top) of a box, as bytes."""
    left, top, width, _ = geometry
    rows = []
    for y in range(top + first, top + last):
        start = ((y - frame.top) * frame.width + left - frame.left) * 3
        rows.append(frame.pixels[start : start + width * 3])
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
        expect(
            counts == [1] * 6 and game.boxes() == [box],
            f"one box for the one message, every half second of 3 s: {counts}",
        )

        # The box counts: the message stays, the line under it changes, and
        # the box is on top of the game window.
        geometry = box_geometry(screen, box)
        before = screen.grab()
        time.sleep(1.0)
        after = screen.grab()
        expect(box_geometry(screen, box) == geometry, f"the box keeps its size: {geometry}")
        expect(
            after.screen_at(geometry[0] + 36, geometry[1] + 24) == ERROR_ICON,
            "the box is in front, its icon showing",
            screen,
        )
        expect(
            box_rows(before, geometry, 20, 34) == box_rows(after, geometry, 20, 34),
            "the message's first line stays as it is",
            screen,
        )
        body = geometry[3] - 44  # the white part, above the button's footer
        expect(
            box_rows(before, geometry, 34, body) != box_rows(after, geometry, 34, body),
            "the line under the message changes as the count rises",
            screen,
        )
        expect(after.at(5, 5) == WALL1, "the backdrop stays on the first wall frame", screen)
        expect(
            game.proc.poll() is None and screen.windows("^" + CAPTION + "$", True, game.proc.pid),
            "the game is still running",
        )

        # Closed, the box's message opens a new one at the next failing tick.
        screen.focus(box)
        screen.keys("Return")
        again = wait_for(
            lambda: [b for b in game.boxes() if b != box], 5, "a new box after the first was closed"
        )
        expect(
            len(again) == 1 and box not in game.boxes(),
            f"the closed box is gone and one new box shows the message: {again}",
        )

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
        self.proc = subprocess.Popen(
            ["openbox", "--sm-disable"],
            env=display.env,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        wait_for(
            lambda: "window id" in self.root("_NET_SUPPORTING_WM_CHECK"), 15, "openbox to manage"
        )

    def root(self, *args):
        return subprocess.run(
            ["xprop", "-root", *args],
            env=self.display.env,
            capture_output=True,
            text=True,
            timeout=30,
        ).stdout

    def close(self):
        stop(self.proc)
        # It leaves its mark on the root window: later programs see no manager.
        self.root("-remove", "_NET_SUPPORTING_WM_CHECK")


def focused(screen):
    """The window with the keyboard; 0 for none (as just after its window closed)."""
    said = screen.run("xdotool", "getwindowfocus", check=False).split()
    return int(said[0]) if said and said[0].isdigit() else 0


# _MOTIF_WM_HINTS, as the game asks for its frames: the functions and the
# decorations are given, the functions are move and close, the decorations a
# border, a title and a menu, with no minimise or maximise button.
MOTIF_FRAME = "0x3, 0x24, 0x1a, 0x0, 0x0"


def frame_asked(screen, window, window_manager):
    """The frame the game asks for a window and, under openbox, what openbox
    then allows: close and move, never resize or maximise. Openbox honours the
    move and resize of the ask but not its minimise, and shows a minimise
    button whatever a normal window or a dialog asks."""
    motif = screen.run("xprop", "-id", str(window), "_MOTIF_WM_HINTS")
    expect(
        motif.strip().endswith(f"= {MOTIF_FRAME}"),
        f"{hex(window)} asks for a frame to move and close it, no more: {motif.strip()!r}",
    )
    if not window_manager:
        return

    def allowed():
        said = screen.run("xprop", "-id", str(window), "_NET_WM_ALLOWED_ACTIONS")
        return said if "_NET_WM_ACTION_CLOSE" in said else None

    actions = wait_for(allowed, 5, "openbox to say what it allows")
    expect(
        "_NET_WM_ACTION_MOVE" in actions
        and not any(
            f"_NET_WM_ACTION_{action}" in actions
            for action in ("RESIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT")
        ),
        f"openbox lets {hex(window)} be moved and closed, not resized or maximised: {actions!r}",
    )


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
        props = screen.run(
            "xprop", "-id", str(first), "WM_TRANSIENT_FOR", "_NET_WM_STATE", "_NET_WM_WINDOW_TYPE"
        )
        expect(
            f"WM_TRANSIENT_FOR(WINDOW): window id # {hex(window)}" in props,
            f"the box is transient for the game window {hex(window)}: {props!r}",
        )
        expect(
            "_NET_WM_STATE_MODAL" in props and "_NET_WM_WINDOW_TYPE_DIALOG" in props,
            f"a modal dialog: {props!r}",
        )
        for framed in (window, first):
            frame_asked(screen, framed, window_manager)
        star = screen.run("xprop", "-id", str(window), "_NET_WM_ICON")
        icon = screen.run("xprop", "-id", str(first), "_NET_WM_ICON")
        expect(
            icon.startswith("_NET_WM_ICON(CARDINAL) = ")
            and icon.split("=", 1)[1] == star.split("=", 1)[1],
            f"the box carries the game window's icon: {icon[:60]!r}",
        )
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
        expect(
            focused(screen) == second and sorted(game.boxes()) == sorted([first, second]),
            f"the counted box leaves the keyboard with the second: {focused(screen)}",
        )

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
        expect(
            now == window or now in game.boxes(),
            f"then the game window or the box of the next tick has it: {now}",
        )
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
            # Read once it has been painted, a while on a busy machine.
            geometry = box_geometry(screen, box)
            icon = (geometry[0] + 36, geometry[1] + 24)
            painted = grab_until(screen, lambda f: f.screen_at(*icon) == ERROR_ICON, 5)[-1]
            gaps = text_lines(painted, geometry)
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
        expect(
            box == (264, 216, 264 + 143, 216 + 106),
            f"the red score box stands at (264, 216), 144 x 107, as with the real face: {box}",
            screen,
        )
        ink = frame.find_box(BLACK, 264, 216, 264 + 144, 216 + 107)
        expect(
            ink is not None and ink[2] - ink[0] > 100,
            f"the score is written across it in black: {ink}",
            screen,
        )
        wait_for(lambda: screen.grab().at(5, 5) == ROOF, 6, "the restart")
        expect(game.proc.poll() is None, "the game plays on after the landing")

        close_and_expect_exit(args, screen, game, window)
        said = game.errors()
        expect(
            said == ['roofjump: no font for "Times New Roman"; using the built-in face'],
            f"stderr holds the one line about the missing face: {said}",
        )
    finally:
        game.stop()


def no_display(args):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    result = subprocess.run(
        [args.binary], env=env, capture_output=True, text=True, timeout=30, stdin=subprocess.DEVNULL
    )
    lines = result.stderr.splitlines()
    expect(result.returncode != 0, f"with no display it exits with a failure ({result.returncode})")
    expect(
        len(lines) == 1 and lines[0].startswith("roofjump: cannot open a window: "),
        f"and says so in one line: {lines}",
    )


def options(args):
    def run(*options):
        return subprocess.run(
            [args.binary, *options],
            capture_output=True,
            text=True,
            timeout=30,
            stdin=subprocess.DEVNULL,
        )

    version = run("--version")
    expect(
        version.returncode == 0
        and re.fullmatch(r"roofjump \d+\.\d+\.\d+\n.*MIT licence.*\n", version.stdout),
        f"--version prints the version: {version.stdout!r}",
    )
    usage = run("--help")
    expect(
        usage.returncode == 0 and usage.stdout.startswith("Usage: roofjump"),
        f"--help prints the usage: {usage.stdout[:40]!r}",
    )
    wrong = run("--bogus")
    expect(
        wrong.returncode == 2
        and wrong.stdout == ""
        and wrong.stderr.startswith("roofjump: unknown option '--bogus'"),
        f"an unknown option is refused: {wrong.returncode} {wrong.stderr!r}",
    )
    bad_scale = run("--scale", "0")
    expect(
        bad_scale.returncode == 2
        and bad_scale.stderr.startswith(
            "roofjump: invalid factor '0' for --scale (a whole number from 1 to 8)\n"
        ),
        f"a bad --scale is refused: {bad_scale.returncode} {bad_scale.stderr!r}",
    )
    # A FOLDER that is no folder stops it before any window, display or not.
    for folder, said in (
        ("no-such-folder", "roofjump: no such folder: 'no-such-folder'\n"),
        (args.binary, f"roofjump: not a folder: '{args.binary}'\n"),
    ):
        refused = run(folder)
        expect(
            refused.returncode == 2 and refused.stderr == said,
            f"FOLDER {folder} is refused: {refused.returncode} {refused.stderr!r}",
        )
    second = run("/", "/tmp")
    expect(
        second.returncode == 2 and second.stderr.startswith("roofjump: unexpected argument '/tmp'"),
        f"a second FOLDER is refused: {second.returncode} {second.stderr!r}",
    )


def verbose(args, screen, folder):
    """--verbose: the folder and why, the drivers and fonts, then plays as usual"""
    write_game_folder(folder)
    game = Game(args.binary, screen, folder, ["--verbose"])
    try:
        game.window()
        said = "\n".join(game.errors()) + "\n"
        for line in (
            f"roofjump: playing in {os.path.realpath(folder)} (the folder it was started in, "
            "which holds LEG2.bmp)\n",
            "roofjump: video driver x11",
            "roofjump: audio driver ",
            'roofjump: font "Times New Roman": ',
        ):
            expect(
                line in said, f"--verbose says {line!r}" + ("" if line in said else f": {said!r}")
            )
    finally:
        game.stop()


def named_folder(args, screen, folder):
    """roofjump FOLDER: plays with the pictures in FOLDER, started elsewhere"""
    mine = os.path.join(folder, "mine")
    elsewhere = os.path.join(folder, "elsewhere")
    os.mkdir(mine)
    os.mkdir(elsewhere)
    write_game_folder(mine)
    # Started among pictures of its own, FOLDER still wins.
    write_game_folder(elsewhere, leave_out=("LEG2.bmp",))
    game = Game(args.binary, screen, elsewhere, ["--verbose", "../mine"])
    try:
        game.window()
        wait_for(lambda: screen.grab().at(5, 5) == ROOF, 5, "the roof of FOLDER")
        said = "\n".join(game.errors())
        line = f"roofjump: playing in {os.path.realpath(mine)} (named on the command line)\n"
        expect(line in said + "\n", f"--verbose says {line!r}: {said!r}")
    finally:
        game.stop()


def build_assets(args, screen, folder):
    """A build started without FOLDER where none of the game's files is: plays with
    the assets beside it"""
    assets = os.path.join(os.path.dirname(args.binary), "assets")
    if not os.path.isdir(assets):
        raise Failed(f"no {assets} beside the program to play with")
    # Files that are not the game's, one named nearly as one of them.
    for name in ("notes.txt", "ROOF.bmp.bak"):
        with open(os.path.join(folder, name), "w") as f:
            f.write("not a picture")
    game = Game(args.binary, screen, folder, ["--verbose"])
    try:
        game.window()
        time.sleep(1.0)  # a picture it cannot open would have its box by now
        expect(not game.boxes(), "no error box: every picture is found")
        said = game.errors()
        line = (
            f"roofjump: playing in {os.path.realpath(assets)} (the game's own, since the folder "
            "it was started in holds none of its files)"
        )
        expect(line in said, f"--verbose says {line!r}" + ("" if line in said else f": {said!r}"))
        logged = [s for s in said if ": error: " in s]
        expect(not logged, f"and logs no error: {logged!r}")
    finally:
        game.stop()


def one_picture(args, screen, folder):
    """A build started where only SPACE.bmp is: plays there, and shows the boxes for
    the files that folder lacks"""
    write_game_folder(folder)
    for name in os.listdir(folder):
        if name != "SPACE.bmp":
            os.remove(os.path.join(folder, name))
    os.rename(os.path.join(folder, "SPACE.bmp"), os.path.join(folder, "space.BMP"))
    game = Game(args.binary, screen, folder, ["--verbose"])
    try:
        # Start-up's first picture is the first it lacks: its box comes before the window.
        wait_for(lambda: game.boxes(), 15, "the box of the missing LEG2.bmp")
        said = wait_for(lambda: [s for s in game.errors() if ": error: " in s], 5, "an error line")
        leg2 = os.path.join(os.path.realpath(folder), "LEG2.bmp")
        expect(
            said
            == [f'roofjump: {leg2}: error: Cannot open file "{leg2}". No such file or directory'],
            f"the box is the missing LEG2.bmp's: {said!r}",
        )
        line = (
            f"roofjump: playing in {os.path.realpath(folder)} (the folder it was started in, "
            "which holds space.BMP)"
        )
        expect(line in game.errors(), f"--verbose says {line!r}: {game.errors()!r}")
    finally:
        game.stop()


def verbose_errors(args, screen, folder):
    """--verbose writes each error with its file and the reason behind the box's text"""
    write_game_folder(folder)
    roof = os.path.join(folder, "ROOF.bmp")
    with open(roof, "wb") as f:
        f.write(b"GIF89a" + bytes(64))  # a picture, but no bitmap
    game = Game(args.binary, screen, folder, ["--verbose"])
    try:
        wait_for(lambda: game.boxes(), 15, "the error box of ROOF.bmp")
        line = (
            f"roofjump: {os.path.realpath(roof)}: error: Bitmap image is not valid "
            '(file starts with bytes 0x47 0x49, not "BM")'
        )
        said = wait_for(lambda: [s for s in game.errors() if ": error: " in s], 5, "an error line")
        expect(said == [line], f"stderr names the file and the reason: {said!r}")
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
    return (
        at(960, 40) == at(961, 40) == BLACK
        and at(962, 40) == WHITE
        and at(1000, 16) == at(1000, 17) == BLACK
        and at(1000, 18) == WHITE
        and at(959, 40) != BLACK
    )


def small_screen(args, screen, folder):
    """An 800 x 600 screen with openbox: the whole window, frame and all, moves onto it"""
    write_game_folder(folder)
    game = Game(args.binary, screen, folder)
    try:
        window = game.window()
        extents = wait_for(lambda: frame_extents(screen, window), 5, "the frame's extents")
        left, right, top, bottom = extents
        # The window manager may place it in two steps: wait for it to settle.
        wait_for(
            lambda: geometry(screen, window)[0] + WIDTH + right == 800,
            5,
            "the frame at the screen's right edge",
        )
        x, y, width, height = geometry(screen, window)
        expect(
            (width, height) == (WIDTH, HEIGHT),
            f"the client area is still 639 x 475: {width} x {height}",
        )
        expect(
            x - left >= 0
            and y - top >= 0
            and x + width + right <= 800
            and y + height + bottom <= 600,
            f"the whole frame is on the screen: client at ({x}, {y}), frame {extents}",
        )
        expect(
            x + width + right == 800 and y + height + bottom == 600,
            f"moved just enough: the frame touches the right and bottom edges ({x}, {y})",
        )
        # Moved, it draws again: read until it has, a while on a busy machine.
        frame = grab_until(screen, lambda f: f.screen_at(x + 5, y + 5) == ROOF, 5)[-1]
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
        expect(
            (width, height) == (2 * WIDTH, 2 * HEIGHT),
            f"--scale 2 gives a 1278 x 950 client area: {width} x {height}",
        )
        # Asked for at (442, 366), it moves just enough to fit 1280 x 1024.
        expect(
            (x, y) == (1280 - 2 * WIDTH, 1024 - 2 * HEIGHT), f"and stands on the screen: ({x}, {y})"
        )
        hints = screen.run("xprop", "-id", str(window), "WM_NORMAL_HINTS")
        expect(
            "program specified maximum size: 1278 by 950" in hints,
            "the scaled window cannot be resized either",
        )

        # Read once it has been drawn, a while on a busy machine.
        def drawn(frame):
            return (
                frame.screen_at(x + 10, y + 10) == ROOF
                and frame.screen_at(x + width - 1, y + height - 1) == ROOF
            )

        frame = grab_until(screen, drawn, 5)[-1]
        expect(drawn(frame), "the roof fills the whole window", screen)
        expect(gauge_is_doubled(frame, x, y), "the meter's pixels are 2 x 2 blocks", screen)
        close_and_expect_exit(args, screen, game, window)
    finally:
        game.stop()

    # Three times is too large for 1280 x 1024: twice, and a line that says so.
    game = Game(args.binary, screen, folder, ["--scale", "3"])
    try:
        window = game.window()
        got = geometry(screen, window)[2:]
        expect(got == (2 * WIDTH, 2 * HEIGHT), f"--scale 3 gives way to 2: {got[0]} x {got[1]}")
        said = game.errors()
        expect(
            said
            == [
                "roofjump: --scale 3 would make a 1917 x 1425 window, but the screen has "
                "room for 1280 x 1024; using --scale 2"
            ],
            f"one line on stderr says so: {said!r}",
        )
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
                expect(
                    got == size, f"Xft.dpi 192 with {options or 'no option'}: {got[0]} x {got[1]}"
                )
            finally:
                game.stop()
    finally:
        screen.run("xrdb", "-remove", input="Xft.dpi: 192\n")


def scale_too_large(args, screen, folder):
    """--scale 2 on an 800 x 600 screen: the largest factor that fits, said on stderr"""
    write_game_folder(folder)
    game = Game(args.binary, screen, folder, ["--scale", "2"])
    try:
        window = game.window()
        x, y, width, height = geometry(screen, window)
        expect(
            (width, height) == (WIDTH, HEIGHT),
            f"the window is the game's own 639 x 475: {width} x {height}",
        )
        expect(
            x >= 0 and y >= 0 and x + width <= 800 and y + height <= 600,
            f"wholly on the screen: ({x}, {y})",
        )
        said = game.errors()
        expect(
            said
            == [
                "roofjump: --scale 2 would make a 1278 x 950 window, but the screen has "
                "room for 800 x 600; using --scale 1"
            ],
            f"one line on stderr says so: {said!r}",
        )
        close_and_expect_exit(args, screen, game, window)
    finally:
        game.stop()


def full_screen(args, screen, folder):
    """Full screen under openbox: the frame scaled as far as it fits, centred on black"""
    write_game_folder(folder)
    game = Game(args.binary, screen, folder)
    try:
        window = game.window()
        left, _, top, _ = wait_for(lambda: frame_extents(screen, window), 5, "the frame's extents")
        x, y, _, _ = geometry(screen, window)
        expect(
            (x - left, y - top) == (LEFT, TOP),
            f"on a large screen the frame stands exactly at (221, 183): ({x - left}, {y - top})",
        )
        screen.run("wmctrl", "-i", "-r", str(window), "-b", "add,fullscreen")
        wait_for(
            lambda: geometry(screen, window) == (0, 0, 1280, 1024),
            5,
            "the window to fill the screen",
        )
        # 1280 x 1024 takes the frame twice (1278 x 950), one column and 37 rows over.
        fx, fy = 1, 37

        def centred(frame):
            return (
                frame.screen_at(0, 500) == BLACK
                and frame.screen_at(1279, 500) == BLACK
                and frame.screen_at(640, fy - 1) == BLACK
                and frame.screen_at(640, fy + 950) == BLACK
                and frame.screen_at(fx, fy) == ROOF
                and frame.screen_at(fx + 1277, fy + 949) == ROOF
            )

        wait_for(lambda: centred(screen.grab()), 5, "the frame centred on black")
        frame = screen.grab()
        expect(centred(frame), "the frame is centred on black", screen)
        expect(
            gauge_is_doubled(frame, fx, fy),
            "and scaled by 2: the meter's pixels are 2 x 2 blocks",
            screen,
        )

        # Back from full screen: its own size at its own place, fixed again.
        screen.run("wmctrl", "-i", "-r", str(window), "-b", "remove,fullscreen")

        def back():
            hints = screen.run("xprop", "-id", str(window), "WM_NORMAL_HINTS")
            return (
                geometry(screen, window) == (LEFT + left, TOP + top, WIDTH, HEIGHT)
                and "program specified maximum size: 639 by 475" in hints
            )

        wait_for(back, 5, "the window back at its own size and place, and fixed again")
        expect(
            back(), "back from full screen, the window is 639 x 475 at its place and fixed again"
        )

        # Read once it has drawn again, a while on a busy machine.
        def own_size(frame):
            return (
                frame.screen_at(LEFT + left + 5, TOP + top + 5) == ROOF
                and frame.screen_at(LEFT + left + WIDTH + 5, TOP + top + 5) != ROOF
            )

        frame = grab_until(screen, own_size, 5)[-1]
        expect(own_size(frame), "and shows the frame at its own size", screen)
        close_and_expect_exit(args, screen, game, window)
    finally:
        game.stop()


def play(scenario, args, screen, prefix="roofjump-e2e-"):
    """Runs one scenario in a temporary folder of its own, unless --only names
    another; says what it plays. 1 when it failed, else 0."""
    if args.only and args.only != scenario.__name__:
        return 0
    print(scenario.__doc__.splitlines()[0])
    with tempfile.TemporaryDirectory(prefix=prefix) as folder:
        try:
            scenario(args, screen, folder)
        except Failed as e:
            print(f"  FAIL {e}")
            return 1
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--wm-close", required=True)
    parser.add_argument("--artifacts", default=None, help="where to keep screens of failures")
    parser.add_argument("--only", default=None)
    args = parser.parse_args()
    args.binary = os.path.abspath(args.binary)
    args.wm_close = os.path.abspath(args.wm_close)
    for tool in ("Xvfb", "xdotool", "xwininfo", "xprop", "openbox", "wmctrl", "xrdb"):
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
        for scenario in (
            whole_attempt,
            reduced_motion,
            missing_roof,
            missing_wall2,
            verbose,
            named_folder,
            build_assets,
            one_picture,
            verbose_errors,
            no_fonts,
            boxes_belong,
            boxes_belong_under_openbox,
            long_message,
            scaled,
        ):
            failures += play(scenario, args, screen)
    finally:
        display.close()

    # Screens of other sizes, some with a window manager.
    for scenario, size, wm in (
        (small_screen, "800x600", True),
        (scale_too_large, "800x600", False),
        (full_screen, "1280x1024", True),
    ):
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
