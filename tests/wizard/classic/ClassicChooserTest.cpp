// The field dialogs of the database-mode wizard and the classic chooser,
// shown without their modal loops and driven through their handlers.
#include "classic/AskFieldDialogs.h"
#include "ClassicWizardFixture.h"
#include "classic/WizardSelect.h"
#include "entry/Wizard.h"
#include "images/ZORPImages.h"

#include <wx/uiaction.h>

namespace {

using zorptest::ModalAnswerer;
using namespace zorpwiz;

// Callers keep the returned event in a named local, because wx handlers take it by non-const
// reference and a temporary would not bind.
wxCommandEvent Button(int id) { return wxCommandEvent(wxEVT_BUTTON, id); }

// wxArrayString compares by count and then position by position, so a test that uses this list
// checks the order of the rows as well as their text. The char strings are converted with the
// current locale, so keep them ASCII; other text goes through wxString::FromUTF8.
wxArrayString Values(std::initializer_list<const char*> values) {
    wxArrayString list;
    for (const char* v : values) list.Add(v);
    return list;
}

// The delimiter is checked against the record the dialog was built with. "09" passes for "a\tb\tc"
// because the two hex digits stand for the tab character, while ";" is refused there and accepted
// for "a;b". A refused OK leaves the dialog open so that the user can correct the entry.
TEST(ClassicFieldInfo, DelimiterMustOccurInTheFirstRecord) {
    ModalAnswerer::Get().Reset();
    struct Case {
        const char* record;
        const char* typed;
        const char* message;  // null: accepted
    } cases[] = {
        {"a\tb\tc", "09", nullptr},
        {"a\tb\tc", ";", "Unable to find given Field Delimiter ;"},
        {"a;b", "", "Field Delimiter CANNOT be empty"},
        {"a;b", ";", nullptr},
    };
    for (const Case& c : cases) {
        auto* dialog = new AskFieldInfoDlg(nullptr, nullptr, c.record);
        dialog->Show();  // the validator shows its empty value first
        // ChangeValue must follow Show, or the validator's first transfer would overwrite the
        // typed text with its empty value.
        dialog->delimiterText->ChangeValue(c.typed);
        // Clearing the record here, after Show, makes the later count of exactly one message
        // belong to OnOK alone.
        ModalAnswerer::Get().Reset();
        // The message box runs inside OnOK, so its answer has to be queued before the handler is
        // called.
        if (c.message) ModalAnswerer::Get().Expect(wxID_OK);
        wxCommandEvent ok = Button(wxID_OK);
        dialog->OnOK(ok);
        if (c.message) {
            ASSERT_EQ(ModalAnswerer::Get().Seen().size(), 1u);
            EXPECT_EQ(ModalAnswerer::Get().Seen()[0].message, c.message);
            EXPECT_TRUE(dialog->IsShown()) << c.typed;
        } else {
            EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
            // The result keeps the operand as it was typed, "09" and not a tab character.
            EXPECT_EQ(dialog->delimiterResult, c.typed);
            EXPECT_EQ(dialog->namesChoice, 1);  // "No" is preselected
        }
        dialog->Destroy();
    }
    // A valid delimiter is typed before Cancel, so the empty result shows that the entry is
    // discarded rather than never made. The -1 likewise differs from the 1 that an accepted dialog
    // reports for its preselected answer.
    auto* dialog = new AskFieldInfoDlg(nullptr, nullptr, "a;b");
    dialog->delimiterText->ChangeValue(";");
    wxCommandEvent cancel = Button(wxID_CANCEL);
    dialog->OnCancel(cancel);
    EXPECT_EQ(dialog->delimiterResult, "");
    EXPECT_EQ(dialog->namesChoice, -1);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL);
    dialog->Destroy();
    // Destroy on a top-level window only queues the deletion, so the event loop gets a turn before
    // the next test starts.
    zorptest::Yield();
}

