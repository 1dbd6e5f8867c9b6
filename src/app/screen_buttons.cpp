/*
 * Holds the one table of screen buttons, each row tying a hotspot and the screen state it works in
 * to a caption key, a place and a click handler. Lookups scan the table in order: LiveButton finds
 * the row for a hotspot in a state, IsButton asks whether a hotspot has any row, and
 * RouteLeftClick uses both to send a click to a handler, to nothing, or to the board. The bar's
 * captions are gathered from the same table at compile time.
 */
#include "app/screen_buttons.h"

#include <algorithm>
#include <array>

#include "app/game_handlers.h"
#include "app/name_entry_handlers.h"
#include "app/panel_handlers.h"
#include "app/settings_handlers.h"

namespace {

using enum ScreenState;
using enum ButtonPlace;
using H = HotspotId;

// A click handler that needs only the program, as a row's onClick.
template <void (*Handler)(Program&)>
void OnClick(Program& program, HotspotId)
{
    // The hotspot is dropped; only handlers that must tell tabs or steppers apart take it.
    Handler(program);
}

// A hotspot may have one row per screen state, as Start has for Idle and Playing. LiveButton
// returns the first row matching both hotspot and state, so a hotspot must not repeat within one
// state.
constexpr ScreenButton kScreenButtons[] = {
    {H::Start, Idle, "tMainSTART", Bar, OnClick<StartGame>},
    {H::Start, Playing, "tMainSTOP", Bar, OnClick<StopGame>},
    {H::Settings, Idle, "tMainSETTINGS", Bar, OnClick<OpenSettingsPanel>},
    {H::TopTen, Idle, "tMainTOPTEN", Bar, OnClick<OpenTopTenPanel>},
    {H::About, Idle, "tMainABOUT", Bar, OnClick<OpenAboutPanel>},
    {H::SettingsLanguageMinus, SettingsPanel, "", Stepper, StepSetting},
    {H::SettingsLanguagePlus, SettingsPanel, "", Stepper, StepSetting},
    {H::SettingsBoxSizeMinus, SettingsPanel, "", Stepper, StepSetting},
    {H::SettingsBoxSizePlus, SettingsPanel, "", Stepper, StepSetting},
    {H::SettingsDifficultyMinus, SettingsPanel, "", Stepper, StepSetting},
    {H::SettingsDifficultyPlus, SettingsPanel, "", Stepper, StepSetting},
    {H::SettingsColumnsMinus, SettingsPanel, "", Stepper, StepSetting},
    {H::SettingsColumnsPlus, SettingsPanel, "", Stepper, StepSetting},
    {H::SettingsRowsMinus, SettingsPanel, "", Stepper, StepSetting},
    {H::SettingsRowsPlus, SettingsPanel, "", Stepper, StepSetting},
    {H::SettingsMinesMinus, SettingsPanel, "", Stepper, StepSetting},
    {H::SettingsMinesPlus, SettingsPanel, "", Stepper, StepSetting},
    {H::SettingsSoundPlus, SettingsPanel, "", Stepper, StepSetting},
    {H::SettingsSoundMinus, SettingsPanel, "", Stepper, StepSetting},
    {H::SettingsCenterWindowPlus, SettingsPanel, "", Stepper, StepSetting},
    {H::SettingsCenterWindowMinus, SettingsPanel, "", Stepper, StepSetting},
    {H::SettingsOk, SettingsPanel, "tRequesterOK", Panel, OnClick<ApplySettings>},
    {H::SettingsCancel, SettingsPanel, "tRequesterCANCEL", Panel, OnClick<CancelSettingsPanel>},
    {H::TopTenOk, TopTenPanel, "tRequesterOK", Panel, OnClick<CloseTopTenPanel>},
    {H::TopTenEasy, TopTenPanel, "tSettingsEASY", Panel, ShowTopTenTable},
    {H::TopTenMedium, TopTenPanel, "tSettingsMEDIUM", Panel, ShowTopTenTable},
    {H::TopTenHard, TopTenPanel, "tSettingsHARD", Panel, ShowTopTenTable},
    {H::AboutOk, AboutPanel, "tRequesterOK", Panel, OnClick<CloseAboutPanel>},
    {H::GameOverOk, GameOverPanel, "tRequesterOK", Panel, OnClick<CloseResultPanel>},
    {H::WellDoneOk, WonPanel, "tRequesterOK", Panel, OnClick<CloseResultPanel>},
    {H::EnterNameOk, NameEntryPanel, "tRequesterOK", Panel, OnClick<ConfirmName>},
};

constexpr auto kBarButtons = [] {
    // Sized for the four Bar rows in Idle; a fifth such row would index past the array, and being
    // a constant evaluation, that stops the build.
    std::array<BarButton, 4> bar{};
    size_t next = 0;
    for (const ScreenButton& button : kScreenButtons) {
        if (button.place == Bar && button.screen == Idle) bar[next++] = {button.hotspot, button.captionKey};
    }
    return bar;
}();

}  // namespace

std::span<const ScreenButton> ScreenButtons() { return kScreenButtons; }

LeftClickRoute RouteLeftClick(std::optional<HotspotId> hotspot, ScreenState state)
{
    if (const ScreenButton* button = LiveButton(hotspot, state)) return {button, false};
    // A hotspot that is a button but not live in this state swallows the click even while Playing,
    // so a button's area never reaches the board.
    if (IsButton(hotspot)) return {};
    // Any other click is a board click, but only while Playing.
    return {nullptr, state == Playing};
}

bool IsButton(std::optional<HotspotId> hotspot)
{
    return std::any_of(std::begin(kScreenButtons), std::end(kScreenButtons),
                       [&](const ScreenButton& button) { return button.hotspot == hotspot; });
}

const ScreenButton* LiveButton(std::optional<HotspotId> hotspot, ScreenState state)
{
    for (const ScreenButton& button : kScreenButtons) {
        if (button.hotspot == hotspot && button.screen == state) return &button;
    }
    return nullptr;
}

std::span<const BarButton> BarButtons() { return kBarButtons; }
