// asset_forge: paints the game's pictures and its desktop icons and synthesises its explosion sound.
// Usage: asset_forge <output folder>. Every run writes the same bytes.
#include <cstdio>
#include <fstream>
#include <filesystem>
#include <string>

#include "artwork.h"
#include "png_out.h"
#include "sound.h"
#include "text.h"

namespace {

// Writes the canvas as 8-bit RGBA when withAlpha is set, otherwise as RGB, logs the path with
// written or FAILED to stderr, and returns whether the write succeeded.
bool Save(const std::filesystem::path& folder, const char* name, const Canvas& canvas, bool withAlpha,
          PngPacking packing = PngPacking::Smallest) {
    std::string path = (folder / name).string();
    bool ok = withAlpha ? WritePng(path, canvas.Width(), canvas.Height(), 4, canvas.ToRgba(), packing)
                        : WritePng(path, canvas.Width(), canvas.Height(), 3, canvas.ToRgb(), packing);
    std::fprintf(stderr, "asset_forge: %s %s\n", path.c_str(), ok ? "written" : "FAILED");
    return ok;
}

// The desktop theme's icons of the program, one painted for each size, under
// icons/hicolor/<size>x<size>/apps/ and icons/hicolor/scalable/apps/ as the theme lays them out.
bool SaveLauncherIcons(const std::filesystem::path& folder) {
    const std::filesystem::path theme = folder / "icons" / "hicolor";
    const std::string name = DRAVELOCK_APP_ID;
    bool ok = true;
    // PaintLauncherIcon paints each size on its own rather than scaling one picture, and every
    // size is tried even after an earlier one fails.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
        std::filesystem::path apps = theme / sizeName / "apps";
        std::error_code error;
        // The error_code overload keeps a failure here from throwing; it shows up instead when
        // Save cannot open the file.
        std::filesystem::create_directories(apps, error);
        ok &= Save(apps, (name + ".png").c_str(), PaintLauncherIcon(size), true);
    }
    std::filesystem::path scalable = theme / "scalable" / "apps";
    std::error_code error;
    std::filesystem::create_directories(scalable, error);
    std::string svgPath = (scalable / (name + ".svg")).string();
    std::ofstream svg(svgPath, std::ios::binary);
    svg << LauncherIconSvg();
    svg.close();
    // The stream state is checked after close, so it covers the write and the close alike.
    bool svgOk = static_cast<bool>(svg);
    std::fprintf(stderr, "asset_forge: %s %s\n", svgPath.c_str(), svgOk ? "written" : "FAILED");
    return ok && svgOk;
}

}  // namespace

int main(int argc, char** argv) {
    // Exit code 2 marks a usage error and 1 any failed output.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Text rendering is opened before the pictures and closed before the sound; if it cannot be
    // opened, nothing is written.
    if (!OpenTextRendering()) return 1;

    // Failures are gathered with &= so each remaining asset is still written and the exit code
    // reflects all of them.
    bool ok = true;
    ok &= Save(folder, "flag.png", PaintFlag(), false);
    ok &= Save(folder, "mine.png", PaintMine(), false);
    ok &= Save(folder, "icon.png", PaintIcon(), true);
    ok &= SaveLauncherIcons(folder);
    ok &= Save(folder, "explosion.png", PaintExplosionSheet(), false);
    // The title and studio logo take FastInflate; the other pictures keep the default Smallest.
    ok &= Save(folder, "title.png", PaintTitle(), false, PngPacking::FastInflate);
    ok &= Save(folder, "brackenwold.png", PaintStudioLogo(), false, PngPacking::FastInflate);
    CloseTextRendering();

    std::string soundPath = (folder / "explosion.ogg").string();
    bool soundOk = WriteExplosionSound(soundPath);
    std::fprintf(stderr, "asset_forge: %s %s\n", soundPath.c_str(), soundOk ? "written" : "FAILED");
    ok &= soundOk;
    return ok ? 0 : 1;
}
