#!/usr/bin/env python3
"""Wave files from the tools players make sounds with, played by the game.

sox, ffmpeg and Python's wave module write the same tone (440 Hz at half
of full scale) in every kind of wave file a player would plausibly make:
8-, 16-, 24- and 32-bit integers, 32- and 64-bit floats, u-law, A-law, IMA
and MS ADPCM, 8 to 96 kHz, mono, stereo and more channels, extensible
headers, extra chunks. Hand-made files add the headers the tools don't
write (extensible float, odd-sized chunks with their pad byte, chunks after
the data). Each must play through the game's sound player (wave_probe)
converted to the device's format, as long as it is, as loud as it is, at
its pitch. Files cut off in their data play the part that is there; cut
off in their header or broken (bad magic, no channels, no rate, absurd
sizes) they play the alert; nothing crashes.

A missing tool fails the test, naming its Debian package, unless
ROOFJUMP_ALLOW_MISSING_ENCODERS=1 is set.

  wave_corpus_test.py --probe build/wave_probe [--keep DIR]
  wave_corpus_test.py --write DIR [--seconds S]   (files only: fuzzing seeds)
"""

import argparse
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

TONE = 440.0
LEVEL = 0.5
TOOLS = {"sox": "sox", "ffmpeg": "ffmpeg"}  # command: Debian package

# What the player is checked for: PLAYS (the whole tone), CUT (this share of
# it), ALERT, or ANY (either, as long as nothing crashes and a sound played is
# no longer than the minute the game keeps).
PLAYS, ALERT, ANY = "plays", "alert", "any"


def sox_files(seconds):
    """(name, sox output options) for every kind sox writes."""
    kinds = []
    for rate in (8000, 11025, 22050, 44100):
        kinds.append((f"sox-u8-{rate}", f"-r {rate} -b 8 -e unsigned-integer"))
    for rate in (8000, 16000, 22050, 32000, 44100, 48000, 88200, 96000):
        kinds.append((f"sox-s16-{rate}", f"-r {rate} -b 16 -e signed-integer"))
    for bits in (24, 32):
        for rate in (44100, 96000):
            kinds.append((f"sox-s{bits}-{rate}", f"-r {rate} -b {bits} -e signed-integer"))
    for bits in (32, 64):
        for rate in (44100, 48000):
            kinds.append((f"sox-f{bits}-{rate}", f"-r {rate} -b {bits} -e floating-point"))
    for law in ("u-law", "a-law"):
        for rate in (8000, 44100):
            kinds.append((f"sox-{law}-{rate}", f"-r {rate} -e {law}"))
    for codec in ("ima-adpcm", "ms-adpcm"):
        for rate in (8000, 22050, 44100):
            kinds.append((f"sox-{codec}-{rate}", f"-r {rate} -e {codec}"))
        kinds.append((f"sox-{codec}-stereo", f"-r 22050 -c 2 -e {codec}"))
    kinds += [
        ("sox-s16-stereo", "-r 44100 -c 2 -b 16"),
        ("sox-u8-stereo", "-r 22050 -c 2 -b 8 -e unsigned-integer"),
        ("sox-f32-stereo", "-r 48000 -c 2 -b 32 -e floating-point"),
        ("sox-s16-3ch", "-r 44100 -c 3 -b 16"),
        ("sox-s16-4ch", "-r 44100 -c 4 -b 16"),
        ("sox-s24-6ch", "-r 48000 -c 6 -b 24"),
        ("sox-s16-8ch", "-r 44100 -c 8 -b 16"),
        # Plain headers where sox would write extensible ones.
        ("sox-wavpcm-s24", "-t wavpcm -r 44100 -b 24"),
        ("sox-wavpcm-s16-4ch", "-t wavpcm -r 44100 -c 4 -b 16"),
    ]
    return [
        (name, f"sox -V1 -n {opts} {{out}} synth {seconds} sine {TONE:g} vol {LEVEL}")
        for name, opts in kinds
    ]