// An empty value between two delimiters becomes a visible placeholder, so the later values keep
// their positions: "a,,c" gives three entries, not two. An empty record gives an empty list, not
// one placeholder.
TEST(ClassicFieldInfo, EmptyFieldsBetweenDelimiters) {
    EXPECT_EQ(SplitFieldValues("a,,c", ","), Values({"a", "(*EMPTY FIELD*)", "c"}));
    EXPECT_EQ(SplitFieldValues("x\ty", "\t"), Values({"x", "y"}));
    EXPECT_TRUE(SplitFieldValues("", ",").empty());
}

// The dialog is built for a record of three values, so the rows run from 0 to 2 and the default
// names from FIELD1 to FIELD3. Tests call the handlers directly and read the controls back.
class ClassicFieldNames : public ::testing::Test {
protected:
    void SetUp() override {
        ModalAnswerer::Get().Reset();
        dialog_ = new AskFieldNamesDlg(Values({"Ann", "Oslo", "42"}));
        dialog_->Show();
    }
    void TearDown() override {
        dialog_->Destroy();
        zorptest::Yield();
    }
    int Row() const { return dialog_->namesList->GetSelection(); }
    // As a member it is constructed before SetUp creates the dialog, so the code page is already
    // set when the dialog starts and stays set through TearDown.
    zorptest::EnvOverride codePage_{"ZORP_CODEPAGE", "1252"};
    AskFieldNamesDlg* dialog_ = nullptr;
};

// A move has to keep three controls in step: the selected name, the selected value and the text
// being edited. Going up from row 0 gives row 2 in both lists and loads FIELD3 into the text.
TEST_F(ClassicFieldNames, DefaultNamesAndMovesThatWrap) {
    EXPECT_EQ(dialog_->namesList->GetStrings(), Values({"FIELD1", "FIELD2", "FIELD3"}));
    EXPECT_EQ(dialog_->nameText->GetValue(), "FIELD1");
    dialog_->MoveSelection(WXK_UP);  // first row, up: the last
    EXPECT_EQ(Row(), 2);
    EXPECT_EQ(dialog_->valuesList->GetSelection(), 2);
    EXPECT_EQ(dialog_->nameText->GetValue(), "FIELD3");
    dialog_->MoveSelection(WXK_RETURN);  // Return on the last row stays
    EXPECT_EQ(Row(), 2);
    dialog_->MoveSelection(WXK_DOWN);  // down from the last: the first
    EXPECT_EQ(Row(), 0);
}

// Duplicates are tolerated while typing and refused on leaving the row or pressing OK. Otherwise a
// name that merely passes through an existing one on the way to a longer name could not be typed.
TEST_F(ClassicFieldNames, DuplicateNameKeepsTheRow) {
    dialog_->MoveSelection(WXK_DOWN);
    // SetValue sends a text event, unlike ChangeValue, and that event carries the typing into the
    // list.
    dialog_->nameText->SetValue("FIELD1");  // the list follows the typing
    EXPECT_EQ(dialog_->namesList->GetString(1), "FIELD1");
    ModalAnswerer::Get().Expect(wxID_OK);
    dialog_->MoveSelection(WXK_DOWN);
    EXPECT_EQ(ModalAnswerer::Get().Seen().back().message, "Field Name 'FIELD1' already exists");
    EXPECT_EQ(ModalAnswerer::Get().Seen().back().title, "Field Name Error");
    EXPECT_EQ(Row(), 1);
    // OK refuses the same name; a fixed name is taken with the others.
    ModalAnswerer::Get().Expect(wxID_OK);
    wxCommandEvent ok = Button(wxID_OK);
    dialog_->OnOK(ok);
    // The names are handed over only by an accepted OK, so a refused one leaves the result empty
    // and the caller never sees a half-checked list.
    EXPECT_TRUE(dialog_->resultNames.empty());
    dialog_->nameText->SetValue("TOWN");
    dialog_->OnOK(ok);
    EXPECT_EQ(dialog_->resultNames, Values({"FIELD1", "TOWN", "FIELD3"}));
    EXPECT_EQ(dialog_->GetReturnCode(), wxID_OK);
}

