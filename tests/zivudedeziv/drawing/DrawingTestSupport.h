// Shared set-up of the drawing dialog tests: whole edit requests through the
// component, with the command menu answered through the popup seam and the
// command dialogs answered unshown.
#pragma once

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/frame.h>

#include <functional>

#include "ModalAnswerer.h"
#include "framework/FieldText.h"
#include "framework/MyDialog.h"
#include "core/MyMenu.h"
#include "framework/MyTextCtrl.h"
#include "core/PopupSeam.h"
#include "SmedTestSupport.h"
#include "core/ZivudEdeziv.h"

class DrawingTest : public SmedTest {
protected:
    void SetUp() override {
        SmedTest::SetUp();
        zorptest::ModalAnswerer::Get().Reset();
        frame = new wxFrame(nullptr, wxID_ANY, "drawing");
    }
    void TearDown() override {
        SetPopupMenuSeam(nullptr);
        editor.reset();
        frame->Destroy();
        zorptest::Yield();
        EXPECT_EQ(zorptest::ModalAnswerer::Get().Pending(), 0u);
        SmedTest::TearDown();
    }

    ZivudEdeziv& Editor() {
        if (!editor) editor.reset(ZivudEdezivFactory().Create(nullptr, nullptr, config.get(), frame));
        return *editor;
    }

    // mode 1 edits the command at the cursor; mode 0 with a menu id inserts.
    int Edit(const wxString& text, int cursor, int mode = 1, int menuId = 0, int pickX = 0, int pickY = 0) {
        if (mode == 0)
            SetPopupMenuSeam([menuId](wxWindow*, wxMenu*, const wxPoint&) { return menuId; });
        result = "unchanged";
        wxString source = text, system = text, kind = "mis", sample, info = "rpeinfo -1 -1\n";
        return Editor().Edit(1, encoding, codePage, &result, 10, 10, pickX, pickY, &kind, cursor, &source, &sample, &info,
                             &system, nullptr, mode);
    }

    // Answers the next command dialog: `fill` sets its controls, then OK is
    // pressed; boxes that OK raises take the answers queued after this one.
    // When OK leaves the dialog open, it is cancelled.
    void AnswerOK(std::function<void(MyDialog*)> fill = nullptr) {
        zorptest::ModalAnswerer::Get().Expect([this, fill](wxDialog* dlg) {
            auto* d = dynamic_cast<MyDialog*>(dlg);
            EXPECT_NE(d, nullptr);
            if (!d) return 5101;
            dialogSeen = d->GetTitle();
            dialogSize = d->GetSize();
            extraWidth = d->m_menu->m_extraWidth;
            extraHeight = d->m_menu->m_extraHeight;
            d->Show();
            if (fill) fill(d);
            wxCommandEvent ok(wxEVT_BUTTON, 5100);
            ok.SetEventObject(d->m_okButton);
            d->m_okButton->GetEventHandler()->ProcessEvent(ok);
            keywordSeen = d->m_keyword;
            okClosed = !d->IsShown();
            d->Hide();
            return okClosed ? 5100 : 5101;
        });
    }
    void AnswerCancel() { zorptest::ModalAnswerer::Get().Expect(5101); }
    // A message box answered with `answer`; its text and title are checked later through Seen().
    void AnswerBox(int answer = wxID_OK) { zorptest::ModalAnswerer::Get().Expect(answer); }
    const zorptest::DialogSeen& Seen(size_t i) { return zorptest::ModalAnswerer::Get().Seen().at(i); }
    size_t SeenCount() { return zorptest::ModalAnswerer::Get().Seen().size(); }

    // A request prepared on the text with the cursor at `cursor`.
    RecordingRequest& At(const wxString& text, int cursor) {
        prepared = Prepare(text, cursor);
        return *prepared.request;
    }
    // Splices the builder's result as the menu does after an edit.
    void SpliceEdit() {
        prepared.request->m_keywordPos += prepared.request->m_stepBack;
        prepared.request->SpliceCommand();
    }

    static void SetField(wxWindow* w, const wxString& value) { static_cast<MyTextCtrl*>(w)->SetValue(value); }
    static wxString FieldValue(wxWindow* w) { return static_cast<MyTextCtrl*>(w)->GetValue(); }

    // Edits the command whose keyword is `keyword` in a Shift_JIS source on a
    // UTF-8 system, with the field `field` picks set to the bytes `typed`
    // (left as read when null): the text written, or "refused" when OK left
    // the dialog open.
    using FieldOf = std::function<wxWindow*(MyDialog*)>;
    wxString EditShiftJisField(const wxString& text, const wxString& keyword, const FieldOf& field, const char* typed) {
        zorptest::EnvOverride utf8("ZORP_CODEPAGE", "65001");
        codePage = 932;
        encoding = 50;
        AnswerOK([&](MyDialog* d) {
            if (typed) SetField(field(d), wxString::From8BitData(typed));
        });
        // The cursor counts characters: a double-byte one is one.
        const wxString before = text.Left(text.rfind(keyword));
        Edit(text, int(FieldBytesToText(before, codePage).length()) + 2);
        return okClosed ? result : wxString("refused");
    }

    Prepared prepared;
    int codePage = 1252;
    int encoding = 0;  // 50: the multi-byte text of the code page
    wxFrame* frame = nullptr;
    std::unique_ptr<ZivudEdeziv> editor;
    wxString result;
    wxString dialogSeen, keywordSeen;
    wxSize dialogSize;
    int extraWidth = 0, extraHeight = 0;
    bool okClosed = false;
};

// Sends a command event of the control `id` to the dialog.
inline void Send(MyDialog* d, wxEventType type, int id) {
    wxCommandEvent e(type, id);
    e.SetEventObject(d->FindWindow(id));
    d->GetEventHandler()->ProcessEvent(e);
}

// Sets the check box `id` and tells the dialog, as a click does.
inline void Check(MyDialog* d, int id, bool on) {
    auto* box = wxDynamicCast(d->FindWindow(id), wxCheckBox);
    ASSERT_NE(box, nullptr);
    box->SetValue(on);
    Send(d, wxEVT_CHECKBOX, id);
}

// The text a field of the dialog shows (as the toolkit holds it, not as the
// field hands it back) when it begins with `prefix`; empty when none does.
inline wxString ShownFieldText(wxWindow* w, const wxString& prefix) {
    for (wxWindow* child : w->GetChildren()) {
        if (auto* field = dynamic_cast<wxTextCtrl*>(child))
            if (field->wxTextCtrl::GetValue().StartsWith(prefix)) return field->wxTextCtrl::GetValue();
        const wxString found = ShownFieldText(child, prefix);
        if (!found.empty()) return found;
    }
    return wxString();
}

// A barcode dialog's control in slot `slot`.
inline wxWindow* Slot(MyDialog* d, int slot) { return d->m_barcode.controls[slot]; }

// Sets the check box `id` and tells the dialog (no event object).
inline void Tick(MyDialog* d, int id, bool on) {
    static_cast<wxCheckBox*>(d->FindWindow(id))->SetValue(on);
    wxCommandEvent e(wxEVT_CHECKBOX, id);
    d->GetEventHandler()->ProcessEvent(e);
}
