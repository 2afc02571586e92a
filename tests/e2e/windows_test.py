#!/usr/bin/env python3
"""roofjump.exe under Wine on a real (virtual) X display, and its installer.

The desktop's end-to-end scenes (desktop_test.py) played by the Windows build
through Wine, with real keys from xdotool and the screen read through Xlib:
the options, a whole attempt (the walk, the edge, the charge, the arc, the
fall, the score box and the restart), the fall with --reduce-motion, a missing ROOF.bmp (the box before the
window), and a missing WALL2.bmp that opens one box which counts. Then the installer: silent, per user, the Start menu's
shortcut starts the installed game, and the uninstaller removes every file
it put there. Last, --scale 2 on a large screen and the window on a small
one. With --openbox under a window manager (the client area stays where
the game puts it either way). These are Wine's results on Linux, not
Windows' own.

  windows_test.py --exe build-win64/roofjump.exe --setup dist/...-setup.exe \\
      --wm-close build/wm_close --prefix WINEPREFIX
"""

import argparse
import os
import shutil
import struct
import subprocess
import sys
import time

import desktop_test as desk
from desktop_test import Failed, expect, wait_for


def windows_path(path):
    """A Linux path as Wine's programs see it: on drive Z:."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class WineGame(desk.Game):
    """roofjump.exe started through Wine in a folder of its own, which holds the
    game's files and so wins over the assets beside the exe (with
    `name_folder`, named as its FOLDER too). Wine's process is not the one that owns the windows, so windows
    are found by name alone; the program's own window (the task bar's entry,
    one pixel on X) is not a box."""

    exe = None

    def __init__(self, binary, screen, folder, options=(), env=None, name_folder=False):
        self.screen = screen
        self.log = open(os.path.join(folder, "stderr.txt"), "w+")
        self.proc = subprocess.Popen(
            ["wine", WineGame.exe, *options, *([windows_path(folder)] if name_folder else [])],
            cwd=folder,
            env={**screen.display.env, **(env or {})},
            stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL,
            stderr=self.log,
        )
        self.started = time.monotonic()

    def window(self, timeout=60):
        return wait_for(
            lambda: (self.screen.windows("^" + desk.CAPTION + "$", True) or [None])[0],
            timeout,
            "the game window to show",
        )

    def boxes(self):
        return [
            w
            for w in self.screen.windows("^" + desk.BOX_TITLE + "$", True)
            if "Width: 1\n" not in self.screen.run("xwininfo", "-id", str(w), check=False)
        ]

    def stop(self):
        if self.proc.poll() is None:
            subprocess.run(["wineserver", "-k"], env=self.screen.display.env, check=False)
            self.proc.wait()
        self.log.close()
        wait_for(
            lambda: not self.screen.windows("^(" + desk.CAPTION + "|" + desk.BOX_TITLE + ")$"),
            20,
            "the windows of the last run to go",
        )


class WineScreen(desk.Screen):
    """The screen, where a window is known by its name alone: Wine's windows
    belong to a process of Wine's, not to the one the test started."""

    def windows(self, name, visible_only=False, pid=None):
        return super().windows(name, visible_only)


def check_window(screen, window):
    """With no window manager Wine draws the tool window's frame itself, in
    the same X window: the client area is found on the screen instead, by
    the roof's colour inside it and the frame's outside it."""
    frame = screen.grab((desk.LEFT - 1, desk.TOP - 1, desk.WIDTH + 2, desk.HEIGHT + 2))
    right, bottom = desk.LEFT + desk.WIDTH - 1, desk.TOP + desk.HEIGHT - 1
    inside = [
        frame.screen_at(x, y)
        for x, y in ((desk.LEFT, desk.TOP), (right, desk.TOP), (desk.LEFT, bottom))
    ]
    outside = [frame.screen_at(desk.LEFT - 1, desk.TOP - 1), frame.screen_at(right + 1, bottom + 1)]
    expect(
        all(c == desk.ROOF for c in inside) and desk.ROOF not in outside,
        f"the client area is 639 x 475 at (221, 183): inside {inside}, outside {outside}",
        screen,
    )
    expect(
        screen.run("xdotool", "getwindowname", str(window)).rstrip("\n") == desk.CAPTION,
        "the caption is the game's",
    )


