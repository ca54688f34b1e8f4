// The ZORPTextCtrl interface, run against the own control and the native one:
// both must answer alike.
#include "ChooseEncodingDialog.h"
#include "FindReplaceDialogs.h"
#include "ui/HelpController.h"
#include "ModalAnswerer.h"
#include "TestUtil.h"
#include "TextEditorModel.h"
#include "ZORPTextCtrlFactory.h"
#include "ZORPTextCtrlFactory_MSW.h"
#include "text/ZORPEncodings.h"
#include "ZORPTextCtrlImpl.h"
#include "text/ZORPCodePages.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/fileconf.h>
#include <wx/listbox.h>
#include <wx/frame.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

// Counts the calls the control makes to its event handler. The fixture keeps one handler for the
// whole test, also across Recreate, so the counts run on from control to control and from setup.
// That is why the tests take a count before the step under test and compare with that.
struct RecordingHandler : ZORPTextCtrlEventHandler {
    int textChanged = 0;
    int readOnly = 0;
    int chars = 0;
    void NotifyTextChanged(ZORPTextCtrl*) override { ++textChanged; }
    void NotifyReadOnly(ZORPTextCtrl*) override { ++readOnly; }
    void NotifyChar(ZORPTextCtrl*, wxKeyEvent&, wxWindow*) override { ++chars; }
};

// Keeps the searched terms in the order they were asked for, in place of opening a manual, so a
// test can see both how often and for which word the help was called.
struct RecordingHelp : HelpController {
    RecordingHelp() : HelpController("", "") {}
    std::vector<wxString> searches;
    void SearchReferenceManual(const wxString& term) override { searches.push_back(term); }
};

// Binary mode, so that CR LF pairs arrive as two bytes on every platform. A file that cannot be
// opened gives an empty string, not an error.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces a file of the same name. The stream is flushed and closed when the function returns, so
// the control can load the file straight afterwards.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Carries raw bytes in a wxString, one character per byte: the byte E9 becomes the character
// U+00E9 whatever the locale. The size is passed on, so a zero byte does not end the text.
wxString TextCtrlInterfaceBytes(const std::string& s) { return wxString::From8BitData(s.data(), s.size()); }
// The way back from the overload above. It relies on each character standing for one byte, since
// the length is counted in characters.
std::string TextCtrlInterfaceBytes(const wxString& s) { return std::string(s.To8BitData().data(), s.length()); }

// Runs each test against both controls: the parameter picks the factory in SetUp, and the tests
// then talk to the ZORPTextCtrl interface. Where the two are expected to differ, a test asks
// Own().
class TextCtrlInterface : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // The size limit is reached through free functions and not through a control, so a value
        // set by one test would hold in the next. It is reset here and again in TearDown.
        ZORPTextResetSizeLimit();
        // The answerer is one shared object. Answers left over from a failed test would otherwise
        // be given to the first dialog of this one, and the list of seen dialogs would start with
        // old entries.
        zorptest::ModalAnswerer::Get().Reset();
        frame = new wxFrame(nullptr, wxID_ANY, "t", wxDefaultPosition, wxSize(600, 400));
        if (std::string(GetParam()) == "own")
            factory.reset(new ZORPTextCtrlFactory_QRN);
        else
            factory.reset(new ZORPTextCtrlFactory_MSW);
        Recreate();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use ctrl
        // without a check.
        ASSERT_TRUE(ctrl);
        frame->Show();
    }
    void Recreate() {
        // The old control goes first; with the second reset alone, the new control would be built
        // while the old one still lives in the same frame. Tests call this when they need a
        // control that starts afresh, with another encoding, setting or environment variable.
        ctrl.reset();
        ctrl.reset(factory->Create(&handler, nullptr, nullptr, &config, frame, wxID_ANY, "", wxDefaultPosition,
                                   wxDefaultSize, 0));
    }
    void TearDown() override {
        // The control is released while its parent frame still exists. The frame itself is a
        // top-level window and is closed with Destroy, not delete.
        ctrl.reset();
        frame->Destroy();
        ZORPTextResetSizeLimit();
    }
    // The text's bytes in the system code page. GetValue(false, false) gives them in the
    // document's own code page instead; LoadAndSaveAreByteExactPerEncoding checks both forms.
    std::string Value() { return TextCtrlInterfaceBytes(ctrl->GetValue(true, false)); }
    bool Own() const { return std::string(GetParam()) == "own"; }
    // A key press as the toolkit delivers it: key down, then the character
    // event when the window passed the key on.
    void Key(int code, bool control = false) {
        wxWindow* w = ctrl->GetWindow();
        wxKeyEvent down(wxEVT_KEY_DOWN);
        down.m_controlDown = control;
        down.m_keyCode = code;
        // Keys above the ASCII range, such as WXK_F1 and WXK_F3, carry no character, so their
        // Unicode value is 0.
        down.m_uniChar = code < 128 ? code : 0;
        down.SetEventObject(w);
        const bool handled = w->GetEventHandler()->ProcessEvent(down);
        if (!handled || down.GetSkipped()) {
            wxKeyEvent ch(wxEVT_CHAR);
            // With Ctrl held, a letter arrives in the character event as a control code from 1 to
            // 26: 'Z' is 90 - 65 + 1 = 26 and 'F' is 6. Other keys keep their code.
            ch.m_keyCode = control && code >= 'A' && code <= 'Z' ? code - 'A' + 1 : code;
            ch.m_controlDown = control;
            ch.m_uniChar = code < 128 ? code : 0;
            ch.SetEventObject(w);
            w->GetEventHandler()->ProcessEvent(ch);
        }
    }
    // Writes the bytes to the same file name each time, so a second call in one test replaces the
    // file that the first one loaded. The path is returned for tests that save back to it.
    std::string Load(const std::string& bytes) {
        const std::string path = dir.Join("in.zorp");
        WriteBytes(path, bytes);
        EXPECT_TRUE(ctrl->LoadFile(path));
        return path;
    }

    // Declared before config, whose initializer asks it for a path. Members are destroyed in
    // reverse order, so the config can still write its file while the folder object exists.
    zorptest::TempDir dir;
    wxFileConfig config{"t", "t", dir.Join("t.ini"), "", wxCONFIG_USE_LOCAL_FILE};
    RecordingHandler handler;
    wxFrame* frame = nullptr;
    // Declared before ctrl, so that the factory outlives the control it made even if TearDown did
    // not release it.
    std::unique_ptr<ZORPTextCtrlFactory> factory;
    std::unique_ptr<ZORPTextCtrl> ctrl;
};

TEST_P(TextCtrlInterface, SetValueReplaceUndoRedoAndModified) {
    EXPECT_FALSE(ctrl->GetVersionString().empty());
    ctrl->DiscardEdits();
    EXPECT_FALSE(ctrl->IsModified());
    ctrl->SetValue("hello world\r\nline two\r\n", true);
    EXPECT_TRUE(ctrl->IsModified());
    // The empty line after the final CR LF counts as a line, so two lines of text give 3. Line
    // lengths leave the line break out.
    EXPECT_EQ(ctrl->GetNumberOfLines(), 3);
    EXPECT_EQ(ctrl->GetLineText(1), "line two");
    EXPECT_EQ(ctrl->GetLineLength(0), 11);
    // The range is given as start and end, not start and length: 6 to 11 is "world". The caret
    // then stands behind the new text, at 6 + 5 = 11.
    ctrl->Replace(6, 11, "there");
    EXPECT_EQ(Value(), "hello there\r\nline two\r\n");
    EXPECT_EQ(ctrl->GetInsertionPoint(), 11);
    ctrl->Undo();  // the replacement is one step
    EXPECT_EQ(Value(), "hello world\r\nline two\r\n");
    ctrl->Undo();  // and so is SetValue
    EXPECT_EQ(Value(), "");
    // Two undos lead back to the state DiscardEdits marked as unmodified, so the flag is clear
    // again without any save.
    EXPECT_FALSE(ctrl->IsModified());
    EXPECT_FALSE(ctrl->CanUndo());
    ctrl->Redo();
    ctrl->Redo();
    EXPECT_EQ(Value(), "hello there\r\nline two\r\n");
    EXPECT_FALSE(ctrl->CanRedo());
    ctrl->DiscardEdits();
    EXPECT_FALSE(ctrl->IsModified());
    ctrl->Remove(0, 6);
    EXPECT_EQ(Value(), "there\r\nline two\r\n");
    EXPECT_TRUE(ctrl->IsModified());
    ctrl->Undo();
    EXPECT_FALSE(ctrl->IsModified());  // follows the undo position, not a save point
}

