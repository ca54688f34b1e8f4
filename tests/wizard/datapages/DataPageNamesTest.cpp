// The data pages that name things and close the data branches: the field
// names page (typed refusals, duplicates, the Enter and cursor keys), the
// sample data and ticket file names, the form resource choice with its
// size limit, and the summaries of the data branches.
#include "DataPageFixture.h"
#include "datapages/WizDBFFileName.h"
#include "datapages/WizDBFSettings.h"
#include "datapages/WizDatFieldNamDefs1.h"
#include "datapages/WizFormResBrowse.h"
#include "datapages/WizJDTFileName.h"
#include "datapages/WizLNMDatSettings.h"
#include "datapages/WizLNMFileName.h"
#include "project/WizProjectPlace.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/uiaction.h>

#include <functional>

using namespace zorpwiz;
using zorptest::ModalAnswerer;

namespace {

// Drives the name, form and summary pages by handing them page, key and button events, then reads
// back the page's controls, the wizard's settings and the recorded message boxes. A refusal opens
// its box while the event is still being handled, so its answer is queued in ModalAnswerer before
// the action and Shown() is read, and thereby cleared, after it. Pages take their input from the
// wizard's settings, so a test fills these before it builds the page or sends the arrival. Tests
// that look for files in the project call PlaceProject() first.
class DataNamePages : public zorpwiz_test::DataPageFixture {
protected:
    // A placed project (local folder res/Fold/Proj) the pages ask about.
    void PlaceProject() {
        // A failed ASSERT returns from this helper alone. The test would then go on with the
        // wizard's project pointers unset, so look at this line first when later checks fail in
        // odd ways.
        ASSERT_EQ(PlaceNewProject(*project_, "Fold", "Proj", settings_, replaced_), PlaceResult::Placed);
        wizard_->project = project_.get();
        wizard_->projectInfo = &settings_;
        wizard_->config = config_.get();
    }
    // Must match the folder and project names given to PlaceNewProject above; the overwrite tests
    // put their files here.
    wxString LocalFolder() const { return library_ + "/res/Fold/Proj"; }
    // Hands the key straight to the page's handler, so it needs neither focus nor a display and
    // has been handled when the call returns. Delivery through the toolkit is covered by the test
    // with simulated keys.
    static void Key(wxWindow* page, int code) {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = code;
        key.SetEventObject(page);
        page->GetEventHandler()->ProcessEvent(key);
    }
    // Copies the rows in list order, so one comparison with Strings() checks count, order and text
    // together.
    static wxArrayString Rows(wxListBox* list) {
        wxArrayString rows;
        for (unsigned i = 0; i < list->GetCount(); ++i) rows.Add(list->GetString(i));
        return rows;
    }
};

wxArrayString Strings(std::initializer_list<const char*> texts) {
    wxArrayString out;
    for (const char* text : texts) out.Add(text);
    return out;
}

}  // namespace

