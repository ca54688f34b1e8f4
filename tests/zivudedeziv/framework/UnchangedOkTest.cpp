// Whole edit requests answered with OK and no change, as the editor's context
// menu runs them, over texts in the code pages 1252, 932 and UTF-8: the
// command comes back as it stood (or in its normal form), strings with
// escapes, strings that run past the line end and double-byte characters
// whose trail byte is a backslash included.
#include <wx/frame.h>
#include <wx/msgdlg.h>

#include "framework/FieldText.h"
#include "ModalAnswerer.h"
#include "framework/MyDialog.h"
#include "core/PopupSeam.h"
#include "SmedTestSupport.h"
#include "core/ZivudEdeziv.h"

namespace {

struct Page {
    const char* system;  // the system code page the test pins
    int codePage;        // the resource's code page
    int encoding;        // the text control's encoding number
};

// U+2400 stands for a NUL byte in the tables.
wxString WithNul(wxString text) {
    text.Replace(wxString(wxUniChar(0x2400)), wxString(wxUniChar(0)));
    return text;
}

const Page kPages[] = {{"1252", 1252, 2}, {"932", 932, 42}, {"65001", 65001, 41}, {"65001", 932, 42}};

class UnchangedOkTest : public SmedTest {
protected:
    void SetUp() override {
        SmedTest::SetUp();
        zorptest::ModalAnswerer::Get().Reset();
        frame = new wxFrame(nullptr, wxID_ANY, "edit");
    }
    void TearDown() override {
        editor.reset();
        frame->Destroy();
        zorptest::Yield();
        zorptest::ModalAnswerer::Get().Reset();
        SmedTest::TearDown();
    }

public:
    // One edit of the command at the "|" in `wide` (the cursor; it is taken
    // out), every dialog answered with OK as it stands; message boxes are
    // recorded in `boxes`. Returns the text afterwards, in the page's bytes.
    wxString Edit(const Page& page, const wxString& wide) {
        const int cursor = wide.Find('|');
        wxString plain = WithNul(wide);
        plain.Remove(size_t(cursor), 1);
        zorptest::EnvOverride system("ZORP_CODEPAGE", page.system);
        for (int i = 0; i < 3; ++i)
            zorptest::ModalAnswerer::Get().Expect([](wxDialog* dlg) {
                if (auto* d = dynamic_cast<MyDialog*>(dlg)) {
                    dlg->Show();
                    wxCommandEvent ok(wxEVT_BUTTON, 5100);
                    d->FindWindow(5100)->GetEventHandler()->ProcessEvent(ok);
                    const bool closed = !dlg->IsShown();
                    dlg->Hide();
                    return closed ? 5100 : 5101;
                }
                // Message boxes say No (no help); other dialogs OK.
                return dynamic_cast<wxMessageDialogBase*>(dlg) ? int(wxID_NO) : 5100;
            });
        if (!editor) editor.reset(ZivudEdezivFactory().Create(nullptr, nullptr, config.get(), frame));
        wxString result;
        wxString source = FieldTextToBytes(plain, page.codePage);
        wxString systemText = FieldTextToBytes(plain, atoi(page.system));
        wxString kind = "mis", sample, info = "rpeinfo -1 -1\n";
        editor->Edit(1, page.encoding, page.codePage, &result, 10, 10, 0, 0, &kind, cursor, &source, &sample, &info,
                     &systemText, nullptr, 1);
        boxes.clear();
        for (const auto& seen : zorptest::ModalAnswerer::Get().Seen())
            if (!seen.message.empty()) boxes.push_back(seen.message);
        zorptest::ModalAnswerer::Get().Reset();
        return result.empty() ? source : result;
    }

    wxFrame* frame = nullptr;
    std::unique_ptr<ZivudEdeziv> editor;
    std::vector<wxString> boxes;
};

struct Case {
    const wchar_t* text;    // "|" marks the cursor
    const wchar_t* result;  // null: the text unchanged
};

// Runs each case over every page that can write its text.
void RunCases(UnchangedOkTest& test, const std::vector<Case>& cases,
              const std::function<wxString(UnchangedOkTest&, const Page&, const wxString&)>& edit) {
    for (const Page& page : kPages) {
        for (const Case& c : cases) {
            const wxString wide = c.text;
            wxString expected = WithNul(c.result ? wxString(c.result) : wide);
            expected.Replace("|", "");
            if (FieldBytesToText(FieldTextToBytes(expected, page.codePage), page.codePage) != expected) continue;
            SCOPED_TRACE(wxString::Format("code page %d, system %s: ", page.codePage, page.system) + wide);
            EXPECT_EQ(edit(test, page, wide), FieldTextToBytes(expected, page.codePage));
        }
    }
}

}  // namespace

// Strings are read as the lexer reads them: an escaped parenthesis neither
// ends nor opens one; nested balanced parentheses stay inside.
TEST_F(UnchangedOkTest, StringsWithEscapesComeBackWhole) {
    const std::vector<Case> cases = {
        {L"(a\\)b) SH 1 2 MO|VETO\n", nullptr},
        {L"(a\\(b) SH 1 2 MO|VETO\n", nullptr},
        {L"(a(b)c) SH 1 2 MO|VETO\n", nullptr},
        {L"(a\\\\) SH 1 2 MO|VETO\n", nullptr},
        {L"/VARb (b\\)c.var) STO|REVAR\n", nullptr},
        {L"(a\\)b) SH [1 -1 0] SET|KERN\n", nullptr},
        {L"(a\\)b) SH /C1 BLACK INDEX|COLOR\n", nullptr},
        {L"(a\\)b) SH DUPLEX|_on\n", nullptr},
        {L"(\u00e9\\)) SH 1 2 MO|VETO\n", nullptr},
    };
    RunCases(*this, cases, [](UnchangedOkTest& t, const Page& p, const wxString& w) {
        const wxString out = t.Edit(p, w);
        EXPECT_TRUE(t.boxes.empty()) << (t.boxes.empty() ? wxString() : t.boxes.front());
        return out;
    });
}

