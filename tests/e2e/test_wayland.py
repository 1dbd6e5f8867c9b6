"""The game on a Wayland desktop: a Weston compositor (drawing into a private Xvfb, where its
output can be read back) shows the main screen; the window's app id is the desktop entry's id, so
that docks find its icon; a smaller box size chosen in the settings panel shrinks the window there
(the compositor places it); SIGTERM ends the game with exit code 0. A user who chooses Wayland with
SDL_VIDEODRIVER gets it even where an X display is there too."""
import re
import signal
import subprocess
import sys
import tempfile

from xsession import Weston, XSession, bar_box, close_on_wayland, count_colour, grab, wait_for

BAR = (96, 92, 82)
APP_ID = "example.brackenwold.Dravelock"


def click(session, output, x, y):
    session.xdotool("mousemove", "--window", output, str(x), str(y), "click", "1")


def start_game(binary, env, trace):
    """The game with the Wayland client library's trace of every request (WAYLAND_DEBUG) in trace."""
    return subprocess.Popen([binary], env=dict(env, WAYLAND_DEBUG="client"), stdout=subprocess.DEVNULL,
                            stderr=trace)


def app_ids(trace):
    """The app ids the game gave its toplevel windows, as the compositor received them."""
    trace.seek(0)
    return re.findall(rb"xdg_toplevel@\d+\.set_app_id\(\"(.*?)\"\)", trace.read())


def end_game(game):
    game.send_signal(signal.SIGTERM)
    code = game.wait(timeout=10)
    assert code == 0, f"exit code {code}"


def main(binary):
    session = XSession()
    weston = None
    game = None
    trace = tempfile.TemporaryFile()
    try:
        weston = Weston(session, "dravelock-test")
        output = weston.output
        game_env = weston.client_env
        game = start_game(binary, game_env, trace)

        # The status bar and the faces of the covered tiles show the bar colour on most of the
        # canvas: a window that presents nothing could not.
        wait_for("the main screen", lambda: count_colour(grab(session.env, output)[2], BAR) >= 150_000,
                 timeout=30, step=0.1)
        assert app_ids(trace) == [APP_ID.encode()], app_ids(trace)

        # Box size 32 -> 24 in the settings panel, then OK: the window becomes 728 x 410.
        rows = grab(session.env, output)[2]
        left, top, right, bottom = bar_box(rows, BAR)
        before = count_colour(rows, BAR)
        assert right - left + 1 == 960, (left, top, right, bottom)
        height = bottom - top + 1
        click(session, output, left + 90, top + 20)
        # The panel hides a 640 x 360 piece of the board.
        wait_for("the settings panel", lambda: count_colour(grab(session.env, output)[2], BAR) < before - 100_000)
        click(session, output, left + 420, top + 190)
        click(session, output, left + 695, top + 432)

        def shrunk():
            box = bar_box(grab(session.env, output)[2], BAR)
            return box and (box[2] - box[0] + 1, box[3] - box[1] + 1) == (728, height - (540 - 410))
        wait_for("the smaller window", shrunk, timeout=10, step=0.1)
        end_game(game)

        # With the X display there too, the game would take X11 first: the user's choice wins.
        chosen = tempfile.TemporaryFile()
        game = start_game(binary, dict(game_env, DISPLAY=session.display, SDL_VIDEODRIVER="wayland"), chosen)
        wait_for("the window on Wayland", lambda: app_ids(chosen), timeout=30, step=0.1)
        assert app_ids(chosen) == [APP_ID.encode()], app_ids(chosen)
        end_game(game)
    finally:
        close_on_wayland(session, weston, game)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
