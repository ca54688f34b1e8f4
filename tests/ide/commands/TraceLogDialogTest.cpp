// The trace session control panel: what it loads, what acts at once, what
// OK saves and what Cancel restores.
#include "EscapeKey.h"
#include "ModalAnswerer.h"
#include "TestUtil.h"
#include "trace/TraceLog.h"
#include "ui/ProgressAnimation.h"
#include "app/TraceLogDialog.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/fileconf.h>
#include <wx/radiobut.h>

#include <memory>

namespace {

// Drives the trace panel with synthetic events and compares the controls, the live channels and
// the keys in a configuration file. Open hands the dialog plain pointers to the fixture's sinks,
// channels and configuration, so these must outlive it; each test sees to that by holding the
// dialog in a local. A test that wants saved settings writes the keys before it calls Open. Toggle
// and Click then stand in for the user, and the assertions tell changes that act at once from
// those that wait for OK.
class TraceLogDialogTest : public testing::Test {
protected:
    void SetUp() override {
        zorptest::ModalAnswerer::Get().Reset();
        TraceLogDialog::SetAnimationLength(5);
        // The settings lie in this test's temporary folder, so what OK saves in one test can't be
        // loaded by another.
        config.reset(new wxFileConfig("zorptest", wxEmptyString, wxString(dir.Join("test.ini")), wxEmptyString,
                                      wxCONFIG_USE_LOCAL_FILE));
    }
    void TearDown() override { EXPECT_EQ(zorptest::ModalAnswerer::Get().Pending(), 0u); }

    // A dialog over the IDE and TXT channels, component 0 selected.
    std::unique_ptr<TraceLogDialog> Open() {
        // Made here and not in SetUp, so the keys a test has written are in place before the
        // channels and the dialog are built. 0x3FF is 1023, the ten low type bits on.
        ide.reset(new TraceLog(config.get(), "IDE", "IDE Shell", &console, true, 0x3FF));
        txt.reset(new TraceLog(config.get(), "TXT", "Text Control", &console, true, 0x3FF));
        std::unique_ptr<TraceLogDialog> dialog(new TraceLogDialog(&console, &file, config.get(), nullptr, wxID_ANY,
                                                                  "Trace Session Control Panel", wxDefaultPosition,
                                                                  wxSize(550, 550), wxCAPTION | wxTAB_TRAVERSAL));
        // The order of adding gives the indexes: IDE is 0 and TXT is 1, in the list box as in
        // SelectComponent.
        dialog->AddComponent(ide.get());
        dialog->AddComponent(txt.get());
        dialog->SelectComponent(0);
        return dialog;
    }
    template <typename Control>
    Control* Find(wxDialog* dialog, int id) {
        return dynamic_cast<Control*>(dialog->FindWindow(id));
    }
    void Click(wxDialog* dialog, wxEventType type, int id) {
        wxCommandEvent event(type, id);
        event.SetEventObject(dialog->FindWindow(id));
        // A list event carries its row in the int; here it is fixed at 1, so a list click selects
        // TXT.
        if (type == wxEVT_LISTBOX) event.SetInt(1);
        dialog->ProcessWindowEvent(event);
    }
    void Toggle(wxDialog* dialog, int id, bool on) {
        // SetValue sends no event in wx, so the box is set first and the event sent by hand; the
        // handler then finds the new value.
        Find<wxCheckBox>(dialog, id)->SetValue(on);
        Click(dialog, wxEVT_CHECKBOX, id);
    }
    wxComboBox* Combo(wxDialog* dialog) {
        for (wxWindow* child : dialog->GetChildren())
            if (auto* combo = dynamic_cast<wxComboBox*>(child)) return combo;
        return nullptr;
    }

    zorptest::TempDir dir;
    std::unique_ptr<wxFileConfig> config;
    // Declared before the channels, which point at the console: members go in reverse order, so
    // the channels are gone before their sink.
    TraceLogSink console{nullptr}, file{nullptr};
    std::unique_ptr<TraceLog> ide, txt;
};

}  // namespace

TEST_F(TraceLogDialogTest, LoadsStateAndDestinationFromTheConfiguration) {
    // Each channel is saved as tag, enabled flag and type mask: IDE is off with 256, TXT is on
    // with 1023.
    config->Write("tracelog_state", "1:IDE,0,256:TXT,1,1023");
    // The leading 0 picks the console; the names after it fill the file list, and the first one is
    // shown.
    config->Write("tracelog_dest", "0,a.trc,b.trc");
    auto dialog = Open();
    EXPECT_TRUE(Find<wxRadioButton>(dialog.get(), 606)->GetValue());
    EXPECT_FALSE(Find<wxRadioButton>(dialog.get(), 607)->GetValue());
    EXPECT_FALSE(Combo(dialog.get())->IsEnabled());
    EXPECT_FALSE(dialog->FindWindow(604)->IsEnabled());
    ASSERT_EQ(Combo(dialog.get())->GetCount(), 2u);
    EXPECT_EQ(Combo(dialog.get())->GetValue(), "a.trc");
    EXPECT_EQ(ide->GetTraceLogSink(), &console);
    // The channels start from the saved state.
    auto* list = Find<wxCheckListBox>(dialog.get(), 605);
    EXPECT_FALSE(list->IsChecked(0));
    EXPECT_TRUE(list->IsChecked(1));
    EXPECT_EQ(list->GetString(0), " IDE Shell");
    EXPECT_TRUE(Find<wxCheckBox>(dialog.get(), 620)->GetValue());   // 0x100
    EXPECT_FALSE(Find<wxCheckBox>(dialog.get(), 621)->GetValue());  // 0x200
    EXPECT_GT(dialog->GetAnimationSteps(), 0);
}

