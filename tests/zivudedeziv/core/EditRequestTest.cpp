// Whole edit requests through the component: the right-click's edit action
// and menu inserts reach the job dialogs with the request's own measures.
#include <wx/frame.h>

#include "job/JobFixture.h"
#include "core/PopupSeam.h"
#include "core/ZivudEdeziv.h"

namespace {

// Plays whole right-clicks through the editing component with nobody at the screen. Edit puts a
// canned menu choice in the popup seam, queues one answer for the coming dialog, then calls the
// component's Edit and hands back the resulting text. The queued answer may change fields before
// it presses OK. One test starts on existing commands (mode 1), the other inserts new ones from
// the menu (mode 0). TearDown checks that no queued answer is left over.
class JobEditRequestTest : public SmedTest {
protected:
    void SetUp() override {
        SmedTest::SetUp();
        zorptest::ModalAnswerer::Get().Reset();
        frame = new wxFrame(nullptr, wxID_ANY, "edit");
    }
    void TearDown() override {
        SetPopupMenuSeam(nullptr);
        // The editor was created with the frame as its parent window, so it goes before the frame
        // is destroyed.
        editor.reset();
        frame->Destroy();
        zorptest::Yield();
        // Edit queues an answer on each call, so a request that ends without opening its dialog
        // fails here even if its text came out right.
        EXPECT_EQ(zorptest::ModalAnswerer::Get().Pending(), 0u);
        SmedTest::TearDown();
    }
    // One right-click at `cursor` (mode 1: on a command, 0: elsewhere)
    // answered with menu entry `choice`; the
    // dialog is answered by `act` and OK. Returns the text afterwards.
    wxString Edit(const wxString& text, int cursor, int choice, std::function<void(MyDialog*)> act = nullptr,
                  int mode = 1) {
        SetPopupMenuSeam([choice](wxWindow*, wxMenu*, const wxPoint&) { return choice; });
        zorptest::ModalAnswerer::Get().Expect([act](wxDialog* dlg) {
            auto* d = dynamic_cast<MyDialog*>(dlg);
            if (!d) return 5101;
            dlg->Show();
            if (act) act(d);
            wxCommandEvent ok(wxEVT_BUTTON, 5100);
            d->FindWindow(5100)->GetEventHandler()->ProcessEvent(ok);
            // OK is sent as an event rather than by ending the dialog, so the dialog's own handler
            // decides. If it refuses the values, the dialog is still shown and the answer becomes
            // 5101 instead of 5100.
            const bool closed = !dlg->IsShown();
            dlg->Hide();
            return closed ? 5100 : 5101;
        });
        if (!editor) editor.reset(ZivudEdezivFactory().Create(nullptr, nullptr, config.get(), frame));
        // A result that comes back empty stands for no change, and the input is returned in its
        // place. The starting word makes a call that never touches the result show up as a
        // mismatch.
        wxString result = "unchanged";
        wxString source = text, system = text, kind = "mis", sample, info = "rpeinfo -1 -1\n";
        editor->Edit(1, 0, 1252, &result, 10, 10, 0, 0, &kind, cursor, &source, &sample, &info, &system, nullptr, mode);
        return result.empty() ? text : result;
    }
    wxFrame* frame = nullptr;
    std::unique_ptr<ZivudEdeziv> editor;
};

TEST_F(JobEditRequestTest, RightClicksReachTheJobDialogs) {
    struct Case {
        const char* text;
        const char* at;  // the cursor goes to the start of this word
        std::function<void(MyDialog*)> act;
        const char* result;
    } cases[] = {
        {"A\n80 66 SETGRID\nB\n", "SETGRID", nullptr, "A\n80 66 SETGRID\nB\n"},
        {"A\n80 66 SETGRID\nB\n", "SETGRID",
         [](MyDialog* d) { d->m_job.oneValue.field2->SetValue("70"); }, "A\n80 70 SETGRID\nB\n"},
        {"1 SETLFI PAGEBRK\n", "PAGEBRK", nullptr, "1 SETLFI \n"},
        {"x\nMM SETUNIT\n", "SETUNIT",
         [](MyDialog* d) { static_cast<wxComboBox*>(d->m_job.controls[0])->SetValue("CM"); }, "x\nCM SETUNIT\n"},
        {"/Fold /CFold SETFINISHING\n", "SETFINISHING", nullptr, "/Fold (CFold) SETFINISHING\n"},
        {"(a.tif) 1 3 RUNTIF % pages\n", "RUNTIF", nullptr, "(a.tif) 1 3 RUNTIF % pages\n"},
        {"/RED 2 1 SETZEBRA\n", "SETZEBRA", nullptr, "RED 2 1 SETZEBRA\n"},
        {"null null 1 SETPAGENUMBER\n", "SETPAGENUMBER", nullptr, "null null 0 1 SETPAGENUMBER\n"},
        {"ENDRPE\n", "ENDRPE", nullptr, "ENDRPE\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const wxString text = c.text;
        // The position handed over is one more than the zero-based index: SETGRID starts at index
        // 8 in the first text, so 9 is passed.
        EXPECT_EQ(Edit(text, text.Find(c.at) + 1, 100, c.act), c.result);
    }
}

TEST_F(JobEditRequestTest, MenuEntriesInsert) {
    struct Case {
        int id;
        const char* command;  // inserted after the cursor's line
    } cases[] = {
        {149, "NEWFRAME"},
        {155, "80 66 SETGRID"},
        {209, "300 SETRES"},
        {112, "/Staple (SinglePortrait) SETFINISHING"},
        {169, "LBLUE 3 3 SETZEBRA"},
        {172, "(decompdoc.tif) RUNDD"},
        {171, "(Page #) 1 1 SETPAGENUMBER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Position 3 lies within the BC line, yet the command is expected on a line of its own
        // below it, with neither BC nor D split.
        EXPECT_EQ(Edit("A\nBC\nD", 3, c.id, nullptr, 0), wxString("A\nBC\n") + c.command + "\nD");
    }
}

}  // namespace
