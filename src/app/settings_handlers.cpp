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
    const int32_t index = program.screen.working.languageIndex;
    if (list.empty() || index < 0 || static_cast<size_t>(index) >= list.size()) return false;
    const std::string& id = list[static_cast<size_t>(index)].id;
    if (id == program.kept.settings.language) return false;
    program.kept.settings.language = id;
    const bool loaded = LoadLanguage(program.texts, program.folders.gameDir + kLanguageFolder, id);
    // A second tab here, where the start-up line has one.
    WriteLogOutcome(program.services.log, "Load language (" + id + "):\t", loaded);
    return true;
}

// The board of the working difficulty becomes the one in force; true when the board's size in
// pixels may have changed.
bool ApplyDifficulty(Program& program)
{
    GameSettings& inForce = program.kept.settings;
    const GameSettings& working = program.screen.working.settings;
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

// A new box size: its look. True when it changed.
bool ApplyBoxSize(Program& program)
{
    const int32_t boxSize = program.screen.working.settings.boxSize;
    if (boxSize == program.kept.settings.boxSize) return false;
    program.kept.settings.boxSize = boxSize;
    BuildLook(program.look, ProfileOf(program.profiles, boxSize), program.artwork.flag, program.artwork.mine);
    return true;
}

void PlaceWindow(Program& program, CanvasSize client)
{
    std::optional<ScreenPoint> corner;
    if (program.kept.settings.centerWindow == 1 && DisplayCount() == 1) {
        corner = CentredWindowCorner(PrimaryDisplaySize(), client);
    }
    ResizeWindow(program.services.window, client.width, client.height, corner);
}

// A window, canvas and snapshot of the new size, and a fresh main screen with its hit map.
void MakeNewLayout(Program& program)
{
    const CanvasSize size = CanvasSizeInForce(program);
    PlaceWindow(program, size);
    // The old images are let go before the new canvas is made, so that a shrink gives memory back.
    // Its content needs no fill: the main screen covers the canvas, the hit map paints itself, and
    // the snapshot is made at the new size when the next panel opens.
    ReleaseImage(program.screen.canvas);
    ReleaseImage(program.screen.snapshot);
    program.screen.hitMap = HitMap{};
    ResizeImage(program.screen.canvas, size.width, size.height);
    DrawFreshMainScreen(program);
}

}  // namespace

ScreenPoint CentredWindowCorner(ScreenSize display, CanvasSize client)
{
    return CentredFramePosition(display, {client.width, client.height});
}

void OpenSettingsPanel(Program& program)
{
    program.screen.working.settings = program.kept.settings;
    program.screen.working.languageIndex = FindLanguageIndex(program.languages, program.kept.settings.language);
    program.screen.working.languageCount = static_cast<int32_t>(program.languages.list.size());
    SwitchScreen(program, ScreenState::SettingsPanel);
}

void StepSetting(Program& program, HotspotId hotspot)
{
    const std::optional<Stepper> stepper = FindStepper(hotspot);
    if (!stepper) return;
    const SettingsPanelView before = SettingsViewOf(program);
    if (!ApplyStep(program.screen.working, *stepper)) return;
    DrawSettingsStep(DrawingOf(program), before, SettingsViewOf(program), program.screen.panel, program.screen.settingsValueInk,
                     stepper->control);
    // A stepper at the end of its range stops acting under the mouse: it no longer takes the hand.
    if (!StepActs(program.screen.working, *stepper)) {
        SetPointer(program.services.window, Pointer::Arrow);
        program.screen.hoveredHotspot.reset();
    }
}

void CancelSettingsPanel(Program& program) { SwitchScreen(program, ScreenState::Idle); }

void ApplySettings(Program& program)
{
    program.kept.settings.sound = program.screen.working.settings.sound;
    program.kept.settings.centerWindow = program.screen.working.settings.centerWindow;
    FollowSoundSetting(program.services.sound, program.kept.settings.sound == 1);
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