def missing_wall2(args, screen, folder):
    """A missing WALL2.bmp: one box counts the failing fall ticks; the game goes on."""
    desk.write_game_folder(folder, leave_out=("WALL2.bmp",))
    game = WineGame(None, screen, folder)
    try:
        window = game.window()
        screen.focus(window)
        screen.keys("j")
        box = wait_for(lambda: (game.boxes() or [None])[0], 20, "the first error box of the fall")
        counts = []
        for _ in range(6):
            time.sleep(0.5)
            counts.append(len(game.boxes()))
        expect(
            counts == [1] * 6, f"one box for the one message, every half second of 3 s: {counts}"
        )
        info = screen.run("xwininfo", "-id", str(box))
        left, top = (
            int(line.split()[-1]) for line in info.splitlines() if "Absolute upper" in line
        )
        width, height = (
            int(line.split()[-1])
            for line in info.splitlines()
            if line.strip().startswith(("Width", "Height"))
        )
        before = screen.grab((left, top, width, height))
        time.sleep(1.0)
        after = screen.grab((left, top, width, height))
        icon = after.screen_bounds(desk.ERROR_ICON)
        expect(icon is not None, "the box is in front, its error icon showing", screen)
        expect(before.pixels != after.pixels, "the box's count changes as the ticks fail", screen)
        game_frame = screen.grab(desk.CLIENT)
        expect(
            game_frame.at(5, 5) == desk.WALL1, "the backdrop stays on the first wall frame", screen
        )
        screen.focus(box)
        screen.keys("Return")
        again = wait_for(
            lambda: [b for b in game.boxes() if b != box],
            10,
            "a new box after the first was closed",
        )
        expect(len(again) == 1, f"the closed box is gone and one new box shows: {again}")
        screen.run(args.wm_close, str(window))
        expect(game.proc.wait(15) == 0, "closing the game window with a box open ends the program")
    finally:
        game.stop()


def options(args, screen, folder):
    """The options print to where the output goes, and a wrong one says why."""
    env = screen.display.env

    def run(*arguments):
        out, err = os.path.join(folder, "out.txt"), os.path.join(folder, "err.txt")
        with open(out, "w") as o, open(err, "w") as e:
            code = subprocess.run(
                ["wine", WineGame.exe, *arguments], env=env, stdout=o, stderr=e, timeout=60
            ).returncode
        with open(out, encoding="utf-8") as o, open(err, encoding="utf-8") as e:
            return code, o.read(), [line for line in e.read().splitlines() if "ALSA" not in line]

    code, out, err = run("--version")
    expect(code == 0 and out.startswith("roofjump "), f"--version prints the version: {out!r}")
    code, out, err = run("--help")
    expect(
        code == 0 and "Usage: roofjump" in out and "monitor" in out,
        "--help prints the usage, the monitor's scale in it",
    )
    code, out, err = run("--bogus")
    expect(
        code == 2 and err == ["roofjump: unknown option '--bogus'", "Try 'roofjump --help'."],
        f"a wrong option ends with status 2 and says why: {code} {err}",
    )
    code, out, err = run(windows_path(os.path.join(folder, "none")))
    expect(
        code == 2 and len(err) == 1 and err[0].startswith("roofjump: ") and "none" in err[0],
        f"a folder that is not there ends with status 2 and names it: {code} {err}",
    )


def scaled(args, screen, folder):
    """--scale 2: the window and its place twice as large, every pixel a 2 x 2 block."""
    desk.write_game_folder(folder)
    game = WineGame(None, screen, folder, options=("--scale", "2"))
    try:
        window = game.window()
        wait_for(
            lambda: screen.grab((2 * desk.LEFT, 2 * desk.TOP, 4, 4)).screen_at(
                2 * desk.LEFT, 2 * desk.TOP
            )
            == desk.ROOF,
            15,
            "the roof at twice the place",
        )
        left, top = 2 * desk.LEFT, 2 * desk.TOP
        right, bottom = left + 2 * desk.WIDTH - 1, top + 2 * desk.HEIGHT - 1
        frame = screen.grab((left - 1, top - 1, 2 * desk.WIDTH + 2, 2 * desk.HEIGHT + 2))
        inside = [frame.screen_at(x, y) for x, y in ((left, top), (right, top), (left, bottom))]
        outside = [frame.screen_at(left - 1, top - 1), frame.screen_at(right + 1, bottom + 1)]
        expect(
            all(c == desk.ROOF for c in inside) and desk.ROOF not in outside,
            f"the client area is 1278 x 950 at (442, 366): inside {inside}, outside {outside}",
            screen,
        )
        # The meter's empty frame: its black line one game pixel (two) thick.
        meter = [frame.screen_at(left + 2 * 480 + dx, top + 2 * 8 + 5) for dx in range(4)]
        expect(
            meter[:2] == [desk.BLACK, desk.BLACK] and meter[2] != desk.BLACK,
            f"each game pixel is a 2 x 2 block: {meter}",
            screen,
        )
        screen.run(args.wm_close, str(window))
        expect(game.proc.wait(15) == 0, "the scaled game ends when its window is closed")
    finally:
        game.stop()


