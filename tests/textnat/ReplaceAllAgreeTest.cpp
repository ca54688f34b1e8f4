// Replace All through the Replace dialog. The native control makes a whole
// pass of replacements as one edit of its control: it must leave what a
// click on Replace for each match leaves (text, caret, selection,
// auto-insertion point, line starts, every undo and redo step with its
// caret), and the text and undo steps of the own control, which replaces
// match by match.
#include "FindReplaceDialogs.h"
#include "ModalAnswerer.h"
#include "TestUtil.h"
#include "TextEditorModel.h"
#include "ZORPTextCtrlFactory.h"
#include "ZORPTextCtrlFactory_MSW.h"
#include "text/ZORPEncodings.h"
#include "ZORPTextCtrlImpl.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/fileconf.h>
#include <wx/frame.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The length is passed on its own, so a zero byte does not cut the text short. It suits strings
// that hold one byte in each character, as the control's values do here when they are compared
// with UTF-8 literals.
std::string ReplaceAllAgreeBytes(const wxString& s) { return std::string(s.To8BitData().data(), s.length()); }

// The tables fill this by position in brace lists, so a field added or moved here shifts the
// values of every case.
struct ReplaceAllCase {
    const char* name;
    std::string text;  // a file's bytes (load) or UTF-8 text for SetValue
    bool load;
    // Positions count UTF-16 units over the whole text, line breaks included: in "ab 1\r\nab 2 ab"
    // position 8 lies behind the "ab" of the second line.
    long selFrom, selTo;  // the selection when the dialog opens (equal: the caret)
    int findNextFirst;    // Find Next clicks before Replace All
    const char* find;     // as typed, UTF-8
    const char* replace;
    bool matchCase, wholeWord;
    long autoLine;         // line of the auto-insertion point, -1 none
    bool readOnly;
    // An expected text pins the result itself; without one a mistake made alike by all three runs
    // would pass.
    const char* expected;  // the text after Replace All; nullptr: only both controls compared
};

// What a control shows after Replace All and along its undo and redo.
struct ReplaceAllTranscript {
    std::string after;
    long anchor = -1, caret = -1, autoPoint = -1;
    std::vector<long> lineStarts;
    // Entries have the form State builds, the text, a '|' and the caret, and ExpectSameSteps takes
    // them apart again.
    std::vector<std::string> undone, redone;  // text and caret after each step
    std::string lastMessage;
};

// Run plays one case on a new control and records what it leaves; Check plays it three times and
// compares the records. Nothing is carried from one run to the next but the frame, the directory
// and the configuration.
class ReplaceAllAgree : public ::testing::Test {
protected:
    // The size limit and the two search flags are global and outlive a test. The flags are kept
    // here and put back in TearDown, so the boxes a case sets in the dialog cannot change what
    // other tests find.
    void SetUp() override {
        ZORPTextResetSizeLimit();
        zorptest::ModalAnswerer::Get().Reset();
        frame = new wxFrame(nullptr, wxID_ANY, "t", wxDefaultPosition, wxSize(600, 400));
        frame->Show();
        matchCase = wxTextEditorModel::s_matchCase;
        wholeWord = wxTextEditorModel::s_wholeWord;
    }
    void TearDown() override {
        frame->Destroy();
        wxTextEditorModel::s_matchCase = matchCase;
        wxTextEditorModel::s_wholeWord = wholeWord;
        ZORPTextResetSizeLimit();
    }

    // The caret comes last and is digits only, so the last '|' is the separator even where the
    // text holds a '|' of its own.
    static std::string State(ZORPTextCtrl* ctrl) {
        return ReplaceAllAgreeBytes(ctrl->GetValue(false, false)) + "|" + std::to_string(ctrl->GetInsertionPoint());
    }

