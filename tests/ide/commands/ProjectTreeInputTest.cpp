// The project tree's input and element commands: popup menus, attribute
// editing, keys, drag and drop, remove and add.
#include "ProjectTreeFixture.h"

#include "project/ConvertResourceQueryDialog.h"
#include "project/EditAttributeDialog.h"
#include "project/ProjectConversion.h"
#include "project/SelectResourcesDialog.h"

#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

// The labels of a menu, separators as "-".
std::string Labels(wxMenu* menu) {
    // GetItemLabelText drops mnemonics and accelerator keys, so the expected strings hold plain
    // words only.
    std::string labels;
    for (wxMenuItem* item : menu->GetMenuItems())
        labels += (labels.empty() ? "" : ",") + (item->IsSeparator() ? std::string("-") : item->GetItemLabelText().ToStdString());
    return labels;
}

// Answers an EditAttributeDialog: types the text (unless null) and clicks
// OK (800) or Cancel (801); records the dialog's size.
zorptest::ModalAnswerer::Handler AnswerEdit(const char* text, int button, wxSize* size = nullptr) {
    // The handler runs later, when the dialog opens, so text and size must still be alive then.
    // Only direct children of the dialog are searched for the text field.
    return [text, button, size](wxDialog* dialog) {
        if (size) *size = dialog->GetSize();
        if (text)
            for (wxWindow* child : dialog->GetChildren())
                if (auto* field = dynamic_cast<wxTextCtrl*>(child)) field->ChangeValue(text);
        // The click is handled before ProcessWindowEvent returns, so the dialog's own button code
        // has run by the time the result is given.
        wxCommandEvent click(wxEVT_BUTTON, button);
        click.SetEventObject(dialog->FindWindow(button));
        dialog->ProcessWindowEvent(click);
        return button == 800 ? wxID_OK : wxID_CANCEL;
    };
}

// Pending events are handled first so that the layout is settled. The rectangle covers the label
// only: one at x 20 with width 60 gives x 50.
wxPoint Centre(ProjectPanelTreeCtrl* tree, const wxTreeItemId& item) {
    zorptest::Yield();
    wxRect rect;
    EXPECT_TRUE(tree->GetBoundingRect(item, rect, true));
    return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
}

// Sends the event straight to the tree's handlers, with no pointer involved. All that the click
// sets off, menus and dialogs included, is done on return, so answers must be queued beforehand.
void Mouse(ProjectPanelTreeCtrl* tree, wxEventType type, const wxPoint& at) {
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.SetEventObject(tree);
    tree->ProcessWindowEvent(event);
}

// The key code is set through the public member, as wxKeyEvent has no setter for it.
void Key(ProjectPanelTreeCtrl* tree, int code, bool shift) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = code;
    event.SetShiftDown(shift);
    event.SetEventObject(tree);
    tree->ProcessWindowEvent(event);
}

// Calls both handlers directly. The end event names only the target, so the tree has to remember
// the source from the begin call. The end is sent even if the tree refused the begin.
void Drag(ProjectPanelTreeCtrl* tree, const wxTreeItemId& source, const wxTreeItemId& target) {
    wxTreeEvent begin(wxEVT_TREE_BEGIN_DRAG, tree, source);
    tree->OnBeginDrag(begin);
    wxTreeEvent end(wxEVT_TREE_END_DRAG, tree, target);
    tree->OnEndDrag(end);
}

}  // namespace

