"""The window centred by its outer frame at start-up; then the settings panel with real clicks: the
box size stepped down and a custom board of 40 x 20 set, then OK. The window takes its new size and
is centred by its outer frame, first without a window manager and then under a real one (openbox),
and a Ctrl+S screenshot shows the new main screen."""
import os
import subprocess
import sys

from xsession import XSession, pixel_of, start_window_manager, wait_for

BAR = bytes([96, 92, 82])
SCREEN = (1920, 1080)
# After OK: 40 columns and 20 rows of 24-pixel cells, a 30-pixel bar.
NEW_SIZE = (40 * 25 + 3, 20 * 25 + 30 + 5)

# The default panel is 640 x 360 at (160, 90): steppers 20 pixels square, minus at x 410, plus at
# x 440, row k at y 90 + 18 k.
def stepper(plus, line):
    return (445 if plus else 415, 90 + 18 * line + 10)


def wait_for_main_screen(session):
    def idle():
        rows = session.screenshot()[4]
        return pixel_of(rows, 0, 0) == BAR and pixel_of(rows, 2, 43) != BAR
    wait_for("the main screen", idle, timeout=30, step=0.2)


def click(session, window, at, times=1):
    """Clicks repeated in quick succession alternate between two spots 10 pixels apart: at one
    spot the second would make a double click, which the game ignores."""
    for i in range(times):
        x = at[0] + (10 if i % 2 else 0)
        session.xdotool("mousemove", "--window", window, str(x), str(at[1]), "click", "1")


def frame_extents(session, window):
    """(left, right, top, bottom) of the window manager's frame, once it has said."""
    def read():
        out = subprocess.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"], env=session.env, capture_output=True,
                             text=True, timeout=20).stdout
        return tuple(int(v) for v in out.split("=")[1].split(",")) if "=" in out else None
    return wait_for("the frame extents", read)


def run(binary, window_manager):
    session = XSession(size=f"{SCREEN[0]}x{SCREEN[1]}")
    manager = None
    try:
        if window_manager:
            manager = start_window_manager(session)
        window = session.start(binary)
        session.xdotool("windowfocus", "--sync", window)
        wait_for_main_screen(session)

        # Start-up centres the frame too, which the window manager tells before the window shows.
        left, right, top, bottom = frame_extents(session, window) if window_manager else (0, 0, 0, 0)
        frame = (960 + left + right, 540 + top + bottom)
        inner = ((SCREEN[0] - frame[0]) // 2 + left, (SCREEN[1] - frame[1]) // 2 + top)
        assert session.geometry(window)[:2] == inner, (session.geometry(window), inner)

        click(session, window, (90, 20))          # "settings" in the bar
        click(session, window, stepper(False, 5))   # box size 32 -> 24
        click(session, window, stepper(True, 7), 3)  # difficulty -> custom
        click(session, window, stepper(True, 9), 11)  # 29 -> 40 columns
        click(session, window, stepper(True, 11), 5)  # 15 -> 20 rows
        click(session, window, (695, 432))        # OK

        wait_for("the new size", lambda: session.geometry(window)[2:] == NEW_SIZE)
        left, top = 0, 0
        if window_manager:
            left, _, top, _ = frame_extents(session, window)
            assert top > 0, "openbox draws a title bar"
        corner = ((SCREEN[0] - NEW_SIZE[0]) // 2, (SCREEN[1] - NEW_SIZE[1]) // 2)
        wait_for("the centred frame", lambda: session.geometry(window)[:2] == (corner[0] + left, corner[1] + top),
                 timeout=5)

        width, height, _, _, rows = session.screenshot()
        assert (width, height) == NEW_SIZE, (width, height)
        assert pixel_of(rows, 0, 0) == BAR
        # The last cell (40, 20) is a covered tile: bar-coloured face inside a bevel.
        last_x, last_y = 2 + 39 * 25, 33 + 19 * 25
        assert pixel_of(rows, last_x + 12, last_y + 12) == BAR
        assert pixel_of(rows, last_x + 12, last_y + 26) != BAR, "the board ends below the last row"

        code = session.terminate()
        assert code == 0, f"exit code {code}"
        prefs = open(os.path.join(session.user_folder(), "Dravelock.prefs"), encoding="utf-8-sig").read()
        for line in ("Boxsize = 0", "Difficulty = 3", "Columns = 40", "Rows = 20"):
            assert line in prefs, f"{line!r} not in the saved preferences"
    finally:
        if manager:
            manager.terminate()
            manager.wait()
        session.close()


if __name__ == "__main__":
    run(sys.argv[1], window_manager=False)
    run(sys.argv[1], window_manager=True)
    print("2 passed, 0 failed")