TEST_F(DataNamePages, FieldNamesAreProposedRenamedCheckedAndHandedOver) {
    // The page proposes one name per field, so the count has to be set before the arrival that
    // fills the list.
    wizard_->dbmDataSettings.numFields = 3;
    wizard_->dbmDataSettings.sampleDataSource = 0;
    auto* page = new WizDatFieldNamDefs1(wizard_.get(), 1);
    // A page built with 1 has no values list; the tests that need both lists build it with 2.
    EXPECT_EQ(page->valuesList, nullptr);
    Arrive(page);
    EXPECT_EQ(Rows(page->namesList), Strings({"FIELD1", "FIELD2", "FIELD3"}));
    // Three fields still get six rows, while the twelve at the end of this test get eleven: the
    // height does not simply follow the count.
    EXPECT_EQ(page->visibleRows, 6);
    EXPECT_EQ(page->namesList->GetSelection(), 0);
    EXPECT_EQ(page->nameEntry->GetValue(), "FIELD1");
    EXPECT_EQ(page->subtitleText->GetLabel(), "Sample Data File Parameters");

    // The row takes each accepted keystroke at once.
    Type(page->nameEntry, "Name");
    EXPECT_EQ(page->namesList->GetString(0), "Name");
    // One refused text with its full message as "caption|text" and the place where the caret must
    // land.
    struct Case {
        const char* text;
        const char* message;
        // Zero-based index of the character complained about: 2 for the blank in "Na me", 3 for
        // the one in "a,b c".
        long caret;
    } refused[] = {
        {"Na me", "Invalid Field Name|Field Name contains a blank space", 2},
        {"a/b", "Invalid Field Name|Field Name 'a/b' contains invalid character /", 1},
        {"ab\\", "Invalid Field Name|Field Name 'ab\\' contains invalid character \\", 2},
        {"x,y", "Invalid Field Name|Field Name 'x,y' contains invalid character ,", 1},
        // The blank is looked for before the comma, wherever each stands.
        {"a,b c", "Invalid Field Name|Field Name contains a blank space", 3},
    };
    // A refusal brings "Name" back, so each case starts from the same text and the cases do not
    // depend on their order.
    for (const Case& c : refused) {
        ModalAnswerer::Get().Expect(wxID_OK);
        Type(page->nameEntry, c.text);
        EXPECT_EQ(Shown(), std::vector<std::string>{c.message}) << c.text;
        EXPECT_EQ(page->nameEntry->GetValue(), "Name") << c.text;
        // The refused text must not reach the list either, although accepted text is copied there
        // at once.
        EXPECT_EQ(page->namesList->GetString(0), "Name") << c.text;
        EXPECT_EQ(page->nameEntry->GetInsertionPoint(), c.caret) << c.text;
    }

    // A name another row has (in other case) keeps the row.
    Key(page, WXK_DOWN);
    EXPECT_EQ(page->namesList->GetSelection(), 1);
    EXPECT_EQ(page->nameEntry->GetValue(), "FIELD2");
    // Duplicates are not looked for while typing, so no answer is queued here. The clash with
    // "Name" in row 0 comes up when Down tries to leave row 1.
    Type(page->nameEntry, "name");
    ModalAnswerer::Get().Expect(wxID_OK);
    Key(page, WXK_DOWN);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Field Name Error|Field Name 'name' already exists"});
    EXPECT_EQ(page->namesList->GetSelection(), 1);
    // Unlike a refused character, a duplicate stays in the field for the user to correct.
    EXPECT_EQ(page->nameEntry->GetValue(), "name");
    // Clears the clash; otherwise the moves below would be stopped by the same message.
    Type(page->nameEntry, "Other");

    // Up and Down wrap round; Enter goes down and stops at the last row.
    struct Move {
        // The moves start from row 1 of 3: Up to 0, Up wraps to 2, Down wraps to 0, then Enter
        // goes to 1, to 2, and stays at 2.
        int key;
        int row;
    } moves[] = {{WXK_UP, 0}, {WXK_UP, 2}, {WXK_DOWN, 0}, {WXK_RETURN, 1}, {WXK_RETURN, 2}, {WXK_RETURN, 2}};
    for (const Move& m : moves) {
        Key(page, m.key);
        EXPECT_EQ(page->namesList->GetSelection(), m.row) << m.key;
        // The entry has to follow the selection, or the next keystroke would rename a row with
        // another row's text.
        EXPECT_EQ(page->nameEntry->GetValue(), page->namesList->GetString(unsigned(m.row)));
    }
    // The entry's own Enter does the same.
    Key(page, WXK_UP);
    // This is the text control's own event, found by its id, and not the key event used so far. Up
    // has just gone to row 1, so it must end at row 2.
    wxCommandEvent enter(wxEVT_TEXT_ENTER, WizFieldNameEntryId);
    page->GetEventHandler()->ProcessEvent(enter);
    EXPECT_EQ(page->namesList->GetSelection(), 2);

    // An emptied name is refused when the row or the page is left.
    Type(page->nameEntry, "");
    // The empty text is accepted while typing and shows in the row; it is the departure below that
    // refuses it.
    EXPECT_EQ(page->namesList->GetString(2), "");
    ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(Leave(page));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Invalid Field Name|Field Name CANNOT be empty"});
    // A vetoed departure hands nothing over, not even the two names that are good.
    EXPECT_TRUE(wizard_->fieldNames.empty());
    // Going back is allowed with the name still empty, and no answer is queued because no box may
    // open.
    EXPECT_TRUE(Leave(page, false));

    Type(page->nameEntry, "Last");
    EXPECT_TRUE(Leave(page));
    // Row order is field order, and the names keep the case they were typed in.
    EXPECT_EQ(wizard_->fieldNames, Strings({"Name", "Other", "Last"}));
    EXPECT_EQ(page->names, wizard_->fieldNames);

    // Back and forth keeps the names; a new field count proposes new ones.
    Arrive(page, false);
    Arrive(page);
    EXPECT_EQ(Rows(page->namesList), Strings({"Name", "Other", "Last"}));
    // Twelve no longer fits the three names held, and this is what makes the next arrival propose
    // names afresh and select row 0 again.
    wizard_->dbmDataSettings.numFields = 12;
    Arrive(page);
    EXPECT_EQ(page->namesList->GetCount(), 12u);
    EXPECT_EQ(page->namesList->GetString(11), "FIELD12");
    EXPECT_EQ(page->namesList->GetSelection(), 0);
    EXPECT_EQ(page->visibleRows, 11);
}

