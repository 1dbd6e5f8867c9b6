"""The window's first picture is the logo: what the screen shows of the window as its map is reported,
before the game can have presented anything after it, is already the logo's blue field and its
white letters, never a black frame. At the default box size, at the largest (29 x 15, larger than
the screen) and at 58 x 30 cells of the largest (five times the screen), and under a window
manager (openbox), whose frame is what maps there."""
import os
import sys

from map_watch import MapWatch
from xsession import XSession, start_window_manager, wait_for

BLUE, WHITE = (23, 120, 181), (255, 255, 255)
# Points of the fitted logo (inner window coordinates) and their colours: a corner of the field and
# the inside of thick letter strokes.
CASES = {
    "default": (None, {(4, 4): BLUE, (555, 235): WHITE, (198, 152): WHITE, (480, 300): BLUE}),
    "largest box": ({"Boxsize": 6, "Difficulty": 3, "Columns": 29, "Rows": 15, "Mines": 45},
                    {(4, 4): BLUE, (1226, 518): WHITE, (1000, 600): WHITE, (1500, 900): BLUE}),
    # 4237 x 2285: the screen shows a fifth of it, and the logo is fitted in two steps.
    "58 x 30": ({"Boxsize": 6, "Difficulty": 3, "Columns": 58, "Rows": 30, "Mines": 300},
                {(4, 4): BLUE, (874, 643): WHITE, (1800, 100): BLUE, (1900, 1070): BLUE}),
}


def write_preferences(session, preferences):
    os.makedirs(session.user_folder())
    with open(os.path.join(session.user_folder(), "Dravelock.prefs"), "w") as f:
        f.write("[General]\r\nLanguage = en_GB\r\n" + "".join(f"{k} = {v}\r\n" for k, v in preferences.items()))


def inner_pixels(session, look, window, points):
    x, y, _, _ = session.geometry(window)
    return {point: look.pixel(x + point[0], y + point[1]) for point in points}


def first_picture(binary, name, with_manager):
    preferences, expected = CASES[name]
    session = XSession()
    manager = watch = None
    try:
        if preferences:
            write_preferences(session, preferences)
        if with_manager:
            manager = start_window_manager(session)
        watch = MapWatch(session.display)
        session.launch(binary)
        look = watch.first_look()
        window = wait_for("the game window", session.find_window)
        seen = inner_pixels(session, look, window, expected)
        assert seen == expected, f"{name}{' under openbox' if with_manager else ''}: at the map {seen}"
        code = session.terminate()
        assert code == 0, f"exit code {code}"
    finally:
        if manager:
            manager.kill()
            manager.wait()
        if watch:
            watch.close()
        session.close()


if __name__ == "__main__":
    for case in CASES:
        first_picture(sys.argv[1], case, with_manager=False)
    first_picture(sys.argv[1], "default", with_manager=True)
    print("1 passed, 0 failed")
