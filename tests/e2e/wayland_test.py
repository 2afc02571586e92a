#!/usr/bin/env python3
"""The real roofjump on Wayland, with no X display for it.

Weston runs nested in an Xvfb of our own (its x11 backend, drawing with
pixman): xdotool on that Xvfb moves weston's pointer and strikes its keys, and
weston-screenshooter (weston --debug) reads what weston shows. The game gets
WAYLAND_DISPLAY and no DISPLAY, so SDL's Wayland driver is the only one.
WALL2.bmp is left out: the window shows, a key makes the hero jump, and the
fall's error box opens, and is closed again and again, without a crash.

  wayland_test.py --binary build/roofjump
"""

import argparse
import glob
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from desktop_test import (
    BODY,
    RED,
    ROOF,
    WALL1,
    WIDTH,
    HEIGHT,
    Display,
    Failed,
    Frame,
    expect,
    parse_ppm,
    stop,
    wait_for,
    write_game_folder,
)

ERROR_RED = (232, 17, 35)  # the error icon's disc
SCREEN_WIDTH, SCREEN_HEIGHT = 1024, 768


class Weston:
    """Weston in a window of the Xvfb, with a runtime folder of its own."""

    def __init__(self, display, runtime, artifacts):
        self.display, self.artifacts, self.shots = display, artifacts, 0
        self.socket = f"roofjump-test-{os.getpid()}"
        self.env = dict(display.env, XDG_RUNTIME_DIR=runtime)
        self.log = open(os.path.join(runtime, "weston.log"), "w+")
        # No panel over the top of the screen, where weston may put the window.
        config = os.path.join(runtime, "weston.ini")
        with open(config, "w") as f:
            f.write("[shell]\npanel-position=none\nbackground-color=0xff404040\n")
        self.proc = subprocess.Popen(
            [
                "weston",
                "--backend=x11-backend.so",
                "--use-pixman",
                f"--config={config}",
                "--debug",
                "--idle-time=0",
                f"--socket={self.socket}",
                f"--width={SCREEN_WIDTH}",
                f"--height={SCREEN_HEIGHT}",
            ],
            env=self.env,
            stdin=subprocess.DEVNULL,
            stdout=self.log,
            stderr=subprocess.STDOUT,
        )
        wait_for(
            lambda: os.path.exists(os.path.join(runtime, self.socket)) or self.proc.poll(),
            20,
            "weston's socket",
        )
        if self.proc.poll() is not None:
            raise Failed("weston did not start: " + self.said())
        # What a client of weston gets: Wayland only.
        self.client_env = {k: v for k, v in self.env.items() if k != "DISPLAY"}
        self.client_env["WAYLAND_DISPLAY"] = self.socket
        self.shot_folder = tempfile.mkdtemp(prefix="shots-", dir=runtime)

    def said(self):
        self.log.flush()
        self.log.seek(0)
        return self.log.read()[-2000:]

    def x(self, *args):
        subprocess.run(
            ["xdotool", *args], env=self.display.env, check=True, timeout=30, capture_output=True
        )

    def grab(self):
        """What weston shows, with the moments the read began and ended (two
        programs: on a busy machine, a second or more apart)."""
        began = time.monotonic()
        for old in glob.glob(os.path.join(self.shot_folder, "*.png")):
            os.remove(old)
        subprocess.run(
            ["weston-screenshooter"],
            env=self.client_env,
            cwd=self.shot_folder,
            check=True,
            timeout=30,
            capture_output=True,
        )
        png = glob.glob(os.path.join(self.shot_folder, "*.png"))
        if len(png) != 1:
            raise Failed(f"weston-screenshooter wrote {png}")
        self.last = png[0]
        ppm = subprocess.run(
            ["convert", png[0], "-depth", "8", "ppm:-"], check=True, timeout=30, capture_output=True
        ).stdout
        frame = Frame(*parse_ppm(ppm))
        frame.began, frame.ended = began, time.monotonic()
        return frame

    def save_last(self, why):
        if self.artifacts and getattr(self, "last", None):
            self.shots += 1
            path = os.path.join(self.artifacts, f"wayland-{self.shots:02d}-{why}.png")
            shutil.copy(self.last, path)
            print(f"    screen saved to {path}")

    def close(self):
        stop(self.proc)
        self.log.close()


