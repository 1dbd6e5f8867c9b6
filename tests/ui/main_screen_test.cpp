// The main screen drawn on a headless program: the board's cells where the hit map finds them, and
// the bar redrawn alone into the snapshot.
#include <gtest/gtest.h>

#include "../support/game_run.h"
#include "ui/main_screen.h"

namespace {

// Starts a run to Idle and checks the default 960-wide layout pixel by pixel: the bar ends at row
// 37, the frame fills rows 38 and 39 across the width, and the board's backdrop begins at row 40.
TEST(MainScreen, TheDefaultLayoutToThePixel)
{
    GameRun run;
    run.StartToIdle();
    const Program& program = run.program;
    const Image& canvas = program.screen.canvas;
    EXPECT_EQ(GetPixel(canvas, 500, 37), run.palette().bar);
    EXPECT_EQ(GetPixel(canvas, 0, 38), run.palette().frame);
    EXPECT_EQ(GetPixel(canvas, 959, 39), run.palette().frame);
    EXPECT_EQ(GetPixel(canvas, 0, 40), run.palette().backdrop);
    // Cells are numbered from 1 on a 33-pixel pitch from (2, 43): column 29 starts at 2 + 28 × 33
    // = 926 and row 15 at 43 + 14 × 33 = 505, so the last cell ends at (957, 536).
    EXPECT_EQ(PositionOf(program.screen.cellPositions, 1, 1), (CellPosition{2, 43}));
    EXPECT_EQ(PositionOf(program.screen.cellPositions, 29, 15), (CellPosition{926, 505}));
    EXPECT_TRUE(ShowsImage(canvas, 2, 43, program.look.tiles.covered));
    EXPECT_TRUE(ShowsImage(canvas, 926, 505, program.look.tiles.covered));
    EXPECT_EQ(GetPixel(canvas, 958, 537), run.palette().backdrop);  // margin after (957, 536)
    // Column 1 spans x 2 to 33, so x 34 is the one-pixel gap: it shows the backdrop, and the hit
    // map finds no cell there.
    EXPECT_EQ(GetPixel(canvas, 34, 60), run.palette().backdrop);    // gap between columns 1 and 2
    EXPECT_EQ(CellAt(program.screen.hitMap, 34, 60), std::nullopt);
    // x 73 and y 246 lie five pixels inside column 3 and row 7, so the hit lands on that 1-based
    // cell.
    EXPECT_EQ(CellAt(program.screen.hitMap, 2 + 2 * 33 + 5, 43 + 6 * 33 + 5), (CellRef{3, 7}));

    // The bar, laid out from measured texts.
    const auto width = [&](const char* key) { return MeasureText(run.font(), Text(program.texts, key)).width; };
    // Every bar field shares this top: the height of a space, centred in the 40-pixel bar.
    const int32_t top = (40 - MeasureText(run.font(), " ").height) / 2;
    const int32_t clockWidth = MeasureText(run.font(), "0:00:00").width;
    struct Expected {
        HotspotId hotspot;
        int32_t x;
    };
    // The left group starts at x 7, with each button 10 pixels after the previous caption. The
    // right group is packed leftward from 960: a 5-pixel margin, the best-time clock, 2 pixels, 5
    // more, its caption, then 10 pixels and the current clock.
    const int32_t settingsX = 7 + width("tMainSTART") + 10;
    const int32_t bestX = 960 - 5 - clockWidth - 2 - 5 - width("tMainBESTTIME");
    const Expected bar[] = {
        {HotspotId::Start, 7},
        {HotspotId::Settings, settingsX},
        {HotspotId::TopTen, settingsX + width("tMainSETTINGS") + 10},
        {HotspotId::ValBestTime, 960 - 5 - clockWidth - 2},
        {HotspotId::BestTime, bestX},
        {HotspotId::ValTime, bestX - 10 - clockWidth},
    };
    for (const Expected& e : bar) {
        const Hotspot spot = FindHotspot(program.screen.hotspots, e.hotspot);
        EXPECT_EQ(spot.x, e.x) << HotspotName(e.hotspot);
        EXPECT_EQ(spot.y, top) << HotspotName(e.hotspot);
    }
    EXPECT_TRUE(run.FieldShows(HotspotId::Start, Text(program.texts, "tMainSTART"), run.palette().caption));
    EXPECT_TRUE(run.FieldShows(HotspotId::ValMines, "000", run.palette().bright));
    EXPECT_TRUE(run.FieldShows(HotspotId::BestTime, Text(program.texts, "tMainBESTTIME"), run.palette().bright));
}

TEST(MainScreen, TheBarAloneCanBeRedrawnInTheCaptionColourIntoTheSnapshot)
{
    GameRun run;
    run.StartToIdle();
    Program& program = run.program;
    // Copies the canvas into the snapshot. The fill that follows marks every snapshot pixel, so
    // whatever the redraw writes stands apart from it.
    ASSERT_TRUE(TakeSnapshot(DrawingOf(program)));  // as opening a panel does
    FillImage(program.screen.snapshot, {1, 2, 3});
    // A copy of the canvas pixels, used to show that drawing the bar into the snapshot leaves the
    // canvas as it was.
    const PixelBytes canvas = program.screen.canvas.pixels;
    StatusBarDraw(DrawingOf(program), program.screen.snapshot);
    EXPECT_EQ(program.screen.canvas.pixels, canvas);
    const Hotspot mines = FindHotspot(program.screen.hotspots, HotspotId::ValMines);
    EXPECT_TRUE(ShowsText(program.screen.snapshot, run.font(), mines.x, mines.y, "000", run.palette().caption, run.palette().bar));
    EXPECT_EQ(GetPixel(program.screen.snapshot, 5, 38), run.palette().frame);
    EXPECT_EQ(GetPixel(program.screen.snapshot, 5, 40), (Rgb{1, 2, 3}));  // the board part untouched
}


}  // namespace
