// RPE item dialog line operations and the resource-file tests.
#include <gtest/gtest.h>
#include <wx/combobox.h>

#include "ModalAnswerer.h"
#include "framework/MyDialog.h"
#include "core/MyMenu.h"
#include "framework/MyTextCtrl.h"
#include "framework/MyTreeCtrl.h"
#include "rpe/RPELines.h"
#include "TestUtil.h"
#include "core/ZivudEdezivShared.h"

namespace {

// Tests the text functions behind the RPE item dialog first, then the dialog itself. The functions
// format an entry line, take values out of one, recognise resource files and locate a selection.
// The fixture further down builds a dialog by hand with one tree item and the entry fields.
// Applying writes the line formed from the fields to the selected item and renews the snapshot
// against which later changes are judged. Message boxes are answered from a queue, which has to be
// filled before the call that shows them.
TEST(RPELines, EntryLineLayoutAndColourParts) {
    RPEEntryParts parts;
    const char* values[9] = {"0", "0", "100", "0", "200", "12", "5", "10", "F1"};
    for (int i = 0; i < 9; ++i) parts.fields[i] = values[i];
    parts.color = "BLACK";
    parts.pattern = "No Pattern";
    EXPECT_EQ(FormatRPEEntryLine("item ", parts, "", "No Color", "No Pattern"),
              "item [  0   0     100      0      200    12        5       10     F1  BLACK]");
    struct Row {
        const char *color, *pattern, *part;
    } rows[] = {{"No Color", "P1", "   P1"}, {"RED", "P1", "[RED P1]"}, {"RED", "No Pattern", "  RED"}};
    for (const Row& r : rows) {
        parts.color = r.color;
        parts.pattern = r.pattern;
        const wxString line = FormatRPEEntryLine("x [ old entry ]", parts, " tail", "No Color", "No Pattern");
        EXPECT_TRUE(line.StartsWith("x ["));
        EXPECT_TRUE(line.EndsWith(wxString("  ") + r.part + "] tail")) << line;
    }
}

TEST(RPELines, YinitAndYdispOfAnEntry) {
    MyMenu menu("", 0);
    struct Row {
        const char* line;
        // These are the fifth and sixth fields of an entry. A group in braces or brackets counts
        // as one field, so in "[ { 1 2 } 0 100 0 200 12" they are still 200 and 12. Each is judged
        // alone: /Y leaves yinit as it was, but 12 is still taken.
        const char *yinit, *ydisp;
    } rows[] = {
        {"[ 0 0 100 0 200 12 5 10 F1 BLACK ]", "200", "12"},
        {"[ { 1 2 } 0 100 0 200 12 5 10 F1 BLACK ]", "200", "12"},
        {"[ [ 1 2 ] 0 100 0 200 12 5 10 F1 BLACK ]", "200", "12"},
        {"0 0 100 0 200 12 5 10 F1 BLACK", "keep", "keep"},  // not an entry
        {"[ 0 0 100", "keep", "keep"},                       // short line
        {"[ { 1 2 0 100 0 200", "keep", "keep"},             // first field never closed
        {"[ 0 0 100 0 /Y 12 ]", "keep", "12"},               // not a number
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.line);
        // Set to "keep" beforehand to show that a value that can't be read leaves the caller's
        // string untouched.
        wxString yinit = "keep", ydisp = "keep";
        int yinitPos = -5, ydispPos = -5;
        GetRPEYinitYdisp(menu, r.line, yinit, ydisp, &yinitPos, &ydispPos);
        EXPECT_EQ(yinit, r.yinit);
        EXPECT_EQ(ydisp, r.ydisp);
        // The position is an offset into the line as passed, and three characters from there must
        // be the value itself. It is checked only where a value was found.
        if (wxString(r.yinit) == "200") {
            EXPECT_EQ(wxString(r.line).Mid(size_t(yinitPos), 3), "200");
        }
    }
}

TEST(RPELines, FSHOWOnlyForms) {
    // A comment after FSHOW doesn't count, even with words in it. The operator is case-sensitive,
    // and a form file that can't be opened gives false.
    EXPECT_TRUE(IsFSHOWOnlyText("{ 0 0 100 100 DRAWB } FSHOW % note"));
    EXPECT_TRUE(IsFSHOWOnlyText("(text) FSHOW\n% comment with WORDS\n"));
    EXPECT_FALSE(IsFSHOWOnlyText("/F1 10 SETFONT"));
    EXPECT_FALSE(IsFSHOWOnlyText("{ } fshow"));
    EXPECT_FALSE(IsFSHOWOnlyForm("/nonexistent/form.frm"));
}