TEST_P(TextCtrlInterface, SetValueNotifiesOnceClearsTheAutoInsertionPointAndEmptyRemoveIsNoEdit) {
    // Each control reports a version of its own, which also proves that the parameter picked the
    // intended factory.
    EXPECT_EQ(ctrl->GetVersionString(), Own() ? "7.0.1" : "1.0.0");
    const int before = handler.textChanged;
    ctrl->SetValue("first\r\n", true);
    // A point is set so that the next SetValue has one to clear; -1 below means that there is
    // none.
    ctrl->SetAutoInsertionPoint(0);
    ctrl->SetValue("second\r\nline\r\n", true);
    EXPECT_EQ(handler.textChanged, before + 2);
    EXPECT_EQ(ctrl->GetAutoInsertionPoint(), -1);
    EXPECT_EQ(ctrl->GetLineLength(0), 6);
    EXPECT_EQ(ctrl->GetLineEndStyle(), 0);  // no file loaded
    // An empty range must leave no trace: no notification, and no undo step either. Otherwise the
    // Undo below would take back the empty removal and "second" would still be there.
    ctrl->Remove(3, 3);
    EXPECT_EQ(handler.textChanged, before + 2);
    ctrl->Undo();
    EXPECT_EQ(Value(), "first\r\n");
}

// A splice leaves the text SetValue leaves, as one undo step that undoes and
// redoes to the same texts; the caret before the change stays put.
TEST_P(TextCtrlInterface, SpliceLeavesWhatSetValueLeavesInOneUndoStep) {
    // Pairs chosen for the places where finding the changed part is delicate. In UTF-8, C3 A9 and
    // C3 A8 share their first byte, and the two emoji share three bytes and, in UTF-16, the first
    // half of the pair, so a plain comparison of units would cut a character in two. The doubled
    // "ab" line can be matched from either end, and the last case deletes everything.
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"%!\r\n10 20 MOVETO\r\n(a) SHOW\r\n", "%!\r\n10 25 MOVETO\r\n(a) SHOW\r\n"},
        {"%!\r\n10 20 MOVETO\r\n(a) SHOW\r\n", "%!\r\n10 20 MOVETO\r\n(b) SHOW\r\n(c) SHOW"},
        {"%!\r\n(\xC3\xA9) show\r\n", "%!\r\n(\xC3\xA8) show\r\n"},
        {"%!\r\n(\xF0\x9F\x98\x80) show\r\n", "%!\r\n(\xF0\x9F\x98\x81\xE6\x97\xA5) show\r\n"},
        {"%!\r\nab\r\n", "%!\r\nab\r\nab\r\n"},
        {"%!\r\nline\r\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        const wxString before = TextCtrlInterfaceBytes(std::string(c.before));
        const wxString after = TextCtrlInterfaceBytes(std::string(c.after));
        // The new text is set first to learn what SetValue makes of it, then the old one. The undo
        // history now holds both, which is why two undos at the end of the loop, one for the
        // splice and one for the second SetValue, lead back to the new text.
        ctrl->SetValue(after, false);
        const std::string whole = Value();
        ctrl->SetValue(before, false);
        const std::string original = Value();
        ctrl->SetInsertionPoint(2);
        const int notified = handler.textChanged;
        ctrl->SpliceValue(after, false);
        EXPECT_EQ(Value(), whole);
        EXPECT_EQ(handler.textChanged, notified + 1);
        // The last case leaves an empty text, where position 2 does not exist, so there is no
        // caret to compare.
        if (!whole.empty()) {
            EXPECT_EQ(ctrl->GetInsertionPoint(), Own() ? 0 : 2);
        }
        ctrl->Undo();
        EXPECT_EQ(Value(), original);
        ctrl->Redo();
        EXPECT_EQ(Value(), whole);
        ctrl->Undo();
        ctrl->Undo();  // the SetValue before
        EXPECT_EQ(Value(), whole);
    }
}

// A range spliced in leaves the text SetValue of the whole new text leaves,
// as one undo step; a selection before the range stays, one after it moves
// with its text. Positions count the control's characters; the inserted bytes
// are in the system code page, as the text the control hands out.
TEST_P(TextCtrlInterface, SpliceRangeLeavesWhatSetValueLeaves) {
    const struct {
        const char* encoding;
        const char* body;  // after the tag line
        // Counted in UTF-16 units, not in bytes. In the case after the pair, "(" is unit 0, the
        // accented letter 1, the emoji 2 and 3, and the "1" of the second line is unit 10.
        long from;         // in the body's characters
        long length;
        const char* inserted;  // UTF-8
    } cases[] = {
        {"UTF-8", "10 20 MOVETO\r\n(a) SHOW\r\n", 3, 2, "25"},                          // operands
        {"UTF-8", "10 20 MOVETO\r\n(a) SHOW\r\n", 0, 0, "5 SETLFI\r\n"},                // insert at the start
        {"UTF-8", "10 20 MOVETO\r\n(a) SHOW\r\n", 24, 0, "\r\n(b) SHOW"},               // insert at the end
        {"UTF-8", "10 20 MOVETO\r\n(a) SHOW", 12, 10, ""},                              // delete to the end
        {"UTF-8", "10 20 MOVETO\r\n(a) SHOW\r\n", 12, 12, ""},                          // delete a last line
        {"UTF-8", "(\xC3\xA9\xF0\x9F\x98\x80) SH\r\n1 SETLFI\r\n", 10, 1, "22"},        // after a pair
        {"SHIFT-JIS", "(\x82\xA0\x82\xA2) SH\r\n10 SETLFI\r\n", 10, 2, "20"},
        {"SHIFT-JIS", "(\x82\xA0\x82\xA2) SH\r\n10 SETLFI\r\n", 9, 0, "(\xE8\xA1\xA8\xE3\x81\x82) SH\r\n"},
        {"SHIFT-JIS", "(\x82\xA0\x82\xA2) SH\r\n10 SETLFI\r\n", 1, 2, "\xE3\x81\x84"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.encoding) + " " + c.inserted);
        // The cases mix UTF-8 and SHIFT-JIS, so each needs a control that has not settled on an
        // encoding yet.
        Recreate();
        const std::string tag = std::string("%! ENCODING='") + c.encoding + "'\r\n";
        Load(tag + c.body);
        const long system = ctrl->GetSystemCodePage();
        const wxString before = ctrl->GetValue(true, false);
        wxString wide, inserted, whole;
        // The expected text is built without the control: system bytes to Unicode, the range
        // replaced there, and back to system bytes. Doing it on the bytes would need byte offsets,
        // which differ from character positions in multi-byte text.
        ASSERT_TRUE(ZORPConvertToUnicode(before, system, wide));
        ASSERT_TRUE(ZORPConvertFromUnicode(wxString::FromUTF8(c.inserted), system, inserted));
        // The tag line is plain ASCII, so its byte count is also its count of characters.
        const long from = long(tag.size()) + c.from;
        // The control counts UTF-16 units; wxString counts code points.
        long at = 0, units = 0;
        while (units < from) units += wide[size_t(at++)].GetValue() > 0xFFFF ? 2 : 1;
        // With the emoji ahead of the range, "at" is one less than "from" wherever a wxString
        // holds the emoji as one code point. The length needs no such correction, because none of
        // the replaced ranges contains a pair.
        wide.replace(size_t(at), size_t(c.length), wxString::FromUTF8(c.inserted));
        ASSERT_TRUE(ZORPConvertFromUnicode(wide, system, whole));
        // SetValue on the same control provides the reference result. It is then undone, and the
        // ASSERT makes sure the splice starts from the very text the reference started from.
        ctrl->SetValue(whole, true);
        const std::string expected = Value();
        ctrl->Undo();
        ASSERT_EQ(ctrl->GetValue(true, false), before);

        // Characters 2 to 4 lie in the tag line, ahead of each range in the table, so the splice
        // must not move this selection.
        ctrl->SetSelection(2, 4);
        ctrl->SpliceRange(from, c.length, inserted);
        EXPECT_EQ(Value(), expected);
        long selFrom = 0, selTo = 0;
        ctrl->GetSelection(&selFrom, &selTo);
        EXPECT_EQ(selFrom, 2);
        EXPECT_EQ(selTo, 4);
        ctrl->Undo();
        EXPECT_EQ(ctrl->GetValue(true, false), before);
        ctrl->Redo();
        EXPECT_EQ(Value(), expected);
    }
}

