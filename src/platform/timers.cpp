/*
 * Keeps each numbered timer as a period and its next deadline in a fixed array, with indices
 * outside 0 to kTimerCount ignored. A caller starts timers, waits for TimeUntilNextTimer, then
 * calls TakeDueTimer until it yields nothing.
 */
#include "platform/timers.h"

#include <algorithm>

static bool IsValidTimer(int32_t timer) { return timer >= 0 && timer < kTimerCount; }

void StartTimer(TimerSet& set, int32_t timer, int64_t periodMs, int64_t nowMs)
{
    if (!IsValidTimer(timer)) return;
    // A period of 0 or less becomes 1 ms, so that every taken tick moves the deadline forward.
    const int64_t period = std::max<int64_t>(periodMs, 1);
    set.timers[static_cast<size_t>(timer)] = {true, period, nowMs + period};
}

void StopTimer(TimerSet& set, int32_t timer)
{
    if (IsValidTimer(timer)) set.timers[static_cast<size_t>(timer)].running = false;
}

bool IsTimerRunning(const TimerSet& set, int32_t timer)
{
    return IsValidTimer(timer) && set.timers[static_cast<size_t>(timer)].running;
}

void SetNextTimerDeadline(TimerSet& set, int32_t timer, int64_t dueMs)
{
    if (IsTimerRunning(set, timer)) set.timers[static_cast<size_t>(timer)].nextDueMs = dueMs;
}

static std::optional<int32_t> EarliestTimer(const TimerSet& set)
{
    std::optional<int32_t> earliest;
    for (int32_t i = 0; i < kTimerCount; ++i) {
        const Timer& timer = set.timers[static_cast<size_t>(i)];
        // The strict comparison leaves ties to the lower index.
        if (timer.running && (!earliest || timer.nextDueMs < set.timers[static_cast<size_t>(*earliest)].nextDueMs)) {
            earliest = i;
        }
    }
    return earliest;
}

std::optional<int64_t> TimeUntilNextTimer(const TimerSet& set, int64_t nowMs)
{
    const std::optional<int32_t> earliest = EarliestTimer(set);
    if (!earliest) return std::nullopt;
    // An overdue deadline gives 0, never a negative wait.
    return std::max<int64_t>(0, set.timers[static_cast<size_t>(*earliest)].nextDueMs - nowMs);
}

std::optional<int32_t> TakeDueTimer(TimerSet& set, int64_t nowMs)
{
    const std::optional<int32_t> earliest = EarliestTimer(set);
    if (!earliest) return std::nullopt;
    Timer& timer = set.timers[static_cast<size_t>(*earliest)];
    if (timer.nextDueMs > nowMs) return std::nullopt;
    timer.nextDueMs += timer.periodMs;
    // Example: period 100, due 1000, now 1350. The first step gives 1100, still due, so missed =
    // (1350 - 1100) / 100 + 1 = 3 and the deadline becomes 1400.
    if (timer.nextDueMs <= nowMs) {
        const int64_t missed = (nowMs - timer.nextDueMs) / timer.periodMs + 1;
        timer.nextDueMs += missed * timer.periodMs;
    }
    return earliest;
}
