#!/usr/bin/env python3
"""Synthesises the game's sounds into content/audio/*.wav (Python standard library only).

    python3 scripts/synth-audio.py            # writes every clip
    python3 scripts/synth-audio.py --check    # prints the figures of the files as they are

Every clip is 16-bit mono PCM. Effects are short, soft mallet and bell tones on a C major
pentatonic scale, so any two that overlap still sound well together; the music ("Music") is a
32-second calm loop of pad chords, a soft bass and a sparse bell melody. The music is rendered
into a circular buffer: a note that rings past the end continues at the start, so the last
sample leads straight into the first and the loop has no click. The output is deterministic
(fixed random seed), so rerunning the script rewrites identical files.
"""

import argparse
import array
import math
import os
import random
import struct
import sys
import wave

EFFECT_RATE = 44100
MUSIC_RATE = 44100
TWO_PI = 2.0 * math.pi

# Peak levels (linear, of full scale) each clip is normalised to: quiet ticks for the interface,
# a little more for the board's feedback, the win and stars on top, the music under everything.
PEAK_UI = 0.30
PEAK_MOVE = 0.38
PEAK_FEEDBACK = 0.45
PEAK_REWARD = 0.50
PEAK_MUSIC = 0.32


def note(name):
    """Frequency of a note name such as 'C5', 'F#4' or 'Bb3' (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semitone = steps[name[0]]
    rest = name[1:]
    if rest[0] == "#":
        semitone += 1
        rest = rest[1:]
    elif rest[0] == "b":
        semitone -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semitone + (octave - 4) * 12) / 12.0)


def smooth_step(x):
    """0 → 1 with zero slope at both ends, for fades that never click."""
    x = min(max(x, 0.0), 1.0)
    return x * x * (3.0 - 2.0 * x)


def add_voice(buffer, rate, start, duration, render):
    """Adds render(t) to the samples of a voice `duration` seconds long from `start`, t counted
    from the voice's start; what would fall past the end of the buffer is cut."""
    first = int(start * rate)
    for i in range(min(int(duration * rate), len(buffer) - first)):
        buffer[first + i] += render(i / rate)


def mallet(buffer, rate, start, freq, duration, amp, brightness=0.35, decay=9.0, attack=0.004):
    """A soft mallet tone: a sine with a fast-fading octave-and-a-fifth partial, exponential
    decay, a short rounded attack and a rounded release into exact silence at `duration`."""
    release = min(0.03, duration * 0.3)

    def render(t):
        envelope = smooth_step(t / attack) * math.exp(-decay * t) * smooth_step((duration - t) / release)
        tone = math.sin(TWO_PI * freq * t)
        tone += brightness * math.exp(-decay * 2.5 * t) * math.sin(TWO_PI * freq * 3.0 * t)
        tone += 0.12 * math.exp(-decay * 1.5 * t) * math.sin(TWO_PI * freq * 2.0 * t + 0.7)
        return amp * envelope * tone
    add_voice(buffer, rate, start, duration, render)


def bell(buffer, rate, start, freq, duration, amp, decay=4.0, attack=0.003):
    """A soft bell: slightly inharmonic partials, the upper ones fading first."""
    partials = ((1.0, 1.0, 1.0), (2.01, 0.45, 1.8), (3.02, 0.22, 2.7), (4.17, 0.12, 3.6))
    release = min(0.05, duration * 0.3)

    def render(t):
        shape = smooth_step(t / attack) * smooth_step((duration - t) / release)
        value = 0.0
        for ratio, weight, speed in partials:
            value += weight * math.exp(-decay * speed * t) * math.sin(TWO_PI * freq * ratio * t)
        return amp * shape * value
    add_voice(buffer, rate, start, duration, render)


def glide(buffer, rate, start, freq_from, freq_to, duration, amp, vibrato=0.0):
    """A sine whose pitch glides (exponentially) with a rounded swell and fade."""
    phase = 0.0

    def render(t):
        nonlocal phase
        x = t / duration
        freq = freq_from * (freq_to / freq_from) ** x
        freq *= 1.0 + vibrato * math.sin(TWO_PI * 11.0 * t)
        phase += TWO_PI * freq / rate
        envelope = math.sin(math.pi * x) ** 1.5
        value = math.sin(phase) + 0.25 * math.sin(2.0 * phase + 0.4)
        return amp * envelope * value
    add_voice(buffer, rate, start, duration, render)


def silence(seconds, rate=EFFECT_RATE):
    return array.array("d", bytes(8 * int(seconds * rate)))


def normalise(buffer, peak):
    top = max(abs(v) for v in buffer) or 1.0
    gain = peak / top
    for i in range(len(buffer)):
        buffer[i] *= gain
    return buffer


# --- effects -------------------------------------------------------------------------------------

def button_click():
    b = silence(0.09)
    mallet(b, EFFECT_RATE, 0.0, note("A5"), 0.09, 1.0, brightness=0.15, decay=45.0, attack=0.002)
    return normalise(b, PEAK_UI)