// The lines on screen and a selection after the range stay with their text.
TEST_P(TextCtrlInterface, SpliceRangeKeepsTheViewAndASelectionAfterIt) {
    wxString text;
    for (int i = 0; i < 400; ++i) text << i << " 100 MOVETO (line) SHOW\r\n";
    ctrl->SetValue(text, true);
    frame->SetSize(600, 400);
    const long line = ctrl->XYToPosition(0, 180), after = ctrl->XYToPosition(4, 190);
    ctrl->SetSelection(after, after + 3);
    ctrl->SetFirstVisibleLineNumber(150);
    // The control's own answer is kept for the comparison, not the 150 asked for. The ASSERT shows
    // that the view did scroll; at the top of the text, an unchanged first line would prove
    // little.
    const int top = ctrl->GetFirstVisibleLineNumber();
    ASSERT_GT(top, 100);
    // Three characters, "100", give way to the eight of "25 5 add", so whatever follows moves by 8
    // - 3 = 5 positions. The selection is expected to move by the same 5.
    ctrl->SpliceRange(line + 4, 3, "25 5 add");
    EXPECT_EQ(ctrl->GetFirstVisibleLineNumber(), top);
    long selFrom = 0, selTo = 0;
    ctrl->GetSelection(&selFrom, &selTo);
    EXPECT_EQ(selFrom, after + 5);
    EXPECT_EQ(selTo, after + 8);
    EXPECT_EQ(ctrl->GetLineText(180), "180 25 5 add MOVETO (line) SHOW");
    ctrl->Undo();
    EXPECT_EQ(ctrl->GetValue(true, false), text);
}

TEST_P(TextCtrlInterface, SelectionIsClampedAndReportedAsStored) {
    ctrl->SetValue("ab\r\ncd\r\n", true);
    // Positions count CR and LF separately: two letters and a line break, twice, make 8. The end
    // position lies behind the last line break.
    EXPECT_EQ(ctrl->GetLastPosition(), 8);
    ctrl->SetSelection(-5, 1000000);
    long from = 0, to = 0;
    ctrl->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 8);
    EXPECT_EQ(ctrl->GetInsertionPoint(), 8);
    ctrl->SetSelection(5, 1);  // reversed: the caret at 1
    // GetSelection gives the two ends as they were set, anchor first and caret second, and does
    // not sort them. Code that needs a range from low to high has to order them itself.
    ctrl->GetSelection(&from, &to);
    EXPECT_EQ(from, 5);
    EXPECT_EQ(to, 1);
    // The selected text is read from the lower end whichever way the selection was made: positions
    // 1 to 5 hold b, CR, LF and c.
    EXPECT_EQ(ctrl->GetStringSelection(), "b\r\nc");
    ctrl->SetInsertionPoint(2);
    ctrl->SetInsertionPoint(-1);  // ignored
    EXPECT_EQ(ctrl->GetInsertionPoint(), 2);
    EXPECT_EQ(ctrl->GetStringSelection(), "");
    long x = 0, y = 0;
    EXPECT_TRUE(ctrl->PositionToXY(5, &x, &y));
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(ctrl->XYToPosition(1, 1), 5);
}

TEST_P(TextCtrlInterface, AppendOperatorsStartLinesAndTheWordAtTheCaret) {
    // The end position lies after the text's final line break, so each
    // append starts a line of its own.
    *ctrl << wxString("set") << 3 << 1.5 << wxChar('!');
    EXPECT_EQ(Value(), "set\r\n3\r\n1.50\r\n!\r\n");
    ctrl->SetValue("/Font (SETFONT) def\r\n", true);
    // Position 9 is inside SETFONT, which starts at 7. The parentheses around it are not part of
    // the word.
    ctrl->SetInsertionPoint(9);
    EXPECT_EQ(ctrl->GetWordNearestPosition(), "SETFONT");
}

TEST_P(TextCtrlInterface, MarksGroupStepsAndAnswerTheirQueries) {
    ctrl->SetValue("abc", true);
    ctrl->DiscardEdits();
    EXPECT_FALSE(ctrl->HasMarks());
    // Two marks with no edit between them form an empty pair. It counts as a mark, but there is
    // nothing in it to undo, so it can be asked for and removed on its own.
    ctrl->MarkBegin();
    ctrl->MarkEnd();
    EXPECT_TRUE(ctrl->HasMarks());
    EXPECT_TRUE(ctrl->HasEmptyMarkPair());
    EXPECT_EQ(ctrl->RemoveEmptyMarkPair(), 0u);
    EXPECT_FALSE(ctrl->HasEmptyMarkPair());
    ctrl->MarkBegin();
    ctrl->SetInsertionPointEnd();
    // Both appends lie between one pair of marks. UndoToMark takes them back together and
    // RedoToMark brings them back together, where a plain Undo goes one step at a time.
    ctrl->AppendText("d");
    ctrl->AppendText(" e");
    ctrl->MarkEnd();
    EXPECT_FALSE(ctrl->HasEmptyMarkPair());
    // The text ends with a line break after every insertion.
    EXPECT_EQ(Value(), "abc\r\nd\r\n e\r\n");
    ASSERT_TRUE(ctrl->CanUndoToMark());
    ctrl->UndoToMark();
    EXPECT_EQ(Value(), "abc\r\n");
    ctrl->RedoToMark();
    EXPECT_EQ(Value(), "abc\r\nd\r\n e\r\n");
    // Dropping the marks drops the undo steps with them. DiscardEdits is held to the same below,
    // and it clears the modified flag too.
    ctrl->FlushMarks();
    EXPECT_FALSE(ctrl->HasMarks());
    EXPECT_FALSE(ctrl->CanUndo());
    ctrl->MarkBegin();
    ctrl->MarkEnd();
    ctrl->DiscardEdits();
    EXPECT_FALSE(ctrl->HasMarks());
    EXPECT_FALSE(ctrl->IsModified());
    EXPECT_FALSE(ctrl->CanUndo());
}

TEST_P(TextCtrlInterface, PositionsCountUtf16UnitsAroundCrLfAndOutsideTheBmp) {
    // The bytes set below are UTF-8, so the control is told so first; positions could not count
    // characters if the bytes were read in a single-byte code page.
    ctrl->SetCharEncoding(CodePageToEncodingIndex(65001));
    // "a", U+1F600 (two units), CR LF, "b"
    ctrl->SetValue(TextCtrlInterfaceBytes(std::string("a\xF0\x9F\x98\x80\r\nb\xC3\xA9")), false);
    // One unit for "a" and two for the emoji; the line break is not counted. With CR and LF the
    // next line therefore starts at 3 + 2 = 5.
    EXPECT_EQ(ctrl->GetLineLength(0), 3);
    EXPECT_EQ(ctrl->XYToPosition(0, 1), 5);
    EXPECT_EQ(ctrl->XYToPosition(1, 1), 6);
    long x = -1, y = -1;
    // Positions 2 and 4 are left out on purpose: 2 lies between the halves of the surrogate pair
    // and 4 between CR and LF, where no caret can sensibly stand.
    const struct { long pos, x, y; } cases[] = {{0, 0, 0}, {1, 1, 0}, {3, 3, 0}, {5, 0, 1}, {6, 1, 1}, {7, 2, 1}};
    for (const auto& c : cases) {
        ASSERT_TRUE(ctrl->PositionToXY(c.pos, &x, &y));
        EXPECT_EQ(x, c.x) << c.pos;
        EXPECT_EQ(y, c.y) << c.pos;
    }
    ctrl->SetSelection(1, 3);
    EXPECT_EQ(TextCtrlInterfaceBytes(ctrl->GetValue(false, false)), "a\xF0\x9F\x98\x80\r\nb\xC3\xA9\r\n");
    // Reading the value must not disturb the selection, which ends right behind the emoji.
    long from = -1, to = -1;
    ctrl->GetSelection(&from, &to);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 3);
    // The text was set without a final line break and the control added one: 3 + 2 for the first
    // line, 2 + 2 for the second, 9 in all.
    EXPECT_EQ(ctrl->GetLastPosition(), 9);
    ctrl->SetSelection(0, 100);  // clamped
    ctrl->GetSelection(&from, &to);
    EXPECT_EQ(to, ctrl->GetLastPosition());
    ctrl->SetInsertionPoint(6);
    ctrl->WriteText("X");
    EXPECT_EQ(ctrl->GetInsertionPoint(), 6);  // the caret stays before the written text
    EXPECT_EQ(ctrl->FindText("X", 0, true, false, false), 6);
    EXPECT_EQ(ctrl->FindText("zz", 0, true, false, true), -1);
}

