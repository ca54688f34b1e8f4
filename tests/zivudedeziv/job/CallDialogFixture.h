// Command dialogs of the start-mode, form, frame and call group under Xvfb:
// a menu with the small job's names, a modal answerer that acts on the
// dialog and presses OK, and the splice of the result.
#pragma once

#include <wx/checkbox.h>
#include <wx/combobox.h>

#include <functional>

#include "job/CallControls.h"
#include "CallFixture.h"
#include "ModalAnswerer.h"
#include "framework/MyDialog.h"
#include "core/MyMenu.h"
#include "framework/MyTextCtrl.h"
#include "core/ZivudEdezivShared.h"

class CallDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        zorptest::ModalAnswerer::Get().Reset();
        FillCallNames(menu);
        NoColorText = "No Color";
        NoPatternText = "No Pattern";
    }
    void TearDown() override {
        zorptest::Yield();
        EXPECT_EQ(zorptest::ModalAnswerer::Get().Pending(), 0u);
    }
    // Shows the builder's dialog, runs `act` on it and presses OK; `boxes`
    // message boxes are answered with OK first (refusals before the dialog).
    bool Run(const std::function<bool()>& builder, std::function<void(MyDialog*)> act = nullptr) {
        zorptest::ModalAnswerer::Get().Expect([act, this](wxDialog* dlg) {
            auto* d = dynamic_cast<MyDialog*>(dlg);
            dlg->Show();
            if (act) act(d);
            Click(d, 5100);
            closedByOK = !dlg->IsShown();
            dlg->Hide();
            return closedByOK ? 5100 : 5101;
        });
        return builder();
    }
    static void Click(MyDialog* d, int id) {
        wxWindow* button = d->FindWindow(id);
        ASSERT_NE(button, nullptr) << id;
        wxCommandEvent e(wxEVT_BUTTON, id);
        e.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(e);
    }
    // Sets a check box and sends its click as the toolkit would.
    static void Check(MyDialog* d, int id, bool value) {
        auto* box = dynamic_cast<wxCheckBox*>(d->FindWindow(id));
        ASSERT_NE(box, nullptr) << id;
        box->SetValue(value);
        wxCommandEvent e(wxEVT_CHECKBOX, id);
        e.SetEventObject(box);
        e.SetInt(value ? 1 : 0);
        box->GetEventHandler()->ProcessEvent(e);
    }
    static void Select(wxComboBox* box, const wxString& entry) {
        ASSERT_NE(box->FindString(entry, true), wxNOT_FOUND) << entry;
        box->SetSelection(box->FindString(entry, true));
        wxCommandEvent e(wxEVT_COMBOBOX, box->GetId());
        e.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(e);
    }
    static MyTextCtrl* Field(MyDialog* d, int slot) { return static_cast<MyTextCtrl*>(d->m_call.controls[slot]); }
    wxString LastBox() const {
        const auto& seen = zorptest::ModalAnswerer::Get().Seen();
        return seen.empty() ? wxString() : seen.back().title + ": " + seen.back().message;
    }
    // Edits the command of `keyword` in `text` and splices the result.
    wxString Edited(const wxString& text, const wxString& keyword, const std::function<bool()>& builder,
                    std::function<void(MyDialog*)> act = nullptr) {
        menu.m_eol = text.Contains("\r\n") ? "\r\n" : "\n";
        PointAtKeyword(menu, text, keyword);
        menu.m_lineBreak = menu.m_eol;
        if (!Run(builder, act)) return "(cancelled)";
        menu.SpliceCommand();
        return menu.m_resultText;
    }
    MyMenu menu{"", 0};
    bool closedByOK = false;
};
