"""Checks of an installed Dravelock tree (a DESTDIR staging folder or an unpacked package): the layout,
the desktop entry, the metainfo, the icons, the manual page, and the installed game itself started
through its bin link in a private X server."""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(SOURCE, "tests", "e2e"))

from png_read import header, read_rgba  # noqa: E402
from xsession import XSession  # noqa: E402

APP_ID = "example.brackenwold.Dravelock"
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
PREFIX = "usr"


def run(*command, timeout=120, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, timeout=timeout, **kwargs)


def must_run(*command, **kwargs):
    result = run(*command, **kwargs)
    assert result.returncode == 0, f"{command}: {result.stdout}{result.stderr}"
    return result


def shipped_languages():
    """{language id: display name} of the language files in the source."""
    languages = {}
    for path in sorted(glob.glob(os.path.join(SOURCE, "lang", "*.language"))):
        text = open(path, encoding="utf-8-sig").read()
        name = re.search(r"^\s*tLangFileNAME\s*=\s*(.*?)\s*$", text, re.M).group(1)
        languages[os.path.basename(path)[:-len(".language")]] = name
    assert len(languages) >= 2, languages
    return languages


def expected_files():
    """Every file and link the installation holds, relative to the root."""
    files = {"usr/bin/dravelock", "usr/lib/dravelock/dravelock",
             f"usr/share/applications/{APP_ID}.desktop", f"usr/share/metainfo/{APP_ID}.metainfo.xml",
             f"usr/share/icons/hicolor/scalable/apps/{APP_ID}.svg", "usr/share/man/man6/dravelock.6.gz",
             "usr/share/doc/dravelock/copyright"}
    files |= {f"usr/lib/dravelock/Dravelock.lang/{lang}.language" for lang in shipped_languages()}
    files |= {f"usr/share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png" for n in ICON_SIZES}
    return files


def tree_files(root):
    found = set()
    for folder, _, names in os.walk(root):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


def check_layout(root):
    assert tree_files(root) == expected_files(), sorted(tree_files(root) ^ expected_files())
    link = os.path.join(root, PREFIX, "bin", "dravelock")
    # Relative, so that the tree works wherever it is unpacked.
    assert os.readlink(link) == "../lib/dravelock/dravelock", os.readlink(link)
    program = os.path.join(root, PREFIX, "lib", "dravelock", "dravelock")
    assert os.access(program, os.X_OK)
    kind = run("file", "-b", program).stdout
    assert kind.startswith("ELF 64-bit") and "executable" in kind, kind


def desktop_entry(path):
    entry = {}
    for line in open(path, encoding="utf-8").read().splitlines()[1:]:
        if line and not line.startswith("#"):
            key, value = line.split("=", 1)
            entry[key] = value
    return entry


def check_desktop_entry(root):
    path = os.path.join(root, PREFIX, "share", "applications", f"{APP_ID}.desktop")
    result = run("desktop-file-validate", path)
    assert result.returncode == 0 and not result.stdout.strip(), result.stdout + result.stderr
    entry = desktop_entry(path)
    assert entry["Icon"] == APP_ID
    assert entry["Exec"] == "dravelock"
    assert os.path.islink(os.path.join(root, PREFIX, "bin", entry["Exec"]))
    assert "Game" in entry["Categories"].split(";")
    # Every shipped language has its own Name, Comment and Keywords; only English may repeat them.
    for lang in shipped_languages():
        short = lang.split("_")[0]
        locale = lang if short == "en" else short
        for key in ("Name", "Comment", "Keywords"):
            assert f"{key}[{locale}]" in entry, f"{key}[{locale}] missing"
        if short != "en":
            assert entry[f"Comment[{locale}]"] != entry["Comment"], locale
            assert entry[f"Keywords[{locale}]"] != entry["Keywords"], locale


def check_metainfo(root):
    path = os.path.join(root, PREFIX, "share", "metainfo", f"{APP_ID}.metainfo.xml")
    result = run("appstreamcli", "validate", "--no-net", "--no-color", path)
    report = result.stdout + result.stderr
    assert result.returncode == 0, report
    # Errors and warnings would make a distributor reject it; infos and pedantic notes would not.
    assert not re.search(r"^[EW]: ", report, re.M), report
    text = open(path, encoding="utf-8").read()
    assert f"<id>{APP_ID}</id>" in text
    assert f'<launchable type="desktop-id">{APP_ID}.desktop</launchable>' in text
    assert re.search(r'<release version="2\.0" date="\d{4}-\d\d-\d\d"', text)
    assert '<content_rating type="oars-1.1"' in text
    for lang in shipped_languages():
        if not lang.startswith("en"):
            short = lang.split("_")[0]
            assert f'<summary xml:lang="{short}">' in text, short
            assert f'<p xml:lang="{short}">' in text, short