TEST_P(TextCtrlInterface, LoadAndSaveAreByteExactPerEncoding) {
    // The GBK, BIG5 and GB18030 bodies end in a lone LF behind a tag line that ends in CR LF, so
    // mixed line breaks have to survive as well. The BIG5 body has the second bytes 41 and 6E,
    // which on their own would be the letters "A" and "n".
    const struct {
        long codePage;
        const char* name;
        std::string body;
    } cases[] = {
        {1252, "CP-1252", "(caf\xE9) show\r\n"},
        {932, "SHIFT-JIS", "(\x82\xA0\x82\xA2) show\r\n"},
        {936, "GBK", "(\xC4\xE3\xBA\xC3) show\n"},
        {950, "BIG5", "(\xA7\x41\xA6\x6E) show\n"},
        {54936, "GB18030", "(\xC4\xE3\xBA\xC3) show\n"},
        {65001, "UTF-8", "(caf\xC3\xA9 \xF0\x9F\x98\x80) show\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recreate();  // the encoding is detected once per control
        const std::string bytes = std::string("%! ENCODING='") + c.name + "'\r\n" + c.body;
        const std::string in = Load(bytes);
        EXPECT_EQ(ctrl->GetCharEncoding(), CodePageToEncodingIndex(c.codePage));
        EXPECT_EQ(ctrl->GetCodePage(), c.codePage);
        EXPECT_EQ(TextCtrlInterfaceBytes(ctrl->GetValue(false, false)), bytes);
        // Each value's bytes are in the code page the control names for it.
        EXPECT_EQ(ctrl->GetValueCodePage(false), c.codePage);
        std::string system;
        // The same bytes converted outside the control give the value expected in the system code
        // page, so the test holds whatever that code page is on the machine.
        ASSERT_TRUE(ZORPConvertBytes(bytes, c.codePage, ctrl->GetValueCodePage(true), system));
        EXPECT_EQ(Value(), system);
        EXPECT_FALSE(ctrl->IsModified());
        const std::string out = dir.Join("out.zorp");
        ASSERT_TRUE(ctrl->SaveFile(out));
        EXPECT_EQ(ReadBytes(out), bytes);
    }
}

TEST_P(TextCtrlInterface, GuillemetsOfTheDataPartStayAsCodes) {
    // AB and BB are the guillemets in Latin-1. One stands ahead of the STARTLM line and a pair
    // behind it, and the bytes must come back unchanged both from the value and from the saved
    // file.
    const std::string bytes = "(\xAB) show\r\nSTARTLM\r\n\xABname\xBB\r\n";
    Load(bytes);
    EXPECT_EQ(Value(), bytes);
    const std::string out = dir.Join("out.zorp");
    ASSERT_TRUE(ctrl->SaveFile(out));
    EXPECT_EQ(ReadBytes(out), bytes);
}

TEST_P(TextCtrlInterface, ReadOnlyTextIgnoresChanges) {
    ctrl->SetValue("keep\r\n", true);
    // A successful SetValue clears this point. It is set here so that its survival shows that the
    // refused SetValue below stopped before it touched anything.
    ctrl->SetAutoInsertionPoint(0);
    ctrl->SetEditable(false);
    EXPECT_FALSE(ctrl->IsEditable());
    const int before = handler.textChanged;
    ctrl->SetValue("new", true);
    ctrl->Clear();
    ctrl->Replace(0, 2, "xx");
    EXPECT_EQ(Value(), "keep\r\n");
    // A refused change must not notify either, or a listener would take the text for changed.
    EXPECT_EQ(handler.textChanged, before);
    EXPECT_EQ(ctrl->GetAutoInsertionPoint(), 0);
    ctrl->SetAutoInsertionPoint(0);  // removes it on a read-only text
    EXPECT_EQ(ctrl->GetAutoInsertionPoint(), -1);
    Key('z');  // no NotifyChar while read-only
    EXPECT_EQ(handler.chars, 0);
    EXPECT_EQ(Value(), "keep\r\n");
    // Saving a read-only text writes nothing and is not a failure.
    const std::string out = dir.Join("ro.zorp");
    EXPECT_TRUE(ctrl->SaveFile(out));
    EXPECT_FALSE(wxFileExists(out));
    WriteBytes(out, "on disk");
    EXPECT_TRUE(ctrl->SaveFile(out));
    EXPECT_EQ(ReadBytes(out), "on disk");
}

TEST_P(TextCtrlInterface, AutoInsertionPointFollowsEditsAndUndo) {
    ctrl->SetValue("one\ntwo\nthree\n", true);
    // The call asks for column 1 of the third line, position 9, but the point goes to the start of
    // that line: "one" and "two" with their LFs take 8 characters.
    ctrl->SetAutoInsertionPoint(ctrl->XYToPosition(1, 2));
    EXPECT_EQ(ctrl->GetAutoInsertionPoint(), 8);
    ctrl->SetInsertionPoint(0);
    ctrl->WriteText("zero\n");
    // Five characters, "zero" and its LF, were inserted ahead of the point, so it moves from 8 to
    // 13. Undo and redo must carry it along in the same way.
    EXPECT_EQ(ctrl->GetAutoInsertionPoint(), 13);
    ctrl->Undo();
    EXPECT_EQ(ctrl->GetAutoInsertionPoint(), 8);
    ctrl->Redo();
    EXPECT_EQ(ctrl->GetAutoInsertionPoint(), 13);
}

TEST_P(TextCtrlInterface, WordNearestTheCaret) {
    ctrl->SetValue("/Name (text) moveto\n", true);
    // A word excludes the slash and the parentheses next to it. Position 5 is the space directly
    // behind "Name", where the word that ends at the caret is taken.
    const struct { long pos; const char* word; } cases[] = {{2, "Name"}, {8, "text"}, {15, "moveto"}, {5, "Name"}};
    for (const auto& c : cases) {
        ctrl->SetInsertionPoint(c.pos);
        EXPECT_EQ(ctrl->GetWordNearestPosition(), c.word) << c.pos;
    }
}

TEST_P(TextCtrlInterface, UnreadableFileIsShownReadOnlyAndNeverSaved) {
    const std::string missing = dir.Join("missing.zorp");
    // The failed load puts the error message into the control as its text. The text is read-only
    // from then on, and so SaveFile below returns true without creating the file; otherwise the
    // message could end up as the document's contents.
    EXPECT_FALSE(ctrl->LoadFile(missing));
    EXPECT_FALSE(ctrl->IsEditable());
    EXPECT_NE(Value().find("Could not"), std::string::npos);
    EXPECT_NE(Value().find("missing.zorp"), std::string::npos);
    EXPECT_TRUE(ctrl->SaveFile(missing));
    EXPECT_FALSE(wxFileExists(missing));
}

TEST_P(TextCtrlInterface, RelativeNameOpensInTheWorkingFolder) {
    WriteBytes(dir.Join("rel.ps"), "x\n");
    const wxString old = wxGetCwd();
    // The working folder belongs to the whole process. It is put back before the remaining checks,
    // and the check on LoadFile does not end the test, so the folder is restored even when the
    // load fails.
    wxSetWorkingDirectory(dir.Path());
    EXPECT_TRUE(ctrl->LoadFile("rel.ps"));
    wxSetWorkingDirectory(old);
    // The file's one line break is a lone LF, which gives style 1. A control without a file
    // reports 0.
    EXPECT_EQ(ctrl->GetLineEndStyle(), 1);
    EXPECT_EQ(ctrl->GetLineText(0), "x");
}

TEST_P(TextCtrlInterface, SizeLimitLoadsTheFirstPartReadOnlyAndNeverSavesIt) {
    // Written before Recreate, because the limit is taken over from the config when a control is
    // made. 1.0 megabyte is 1024 * 1024 = 1048576 bytes.
    config.Write("maxsize_megs", "1.0");
    Recreate();
    const long limit = ZORPTextGetMaxSizeBytes();
    ASSERT_EQ(limit, 1048576);
    std::string bytes(size_t(limit), 'a');
    // Breaks the text into lines of 100 bytes: for i = 100, the bytes 98 and 99 become CR and LF.
    // The last 76 bytes stay without a line break, which matters for the length check further
    // down.
    for (size_t i = 100; i < bytes.size(); i += 100) bytes[i - 2] = '\r', bytes[i - 1] = '\n';
    // A file of exactly the limit still loads whole and editable, without a dialog. One byte more,
    // below, is too large.
    Load(bytes);
    EXPECT_TRUE(ctrl->IsEditable());
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen().size(), 0u);
    // "Don't Warn in the Future." ticked, then Enter: it presses OK, the default button.
    int pressed = 0;
    zorptest::ModalAnswerer::Get().Expect([&pressed](wxDialog* d) {
        for (wxWindow* w : d->GetChildren())
            if (auto* cb = dynamic_cast<wxCheckBox*>(w)) {
                cb->SetValue(true);
                // With the focus on the check box, Enter can reach the OK button only because it
                // is the default one, not because it has the focus.
                cb->SetFocus();
            }
        // The dialog's OK button carries the id wxID_CANCEL, so both the lookup and the answer
        // returned below use that id.
        auto* ok = dynamic_cast<wxButton*>(d->FindWindow(wxID_CANCEL));
        EXPECT_NE(ok, nullptr);
        EXPECT_EQ(d->GetDefaultItem(), ok);
        // A handler bound later runs first. This one does not skip the event, so the press is
        // recorded and goes no further, and the returned value is what answers the dialog.
        d->Bind(wxEVT_BUTTON, [&pressed](wxCommandEvent& e) { pressed = e.GetId(); }, wxID_CANCEL);
        wxKeyEvent enter(wxEVT_CHAR_HOOK);
        enter.m_keyCode = WXK_RETURN;
        enter.SetEventObject(d);
        d->ProcessWindowEvent(enter);
        return int(wxID_CANCEL);
    });
    const std::string over = Load(bytes + "b");
    ASSERT_EQ(zorptest::ModalAnswerer::Get().Seen().size(), 1u);
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[0].title, "File Too Large");
    EXPECT_EQ(pressed, wxID_CANCEL);
    EXPECT_FALSE(ctrl->IsEditable());
    EXPECT_EQ(ctrl->GetFilename(), wxString(over));
    EXPECT_FALSE(ctrl->IsModified());
    // The ticked box is stored in the config as the word "true"; the second oversized load below
    // relies on it.
    EXPECT_EQ(config.Read("kqm_noprompt_file_too_large", ""), "true");
    // The first part as text, which ends with a line break as every text does.
    const std::string value = Value();
    EXPECT_EQ(value.compare(0, bytes.size(), bytes), 0);
    // The cut text ends in the middle of a line, so up to two bytes may be added for its final
    // line break.
    EXPECT_LE(value.size(), bytes.size() + 2);
    // Even made editable, the cut text is not written over the file.
    ctrl->SetEditable(true);
    // The refused save shows a message, which needs an answer of its own.
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(ctrl->SaveFile(over));
    EXPECT_EQ(ReadBytes(over).size(), bytes.size() + 1);
    // No prompt the second time; a file within the limit is editable again.
    Load(bytes + "b");
    // The two dialogs are the first size warning and the message of the refused save. The second
    // oversized load added none.
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen().size(), 2u);
    Load(bytes);
    EXPECT_TRUE(ctrl->IsEditable());
}