    // byClicks: Replace clicked until the search ends, instead of Replace All.
    ReplaceAllTranscript Run(ZORPTextCtrlFactory& factory, const ReplaceAllCase& c, bool byClicks = false) {
        ReplaceAllTranscript t;
        std::unique_ptr<ZORPTextCtrl> ctrl(factory.Create(nullptr, nullptr, nullptr, &config, frame, wxID_ANY, "",
                                                          wxDefaultPosition, wxDefaultSize, 0));
        if (c.load) {
            const std::string path = dir.Join("job.zorp");
            // The stream is a temporary that closes at the end of this statement, so the file is
            // complete before LoadFile reads it.
            std::ofstream(path, std::ios::binary) << c.text;
            EXPECT_TRUE(ctrl->LoadFile(path));
        } else {
            // The encoding must be set before the value, because the string handed over holds raw
            // UTF-8 bytes, one in each character.
            ctrl->SetCharEncoding(CodePageToEncodingIndex(65001));
            ctrl->SetValue(wxString::From8BitData(c.text.data(), c.text.size()), true);
        }
        // Read back from the control instead of taken from c.text, since this is the form the undo
        // loop compares with.
        const std::string before = ReplaceAllAgreeBytes(ctrl->GetValue(false, false));
        if (c.autoLine >= 0) ctrl->SetAutoInsertionPoint(ctrl->XYToPosition(0, c.autoLine));
        ctrl->SetSelection(c.selFrom, c.selTo);
        if (c.readOnly) ctrl->SetEditable(false);
        zorptest::ModalAnswerer& answers = zorptest::ModalAnswerer::Get();
        answers.Reset();
        // The answer is queued before the dialog opens, because PresentReplaceDialog returns only
        // once the dialog is closed. The lambda refers to locals of Run, which are still alive
        // during that call.
        answers.Expect([&](wxDialog* d) {
            auto* dlg = dynamic_cast<wxFindTextDialog*>(d);
            // A dialog of another kind, or one without a field for the replacement, is cancelled
            // before its missing controls are used.
            if (!dlg || !dlg->GetReplaceCombo()) return int(wxID_CANCEL);
            dlg->GetFindCombo()->SetValue(wxString::FromUTF8(c.find));
            dlg->GetReplaceCombo()->SetValue(wxString::FromUTF8(c.replace));
            dlg->GetWholeWordBox()->SetValue(c.wholeWord);
            dlg->GetMatchCaseBox()->SetValue(c.matchCase);
            // The clicks go straight to the dialog's handler, so each one is fully handled before
            // ProcessEvent returns and no event loop has to run in between.
            wxCommandEvent next(wxEVT_BUTTON, ID_FIND_NEXT);
            for (int i = 0; i < c.findNextFirst; ++i) dlg->GetEventHandler()->ProcessEvent(next);
            // Queued only after the Find Next clicks, so that it is there for the message that
            // ends the replacing. The click loop below also takes its disappearance as the sign to
            // stop.
            answers.Expect(wxID_OK);  // "Finished searching for string."
            if (byClicks) {
                wxCommandEvent replace(wxEVT_BUTTON, ID_FIND_REPLACE);
                // The number of clicks is not known beforehand: the loop runs until the closing
                // message has used up the queued answer. If it never comes, the cap of 5000 ends
                // the loop and the check of Pending after the dialog fails.
                for (int i = 0; i < 5000 && answers.Pending() > 0; ++i) dlg->GetEventHandler()->ProcessEvent(replace);
            } else {
                wxCommandEvent all(wxEVT_BUTTON, ID_FIND_REPLACE_ALL);
                dlg->GetEventHandler()->ProcessEvent(all);
            }
            return int(wxID_CANCEL);
        });
        ctrl->PresentReplaceDialog();
        EXPECT_EQ(answers.Pending(), 0u);
        if (!answers.Seen().empty()) t.lastMessage = answers.Seen().back().message.utf8_string();

        t.after = ReplaceAllAgreeBytes(ctrl->GetValue(false, false));
        ctrl->GetSelection(&t.anchor, &t.caret);
        t.autoPoint = ctrl->GetAutoInsertionPoint();
        // Asked right after the replacing and before any undo, so line starts left over from the
        // old text would show up here.
        for (long line = 0; line < ctrl->GetNumberOfLines(); ++line) t.lineStarts.push_back(ctrl->XYToPosition(0, line));
        if (c.readOnly) ctrl->SetEditable(true);
        // Back to the text before, one step after the other, and forward again.
        for (int guard = 0; ReplaceAllAgreeBytes(ctrl->GetValue(false, false)) != before && guard < 5000; ++guard) {
            // The steps are counted by going back until the old text is reached, not by a number
            // known beforehand. A text that was not changed gives no steps at all, and a history
            // that ends too early leaves the loop here and fails the comparison below.
            if (!ctrl->CanUndo()) break;
            ctrl->Undo();
            t.undone.push_back(State(ctrl.get()));
        }
        EXPECT_EQ(ReplaceAllAgreeBytes(ctrl->GetValue(false, false)), before);
        // Exactly as many steps forward as were taken back must lead to the text after the
        // replacing again.
        for (size_t i = 0; i < t.undone.size(); ++i) {
            ctrl->Redo();
            t.redone.push_back(State(ctrl.get()));
        }
        EXPECT_EQ(ReplaceAllAgreeBytes(ctrl->GetValue(false, false)), t.after);
        return t;
    }

