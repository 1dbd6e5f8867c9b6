"""Without any display the game must end at once with exit code 0, not hang or run invisibly, and
tell a player at a terminal in one line on standard error that its window could not be opened, and
why. Wayland is tried only where a session announces itself, so that with no display at all the
game's line is the only one (the Wayland client library would add its own for each try)."""
import os
import re
import subprocess
import sys
import tempfile


def run_without_display(home, runtime, wayland_display):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER",
                        "LC_ALL", "LC_MESSAGES")}
    # Even an explicit request for the invisible driver must not be honoured by the game.
    env.update(HOME=home, XDG_DATA_HOME=os.path.join(home, "data"), SDL_VIDEODRIVER="offscreen",
               SDL_AUDIODRIVER="dummy", LANG="C.UTF-8")
    if runtime:
        env["XDG_RUNTIME_DIR"] = runtime
    if wayland_display:
        env["WAYLAND_DISPLAY"] = wayland_display
    return subprocess.run([sys.argv[1]], env=env, capture_output=True, timeout=30)


def main():
    with tempfile.TemporaryDirectory() as home:
        # A session's runtime folder, as a desktop login gives one, but no compositor's socket in it.
        runtime = os.path.join(home, "runtime")
        os.mkdir(runtime, 0o700)
        cases = [
            # (runtime folder, WAYLAND_DISPLAY, the drivers SDL names as tried)
            (None, None, rb"x11"),            # no session of any kind: a console, a service
            (runtime, None, rb"x11"),
            (runtime, "wayland-9", rb"x11,wayland"),  # announced, but gone
        ]
        for folder, wayland_display, tried in cases:
            run = run_without_display(home, folder, wayland_display)
            what = (folder, wayland_display, run.stderr)
            assert run.returncode == 0, (f"exit code {run.returncode}", what)
            # SDL names the drivers it tried and could not start.
            assert re.fullmatch(rb"dravelock: The game window could not be opened\. \(" + tried + rb" not available\)\n",
                                run.stderr), what
            assert run.stdout == b"", (run.stdout, what)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
