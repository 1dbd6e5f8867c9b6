"""Helpers for the end-to-end tests: a private Xvfb, the real game started in it with a temporary
home, xdotool to act as a player, and polling with deadlines (never fixed sleeps)."""
import glob
import os
import random
import shutil
import signal
import struct
import subprocess
import tempfile
import time

import png_read

TITLE = "Dravelock v2.0 (x86)"


def wait_for(what, check, timeout=20.0, step=0.05):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        result = check()
        if result:
            return result
        time.sleep(step)
    raise AssertionError(f"timed out waiting for {what}")


class XSession:
    def __init__(self, size="1920x1080"):
        # A display number of its own, away from the low numbers desktops and other tools take, so
        # that tests running side by side never meet.
        for _ in range(20):
            number = random.randrange(1000, 60000)
            if os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(f"/tmp/.X11-unix/X{number}"):
                continue
            self.display = f":{number}"
            self.xvfb = subprocess.Popen(["Xvfb", self.display, "-screen", "0", f"{size}x24", "-nolisten", "tcp"],
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            # Ready once it serves a client; gone at once if the number was taken after all.
            probe_env = dict(os.environ, DISPLAY=self.display)
            served = lambda: self.xvfb.poll() is not None or subprocess.run(
                ["xdotool", "getdisplaygeometry"], env=probe_env, capture_output=True).returncode == 0
            wait_for("the X server", served)
            if self.xvfb.poll() is None:
                break
        else:
            raise AssertionError("no X server could be started")
        self.home = tempfile.mkdtemp(prefix="dravelock-e2e-")
        self.env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        self.env.update(DISPLAY=self.display, HOME=self.home, XDG_DATA_HOME=os.path.join(self.home, "data"),
                        SDL_AUDIODRIVER="dummy")
        self.game = None

    def user_folder(self):
        return os.path.join(self.home, "data", "brackenwold game studio", "Dravelock")

    def launch(self, binary, *args, env=None):
        """Starts the game without waiting for its window. Its standard input is a pipe: a test build
        paused at a DRAVELOCK_TEST_PAUSE point goes on once the test closes it."""
        self.output = tempfile.TemporaryFile()
        self.game = subprocess.Popen([binary, *args], env=dict(self.env, **(env or {})), stdin=subprocess.PIPE,
                                     stdout=self.output, stderr=subprocess.STDOUT, start_new_session=True)

    def start(self, binary, *args, env=None):
        self.launch(binary, *args, env=env)
        try:
            return wait_for("the game window", self.find_window)
        except AssertionError:
            self.output.seek(0)
            print("game still running:", self.game.poll() is None, "output:", self.output.read()[-2000:])
            raise

    def find_window(self):
        out = self.xdotool("search", "--onlyvisible", "--name", "^Dravelock v2\\.0 \\(x86\\)$", check=False)
        ids = out.split()
        return ids[0] if ids else None

    def xdotool(self, *args, check=True):
        run = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True, timeout=20)
        if check and run.returncode != 0:
            raise AssertionError(f"xdotool {args}: {run.stderr}")
        return run.stdout

    def geometry(self, window):
        """(x, y, width, height) of the window's inner area on the screen."""
        out = subprocess.run(["xwininfo", "-id", window], env=self.env, capture_output=True, text=True,
                             timeout=20).stdout
        fields = dict(line.strip().split(":", 1) for line in out.splitlines() if ":" in line)
        return tuple(int(fields[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))

    def screenshot(self):
        """Presses Ctrl+S and returns the PNG the game saves, read as read_png reads it. The file is
        renamed into place whole, so once it is there it is complete; it is removed after reading."""
        pattern = os.path.join(self.user_folder(), "Dravelock *.png")
        for old in glob.glob(pattern):
            os.remove(old)
        # A key chord sent while the window is still taking the focus can go astray: send it again.
        for attempt in range(10):
            self.xdotool("key", "--clearmodifiers", "ctrl+s")
            try:
                path = wait_for("a screenshot", lambda: glob.glob(pattern), timeout=2)[0]
                break
            except AssertionError:
                if attempt == 9:
                    raise
        shot = read_png(path)
        for taken in glob.glob(pattern):
            os.remove(taken)
        return shot

    def terminate(self, timeout=10):
        self.game.send_signal(signal.SIGTERM)
        return self.game.wait(timeout=timeout)

    def close(self):
        if self.game and self.game.poll() is None:
            self.game.kill()
            self.game.wait()
        self.xvfb.terminate()
        self.xvfb.wait()
        shutil.rmtree(self.home, ignore_errors=True)


def start_window_manager(session):
    """openbox on the session's display, once it has taken the screen; the caller kills it. On a
    busy machine openbox has been seen to end at start without a word: it is started again then."""
    managed = lambda: "window id" in subprocess.run(
        ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=session.env, capture_output=True, text=True).stdout
    for attempt in range(3):
        errors = tempfile.TemporaryFile()
        manager = subprocess.Popen(["openbox", "--sm-disable"], env=session.env, stdout=subprocess.DEVNULL,
                                   stderr=errors)
        try:
            wait_for("the window manager", lambda: manager.poll() is not None or managed())
        except AssertionError:
            manager.kill()
            manager.wait()
            raise
        if manager.poll() is None:
            return manager
        errors.seek(0)
        print(f"openbox ended at start (exit {manager.returncode}):", errors.read()[-500:])
    raise AssertionError("openbox would not start")


class Weston:
    """A Weston compositor drawing into the session's X server, where its output window can be
    grabbed; client_env starts a Wayland client on it."""

    def __init__(self, session, socket):
        self.runtime = tempfile.mkdtemp(prefix="dravelock-wayland-")
        os.chmod(self.runtime, 0o700)
        env = dict(session.env, XDG_RUNTIME_DIR=self.runtime)
        self.process = subprocess.Popen(["weston", "--backend=x11-backend.so", f"--socket={socket}", "--width=1280",
                                         "--height=720", "--idle-time=0"], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            wait_for("the compositor", lambda: os.path.exists(os.path.join(self.runtime, socket)))
            self.output = wait_for("the compositor's window", lambda: session.xdotool(
                "search", "--class", "Weston Compositor", check=False).split())[0]
        except AssertionError:
            self.close()
            raise
        # Weston's X11 output follows the X pointer by relative motion from where it last saw it,
        # and may miss the first motion into its window; its own pointer starts at the output's
        # corner. A first move to that corner puts both in the same place, so that later moves
        # land where the test points.
        session.xdotool("mousemove", "--window", self.output, "0", "0")
        self.client_env = {k: v for k, v in env.items() if k != "DISPLAY"}
        self.client_env["WAYLAND_DISPLAY"] = socket

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait()
        shutil.rmtree(self.runtime, ignore_errors=True)


def close_on_wayland(session, weston, game):
    """Ends whatever a Wayland test left running: the game, the compositor and the X server."""
    if game and game.poll() is None:
        game.kill()
        game.wait()
    if weston:
        weston.close()
    session.close()


def paused_at(output, point):
    """Whether the game's output (a file) says that it stopped at this DRAVELOCK_TEST_PAUSE point."""
    output.seek(0)
    return f"dravelock: paused at {point}\n".encode() in output.read()


def bar_box(rows, colour):
    """(left, top, right, bottom) of the pixels in this colour: with the bar colour, the status bar
    and the faces of the covered tiles span the whole canvas."""
    wanted = bytes(colour)
    xs, ys = [], []
    for y, row in enumerate(rows):
        at = row.find(wanted)
        while at != -1:
            if at % 3 == 0:
                xs.append(at // 3)
                ys.append(y)
                break
            at = row.find(wanted, at + 1)
        end = row.rfind(wanted)
        while end != -1 and end % 3:
            end = row.rfind(wanted, 0, end)
        if end != -1:
            xs.append(end // 3)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


def grab(env, window):
    """(width, height, rows of RGB bytes) of what an X window shows, read with xwd."""
    data = subprocess.run(["xwd", "-silent", "-id", window], env=env, capture_output=True, timeout=30).stdout
    header_size = struct.unpack(">I", data[:4])[0]
    fields = struct.unpack(">24I", data[4:100])
    width, height, byte_order, bits, stride, colours = fields[3], fields[4], fields[6], fields[10], fields[11], fields[18]
    assert bits == 32, "only 32-bit screens are read"
    pixels = data[header_size + colours * 12:]
    order = (2, 1, 0) if byte_order == 0 else (1, 2, 3)
    rows = []
    for y in range(height):
        line = pixels[y * stride:y * stride + 4 * width]
        row = bytearray(3 * width)
        for channel, offset in enumerate(order):
            row[channel::3] = line[offset::4]
        rows.append(bytes(row))
    return width, height, rows


def pixel_of(rows, x, y):
    """The RGB bytes of one pixel of rows as grab and read_png give them."""
    return rows[y][3 * x:3 * x + 3]


def count_colour(rows, colour):
    """How many pixels have this RGB colour (counted as byte runs, which is close enough for
    telling whether a picture is on screen)."""
    wanted = bytes(colour)
    return sum(row.count(wanted) for row in rows)


def read_png(path):
    """(width, height, colour type, interlace, rows of RGB bytes) of an 8-bit RGB PNG."""
    width, height, depth, colour, interlace = png_read.header(path)
    assert depth == 8 and colour == 2
    return width, height, colour, interlace, png_read.read_rows(path)


def play(binary, scenario):
    """Runs the game in a fresh X server, lets scenario(session, window) act on it, then ends it with
    SIGTERM, which must give exit code 0."""
    session = XSession()
    try:
        window = session.start(binary)
        scenario(session, window)
        code = session.terminate()
        assert code == 0, f"exit code {code}"
    finally:
        session.close()
    print("1 passed, 0 failed")
