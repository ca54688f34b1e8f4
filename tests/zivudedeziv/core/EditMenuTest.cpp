// Whole edit requests through the component: the command menu and its enable
// states (through the popup seam), menu choices, the mode boxes, and the
// dispatch with a stand-in builder.
#include <wx/frame.h>

#include "ModalAnswerer.h"
#include "core/MyMenu.h"
#include "core/PopupSeam.h"
#include "SmedTestSupport.h"
#include "trace/TraceLog.h"
#include "core/ZivudEdeziv.h"
#include "core/ZivudEdezivShared.h"

namespace {

class EditTest : public SmedTest {
protected:
    void SetUp() override {
        SmedTest::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "edit");
    }
    void TearDown() override {
        SetPopupMenuSeam(nullptr);
        MyMenu::SetBuilderStandIn(nullptr);
        editor.reset();
        frame->Destroy();
        SmedTest::TearDown();
    }

    // Created at the first use, so a test can write library files beforehand or put in an editor
    // of its own, as the trace test does. Later edits in the same test share it.
    ZivudEdeziv& Editor() {
        if (!editor) editor.reset(ZivudEdezivFactory().Create(nullptr, nullptr, config.get(), frame));
        return *editor;
    }

    int Edit(const wxString& text, int cursor, int mode, const wxString& type = "mis") {
        // The marker tells an emptied result from one that was never written: a test expecting ""
        // fails if the component leaves it alone.
        result = "unchanged";
        wxString source = text, system = text, kind = type, sample, info = "rpeinfo -1 -1\n";
        return Editor().Edit(1, 0, 1252, &result, 10, 10, 0, 0, &kind, cursor, &source, &sample, &info, &system,
                             nullptr, mode);
    }

    // Pops the menu up through the seam and answers with `choice`; the menu
    // seen is described by the callback.
    void Choose(int choice, std::function<void(wxMenu*)> look = nullptr) {
        // The choice and the callback are captured by value, as the seam runs after this method
        // has returned. It stays installed and answers every later edit until it is replaced.
        SetPopupMenuSeam([choice, look](wxWindow*, wxMenu* menu, const wxPoint&) {
            if (look) look(menu);
            return choice;
        });
    }

    // Records the builder calls and answers them with `write`.
    void StandIn(std::function<bool(MyMenu&, const MyMenu::BuilderCall&)> write) {
        // Each call is logged as builder, action and keyword before it is answered. Without a
        // callback the answer is false, meaning nothing was built, so the edit gives -1.
        MyMenu::SetBuilderStandIn([this, write](MyMenu& r, const MyMenu::BuilderCall& call) {
            calls.push_back(wxString(call.builder) + " " + wxString::Format("%d", call.action) + " " + call.keyword);
            return write ? write(r, call) : false;
        });
    }

    // Released through Destroy() in TearDown, the way wxWidgets top-level windows are, and not by
    // a smart pointer.
    wxFrame* frame = nullptr;
    std::unique_ptr<ZivudEdeziv> editor;
    wxString result;
    std::vector<wxString> calls;
};

// FindItem also searches submenus, unlike FindChildItem. A missing item counts as not enabled, so
// a false result alone does not prove that the item exists.
bool IsEnabled(wxMenu* menu, int id) {
    wxMenuItem* item = menu->FindItem(id);
    return item && item->IsEnabled();
}

}  // namespace

TEST_F(EditTest, MenuOfAnXmlTextHasOnlyDisabledGroups) {
    // The checks sit inside the callback; without this flag the test would pass even if no menu
    // were ever shown.
    bool looked = false;
    Choose(wxID_NONE, [&](wxMenu* menu) {
        looked = true;
        for (int id = 234; id <= 243; ++id) {
            if (id == 238) continue;
            wxMenuItem* item = menu->FindChildItem(id);
            // A failed ASSERT leaves only the callback, not the test, but it does keep the null
            // item from being used below.
            ASSERT_NE(item, nullptr) << id;
            EXPECT_FALSE(item->IsEnabled()) << id;
            EXPECT_FALSE(item->IsSubMenu()) << id;
        }
        EXPECT_EQ(menu->FindChildItem(243)->GetItemLabelText(), "PIF");
        EXPECT_FALSE(IsEnabled(menu, 244));
        EXPECT_TRUE(IsEnabled(menu, 100));
        EXPECT_TRUE(IsEnabled(menu, 245));
        EXPECT_TRUE(IsEnabled(menu, 246));
        EXPECT_TRUE(menu->IsChecked(246));
        EXPECT_EQ(menu->FindChildItem(246)->GetItemLabelText(), "ZivudEdeziv SafeMode On");
    });
    EXPECT_EQ(Edit("<?xml version='1.0'?>\n<a/>\n", 3, 0), -1);
    EXPECT_TRUE(looked);
    EXPECT_EQ(result, "");
}