def small_screen(args, screen, folder):
    """On an 800 x 600 screen the window moves just enough to be whole on it."""
    desk.write_game_folder(folder)
    game = WineGame(None, screen, folder)
    try:
        window = game.window()
        wait_for(lambda: screen.grab().screen_bounds(desk.ROOF), 15, "the roof on the screen")
        time.sleep(0.5)
        bounds = screen.grab().screen_bounds(desk.ROOF)
        width, height = bounds[2] - bounds[0] + 1, bounds[3] - bounds[1] + 1
        expect(
            (width, height) == (desk.WIDTH, desk.HEIGHT),
            f"the whole client area shows: {bounds}",
            screen,
        )
        # 221 + 639 and 183 + 475 reach past 800 x 600: the frame moves to
        # the screen's bottom right corner, its border (a few pixels) apart.
        expect(
            790 <= bounds[2] <= 799 and 585 <= bounds[3] <= 599,
            f"it moved just enough to fit: {bounds}",
            screen,
        )
        screen.run(args.wm_close, str(window))
        expect(game.proc.wait(15) == 0, "the game ends when its window is closed")
    finally:
        game.stop()


def files_under(folder):
    """Every file under `folder`, relative to it, in order."""
    return sorted(
        os.path.relpath(os.path.join(d, f), folder) for d, _, fs in os.walk(folder) for f in fs
    )


def read_lnk_target(path):
    """The local path a Windows shortcut (.lnk) points at: its LinkInfo's
    LocalBasePath."""
    with open(path, "rb") as f:
        data = f.read()
    flags = struct.unpack_from("<I", data, 0x14)[0]
    at = 0x4C
    if flags & 0x1:  # HasLinkTargetIDList
        at += 2 + struct.unpack_from("<H", data, at)[0]
    if not flags & 0x2:  # HasLinkInfo
        raise Failed("the shortcut has no link information")
    base = at + struct.unpack_from("<I", data, at + 16)[0]
    return data[base : data.index(b"\0", base)].decode("latin-1")