TEST_P(TextCtrlInterface, TypedKeysNotifyAndF1OnAReadOnlyTextAsksTheReference) {
    RecordingHelp help;
    // Created directly, since Recreate passes no help object.
    ctrl.reset(factory->Create(&handler, nullptr, &help, &config, frame, wxID_ANY, "", wxDefaultPosition,
                               wxDefaultSize, 0));
    ctrl->SetValue("100 200 MOVETO\r\n", true);
    ctrl->DiscardEdits();
    ctrl->SetInsertionPoint(0);
    const int changed = handler.textChanged;
    for (char c : std::string("ab")) Key(c);
    EXPECT_EQ(handler.chars, 2);
    // Compared with "greater than", because the number of notifications for a typed key is left to
    // the control.
    EXPECT_GT(handler.textChanged, changed);
    EXPECT_EQ(Value(), "ab100 200 MOVETO\r\n");
    EXPECT_TRUE(ctrl->IsModified());
    Key('Z', true);  // typing of one kind of character is one step
    EXPECT_EQ(Value(), "100 200 MOVETO\r\n");
    EXPECT_FALSE(ctrl->IsModified());

    // Position 10 is inside MOVETO, which starts at 8. F1 looks up the word at the caret, so this
    // decides which term is searched.
    ctrl->SetInsertionPoint(10);
    ctrl->SetEditable(false);
    Key(WXK_F1);
    Key('z');
    EXPECT_EQ(Value(), "100 200 MOVETO\r\n");
    EXPECT_EQ(handler.chars, 3);  // Ctrl+Z reached the handler too; nothing while read-only
    EXPECT_EQ(handler.readOnly, 0);  // never sent
    ASSERT_EQ(help.searches.size(), 1u);
    EXPECT_EQ(help.searches[0], "MOVETO");
}

// Ctrl+End, a typed line and Enter: the file ends with that one line break.
TEST_P(TextCtrlInterface, EnterAfterALineTypedAtTheEndAddsNoBlankLine) {
    const std::string path = Load("10 20 MOVETO\n");
    ctrl->SetInsertionPointEnd();
    for (char c : std::string("12345")) Key(c);
    EXPECT_EQ(Value(), "10 20 MOVETO\n12345\n");
    // The typed line already has its line break, since the text ends with one after every
    // insertion. This Enter therefore moves the caret behind that break and adds nothing, and the
    // check on the insertion point proves the move.
    Key(WXK_RETURN);
    EXPECT_EQ(Value(), "10 20 MOVETO\n12345\n");
    EXPECT_EQ(ctrl->GetInsertionPoint(), ctrl->GetLastPosition());
    ASSERT_TRUE(ctrl->SaveFile(wxString(path)));
    EXPECT_EQ(ReadBytes(path), "10 20 MOVETO\n12345\n");
    // A second Enter is a blank line of the user's own.
    Key(WXK_RETURN);
    EXPECT_EQ(Value(), "10 20 MOVETO\n12345\n\n");
    // Enter inside a line still breaks it.
    ctrl->SetInsertionPoint(2);
    Key(WXK_RETURN);
    EXPECT_EQ(Value(), "10\n 20 MOVETO\n12345\n\n");
}

// Clipboard text with characters the clipboard's code page lacks: never
// pasted as "?" (the native control keeps them, the own one refuses).
TEST_P(TextCtrlInterface, PastedCharactersAreNeverTurnedIntoQuestionMarks) {
    // Set before Recreate, so that the control is made with code page 1252 as the system's. The
    // object is scoped to this test.
    zorptest::EnvOverride cp("ZORP_CODEPAGE", "1252");
    Recreate();
    ctrl->SetValue("x\r\n", true);
    ctrl->SetInsertionPoint(0);
    {
        // The braces close the clipboard again before Paste needs to open it.
        wxClipboardLocker lock;
        ASSERT_TRUE(!!lock);
        // The clipboard takes ownership of the data object, so it is not deleted here. The literal
        // is split before "b" because b is a hex digit and would be read as part of the escape.
        wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8("a\xE8\xA1\xA8" "b")));  // a 表 b
    }
    SetClipboardCodePage(1252);
    if (Own()) zorptest::ModalAnswerer::Get().Expect(wxID_OK);  // the refusal's message
    ctrl->Paste();
    if (Own()) {
        EXPECT_EQ(Value(), "x\r\n");
        ASSERT_EQ(zorptest::ModalAnswerer::Get().Seen().size(), 1u);
        EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[0].message,
                  "The clipboard holds characters that code page 1252 cannot represent; nothing was pasted.");
    } else {
        // Kept as the character it is: copied out again unchanged.
        ctrl->SetSelection(0, 3);
        ctrl->Copy();
        wxTextDataObject data;
        wxClipboardLocker lock;
        ASSERT_TRUE(!!lock);
        ASSERT_TRUE(wxTheClipboard->GetData(data));
        EXPECT_EQ(data.GetText(), wxString::FromUTF8("a\xE8\xA1\xA8" "b"));
    }
}

// Text pasted from another program into a Shift_JIS document: a character
// whose trail byte is a backslash (ソ is 83 5C) gets the escape a PostScript
// string needs; text copied from the document itself comes back as it was.
TEST_P(TextCtrlInterface, PasteIntoShiftJisEscapesTrailBackslashesOfOtherProgramsText) {
    zorptest::EnvOverride cp("ZORP_CODEPAGE", "65001");
    Recreate();
    Load("%!ZORP encoding='Shift_JIS'\n() SHL\n");
    ASSERT_EQ(42, ctrl->GetCharEncoding());
    // Column 1 of the second line, between the two parentheses, so the text is pasted inside the
    // PostScript string.
    const long inside = ctrl->XYToPosition(1, 1);
    {
        wxClipboardLocker lock;
        ASSERT_TRUE(!!lock);
        wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8("\xE3\x82\xBD" "a")));  // ソa
    }
    SetClipboardCodePage(-1);  // another program's text: no code page of ours
    ctrl->SetInsertionPoint(inside);
    if (!ctrl->CanPaste()) GTEST_SKIP() << "no clipboard on this display";
    ctrl->Paste();
    // The pasted character is 83 5C and the second 5C is the added escape. Without it, the
    // interpreter would take the trail byte for an escape of the "a" behind it. The literal is
    // split because "a" is a hex digit.
    const std::string escaped = "%!ZORP encoding='Shift_JIS'\n(\x83\x5C\x5C" "a) SHL\n";
    EXPECT_EQ(TextCtrlInterfaceBytes(ctrl->GetValue(false, false)), escaped);

    // Copied from the document and pasted back: no second escape.
    ctrl->SetSelection(inside, inside + 3);
    ctrl->Copy();
    ctrl->SetInsertionPoint(inside);
    ctrl->Paste();
    EXPECT_EQ(TextCtrlInterfaceBytes(ctrl->GetValue(false, false)),
              "%!ZORP encoding='Shift_JIS'\n(\x83\x5C\x5C" "a\x83\x5C\x5C" "a) SHL\n");
    // The paste and whatever escaping belongs to it must be one undo step, so a single Undo brings
    // back the text before it.
    ctrl->Undo();
    EXPECT_EQ(TextCtrlInterfaceBytes(ctrl->GetValue(false, false)), escaped);
    EXPECT_TRUE(zorptest::ModalAnswerer::Get().Seen().empty());
}