TEST_F(TraceLogDialogTest, MasksActAtOnceAndCancelRestoresThem) {
    auto dialog = Open();
    Toggle(dialog.get(), 621, false);  // Method Entry/Exit
    EXPECT_EQ(ide->GetActiveTypes(), 0x3FF & ~0x200);
    Click(dialog.get(), wxEVT_BUTTON, 603);  // Set All
    EXPECT_EQ(ide->GetActiveTypes(), 0xFFFF);
    EXPECT_TRUE(Find<wxCheckBox>(dialog.get(), 625)->GetValue());
    Find<wxCheckListBox>(dialog.get(), 605)->Check(0, false);  // no effect until OK
    EXPECT_TRUE(ide->IsEnabled());
    Click(dialog.get(), wxEVT_RADIOBUTTON, 606);  // Console: sinks switch at once
    EXPECT_EQ(txt->GetTraceLogSink(), &console);

    Click(dialog.get(), wxEVT_BUTTON, 601);  // Cancel
    // The mask went from 0x3FF to 0x1FF and then to 0xFFFF; Cancel goes back to the one the dialog
    // opened with.
    EXPECT_EQ(ide->GetActiveTypes(), 0x3FF);
    EXPECT_TRUE(ide->IsEnabled());
    EXPECT_EQ(txt->GetTraceLogSink(), &console);  // the sink stays
    EXPECT_FALSE(config->HasEntry("tracelog_state"));
}

TEST_F(TraceLogDialogTest, EscapeCancelsAndHidesTheDialog) {
    auto dialog = Open();
    dialog->Show();
    Toggle(dialog.get(), 621, false);
    EXPECT_EQ(ide->GetActiveTypes(), 0x3FF & ~0x200);
    zorptest::SendEscape(*dialog);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(ide->GetActiveTypes(), 0x3FF);
    EXPECT_FALSE(config->HasEntry("tracelog_state"));
}

TEST_F(TraceLogDialogTest, OkAppliesSwitchesAndSavesBothKeys) {
    config->Write("tracelog_dest", "1,old.trc");
    auto dialog = Open();
    Click(dialog.get(), wxEVT_BUTTON, 602);  // Clear All on IDE
    Find<wxCheckListBox>(dialog.get(), 605)->Check(1, false);
    Click(dialog.get(), wxEVT_LISTBOX, 605);  // select TXT
    Toggle(dialog.get(), 628, false);          // Type 0 of TXT
    Combo(dialog.get())->SetValue("data.trc");
    Combo(dialog.get())->Append("a.trc");  // occurs inside data.trc: dropped
    Click(dialog.get(), wxEVT_BUTTON, 600);
    EXPECT_FALSE(txt->IsEnabled());
    // IDE stays enabled with mask 0 after Clear All; TXT is unchecked and loses bit 0, so 1023
    // becomes 1022.
    EXPECT_EQ(config->Read("tracelog_state", ""), "1:IDE,1,0:TXT,0,1022");
    EXPECT_EQ(config->Read("tracelog_dest", ""), "1,data.trc,old.trc");
}

TEST_F(TraceLogDialogTest, EmptyHistoryResetsSessionAndFileNameOnEachSelection) {
    auto dialog = Open();
    EXPECT_EQ(Combo(dialog.get())->GetValue(), TraceLogDefaultFileName);
    Combo(dialog.get())->SetValue("typed.trc");
    // With no saved names, selecting a component puts the default name back over the typed one.
    dialog->SelectComponent(1);
    EXPECT_EQ(Combo(dialog.get())->GetValue(), TraceLogDefaultFileName);
    EXPECT_EQ(dialog->DestinationValue(), wxString("1,") + TraceLogDefaultFileName);
}

// The activity animation is drawn whole: its widget keeps the size of a frame
// and its border, inside the "What to Trace" box.
TEST_F(TraceLogDialogTest, ProgressWidgetShowsTheWholeAnimation) {
    auto dialog = Open();
    dialog->Show();
    dialog->Layout();
    wxWindow* widget = nullptr;
    for (wxWindow* child : dialog->GetChildren())
        if (dynamic_cast<ProgressWidget*>(child)) widget = child;
    ASSERT_TRUE(widget);
    // A minimum height of 0 would let the height check below pass whatever the widget's size.
    ASSERT_GT(widget->GetMinSize().y, 0);
    EXPECT_GE(widget->GetSize().x, widget->GetMinSize().x);
    EXPECT_GE(widget->GetSize().y, widget->GetMinSize().y);
    EXPECT_TRUE(dialog->FindWindow(650)->GetRect().Contains(widget->GetRect()));
    dialog->Hide();
}
