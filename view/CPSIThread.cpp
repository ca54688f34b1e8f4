/*
 * Runs one service command at a time on a detached worker and hands its scroll target back through
 * shared state. StartCPSIThread claims the slot by raising the counter from 0 to 1, and Entry
 * lowers it when the command is done. The target waits under a mutex until
 * TakePendingScrollPosition collects it, while the busy and locked flags are plain atomics that
 * the worker leaves alone.
 */
#include "CPSIThread.h"

#include "ZORPServiceInterface.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

// Either 0 or 1: it is raised only by the exchange from 0 in StartCPSIThread.
std::atomic<int> g_runningCommands{0};
std::atomic<bool> g_interpreterBusy{false};
std::atomic<bool> g_systemBusy{false};
std::atomic<bool> g_viewLocked{false};

struct PendingScroll {
    std::mutex lock;
    int x = 0, y = 0;
    bool pending = false;
};

PendingScroll& ThePendingScroll() {
    static PendingScroll scroll;
    return scroll;
}

}  // namespace

CPSIThread::CPSIThread(ZORPServiceInterface* service, int command, int page, int width, int height, double zoom,
                       int x, int y)
    : wxThread(wxTHREAD_DETACHED), m_service(service), m_command(command), m_page(page), m_width(width),
      m_height(height), m_zoom(zoom), m_x(x), m_y(y) {}

wxThread::ExitCode CPSIThread::Entry() {
    switch (m_command) {
    case CPSI_FIRST_PAGE: m_service->FirstPage(); break;
    case CPSI_PREVIOUS_PAGE: m_service->PreviousPage(); break;
    case CPSI_NEXT_PAGE: m_service->NextPage(); break;
    case CPSI_LAST_PAGE: m_service->LastPage(); break;
    case CPSI_GOTO_PAGE: m_service->GotoPage(m_page); break;
    case CPSI_PORTRAIT: m_service->SetPortrait(); break;
    case CPSI_LANDSCAPE: m_service->SetLandscape(); break;
    case CPSI_SET_MEDIA_SIZE: m_service->SetMediaSize(m_width, m_height); break;
    case CPSI_SET_ZOOM: m_service->SetZoom(m_zoom); break;
    // An unknown command leaves the service alone, but the scroll target is still posted and the
    // slot still freed.
    default: break;
    }
    // A coordinate of -1 means no scroll target, so (0, -1) posts nothing while (0, 0) scrolls to
    // the origin.
    if (m_x != -1 && m_y != -1) {
        PendingScroll& scroll = ThePendingScroll();
        {
            std::lock_guard<std::mutex> guard(scroll.lock);
            scroll.x = m_x;
            scroll.y = m_y;
            // A target not yet taken is overwritten: the latest one wins.
            scroll.pending = true;
        }
        wxWakeUpIdle();
    }
    // This comes last, so whoever sees the count at 0 finds the scroll target already posted and
    // the service no longer in use by this worker.
    g_runningCommands.fetch_sub(1);
    return nullptr;
}

bool StartCPSIThread(ZORPServiceInterface* service, int command, int page, int width, int height, double zoom,
                     int x, int y) {
    if (!service) return false;
    int expected = 0;
    // Test and claim are one atomic step; a separate load and store could let two callers both see
    // 0.
    if (!g_runningCommands.compare_exchange_strong(expected, 1)) return false;
    CPSIThread* thread = new CPSIThread(service, command, page, width, height, zoom, x, y);
    if (thread->Run() != wxTHREAD_NO_ERROR) {
        delete thread;  // never started: a detached thread may be deleted then
        g_runningCommands.fetch_sub(1);
        return false;
    }
    return true;
}

int GetRunningCPSICommands() {
    return g_runningCommands.load();
}

bool WaitForCPSICommands(long milliseconds) {
    // The steady clock keeps the deadline right when the system time is changed.
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (g_runningCommands.load() > 0) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

bool TakePendingScrollPosition(int* x, int* y) {
    PendingScroll& scroll = ThePendingScroll();
    std::lock_guard<std::mutex> guard(scroll.lock);
    if (!scroll.pending) return false;
    *x = scroll.x;
    *y = scroll.y;
    scroll.pending = false;
    return true;
}

bool IsInterpreterBusy() { return g_interpreterBusy.load(); }
void SetInterpreterBusy(bool busy) { g_interpreterBusy.store(busy); }
bool IsSystemBusy() { return g_systemBusy.load(); }
void SetSystemBusy(bool busy) { g_systemBusy.store(busy); }
bool IsViewLockedState() { return g_viewLocked.load(); }
void SetViewLockedState(bool locked) { g_viewLocked.store(locked); }