TEST_P(TextCtrlInterface, ClipboardRoundTripKeepsTheText) {
    ctrl->SetValue(TextCtrlInterfaceBytes(std::string("(caf\xE9) show\r\n")), true);
    ctrl->SetSelection(1, 5);
    EXPECT_EQ(TextCtrlInterfaceBytes(ctrl->GetStringSelection()), "caf\xE9");
    ASSERT_TRUE(ctrl->CanCopy());
    ctrl->Copy();
    if (!ctrl->CanPaste()) GTEST_SKIP() << "no clipboard on this display";
    // Cutting needs a selection. SetInsertionPoint below drops it, and with it the right to cut.
    EXPECT_TRUE(ctrl->CanCut());
    ctrl->SetInsertionPoint(ctrl->XYToPosition(0, 1));
    EXPECT_FALSE(ctrl->CanCut());
    const int changed = handler.textChanged;
    ctrl->Paste();
    EXPECT_GT(handler.textChanged, changed);
    // The text was pasted at the start of the empty last line, and the control closes that line
    // with a line break of its own.
    EXPECT_EQ(Value(), "(caf\xE9) show\r\ncaf\xE9\r\n");
    ctrl->Undo();
    EXPECT_EQ(Value(), "(caf\xE9) show\r\n");
    ctrl->SetEditable(false);
    EXPECT_FALSE(ctrl->CanPaste());
    EXPECT_FALSE(ctrl->CanCut());
}

TEST_P(TextCtrlInterface, FindTextRulesAndItsWrapEndingAtTheFindStart) {
    ctrl->SetValue("one END ENDIF\r\nEND\r\n", true);
    ctrl->SetInsertionPoint(1);
    const long second = ctrl->XYToPosition(0, 1);
    // The first line has END at 4 and ENDIF at 8; the second starts with END at 15. A start
    // position behind the end of the text finds nothing and is no error.
    const struct {
        const char* text;
        long from;
        bool matchCase, wholeWord;
        long found;
    } cases[] = {
        {"END", 5, true, true, second},  // "ENDIF" is no whole word
        {"END", 5, true, false, 8},
        {"setfont", 0, false, false, -1},
        {"endif", 0, false, false, 8},
        {"endif", 0, true, false, -1},
        {"NDI", 0, true, true, -1},
        {"NDIF", 9, true, true, 9},  // the start position has no previous character
        {"END", 100, true, false, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ctrl->FindText(c.text, c.from, c.matchCase, c.wholeWord, false), c.found) << c.text << " " << c.from;
    EXPECT_EQ(ctrl->GetInsertionPoint(), 1);  // the caret stays

    // Wrapping goes once around and ends at the find start.
    ctrl->InitializeFind(6);
    EXPECT_EQ(ctrl->FindText("one", 6, true, false, true), 0);
    EXPECT_EQ(ctrl->FindText("END", 1, true, true, true), 4);
    // From 5 the next whole word END would be at 15, but the search has wrapped already and may
    // not go beyond its start at 6. The wrap is remembered between calls, so each new search has
    // to begin with InitializeFind.
    EXPECT_EQ(ctrl->FindText("END", 5, true, true, true), -1);  // already wrapped, past the start
    ctrl->InitializeFind(6);
    EXPECT_EQ(ctrl->FindText("END", 6, true, true, true), second);
    EXPECT_EQ(ctrl->FindText("END", second + 1, true, true, true), 4);
}

TEST_P(TextCtrlInterface, FindDialogSelectsMatchesAndEndsWithAMessage) {
    EXPECT_TRUE(ctrl->CanPresentFindDialog());
    EXPECT_TRUE(ctrl->CanPresentReplaceDialog());
    ctrl->SetValue("alpha beta\r\nalphabet alpha\r\n", true);
    // The caret stands inside the first "alpha", so that match can be found only after wrapping.
    ctrl->SetInsertionPoint(3);
    std::vector<long> starts;
    // This runs while PresentFindDialog is waiting for the dialog, so the presses act on the
    // control as a user's would. The selection is read after each press, because the next one
    // replaces it.
    zorptest::ModalAnswerer::Get().Expect([&](wxDialog* d) {
        auto* dlg = dynamic_cast<wxFindTextDialog*>(d);
        if (!dlg) return int(wxID_CANCEL);
        EXPECT_EQ(dlg->GetTitle(), "Find");
        EXPECT_EQ(dlg->GetReplaceCombo(), nullptr);
        dlg->GetFindCombo()->SetValue("alpha");
        dlg->GetWholeWordBox()->SetValue(true);
        dlg->GetMatchCaseBox()->SetValue(true);
        wxCommandEvent next(wxEVT_BUTTON, ID_FIND_NEXT);
        for (int i = 0; i < 2; ++i) {
            dlg->GetEventHandler()->ProcessEvent(next);
            long from = 0, to = 0;
            ctrl->GetSelection(&from, &to);
            EXPECT_EQ(ctrl->GetStringSelection(), "alpha");
            starts.push_back(from);
        }
        // Queued only now, since the message comes up while the find dialog is still open. An
        // empty queue at the end proves that it did come up.
        zorptest::ModalAnswerer::Get().Expect(wxID_OK);  // "Finished searching for string."
        dlg->GetEventHandler()->ProcessEvent(next);
        return int(wxID_CANCEL);
    });
    ctrl->PresentFindDialog();
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Pending(), 0u);
    // From the caret, past "alphabet", wrapped to the first one.
    EXPECT_EQ(starts, (std::vector<long>{ctrl->XYToPosition(9, 1), 0}));
    const auto& seen = zorptest::ModalAnswerer::Get().Seen();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().message, "Finished searching for string.");
    EXPECT_EQ(seen.back().title, "Moro Designer Message");
    // The option is static and outlives the dialog and the control; left on, it would turn the
    // next test's search into a whole-word one.
    wxTextEditorModel::s_wholeWord = false;
}

TEST_P(TextCtrlInterface, CtrlFOpensTheFindDialogAndF3FindsTheNextMatch) {
    ctrl->SetValue("ab ab\r\n", true);
    ctrl->SetInsertionPoint(0);
    zorptest::ModalAnswerer::Get().Expect([&](wxDialog* d) {
        auto* dlg = dynamic_cast<wxFindTextDialog*>(d);
        if (!dlg) return int(wxID_CANCEL);
        dlg->GetFindCombo()->SetValue("ab");
        wxCommandEvent next(wxEVT_BUTTON, ID_FIND_NEXT);
        dlg->GetEventHandler()->ProcessEvent(next);
        return int(wxID_CANCEL);
    });
    Key('F', true);
    ASSERT_EQ(zorptest::ModalAnswerer::Get().Seen().size(), 1u);
    long from = -1, to = -1;
    ctrl->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    // F3 repeats the search with the text last entered, although the dialog is closed. It goes on
    // from the selected match at 0 to the one at 3.
    Key(WXK_F3);
    ctrl->GetSelection(&from, &to);
    EXPECT_EQ(from, 3);
    EXPECT_EQ(to, 5);
}

