// The event loop's dispatch: event kind, then canvas event type, then for a left click the button
// under the mouse as the table of screen buttons routes it.
#pragma once

#include "app/program.h"
#include "platform/event.h"

// Handles one event to its end.
void Dispatch(Program& program, const Event& event);

// Timer 0: the logo gives way to the title picture, the title picture to the main screen.
void SplashStep(Program& program);