    // The native control's Replace All is the measure: it is compared with clicks on the same
    // control in everything recorded, then with the own control in all but the closing message and
    // the carets along undo and redo.
    void Check(const ReplaceAllCase& c) {
        SCOPED_TRACE(c.name);
        ZORPTextCtrlFactory_QRN ownFactory;
        ZORPTextCtrlFactory_MSW nativeFactory;
        const ReplaceAllTranscript native = Run(nativeFactory, c);
        const ReplaceAllTranscript clicked = Run(nativeFactory, c, true);
        const ReplaceAllTranscript own = Run(ownFactory, c);
        if (c.expected) {
            EXPECT_EQ(native.after, c.expected);
        }
        EXPECT_EQ(native.after, clicked.after);
        EXPECT_EQ(native.anchor, clicked.anchor);
        EXPECT_EQ(native.caret, clicked.caret);
        EXPECT_EQ(native.autoPoint, clicked.autoPoint);
        EXPECT_EQ(native.lineStarts, clicked.lineStarts);
        EXPECT_EQ(native.lastMessage, clicked.lastMessage);
        ExpectSameSteps(native.undone, clicked.undone, true);
        ExpectSameSteps(native.redone, clicked.redone, true);
        // The own control puts the caret elsewhere after an undo.
        EXPECT_EQ(native.after, own.after);
        EXPECT_EQ(native.anchor, own.anchor);
        EXPECT_EQ(native.caret, own.caret);
        EXPECT_EQ(native.autoPoint, own.autoPoint);
        EXPECT_EQ(native.lineStarts, own.lineStarts);
        ExpectSameSteps(native.undone, own.undone, false);
        ExpectSameSteps(native.redone, own.redone, false);
    }

    // The first step that differs, not the whole of every text.
    static void ExpectSameSteps(const std::vector<std::string>& a, const std::vector<std::string>& b,
                                bool withCaret) {
        EXPECT_EQ(a.size(), b.size());
        // A different number of steps is reported above without ending the comparison, so the loop
        // may go only as far as the shorter list.
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            const std::string x = withCaret ? a[i] : a[i].substr(0, a[i].rfind('|'));
            const std::string y = withCaret ? b[i] : b[i].substr(0, b[i].rfind('|'));
            if (x == y) continue;
            // The form of mismatch with both ends stops at the shorter string, so the offset is
            // never past either end and both substr calls are valid. For "ab|2" and "ab|3" it is
            // 3.
            const size_t at = std::mismatch(x.begin(), x.end(), y.begin(), y.end()).first - x.begin();
            ADD_FAILURE() << "step " << i << " differs at byte " << at << ": \"" << x.substr(at, 40) << "\" vs \""
                          << y.substr(at, 40) << "\"";
            // One edit gone wrong usually spoils the steps that follow too, so only the first
            // difference is reported.
            return;
        }
    }

    // Must stay declared before config, whose initialiser calls dir.Join. Members are destroyed in
    // reverse order, so config can still write its file while the directory object exists.
    zorptest::TempDir dir;
    wxFileConfig config{"t", "t", dir.Join("t.ini"), "", wxCONFIG_USE_LOCAL_FILE};
    wxFrame* frame = nullptr;
    bool matchCase = true, wholeWord = false;
};

