// A recording stand-in for the interpreter service, grown from the render
// tests' FakeService: settable values, a latch that holds page, zoom,
// orientation and media commands, and a call log with the calling thread.
// Call-backs of commands made on another thread are posted to the main thread
// and reach only an observer still registered, as the real service does.
#pragma once

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/thread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "FakeService.h"

class RecordingService : public FakeService {
public:
    struct Call {
        std::string name;
        bool onMain;
        double value;  // page, zoom or width, as the command takes
        int value2;    // height of a media command
    };

    // Values the preview reads.
    std::atomic<int> currentPage{1};
    std::atomic<int> pageCount{1};
    std::atomic<bool> morePages{false};
    std::atomic<bool> busy{false};
    std::atomic<bool> viewLocked{false};
    std::atomic<bool> portrait{true};
    std::atomic<double> zoom{1.0};
    double minZoom = 0.1, maxZoom = 5.0;
    std::atomic<int> mediaWidth{612}, mediaHeight{792};
    double maxMediaWidth = 3370, maxMediaHeight = 3370;
    wxString mediaSpec = "612 x 792 pt|Letter";
    wxString side = "FRONT";
    // Commands also publish a page bitmap of this colour.
    bool renderOnCommand = true;

    RecordingService() { SetPage(100, 120, *wxWHITE); }
    ~RecordingService() override { *m_alive = false; }

    // The page bitmap on show.
    void SetPage(int w, int h, const wxColour& c) {
        wxImage image(w, h);
        image.SetRGB(wxRect(0, 0, w, h), c.Red(), c.Green(), c.Blue());
        bitmap.reset(new wxBitmap(image));
    }
    void ClearPage() { bitmap.reset(); }

    // Latch: while held, commands wait before they touch anything.
    void Hold() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_hold = true;
    }
    void Release() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_hold = false;
        }
        m_cv.notify_all();
    }
    // Waits until `count` commands have reached the latch (or passed it).
    bool WaitForCommands(int count, int milliseconds = 5000) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_cv.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return m_arrived >= count; });
    }

    std::vector<Call> Calls() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }
    int CountOf(const std::string& name) {
        int n = 0;
        for (const Call& c : Calls()) n += c.name == name;
        return n;
    }

    // Observer call-backs as a command makes them: busy, bitmap, idle.
    void Announce() {
        Deliver([](WKIObserver* o) { o->NotifyWKIBusy(); });
        Deliver([](WKIObserver* o) { o->NotifyWKIBitmapReady(nullptr); });
        Deliver([](WKIObserver* o) { o->NotifyWKIIdle(); });
    }

    wxString GetMediaSpec() override { return mediaSpec; }
    wxString GetSide() override { return side; }
    void GetMediaSize(int* w, int* h) override {
        *w = mediaWidth;
        *h = mediaHeight;
    }
    double GetZoom() override { return zoom; }
    double GetMaxZoom() override { return maxZoom; }
    double GetMinZoom() override { return minZoom; }
    double GetMaxMediaWidth() override { return maxMediaWidth; }
    double GetMaxMediaHeight() override { return maxMediaHeight; }
    int GetCurrentPage() override { return currentPage; }
    int GetPageCount() override { return pageCount; }
    bool HasMorePages() override { return morePages; }
    bool IsPortrait() override { return portrait; }
    bool IsBusy() override { return busy; }
    bool IsViewLocked() override { return viewLocked; }

    void FirstPage() override {
        Command("FirstPage", 0, 0, [this] { currentPage = pageCount > 0 ? 1 : 0; });
    }
    void PreviousPage() override {
        Command("PreviousPage", 0, 0, [this] {
            if (currentPage > 1) --currentPage;
        });
    }
    void NextPage() override {
        Command("NextPage", 0, 0, [this] {
            if (currentPage < pageCount || morePages) ++currentPage;
        });
    }
    void LastPage() override {
        Command("LastPage", 0, 0, [this] { currentPage = pageCount.load(); });
    }
    void GotoPage(int page) override {
        Command("GotoPage", page, 0, [this, page] { currentPage = page; });
    }
    void SetZoom(double z) override {
        Command("SetZoom", z, 0, [this, z] { zoom = z; });
    }
    void SetPortrait() override {
        Command("SetPortrait", 0, 0, [this] { portrait = true; });
    }
    void SetLandscape() override {
        Command("SetLandscape", 0, 0, [this] { portrait = false; });
    }
    void SetMediaSize(int w, int h) override {
        Command("SetMediaSize", w, h, [this, w, h] {
            mediaWidth = w;
            mediaHeight = h;
        });
    }

private:
    void Deliver(std::function<void(WKIObserver*)> call) {
        std::weak_ptr<bool> alive = m_alive;
        auto fire = [this, alive, call] {
            auto a = alive.lock();
            if (a && *a && observer) call(observer);
        };
        if (wxThread::IsMain())
            fire();
        else
            wxTheApp->CallAfter(fire);
    }

    void Command(const char* name, double value, int value2, std::function<void()> apply) {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_calls.push_back({name, wxThread::IsMain(), value, value2});
            ++m_arrived;
            m_cv.notify_all();
            m_cv.wait(lock, [&] { return !m_hold; });
        }
        busy = true;
        Deliver([](WKIObserver* o) { o->NotifyWKIBusy(); });
        apply();
        busy = false;
        if (renderOnCommand) Deliver([](WKIObserver* o) { o->NotifyWKIBitmapReady(nullptr); });
        Deliver([](WKIObserver* o) { o->NotifyWKIIdle(); });
    }

    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_hold = false;
    int m_arrived = 0;
    std::vector<Call> m_calls;
};
