#include "app/settings_handlers.h"

#include <algorithm>

#include "app/explosion_sound.h"
#include "app/run_log.h"
#include "app/screens.h"
#include "ui/main_screen.h"
#include "ui/settings_panel.h"

namespace {

// The language of the list entry the panel shows becomes the one in force and is loaded; true
// when the language changed (whether or not it loaded).
bool ApplyLanguage(Program& program)
{
    const std::vector<LanguageListItem>& list = program.languages.list;
    const int32_t index = program.working.languageIndex;
    if (list.empty() || index < 0 || static_cast<size_t>(index) >= list.size()) return false;
    const std::string& id = list[static_cast<size_t>(index)].id;
    if (id == program.settings.language) return false;
    program.settings.language = id;
    const bool loaded = LoadLanguage(program.texts, program.gameDir + kLanguageFolder, id);
    // A second tab here, where the start-up line has one.
    WriteLogOutcome(program.log, "Load language (" + id + "):\t", loaded);
    return true;
}

// The board of the working difficulty becomes the one in force; true when the board's size in
// pixels may have changed.
bool ApplyDifficulty(Program& program)
{
    GameSettings& inForce = program.settings;
    const GameSettings& working = program.working.settings;
    bool newLayout = false;
    if (working.difficulty == Difficulty::Custom) {
        newLayout = working.columns != inForce.columns || working.rows != inForce.rows;
        inForce.columns = working.columns;
        inForce.rows = working.rows;
        inForce.mines = working.mines;
    } else {
        newLayout = inForce.difficulty == Difficulty::Custom;
        inForce.columns = kPresetColumns;
        inForce.rows = kPresetRows;
        inForce.mines = MineCountFor(working);
    }
    inForce.difficulty = working.difficulty;
    return newLayout;
}

// A new box size: new fonts and tiles. True when it changed.
bool ApplyBoxSize(Program& program)
{
    if (program.working.settings.boxSize == program.settings.boxSize) return false;
    program.settings.boxSize = program.working.settings.boxSize;
    BuildFontsAndTiles(program.fonts, program.tiles, ProfileInForce(program), program.palette, program.artwork.flag,
                       program.artwork.mine);
    return true;
}

void PlaceWindow(Program& program, CanvasSize client)
{
    std::optional<ScreenPoint> corner;
    if (program.settings.centerWindow == 1 && DisplayCount() == 1) {
        corner = CentredWindowCorner(PrimaryDisplaySize(), client);
    }
    ResizeWindow(program.window, client.width, client.height, corner);
}

// A window, canvas and snapshot of the new size, and a fresh main screen with its hit map.
void MakeNewLayout(Program& program)
{
    const BoxSizeProfile& profile = ProfileInForce(program);
    program.clientSize = CanvasSizeFor(program.settings.columns, program.settings.rows, profile);
    PlaceWindow(program, program.clientSize);
    // The old images are let go before the new canvas is made, so that a shrink gives memory back.
    // Its content needs no fill: the main screen covers the canvas, the hit map paints itself, and
    // the snapshot is made at the new size when the next panel opens.
    ReleaseImage(program.canvas);
    ReleaseImage(program.screenSnapshot);
    program.hitMap = HitMap{};
    ResizeImage(program.canvas, program.clientSize.width, program.clientSize.height);
    DrawFreshMainScreen(program);
    BuildGlyphs(program.glyphs, 4 * profile.spacing, program.palette);
}

}  // namespace

ScreenPoint CentredWindowCorner(ScreenSize display, CanvasSize client)
{
    return CentredFramePosition(display, {client.width, client.height});
}

void OpenSettingsPanel(Program& program)
{
    program.working.settings = program.settings;
    program.working.languageIndex = FindLanguageIndex(program.languages, program.settings.language);
    program.working.languageCount = static_cast<int32_t>(program.languages.list.size());
    SwitchScreen(program, ScreenState::SettingsPanel);
}

void StepSetting(Program& program, HotspotId hotspot)
{
    const std::optional<Stepper> stepper = FindStepper(hotspot);
    if (!stepper) return;
    const SettingsPanelView before = SettingsViewOf(program);
    if (!ApplyStep(program.working, *stepper)) return;
    DrawSettingsStep(DrawingOf(program), before, SettingsViewOf(program), program.panel, program.settingsValueInk,
                     stepper->control);
    // A stepper at the end of its range stops acting under the mouse: it no longer takes the hand.
    if (!StepActs(program.working, *stepper)) {
        SetPointer(program.window, Pointer::Arrow);
        program.hoveredHotspot.reset();
    }
}

void CancelSettingsPanel(Program& program) { SwitchScreen(program, ScreenState::Idle); }

void ApplySettings(Program& program)
{
    program.settings.sound = program.working.settings.sound;
    program.settings.centerWindow = program.working.settings.centerWindow;
    FollowSoundSetting(program.sound, program.settings.sound == 1);
    const bool languageChanged = ApplyLanguage(program);
    bool newLayout = ApplyDifficulty(program);
    newLayout = ApplyBoxSize(program) || newLayout;

    // A new layout draws the whole screen afresh; otherwise the screen behind the panel comes back
    // as it was, with the bar in the new language.
    if (newLayout) {
        MakeNewLayout(program);
    } else if (languageChanged) {
        const Drawing drawing = DrawingOf(program);
        StatusBarDraw(drawing, drawing.snapshot);
    }
    SwitchScreen(program, ScreenState::Idle);
    LogSettingsChange(program);
}