TEST_F(ReplaceAllAgree, ResultUndoAndRedoTable) {
    // The job's bytes are Shift_JIS while the search and replacement texts are given in UTF-8, so
    // they match only after conversion. The second byte of \x95\x5C equals a backslash, and a real
    // one follows it.
    const std::string sjis = "%! ENCODING='SHIFT-JIS'\r\n";
    // Replacing runs from the caret to the end, then from the start. In "aab" with the caret at 1,
    // the "ab" at 1 becomes "b"; the second pass then finds "ab" at 0, made of the first "a" and
    // that "b", and leaves "b". In "abcabc" the forward pass removes the match at 3 and the second
    // one the match at 0, which spans the caret. In "aaaa" a replacement is not searched again at
    // once, so "aa" remains and not "a".
    const ReplaceAllCase cases[] = {
        {"matches at the text's start and end", "FOO mid FOO\r\nFOO\r\n", false, 0, 0, 0, "FOO", "BARBAZ", true,
         false, -1, false, "BARBAZ mid BARBAZ\r\nBARBAZ\r\n"},
        {"caret in the middle: forward, then from the start", "ab 1\r\nab 2 ab\r\nab 3\r\n", false, 8, 8, 0, "ab",
         "xyz", true, false, 1, false, "xyz 1\r\nxyz 2 xyz\r\nxyz 3\r\n"},
        {"overlapping matches", "aaaa\r\naaa\r\n", false, 0, 0, 0, "aa", "a", true, false, -1, false,
         "aa\r\naa\r\n"},
        {"the wrapped search meets a replacement at the find start", "aab\r\n", false, 1, 1, 0, "ab", "b", true,
         false, -1, false, "b\r\n"},
        {"the find start inside a removed match", "abcabc\r\n", false, 1, 1, 0, "abc", "", true, false, -1, false,
         "\r\n"},
        {"the replacement holds the search text", "cat dog cat\r\ncat\r\n", false, 5, 5, 0, "cat", "concat", true,
         false, -1, false, "concat dog concat\r\nconcat\r\n"},
        {"a selection that is no match is replaced first", "dog cat yy cat\r\n", false, 0, 3, 0, "cat", "Cat", false,
         false, -1, false, nullptr},
        {"Find Next wrapped before Replace All", "ab 1\r\nab 2\r\nab 3\r\n", false, 6, 6, 3, "ab", "Z", true, false,
         -1, false, nullptr},
        {"whole words", "cat concat cat.\r\n(cat)cat\r\n", false, 0, 0, 0, "cat", "dog", true, true, -1, false,
         nullptr},
        {"case ignored, as the own control compares", "Stra\xC3\x9F" "e STRASSE stra\xC3\x9F" "e\r\n", false, 0, 0, 0,
         "STRA", "x", false, false, -1, false, "x\xC3\x9F" "e xSSE x\xC3\x9F" "e\r\n"},
        {"case ignored beyond Latin-1",
         "\xCE\xA3\xCE\xAF\xCF\x83\xCF\x85 \xCE\xA3\xCE\x8A\xCE\xA3 \xCF\x83\xCE\xAF\xCF\x83\r\n", false, 0, 0, 0,
         "\xCF\x83\xCE\xAF", "x", false, false, -1, false, nullptr},
        {"surrogate pairs around the matches", "\xF0\x9F\x98\x80" "a\xF0\x9F\x98\x80" "a\r\na\r\n", false, 3, 3, 0,
         "a", "\xF0\x9F\x98\x82", true, false, 1, false, nullptr},
        {"nothing found", "none here\r\n", false, 0, 0, 0, "zz", "y", true, false, -1, false, "none here\r\n"},
        {"a Shift_JIS job", sjis + "\x82\xA0 x \x82\xA0\x82\xA2\r\n\x95\x5C\x5C \x82\xA0\r\n", true, 0, 0, 0,
         "\xE3\x81\x82", "\xE7\xA4\xBA\xE3\x81\x84", true, false, 1, false,
         nullptr},
        {"a job without a final line break", "%!\r\nx y x", true, 0, 0, 0, "x", "zz", true, false, -1, false,
         nullptr},
        {"a read-only job", "%!\r\nx y x\r\n", true, 0, 0, 0, "x", "zz", true, false, -1, true, nullptr},
    };
    for (const ReplaceAllCase& c : cases) Check(c);
}

// Many lines, the caret half-way down: the forward pass and the one from the
// start each replace dozens of matches, with the auto-insertion point below.
TEST_F(ReplaceAllAgree, ManyLinesBothPasses) {
    std::string text, expected;
    for (int i = 0; i < 240; ++i) {
        const std::string n = std::to_string(i);
        // The replacement "Foo!" itself matches "foo" when case is ignored, so a pass that met its
        // own replacements would add further exclamation marks.
        text += i % 3 == 0 ? "line " + n + ": FOO bar foo\r\n" : "line " + n + ": nothing\r\n";
        expected += i % 3 == 0 ? "line " + n + ": Foo! bar Foo!\r\n" : "line " + n + ": nothing\r\n";
    }
    const ReplaceAllCase c{"many lines", text, false, 2200, 2200, 0, "foo", "Foo!", false, false, 180, false,
                           nullptr};
    Check(c);
    ZORPTextCtrlFactory_MSW nativeFactory;
    const ReplaceAllTranscript t = Run(nativeFactory, c);
    EXPECT_EQ(t.after, expected);
    // 80 of the 240 lines have a number divisible by 3 and each holds two matches, which makes
    // 160: every match remains an undo step of its own, although the control is edited once for a
    // whole pass.
    EXPECT_EQ(t.undone.size(), 160u);
}

}  // namespace