def play(args, weston, folder):
    """Shows, jumps, and lives through its error box being closed"""
    write_game_folder(folder, leave_out=("WALL2.bmp",))
    with open(os.path.join(folder, "stderr.txt"), "w+") as log:
        started = time.monotonic()
        # Named as FOLDER: a build without one plays in the assets beside it.
        game = subprocess.Popen(
            [args.binary, "--verbose", folder],
            cwd=folder,
            env=weston.client_env,
            stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL,
            stderr=log,
        )
        try:
            # Weston chooses where the window goes: find its client area by
            # the roof, the whole of it.
            first = wait_for(
                lambda: (f := weston.grab()).screen_bounds(ROOF) and f, 40, "the game window"
            )
            # The hero is in sight from the first frame until the fall, 2 s
            # after the jump key at the soonest: the first read, before the
            # key, finds him however long it took.
            expect(
                first.screen_bounds(BODY),
                "the hero walks in (read "
                f"{first.began - started:.1f} to {first.ended - started:.1f} s after the start)",
                weston,
            )
            time.sleep(0.3)
            shot = weston.grab()
            roof = shot.screen_bounds(ROOF)
            left, top = roof[0], roof[1]
            expect(
                roof[2] - left + 1 == WIDTH and roof[3] - top + 1 == HEIGHT,
                f"the window shows its {WIDTH} x {HEIGHT} client area: {roof}",
                weston,
            )
            above = shot.screen_at(left + WIDTH // 2, max(0, top - 5))
            expect(
                above not in (ROOF, (64, 64, 64)),
                f"the compositor's frame above the client area: {above}",
                weston,
            )

            # The keyboard goes where the pointer clicks; a jump key before
            # anything was typed makes him jump at the edge.
            weston.x("mousemove", str(left + 600), str(top + 400), "click", "1")
            time.sleep(0.3)
            weston.x("key", "j")
            wait_for(lambda: weston.grab().screen_bounds(WALL1), 30, "the fall past the wall")
            box = wait_for(
                lambda: weston.grab().screen_bounds(ERROR_RED),
                20,
                "the error box of the missing WALL2.bmp",
            )
            print(f"  ok  the fall's error box shows its icon at {box[:2]}")

            # Closed, the box opens again at the next failing tick; close it
            # three times, letting the compositor's configure events through.
            for closed in range(1, 4):
                weston.x("key", "Return")
                time.sleep(1.0)
                expect(
                    game.poll() is None, f"the game lives on after the box was closed ({closed})"
                )
            wait_for(lambda: weston.grab().screen_bounds(ERROR_RED), 5, "the box again")
            expect(weston.grab().screen_bounds(RED) is None, "no landing: the fall goes on", weston)
        finally:
            code = game.poll()
            if code is None:
                game.terminate()
                game.wait(10)
        log.seek(0)
        said = log.read()
        expect(code is None, f"the game ran to the end of the test (status {code}): {said!r}")
        expect(
            "roofjump: video driver wayland" in said,
            f"it played through SDL's Wayland driver: {said!r}",
        )


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--artifacts", default=None, help="where to keep screens of failures")
    args = parser.parse_args()
    args.binary = os.path.abspath(args.binary)
    # Only a machine without weston skips; the rest is what any end-to-end
    # test here needs.
    if shutil.which("weston") is None or shutil.which("weston-screenshooter") is None:
        print("SKIP: weston is not installed (scripts/test.sh installs it)")
        return 77
    missing = [tool for tool in ("Xvfb", "xdotool", "convert") if shutil.which(tool) is None]
    if missing:
        print(f"FAIL: not installed: {', '.join(missing)} (scripts/test.sh installs them)")
        return 1
    if args.artifacts:
        os.makedirs(args.artifacts, exist_ok=True)

    failures = 0
    display = Display()
    weston = None
    try:
        with tempfile.TemporaryDirectory(prefix="roofjump-wayland-") as runtime:
            os.chmod(runtime, 0o700)
            try:
                weston = Weston(display, runtime, args.artifacts)
                print(play.__doc__)
                with tempfile.TemporaryDirectory(prefix="roofjump-e2e-") as folder:
                    play(args, weston, folder)
            except Failed as e:
                print(f"  FAIL {e}")
                if weston is not None:
                    print(weston.said())
                failures += 1
            finally:
                if weston is not None:
                    weston.close()
    finally:
        display.close()
    print("passed" if failures == 0 else "failed")
    return 0 if failures == 0 else 1


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    sys.exit(main())