// These characters are refused as soon as they are typed, so the answer is queued before SetValue.
// The text and the row both return to FIELD1, the last accepted name, which also gives the next
// case the same starting point.
TEST_F(ClassicFieldNames, RefusedCharactersPutTheNameBack) {
    struct Case {
        const char* typed;
        const char* message;
    } cases[] = {{"A,B", "Field Name 'A,B' contains invalid character ,"},
                 {"A B", "Field Name contains a blank space"},
                 {"A/B", "Field Name 'A/B' contains invalid character /"},
                 {"A\\B", "Field Name 'A\\B' contains invalid character \\"},
                 // The names are written in the system code page (1252 here).
                 {"A\u65E5B", "Field Name 'A\u65E5B' contains invalid character \u65E5"}};
    for (const Case& c : cases) {
        ModalAnswerer::Get().Expect(wxID_OK);
        dialog_->nameText->SetValue(wxString::FromUTF8(c.typed));
        EXPECT_EQ(ModalAnswerer::Get().Seen().back().message, wxString::FromUTF8(c.message));
        EXPECT_EQ(dialog_->nameText->GetValue(), "FIELD1");
        EXPECT_EQ(dialog_->namesList->GetString(0), "FIELD1");
    }
    // The two bytes C3 BC are one letter, u with diaeresis, which code page 1252 contains. U+65E5
    // in the cases above has no place in that code page, which is why it is refused and this name
    // is not.
    dialog_->nameText->SetValue(wxString::FromUTF8("M\xC3\xBCller"));
    EXPECT_EQ(dialog_->namesList->GetString(0), wxString::FromUTF8("M\xC3\xBCller"));
    // Setting the same name again must not count as a duplicate of its own row; no answer is
    // queued, since no message is expected.
    dialog_->nameText->SetValue(wxString::FromUTF8("M\xC3\xBCller"));
    EXPECT_EQ(dialog_->namesList->GetString(0), wxString::FromUTF8("M\xC3\xBCller"));
    ModalAnswerer::Get().Expect(wxID_OK);
    // One answer is queued for clearing the name and trying to leave the row. The selection stays
    // on row 0, as an empty name cannot be left behind.
    dialog_->nameText->SetValue("");
    dialog_->MoveSelection(WXK_DOWN);
    EXPECT_EQ(ModalAnswerer::Get().Seen().back().message, "Field Name CANNOT be empty");
    EXPECT_EQ(Row(), 0);
    wxCommandEvent cancel = Button(wxID_CANCEL);
    dialog_->OnCancel(cancel);
    EXPECT_TRUE(dialog_->resultNames.empty());
    EXPECT_EQ(dialog_->GetReturnCode(), wxID_CANCEL);
}

// Tests build the chooser through Make because the position differs between them. It is shown
// without a modal loop, so control returns to the test at once.
class ClassicChooser : public ClassicWizardFixture {
protected:
    WizardSelect* Make(int x, int y) {
        chooser_ = new WizardSelect(nullptr, nullptr, config_.get(), nullptr, root_, library_, x, y);
        chooser_->Show();
        return chooser_;
    }
    // The chooser holds a pointer to the fixture's configuration, so it is destroyed before the
    // base class tears its own state down.
    void TearDown() override {
        if (chooser_) chooser_->Destroy();
        ClassicWizardFixture::TearDown();
    }
    // Stays null in a test that never calls Make, such as the one where the component creates its
    // own chooser; TearDown checks for that.
    WizardSelect* chooser_ = nullptr;
};