// Checks which menu each kind of item gets, which scope is noted for the add and accelerate
// commands, and what some of the menus hold.
TEST_F(ProjectTreeTest, PopupMenuFollowsTypeAccelerationAndScope) {
    // Only a.eps is marked as accelerated, which is why it gets POPUP_E where the plain b.eps gets
    // POPUP_C.
    Add("a.eps", "eps", 0).SetDecompAvailable(true);
    Add("b.eps", "eps", 1);
    Add("c.frm", "frm", 1);
    Add("d.dat", "dat", 2);
    Build();
    // A scope of -1 means that the menu notes no scope. Local shows the effect of the first
    // setting: with "1" it gives POPUP_H and scope 0, with "0" it gives POPUP_G and -1. The form
    // c.frm goes from POPUP_A to POPUP_C only through allow_acc_form.
    struct Case {
        const char* enable;  // enable_resource_acceleration
        const char* forms;   // allow_acc_form
        const char* item;
        ProjectPopupMenu menu;
        int scope;
    } cases[] = {
        {"1", "0", "a.eps", POPUP_E, -1},  {"1", "0", "b.eps", POPUP_C, -1},      {"1", "0", "c.frm", POPUP_A, -1},
        {"1", "1", "c.frm", POPUP_C, -1},  {"1", "0", "Local", POPUP_H, 0},       {"1", "0", "Global", POPUP_G, -1},
        {"1", "0", "Folder", POPUP_H, 1},  {"0", "1", "a.eps", POPUP_A, -1},      {"0", "1", "Local", POPUP_G, -1},
        {"1", "0", "Attributes", POPUP_NONE, -1},
    };
    // The settings change after the tree was built, so ChoosePopupMenu has to read them at each
    // call.
    for (const Case& c : cases) {
        config->Write("enable_resource_acceleration", c.enable);
        config->Write("allow_acc_form", c.forms);
        const wxTreeItemId item = Item(c.item);
        ASSERT_TRUE(item.IsOk()) << c.item;
        EXPECT_EQ(tree->ChoosePopupMenu(item), c.menu) << c.item << " " << c.enable << c.forms;
        EXPECT_EQ(tree->GetPopupScope(), c.scope) << c.item;
    }
    // From here on the settings of the last case apply: acceleration on, forms off.
    EXPECT_EQ(tree->ChoosePopupMenu(tree->GetRootItem()), POPUP_H);  // the root stands for every scope
    EXPECT_EQ(tree->GetPopupScope(), 3);
    EXPECT_EQ(tree->ChoosePopupMenu(tree->GetHistoryItem()), POPUP_NONE);
    EXPECT_EQ(Labels(tree->GetPopupMenu(POPUP_A)), "Properties,-,Remove Resource From Project");
    // No case above leads to POPUP_F, so only its entries are checked.
    EXPECT_EQ(Labels(tree->GetPopupMenu(POPUP_F)),
              "Properties,-,Launch Associated Application,-,Remove Resource From Project,-,Decelerate Resource");
    EXPECT_EQ(Labels(tree->GetPopupMenu(POPUP_H)), "Add Resource To Project,-,Accelerate Resource(s)");
}

TEST_F(ProjectTreeTest, RightClickRunsTheChosenCommandAndRestoresTheSelection) {
    Add("a.eps", "eps", 0);
    Add("b.seg", "seg", 0);
    Build();
    // Selects another element than the one clicked, so that a selection left on a.eps would show.
    panel->SetSelectionByName("b.seg");
    std::string shown;
    // Takes the place of the menu on screen: it receives the menu and returns the id of the entry
    // to run.
    ZORPSetPopupMenuChooser([&](wxWindow*, wxMenu* menu, const wxPoint&) {
        shown = Labels(menu);
        return static_cast<int>(ID_PROJECT_PROPS);
    });
    zorptest::ModalAnswerer::Get().Expect(AnswerEdit("The logo", 800));
    Mouse(tree, wxEVT_RIGHT_DOWN, Centre(tree, Item("a.eps")));
    EXPECT_EQ(shown, "Properties,-,Remove Resource From Project,-,Accelerate Resource");
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen().at(0).title, "Resource Description:");
    EXPECT_EQ(project->ItemElement(0).GetDescription(), "The logo");
    EXPECT_TRUE(Item("a.eps").IsOk());
    // The click needs a.eps as the current item for a while; afterwards b.seg is selected again,
    // and the empty views list shows that this asked for no view.
    EXPECT_EQ(tree->GetItemText(tree->GetSelection()), "b.seg");
    EXPECT_TRUE(panel->views.empty());
    // The item under the menu is forgotten once the command has ended.
    EXPECT_FALSE(tree->GetPopupItem().IsOk());
}

