// The layout helper of bench/soak/display: the same program without a display, started from the
// preferences the real game runs with, so that the soak knows where everything stands on the real
// window. Optionally it first clicks a list of hotspots (the settings panel's steppers, then OK or
// Cancel), as the soak is about to do on the real game, and says where each one stood. Then it
// prints, as JSON: the settings in force, the canvas size, the board's cell grid, the hotspots of
// the main screen and of every panel, the pixel checksums that tell the screens and the tiles apart
// on a grab of the window, and the palette. At the end its own regular shutdown saves the
// preferences, so the next call starts from the settings now in force.
// Usage: dravelock_display_layout GAMEDIR DATAHOME [HOTSPOT...]
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/dispatch.h"
#include "app/startup.h"
#include "ui/panels.h"

namespace {

// The checksum of zlib (and Python's zlib.crc32), over the RGB bytes of a rectangle row by row,
// as the soak computes it over the same rectangle of its grab.
uint32_t Crc32(uint32_t crc, const uint8_t* bytes, size_t count)
{
    static const std::vector<uint32_t> table = [] {
        std::vector<uint32_t> t(256);
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < count; ++i) crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t RegionCrc(const Image& image, const Rect& area)
{
    uint32_t crc = 0;
    for (int32_t y = area.y; y < area.y + area.height; ++y) {
        crc = Crc32(crc, image.Row(y) + static_cast<size_t>(area.x) * 3, static_cast<size_t>(area.width) * 3);
    }
    return crc;
}

std::string Quoted(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
            continue;
        }
        out += c;
    }
    return out + "\"";
}

std::string RectJson(const Rect& r)
{
    return "[" + std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," +
           std::to_string(r.height) + "]";
}

// A screen told apart by the checksum of one rectangle of it.
std::string SignatureJson(const Image& canvas, const Rect& area)
{
    return "{\"rect\":" + RectJson(area) + ",\"crc\":" + std::to_string(RegionCrc(canvas, area)) + "}";
}

std::string HotspotsJson(const Program& program)
{
    std::string out = "{";
    for (size_t i = 0; i < kHotspotCount; ++i) {
        const auto id = static_cast<HotspotId>(i);
        const Hotspot h = FindHotspot(program.screen.hotspots, id);
        if (h.width <= 0 || h.height <= 0) continue;
        if (out.size() > 1) out += ",";
        out += Quoted(HotspotName(id)) + ":" + RectJson(h);
    }
    return out + "}";
}

struct Layout {
    Program program;
    std::string json = "{";
    Rect neutral;  // a canvas pixel under no hotspot: where the mouse rests so that nothing is highlighted

    void Add(std::string_view key, const std::string& value)
    {
        if (json.size() > 1) json += ",\n";
        json += Quoted(key) + ":" + value;
    }
    void Click(HotspotId id)
    {
        const Hotspot spot = FindHotspot(program.screen.hotspots, id);
        Dispatch(program, CanvasEvent(CanvasEventType::LeftClick, spot.x + spot.width / 2, spot.y + spot.height / 2));
    }
    void Rest() { Dispatch(program, CanvasEvent(CanvasEventType::MouseMove, neutral.x, neutral.y)); }
    // The title band of the panel drawn last: every panel has its own title there.
    Rect TitleBand() const
    {
        const PanelPlacement& p = program.screen.panel;
        return {p.x, p.y, p.width, 2 * program.look.profile.lineHeight};
    }
    void AddPanel(std::string_view key)
    {
        Rest();
        Add(key, "{\"hotspots\":" + HotspotsJson(program) + ",\"signature\":" + SignatureJson(program.screen.canvas, TitleBand()) + "}");
    }
};

std::string TileCrc(const Image& tile) { return std::to_string(RegionCrc(tile, tile.Bounds())); }