def ffmpeg_files(seconds):
    kinds = []
    for codec, rate in (
        ("pcm_u8", 11025),
        ("pcm_s16le", 22050),
        ("pcm_s24le", 48000),
        ("pcm_s32le", 96000),
        ("pcm_f32le", 44100),
        ("pcm_f64le", 32000),
        ("pcm_mulaw", 8000),
        ("pcm_alaw", 16000),
        ("adpcm_ima_wav", 22050),
        ("adpcm_ms", 44100),
    ):
        kinds.append((f"ffmpeg-{codec}-{rate}", f"-ar {rate} -c:a {codec}"))
    # The tone in every channel (ffmpeg's own upmix would spread it thinner).
    for layout, count, codec, rate in (
        ("stereo", 2, "pcm_s16le", 44100),
        ("stereo", 2, "adpcm_ms", 22050),
        ("stereo", 2, "pcm_f64le", 48000),
        ("5.1", 6, "pcm_s16le", 48000),
        ("quad", 4, "pcm_f32le", 44100),
    ):
        kinds.append((f"ffmpeg-{codec}-{layout}", f"-ar {rate} -c:a {codec}", count, layout))
    kinds += [
        # Its LIST chunk holding a title of odd length, so a pad byte.
        ("ffmpeg-pcm_s16le-title", "-ar 22050 -c:a pcm_s16le -metadata title=Wind"),
        ("ffmpeg-pcm_s16le-bitexact", "-ar 22050 -c:a pcm_s16le -fflags +bitexact"),
    ]
    files = []
    for name, opts, *layout in kinds:
        count, layout = layout or (1, "mono")
        wave_expr = "|".join([f"{LEVEL}*sin(2*PI*{TONE:g}*t)"] * count)
        source = f"aevalsrc={wave_expr}:s=96000:d={seconds}:c={layout}"
        files.append(
            (name, f"ffmpeg -nostdin -loglevel error -y -f lavfi -i {source} {opts} {{out}}")
        )
    return files


def tone(rate, seconds, channels=1):
    """The tone as floats, frame after frame, every channel the same."""
    count = int(round(rate * seconds))
    one = [LEVEL * math.sin(2 * math.pi * TONE * i / rate) for i in range(count)]
    return [v for v in one for _ in range(channels)]


