// Requests and whole edits for the PDF, marking and small job dialog tests:
// a menu fixture with a database field NAME, an integer variable TOTAL, a
// string variable LABEL, colours RED and YELLOW, a gradient and a GEP key.
#pragma once

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/frame.h>

#include <functional>
#include <memory>

#include "ModalAnswerer.h"
#include "framework/MyDialog.h"
#include "core/MyMenu.h"
#include "framework/MyTextCtrl.h"
#include "SmedTestSupport.h"

inline void FillMarkingFixture(EditRequest& r) {
    r.m_dbfRecords.Add("dbf /NAME 1");
    r.m_jobVariables.Add("var /TOTAL integertype");
    r.m_jobVariables.Add("var /LABEL stringtype");
    r.m_colorNames = "No Color\nHCOLOR\nRED\nYELLOW\nFADE\nC_RED\n";
    r.m_gepNames = "BOX1\n";
    r.m_colorDefinitions.Add("/RED [1 0 0]");
    r.m_colorDefinitions.Add("/YELLOW [1 1 0]");
    r.m_colorDefinitions.Add("/FADE [/RED /YELLOW 595 1 /H]");
    r.m_gepKeyDefinitions.Add("/BOX1 2 RED YELLOW");
}

// Splits "text with | at the cursor" into the text and the cursor.
inline wxString Unmarked(const wxString& marked, int* cursor) {
    wxString text = marked;
    *cursor = text.Find('|');
    text.Replace("|", "");
    return text;
}

// Readers and writers without a window, on a request prepared as an edit
// with the cursor at "|".
class MarkingRequestTest : public SmedTest {
protected:
    RecordingRequest& At(const wxString& marked) {
        int cursor = 0;
        const wxString text = Unmarked(marked, &cursor);
        prepared = Prepare(text, cursor);
        FillMarkingFixture(*prepared.request);
        return *prepared.request;
    }
    Prepared prepared;
};

// Whole edits through a builder: the dialog is answered through the modal
// seam; Edit returns the spliced text, or the text unchanged when the builder
// returned false.
class MarkingDialogTest : public SmedTest {
protected:
    using Builder = std::function<bool(MyMenu&)>;
    using Setter = std::function<void(MyDialog*)>;

    void SetUp() override {
        SmedTest::SetUp();
        zorptest::ModalAnswerer::Get().Reset();
        frame = new wxFrame(nullptr, wxID_ANY, "dialogs");
    }
    void TearDown() override {
        menu.reset();
        frame->Destroy();
        zorptest::Yield();
        EXPECT_EQ(zorptest::ModalAnswerer::Get().Pending(), 0u);
        SmedTest::TearDown();
    }
    MyMenu& MenuAt(const wxString& marked, int eolMode = 1) {
        int cursor = 0;
        const wxString text = Unmarked(marked, &cursor);
        menu = std::make_unique<MyMenu>(frame, &Handler());
        RightClickArgs args;
        args.text = text;
        args.cursor = cursor;
        args.resourceType = "mis";
        args.jobInfo = "rpeinfo -1 -1\n";
        args.eolMode = eolMode;
        args.systemText = text;
        MenuContext context;
        Handler().PrepareRequest(*menu, args, context);
        FillMarkingFixture(*menu);
        return *menu;
    }
    // `set` changes the controls, then OK is pressed as the button would;
    // the answer is 5100 only when the dialog closed.
    void AnswerOK(Setter set = nullptr) {
        zorptest::ModalAnswerer::Get().Expect([set, this](wxDialog* dlg) {
            dlg->Show();
            auto* d = dynamic_cast<MyDialog*>(dlg);
            if (set) set(d);
            PressOK(dlg);
            closedByOK = !dlg->IsShown();
            focused = wxWindow::FindFocus();
            dlg->Hide();
            return closedByOK ? 5100 : 5101;
        });
    }
    // As AnswerOK, for an OK the validator refuses with one box; the control
    // `focus` names must hold the focus afterwards (unchecked when it names none).
    using FocusOf = std::function<wxWindow*(MyDialog*)>;
    void AnswerRefused(Setter set, FocusOf focus = nullptr) {
        zorptest::ModalAnswerer::Get().Expect([set, focus, this](wxDialog* dlg) {
            dlg->Show();
            auto* d = dynamic_cast<MyDialog*>(dlg);
            if (set) set(d);
            zorptest::ModalAnswerer::Get().Expect(wxID_OK);
            PressOK(dlg);
            closedByOK = !dlg->IsShown();
            if (wxWindow* want = focus ? focus(d) : nullptr) {
                EXPECT_EQ(wxWindow::FindFocus(), want);
            }
            dlg->Hide();
            return closedByOK ? 5100 : 5101;
        });
    }
    // Presses OK as the button would.
    static void PressOK(wxDialog* dlg) {
        wxCommandEvent ok(wxEVT_BUTTON, 5100);
        ok.SetEventObject(dlg->FindWindow(5100));
        dlg->FindWindow(5100)->GetEventHandler()->ProcessEvent(ok);
    }
    void AnswerCancel(Setter look = nullptr) {
        zorptest::ModalAnswerer::Get().Expect([look](wxDialog* dlg) {
            if (look) look(dynamic_cast<MyDialog*>(dlg));
            return 5101;
        });
    }
    // Runs the builder on the marked text; the spliced text after OK.
    wxString Edit(const wxString& marked, const Builder& builder, bool* confirmed = nullptr) {
        MyMenu& m = MenuAt(marked);
        const bool ok = builder(m);
        if (confirmed) *confirmed = ok;
        if (!ok) return m.m_text;
        m.SpliceCommand();
        return m.m_resultText;
    }
    // The message boxes seen, as "caption: text".
    static wxString LastBox() {
        const auto& seen = zorptest::ModalAnswerer::Get().Seen();
        return seen.empty() ? wxString() : seen.back().title + ": " + seen.back().message;
    }
    static MyTextCtrl* Field(MyDialog* d, int i) { return d->m_marking.fields[i]; }
    static wxChoice* Choice(MyDialog* d, int i) { return d->m_marking.choices[i]; }

    wxFrame* frame = nullptr;
    std::unique_ptr<MyMenu> menu;
    bool closedByOK = false;
    wxWindow* focused = nullptr;
};
