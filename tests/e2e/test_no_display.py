"""Without any display the game must end at once with exit code 0, not hang or run invisibly, and
tell a player at a terminal in one line on standard error that its window could not be opened, and
why."""
import os
import re
import subprocess
import sys
import tempfile


def main(binary):
    with tempfile.TemporaryDirectory() as home:
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        # Even an explicit request for the invisible driver must not be honoured by the game.
        # A session's runtime folder, as a desktop login gives one (without it the Wayland client
        # library complains on standard error itself).
        runtime = os.path.join(home, "runtime")
        os.mkdir(runtime, 0o700)
        env.update(HOME=home, XDG_DATA_HOME=os.path.join(home, "data"), XDG_RUNTIME_DIR=runtime,
                   SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", LANG="C.UTF-8")
        env.pop("LC_ALL", None)
        env.pop("LC_MESSAGES", None)
        run = subprocess.run([binary], env=env, capture_output=True, timeout=30)
        assert run.returncode == 0, f"exit code {run.returncode}"
        # SDL names the drivers it tried and could not start.
        assert re.fullmatch(rb"dravelock: The game window could not be opened\. \(.*x11.*wayland.*\)\n",
                            run.stderr), run.stderr
        assert run.stdout == b"", run.stdout
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