def tab_change():
    b = silence(0.22)
    mallet(b, EFFECT_RATE, 0.0, note("E5"), 0.16, 1.0, brightness=0.2, decay=22.0)
    mallet(b, EFFECT_RATE, 0.06, note("A5"), 0.16, 0.8, brightness=0.2, decay=22.0)
    return normalise(b, PEAK_UI)


def window():
    b = silence(0.45)
    bell(b, EFFECT_RATE, 0.0, note("G5"), 0.45, 1.0, decay=7.0)
    bell(b, EFFECT_RATE, 0.0, note("D5"), 0.45, 0.5, decay=8.0)
    return normalise(b, PEAK_UI)


MOVE_NOTES = ("C5", "D5", "E5", "G5", "A5")


def move(name):
    b = silence(0.22)
    mallet(b, EFFECT_RATE, 0.0, note(name), 0.22, 1.0, brightness=0.3, decay=16.0)
    return normalise(b, PEAK_MOVE)


def single_undo(name):
    b = silence(0.2)
    glide(b, EFFECT_RATE, 0.0, note(name), note(name) * 0.94, 0.2, 1.0)
    return normalise(b, PEAK_MOVE * 0.8)


def chain_undo():
    b = silence(0.55)
    for k, name in enumerate(("A5", "G5", "E5", "D5", "C5")):
        mallet(b, EFFECT_RATE, k * 0.07, note(name), 0.26, 1.0 - 0.1 * k, brightness=0.25, decay=15.0)
    return normalise(b, PEAK_FEEDBACK * 0.85)


def destination():
    b = silence(0.8)
    bell(b, EFFECT_RATE, 0.0, note("C6"), 0.8, 1.0, decay=4.5)
    bell(b, EFFECT_RATE, 0.05, note("G6"), 0.75, 0.45, decay=5.5)
    return normalise(b, PEAK_FEEDBACK)


def star():
    b = silence(0.75)
    for k, name in enumerate(("E6", "G6", "C7")):
        bell(b, EFFECT_RATE, k * 0.06, note(name), 0.75 - k * 0.06, 0.9 - 0.15 * k, decay=6.0)
    return normalise(b, PEAK_FEEDBACK)


def teleport():
    b = silence(0.32)
    glide(b, EFFECT_RATE, 0.0, note("G4"), note("G5"), 0.32, 1.0, vibrato=0.012)
    glide(b, EFFECT_RATE, 0.03, note("D5"), note("D6"), 0.29, 0.35, vibrato=0.012)
    return normalise(b, PEAK_FEEDBACK * 0.85)


def win():
    b = silence(2.2)
    for k, name in enumerate(("C5", "E5", "G5", "C6", "E6")):
        bell(b, EFFECT_RATE, k * 0.09, note(name), 2.2 - k * 0.09, 1.0 - 0.08 * k, decay=1.6)
    mallet(b, EFFECT_RATE, 0.0, note("C4"), 1.2, 0.6, brightness=0.1, decay=3.0)
    return normalise(b, PEAK_REWARD)


def result_star(name):
    b = silence(0.9)
    bell(b, EFFECT_RATE, 0.0, note(name), 0.9, 1.0, decay=3.5)
    bell(b, EFFECT_RATE, 0.0, note(name) * 2.0, 0.6, 0.3, decay=5.0)
    return normalise(b, PEAK_REWARD * 0.9)


# --- music ---------------------------------------------------------------------------------------

MUSIC_SECONDS = 32.0
BEAT = 1.0  # 60 beats a minute
CHORDS = (  # one chord every 8 beats: I - vi - IV - V, softened with sevenths and a suspension
    ("C3", ("E4", "G4", "B4", "D5")),
    ("A2", ("E4", "G4", "C5", "E5")),
    ("F2", ("F4", "A4", "C5", "E5")),
    ("G2", ("D4", "G4", "B4", "D5")),
)
MELODY = ("C5", "D5", "E5", "G5", "A5", "C6")


def wrapped_voice(buffer, start, duration, render):
    """Adds a voice that may ring past the end of the loop: its samples wrap to the start."""
    rate = MUSIC_RATE
    count = int(duration * rate)
    first = int(start * rate)
    size = len(buffer)
    for i in range(count):
        buffer[(first + i) % size] += render(i / rate)


def pad_note(freq, duration, amp, attack=1.6, release=2.6):
    """Two slightly detuned sines with a slow swell and a long fade: a soft string-like pad."""
    def render(t):
        if t < attack:
            env = smooth_step(t / attack)
        elif t > duration - release:
            env = smooth_step((duration - t) / release)
        else:
            env = 1.0
        tremolo = 1.0 + 0.08 * math.sin(TWO_PI * 0.25 * t)
        value = math.sin(TWO_PI * freq * 0.998 * t) + math.sin(TWO_PI * freq * 1.002 * t + 1.3)
        value += 0.18 * math.sin(TWO_PI * freq * 2.0 * t)
        return amp * env * tremolo * value
    return render