TEST_F(DataNamePages, FieldValuesFollowTheNamesWithRealKeys) {
    wizard_->dbmDataSettings.numFields = 20;
    // Twenty rows are more than the page shows at once, so the lists have something to scroll; the
    // values run from v1 to v20 so a row can be told by its text.
    for (int i = 1; i <= 20; ++i) wizard_->firstRecordValues.Add(wxString::Format("v%d", i));
    auto* page = new WizDatFieldNamDefs1(wizard_.get(), 2);
    // The wizard sizes itself by the pages in this sizer, and the row and scroll checks below need
    // a page laid out at its real size.
    wizard_->GetPageAreaSizer()->Add(page);
    // Carries the outcome out of the callback. GTEST_SKIP returns from the function it stands in,
    // so inside the callback it would not end the test.
    bool keysArrived = true;
    // The callbacks run in order while RunWizard keeps the wizard open. The last one must close
    // it, or RunWizard would not return.
    ModalAnswerer::Get().ExpectRunning({
        [&](wxDialog*) {
            // The wizard's own arrival event filled both lists.
            ASSERT_EQ(page->valuesList->GetCount(), 20u);
            EXPECT_EQ(page->valuesList->GetString(19), "v20");
            // Selecting a row from code sends no event, so the one a user's click would cause is
            // sent by hand below.
            page->valuesList->SetSelection(15);
            wxCommandEvent select(wxEVT_LISTBOX, WizFieldValuesListId);
            select.SetEventObject(page->valuesList);
            page->valuesList->GetEventHandler()->ProcessEvent(select);
            EXPECT_EQ(page->namesList->GetSelection(), 15);
            // Rows count from 0 and proposed names from 1, so row 15 is FIELD16.
            EXPECT_EQ(page->nameEntry->GetValue(), "FIELD16");
            // Room for the rows counted (the field count held to 10, plus one).
            EXPECT_GE(page->namesList->GetCountPerPage(), page->visibleRows - 1);
            // Both lists scrolled to the same top row (as far as 20 rows go).
            for (int i = 0; i < 50 && page->namesList->GetTopItem() == 0; ++i) {
                // Scrolling may settle only after the event, so this waits up to 50 times 10 ms
                // and stops as soon as the top row has moved.
                wxMilliSleep(10);
                zorptest::Yield();
            }
            EXPECT_GT(page->namesList->GetTopItem(), 0);
            // The two lists are separate controls; if their top rows differed, a name would stand
            // beside another field's value.
            EXPECT_EQ(page->namesList->GetTopItem(), page->valuesList->GetTopItem());
        },
        [&](wxDialog*) {
            // Simulated keys go to whichever window has the focus, so the entry must have it
            // before the first key is sent.
            page->nameEntry->SetFocus();
            zorptest::Yield();
            wxUIActionSimulator keys;
            keys.Char(WXK_DOWN);
            for (int i = 0; i < 50 && page->namesList->GetSelection() != 16; ++i) {
                wxMilliSleep(10);
                zorptest::Yield();
            }
            // From row 15 a delivered Down gives row 16. If the row has not moved by now, the
            // display is taken not to pass keys on, and the test is skipped rather than failed.
            keysArrived = page->namesList->GetSelection() == 16;
            if (!keysArrived) return;
            EXPECT_EQ(page->valuesList->GetSelection(), 16);
            // Enter with the list focused (where the name went), then in the
            // entry; the wizard stays on the page.
            const auto press = [&](int key, int row) {
                // Sends a real key and waits for the expected row for up to half a second. Both
                // lists are checked, as a key that moved one alone would break the pairing.
                keys.Char(key);
                for (int i = 0; i < 50 && page->namesList->GetSelection() != row; ++i) {
                    wxMilliSleep(10);
                    zorptest::Yield();
                }
                EXPECT_EQ(page->namesList->GetSelection(), row) << key;
                EXPECT_EQ(page->valuesList->GetSelection(), row) << key;
            };
            press(WXK_RETURN, 17);
            EXPECT_EQ(page->nameEntry->GetValue(), "FIELD18");
            // Puts the focus back in the entry so that the next Enter takes the entry's path and
            // not the list's.
            page->nameEntry->SetFocus();
            zorptest::Yield();
            press(WXK_RETURN, 18);
            press(WXK_UP, 17);
            // Enter would normally press the wizard's default button. Two have been sent by now,
            // and the page must have used both for moving the row.
            EXPECT_EQ(wizard_->GetCurrentPage(), page);
        },
        [](wxDialog* d) { d->EndModal(wxID_CANCEL); },
    });
    // Blocks until the last callback has closed the wizard, so keysArrived is final on the next
    // line.
    wizard_->RunWizard(page);
    if (!keysArrived) GTEST_SKIP() << "the display delivered no key";
}

