// Which clicks of a run are double clicks: SDL's count of quick presses at one spot, the button
// and what each click falls on decide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/click_pairs.h"

namespace {

constexpr ClickMeaning C = ClickMeaning::Click;
constexpr ClickMeaning D = ClickMeaning::DoubleClick;
constexpr ClickButton L = ClickButton::Left;
constexpr ClickButton R = ClickButton::Right;

const ClickTarget kStart{HotspotId::Start, std::nullopt};
const ClickTarget kSettings{HotspotId::Settings, std::nullopt};
const ClickTarget kPlus{HotspotId::SettingsColumnsPlus, std::nullopt};
const ClickTarget kCell12{std::nullopt, CellRef{12, 7}};
const ClickTarget kCell13{std::nullopt, CellRef{13, 7}};
const ClickTarget kGap{};  // the one-pixel gap between cells: no hotspot, no cell

struct Step {
    ClickButton button;
    int32_t count;  // SDL's count of quick presses at one spot
    ClickTarget target;
    ClickMeaning expected;
};

struct Sequence {
    std::string name;
    std::vector<Step> steps;
};

TEST(ClickPairs, ASecondClickIsADoubleClickOnlyOnItsFirstsTarget)
{
    const Sequence sequences[] = {
        {"one click", {{L, 1, kStart, C}}},
        {"a quick pair", {{L, 1, kStart, C}, {L, 2, kStart, D}}},
        {"a run of three on a stepper: the third is a click again",
         {{L, 1, kPlus, C}, {L, 2, kPlus, D}, {L, 3, kPlus, C}}},
        {"a run of five", {{L, 1, kPlus, C}, {L, 2, kPlus, D}, {L, 3, kPlus, C}, {L, 4, kPlus, D}, {L, 5, kPlus, C}}},
        {"three right clicks on one cell", {{R, 1, kCell12, C}, {R, 2, kCell12, D}, {R, 3, kCell12, C}}},
        {"slow clicks each start a run of their own", {{L, 1, kStart, C}, {L, 1, kStart, C}, {L, 1, kStart, C}}},
        // SDL counts presses a few pixels apart as one spot, even across the gap between two cells.
        {"neighbouring cells within the spot", {{R, 1, kCell12, C}, {R, 2, kCell13, C}}},
        {"the click on the other cell opens the next pair",
         {{R, 1, kCell12, C}, {R, 2, kCell13, C}, {R, 3, kCell13, D}, {R, 4, kCell13, C}}},
        {"two buttons side by side", {{L, 1, kStart, C}, {L, 2, kSettings, C}}},
        {"a cell, then the gap beside it", {{L, 1, kCell12, C}, {L, 2, kGap, C}}},
        {"twice on nothing", {{L, 1, kGap, C}, {L, 2, kGap, D}}},
        // A press released off the canvas is no click, but SDL counted it.
        {"a count skipped", {{L, 1, kStart, C}, {L, 3, kStart, C}, {L, 4, kStart, D}}},
        {"the buttons are counted apart",
         {{L, 1, kCell12, C}, {R, 1, kCell12, C}, {L, 2, kCell12, D}, {R, 2, kCell12, D}}},
        {"a new run after a pair that never closed", {{L, 1, kStart, C}, {L, 1, kSettings, C}, {L, 2, kSettings, D}}},
    };
    for (const Sequence& sequence : sequences) {
        ClickPairs pairs;
        for (size_t i = 0; i < sequence.steps.size(); ++i) {
            const Step& step = sequence.steps[i];
            EXPECT_EQ(PairClick(pairs, step.button, step.count, step.target), step.expected)
                << sequence.name << ", click " << i + 1;
        }
    }
}

}  // namespace
