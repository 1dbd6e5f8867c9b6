// The hover feedback: a button under the mouse is drawn highlighted and the pointer becomes a hand
// until the mouse rests on something that is no button.
#pragma once

#include "app/program.h"

// The mouse moved to (x, y) on the canvas.
void HoverFeedback(Program& program, int32_t x, int32_t y);