// A string that runs on past the line end: the rest of the line after the
// keyword and the kept text from the next line on do not overlap, and a line
// that begins inside such a string keeps its blanks.
TEST_F(UnchangedOkTest, StringsAcrossLineEndsAreNotDuplicated) {
    const std::vector<Case> cases = {
        {L"/NHE 12 SET|FONT (a\nb) SH\n", nullptr},
        {L"36 36 540 720 FRAME DR|AWB (a\nb) SH\n", nullptr},
        {L"(a\nb  c) SH 1 2 MO|VETO\n", nullptr},
        {L"(a\nb \\) c) SH 1 2 MO|VETO\n", nullptr},
        {L"/NHE 12 SET|FONT (a\r\nb) SH\r\n", nullptr},
    };
    RunCases(*this, cases, [](UnchangedOkTest& t, const Page& p, const wxString& w) { return t.Edit(p, w); });
}

// Double-byte characters whose trail byte is a backslash (Shift_JIS 0x95 0x5C
// and 0x83 0x5C) before and after the cursor: the whole text is read in one
// form, so nothing after the command runs into it. A list of names typed
// back from a field keeps each name whole, letters beyond ASCII included.
TEST_F(UnchangedOkTest, TrailBytesAreNoEscapes) {
    const std::vector<Case> cases = {
        {L"/NHE 12 SET|FONT (\u8868) SH\nX (y) SH\n", nullptr},
        {L"/NHE 12 SET|FONT (\u30bd) SH\nX (y) SH\n", nullptr},
        {L"/VARs (\u8868) SET|VAR\nX (y) SH\n", nullptr},
        {L"(\u8868) S|H\nX (y) SH\n", nullptr},
        {L"36 36 540 720 FRAME DR|AWB (\u30bd) SH\nX (y) SH\n", nullptr},
        {L"(\u8868) SH 1 2 MO|VETO\n(\u30bd) SH\n", nullptr},
        {L"BEGIN|XPD\nBTS /a (\u8868) ETS\nENDXPD\nB\n", nullptr},
        {L"[ (caf\u00e9.jdt) (b.jdt) ] SET|JDT\n", L"[(caf\u00e9.jdt) (b.jdt)] SETJDT\n"},
        // \u30fc: trail byte "[".
        {L"[ (\u8868.jdt) (\u30bd.jdt) (\u30fc.jdt) ] SET|JDT\n", L"[(\u8868.jdt) (\u30bd.jdt) (\u30fc.jdt)] SETJDT\n"},
    };
    RunCases(*this, cases, [](UnchangedOkTest& t, const Page& p, const wxString& w) { return t.Edit(p, w); });
}

// NUL bytes cannot be rebuilt from operands: the edit is refused with the
// parameter message and the text stays as it was.
TEST_F(UnchangedOkTest, NulBytesRefuseTheEdit) {
    const std::vector<Case> cases = {
        {L"10\u2400 20 MO|VETO\n", nullptr},
        {L"x\n10 20 MO|VETO \u2400\n", nullptr},
    };
    RunCases(*this, cases, [](UnchangedOkTest& t, const Page& p, const wxString& w) {
        const wxString out = t.Edit(p, w);
        EXPECT_EQ(t.boxes.size(), 1u);
        if (!t.boxes.empty()) {
            EXPECT_TRUE(t.boxes.front().StartsWith("Error in Command Parameters."));
        }
        return out;
    });
}

// The parameter dialog gives back what it read: names stay names and
// numbers numbers in a list of strings, an empty array stays, and a comment
// inside an array stays there (the dictionary in its one-line form).
TEST_F(UnchangedOkTest, ParameterDictionariesKeepTheirValues) {
    const std::vector<Case> cases = {
        {L"[ /BurstList [ /3DAngle 30 ] ] SET|PARAMS\n", L"[/BurstList [/3DAngle 30]] SETPARAMS\n"},
        {L"[ /BurstList [] ] SET|PARAMS\n", L"[/BurstList []] SETPARAMS\n"},
        {L"[ /LineDash [] /Stack true ] SET|PARAMS\n", L"[/LineDash []  /Stack true] SETPARAMS\n"},
        {L"[ /LineDash [ 1 % one\n 2 ] ] SET|PARAMS\n", L"[/LineDash [1 % one\n 2]] SETPARAMS\n"},
        {L"[ /BurstList [ (\u00e9) % note\n (b) ] ] SET|PARAMS\n", L"[/BurstList [(\u00e9) % note\n(b)]] SETPARAMS\n"},
    };
    RunCases(*this, cases, [](UnchangedOkTest& t, const Page& p, const wxString& w) { return t.Edit(p, w); });

    // An empty colour table is read as such; the dialog's own check refuses
    // it on OK (it needs an entry), so the text stays as it was.
    const wxString text = "[ /ColorTable [] ] SET|PARAMS\n";
    EXPECT_EQ(Edit(kPages[0], text), "[ /ColorTable [] ] SETPARAMS\n");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "ColorTable is checked but has no colors or patterns");
}