TEST(RPELines, PostScriptFiles) {
    zorptest::TempDir dir;
    auto write = [&](const char* name, const std::string& bytes) {
        EXPECT_TRUE(zorptest::WriteFile(dir.Join(name), bytes));
        return wxString::FromUTF8(dir.Join(name));
    };
    std::string eps("\xC5\xD0\xD3\xC6", 4);
    // The four bytes after the signature are a little-endian offset, 0x20 or 32. The signature,
    // the offset and 24 filler bytes add up to 32, so it points right at "%!PS". The explicit
    // lengths are needed because the literals contain zero bytes.
    eps += std::string("\x20\x00\x00\x00", 4) + std::string(24, 'x') + "%!PS-Adobe-3.0 EPSF";
    // The offset here is 0xFFFF, 65535, far past the end of an 18-byte file. The header text that
    // follows must not be enough for a match.
    std::string pastEnd("\xC5\xD0\xD3\xC6\xFF\xFF\x00\x00", 8);
    pastEnd += "%!PS-Adobe";
    EXPECT_TRUE(FileIsPostScript(write("a.ps", "%!PS-Adobe")));  // 10 bytes
    EXPECT_FALSE(FileIsPostScript(write("b.ps", "%!PS-Adob")));  // 9 bytes
    EXPECT_TRUE(FileIsPostScript(write("c.eps", eps)));
    EXPECT_FALSE(FileIsPostScript(write("d.eps", pastEnd)));
    EXPECT_FALSE(FileIsPostScript(write("e.txt", "plain text file")));
}

TEST(RPELines, SelectionsAreFoundWhereTheyStart) {
    // The literal is split before "cd" because c and d are hex digits and would be read as part of
    // \xA9.
    const wxString text = wxString::FromUTF8("ab\xC3\xA9" "cd\nxx\xE3\x81\x82yy cd\n");
    long column = -1, line = -1;
    EXPECT_EQ(FindSelectionInRecord("cd", text, 3, &column, &line, nullptr), 3);
    EXPECT_EQ(column, 3);
    EXPECT_EQ(line, 0);
    // Offsets and columns count characters from 0, not bytes. The second line starts at offset 6,
    // so offset 12 is column 6, although its UTF-8 text has 8 bytes before that point.
    EXPECT_EQ(FindSelectionInRecord("cd", text, 12, &column, &line, nullptr), 12);
    EXPECT_EQ(column, 6);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(FindSelectionInRecord("d\nxx", text, 4, &column, &line, nullptr), 4);
    // The text must match at the given offset. There is another "cd" at 12, but the function
    // doesn't search ahead for it.
    EXPECT_EQ(FindSelectionInRecord("cd", text, 5, &column, &line, nullptr), wxNOT_FOUND);
    EXPECT_EQ(FindSelectionInRecord("cd", text, -1, &column, &line, nullptr), wxNOT_FOUND);
}

class RPEDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        zorptest::ModalAnswerer::Get().Reset();
        NoColorText = "No Color";
        NoPatternText = "No Pattern";
        dialog.reset(new MyDialog(&menu, "BEGINRPE", "", nullptr, 6224, "RPE", wxDefaultPosition, wxSize(500, 400)));
        MyDialog* d = dialog.get();
        d->m_rpeTree = new MyTreeCtrl(d, 100);
        root = d->m_rpeTree->AddRoot("BEGINRPE");
        item = d->m_rpeTree->AppendItem(root, "x [ old ]");
        d->m_rpeTree->SelectItem(item);
        // The order of the fields is the order of the values in an entry line. The dialog owns
        // these controls as their parent and destroys them with itself.
        MyTextCtrl** fields[8] = {&d->m_alignField, &d->m_rotateField, &d->m_xinitField, &d->m_xdispField,
                                  &d->m_yinitField, &d->m_ydispField, &d->m_recposField, &d->m_reclenField};
        const char* values[8] = {"0", "0", "100", "0", "200", "12", "5", "10"};
        for (int i = 0; i < 8; ++i) *fields[i] = new MyTextCtrl(d, 6399, values[i]);
        d->m_fontCombo = new wxComboBox(d, 6399, "F1");
        d->m_colorCombo = new wxComboBox(d, 6399, "BLACK");
        d->m_patternCombo = new wxComboBox(d, 6399, "No Pattern");
        d->m_rpeLineTextField = new wxTextCtrl(d, 6399, "");
    }
    // The dialog goes first and pending events are handled, then the queue must be empty. An
    // answer left over means that an expected box never appeared.
    void TearDown() override {
        dialog.reset();
        zorptest::Yield();
        EXPECT_EQ(zorptest::ModalAnswerer::Get().Pending(), 0u);
    }
    // Members are built in this order and destroyed in reverse, so the code page is in force for
    // the whole life of the menu and dialog, and the menu outlives the dialog that holds its
    // address.
    zorptest::EnvOverride codePage{"ZORP_CODEPAGE", "1252"};
    MyMenu menu{"", 0};
    MyDialogPtr dialog;
    wxTreeItemId root, item;
};