def bass_note(freq, duration, amp):
    def render(t):
        env = smooth_step(t / 0.08) * math.exp(-0.35 * t) * smooth_step((duration - t) / 1.0)
        return amp * env * (math.sin(TWO_PI * freq * t) + 0.2 * math.sin(TWO_PI * freq * 2.0 * t))
    return render


def bell_note(freq, duration, amp):
    partials = ((1.0, 1.0, 1.0), (2.01, 0.35, 1.9), (3.02, 0.12, 3.0))

    def render(t):
        shape = smooth_step(t / 0.004) * smooth_step((duration - t) / 0.3)
        value = 0.0
        for ratio, weight, speed in partials:
            value += weight * math.exp(-1.1 * speed * t) * math.sin(TWO_PI * freq * ratio * t)
        return amp * shape * value
    return render


def music():
    b = array.array("d", bytes(8 * int(MUSIC_SECONDS * MUSIC_RATE)))
    rng = random.Random(20261224)
    chord_length = 8 * BEAT
    for k, (root, voicing) in enumerate(CHORDS):
        start = k * chord_length
        # Pads overlap the next chord by their release, so the harmony flows from one to the next.
        for name in voicing:
            wrapped_voice(b, start, chord_length + 2.0, pad_note(note(name), chord_length + 2.0, 0.10))
        wrapped_voice(b, start, 6.0, bass_note(note(root), 6.0, 0.28))
        wrapped_voice(b, start + 4 * BEAT, 4.5, bass_note(note(root) * 1.5, 4.5, 0.14))
        # A sparse melody: a bell on some of the chord's beats, never two in a row on the same note.
        previous = None
        for beat in range(0, 8, 2):
            if rng.random() < 0.3:
                continue
            name = rng.choice([m for m in MELODY if m != previous])
            previous = name
            offset = 0.5 * BEAT if rng.random() < 0.35 else 0.0
            wrapped_voice(b, start + beat * BEAT + offset, 3.5, bell_note(note(name), 3.5, 0.16))
    # A gentle high-cut (one-pole, about 2.8 kHz) keeps the pads warm; run over the loop twice so
    # the filter's state at the start is the one it has at the end.
    smoothed = array.array("d", b)
    state = 0.0
    alpha = 1.0 - math.exp(-TWO_PI * 2800.0 / MUSIC_RATE)
    for _ in range(2):
        for i in range(len(b)):
            state += alpha * (b[i] - state)
            smoothed[i] = state
    return normalise(smoothed, PEAK_MUSIC)


CLIPS = {
    "ButtonClick": button_click,
    "TabChange": tab_change,
    "Window": window,
    "ChainUndo": chain_undo,
    "Destination": destination,
    "Star": star,
    "Teleport": teleport,
    "Win": win,
}
for _k, _name in enumerate(MOVE_NOTES):
    CLIPS["Move%d" % (_k + 1)] = (lambda n: lambda: move(n))(_name)
for _k, _name in enumerate(("E5", "C5")):
    CLIPS["SingleUndo%d" % (_k + 1)] = (lambda n: lambda: single_undo(n))(_name)
for _k, _name in enumerate(("E5", "G5", "C6")):
    CLIPS["ResultStar%d" % (_k + 1)] = (lambda n: lambda: result_star(n))(_name)


def write_wav(path, samples, rate):
    frames = array.array("h", (max(-32767, min(32767, round(v * 32767.0))) for v in samples))
    if sys.byteorder != "little":
        frames.byteswap()
    tmp = path + ".tmp"
    with wave.open(tmp, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(frames.tobytes())
    os.replace(tmp, path)


def figures(path):
    with wave.open(path, "rb") as f:
        rate = f.getframerate()
        data = array.array("h", f.readframes(f.getnframes()))
    if sys.byteorder != "little":
        data.byteswap()
    peak = max(abs(v) for v in data) / 32767.0
    rms = math.sqrt(sum(v * v for v in data) / len(data)) / 32767.0
    edge = abs(data[0] - data[-1]) / 32767.0
    return len(data) / rate, peak, rms, data[0] / 32767.0, data[-1] / 32767.0, edge


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "content", "audio"))
    parser.add_argument("--check", action="store_true", help="only print the figures of the existing files")
    args = parser.parse_args()
    out = os.path.normpath(args.out)
    os.makedirs(out, exist_ok=True)
    names = sorted(CLIPS) + ["Music"]
    for name in names:
        path = os.path.join(out, name + ".wav")
        if not args.check:
            if name == "Music":
                write_wav(path, music(), MUSIC_RATE)
            else:
                write_wav(path, CLIPS[name](), EFFECT_RATE)
        length, peak, rms, first, last, edge = figures(path)
        print("%-12s %6.2f s  peak %5.1f dBFS  rms %5.1f dBFS  first %+.4f last %+.4f" %
              (name, length, 20 * math.log10(peak), 20 * math.log10(rms), first, last))


if __name__ == "__main__":
    main()