TEST_F(ProjectTreeTest, HistoryItemsShowNoMenuAndBusyTreeIgnoresTheMouse) {
    Add("a.eps", "eps", 0);
    Build();
    bool popped = false;
    ZORPSetPopupMenuChooser([&](wxWindow*, wxMenu*, const wxPoint&) {
        popped = true;
        return static_cast<int>(wxID_NONE);
    });
    // The busy object is a local published by address, so the pointer is set back to null before
    // the later clicks and before the object ends.
    AppServices busy;
    busy.SetBusy(true, "test");
    ZORPIDE().app = &busy;
    Mouse(tree, wxEVT_RIGHT_DOWN, Centre(tree, Item("a.eps")));
    EXPECT_FALSE(popped);
    ZORPIDE().app = nullptr;
    Mouse(tree, wxEVT_RIGHT_DOWN, Centre(tree, tree->GetHistoryItem()));
    EXPECT_FALSE(popped);  // the History branch has no menu
    // The same click now reaches the chooser, which proves that the two earlier checks did not
    // pass merely because the chooser was never called.
    Mouse(tree, wxEVT_RIGHT_DOWN, Centre(tree, Item("a.eps")));
    EXPECT_TRUE(popped);
}

TEST_F(ProjectTreeTest, AttributesAreEditedByDoubleAndRightClick) {
    Add("a.eps", "eps", 0);
    Build();
    wxSize size;
    // The handler also stores the dialog's size, which depends on the attribute: 420 by 150 for
    // the creation date, 420 by 300 for the attribute at index 0.
    zorptest::ModalAnswerer::Get().Expect(AnswerEdit("2026-12-14", 800, &size));
    Mouse(tree, wxEVT_LEFT_DCLICK, Centre(tree, tree->GetAttributeItem(2)));
    EXPECT_EQ(project->GetProjectCreationDate(), "2026-12-14");
    EXPECT_EQ(size, wxSize(420, 150));
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen().at(0).title, "Edit Project Attribute: 'Creation Date'");
    EXPECT_EQ(tree->GetItemText(tree->GetAttributeItem(2)), "Creation Date: 2026-12-14");

    // Right-click opens the dialog at once; Cancel changes nothing.
    ZORPSetPopupMenuChooser([](wxWindow*, wxMenu*, const wxPoint&) -> int {
        ADD_FAILURE() << "no menu for attributes";
        return wxID_NONE;
    });
    // Text is typed before Cancel is clicked, so an edit that was stored in spite of Cancel would
    // show up in the title.
    zorptest::ModalAnswerer::Get().Expect(AnswerEdit("typed", 801, &size));
    Mouse(tree, wxEVT_RIGHT_DOWN, Centre(tree, tree->GetAttributeItem(0)));
    EXPECT_EQ(size, wxSize(420, 300));
    EXPECT_EQ(project->GetProjectTitle(), "");

    // A double-click on an element asks for its source, not for an edit.
    Mouse(tree, wxEVT_LEFT_DCLICK, Centre(tree, Item("a.eps")));
    EXPECT_EQ(panel->sources, std::vector<wxString>{"a.eps"});
}

// Each step starts from the order the step before it left, so the expected strings form one chain
// and a step cannot be moved alone.
TEST_F(ProjectTreeTest, ShiftKeysAndDropsReorderWithinAScope) {
    Add("a.eps", "eps", 0);
    Add("b.eps", "eps", 0);
    Add("c.eps", "eps", 0);
    Build();
    // The key commands act on the selected item, so each move selects its element first. Shift
    // with Down swaps a.eps with the element below: a b c becomes b a c.
    tree->SelectItem(Item("a.eps"));
    Key(tree, WXK_DOWN, true);
    EXPECT_EQ(Order(), "b.eps a.eps c.eps");
    tree->SelectItem(Item("b.eps"));
    Key(tree, WXK_UP, true);  // already first
    EXPECT_EQ(Order(), "b.eps a.eps c.eps");
    Key(tree, WXK_DOWN, false);  // plain Down only moves the selection
    EXPECT_EQ(Order(), "b.eps a.eps c.eps");

    // A drop on an element of the same scope places the source just after the target. Taking c out
    // of b a c leaves b a, and putting it after b gives b c a.
    Drag(tree, Item("c.eps"), Item("b.eps"));  // third onto first: second place
    EXPECT_EQ(Order(), "b.eps c.eps a.eps");
    // The same rule when moving down: b c a without b is c a, and b after a gives c a b.
    Drag(tree, Item("b.eps"), Item("a.eps"));  // first onto third: third place
    EXPECT_EQ(Order(), "c.eps a.eps b.eps");
    Drag(tree, Item("b.eps"), tree->GetScopeFolder(0));  // own folder: to the top
    EXPECT_EQ(Order(), "b.eps c.eps a.eps");
    // The last real drag had b.eps as its source. Had the refused begin left that source in place,
    // this drop would move b.eps behind a.eps and give c a b.
    Drag(tree, tree->GetScopeFolder(0), Item("a.eps"));  // folders do not drag
    EXPECT_EQ(Order(), "b.eps c.eps a.eps");
}