// GTK's list box may take an Enter itself: the page gets a double click and
// the toolkit then presses the wizard's default button in the same turn.
// That press must not leave the page; a later one does.
TEST_F(DataNamePages, EnterTakenByAListMovesTheRowWithoutLeavingThePage) {
    wizard_->dbmDataSettings.numFields = 5;
    auto* page = new WizDatFieldNamDefs1(wizard_.get(), 2);
    wizard_->GetPageAreaSizer()->Add(page);
    // Sends the click that the toolkit would send for the default button. The button is looked up
    // by its standard id, because the wizard creates it itself.
    const auto pressForward = [this] {
        auto* next = wxDynamicCast(wizard_->FindWindow(wxID_FORWARD), wxButton);
        ASSERT_NE(next, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, wxID_FORWARD);
        click.SetEventObject(next);
        next->GetEventHandler()->ProcessEvent(click);
    };
    // Noted inside the callback, straight after the press, and checked once RunWizard has
    // returned.
    bool leftAfterwards = false;
    ModalAnswerer::Get().ExpectRunning({
        [&](wxDialog* dialog) {
            ASSERT_EQ(page->namesList->GetSelection(), 0);
            // Both lists can have the focus, so both are tried: the names list moves row 0 to 1,
            // then the values list row 1 to 2.
            for (wxListBox* list : {page->namesList, page->valuesList}) {
                const int row = page->namesList->GetSelection();
                wxCommandEvent activated(wxEVT_LISTBOX_DCLICK, list->GetId());
                activated.SetEventObject(list);
                activated.SetInt(row);
                list->GetEventHandler()->ProcessEvent(activated);
                // Sent before any pending event runs, which puts the press in the same turn as the
                // double click. Running the queue first would test the ordinary press instead.
                pressForward();
                // One step exactly: the double click moves the row, and the press must neither
                // move it again nor turn the page.
                EXPECT_EQ(page->namesList->GetSelection(), row + 1);
                EXPECT_EQ(wizard_->GetCurrentPage(), page);
                // The turn ends: what the page queued for it runs.
                wxTheApp->ProcessPendingEvents();
            }
            // Once that turn is over, the button goes on as before.
            pressForward();
            leftAfterwards = wizard_->GetCurrentPage() != page;
            // The press may already have ended the wizard, and EndModal must not be called on a
            // dialog that is no longer modal.
            if (dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
        },
    });
    wizard_->RunWizard(page);
    EXPECT_TRUE(leftAfterwards);
}

namespace {

// What tells the name pages apart.
struct NamePageCase {
    const char* what;
    // Builds the page under test, so that one loop can run the same checks on three unrelated
    // classes.
    std::function<IdeWizardPage*(IdeWizard*)> make;
    // Gives a reference into the wizard's settings, so each call reads what the page has stored by
    // then.
    std::function<wxString&(IdeWizard&)> stored;
    // The loop knows the page by its base class, which does not give it the entry, so the entry is
    // found by window id.
    int entryId;
    const char* proposed;
    const char* caption;
    const char* emptyMessage;
    const char* question;
};

// The lambdas name wxString& as their result because a deduced type would be a copy, and the
// reference handed on would dangle. The ticket's name is kept in lnmSettings, the two sample names
// in the data settings of their own chain.
const NamePageCase kNamePages[] = {
    {"database sample file", [](IdeWizard* w) { return new WizDBFFileName(w); },
     [](IdeWizard& w) -> wxString& { return w.dbmDataSettings.sampleDataFileName; }, 1057, "newjob.dbf",
     "Invalid New Data File", "New Data filename NOT available", "Overwrite Existing Data file?"},
    {"line-mode sample file", [](IdeWizard* w) { return new WizLNMFileName(w); },
     [](IdeWizard& w) -> wxString& { return w.lnmDataSettings.sampleDataFileName; }, 1059, "newjob.lm",
     "Invalid New Data File", "New Data filename NOT available", "Overwrite Existing Data file?"},
    {"ticket", [](IdeWizard* w) { return new WizJDTFileName(w); },
     [](IdeWizard& w) -> wxString& { return w.lnmSettings.fileName; }, 1058, "newjob.jdt", "Invalid New JDT File",
     "New JDT filename NOT available", "Overwrite Existing JDT file?"},
};

}  // namespace

TEST_F(DataNamePages, FileNamePagesCheckTypedNamesAndAskBeforeReplacing) {
    // Needed before the pages are used, as the overwrite question is about files in the placed
    // project's folder.
    PlaceProject();
    Write(LocalFolder() + "/taken.txt", "x");
    for (const NamePageCase& c : kNamePages) {
        SCOPED_TRACE(c.what);
        IdeWizardPage* page = c.make(wizard_.get());
        // A missing window and a window of another kind both give null here, and the ASSERT below
        // then ends the test before the entry is used.
        auto* entry = dynamic_cast<wxTextCtrl*>(page->FindWindow(c.entryId));
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->GetValue(), c.proposed);
        // No arrival has been sent, so building the page is enough to store the proposed name.
        EXPECT_EQ(c.stored(*wizard_), c.proposed);

        // Made a std::string so that + joins it with the literals below; two character pointers
        // cannot be added.
        const std::string caption = c.caption;
        ModalAnswerer::Get().Expect(wxID_OK);
        Type(entry, "new job");
        EXPECT_EQ(Shown(), std::vector<std::string>{caption + "|Filename contains a blank space"});
        EXPECT_EQ(entry->GetValue(), c.proposed);
        EXPECT_EQ(entry->GetInsertionPoint(), 3);
        ModalAnswerer::Get().Expect(wxID_OK);
        Type(entry, "a:b");
        EXPECT_EQ(Shown(), std::vector<std::string>{caption + "|Filename 'a:b' contains invalid character :"});
        // Neither refused text may have got into the settings on its way through the field.
        EXPECT_EQ(c.stored(*wizard_), c.proposed);

        // Empty, and "." (the folder itself), are accepted while typing
        // (a name may begin with a dot), refused on Next.
        for (const char* folder : {"", "."}) {
            Type(entry, folder);
            // Typing stores even these two, so the check on Next is what keeps an empty name or a
            // folder from going further.
            EXPECT_EQ(c.stored(*wizard_), folder);
            ModalAnswerer::Get().Expect(wxID_OK);
            EXPECT_FALSE(Leave(page)) << "'" << folder << "'";
            EXPECT_EQ(Shown(), std::vector<std::string>{caption + "|" + c.emptyMessage});
        }

        // A file of the name in the project folder: No keeps the page, Yes goes on.
        Type(entry, "taken.txt");
        // The name itself is valid, so the question comes on Next and not while typing.
        ModalAnswerer::Get().Expect(wxID_NO);
        EXPECT_FALSE(Leave(page));
        EXPECT_EQ(Shown(), std::vector<std::string>{std::string("File Name Already Exists|") + c.question});
        ModalAnswerer::Get().Expect(wxID_YES);
        EXPECT_TRUE(Leave(page));
        EXPECT_EQ(Shown().size(), 1u);
        EXPECT_EQ(c.stored(*wizard_), "taken.txt");
        Type(entry, "fresh.txt");
        EXPECT_TRUE(Leave(page));
        EXPECT_TRUE(Leave(page, false));
        // A new name raises no question on Next, and Back raises none at all.
        EXPECT_TRUE(Shown().empty());
    }
    EXPECT_FALSE(wxFileExists(LocalFolder() + "/fresh.txt"));  // the pages write nothing
}