TEST_F(ClassicChooser, IconsPlacementAndNoSelection) {
    WizardSelect* chooser = Make(50, 75);
    EXPECT_EQ(chooser->GetPosition(), wxPoint(50, 75));
    EXPECT_EQ(chooser->GetTitle(), "New ZORP Application");
    MyListCtrl* list = chooser->GetList();
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetItemText(1), "DataBase\nMode Job");
    for (const char* icon : {"ic_wizfrm32", "ic_wizdbm32", "ic_wizlnm32"}) {
        const wxImage image = ZORPGetImage(icon);
        ASSERT_TRUE(image.IsOk()) << icon;
        EXPECT_EQ(image.GetSize(), wxSize(32, 32));
    }
    // OK is disabled without a selection, yet OnOK still has to check for one itself, because a
    // double click reaches it without going through the button.
    EXPECT_FALSE(list->okButton->IsEnabled());
    ModalAnswerer::Get().Expect(wxID_OK);
    wxCommandEvent ok = Button(wxID_OK);
    chooser->OnOK(ok);
    EXPECT_EQ(ModalAnswerer::Get().Seen().back().title, "No Item Selected");
    EXPECT_EQ(ModalAnswerer::Get().Seen().back().message,
              "Please select the type of resource\nor job you would like to create.");
    EXPECT_TRUE(chooser->IsShown());
    // A double click on the list's items area acts as OK.
    ASSERT_FALSE(list->GetChildren().empty());
    ModalAnswerer::Get().Expect(wxID_OK);
    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    // The click goes to the list's child window, where a real click on the items would land, and
    // not to the list control itself.
    list->GetChildren().front()->GetEventHandler()->ProcessEvent(click);
    // The record is not reset in between, so the count of two is the message from the direct OnOK
    // call plus the one from the double click.
    EXPECT_EQ(ModalAnswerer::Get().Seen().size(), 2u);
    EXPECT_EQ(ModalAnswerer::Get().Seen().back().title, "No Item Selected");
}

// Position 0, 0 asks for centring. The tolerance of 2 absorbs integer halving: on a screen 1920
// wide, a chooser 401 wide placed at 759 has its middle at 959 instead of 960.
TEST_F(ClassicChooser, CentredWithoutPosition) {
    WizardSelect* chooser = Make(0, 0);
    const wxRect screen = wxGetClientDisplayRect();
    const wxRect rect = chooser->GetRect();
    EXPECT_NEAR(rect.x + rect.width / 2, screen.x + screen.width / 2, 2);
}

// The selection counts from 1 in list order, so 1 opens the form wizard and 3 the line mode one.
// Cancelling either must leave the path empty and the chooser open for another choice.
TEST_F(ClassicChooser, FormAndLineModeEntriesOpenTheirWizards) {
    WizardSelect* chooser = Make(50, 75);
    const struct {
        int kind;
        const char* title;
    } cases[] = {{1, " Form Resource"}, {3, " Line Mode"}};
    for (const auto& c : cases) {
        chooser->GetList()->selection = c.kind;
        wxString title;
        ModalAnswerer::Get().Reset();
        // The callback runs in place of the wizard's modal loop. The title is copied out here,
        // while the dialog certainly still exists, and compared after OnOK has returned.
        ModalAnswerer::Get().Expect([&](wxDialog* w) {
            title = w->GetTitle();
            EXPECT_EQ(w->GetName(), "WizDialogBox");
            wxCommandEvent cancel = Button(wxID_CANCEL);
            w->GetEventHandler()->ProcessEvent(cancel);
            return int(wxID_CANCEL);
        });
        wxCommandEvent ok = Button(wxID_OK);
        chooser->OnOK(ok);
        EXPECT_TRUE(title.EndsWith(c.title)) << title;
        EXPECT_EQ(chooser->GetNewApplicationPath(), "");
        EXPECT_TRUE(chooser->IsShown());
        EXPECT_EQ(ModalAnswerer::Get().Seen().size(), 1u);  // no "Could not create Wizard"
    }
}

TEST_F(ClassicChooser, WizardButtonAndCancel) {
    WizardSelect* chooser = Make(50, 75);
    wxCommandEvent cancel = Button(wxID_CANCEL);
    chooser->OnCancel(cancel);
    EXPECT_EQ(chooser->GetReturnCode(), wxID_CANCEL);
    EXPECT_FALSE(chooser->switchToStepByStep);
    // The same chooser is used again after Cancel. The flag was checked as false before this
    // point, so the later true can only come from the wizard button.
    chooser->Show();
    wxCommandEvent wizard = Button(ID_WIZARD_BUTTON);
    chooser->OnWizardButton(wizard);
    EXPECT_TRUE(chooser->switchToStepByStep);
    EXPECT_EQ(chooser->GetNewApplicationPath(), "");
}

