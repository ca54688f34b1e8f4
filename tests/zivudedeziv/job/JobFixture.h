// Set-up of the job dialog tests: a menu with the ZivudEdeziv's keyword
// tables and a few variables, modal answers, clicks and check-box toggles.
#pragma once

#include <wx/checkbox.h>
#include <wx/combobox.h>

#include <functional>

#include "ModalAnswerer.h"
#include "framework/MyDialog.h"
#include "core/MyMenu.h"
#include "framework/MyTextCtrl.h"
#include "page/PageFixture.h"

// Copies the tables a request takes from its handler into a bare request.
inline void CopyKeywordTables(SmedTest& test, TextRightClickHandler& handler, EditRequest& to) {
    (void)test;
    EditRequest from(&handler, 8, 13, 20);
    to.m_oneValueCommands = from.m_oneValueCommands;
    to.m_listedKeywords = from.m_listedKeywords;
    to.m_keywordOnlyCommands = from.m_keywordOnlyCommands;
    to.m_noDialogCommands = from.m_noDialogCommands;
    FillPageVariables(to);
}

// PointAtKeyword, and the cursor line and word as the context step sets
// them (the cursor at the keyword's start).
inline int PointAtLine(EditRequest& r, const wxString& text, const wxString& keyword, size_t after = 0) {
    const int k = PointAtKeyword(r, text, keyword, after);
    r.m_line = text.Mid(size_t(k - r.m_column), size_t(r.m_column + r.m_lineRestLen));
    r.m_word = keyword;
    r.m_cursorInWord = 0;
    r.m_wordAfterCursor = int(keyword.length());
    r.m_lengthDelta = 0;
    return k;
}

class JobDialogTest : public SmedTest {
protected:
    void SetUp() override {
        SmedTest::SetUp();
        zorptest::ModalAnswerer::Get().Reset();
        CopyKeywordTables(*this, Handler(), menu);
        CopyKeywordTables(*this, Handler(), request);
    }
    void TearDown() override {
        zorptest::Yield();
        EXPECT_EQ(zorptest::ModalAnswerer::Get().Pending(), 0u);
        SmedTest::TearDown();
    }
    // Queues the dialog's answer: `act` sets controls, then a press of
    // `button` (OK runs the dialog's own OK handling).
    void Answer(std::function<void(MyDialog*)> act = nullptr, int button = 5100) {
        zorptest::ModalAnswerer::Get().Expect([act, button, this](wxDialog* dlg) {
            auto* d = dynamic_cast<MyDialog*>(dlg);
            EXPECT_TRUE(d);
            if (!d) return 5101;
            title = d->GetTitle();
            dlg->Show();
            if (act) act(d);
            if (button == 5100) {
                Click(d, 5100);
                const bool closed = !dlg->IsShown();
                dlg->Hide();
                return closed ? 5100 : 5101;
            }
            dlg->Hide();
            return button;
        });
    }
    static void Click(wxWindow* d, int id) {
        wxWindow* button = d->FindWindow(id);
        ASSERT_TRUE(button) << id;
        wxCommandEvent e(wxEVT_BUTTON, id);
        e.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(e);
    }
    // Sets a check box and sends its click event (it reaches the dialog too).
    static void Toggle(MyDialog* d, wxCheckBox* box, bool on) {
        ASSERT_TRUE(box);
        box->SetValue(on);
        wxCommandEvent e(wxEVT_CHECKBOX, box->GetId());
        e.SetEventObject(box);
        e.SetInt(on ? 1 : 0);
        (void)d;
        box->GetEventHandler()->ProcessEvent(e);
    }
    // Selects a combo box entry and sends its selection event.
    static void Choose(MyDialog* d, wxComboBox* combo, const wxString& entry) {
        ASSERT_TRUE(combo);
        const int n = combo->FindString(entry, true);
        ASSERT_NE(n, wxNOT_FOUND) << entry;
        combo->SetSelection(n);
        wxCommandEvent e(wxEVT_COMBOBOX, combo->GetId());
        e.SetEventObject(combo);
        e.SetInt(n);
        e.SetString(entry);
        (void)d;
        combo->GetEventHandler()->ProcessEvent(e);
    }
    // The text after an edit: the builder's command spliced in, or the text
    // unchanged when the builder wrote nothing.
    wxString Spliced(bool written) {
        if (!written) return menu.m_text;
        menu.SpliceCommand();
        return menu.m_resultText;
    }
    wxString LastMessage() const {
        const auto& seen = zorptest::ModalAnswerer::Get().Seen();
        return seen.empty() ? wxString() : seen.back().title + ": " + seen.back().message;
    }

    MyMenu menu{"", 0};
    RecordingRequest request;
    wxString title;
};
