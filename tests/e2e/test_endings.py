"""Every way a session can end the game runs its regular shutdown: the close button (under openbox),
SIGTERM, SIGINT, SIGHUP, the X server going away, and the Wayland compositor going away. Each time
the exit code is 0, both files are saved and the log ends with its shutdown lines."""
import os
import signal
import subprocess
import sys

from xsession import Weston, XSession, close_on_wayland, count_colour, grab, start_window_manager, wait_for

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


def on_x(binary, end, window_manager=False):
    session = XSession()
    manager = None
    try:
        if window_manager:
            manager = start_window_manager(session)
        window = session.start(binary, "/LOG")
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


def kill_display(session, window):
    # On the main screen no timer runs: the game is asleep in its wait for events.
    wait_for("the main screen", lambda: count_colour(grab(session.env, window)[2], BAR) >= 150_000,
             timeout=30, step=0.1)
    session.xvfb.kill()
    session.xvfb.wait()


def send(sig):
    return lambda session, window: session.game.send_signal(sig)


def on_wayland(binary):
    session = XSession()
    weston = None
    game = None
    try:
        weston = Weston(session, "dravelock-end")
        game = subprocess.Popen([binary, "/LOG"], env=weston.client_env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        wait_for("the main screen", lambda: count_colour(grab(session.env, weston.output)[2], BAR) >= 150_000,
                 timeout=30, step=0.1)
        weston.close()
        code = game.wait(timeout=20)
        assert code == 0, f"exit code {code}"
        check_files(session.user_folder())
    finally:
        close_on_wayland(session, weston, game)


def main(binary):
    endings = [
        ("the close button", lambda: on_x(binary, press_close, window_manager=True)),
        ("SIGTERM", lambda: on_x(binary, send(signal.SIGTERM))),
        ("SIGINT", lambda: on_x(binary, send(signal.SIGINT))),
        ("SIGHUP", lambda: on_x(binary, send(signal.SIGHUP))),
        ("the X server going away", lambda: on_x(binary, kill_display)),
        ("the Wayland compositor going away", lambda: on_wayland(binary)),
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