std::string ColourJson(const Rgb& c)
{
    return "[" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "]";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s GAMEDIR DATAHOME [HOTSPOT...]\n", argv[0]);
        return 2;
    }
    Layout layout;
    Program& program = layout.program;
    program.platform.videoDrivers = "offscreen";
    program.platform.audioDriver = "dummy";
    program.platform.showMessageBoxes = false;
    program.platform.gameDir = argv[1];
    program.platform.userDataFolder = std::string(argv[2]);
    if (!Startup(program)) {
        std::fprintf(stderr, "start-up failed\n");
        return 1;
    }
    Dispatch(program, TimerEvent(kSplashTimer));
    Dispatch(program, TimerEvent(kSplashTimer));
    layout.neutral = {1, 1, 1, 1};
    if (HotspotAt(program.screen.hotspots, 1, 1)) {
        std::fprintf(stderr, "the pixel (1, 1) lies under a hotspot\n");
        return 1;
    }

    // The clicks the soak is about to make, each where it stood when it was clicked.
    std::string clicked = "[";
    for (int i = 3; i < argc; ++i) {
        const std::optional<HotspotId> id = HotspotNamed(argv[i]);
        const Hotspot spot = id ? FindHotspot(program.screen.hotspots, *id) : Hotspot{};
        if (spot.width <= 0 || spot.height <= 0) {
            std::fprintf(stderr, "no hotspot %s here\n", argv[i]);
            return 1;
        }
        clicked += std::string(i > 3 ? "," : "") + "{\"name\":" + Quoted(argv[i]) + ",\"rect\":" +
                   RectJson({spot.x, spot.y, spot.width, spot.height}) + "}";
        layout.Click(*id);
    }
    layout.Add("clicked", clicked + "]");
    if (program.screen.state != ScreenState::Idle) {
        std::fprintf(stderr, "the clicks did not end in the main screen\n");
        return 1;
    }

    const GameSettings& s = program.kept.settings;
    layout.Add("settings", "{\"language\":" + Quoted(s.language) + ",\"boxSize\":" + std::to_string(s.boxSize) +
                               ",\"difficulty\":" + std::to_string(static_cast<int32_t>(s.difficulty)) + ",\"columns\":" + std::to_string(s.columns) +
                               ",\"rows\":" + std::to_string(s.rows) + ",\"mines\":" + std::to_string(s.mines) +
                               ",\"sound\":" + std::to_string(s.sound) + ",\"centerWindow\":" + std::to_string(s.centerWindow) +
                               ",\"mineCount\":" + std::to_string(MineCountFor(s)) + "}");
    std::string languages = "[";
    for (const LanguageListItem& item : program.languages.list) {
        languages += std::string(languages.size() > 1 ? "," : "") + Quoted(item.id);
    }
    layout.Add("languages", languages + "]");
    layout.Add("canvas", "[" + std::to_string(program.screen.canvas.width) + "," + std::to_string(program.screen.canvas.height) + "]");
    layout.Add("neutral", "[" + std::to_string(layout.neutral.x) + "," + std::to_string(layout.neutral.y) + "]");

    // The cells lie on a grid: one x per column, one y per row.
    const int32_t cellSize = program.look.profile.cellSize;
    std::string xs = "[", ys = "[";
    for (int32_t c = 1; c <= program.screen.cellPositions.columns; ++c) {
        xs += std::string(c > 1 ? "," : "") + std::to_string(PositionOf(program.screen.cellPositions, c, 1).x);
    }
    for (int32_t r = 1; r <= program.screen.cellPositions.rows; ++r) {
        ys += std::string(r > 1 ? "," : "") + std::to_string(PositionOf(program.screen.cellPositions, 1, r).y);
    }
    layout.Add("cells", "{\"size\":" + std::to_string(cellSize) + ",\"x\":" + xs + "],\"y\":" + ys + "]}");
    const Tiles& t = program.look.tiles;
    std::string tiles = "{\"covered\":" + TileCrc(t.covered) + ",\"empty\":" + TileCrc(t.empty) +
                        ",\"mine\":" + TileCrc(t.markedMine) + ",\"flag\":" + TileCrc(t.markedFlag);
    for (int d = 1; d <= 8; ++d) tiles += ",\"" + std::to_string(d) + "\":" + TileCrc(t.number[static_cast<size_t>(d)]);
    layout.Add("tiles", tiles + "}");
    std::string numbers = "[";
    for (const Rgb& c : program.look.palette.numbers) numbers += std::string(numbers.size() > 1 ? "," : "") + ColourJson(c);
    layout.Add("palette", "{\"backdrop\":" + ColourJson(program.look.palette.backdrop) + ",\"frame\":" +
                              ColourJson(program.look.palette.frame) + ",\"bar\":" + ColourJson(program.look.palette.bar) +
                              ",\"numbers\":" + numbers + "]}");

    // The main screen, told apart from a game by the start button's caption.
    auto startButton = [&] {
        const Hotspot h = FindHotspot(program.screen.hotspots, HotspotId::Start);
        return Rect{h.x, h.y, h.width, h.height};
    };
    layout.Rest();
    layout.Add("idle", "{\"hotspots\":" + HotspotsJson(program) + ",\"signature\":" + SignatureJson(program.screen.canvas, startButton()) + "}");

    layout.Click(HotspotId::Settings);
    layout.AddPanel("settings_panel");
    layout.Click(HotspotId::SettingsCancel);

    layout.Click(HotspotId::TopTen);
    layout.AddPanel("topten_panel");
    // The body line that names the table shown, once for each tab.
    const int32_t lineHeight = program.look.profile.lineHeight;
    std::string tables = "{";
    for (const HotspotId tab : {HotspotId::TopTenMedium, HotspotId::TopTenHard, HotspotId::TopTenEasy}) {
        layout.Click(tab);
        layout.Rest();
        const Rect line{program.screen.panel.x, program.screen.panel.y + 3 * lineHeight, program.screen.panel.width, lineHeight};
        tables += std::string(tables.size() > 1 ? "," : "") + Quoted(HotspotName(tab)) + ":" + SignatureJson(program.screen.canvas, line);
    }
    layout.Add("topten_tables", tables + "}");
    layout.Click(HotspotId::TopTenOk);

    layout.Click(HotspotId::About);
    layout.AddPanel("about_panel");
    layout.Click(HotspotId::AboutOk);

    layout.Click(HotspotId::Start);
    layout.Rest();
    layout.Add("playing", "{\"hotspots\":" + HotspotsJson(program) + ",\"signature\":" + SignatureJson(program.screen.canvas, startButton()) + "}");
    // The panels that end a game, drawn over it as the game draws them; none is closed, since the
    // program ends here.
    const struct {
        ResultPanel kind;
        ScreenState state;
        const char* key;
    } results[] = {{ResultPanel::GameOver, ScreenState::GameOverPanel, "gameover_panel"},
                   {ResultPanel::GameWon, ScreenState::WonPanel, "won_panel"},
                   {ResultPanel::NameEntry, ScreenState::NameEntryPanel, "nameentry_panel"}};
    for (const auto& result : results) {
        program.screen.state = result.state;
        program.screen.panel = DrawResultPanel(DrawingOf(program), result.kind, program.game.clock.elapsedTime);
        layout.AddPanel(result.key);
    }

    Dispatch(program, CloseEvent());
    Shutdown(program);
    ReleasePlatform(program);
    std::printf("%s}\n", layout.json.c_str());
    return 0;
}