TEST_P(TextCtrlInterface, ReplaceAllReplacesEveryMatchOneStepEach) {
    ctrl->SetValue("cat dog cat\r\ncat\r\n", true);
    ctrl->SetInsertionPoint(0);
    zorptest::ModalAnswerer::Get().Expect([&](wxDialog* d) {
        auto* dlg = dynamic_cast<wxFindTextDialog*>(d);
        if (!dlg || !dlg->GetReplaceCombo()) return int(wxID_CANCEL);
        // The replacement holds the search text: the search still ends.
        dlg->GetFindCombo()->SetValue("cat");
        dlg->GetReplaceCombo()->SetValue("cats");
        // Set explicitly, because the dialog's options are kept in static members and may still
        // hold what an earlier test chose.
        dlg->GetWholeWordBox()->SetValue(false);
        zorptest::ModalAnswerer::Get().Expect(wxID_OK);  // "Finished searching for string."
        wxCommandEvent all(wxEVT_BUTTON, ID_FIND_REPLACE_ALL);
        dlg->GetEventHandler()->ProcessEvent(all);
        return int(wxID_CANCEL);
    });
    ctrl->PresentReplaceDialog();
    EXPECT_EQ(Value(), "cats dog cats\r\ncats\r\n");
    // Each match is a step of its own, so one Undo restores the last one replaced, on the second
    // line, and leaves the two on the first line.
    ctrl->Undo();
    EXPECT_EQ(Value(), "cats dog cats\r\ncat\r\n");
}

// The view is not moved to each match during Replace All, but it shows the
// last one afterwards, with the scroll bar where the view is.
TEST_P(TextCtrlInterface, ReplaceAllEndsShowingTheLastMatch) {
    std::string text;
    for (int i = 0; i < 300; ++i) text += i % 50 == 7 ? "find me\r\n" : "filler line\r\n";
    ctrl->SetValue(Bytes(text), true);
    ctrl->SetInsertionPoint(0);
    zorptest::ModalAnswerer::Get().Expect([&](wxDialog* d) {
        auto* dlg = dynamic_cast<wxFindTextDialog*>(d);
        if (!dlg || !dlg->GetReplaceCombo()) return int(wxID_CANCEL);
        dlg->GetFindCombo()->SetValue("find");
        dlg->GetReplaceCombo()->SetValue("found");
        dlg->GetWholeWordBox()->SetValue(false);
        dlg->GetMatchCaseBox()->SetValue(true);
        zorptest::ModalAnswerer::Get().Expect(wxID_OK);  // "Finished searching for string."
        wxCommandEvent all(wxEVT_BUTTON, ID_FIND_REPLACE_ALL);
        dlg->GetEventHandler()->ProcessEvent(all);
        return int(wxID_CANCEL);
    });
    ctrl->PresentReplaceDialog();
    EXPECT_EQ(Value().find("find"), std::string::npos);
    long row = -1, column = -1;
    ctrl->PositionToXY(ctrl->GetInsertionPoint(), &column, &row);
    EXPECT_EQ(row, 257);
    const int top = ctrl->GetFirstVisibleLineNumber();
    // The view's first line must be at or above the match and near it: a view left at the top
    // would give 0. The scroll bar counts in lines too, so its position has to equal the first
    // visible line.
    EXPECT_LE(top, 257);
    EXPECT_GT(top, 200);
    EXPECT_EQ(ctrl->GetWindow()->GetScrollPos(wxVERTICAL), top);
}

// Replace All through the dialog: every match replaced once, the search
// wrapping round to where it started; multi-byte text, surrogate pairs,
// CR LF and replacements that grow, shrink or hold the search text.
TEST_P(TextCtrlInterface, ReplaceAllTable) {
    struct Case {
        const char* text;
        // Where the search starts. In the "ab ab" case, 7 is the start of the second line, so the
        // first line is reached by wrapping; in the "a b a b" case, 3 lies between two matches.
        long caret;
        const char* find;
        const char* replace;
        bool matchCase, wholeWord;
        const char* expected;
    };
    // In "aaaa" the matches of "aa" must not overlap, which gives "bb". The emoji case replaces a
    // letter between surrogate pairs with another pair, so a position that is one unit off would
    // split one. The last case has no match and must leave the text alone, but still brings up the
    // closing message.
    const Case cases[] = {
        {"cat dog cat\r\ncat\r\n", 0, "cat", "cats", true, false, "cats dog cats\r\ncats\r\n"},
        {"aaaa\naaaa\n", 0, "aa", "b", true, false, "bb\nbb\n"},
        {"ab ab\r\nab ab\r\n", 7, "ab", "xyz", true, false, "xyz xyz\r\nxyz xyz\r\n"},
        {"x=1; x=2;\r\nx\r\n", 0, "x", "\xCE\xBE", true, false, "\xCE\xBE=1; \xCE\xBE=2;\r\n\xCE\xBE\r\n"},
        {"caf\xC3\xA9 Caf\xC3\xA9\r\nCAF\xC3\xA9\r\n", 0, "CAF", "t", false, false,
         "t\xC3\xA9 t\xC3\xA9\r\nt\xC3\xA9\r\n"},
        {"\xF0\x9F\x98\x80" "a\xF0\x9F\x98\x80" "a\r\n", 0, "a", "\xF0\x9F\x98\x82", true, false,
         "\xF0\x9F\x98\x80\xF0\x9F\x98\x82\xF0\x9F\x98\x80\xF0\x9F\x98\x82\r\n"},
        {"cat concat cat.\r\n(cat)\r\n", 0, "cat", "dog", true, true, "dog concat cat.\r\n(dog)\r\n"},
        {"Cat CAT cat\n", 0, "cat", "c", false, false, "c c c\n"},
        {"Cat CAT cat\n", 0, "cat", "c", true, false, "Cat CAT c\n"},
        {"x, y, z\r\n", 0, ", ", "", true, false, "xyz\r\n"},
        {"a b a b\r\n\r\na b\r\n", 3, "a b", "\xE3\x82\xA2", true, false,
         "\xE3\x82\xA2 \xE3\x82\xA2\r\n\r\n\xE3\x82\xA2\r\n"},
        {"none here\n", 0, "zz", "y", true, false, "none here\n"},
    };
    // The dialog stores its two options in static members. They are saved here and put back after
    // the loop, so the table does not change what later tests start with.
    const bool matchCase = wxTextEditorModel::s_matchCase, wholeWord = wxTextEditorModel::s_wholeWord;
    // A UTF-8 job: the texts' bytes are its own and the system code page's.
    ctrl->SetCharEncoding(CodePageToEncodingIndex(65001));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ctrl->SetValue(Bytes(std::string(c.text)), true);
        ctrl->SetInsertionPoint(c.caret);
        zorptest::ModalAnswerer::Get().Expect([&](wxDialog* d) {
            auto* dlg = dynamic_cast<wxFindTextDialog*>(d);
            if (!dlg || !dlg->GetReplaceCombo()) return int(wxID_CANCEL);
            dlg->GetFindCombo()->SetValue(wxString::FromUTF8(c.find));
            dlg->GetReplaceCombo()->SetValue(wxString::FromUTF8(c.replace));
            dlg->GetWholeWordBox()->SetValue(c.wholeWord);
            dlg->GetMatchCaseBox()->SetValue(c.matchCase);
            zorptest::ModalAnswerer::Get().Expect(wxID_OK);  // "Finished searching for string."
            wxCommandEvent all(wxEVT_BUTTON, ID_FIND_REPLACE_ALL);
            dlg->GetEventHandler()->ProcessEvent(all);
            return int(wxID_CANCEL);
        });
        ctrl->PresentReplaceDialog();
        EXPECT_EQ(Value(), c.expected);
    }
    wxTextEditorModel::s_matchCase = matchCase;
    wxTextEditorModel::s_wholeWord = wholeWord;
}

