// Work that can run beside the main thread: on a worker thread where one can be started, else on
// the thread that asks for the result, when it asks. Either way get() gives the same result, and
// dropping the future waits for a worker that is still busy.
#pragma once

#include <future>
#include <system_error>
#include <type_traits>
#include <utility>

template <typename Work>
std::future<std::invoke_result_t<Work>> StartBeside(Work work, bool threadsAvailable)
{
    if (threadsAvailable) {
        try {
            return std::async(std::launch::async, work);
        } catch (const std::system_error&) {
            // No thread to be had (a tight process limit): the work waits for get().
        }
    }
    return std::async(std::launch::deferred, std::move(work));
}