TEST_F(DataNamePages, SampleFileNamedLikeTheUsersDataIsRefused) {
    PlaceProject();
    // The member data is a reference, so setting it below changes the wizard's own settings that
    // the page reads.
    struct Case {
        const char* what;
        std::function<IdeWizardPage*(IdeWizard*)> make;
        DataFileSettings& data;
        int entryId;
    } cases[] = {
        {"database", [](IdeWizard* w) { return new WizDBFFileName(w); }, wizard_->dbmDataSettings, 1057},
        {"line mode", [](IdeWizard* w) { return new WizLNMFileName(w); }, wizard_->lnmDataSettings, 1059},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        IdeWizardPage* page = c.make(wizard_.get());
        auto* entry = dynamic_cast<wxTextCtrl*>(page->FindWindow(c.entryId));
        // Source 1 stands for the user's own file. It is set before the arrival, because that is
        // when the page takes over the choice.
        c.data.sampleDataSource = 1;
        c.data.sourceFileName = "people.csv";
        Arrive(page);
        EXPECT_EQ(page->choice, 1);
        EXPECT_EQ(page->subtitleText->GetLabel(), "Sample Data File Parameters");
        Type(entry, "people.csv");
        // The project folder holds no people.csv, so this refusal comes from comparing the two
        // names and not from finding a file.
        ModalAnswerer::Get().Expect(wxID_OK);
        EXPECT_FALSE(Leave(page));
        EXPECT_EQ(Shown(), std::vector<std::string>{"Duplicate File Name|The two files can't have the same name"});
        Type(entry, "people.dat");
        EXPECT_TRUE(Leave(page));
        // Generated data has no file of its own to clash with.
        c.data.sampleDataSource = 0;
        // No new arrival is sent, so the check must read the source setting at the time of leaving
        // and not rely on what the arrival found.
        Type(entry, "people.csv");
        EXPECT_TRUE(Leave(page));
        EXPECT_TRUE(Shown().empty());
    }
    // Pages of one class share the last accepted name.
    auto* first = new WizDBFFileName(wizard_.get());
    // Built before anything is typed into the first page, so it cannot have picked the name up on
    // construction.
    auto* second = new WizDBFFileName(wizard_.get());
    Type(dynamic_cast<wxTextCtrl*>(first->FindWindow(1057)), "shared.dbf");
    auto* entry = dynamic_cast<wxTextCtrl*>(second->FindWindow(1057));
    ModalAnswerer::Get().Expect(wxID_OK);
    Type(entry, "x y");
    EXPECT_EQ(Shown().size(), 1u);
    // This page was never given that name; the refusal restored what its sibling had accepted.
    EXPECT_EQ(entry->GetValue(), "shared.dbf");
}