def pcm(values, bits):
    if bits == 8:
        return bytes(max(0, min(255, 128 + round(v * 127))) for v in values)
    scale = (1 << (bits - 1)) - 1
    return b"".join(round(v * scale).to_bytes(bits // 8, "little", signed=True) for v in values)


def python_wave(path, rate, bits, channels, seconds):
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(bits // 8)
        w.setframerate(rate)
        w.writeframes(pcm(tone(rate, seconds, channels), bits))


def python_files(seconds):
    files = []
    for rate, bits, channels in (
        (8000, 8, 1),
        (22050, 16, 1),
        (44100, 16, 2),
        (48000, 24, 1),
        (96000, 32, 2),
        (11025, 8, 2),
        (32000, 24, 2),
        (44100, 16, 6),
    ):
        name = f"python-s{bits}-{rate}-{channels}ch"
        files.append((name, lambda p, r=rate, b=bits, c=channels: python_wave(p, r, b, c, seconds)))
    return files


def chunk(tag, body):
    return tag + struct.pack("<I", len(body)) + body + (b"\0" if len(body) % 2 else b"")


def fmt(tag=1, channels=1, rate=22050, bits=16, block=None, extra=b""):
    block = block if block is not None else (channels * bits // 8) & 0xFFFF
    body = struct.pack("<HHIIHH", tag, channels, rate, (rate * block) & 0xFFFFFFFF, block, bits)
    return chunk(b"fmt ", body + (struct.pack("<H", len(extra)) + extra if extra else b""))


def riff(*chunks, size=None):
    body = b"WAVE" + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body) if size is None else size) + body


PCM_GUID = bytes.fromhex("0100000000001000800000aa00389b71")
FLOAT_GUID = bytes.fromhex("0300000000001000800000aa00389b71")


def extensible(channels, rate, bits, guid, mask):
    extra = struct.pack("<HI", bits, mask) + guid
    return fmt(0xFFFE, channels, rate, bits, extra=extra)


def hand_made(seconds):
    """(name, bytes, expectation): headers the tools don't write, and broken files."""
    s16 = pcm(tone(22050, seconds), 16)
    u8 = pcm(tone(11025, seconds), 8)
    if len(u8) % 2 == 0:
        u8 = u8[:-1]  # an odd-sized data chunk, so a pad byte after it
    f32 = struct.pack(f"<{len(tone(44100, seconds, 2))}f", *tone(44100, seconds, 2))
    good_fmt = fmt()
    files = [
        (
            "hand-ext-s16-stereo",
            riff(
                extensible(2, 22050, 16, PCM_GUID, 3),
                chunk(b"data", pcm(tone(22050, seconds, 2), 16)),
            ),
            PLAYS,
        ),
        (
            "hand-ext-f32-stereo",
            riff(
                extensible(2, 44100, 32, FLOAT_GUID, 3),
                chunk(b"fact", struct.pack("<I", len(f32) // 8)),
                chunk(b"data", f32),
            ),
            PLAYS,
        ),
        (
            "hand-ext-s24-in-32",
            riff(
                fmt(0xFFFE, 1, 22050, 32, extra=struct.pack("<HI", 24, 4) + PCM_GUID),
                chunk(b"data", pcm(tone(22050, seconds), 32)),
            ),
            PLAYS,
        ),
        (
            "hand-list-before-fmt",
            riff(chunk(b"LIST", b"INFOINAM\x05\0\0\0Wind\0\0"), good_fmt, chunk(b"data", s16)),
            PLAYS,
        ),
        (
            "hand-odd-chunks",
            riff(
                good_fmt, chunk(b"junk", b"abc"), chunk(b"fact", b"\1\2\3\4\5"), chunk(b"data", s16)
            ),
            PLAYS,
        ),
        (
            "hand-odd-data-then-list",
            riff(
                fmt(1, 1, 11025, 8), chunk(b"data", u8), chunk(b"LIST", b"INFOICMT\x03\0\0\0hi\0\0")
            ),
            PLAYS,
        ),
        (
            "hand-bext-cue",
            riff(
                chunk(b"bext", bytes(602)),
                good_fmt,
                chunk(b"cue ", struct.pack("<I", 0)),
                chunk(b"data", s16),
            ),
            PLAYS,
        ),
        # The RIFF size says nothing true; the data is all there.
        ("hand-riff-size-zero", riff(good_fmt, chunk(b"data", s16), size=0), ANY),
        ("hand-riff-size-huge", riff(good_fmt, chunk(b"data", s16), size=0xFFFFFFFF), ANY),
        # A data chunk claiming four gigabytes, with half a second in it.
        ("hand-data-size-huge", riff(good_fmt, b"data" + struct.pack("<I", 0xFFFFFFF0) + s16), ANY),
        # One sample a second: 120 of them would be two minutes.
        ("hand-rate-one-long", riff(fmt(1, 1, 1, 8), chunk(b"data", bytes(120))), ALERT),
        ("hand-rate-one-short", riff(fmt(1, 1, 1, 8), chunk(b"data", bytes(20))), ANY),
        ("hand-rate-huge", riff(fmt(1, 1, 0x7FFFFFFF, 16), chunk(b"data", s16)), ANY),
        ("hand-channels-huge", riff(fmt(1, 0xFFFF, 22050, 16), chunk(b"data", s16)), ANY),
        ("hand-bits-odd", riff(fmt(1, 1, 22050, 12), chunk(b"data", s16)), ANY),
        ("hand-block-huge", riff(fmt(1, 1, 22050, 16, block=0xFFFF), chunk(b"data", s16)), ANY),
        (
            "hand-adpcm-block-zero",
            riff(
                fmt(0x11, 1, 22050, 4, block=0, extra=struct.pack("<H", 505)), chunk(b"data", s16)
            ),
            ANY,
        ),
        (
            "hand-adpcm-block-huge",
            riff(
                fmt(0x11, 2, 22050, 4, block=0xFFFF, extra=struct.pack("<H", 0xFFFF)),
                chunk(b"data", s16),
            ),
            ANY,
        ),
        (
            "hand-fmt-size-huge",
            riff(b"fmt " + struct.pack("<I", 0xFFFFFFF0) + good_fmt[8:], chunk(b"data", s16)),
            ANY,
        ),
        ("broken-empty", b"", ALERT),
        ("broken-riff-only", b"RIFF", ALERT),
        ("broken-not-riff", b"RIFX" + riff(good_fmt, chunk(b"data", s16))[4:], ALERT),
        (
            "broken-not-wave",
            riff(good_fmt, chunk(b"data", s16)).replace(b"WAVE", b"AVI ", 1),
            ALERT,
        ),
        ("broken-text", b"this is no sound at all, only words", ALERT),
        ("broken-no-channels", riff(fmt(1, 0, 22050, 16), chunk(b"data", s16)), ALERT),
        ("broken-no-rate", riff(fmt(1, 1, 0, 16), chunk(b"data", s16)), ALERT),
        ("broken-no-bits", riff(fmt(1, 1, 22050, 0), chunk(b"data", s16)), ALERT),
        ("broken-unknown-format", riff(fmt(0x1234), chunk(b"data", s16)), ALERT),
        ("broken-no-data", riff(good_fmt, chunk(b"LIST", b"INFO")), ALERT),
        ("broken-no-fmt", riff(chunk(b"data", s16)), ALERT),
        ("broken-fmt-short", riff(chunk(b"fmt ", b"\1\0\1\0"), chunk(b"data", s16)), ALERT),
        ("broken-empty-data", riff(good_fmt, chunk(b"data", b"")), ALERT),
    ]
    return files


def data_offset(blob):
    """Where the samples start: after the data chunk's header."""
    at = 12
    while at + 8 <= len(blob):
        tag, size = blob[at : at + 4], struct.unpack("<I", blob[at + 4 : at + 8])[0]
        if tag == b"data":
            return at + 8
        at += 8 + size + (size & 1)
    raise ValueError("no data chunk")


# Files cut off: (source, share of the data kept, and one byte more when odd).
CUTS = [
    "sox-s16-22050",
    "sox-u8-8000",
    "sox-s24-96000",
    "sox-f64-48000",
    "sox-u-law-8000",
    "sox-ima-adpcm-22050",
    "sox-ms-adpcm-stereo",
    "sox-s16-4ch",
    "ffmpeg-pcm_s16le-5.1",
    "ffmpeg-adpcm_ms-44100",
    "python-s24-48000-1ch",
]


def cut_files(folder, written):
    """(name, bytes, expectation) for files cut off in their data and in their header."""
    files = []
    for source in CUTS:
        if source not in written:
            continue
        blob = open(os.path.join(folder, written[source]), "rb").read()
        start = data_offset(blob)
        keep = start + (len(blob) - start) * 2 // 5
        files.append((f"cut-{source}-40", blob[:keep], ("cut", 0.4)))
        files.append((f"cut-{source}-40-odd", blob[: keep + 1], ("cut", 0.4)))
        files.append((f"cut-{source}-header", blob[: start - 6], ALERT))
    return files


def missing_tools():
    return [(tool, package) for tool, package in TOOLS.items() if shutil.which(tool) is None]


def write_corpus(folder, seconds, tools):
    """Writes every file; returns {name: (file name, expectation)} and failures."""
    files, failures = {}, []
    commands = (sox_files(seconds) if "sox" in tools else []) + (
        ffmpeg_files(seconds) if "ffmpeg" in tools else []
    )
    for name, command in commands:
        out = os.path.join(folder, name + ".wav")
        result = subprocess.run(command.format(out=out).split(), capture_output=True, text=True)
        if result.returncode != 0 or not os.path.exists(out):
            failures.append(f"{name}: {command} failed: {result.stderr.strip()}")
            continue
        files[name] = (name + ".wav", PLAYS)
    for name, write in python_files(seconds):
        write(os.path.join(folder, name + ".wav"))
        files[name] = (name + ".wav", PLAYS)
    made = hand_made(seconds) + cut_files(folder, {n: f for n, (f, _) in files.items()})
    for name, blob, expected in made:
        with open(os.path.join(folder, name + ".wav"), "wb") as out:
            out.write(blob)
        files[name] = (name + ".wav", expected)
    return files, failures


def check(name, expected, said, seconds, device_rate):
    """A failure, or None."""
    if said is None:
        return f"{name}: the player crashed on it"
    words = said.split()
    if expected == ALERT:
        return None if words == ["alert"] else f"{name}: plays ({said}), the alert expected"
    if words == ["alert"]:
        return None if expected == ANY else f"{name}: plays the alert, its sound expected"
    if len(words) != 4 or words[0] != "plays":
        return f"{name}: says {said!r}"
    frames, rms, crossings = int(words[1]), int(words[2]), int(words[3])
    if expected == ANY:
        return None if 0 < frames <= 61 * device_rate else f"{name}: plays {frames} frames"
    share = expected[1] if isinstance(expected, tuple) else 1.0
    want = seconds * share * device_rate
    # A cut file keeps the whole blocks it has: ADPCM's hold up to 2048 frames.
    slack = 0.01 * want + (0.05 * seconds * device_rate if share < 1 else 64)
    # ffmpeg fills the last ADPCM block and counts it as sound (up to 2041
    # samples at 22050 Hz).
    if "ffmpeg-adpcm" in name:
        slack += 0.1 * device_rate
    if abs(frames - want) > slack:
        return f"{name}: plays {frames} frames, about {want:.0f} expected"
    full = LEVEL * 32767 / math.sqrt(2)
    if not 0.85 * full <= rms <= 1.15 * full:
        return f"{name}: plays at {rms} RMS, about {full:.0f} expected"
    # Over the tone's own length: ffmpeg's filled block is silence.
    pitch = crossings / 2 / (min(frames, seconds * device_rate) / device_rate)
    if abs(pitch - TONE) > 0.03 * TONE:
        return f"{name}: plays at {pitch:.0f} Hz, {TONE:g} expected"
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--probe", help="the wave_probe program")
    parser.add_argument("--keep", help="write the files here and keep them")
    parser.add_argument("--write", help="only write the files here (fuzzing seeds)")
    parser.add_argument("--seconds", type=float, default=0.5)
    args = parser.parse_args()
    missing = missing_tools()
    tools = set(TOOLS) - {tool for tool, _ in missing}
    allowed = os.environ.get("ROOFJUMP_ALLOW_MISSING_ENCODERS") == "1"

    if args.write:
        os.makedirs(args.write, exist_ok=True)
        files, failures = write_corpus(args.write, args.seconds, tools)
        print(f"{len(files)} wave files written to {args.write}")
        return 1 if failures else 0
    if not args.probe:
        parser.error("--probe or --write is needed")

    for tool, package in missing:
        print(
            f"MISSING ENCODER: {tool} not found: install the Debian package {package}; "
            "its wave files go unchecked.",
            file=sys.stderr,
        )
    work = args.keep or tempfile.mkdtemp(prefix="roofjump-waves-")
    os.makedirs(work, exist_ok=True)
    try:
        files, failures = write_corpus(work, args.seconds, tools)
        names = sorted(files)
        run = subprocess.run(
            [args.probe, work] + [files[n][0] for n in names],
            capture_output=True,
            text=True,
            timeout=300,
        )
        lines = run.stdout.splitlines()
        if not lines or not lines[0].startswith("device "):
            print(f"FAIL: wave_probe said {run.stdout!r} {run.stderr!r}")
            return 1
        device_rate = int(lines[0].split()[1])
        said = {}
        for line in lines[1:]:
            file_name, _, rest = line.partition(" ")
            if rest:
                said[file_name] = rest
        if run.returncode != 0:
            failures.append(f"wave_probe ended with {run.returncode}: {run.stderr.strip()}")
        played = alerts = 0
        for name in names:
            file_name, expected = files[name]
            answer = said.get(file_name)
            played += answer is not None and answer.startswith("plays")
            alerts += answer == "alert"
            failure = check(name, expected, answer, args.seconds, device_rate)
            if failure:
                failures.append(failure)
        print(
            f"{len(names)} files from {', '.join(sorted(tools | {'python'}))}: "
            f"{played} played, {alerts} sounded the alert"
        )
        for failure in failures:
            print("FAIL:", failure)
    finally:
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)
    if missing and not allowed:
        print(
            "FAIL: encoders missing (set ROOFJUMP_ALLOW_MISSING_ENCODERS=1 to run without " "them)",
            file=sys.stderr,
        )
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