// The dialog's texts reach the job in its own encoding, whatever bytes their
// other forms hold ("\xE3\x81\x82" in UTF-8 is "\x82\xA0" in Shift_JIS);
// a character the job's code page lacks becomes '?'.
TEST_P(TextCtrlInterface, ReplaceTextKeepsItsCharactersInTheJobsEncoding) {
    struct Case {
        const char* declaration;  // empty: an untagged job, read as Latin-1
        const char* text;         // the job's bytes after the tag line
        const char* find;
        const char* replace;
        const char* expected;
    };
    // The character 95 5C ends in a backslash byte in Shift_JIS, so it arrives with an added 5C as
    // its escape. EF BD B1 in UTF-8 becomes the single byte B1. In an untagged job the accented
    // letter is the one byte E9.
    const Case cases[] = {
        {"UTF-8", "x y x\r\n", "x", "\xE3\x81\x82", "\xE3\x81\x82 y \xE3\x81\x82\r\n"},
        {"UTF-8", "x y x\r\n", "x", "\xE3\x82\xA2\xC3\xA9", "\xE3\x82\xA2\xC3\xA9 y \xE3\x82\xA2\xC3\xA9\r\n"},
        {"UTF-8", "\xE3\x81\x82 y\r\n", "\xE3\x81\x82", "\xE3\x81\x84", "\xE3\x81\x84 y\r\n"},
        {"SHIFT-JIS", "x y x\r\n", "x", "\xE3\x81\x82", "\x82\xA0 y \x82\xA0\r\n"},
        {"SHIFT-JIS", "x y x\r\n", "x", "\xE8\xA1\xA8", "\x95\x5C\x5C y \x95\x5C\x5C\r\n"},
        {"SHIFT-JIS", "x y x\r\n", "y", "\xEF\xBD\xB1", "x \xB1 x\r\n"},
        {"SHIFT-JIS", "\x82\xA0 y\r\n", "\xE3\x81\x82", "\xE3\x81\x84", "\x82\xA2 y\r\n"},
        {"", "x y x\r\n", "x", "\xC3\xA9", "\xE9 y \xE9\r\n"},
        {"", "caf\xE9 y\r\n", "\xC3\xA9", "e", "cafe y\r\n"},
        {"", "x y x\r\n", "x", "\xE3\x81\x82", "? y ?\r\n"},
    };
    const bool matchCase = wxTextEditorModel::s_matchCase, wholeWord = wxTextEditorModel::s_wholeWord;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.declaration) + " " + c.replace);
        Recreate();  // the encoding is detected once per control
        const std::string tag = *c.declaration ? std::string("%! ENCODING='") + c.declaration + "'\r\n"
                                               : std::string("%!\r\n");
        Load(tag + c.text);
        ctrl->SetInsertionPoint(0);
        zorptest::ModalAnswerer::Get().Expect([&](wxDialog* d) {
            auto* dlg = dynamic_cast<wxFindTextDialog*>(d);
            if (!dlg || !dlg->GetReplaceCombo()) return int(wxID_CANCEL);
            dlg->GetFindCombo()->SetValue(wxString::FromUTF8(c.find));
            dlg->GetReplaceCombo()->SetValue(wxString::FromUTF8(c.replace));
            dlg->GetWholeWordBox()->SetValue(false);
            dlg->GetMatchCaseBox()->SetValue(true);
            zorptest::ModalAnswerer::Get().Expect(wxID_OK);  // "Finished searching for string."
            wxCommandEvent all(wxEVT_BUTTON, ID_FIND_REPLACE_ALL);
            dlg->GetEventHandler()->ProcessEvent(all);
            return int(wxID_CANCEL);
        });
        ctrl->PresentReplaceDialog();
        // Compared in the document's own code page; the system code page could hide a wrong byte
        // behind a second conversion.
        EXPECT_EQ(TextCtrlInterfaceBytes(ctrl->GetValue(false, false)), tag + c.expected);
    }
    wxTextEditorModel::s_matchCase = matchCase;
    wxTextEditorModel::s_wholeWord = wholeWord;
}

TEST_P(TextCtrlInterface, ChooseEncodingReloadsKeepsTheEditsAndTagsTheText) {
    ctrl->ChooseEncoding();  // no file name: nothing
    EXPECT_TRUE(zorptest::ModalAnswerer::Get().Seen().empty());
    Load("caf\xC3\xA9\r\nsecond\r\n");
    // The edit is made at the start of the second line. That line starts at 6 when C3 A9 is read
    // as one character and at 7 when it is read as two, so the edit has to be carried over to the
    // other position when the encoding changes.
    ctrl->SetInsertionPoint(ctrl->XYToPosition(0, 1));
    ctrl->WriteText("new ");
    // Another encoding than the one detected.
    const long wanted = ctrl->GetCodePage() == 65001 ? 1252 : 65001;
    // One past the last row means "not found". The loop looks the row up by its code page, so the
    // test does not depend on the order of the list.
    size_t row = gEncodingIndexes.size();
    for (size_t i = 0; i < gEncodingIndexes.size() && i < gEncodingDeclarations.size(); ++i)
        if (EncodingIndexToCodePage(gEncodingIndexes[i]) == wanted) row = i;
    if (row == gEncodingIndexes.size()) GTEST_SKIP() << "no row for code page " << wanted;
    const std::string decl = TextCtrlInterfaceBytes(gEncodingDeclarations[row]);
    zorptest::ModalAnswerer::Get().Expect([row](wxDialog* d) {
        auto* dlg = dynamic_cast<wxChooseEncodingDialog*>(d);
        if (!dlg) return int(wxID_CANCEL);
        dlg->GetList()->SetSelection(int(row));
        dlg->GetTagBox()->SetValue(true);
        return int(wxID_OK);
    });
    ctrl->ChooseEncoding();
    EXPECT_EQ(ctrl->GetCodePage(), wanted);
    // The document's bytes are the file's in either encoding.
    EXPECT_EQ(TextCtrlInterfaceBytes(ctrl->GetValue(false, false)), "caf\xC3\xA9\r\n%%<TESK: " + decl + ">\r\nnew second\r\n");
    // The tag was written after the reload, so it is the latest step, and the earlier edit is
    // still below it in the history.
    ctrl->Undo();  // the tag
    ctrl->Undo();  // the edit made before the reload
    EXPECT_EQ(TextCtrlInterfaceBytes(ctrl->GetValue(false, false)), "caf\xC3\xA9\r\nsecond\r\n");
    // A read-only resource: a message, no dialog.
    ctrl->SetEditable(false);
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    ctrl->ChooseEncoding();
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen().back().message,
              "Cannot choose character encoding for a read-only resource.");
}

// Edits that no longer fit the text read in the chosen encoding are dropped
// only after the user agreed; No leaves text, edits and encoding as they were.
TEST_P(TextCtrlInterface, ChooseEncodingAsksBeforeDroppingEdits) {
    // C3 A9 is one character in UTF-8 and two in code page 1252. An edit at position 1 to 2
    // removes both bytes in the one reading and a single byte in the other, so it cannot be
    // carried over.
    Load("h\xC3\xA9llo\r\n");
    const long detected = ctrl->GetCodePage();
    const long wanted = detected == 65001 ? 1252 : 65001;
    size_t row = gEncodingIndexes.size();
    for (size_t i = 0; i < gEncodingIndexes.size(); ++i)
        if (EncodingIndexToCodePage(gEncodingIndexes[i]) == wanted) row = i;
    ASSERT_LT(row, gEncodingIndexes.size()) << "no row for code page " << wanted;
    // Delete the second character: the other encoding reads other characters there.
    ctrl->SetSelection(1, 2);
    ctrl->Replace(1, 2, "");
    const std::string edited = TextCtrlInterfaceBytes(ctrl->GetValue(false, false));
    // Used for both rounds, so that the answer to the question after it is the only difference
    // between them.
    auto choose = [row](wxDialog* d) {
        auto* dlg = dynamic_cast<wxChooseEncodingDialog*>(d);
        if (!dlg) return int(wxID_CANCEL);
        dlg->GetList()->SetSelection(int(row));
        dlg->GetTagBox()->SetValue(true);
        return int(wxID_OK);
    };
    auto& answers = zorptest::ModalAnswerer::Get();
    // Answers are given in the order they were queued: first the encoding dialog, then the
    // question about the lost edits.
    answers.Expect(choose);
    answers.Expect(wxID_NO);
    ctrl->ChooseEncoding();
    ASSERT_EQ(answers.Seen().size(), 2u);
    EXPECT_EQ(answers.Seen()[1].message,
              "Some of your edits no longer fit the text read in this encoding and would be lost.\n\n"
              "Change the encoding anyway?");
    EXPECT_EQ(ctrl->GetCodePage(), detected);
    EXPECT_EQ(TextCtrlInterfaceBytes(ctrl->GetValue(false, false)), edited);  // no tag written either
    // After No, the history must work as before. Undo brings back the loaded text, and the Redo
    // below restores the edit, so that the second round has one to lose again.
    ctrl->Undo();
    EXPECT_EQ(TextCtrlInterfaceBytes(ctrl->GetValue(false, false)), "h\xC3\xA9llo\r\n");
    ctrl->Redo();

    answers.Expect(choose);
    answers.Expect(wxID_YES);
    ctrl->ChooseEncoding();
    // Both answers were used, so the question was asked again and was not skipped after the first
    // No.
    EXPECT_EQ(answers.Pending(), 0u);
    EXPECT_EQ(ctrl->GetCodePage(), wanted);
    // The deletion is gone: the file's own text, with the tag line.
    EXPECT_NE(TextCtrlInterfaceBytes(ctrl->GetValue(false, false)).find("h\xC3\xA9llo\r\n"), std::string::npos);
}

// Names each run after its parameter, for example Both/TextCtrlInterface.WordNearestTheCaret/own,
// so a failure tells which of the two controls is concerned. Without the function the runs would
// be numbered 0 and 1.
INSTANTIATE_TEST_SUITE_P(Both, TextCtrlInterface, ::testing::Values("own", "native"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