TEST_F(DataNamePages, SummaryPagesShowTheBranchAndSetTheSubtitleOnce) {
    // A reference, so the changes further down reach the page through the wizard.
    DataFileSettings& dbm = wizard_->dbmDataSettings;
    dbm.sampleDataFileName = "newjob.dbf";
    dbm.numRecords = 10;
    dbm.numFields = 2;
    dbm.delimiterOperand = ";";
    dbm.patternRecNumber = true;
    dbm.sampleDataSource = 0;
    wizard_->fieldNames = Strings({"NAME", "CITY"});
    auto* sample = new WizDBFSettings(wizard_.get());
    // The label is a placeholder until the first arrival, which replaces it.
    EXPECT_TRUE(sample->subtitleText->GetLabel().StartsWith("Temporary Label"));
    Arrive(sample);
    const wxString text = sample->dataSummaryText->GetValue();
    EXPECT_TRUE(text.StartsWith("SAMPLE DATA FILENAME:\n     newjob.dbf\n\nFOLDER NAME:")) << text;
    EXPECT_TRUE(text.Contains("\nDATA RECORDS:\n     10\n")) << text;
    EXPECT_TRUE(text.EndsWith("\nFIELD NAMES:\n     NAME\n     CITY")) << text;
    EXPECT_EQ(sample->subtitleText->GetLabel(), "Sample Data File Parameters");
    EXPECT_EQ(sample->choice, 0);

    // Rebuilt on every arrival; the choice stays what the first arrival found.
    dbm.sampleDataFileName = "other.dbf";
    dbm.sampleDataSource = 1;
    // Coming back leaves the text alone: it still says newjob.dbf although the setting is now
    // other.dbf. The forward arrival that follows rebuilds it.
    Arrive(sample, false);
    EXPECT_TRUE(sample->dataSummaryText->GetValue().StartsWith("SAMPLE DATA FILENAME:\n     newjob.dbf"));
    Arrive(sample);
    EXPECT_TRUE(sample->dataSummaryText->GetValue().StartsWith("SAMPLE DATA FILENAME:\n     other.dbf"));
    // The source setting is 1 by now, yet the page keeps the 0 of its first arrival.
    EXPECT_EQ(sample->choice, 0);

    // The chains give the user-data pages their own summaries.
    dbm.sourceFilePath = "/data/people.csv";
    // A new page is needed, since the first one would keep its choice of 0; this one finds 1 on
    // its first arrival.
    auto* userData = new WizDBFSettings(wizard_.get());
    // Chooses which summary the arrival builds, so it must be set before Arrive.
    userData->showSummary = &IdeWizardPage::ShowDBMSubmissionSummary;
    Arrive(userData);
    EXPECT_TRUE(userData->dataSummaryText->GetValue().StartsWith("SAMPLE DATA SOURCE FILE:\n     /data/people.csv\n"));
    EXPECT_EQ(userData->choice, 1);

    DataFileSettings& lnm = wizard_->lnmDataSettings;
    lnm.sampleDataFileName = "newjob.lm";
    lnm.charsPerLine = 30;
    lnm.linesPerPage = 5;
    lnm.numPages = 3;
    lnm.patternPageNumber = true;
    lnm.patternLineNumber = true;
    auto* lineMode = new WizLNMDatSettings(wizard_.get());
    Arrive(lineMode);
    const wxString lines = lineMode->dataSummaryText->GetValue();
    EXPECT_TRUE(lines.StartsWith("SAMPLE DATA FILENAME:\n     newjob.lm\n")) << lines;
    // The pattern joins the parts that are switched on, here page and line number, with nothing
    // between them.
    EXPECT_TRUE(lines.EndsWith("\nNUMBER OF PAGES:\n     3\n\nSAMPLE DATA PATTERN:\n     Page#Line#\n")) << lines;
}

