// Work that can run beside the main thread: on a worker thread where one can be started, else on
// the thread that asks for the result, when it asks. Either way get() gives the same result, and
// dropping the future waits for a worker that is still busy. A worker yields to the main thread,
// which is the one that gets the window on screen and answers the player, unless the main thread
// is bound to wait for it.
#pragma once

#include <locale.h>
#include <sys/resource.h>

#include <algorithm>
#include <future>
#include <system_error>
#include <type_traits>
#include <utility>

constexpr int kWorkerNiceness = 10;  // added to the thread's own

// A worker keeps to the "C" locale, the program's own, whatever happens to the global one: the
// video start switches that for a moment to open the input method, and parsing or formatting on
// a worker must never see it half changed.
inline void KeepClassicLocale()
{
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (classic) uselocale(classic);
}

enum class WorkerPriority {
    Background,  // yields to the main thread
    Main,        // as urgent as the main thread: work that the main thread will wait for at once
};

template <typename Work>
std::future<std::invoke_result_t<Work>> StartBeside(Work work, bool threadsAvailable,
                                                    WorkerPriority priority = WorkerPriority::Background)
{
    if (threadsAvailable) {
        try {
            return std::async(std::launch::async, [work, priority] {
                // On Linux these address the calling thread alone.
                if (priority == WorkerPriority::Background) {
                    setpriority(PRIO_PROCESS, 0, std::min(getpriority(PRIO_PROCESS, 0) + kWorkerNiceness, 19));
                }
                KeepClassicLocale();
                return work();
            });
        } catch (const std::system_error&) {
            // No thread to be had (a tight process limit): the work waits for get().
        }
    }
    return std::async(std::launch::deferred, std::move(work));
}