TEST_F(EditTest, EnableStatesFollowTheContext) {
    // A job descriptor ticket outside a page procedure: no page marking, and
    // the frame items of the page layout are disabled.
    Choose(wxID_NONE, [](wxMenu* menu) {
        EXPECT_FALSE(menu->FindChildItem(236)->IsSubMenu());
        EXPECT_FALSE(IsEnabled(menu, 236));
        ASSERT_TRUE(menu->FindChildItem(235)->IsSubMenu());
        for (int id : {152, 149, 148}) EXPECT_FALSE(IsEnabled(menu, id)) << id;
        EXPECT_TRUE(IsEnabled(menu, 204));
        EXPECT_TRUE(IsEnabled(menu, 210));  // in a nested submenu
    });
    Edit("A B\n", 1, 0, "jdt");
    // Inside an RPE block that uses RPEKEY: only the RPEKEY group can be added.
    Choose(wxID_NONE, [](wxMenu* menu) {
        for (int id : {167, 141, 140, 142, 137, 139}) EXPECT_FALSE(IsEnabled(menu, id)) << id;
        EXPECT_TRUE(IsEnabled(menu, 138));
    });
    // Offset 23 is the Y line: 2 characters for X, 11 for BEGINRPE and 10 for RPEKEY come before
    // it, line ends included.
    Edit("X\nBEGINRPE 1\n/K RPEKEY\nY\nENDRPE\nZ\n", 23, 0);
    Choose(wxID_NONE, [](wxMenu* menu) {
        EXPECT_FALSE(IsEnabled(menu, 138));
        EXPECT_FALSE(IsEnabled(menu, 139));
        EXPECT_TRUE(IsEnabled(menu, 137));
    });
    // Offset 31 is right behind ENDRPE and counts as outside the block, so 137 is available again
    // and 138 is not.
    Edit("X\nBEGINRPE 1\n/K RPEKEY\nY\nENDRPE\nZ\n", 31, 0);
}

TEST_F(EditTest, SafeModeItemTogglesAndDisabledItemsCannotBeChosen) {
    Choose(246);
    EXPECT_EQ(Edit("A B\n", 1, 0), -1);
    EXPECT_FALSE(SafeMode);
    Choose(wxID_NONE, [](wxMenu* menu) {
        EXPECT_FALSE(menu->IsChecked(246));
        EXPECT_EQ(menu->FindChildItem(246)->GetItemLabelText(), "ZivudEdeziv SafeMode Off");
        EXPECT_TRUE(IsEnabled(menu, 139));  // no RPE item is disabled
    });
    Edit("<?xml?>", 1, 0);
    // Safe mode has to be on again for the choices below: with it off, item 139 is enabled even
    // outside a block.
    Choose(246);
    Edit("A B\n", 1, 0);
    EXPECT_TRUE(SafeMode);

    StandIn(nullptr);
    Choose(6399);  // "Insert the Following Commands": not routed
    EXPECT_EQ(Edit("A B\n", 1, 0), -1);
    // The seam can return the id of a disabled item, which a real menu would not let the user
    // pick. The component itself must refuse it, and the empty call list shows that no builder was
    // reached.
    Choose(236);  // a disabled group item
    EXPECT_EQ(Edit("A B\n", 1, 0, "jdt"), -1);
    Choose(139);  // an RPE item disabled outside a block
    EXPECT_EQ(Edit("A B\n", 1, 0), -1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EditTest, MenuChoiceInsertsThroughTheBuilder) {
    StandIn([](MyMenu& r, const MyMenu::BuilderCall&) {
        r.m_commandText = "/F1 12 SETFONT";
        return true;
    });
    Choose(105);
    // The cursor is inside BC, so the command goes in as a new line after it, at offset 5. It is
    // 14 characters long, and 5 + 14 = 19 is the cursor handed back, at the command's end.
    EXPECT_EQ(Edit("A\nBC\nD", 3, 0), 19);
    EXPECT_EQ(result, "A\nBC\n/F1 12 SETFONT\nD");
    ASSERT_EQ(calls.size(), 1u);
    // Inserting from the menu passes action 301; editing an existing command passes 300.
    EXPECT_EQ(calls[0], "ZORPSetFontCmd 301 SETFONT");
}

TEST_F(EditTest, EditActionRunsTheCommandsBuilder) {
    StandIn([](MyMenu& r, const MyMenu::BuilderCall& call) {
        if (call.keyword != "SETLFI") return false;
        r.m_commandText = "20 SETLFI";
        // Offset 2 is where the line "10 SETLFI" starts, so operands and keyword are replaced
        // together. The new text is equally long and the cursor stays at 6.
        r.m_replaceStart = 2;
        r.m_lengthDelta = 0;
        return true;
    });
    EXPECT_EQ(Edit("A\n10 SETLFI\nB\n", 6, 1), 6);
    EXPECT_EQ(result, "A\n20 SETLFI\nB\n");
    EXPECT_EQ(calls, std::vector<wxString>{"ZORPOneValueCmd 300 SETLFI"});

    calls.clear();
    EXPECT_EQ(Edit("1 2 sh\n", 5, 1), -1);  // the show-string family in any letter case
    EXPECT_EQ(Edit("1 2 Sh\n", 5, 1), -1);
    EXPECT_EQ(Edit("/F1 setfont\n", 7, 1), -1);  // other keywords: exact case only
    EXPECT_EQ(calls, (std::vector<wxString>{"ZORPShowStringCmd 300 sh", "ZORPShowStringCmd 300 Sh"}));
    EXPECT_EQ(result, "");
}

TEST_F(EditTest, OperandPickerReplacesTheWord) {
    // Red has to be a defined colour for the word under the cursor to open the colour picker
    // instead of SETZEBRA's own builder.
    Write("src/qmf.gep", "/Red 1 0 0 SETCOL\n");
    // Only the text is set here; the component has already fixed the replaced range to the word
    // Red.
    StandIn([](MyMenu& r, const MyMenu::BuilderCall&) {
        r.m_commandText = "Blue";
        return true;
    });
    EXPECT_EQ(Edit("1 Red SETZEBRA\n", 3, 1), 4);
    EXPECT_EQ(result, "1 Blue SETZEBRA\n");
    EXPECT_EQ(calls, std::vector<wxString>{"ZORPSelectColorKeyCmd 300 Red"});
}

TEST_F(EditTest, ModeBoxesAndOtherModes) {
    auto& answerer = zorptest::ModalAnswerer::Get();
    // The answer must be queued before the edit, because the box is modal and is answered while
    // Edit is still running.
    answerer.Expect(wxID_OK);
    EXPECT_EQ(Edit("A B\n", 1, 2), -1);
    EXPECT_EQ(result, "");
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].message, "General File Properties Not Yet Implemented");
    EXPECT_EQ(answerer.Seen()[0].title, "Not Yet Implemented");
    EXPECT_EQ(Edit("A B\n", 1, 5), -1);
    EXPECT_EQ(result, "");
    EXPECT_EQ(Edit("A B\n", 1, 1), -1);  // nothing to edit
}