namespace {

// Adds form folders, a size limit and a placed project for the form page. The fixture's own Browse
// for the data source page is hidden here by the one for form pages.
class FormBrowse : public DataNamePages {
protected:
    void SetUp() override {
        DataNamePages::SetUp();
        for (const char* sub : {"/plain", "/formlib", "/formlib2", "/mine"}) ASSERT_TRUE(wxMkdir(library_ + sub));
        // Lists three form folders, with formlib2 as the last, and leaves /mine out, so a form
        // taken from /mine is one the user went elsewhere for.
        Write(library_ + "/qmf/src/zedoda.run", "%!\n[ (%os%" + library_ + "/plain/) (%os%" + library_ +
                                                    "/formlib/) (%os%" + library_ + "/formlib2/) ] SETFPATH\n[\n" +
                                                    ScopeLines() + "] SETPPATH\n");
        // A limit of 1048 bytes.
        config_->Write("acc_threshold_megs", "0.001");
        PlaceProject();
    }
    // Browse... answered with a path (or Cancel); the folder and filter
    // the dialog opened with are kept.
    void Browse(WizFormResBrowse* page, const wxString& path, int filter = -1) {
        ModalAnswerer::Get().Expect([this, path, filter](wxDialog* d) {
            auto* dialog = static_cast<wxFileDialog*>(d);
            // Read before SetPath, which would replace the folder the dialog opened in. Trailing
            // slashes are cut so the result compares equal to a plain path.
            openedIn_ = dialog->GetDirectory();
            while (openedIn_.EndsWith("/")) openedIn_.RemoveLast();
            openedFilter_ = dialog->GetFilterIndex();
            // An empty path stands for the user pressing Cancel.
            if (path.empty()) return int(wxID_CANCEL);
            dialog->SetPath(path);
            if (filter >= 0) dialog->SetFilterIndex(filter);
            return int(wxID_OK);
        });
        wxCommandEvent click(wxEVT_BUTTON, WizFormBrowseButtonId);
        page->GetEventHandler()->ProcessEvent(click);
        // Drops the file dialog from the record, so a later Shown() lists message boxes alone.
        ModalAnswerer::Get().Reset();
    }
    // Writes a file of exactly the given size by padding with % and then cutting. Below the length
    // of the opening text that text is cut too, and 0 gives an empty file; a form with zorpForm
    // set needs at least 26 bytes to keep its marks.
    wxString Form(const wxString& folder, const wxString& name, size_t bytes, bool zorpForm = false) {
        wxString text = zorpForm ? "{\n/NCR 12 SETFONT\n} FSHOW\n" : "%!\n";
        while (text.length() < bytes) text += "%";
        text.Truncate(bytes);
        const wxString path = library_ + folder + "/" + name;
        Write(path, text);
        return path;
    }
    wxString openedIn_;
    // The value -1 means that no dialog has opened yet.
    int openedFilter_ = -1;
};

}  // namespace

TEST_F(FormBrowse, DialogStartsInTheLastFormLibraryThenWhereTheUserWent) {
    auto* dbmPage = new WizFormResBrowse(wizard_.get(), WizKindDbm);
    // Built before the first choice is made, so the folder it opens in later must be looked up at
    // the click and not on construction.
    auto* lnmPage = new WizFormResBrowse(wizard_.get(), WizKindLineMode);
    EXPECT_FALSE(dbmPage->previewButton->IsEnabled());
    const wxString mine = Form("/mine", "mine.frm", 10);
    Browse(dbmPage, mine, 3);
    // Nothing has been chosen yet, so the dialog opens in the last of the listed form folders.
    EXPECT_EQ(openedIn_, library_ + "/formlib2");
    EXPECT_EQ(openedFilter_, 0);
    EXPECT_EQ(dbmPage->formEntry->GetValue(), mine);
    EXPECT_EQ(wizard_->dbmSettings.formFileName, "mine.frm");
    EXPECT_EQ(wizard_->dbmSettings.formFilePath, mine);
    EXPECT_TRUE(dbmPage->previewButton->IsEnabled());

    // The other chain's page opens where the last choice was, with its filter.
    Browse(lnmPage, wxString());
    EXPECT_EQ(openedIn_, library_ + "/mine");
    EXPECT_EQ(openedFilter_, 3);
    // Cancel takes the choice away.
    Browse(dbmPage, wxString());
    // Cancel empties the choice instead of keeping the earlier one, and the preview goes with it.
    EXPECT_EQ(dbmPage->formEntry->GetValue(), "");
    EXPECT_EQ(wizard_->dbmSettings.formFilePath, "");
    EXPECT_FALSE(dbmPage->previewButton->IsEnabled());
}

