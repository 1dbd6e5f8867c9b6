"""A lost game with sound switched on is heard: SDL's disk audio driver records what the game plays,
and the recording holds silence until the mine is hit, then five seconds of explosion, once. Sound
switched off in the settings while the explosion sounds does not cut it."""
import glob
import os
import sys

from xsession import XSession, wait_for, read_png

SOUND_FRAMES = 226800  # stereo 16-bit frames of the explosion
FRAME_BYTES = 4
BAR = bytes([96, 92, 82])


def silent(data):
    return data.count(0) == len(data)


def heard(data):
    """(first, last) byte offsets of what is not silence, or None."""
    first = next((i for i, b in enumerate(data) if b), None)
    if first is None:
        return None
    last = len(data) - next(i for i, b in enumerate(reversed(data)) if b)
    return first, last


def peak(data):
    samples = memoryview(data[:len(data) // 2 * 2]).cast("h")
    return max(abs(s) for s in samples) if len(samples) else 0


def lose_a_game(session, window, recording):
    """Start, then click the cells row by row until something is heard: the first mine ends the
    game, and later clicks of the row land on the game-over panel or the idle board."""
    session.xdotool("mousemove", "--window", window, "25", "20", "click", "1")
    for row in range(15):
        clicks = []
        for column in range(29):
            clicks += ["mousemove", "--window", window, str(2 + 33 * column + 16), str(43 + 33 * row + 16),
                       "click", "1"]
        session.xdotool(*clicks)
        if heard(open(recording, "rb").read()):
            return
    raise AssertionError("no mine was hit")


# While the explosion sounds: the game-over panel's OK (a click on the idle board should the clicks
# of the row have closed it), "settings", the sound's minus stepper, the settings panel's OK.
SOUND_OFF_CLICKS = ((770, 332), (90, 20), (415, 370), (695, 432))


def run(binary, switch_off):
    session = XSession()
    try:
        recording = os.path.join(session.home, "played.raw")
        session.env.update(SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=recording)
        os.makedirs(session.user_folder())
        with open(os.path.join(session.user_folder(), "Dravelock.prefs"), "wb") as prefs:
            prefs.write(b"[General]\r\nSound = 1\r\n")
        window = session.start(binary, "/LOG")
        session.xdotool("windowfocus", "--sync", window)

        def idle():
            rows = session.screenshot()[4]
            return rows[0][0:3] == BAR and rows[43][6:9] != rows[0][0:3]
        wait_for("the main screen", idle, timeout=30, step=0.2)
        before = open(recording, "rb").read()
        assert before and silent(before), "nothing is heard before the game"

        lose_a_game(session, window, recording)

        # Played on, the device also records silence after the sound; let go once it has played
        # out, it records nothing more.
        after = 0 if switch_off else 8192

        def whole_sound():
            data = open(recording, "rb").read()
            span = heard(data)
            return data if span and len(data) >= span[0] + SOUND_FRAMES * FRAME_BYTES + after else None
        if switch_off:
            for x, y in SOUND_OFF_CLICKS:
                session.xdotool("mousemove", "--window", window, str(x), str(y), "click", "1")
            assert not whole_sound(), "the settings' OK came only after the explosion"
        data = wait_for("the explosion in the recording", whole_sound, timeout=40, step=0.2)
        first, last = heard(data)
        assert first >= len(before), "the sound began after the game had started"
        length = (last - first) // FRAME_BYTES
        assert 4 * 44100 < length <= SOUND_FRAMES, f"one explosion of about five seconds, not {length} frames"
        assert peak(data[first:first + 44100 * FRAME_BYTES]) > 16000, "a loud bang at its start"

        code = session.terminate()
        assert code == 0, f"exit code {code}"
        log = open(glob.glob(os.path.join(session.user_folder(), "Log *.log"))[0], "rb").read()
        assert b"Load language (en_GB):\tOK\r\nInitSound:\tOK\r\nCatchSound:\tOK\r\nOpenWindow():\tOK\r\n" in log, log
        assert (b"\r\nSound:\t0\r\n" in log) == switch_off, log
    finally:
        session.close()


if __name__ == "__main__":
    run(sys.argv[1], switch_off=False)
    run(sys.argv[1], switch_off=True)
    print("2 passed, 0 failed")