// A drop on another scope moves the element's file there: on the folder it
// goes first, on an element just after that element.
TEST_F(ProjectTreeTest, DropsOnAnotherScopeMoveTheElementThere) {
    // The third argument is the scope: 0 for Local, 1 for Folder, 2 for Global. Each scope keeps
    // an order of its own.
    Add("a.eps", "eps", 0);
    Add("b.eps", "eps", 0);
    Add("f1.eps", "eps", 1);
    Add("f2.eps", "eps", 1);
    Add("g1.eps", "eps", 2);
    Build();
    Drag(tree, Item("a.eps"), tree->GetScopeFolder(2));
    EXPECT_EQ(Children(tree->GetScopeFolder(2)), (std::vector<std::string>{"a.eps", "g1.eps"}));
    // Both paths are checked, since a copy would leave the old file behind.
    EXPECT_TRUE(wxFileExists(wxString(dir.Join("global/a.eps"))));
    EXPECT_FALSE(wxFileExists(wxString(dir.Join("a.eps"))));

    // Placed between f1.eps and f2.eps, b.eps shows that the target element sets the position; at
    // the end of the folder it would come after f2.eps.
    Drag(tree, Item("b.eps"), Item("f1.eps"));
    EXPECT_EQ(Children(tree->GetScopeFolder(1)), (std::vector<std::string>{"f1.eps", "b.eps", "f2.eps"}));
    EXPECT_TRUE(Children(tree->GetScopeFolder(0)).empty());

    Drag(tree, Item("g1.eps"), tree->GetRootItem());  // no scope: nothing moves
    EXPECT_EQ(Children(tree->GetScopeFolder(2)), (std::vector<std::string>{"a.eps", "g1.eps"}));
}

TEST_F(ProjectTreeTest, DeleteAsksOnlyForTheSampleDataElement) {
    Add("a.eps", "eps", 0);
    // An element of type sub with order 0 is the one that supplies the sample data, and removing
    // it brings up a question of its own.
    Add("data.lm", "sub", 0, "", 0);
    Build();
    tree->SelectItem(Item("a.eps"));
    zorptest::ModalAnswerer& answers = zorptest::ModalAnswerer::Get();
    answers.Expect(wxID_YES);  // the project's own confirmation of the file's deletion
    Key(tree, WXK_DELETE, false);
    EXPECT_EQ(Order(), "data.lm");
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(answers.Seen()[0].title, "Confirm Removal and Deletion");
    EXPECT_EQ(tree->GetItemText(tree->GetSelection()), "Local");  // the parent, without opening anything

    // Forgets the dialogs seen so far, so that the count and index below start again from the
    // first.
    answers.Reset();
    // Cancel at the reload question ends the removal: the element stays, and the count of one
    // shows that the confirmation of the file's deletion never came up.
    answers.Expect(wxID_CANCEL);
    tree->HandleDelete(Item("data.lm"));
    EXPECT_EQ(Order(), "data.lm");
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(answers.Seen()[0].title, "Resource Deletion Requires Reload");
    EXPECT_TRUE(answers.Seen()[0].message.StartsWith("The resource 'data.lm' supplies the sample data"));
}

