#include "platform/session_end.h"

#include <dlfcn.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <system_error>
#include <thread>

#include "platform/x11_handles.h"

namespace {

// The main thread almost always notices a lost connection within milliseconds, at its next request
// or in its wait for events, and ends the process itself; the watch waits this long for it.
constexpr int64_t kMainThreadGraceMs = 500;
constexpr int64_t kRunningWorkLookMs = 2;

enum class WorkState { NothingOwed, Owed, Running };

// Process-wide by nature: Xlib's I/O error handler takes no data, and a process has one ending.
std::atomic<WorkState> workState{WorkState::NothingOwed};
std::atomic<ShutdownWork> owedWork{nullptr};
std::atomic<void*> owedData{nullptr};
pthread_t mainThread{};
std::atomic<bool> mainThreadKnown{false};

void SleepMs(int64_t ms)
{
    timespec left{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1'000'000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

// A thread that must not go back into the library that called it waits here for the end.
[[noreturn]] void WaitForTheEnd()
{
    for (;;) pause();
}

// Runs the work if it is still owed, and ends the process. Where another thread runs it, waits
// until that is done (that thread ends the process; this one does if it is the regular shutdown,
// which has more to do).
[[noreturn]] void EndAfterLostDisplay()
{
    WorkState expected = WorkState::Owed;
    if (workState.compare_exchange_strong(expected, WorkState::Running)) {
        owedWork.load()(owedData.load());
        _exit(0);
    }
    while (workState.load() == WorkState::Running) SleepMs(kRunningWorkLookMs);
    _exit(0);
}

bool OnMainThread() { return mainThreadKnown.load() && pthread_equal(pthread_self(), mainThread); }

// Xlib calls this when a connection fails; if it returned, Xlib would end the process without the
// saves, or go back into a wait that spins for ever.
int OnLostXConnection(Display*)
{
    if (OnMainThread()) EndAfterLostDisplay();
    WaitForTheEnd();
}

void OnHangup(int) { kill(getpid(), SIGTERM); }

void WatchForHangUp(int connection)
{
    pollfd watched{connection, 0, 0};  // no events asked: a hang-up and an error are always told
    int ready = 0;
    do {
        ready = poll(&watched, 1, -1);
    } while (ready < 0 && errno == EINTR);
    if (ready <= 0 || !(watched.revents & (POLLHUP | POLLERR))) return;
    SleepMs(kMainThreadGraceMs);
    EndAfterLostDisplay();
}

// The file descriptor of the window's display connection, or -1.
int ConnectionOf(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info)) return -1;
    if (info.subsystem == SDL_SYSWM_X11) return ConnectionNumber(info.info.x11.display);
    if (info.subsystem == SDL_SYSWM_WAYLAND) {
        // SDL loads the Wayland client library itself; the game does not link it.
        void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
        if (!library) return -1;
        using GetFd = int (*)(wl_display*);
        const auto getFd = reinterpret_cast<GetFd>(dlsym(library, "wl_display_get_fd"));
        const int connection = getFd ? getFd(info.info.wl.display) : -1;
        dlclose(library);
        return connection;
    }
    return -1;
}

}  // namespace

void RouteHangupToQuit()
{
    struct sigaction action {};
    action.sa_handler = OnHangup;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGHUP, &action, nullptr);
}

void CatchLostXConnections()
{
    mainThread = pthread_self();
    mainThreadKnown.store(true);
    XSetIOErrorHandler(OnLostXConnection);
}

void OweShutdownWork(ShutdownWork work, void* data)
{
    owedWork.store(work);
    owedData.store(data);
    workState.store(WorkState::Owed);
}

void ForgetShutdownWork() { workState.store(WorkState::NothingOwed); }

void WatchDisplayConnection(SDL_Window* window)
{
    const int connection = ConnectionOf(window);
    if (connection < 0) return;
    // Signals stay with the other threads: SDL turns SIGTERM into its quit event only where its
    // wait is woken by it.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    try {
        std::thread(WatchForHangUp, connection).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the main thread's own handling stays.
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

void BeginShutdownWork()
{
    WorkState expected = WorkState::Owed;
    if (workState.compare_exchange_strong(expected, WorkState::Running)) return;
    if (expected == WorkState::Running) WaitForTheEnd();
    // Nothing was owed (no display was watched): the shutdown runs as ever.
}

void EndShutdownWork() { workState.store(WorkState::NothingOwed); }
