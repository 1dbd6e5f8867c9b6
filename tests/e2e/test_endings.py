"""Every way a session can end the game runs its regular shutdown's saves and ends it with exit code
0: the close button (under openbox, and on Wayland the one the decoration plugin draws), SIGTERM,
SIGINT, SIGHUP, the X server going away, the Wayland compositor going away, and those in the
order a logout brings them. Each time both files are saved and the log ends with its shutdown
lines. The display server is ended at exact points (the window being shown or taken down) where
a test build stops at DRAVELOCK_TEST_PAUSE until the test closes its standard input."""
import os
import signal
import subprocess
import sys
import tempfile

from xsession import (Weston, XSession, bar_box, close_on_wayland, count_colour, grab, paused_at,
                      start_window_manager, wait_for)

SHUTDOWN_LINES = b"[FINISHING GAME]\r\nSaving TopTen:\tOK\r\nSaving Preferences:\tOK\r\n\r\nQUIT\r\n"
BAR = (96, 92, 82)


def check_files(folder):
    """Both files saved whole, and the log complete."""
    names = os.listdir(folder)
    logs = [n for n in names if n.startswith("Log ") and n.endswith(".log")]
    assert len(logs) == 1, names
    with open(os.path.join(folder, logs[0]), "rb") as f:
        log = f.read()
    assert log.endswith(SHUTDOWN_LINES), log[-200:]
    with open(os.path.join(folder, "Dravelock.prefs"), "rb") as f:
        assert b"[General]" in f.read()
    with open(os.path.join(folder, "Dravelock.scores"), "rb") as f:
        assert f.read().count(b"\n") == 60
    leftovers = [n for n in names if n.startswith("Dravelock.") and n not in ("Dravelock.prefs", "Dravelock.scores")]
    assert not leftovers, leftovers


def on_x(binary, end, window_manager=False, pause=None):
    session = XSession()
    manager = None
    try:
        if window_manager:
            manager = start_window_manager(session)
        env = {"DRAVELOCK_TEST_PAUSE": pause} if pause else None
        if pause == "window_show":
            session.launch(binary, "/LOG", env=env)
            window = None
        else:
            window = session.start(binary, "/LOG", env=env)
        end(session, window)
        code = session.game.wait(timeout=20)
        assert code == 0, f"exit code {code}"
        check_files(session.user_folder())
    finally:
        if manager:
            manager.kill()
            manager.wait()
        session.close()


def press_close(session, window):
    # Openbox closes the active window on Alt+F4 by asking it to close, as its close button does.
    session.xdotool("windowactivate", "--sync", window)
    # The window may be gone before xdotool has sent the key's release, which it reports as an error.
    session.xdotool("key", "alt+F4", check=False)


def main_screen(session, window):
    # On the main screen no timer runs: the game is asleep in its wait for events.
    wait_for("the main screen", lambda: count_colour(grab(session.env, window)[2], BAR) >= 150_000,
             timeout=30, step=0.1)


def end_x_server(session):
    session.xvfb.kill()
    session.xvfb.wait()


def kill_display(session, window):
    main_screen(session, window)
    end_x_server(session)


def logout(session, window):
    """SIGTERM, then the X server gone while the game, its saves written, takes its window down."""
    main_screen(session, window)
    session.game.send_signal(signal.SIGTERM)
    wait_for("the pause in the window's take-down", lambda: paused_at(session.output, "window_close"))
    end_x_server(session)
    session.game.stdin.close()


def display_lost_while_showing(session, window):
    wait_for("the pause before the window shows", lambda: paused_at(session.output, "window_show"))
    end_x_server(session)
    session.game.stdin.close()


def send(sig):
    return lambda session, window: session.game.send_signal(sig)


def on_wayland(binary, end, pause=None):
    """The game on Weston, with the Wayland client library's trace of every request (WAYLAND_DEBUG)
    and the game's own output in one file."""
    session = XSession()
    weston = None
    game = None
    try:
        weston = Weston(session, "dravelock-end")
        env = dict(weston.client_env, WAYLAND_DEBUG="client")
        if pause:
            env["DRAVELOCK_TEST_PAUSE"] = pause
        trace = tempfile.TemporaryFile()
        game = subprocess.Popen([binary, "/LOG"], env=env, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                stderr=trace)
        end(session, weston, game, trace)
        code = game.wait(timeout=20)
        assert code == 0, f"exit code {code}"
        check_files(session.user_folder())
    finally:
        close_on_wayland(session, weston, game)


def wayland_main_screen(session, weston):
    wait_for("the main screen", lambda: count_colour(grab(session.env, weston.output)[2], BAR) >= 150_000,
             timeout=30, step=0.1)


def close_compositor(session, weston, game, trace):
    wayland_main_screen(session, weston)
    weston.close()


def compositor_lost_while_showing(session, weston, game, trace):
    wait_for("the pause before the window shows", lambda: paused_at(trace, "window_show"))
    weston.close()
    game.stdin.close()


def press_decoration_close(session, weston, game, trace):
    """The decoration plugin draws the frame in subsurfaces of the window, and its title bar (24
    pixels high) above the canvas, with the close button (32 pixels wide) at its right end."""
    wayland_main_screen(session, weston)
    trace.seek(0)
    assert b".get_subsurface(" in trace.read(), "no decorations: is libdecor's plugin installed (scripts/deps)?"
    left, top, right, bottom = bar_box(grab(session.env, weston.output)[2], BAR)
    session.xdotool("mousemove", "--window", weston.output, str(right - 16), str(top - 12), "click", "1")


def main(binary):
    endings = [
        ("the close button", lambda: on_x(binary, press_close, window_manager=True)),
        ("SIGTERM", lambda: on_x(binary, send(signal.SIGTERM))),
        ("SIGINT", lambda: on_x(binary, send(signal.SIGINT))),
        ("SIGHUP", lambda: on_x(binary, send(signal.SIGHUP))),
        ("the X server going away", lambda: on_x(binary, kill_display)),
        ("a logout: SIGTERM, then the X server gone while the window goes down",
         lambda: on_x(binary, logout, pause="window_close")),
        ("the X server gone while the window is being shown",
         lambda: on_x(binary, display_lost_while_showing, pause="window_show")),
        ("the Wayland compositor going away", lambda: on_wayland(binary, close_compositor)),
        ("the Wayland compositor gone while the window is being shown",
         lambda: on_wayland(binary, compositor_lost_while_showing, pause="window_show")),
        ("the close button of the Wayland decorations", lambda: on_wayland(binary, press_decoration_close)),
    ]
    failed = []
    for name, run in endings:
        try:
            run()
            print("ok:", name)
        except AssertionError as error:
            print("FAILED:", name, error)
            failed.append(name)
    print(f"{len(endings) - len(failed)} passed, {len(failed)} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main(sys.argv[1])