TEST_F(ProjectTreeTest, InsertRefusesJobTicketsAndOffersAccelerationForLargeFiles) {
    // Takes submission order 0, so the next submission file has to get order 1.
    Add("first.lm", "sub", 0, "", 0);
    Build();
    const std::string ticket = dir.Join("job.jtk"), big = dir.Join("big.eps"), small = dir.Join("small.eps"),
                      bigData = dir.Join("big.dat"), second = dir.Join("second.lm");
    std::ofstream(ticket) << "<?xml version=\"1.0\"?><JobTicket/>";
    // The two EPS files lie on either side of the size limit: 300000 bytes of padding bring up the
    // question, 200000 do not. The equally large big.dat shows that size alone is not enough.
    std::ofstream(big) << "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n" << std::string(300000, ' ');
    std::ofstream(small) << "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n" << std::string(200000, ' ');
    std::ofstream(bigData) << std::string(300000, 'd');
    std::ofstream(second) << "sample";
    zorptest::ModalAnswerer& answers = zorptest::ModalAnswerer::Get();
    // Answers are used in the order they are queued, so the file dialog's comes before the one for
    // the acceleration question. The cast relies on this order.
    answers.Expect([&](wxDialog* dialog) {
        static_cast<wxFileDialog*>(dialog)->SetPath(wxString(big));
        return wxID_OK;
    });
    // The file dialog cannot carry several paths here: add one per pick.
    answers.Expect(wxID_YES);  // accelerate big.eps
    tree->HandleInsert(tree->GetScopeFolder(0));
    // Find gives a negative number for an unknown name, so this is asserted before the result
    // serves as an index.
    ASSERT_GE(project->Find("big.eps"), 0);
    EXPECT_TRUE(project->ItemElement(project->Find("big.eps")).GetDecompAvailable());
    for (const std::string& path : {small, bigData, second, ticket}) {
        answers.Expect([path](wxDialog* dialog) {
            static_cast<wxFileDialog*>(dialog)->SetPath(wxString(path));
            return wxID_OK;
        });
        // Only the job ticket leads to a second dialog, the error message, so only it needs a
        // second answer.
        if (path == ticket) answers.Expect(wxID_OK);
        tree->HandleInsert(tree->GetScopeFolder(0));
    }
    std::vector<wxString> titles;
    // The titles of all five inserts are gathered and counted together, so an extra question for
    // any of the files would raise a count above one.
    for (const auto& seen : answers.Seen()) titles.push_back(seen.title);
    // Only big.eps asked; the second submission file got order 1 silently.
    EXPECT_EQ(std::count(titles.begin(), titles.end(), wxString("Candidate For Acceleration")), 1);
    EXPECT_EQ(std::count(titles.begin(), titles.end(), wxString("Error Adding Resource")), 1);
    EXPECT_LT(project->Find("job.jtk"), 0);
    ASSERT_GE(project->Find("second.lm"), 0);
    EXPECT_EQ(project->ItemElement(project->Find("second.lm")).GetSubmissionOrder(), 1);
    EXPECT_GE(project->Find("small.eps"), 0);
    EXPECT_GE(project->Find("big.dat"), 0);
    EXPECT_TRUE(Item("second.lm").IsOk());
}

TEST_F(ProjectTreeTest, AccelerateCommandsFromThePopupMenus) {
    Add("a.eps", "eps", 0);
    Add("b.seg", "seg", 0);
    Add("c.dat", "dat", 0);
    Build();
    panel->SetSelectionByName("c.dat");
    // The chooser captures this by reference, so assigning a new id later changes the command
    // without installing another chooser.
    int command = ID_PROJECT_ACCELERATE_MULTIPLE;
    std::string shown;
    ZORPSetPopupMenuChooser([&](wxWindow*, wxMenu* menu, const wxPoint&) {
        shown = Labels(menu);
        return command;
    });
    // The chooser lists what can be accelerated; Cancel accelerates nothing.
    std::vector<std::string> offered;
    auto answer = [&](int button) {
        // The button is captured by value because the outer call has ended when the dialog opens;
        // offered belongs to the test and can be held by reference.
        return [&, button](wxDialog* dialog) {
            auto* list = dynamic_cast<wxListBox*>(static_cast<SelectResourcesDialog*>(dialog)->GetList());
            offered.clear();
            for (unsigned i = 0; i < list->GetCount(); ++i) offered.push_back(list->GetString(i).ToStdString());
            // Index 1 is b.seg, as the list holds a.eps and b.seg. The data file c.dat is not
            // offered.
            list->SetSelection(1);
            wxCommandEvent click(wxEVT_BUTTON, button);
            dialog->ProcessWindowEvent(click);
            return button == 800 ? wxID_OK : wxID_CANCEL;
        };
    };
    // The entry is selected before Cancel here too, so only the button differs between this round
    // and the next.
    zorptest::ModalAnswerer::Get().Expect(answer(801));
    Mouse(tree, wxEVT_RIGHT_DOWN, Centre(tree, tree->GetScopeFolder(0)));
    EXPECT_EQ(shown, "Add Resource To Project,-,Accelerate Resource(s)");
    EXPECT_EQ(offered, (std::vector<std::string>{"a.eps", "b.seg"}));
    EXPECT_FALSE(project->ItemElement(project->Find("b.seg")).GetDecompAvailable());

    zorptest::ModalAnswerer::Get().Expect(answer(800));
    Mouse(tree, wxEVT_RIGHT_DOWN, Centre(tree, tree->GetScopeFolder(0)));
    EXPECT_TRUE(project->ItemElement(project->Find("b.seg")).GetDecompAvailable());
    EXPECT_FALSE(Item("b.seg_v").IsOk());  // the accelerated copy has no item

    // A single accelerate keeps the clicked element selected.
    command = ID_PROJECT_ACCELERATE;
    Mouse(tree, wxEVT_RIGHT_DOWN, Centre(tree, Item("a.eps")));
    EXPECT_TRUE(project->ItemElement(project->Find("a.eps")).GetDecompAvailable());
    // Before the click c.dat or another item was current; unlike the Properties command, this one
    // leaves the selection on the clicked element.
    EXPECT_EQ(tree->GetItemText(tree->GetSelection()), "a.eps");
    EXPECT_EQ(tree->GetItemImage(Item("a.eps")), 84);  // node_res_eps_100
}