TEST_F(RPEDialogTest, ApplyWritesTheLineAndTheSnapshotFollows) {
    MyDialog* d = dialog.get();
    // Gives the comparison its starting point; the change to 210 is measured against it.
    d->SnapshotRPELine();
    EXPECT_FALSE(d->IsRPELineChanged());
    d->m_yinitField->SetValue("210");
    EXPECT_TRUE(d->IsRPELineChanged());
    wxCommandEvent apply(wxEVT_BUTTON, 6221);
    EXPECT_TRUE(d->OnApplyRPELine(apply));
    EXPECT_EQ(d->m_rpeTree->GetItemString(item),
              "x [  0   0     100      0      210    12        5       10     F1  BLACK]");
    EXPECT_FALSE(d->IsRPELineChanged());
    // Outside entry mode the line is the text field's value.
    d->m_alignField->Disable();
    d->m_rpeLineTextField->SetValue("FROMLINE 3");
    EXPECT_TRUE(d->OnApplyRPELine(apply));
    EXPECT_EQ(d->m_rpeTree->GetItemString(item), "FROMLINE 3");
}

TEST_F(RPEDialogTest, NeitherColourNorPatternIsRefused) {
    MyDialog* d = dialog.get();
    // SetUp has already chosen "No Pattern", so the entry now has neither.
    d->m_colorCombo->SetValue("No Color");
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    wxCommandEvent apply(wxEVT_BUTTON, 6221);
    EXPECT_FALSE(d->OnApplyRPELine(apply));
    zorptest::ModalAnswerer::Get().Expect(wxID_CANCEL);
    // With this event type in place of the button's, the same call answered with Cancel returns
    // true, so the caller may go on. The item is not written in either case.
    wxCommandEvent guard(wxEVT_NULL, 0);
    EXPECT_TRUE(d->OnApplyRPELine(guard));
    ASSERT_EQ(zorptest::ModalAnswerer::Get().Seen().size(), 2u);
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[0].message, "Must specify a Color or a Pattern.");
    EXPECT_EQ(d->m_rpeTree->GetItemString(item), "x [ old ]");
}

TEST_F(RPEDialogTest, RecposAndReclenFromTheSelectionLeaveTheClipboardAlone) {
    MyDialog* d = dialog.get();
    d->m_sampleDataField = new MyTextCtrl(d, 6399, "", wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    d->m_sampleDataField->SetValue("HEADER LINE\nNAME  SMITH  12\n");
    d->m_clipStageField = new MyTextCtrl(d, 6399, "");
    d->m_sampleDataField->SetSelection(18, 23);  // "SMITH"
    wxCommandEvent get(wxEVT_BUTTON, 6222);
    d->OnSelectDataField(get);
    EXPECT_EQ(d->m_recposField->GetValue(), "6");
    EXPECT_EQ(d->m_reclenField->GetValue(), "5");
    EXPECT_EQ(d->m_selectionLine, 1);
    EXPECT_EQ(d->m_clipStageField->GetValue(), "SMITH");
    d->m_pccMode = true;
    // In m_pccMode the position is one less than the column, so column 8 gives 7. The length is 18
    // - 8 = 10, with the line end counted.
    d->m_sampleDataField->SetSelection(8, 18);  // across the line end
    d->OnSelectDataField(get);
    EXPECT_EQ(d->m_recposField->GetValue(), "7");
    EXPECT_EQ(d->m_reclenField->GetValue(), "10");
    // Nothing selected: the box, nothing changed.
    d->m_sampleDataField->SetSelection(3, 3);
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    d->OnSelectDataField(get);
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen().back().message, "Please select a data field.");
    EXPECT_EQ(d->m_reclenField->GetValue(), "10");
}

TEST_F(RPEDialogTest, ChangedLinesAreOfferedBeforeTheSelectionMoves) {
    MyDialog* d = dialog.get();
    d->SnapshotRPELine();
    auto changing = [d]() {
        // The event is sent by hand, so the selection never really moves; IsAllowed tells whether
        // the handler vetoed it.
        wxTreeEvent e(wxEVT_TREE_SEL_CHANGING, d->m_rpeTree, wxTreeItemId());
        d->m_rpeTree->GetEventHandler()->ProcessEvent(e);
        return e.IsAllowed();
    };
    EXPECT_TRUE(changing());  // unchanged: no question
    d->m_xinitField->SetValue("150");
    zorptest::ModalAnswerer::Get().Expect(wxID_YES);
    EXPECT_TRUE(changing());
    EXPECT_TRUE(d->m_rpeTree->GetItemString(item).Contains("150"));
    // A refused apply keeps the selection where it is.
    d->m_xinitField->SetValue("160");
    d->m_colorCombo->SetValue("No Color");
    // Two boxes follow: Yes to saving, then OK to the message that a colour or pattern is needed.
    // The order of the two answers matters.
    zorptest::ModalAnswerer::Get().Expect(wxID_YES);
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(changing());
    // No leaves the item as it was.
    zorptest::ModalAnswerer::Get().Expect(wxID_NO);
    EXPECT_TRUE(changing());
    EXPECT_FALSE(d->m_rpeTree->GetItemString(item).Contains("160"));
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[0].message, "Save changes to currently selected item?");
}

}  // namespace