// The stored selection is the row index plus one, so row 1 gives 2. Deselecting stores -1, not 0,
// and disables OK again.
TEST_F(ClassicChooser, SelectionEnablesOk) {
    WizardSelect* chooser = Make(50, 75);
    MyListCtrl* list = chooser->GetList();
    wxListEvent selected(wxEVT_LIST_ITEM_SELECTED, ID_WIZARD_LIST);
    selected.m_itemIndex = 1;
    list->OnSelected(selected);
    EXPECT_EQ(list->selection, 2);
    EXPECT_TRUE(list->okButton->IsEnabled());
    wxListEvent deselected(wxEVT_LIST_ITEM_DESELECTED, ID_WIZARD_LIST);
    list->OnDeSelected(deselected);
    EXPECT_EQ(list->selection, -1);
    EXPECT_FALSE(list->okButton->IsEnabled());
}

// The classic flow of the component: the chooser runs the database-mode
// wizard, whose OK makes the job's files in the scratch folder. The project
// wizard is cancelled, so the project is not finished: the chooser comes
// back and is cancelled.
TEST_F(ClassicChooser, ClassicFlowRunsTheDatabaseModeWizard) {
    // The setting has to be written before the factory creates the component, so that it is there
    // whenever the component looks for it.
    config_->Write("Wizard.Classic.UseAlways", "True");
    const wxString scratch = Scratch();
    // The checks inside the nested callbacks are silently skipped if a dialog never opens; this
    // flag turns that into a failure.
    bool wizardShown = false;
    ModalAnswerer::Get().Expect([&](wxDialog* d) {
        auto* chooser = dynamic_cast<WizardSelect*>(d);
        EXPECT_NE(chooser, nullptr);
        // An ASSERT macro returns without a value and cannot be used in a lambda that returns int,
        // hence EXPECT and an explicit return. The int cast keeps the return types of the lambda
        // the same.
        if (!chooser) return int(wxID_CANCEL);
        chooser->GetList()->selection = 2;
        // The wizard and the project dialog both open from inside the chooser's OnOK, so their
        // answers are queued here, in the order in which the dialogs appear.
        ModalAnswerer::Get().Expect([&](wxDialog* w) {
            auto* dialog = dynamic_cast<WizDialogBox*>(w);
            EXPECT_NE(dialog, nullptr);
            if (!dialog) return int(wxID_CANCEL);
            wizardShown = true;
            EXPECT_EQ(dialog->GetName(), "WizDialogBox");
            dialog->newMasterNameText->SetValue("job.dbm");
            dialog->newDataNameText->SetValue("job.dbf");
            dialog->recordsText->SetValue("5");
            wxCommandEvent ok = Button(wxID_OK);
            dialog->OnOK(ok);
            // Passing on the dialog's own return code lets a refused OK show up, where a fixed
            // wxID_OK would hide it.
            return dialog->GetReturnCode();
        });
        ModalAnswerer::Get().Expect(wxID_CANCEL);  // the project wizard
        wxCommandEvent ok = Button(wxID_OK);
        chooser->OnOK(ok);
        EXPECT_EQ(chooser->GetNewApplicationPath(), "");
        EXPECT_TRUE(chooser->IsShown());  // back for another choice
        return int(wxID_CANCEL);
    });
    std::unique_ptr<Wizard> component(WizardFactory().Create(nullptr, nullptr, config_.get(), nullptr, false));
    EXPECT_EQ(component->GetNewApplicationPath(), "");
    EXPECT_TRUE(wizardShown);
    const std::string data = Bytes(scratch + "job.dbf");
    // The STARTDBM line must carry the master name typed into the wizard, in place of the
    // template's own. Five records need one digit, hence Rec1 and not Rec01.
    EXPECT_NE(data.find("(job.dbm) STARTDBM\r\nFIRST|LAST|CITY|AMOUNT\r\nRec1FIRST"), std::string::npos) << data;
    EXPECT_NE(data.find("Rec5FIRST|Rec5LAST|Rec5CITY|351\r\n%%EOF\r\n"), std::string::npos) << data;
    zorptest::Yield();
}

}  // namespace
