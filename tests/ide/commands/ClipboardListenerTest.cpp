// The clipboard listener: another owner taking the clipboard makes the code
// page of our own last copy unknown; once the listener is gone nothing does.
#include "frame/ClipboardListener.h"
#include "text/ZORPEncodings.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/evtloop.h>

#include <chrono>
#include <thread>

namespace {

// Our own copy in code page 932, its change notice already seen.
void RecordOwnCopy() {
    SetClipboardCodePage(932);
    InvalidateClipboardCodepage();
    ASSERT_EQ(932, GetClipboardCodePage());
}

void SetClipboardText(const wxString& text) {
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
}

// Runs an event loop (the toolkit's clipboard notices are X events) until the
// recorded code page is forgotten or the time is up.
bool WaitForForgottenCodePage(int milliseconds) {
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (GetClipboardCodePage() != -1) {
        if (std::chrono::steady_clock::now() > end) return false;
        while (loop.Pending()) loop.Dispatch();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace

TEST(ClipboardListener, AnotherOwnerMakesTheCodePageUnknown) {
    ClipboardListener listener;
    ASSERT_TRUE(listener.IsConnected());
    RecordOwnCopy();
    SetClipboardText("from another program");
    EXPECT_TRUE(WaitForForgottenCodePage(5000));
}

TEST(ClipboardListener, NothingIsForgottenOnceTheListenerIsGone) {
    { ClipboardListener listener; }
    RecordOwnCopy();
    SetClipboardText("nobody listens");
    EXPECT_FALSE(WaitForForgottenCodePage(1000));
    EXPECT_EQ(932, GetClipboardCodePage());
}
