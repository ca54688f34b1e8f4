/*
 * Exercises a message box with four buttons and the list of resource cache messages. For the box,
 * a callback queued with ModalAnswerer runs on the live dialog inside MultipleYesMsgBox, presses
 * something there and hands back the dialog's return code, which the test compares with the
 * function's result. The layout test builds the box without showing it and measures its children.
 * The cache functions share one list, so that test empties it before and after use.
 */
#include "ui/ZORPYesToAll.h"

#include "ModalAnswerer.h"

#include <wx/button.h>
#include <wx/statbmp.h>

#include <gtest/gtest.h>

using zorptest::ModalAnswerer;

namespace {

int Click(wxDialog* d, wxWindowID id) {
    wxWindow* b = d->FindWindow(id);
    EXPECT_NE(b, nullptr);
    if (!b)
        return -1;
    // The event is a command event, so it travels from the button up to the dialog's handler, as a
    // real click would. A missing button yields -1, which is none of the expected codes.
    wxCommandEvent ev(wxEVT_BUTTON, id);
    ev.SetEventObject(b);
    b->GetEventHandler()->ProcessEvent(ev);
    return d->GetReturnCode();
}

TEST(YesToAll, EachButtonGivesItsCode) {
    const struct { wxWindowID id; int code; } cases[] = {
        {wxID_YES, wxYES}, {wxID_OK, wxOK}, {wxID_NO, wxNO}, {wxID_CANCEL, wxCANCEL}};
    for (const auto& c : cases) {
        ModalAnswerer::Get().Expect([&](wxDialog* d) { return Click(d, c.id); });
        EXPECT_EQ(MultipleYesMsgBox("Overwrite it?", "Font File Already Exists", nullptr), c.code);
    }
    ASSERT_EQ(ModalAnswerer::Get().Seen().size(), 4u);
    EXPECT_EQ(ModalAnswerer::Get().Seen()[0].title, "Font File Already Exists");
    // The comparisons above use the names on both sides, so the numbers behind them are pinned
    // here.
    EXPECT_EQ(wxYES, 2);
    EXPECT_EQ(wxOK, 4);
    EXPECT_EQ(wxNO, 8);
    EXPECT_EQ(wxCANCEL, 16);
}

TEST(YesToAll, EscapeCancelsEnterMeansYesToAll) {
    ModalAnswerer::Get().Expect([](wxDialog* d) {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = WXK_ESCAPE;
        key.SetEventObject(d);
        d->GetEventHandler()->ProcessEvent(key);
        return d->GetReturnCode();
    });
    EXPECT_EQ(MultipleYesMsgBox("m", "c", nullptr), wxCANCEL);

    ModalAnswerer::Get().Expect([](wxDialog* d) {
        // No key is sent for Enter: the dialog's default item is the button Enter would press, so
        // that one is clicked.
        wxWindow* def = d->GetDefaultItem();
        EXPECT_NE(def, nullptr);
        return def ? Click(d, def->GetId()) : -1;
    });
    EXPECT_EQ(MultipleYesMsgBox("m", "c", nullptr), wxOK);
}

TEST(YesToAll, LayoutWidths) {
    YesToAllMsgBox shortBox("Short.", "Caption", nullptr);
    shortBox.Layout();
    EXPECT_EQ(shortBox.GetTitle(), "Caption");
    wxWindow* yes = shortBox.FindWindow(wxID_YES);
    wxWindow* all = shortBox.FindWindow(wxID_OK);
    wxWindow* no = shortBox.FindWindow(wxID_NO);
    wxWindow* cancel = shortBox.FindWindow(wxID_CANCEL);
    ASSERT_TRUE(yes && all && no && cancel);
    const int bw = yes->GetSize().x;
    EXPECT_EQ(all->GetSize().x, bw);
    EXPECT_EQ(cancel->GetSize().x, bw);
    // The buttons share one width, with room for the longest label plus six average characters.
    EXPECT_GE(bw, all->GetTextExtent("Yes to All").x + 6 * shortBox.GetCharWidth());
    EXPECT_EQ(all->GetPosition().x, yes->GetPosition().x + bw + 15);
    EXPECT_EQ(cancel->GetPosition().x, no->GetPosition().x + bw + 15);
    int iw = 0;
    for (wxWindow* child : shortBox.GetChildren())
        if (dynamic_cast<wxStaticBitmap*>(child))
            iw = child->GetSize().x;
    EXPECT_GT(iw, 0);
    EXPECT_EQ(yes->GetPosition().x, 10 + 2 * iw);
    // With an icon 32 wide and buttons of 100, Yes starts at 74 and the box is 64 + 400 + 90 = 554
    // wide.
    EXPECT_EQ(shortBox.GetSize().x, 2 * iw + 4 * bw + 90);
    EXPECT_EQ(shortBox.GetDefaultItem(), all);

    YesToAllMsgBox longBox(wxString('W', 300), "Caption", nullptr);
    longBox.Layout();
    EXPECT_GT(longBox.GetSize().x, 2 * iw + 4 * bw + 90);
}

TEST(YesToAll, ResourceCacheMessages) {
    EmptyResourceCacheMsgList();
    wxString a = "Cache folder missing";
    EXPECT_FALSE(ExistsInResourceCacheMsgList(a));
    AddToResourceCacheMsgList(a);
    // The same text added twice is held twice. Each removal takes one entry, so it is still found
    // after the first and gone after the second.
    AddToResourceCacheMsgList(a);
    EXPECT_TRUE(ExistsInResourceCacheMsgList(a));
    wxString lower = "cache folder missing";
    EXPECT_FALSE(ExistsInResourceCacheMsgList(lower));
    RemoveFromResourceCacheMsgList(a);
    EXPECT_TRUE(ExistsInResourceCacheMsgList(a));
    RemoveFromResourceCacheMsgList(a);
    EXPECT_FALSE(ExistsInResourceCacheMsgList(a));
    RemoveFromResourceCacheMsgList(a); // nothing left: no effect
    AddToResourceCacheMsgList(a);
    EmptyResourceCacheMsgList();
    EXPECT_FALSE(ExistsInResourceCacheMsgList(a));
}

} // namespace
