// The settings panel's controls as a model: when each stepper acts and what a step does at the ends
// of the ranges.
#include <gtest/gtest.h>

#include "settings/settings_controls.h"

namespace {

// Builds a Stepper for the given control that moves it one step down, so each table row reads as
// control plus direction.
constexpr Stepper Minus(SettingsControl control) { return {control, StepDirection::Minus}; }
// Builds a Stepper for the given control that moves it one step up.
constexpr Stepper Plus(SettingsControl control) { return {control, StepDirection::Plus}; }

// Starts from default-constructed settings and sets only the language count. The default of 7
// makes index 6 the last language, which the "last language" case below relies on.
WorkingSettings Defaults(int32_t languageCount = 7)
{
    WorkingSettings working;
    working.languageCount = languageCount;
    return working;
}

TEST(SettingsControls, StepsActExactlyInsideTheirRanges)
{
    using enum SettingsControl;
    // One table row: what labels a failure, set changes the defaults into the case's state, and
    // acts is what both StepActs and ApplyStep must return.
    struct Case {
        const char* what;
        void (*set)(WorkingSettings&);
        Stepper stepper;
        bool acts;
    };
    const Case cases[] = {
        {"defaults: language minus at the first entry", [](WorkingSettings&) {}, Minus(Language), false},
        {"defaults: language plus", [](WorkingSettings&) {}, Plus(Language), true},
        {"last language", [](WorkingSettings& w) { w.languageIndex = 6; }, Plus(Language), false},
        {"box size 6", [](WorkingSettings& w) { w.settings.boxSize = 6; }, Plus(BoxSize), false},
        {"box size 0", [](WorkingSettings& w) { w.settings.boxSize = 0; }, Minus(BoxSize), false},
        {"easy has no minus", [](WorkingSettings&) {}, Minus(Difficulty), false},
        {"custom has no plus", [](WorkingSettings& w) { w.settings.difficulty = ::Difficulty::Custom; }, Plus(Difficulty), false},
        {"columns only for custom", [](WorkingSettings&) {}, Plus(Columns), false},
        {"columns plus when custom", [](WorkingSettings& w) { w.settings.difficulty = ::Difficulty::Custom; }, Plus(Columns), true},
        {"columns minus at 29", [](WorkingSettings& w) { w.settings.difficulty = ::Difficulty::Custom; }, Minus(Columns), false},
        {"rows plus at 30", [](WorkingSettings& w) { w.settings.difficulty = ::Difficulty::Custom, w.settings.rows = 30; }, Plus(Rows), false},
        {"mines minus at 5", [](WorkingSettings& w) { w.settings.difficulty = ::Difficulty::Custom, w.settings.mines = 5; }, Minus(Mines), false},
        {"mines plus at 300", [](WorkingSettings& w) { w.settings.difficulty = ::Difficulty::Custom, w.settings.mines = 300; }, Plus(Mines), false},
        {"mines with a preset", [](WorkingSettings& w) { w.settings.mines = 50; }, Minus(Mines), false},
        {"sound off: minus idle", [](WorkingSettings&) {}, Minus(Sound), false},
        {"sound off: plus acts", [](WorkingSettings&) {}, Plus(Sound), true},
        {"centre on: plus idle", [](WorkingSettings&) {}, Plus(CenterWindow), false},
        {"centre on: minus acts", [](WorkingSettings&) {}, Minus(CenterWindow), true},
    };
    // Each case starts again from Defaults, so the changes one setter makes never carry over into
    // the next case.
    for (const Case& c : cases) {
        WorkingSettings working = Defaults();
        c.set(working);
        EXPECT_EQ(StepActs(working, c.stepper), c.acts) << c.what;
        // The copy lets the test check below that a step which cannot act leaves the game settings
        // exactly as they were.
        const WorkingSettings before = working;
        EXPECT_EQ(ApplyStep(working, c.stepper), c.acts) << c.what;
        if (!c.acts) {
            // Only the settings part is compared, so ApplyStep must not change a game setting
            // whenever it reports that the step did not act.
            EXPECT_EQ(working.settings, before.settings) << c.what << ": a step that cannot act changes nothing";
        }
    }
}

TEST(SettingsControls, AnEmptyOrSingleLanguageListDisablesBothLanguageButtons)
{
    // With no language, or with only one, there is no other entry to move to, so neither language
    // button may act.
    for (const int32_t count : {0, 1}) {
        const WorkingSettings working = Defaults(count);
        EXPECT_FALSE(StepActs(working, Minus(SettingsControl::Language)));
        EXPECT_FALSE(StepActs(working, Plus(SettingsControl::Language)));
    }
}

TEST(SettingsControls, StepsWalkToTheEndsAndStopThere)
{
    WorkingSettings working = Defaults();
    working.settings.difficulty = ::Difficulty::Custom;
    working.settings.mines = 10;
    // From 10 a mines minus lands on 5, a step of five. A second minus then fails because 5 is the
    // bottom of the range.
    EXPECT_TRUE(ApplyStep(working, Minus(SettingsControl::Mines)));
    EXPECT_EQ(working.settings.mines, 5);
    EXPECT_FALSE(ApplyStep(working, Minus(SettingsControl::Mines)));
    working.settings.mines = 295;
    // 295 plus one step of five reaches 300, the top that the table above refuses to pass.
    EXPECT_TRUE(ApplyStep(working, Plus(SettingsControl::Mines)));
    EXPECT_EQ(working.settings.mines, 300);

    int32_t steps = 0;
    while (ApplyStep(working, Plus(SettingsControl::Columns))) ++steps;
    EXPECT_EQ(steps, 29);
    EXPECT_EQ(working.settings.columns, 58);

    EXPECT_TRUE(ApplyStep(working, Plus(SettingsControl::Sound)));
    EXPECT_EQ(working.settings.sound, 1);
    // Sound is 1 after the first plus, and the second plus does nothing because 1 is already the
    // top.
    EXPECT_FALSE(ApplyStep(working, Plus(SettingsControl::Sound)));
}

}  // namespace