TEST_F(FormBrowse, SizeLimitAndZorpFormsDecidePreviewAndAcceleration) {
    auto* page = new WizFormResBrowse(wizard_.get(), WizKindDbm);
    ASSERT_TRUE(page->accelerateCheck) << "resource acceleration is on by default";
    EXPECT_FALSE(page->accelerateCheck->IsEnabled());
    // The limit is 0.001 times 1048576, which is 1048.576 and counts as 1048. A file of 1047 bytes
    // passes and one of 1048 does not. The setting allowZorp opens acceleration for a small zorp
    // form but does not lift the limit for above.frm.
    struct Case {
        const char* name;
        size_t bytes;
        bool zorpForm;
        const char* allowZorp;
        bool preview;
        bool accelerate;
    } cases[] = {
        {"empty.frm", 0, false, "0", true, true},
        {"below.frm", 1047, false, "0", true, true},
        {"at.frm", 1048, false, "0", false, false},
        {"above.frm", 5000, false, "1", false, false},
        {"zorp.frm", 100, true, "0", true, false},
        {"zorpok.frm", 100, true, "1", true, true},
    };
    for (const Case& c : cases) {
        // Written anew for each case on the same page, so the page has to read it when a form is
        // chosen.
        config_->Write("allow_acc_form", c.allowZorp);
        // A ticked box is unticked where acceleration is not offered.
        page->accelerateCheck->SetValue(true);
        // Setting the box from code sends no event, so the page's own flag is set by hand to match
        // a box the user had ticked.
        page->flag = true;
        Browse(page, Form("/mine", c.name, c.bytes, c.zorpForm));
        EXPECT_EQ(page->previewButton->IsEnabled(), c.preview) << c.name;
        EXPECT_EQ(page->accelerateCheck->IsEnabled(), c.accelerate) << c.name;
        EXPECT_EQ(page->accelerateCheck->GetValue(), c.accelerate) << c.name;
        EXPECT_EQ(page->flag, c.accelerate) << c.name;
    }
}

TEST_F(FormBrowse, RefusalsAndTheScopeWorkedOutOnNext) {
    auto* page = new WizFormResBrowse(wizard_.get(), WizKindLineMode);
    MasterFileSettings& m = wizard_->lnmSettings;
    // Kept for comparison, because a refused or empty departure must leave the folder as it was.
    const wxString before = m.formFolder;

    // Nothing chosen: only the acceleration answer is stored.
    m.accelerateForm = true;
    EXPECT_TRUE(Leave(page));
    // It was true before; the page's box is not ticked, so leaving overwrites it with false.
    EXPECT_FALSE(m.accelerateForm);
    EXPECT_EQ(m.formScope, -1);
    EXPECT_EQ(m.formFolder, before);

    ModalAnswerer::Get().Expect([this](wxDialog* d) {
        static_cast<wxFileDialog*>(d)->SetPath(library_ + "/mine/gone.frm");
        return int(wxID_OK);
    });
    // One click opens both the file dialog and the error box, so two answers are queued in that
    // order.
    ModalAnswerer::Get().Expect(wxID_OK);
    wxCommandEvent click(wxEVT_BUTTON, WizFormBrowseButtonId);
    page->GetEventHandler()->ProcessEvent(click);
    // The file dialog is recorded as well, so the message is the last entry and not the sole one.
    EXPECT_EQ(Shown().back(), "Form Resource File Error|Unable to read file: gone.frm");
    ModalAnswerer::Get().Expect([this](wxDialog* d) {
        static_cast<wxFileDialog*>(d)->SetPath(library_ + "/mine/a b.frm");
        return int(wxID_OK);
    });
    ModalAnswerer::Get().Expect(wxID_OK);
    page->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(Shown().back(), "Invalid Filename|Filename contains a blank space");
    // Neither the missing file nor the name with a blank got as far as the field.
    EXPECT_EQ(page->formEntry->GetValue(), "");

    // A form the project does not hold goes to its local folder.
    const wxString form = Form("/mine", "card.frm", 10);
    Browse(page, form);
    // No folder of the project holds card.frm, so nothing is asked and scope 0, the local folder,
    // is chosen.
    EXPECT_TRUE(Leave(page));
    EXPECT_EQ(m.formScope, 0);
    EXPECT_EQ(m.formFolder, LocalFolder());
    EXPECT_TRUE(Shown().empty());

    // One the project's global folder holds: replaced only after Yes.
    Write(library_ + "/res/global/card.frm", "old");
    // Puts back the values from before the last departure, so the checks after No show that the
    // veto stored nothing.
    m.formScope = -1;
    m.formFolder = before;
    ModalAnswerer::Get().Expect(wxID_NO);
    EXPECT_FALSE(Leave(page));
    EXPECT_EQ(Shown(), std::vector<std::string>{"File Name Already Exists|Overwrite Existing Form file?"});
    EXPECT_EQ(m.formScope, -1);
    EXPECT_EQ(m.formFolder, before);
    EXPECT_TRUE(Leave(page, false));
    ModalAnswerer::Get().Expect(wxID_YES);
    EXPECT_TRUE(Leave(page));
    EXPECT_EQ(Shown().size(), 1u);
    // Scope and folder follow the file that was found: the global folder gives 2, where the local
    // one gave 0.
    EXPECT_EQ(m.formScope, 2);
    EXPECT_EQ(m.formFolder, library_ + "/res/global");
    EXPECT_EQ(m.formFilePath, form);  // the pages copy nothing
}
