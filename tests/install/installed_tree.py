"""Checks of an installed Dravelock tree (a DESTDIR staging folder or an unpacked package): the layout,
the hardened program, the desktop entry, the metainfo, the credits, the icons, the manual page, the
changelog, and the installed game itself started through its link in /usr/games in a private X
server."""
import glob
import gzip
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


# The links of the installation and where they lead: relative, so that the tree works wherever it
# is unpacked.
LINKS = {
    "usr/games/dravelock": "../libexec/dravelock/dravelock",  # where Debian's games keep their commands
    "usr/libexec/dravelock/Dravelock.lang": "../../share/dravelock/Dravelock.lang",  # found beside the program
}


def expected_files():
    """Every file and link the installation holds, relative to the root."""
    files = {"usr/libexec/dravelock/dravelock",
             f"usr/share/applications/{APP_ID}.desktop", f"usr/share/metainfo/{APP_ID}.metainfo.xml",
             f"usr/share/icons/hicolor/scalable/apps/{APP_ID}.svg", "usr/share/man/man6/dravelock.6.gz",
             "usr/share/doc/dravelock/copyright", "usr/share/doc/dravelock/changelog.Debian.gz",
             "usr/share/lintian/overrides/dravelock"}
    files |= set(LINKS)
    files |= {f"usr/share/dravelock/Dravelock.lang/{lang}.language" for lang in shipped_languages()}
    files |= {f"usr/share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png" for n in ICON_SIZES}
    return files


def tree_files(root):
    """Files and links, a link to a folder included (never followed)."""
    found = set()
    for folder, subfolders, names in os.walk(root):
        for name in names + [s for s in subfolders if os.path.islink(os.path.join(folder, s))]:
            found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


def check_layout(root):
    assert tree_files(root) == expected_files(), sorted(tree_files(root) ^ expected_files())
    for link, target in LINKS.items():
        assert os.readlink(os.path.join(root, link)) == target, (link, os.readlink(os.path.join(root, link)))
        assert os.path.exists(os.path.join(root, link)), f"{link} leads nowhere"
    program = os.path.join(root, PREFIX, "libexec", "dravelock", "dravelock")
    assert os.access(program, os.X_OK)
    kind = run("file", "-b", program).stdout
    assert kind.startswith("ELF 64-bit") and "executable" in kind, kind


def check_hardening(root):
    """Built with Debian's hardening flags, as lintian checks them, and without the .comment notes."""
    program = os.path.join(root, PREFIX, "libexec", "dravelock", "dravelock")
    dynamic = must_run("readelf", "--wide", "--dynamic", program).stdout
    headers = must_run("readelf", "--wide", "--program-headers", "--section-headers", program).stdout
    imported = set(re.findall(r"\sUND\s+(\w+)", must_run("readelf", "--wide", "--dyn-syms", program).stdout))
    checks = {
        "position independent": re.search(r"\(FLAGS_1\).*\bPIE\b", dynamic),
        "bound at start (bindnow)": re.search(r"\(FLAGS\).*\bBIND_NOW\b", dynamic),
        "read-only relocations (relro)": re.search(r"^\s*GNU_RELRO\s", headers, re.M),
        "stack protector": "__stack_chk_fail" in imported,
        "fortified functions": any(re.fullmatch(r"__\w+_chk", name) and name != "__stack_chk_fail"
                                   for name in imported),
        "no .comment section": not re.search(r"\]\s+\.comment\s", headers),
    }
    failed = [name for name, passed in checks.items() if not passed]
    assert not failed, f"{program}: {failed}"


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
    assert os.path.islink(os.path.join(root, PREFIX, "games", entry["Exec"]))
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
    # The board is played with the mouse: a pointer is needed, and the keyboard is not enough.
    assert re.search(r"<requires>\s*<control>pointing</control>\s*</requires>", text), text
    assert "<control>keyboard</control>" not in text
    for lang in shipped_languages():
        if not lang.startswith("en"):
            short = lang.split("_")[0]
            assert f'<summary xml:lang="{short}">' in text, short
            assert f'<p xml:lang="{short}">' in text, short


def about_panel_credits():
    """(rights line, studio, company) as the about panel draws them, from its source."""
    source = open(os.path.join(SOURCE, "src", "ui", "panels.cpp"), encoding="utf-8").read()

    def constant(name):
        literal = re.search(rf'constexpr const char\* {name} = "(.*?)";', source).group(1)
        return literal.encode("ascii").decode("unicode_escape")
    return constant("kRightsLine"), constant("kStudioName"), constant("kCompanyName")


def check_credits(root):
    """The copyright file and the metainfo name the holders the about panel names."""
    rights, studio, company = about_panel_credits()
    years, holder = re.fullmatch(r"\u00A9 (\d{4}(?:-\d{4})?) (.+)", rights).groups()
    copyright_file = open(os.path.join(root, PREFIX, "share", "doc", "dravelock", "copyright"), encoding="utf-8").read()
    assert re.search(rf"^Copyright: {re.escape(years)} {re.escape(holder)}$", copyright_file, re.M), copyright_file
    metainfo = open(os.path.join(root, PREFIX, "share", "metainfo", f"{APP_ID}.metainfo.xml"), encoding="utf-8").read()
    assert f"{rights}," in metainfo, rights
    for text in (copyright_file, metainfo):
        assert studio.lower() in text.lower() and company in text, (studio, company)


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
                 "Portable mode", "Dravelock.lang", "en_GB.language", "status 0", "standard error",
                 "/usr/games/dravelock", "/usr/share/dravelock/Dravelock.lang/, where a system administrator adds",
                 "A portable installation keeps a Dravelock.lang of its own", "SDL_VIDEODRIVER"):
        assert fact in re.sub(r"\s+", " ", text), fact


def changelog_version(root):
    """The version of the newest entry of the package's changelog, which must be compressed as
    Debian's are: gzip -9 without a name or a time stamp, so that every build gives the same bytes."""
    path = os.path.join(root, PREFIX, "share", "doc", "dravelock", "changelog.Debian.gz")
    data = open(path, "rb").read()
    flags, mtime, extra_flags = data[3], int.from_bytes(data[4:8], "little"), data[8]
    assert (flags & 0x08, mtime, extra_flags) == (0, 0, 2), (flags, mtime, extra_flags)
    with tempfile.TemporaryDirectory() as scratch:
        plain = os.path.join(scratch, "changelog")
        open(plain, "wb").write(gzip.decompress(data))
        parsed = must_run("dpkg-parsechangelog", "-l", plain)
    assert not parsed.stderr.strip(), parsed.stderr
    fields = dict(re.findall(r"^(\w+): (.*)$", parsed.stdout, re.M))
    assert fields["Source"] == "dravelock", fields
    return fields["Version"]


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
        window = session.start(os.path.join(root, PREFIX, "games", "dravelock"), "/LOG")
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
        assert os.path.realpath(game_dir) == os.path.realpath(os.path.join(root, PREFIX, "libexec", "dravelock")), game_dir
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
    check_hardening(root)
    check_desktop_entry(root)
    check_metainfo(root)
    check_credits(root)
    check_icons(root)
    check_manual(root)
    assert changelog_version(root).startswith("2.0-")
    check_game(root)