def premultiplied(rows):
    out = []
    for row in rows:
        for i in range(0, len(row), 4):
            alpha = row[i + 3]
            out.append((row[i] * alpha // 255, row[i + 1] * alpha // 255, row[i + 2] * alpha // 255, alpha))
    return out


def check_icons(root):
    theme = os.path.join(root, PREFIX, "share", "icons", "hicolor")
    for n in ICON_SIZES:
        path = os.path.join(theme, f"{n}x{n}", "apps", f"{APP_ID}.png")
        assert header(path) == (n, n, 8, 6, 0), (path, header(path))
        width, height, rows = read_rgba(path)
        # A white burst in the middle of a plate whose outermost corners are see-through.
        assert rows[0][3] == 0 and rows[n - 1][4 * (n - 1) + 3] == 0, f"{n}: corners not transparent"
        middle = rows[n // 2][4 * (n // 2):4 * (n // 2) + 4]
        assert min(middle[:3]) >= 230 and middle[3] == 255, f"{n}: centre {tuple(middle)}"
        plate = rows[n // 4][4 * (n // 8):4 * (n // 8) + 4]
        assert plate[3] == 255 and max(plate[:3]) < 200, f"{n}: plate {tuple(plate)}"

    # The scalable icon draws the same picture as the one painted at 128 pixels.
    svg = os.path.join(theme, "scalable", "apps", f"{APP_ID}.svg")
    with tempfile.TemporaryDirectory() as scratch:
        rendered = os.path.join(scratch, "svg.png")
        must_run("rsvg-convert", "-w", "128", "-h", "128", "-o", rendered, svg)
        drawn = premultiplied(read_rgba(rendered)[2])
    painted = premultiplied(read_rgba(os.path.join(theme, "128x128", "apps", f"{APP_ID}.png"))[2])
    differences = [max(abs(a - b) for a, b in zip(p, q)) for p, q in zip(drawn, painted)]
    assert max(differences) <= 40 and sum(differences) / len(differences) < 2.0, \
        (max(differences), sum(differences) / len(differences))


def check_manual(root):
    page = os.path.join(root, PREFIX, "share", "man", "man6", "dravelock.6.gz")
    env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80")
    result = run("man", "--warnings", "--no-hyphenation", "--no-justification", "-l", page, env=env)
    assert result.returncode == 0 and not result.stderr.strip(), result.stderr
    text = result.stdout
    for heading in ("NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "FILES", "EXIT STATUS"):
        assert re.search(rf"^{heading}$", text, re.M), heading
    for fact in ("/LOG", "Dravelock.prefs", "Dravelock.scores", "brackenwold game studio/Dravelock",
                 "Portable mode", "Dravelock.lang", "en_GB.language", "status 0"):
        assert fact in re.sub(r"\s+", " ", text), fact


def check_game(root):
    """Starts the installed game through its bin link from an unrelated working folder, with the log
    on: its window shows, it lists every shipped language, keeps its files in the XDG folder and
    nowhere else, and ends with 0 on SIGTERM."""
    before = {path: os.stat(os.path.join(root, path)).st_mtime_ns for path in tree_files(root)}
    session = XSession()
    elsewhere = tempfile.mkdtemp(prefix="dravelock-cwd-")
    cwd = os.getcwd()
    try:
        os.chdir(elsewhere)
        window = session.start(os.path.join(root, PREFIX, "bin", "dravelock"), "/LOG")
        # The desktop ties the window to its menu entry (and so to its icon) by the window class.
        entry = desktop_entry(os.path.join(root, PREFIX, "share", "applications", f"{APP_ID}.desktop"))
        window_class = run("xprop", "-id", window, "WM_CLASS", env=session.env).stdout
        assert f'"{entry["StartupWMClass"]}"' in window_class, window_class
        code = session.terminate()
        assert code == 0, f"exit code {code}"
        folder = session.user_folder()
        names = sorted(os.listdir(folder))
        logs = [n for n in names if re.fullmatch(r"Log \d{4}-\d\d-\d\d--\d\d-\d\d-\d\d\.log", n)]
        assert len(logs) == 1 and {"Dravelock.prefs", "Dravelock.scores"} <= set(names), names
        log = open(os.path.join(folder, logs[0]), encoding="utf-8", newline="").read()
        section = log.split("[AVAILABLE LANGUAGES]\r\n", 1)[1].split("[STARTING GAME]", 1)[0]
        listed = re.findall(r"^Language:\t(.*?)\r$", section, re.M)
        assert sorted(listed) == sorted(shipped_languages().values()), listed
        game_dir = re.search(r"^GameDir:\t(.*?)\r$", log, re.M).group(1)
        assert os.path.realpath(game_dir) == os.path.realpath(os.path.join(root, PREFIX, "lib", "dravelock")), game_dir
        assert re.search(r"^SaveTo:\t(.*?)\r$", log, re.M).group(1).rstrip("/") == folder.rstrip("/")
        assert os.listdir(elsewhere) == [], os.listdir(elsewhere)
        after = {path: os.stat(os.path.join(root, path)).st_mtime_ns for path in tree_files(root)}
        assert after == before, "the game wrote into its installation"
    finally:
        os.chdir(cwd)
        session.close()
        shutil.rmtree(elsewhere, ignore_errors=True)


def check_tree(root):
    check_layout(root)
    check_desktop_entry(root)
    check_metainfo(root)
    check_icons(root)
    check_manual(root)
    check_game(root)
