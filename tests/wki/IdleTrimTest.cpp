// The interpreter host's idle trim: the run memory goes back once, after a
// quiet spell, never while operations keep coming.
#include "WKIIdleTrim.h"

#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <chrono>
#include <functional>

namespace {

using Clock = std::chrono::steady_clock;

// Runs the event loop until the trim has been called or 5 s went by.
struct TrimLoop {
    wxEventLoop loop;
    wxEventLoopActivator active{&loop};
    int trims = 0;
    Clock::time_point trimmedAt;
    wxTimer guard;

    std::function<void()> Counter() {
        return [this] {
            ++trims;
            trimmedAt = Clock::now();
            loop.ScheduleExit();
        };
    }
    void Run() {
        guard.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { loop.ScheduleExit(); });
        guard.StartOnce(5000);
        loop.Run();
        guard.Stop();
    }
};

TEST(IdleTrimTest, TrimsOnceAfterAQuietSpell) {
    TrimLoop t;
    WKIIdleTrim trim(50, t.Counter());
    const Clock::time_point touched = Clock::now();
    trim.Touch();
    t.Run();
    EXPECT_EQ(t.trims, 1);
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(t.trimmedAt - touched).count(), 45);
    // One shot: nothing more until the next operation.
    EXPECT_FALSE(trim.IsRunning());
    trim.Touch();
    EXPECT_TRUE(trim.IsRunning());
}

TEST(IdleTrimTest, OperationsWithinTheDelayPutTheTrimOff) {
    TrimLoop t;
    const int delayMs = 150;
    WKIIdleTrim trim(delayMs, t.Counter());
    // Five operations 60 ms apart: each comes before the delay is out.
    wxTimer ops;
    int left = 5;
    Clock::time_point lastOp = Clock::now();
    ops.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        trim.Touch();
        lastOp = Clock::now();
        if (--left == 0) ops.Stop();
    });
    trim.Touch();
    ops.Start(60);
    t.Run();
    EXPECT_EQ(left, 0);
    EXPECT_EQ(t.trims, 1);
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(t.trimmedAt - lastOp).count(), delayMs - 5);
}

}  // namespace
