// The settings panel's rows: which hotspot belongs to which stepper, the value texts and their
// fitting to a fixed number of characters.
#include <gtest/gtest.h>

#include "ui/settings_rows.h"

namespace {

// These build the Stepper value that FindStepper reports for a control's minus or plus hotspot.
constexpr Stepper Minus(SettingsControl control) { return {control, StepDirection::Minus}; }
constexpr Stepper Plus(SettingsControl control) { return {control, StepDirection::Plus}; }

TEST(SettingsRows, StepperNamesAndTheirControls)
{
    EXPECT_EQ(FindStepper(HotspotId::SettingsRowsPlus), Plus(SettingsControl::Rows));
    EXPECT_EQ(FindStepper(HotspotId::SettingsCenterWindowMinus), Minus(SettingsControl::CenterWindow));
    // A row's value hotspot and the OK button belong to no stepper, so FindStepper gives an empty
    // result.
    EXPECT_FALSE(FindStepper(HotspotId::SettingsRowsValue));
    EXPECT_FALSE(FindStepper(HotspotId::SettingsOk));
    // Every row's minus and plus steppers round-trip: StepperHotspot gives the hotspot and
    // FindStepper maps it back.
    for (const SettingsRow& row : kSettingsRows) {
        for (const Stepper stepper : {Minus(row.control), Plus(row.control)}) {
            EXPECT_EQ(FindStepper(StepperHotspot(stepper)), stepper);
        }
    }
}

TEST(SettingsRows, ValueTexts)
{
    TextCatalog texts;
    texts.texts = {{"tSettingsMEDIUM", "Medium"}, {"tSettingsSOUNDON", "On"}, {"tSettingsCENTERWINDOWOFF", "Off"}};
    const std::vector<LanguageListItem> languages = {{"de_DE", "Deutsch"}, {"en_GB", "English (UK)"}};
    const BoxSizeProfileTable profiles = MakeBoxSizeProfiles();
    WorkingSettings working;
    working.languageCount = 2;
    working.languageIndex = 1;
    working.settings = {"en_GB", 0, Difficulty::Medium, 31, 16, 45, 0, 1};
    const auto value = [&](SettingsControl control) { return ValueText(working, control, texts, languages, profiles); };
    // The language text is the list entry at languageIndex 1, not the code held in the settings.
    EXPECT_EQ(value(SettingsControl::Language), "English (UK)");
    // Box size reads as a square from the profile table: 24 × 24 here, and 72 × 72 once boxSize is
    // 6.
    EXPECT_EQ(value(SettingsControl::BoxSize), "24 x 24");
    EXPECT_EQ(value(SettingsControl::Difficulty), "Medium");
    EXPECT_EQ(value(SettingsControl::Columns), "31");
    EXPECT_EQ(value(SettingsControl::Mines), "45");
    EXPECT_EQ(value(SettingsControl::Sound), "On");
    EXPECT_EQ(value(SettingsControl::CenterWindow), "Off");
    working.settings.boxSize = 6;
    EXPECT_EQ(value(SettingsControl::BoxSize), "72 x 72");
    // Difficulty values outside the named ones, above or below, give an empty name.
    EXPECT_EQ(DifficultyName(texts, static_cast<Difficulty>(4)), "");
    EXPECT_EQ(DifficultyName(texts, static_cast<Difficulty>(-1)), "");
    working.languageIndex = 2;  // past the list
    EXPECT_EQ(value(SettingsControl::Language), "");
}

TEST(SettingsRows, FittingCountsCharactersNotBytes)
{
    // Fits text to exactly n characters: shorter text is padded with spaces on the right, and
    // longer text is cut.
    EXPECT_EQ(FitToCharacters("32 x 32", 10), "32 x 32   ");
    EXPECT_EQ(FitToCharacters("", 3), "   ");
    EXPECT_EQ(FitToCharacters("abcdef", 4), "abcd");
    // Français is 8 characters in 9 UTF-8 bytes: a width of 8 keeps it whole, 6 cuts two
    // characters, and 10 adds two spaces.
    EXPECT_EQ(FitToCharacters("Français", 8), "Français");
    EXPECT_EQ(FitToCharacters("Français", 6), "França");
    EXPECT_EQ(FitToCharacters("Français", 10), "Français  ");
    EXPECT_EQ(FitToCharacters("\xE2\x82\xAC\xE2\x82\xAC", 1), "\xE2\x82\xAC");  // a cut never splits a character
}

}  // namespace