def installer(args, screen, folder):
    """The installer: silent and per user; the shortcut starts the game; the uninstaller removes it all."""
    env = screen.display.env
    prefix = env["WINEPREFIX"]
    user = os.environ.get("USER") or "root"
    programs = os.path.join(prefix, "drive_c", "users", user, "AppData", "Local", "Programs")
    installed = os.path.join(programs, "roofjump")
    shortcut = os.path.join(
        prefix,
        "drive_c",
        "users",
        user,
        "AppData",
        "Roaming",
        "Microsoft",
        "Windows",
        "Start Menu",
        "Programs",
        "roofjump.lnk",
    )
    shutil.rmtree(installed, ignore_errors=True)
    log = os.path.join(folder, "setup.txt")
    # Wine returns when the installer has ended.
    with open(log, "w") as out:
        code = subprocess.run(
            ["wine", args.setup, "/S"], env=env, stdout=out, stderr=out
        ).returncode
    expect(code == 0, f"the installer ends well (status {code})")
    files = files_under(installed)
    expect(
        "roofjump.exe" in files
        and "Uninstall.exe" in files
        and len([f for f in files if f.startswith("data")]) == 12,
        f"the game, its twelve files and the uninstaller are installed: {files}",
    )
    expect(os.path.isfile(shortcut), "the Start menu has a shortcut")
    target = read_lnk_target(shortcut)
    expect(
        target.lower().endswith("\\roofjump\\roofjump.exe"),
        f"the shortcut starts the game: {target}",
    )

    # The shortcut's target, started with no folder named: it plays its data.
    game_env = dict(env)
    proc = subprocess.Popen(
        ["wine", target],
        env=game_env,
        cwd=folder,
        stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL,
    )
    try:
        window = wait_for(
            lambda: (screen.windows("^" + desk.CAPTION + "$", True) or [None])[0],
            60,
            "the installed game's window",
        )
        wait_for(
            lambda: screen.grab(desk.CLIENT).at(5, 5) != desk.BLACK, 10, "the installed game's roof"
        )
        expect(
            not [
                w
                for w in screen.windows("^" + desk.BOX_TITLE + "$", True)
                if "Width: 1\n" not in screen.run("xwininfo", "-id", str(w), check=False)
            ],
            "it finds its pictures: no error box",
        )
        screen.run(args.wm_close, str(window))
        expect(proc.wait(15) == 0, "the installed game ends when its window is closed")
    finally:
        if proc.poll() is None:
            subprocess.run(["wineserver", "-k"], env=env, check=False)
            proc.wait()

    # A picture of the player's own beside the game's stays; the rest goes.
    mine = os.path.join(installed, "data", "MINE.bmp")
    with open(mine, "wb") as f:
        f.write(b"BM")
    # The uninstaller runs a copy of itself from the temporary folder and
    # ends at once: the copy is done when the folder holds only what it must
    # leave. (Not `wineserver -w`: the tests keep one server running, which
    # it would wait for forever.)
    with open(log, "a") as out:
        subprocess.run(
            ["wine", os.path.join(installed, "Uninstall.exe"), "/S"],
            env=env,
            stdout=out,
            stderr=out,
        )
    mine_alone = [os.path.join("data", "MINE.bmp")]
    try:
        wait_for(lambda: files_under(installed) == mine_alone, 60, "the uninstaller")
    except Failed:
        pass
    left = files_under(installed)
    expect(
        left == [os.path.join("data", "MINE.bmp")],
        f"the uninstaller removed every file it installed: {left}",
    )
    expect(not os.path.exists(shortcut), "and the shortcut")
    shutil.rmtree(installed, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--setup", required=True)
    parser.add_argument("--wm-close", required=True)
    parser.add_argument("--prefix", required=True, help="the Wine prefix to play in")
    parser.add_argument("--artifacts", default=None)
    parser.add_argument("--only", default=None)
    parser.add_argument("--openbox", action="store_true", help="play under openbox")
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool", "xwininfo", "wine", "wineserver"):
        if shutil.which(tool) is None:
            print(f"SKIP: {tool} is not installed (scripts/packages.sh lists it)")
            return 77
    if args.artifacts:
        os.makedirs(args.artifacts, exist_ok=True)
    WineGame.exe = os.path.abspath(args.exe)
    args.setup = os.path.abspath(args.setup)
    args.wm_close = os.path.abspath(args.wm_close)
    args.binary = WineGame.exe
    desk.Game = WineGame
    desk.check_window = check_window

    failures = 0
    display = desk.Display()
    display.env.update(WINEPREFIX=os.path.abspath(args.prefix), WINEDEBUG="-all")
    try:
        # No sound device for Wine: its sound drivers would only fill stderr
        # with their search for one (the game then plays nothing, quietly).
        subprocess.run(
            ["wine", "reg", "add", "HKCU\\Software\\Wine\\Drivers", "/v", "Audio", "/d", "", "/f"],
            env=display.env,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
            check=True,
        )
        if args.openbox:
            display.start_window_manager()
        screen = WineScreen(display, args.artifacts)
        for scenario in (
            options,
            desk.whole_attempt,
            desk.reduced_motion,
            desk.missing_roof,
            missing_wall2,
            installer,
        ):
            failures += desk.play(scenario, args, screen, "roofjump-wine-")
    finally:
        subprocess.run(["wineserver", "-k"], env=display.env, check=False)
        display.close()
    # Screens of other sizes: a large one for twice the size, a small one.
    for scenario, size in ((scaled, "2560x1600"), (small_screen, "800x600")):
        if args.only and args.only != scenario.__name__:
            continue
        display = desk.Display(size)
        display.env.update(WINEPREFIX=os.path.abspath(args.prefix), WINEDEBUG="-all")
        try:
            if args.openbox:
                display.start_window_manager()
            failures += desk.play(
                scenario, args, desk.Screen(display, args.artifacts), "roofjump-wine-"
            )
        finally:
            subprocess.run(["wineserver", "-k"], env=display.env, check=False)
            display.close()
    print("passed" if failures == 0 else f"{failures} scenario(s) failed")
    return 0 if failures == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