TEST_F(EditTest, PageMarkingInsertInsideQMFRESDEFAsksFirst) {
    StandIn([](MyMenu& r, const MyMenu::BuilderCall&) {
        r.m_commandText = "0 0 10 10 DRAWB";
        return true;
    });
    const wxString text = "/X { A\n\n} QMFRESDEF\n";
    auto& answerer = zorptest::ModalAnswerer::Get();
    answerer.Expect(wxID_NO);
    Choose(103);
    // Offset 7 is the empty line inside the braces. Answering No ends the edit before any builder
    // is called.
    EXPECT_EQ(Edit(text, 7, 0), -1);
    EXPECT_TRUE(calls.empty());
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].title, "QMFRESDEF Warning");
    answerer.Expect(wxID_YES);
    // The command fills the empty line instead of adding another: 15 characters from offset 7 put
    // the cursor at 22.
    EXPECT_EQ(Edit(text, 7, 0), 22);
    EXPECT_EQ(result, "/X { A\n0 0 10 10 DRAWB\n} QMFRESDEF\n");
}

namespace {

class LineSink : public TraceLogSink {
public:
    LineSink() : TraceLogSink(nullptr) {}
    void Send(wxString& line) override { lines.push_back(line); }
    std::vector<wxString> lines;
};

}  // namespace

TEST_F(EditTest, ResultTraceShowsTheShortenedText) {
    LineSink sink;
    TraceLog log(nullptr, "SME", "ZivudEdeziv", &sink, true, 1);
    log.NotifySessionActive();
    // Set directly so that Editor() finds it and does not create one without the log.
    editor.reset(ZivudEdezivFactory().Create(&log, nullptr, config.get(), frame));
    StandIn([](MyMenu& r, const MyMenu::BuilderCall&) {
        r.m_commandText = "20 SETLFI";
        r.m_replaceStart = 2;
        return true;
    });
    // The trace keeps the first and last ten characters of the result and writes the line break as
    // \n. The 30 trailing x's make the text long enough to be shortened.
    EXPECT_EQ(Edit("A\n10 SETLFI\nB\n" + wxString('x', 30), 6, 1), 6);
    // The log and the sink are locals of this test, so the editor using them must go before they
    // do, not in TearDown.
    editor.reset();
    bool found = false;
    for (const wxString& line : sink.lines)
        if (line.Contains("ZivudEdezivImpl::Edit(), Returning 6, 'A\\n20 SETLF...xxxxxxxxxx'")) found = true;
    EXPECT_TRUE(found);
}

TEST_F(EditTest, GroupIdsAreNotRouted) {
    StandIn(nullptr);
    MyMenu request(frame, &Handler());
    // Dispatch would move the keyword position from 0 to 1, so a position still at 0 after the
    // loop shows that none of the group ids got that far. Id 244 then makes the move and proves
    // the probe works.
    request.m_stepBack = 1;  // the dispatch would move the keyword position
    for (int id = 234; id <= 243; ++id) {
        wxCommandEvent event(wxEVT_MENU, id);
        request.ProcessEvent(event);
    }
    EXPECT_EQ(request.m_keywordPos, 0);
    wxCommandEvent routed(wxEVT_MENU, 244);
    request.ProcessEvent(routed);
    EXPECT_EQ(request.m_keywordPos, 1);
    EXPECT_EQ(calls, std::vector<wxString>{"ZORPAccLogCmd 301 ACCLOG"});
}