TEST_F(ProjectTreeTest, DocumentsAreAddedAsTheyAreConvertedOrBoth) {
    Build();
    zorptest::TempDir temp;
    // A folder apart from the project's, so a converted file found here cannot be mistaken for the
    // source or for the project's copy.
    ZORPIDE().tempFolder = wxString(temp.Path());
    std::vector<std::string> conversions;
    // Read by the convert function at each call: true makes it write a small file and report
    // success, false makes it write nothing and report failure.
    bool converts = true;
    ProjectConversion recording;
    recording.canConvert = [] { return true; };
    recording.convert = [&](const wxString& source, const wxString& destination) {
        conversions.push_back(source.ToStdString() + " -> " + destination.ToStdString());
        if (converts) std::ofstream(destination.ToStdString()) << "%!PS\n";
        return converts;
    };
    const std::string log = temp.Join("conv/converter.log");
    recording.logPath = [log] { return wxString(log); };
    SetProjectConversion(recording);
    const std::string pdf = dir.Join("letter.pdf"), doc = dir.Join("memo.doc");
    std::ofstream(pdf) << "%PDF-1.4\n";
    std::ofstream(doc) << "doc";
    auto pick = [](const std::string& path) {
        return [path](wxDialog* dialog) {
            static_cast<wxFileDialog*>(dialog)->SetPath(wxString(path));
            return wxID_OK;
        };
    };
    // The choice is an index into the dialog's options: 1 adds the converted file only, 2 adds
    // both. This answer must be queued after the file dialog's, since the handler casts to the
    // options dialog.
    auto option = [](int choice) {
        return [choice](wxDialog* dialog) {
            auto* query = static_cast<ConvertResourceQueryDialog*>(dialog);
            EXPECT_EQ(query->GetTitle(), "Add Resource Options");
            query->GetOptions()->SetSelection(choice);
            return wxID_OK;
        };
    };
    zorptest::ModalAnswerer& answers = zorptest::ModalAnswerer::Get();
    answers.Expect(pick(pdf));
    answers.Expect(option(2));  // original and converted
    tree->HandleInsert(tree->GetScopeFolder(0));
    // The original comes first, then the converted file under the same base name with the
    // extension ps.
    EXPECT_EQ(Order(), "letter.pdf letter.ps");
    ASSERT_EQ(conversions.size(), 1u);
    EXPECT_EQ(conversions[0], pdf + " -> " + temp.Join("letter.ps"));
    EXPECT_FALSE(wxFileExists(wxString(temp.Join("letter.ps"))));  // the temporary copy goes

    converts = false;
    answers.Expect(pick(doc));
    answers.Expect(option(1));    // converted only
    answers.Expect(wxID_OK);      // the failure message
    tree->HandleInsert(tree->GetScopeFolder(0));
    EXPECT_EQ(answers.Seen().back().title, "Resource Conversion Failed");
    // The log is named by its full path: the user has to find it.
    EXPECT_EQ(answers.Seen().back().message.ToStdString(),
              "Error converting file:\n" + doc + "\n\nSee '" + log + "' for error details.");
    // A failed conversion does not fall back on the original: memo.doc is not added either.
    EXPECT_EQ(Order(), "letter.pdf letter.ps");  // nothing to add
    // Puts a default ProjectConversion in place of the recording functions, which refer to locals
    // of this test.
    SetProjectConversion(ProjectConversion());
}
