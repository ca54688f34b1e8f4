// Resource objects: the factory's kinds, driver jobs, print lists, text and
// auto-insertion points, caches, sub-resources and the instrumented copy.
#include "EngineFixture.h"
#include "MBCSCodePage.h"
#include "MBCSTokenizer.h"
#include "core/MyMenu.h"
#include "core/TextRightClickHandler.h"
#include "core/ZivudEdeziv.h"
#include "ZORPResourceKinds.h"
#include "ZORPTextCtrlEventHandlerImpl.h"

#include <algorithm>

#include <wx/filefn.h>
#include <wx/log.h>

// Checks single resource objects and the layer's opened job against a service that records what it
// is asked to run. A test writes a file, turns it into a resource with Make or opens it with
// JobOpen, acts on the resource, and compares its text control, flags, paths and files on disk.
// Resources made this way are held in the fixture's list, so they live until the test ends or
// removes them. The global ZORPIDE() state, the config, the dialog answers and wx's log target are
// shared, so a test that changes them sets them up before the action and, where they point at
// local objects, puts them back afterwards.
class Resources : public EngineTest {};

namespace {

// Collects the error messages of wx's log instead of showing them.
class LogCapture : public wxLog {
public:
    // SetActiveTarget returns the target it replaces. That one is kept, not deleted, and put back
    // by the destructor, so a capture should span just the calls under test.
    LogCapture() : m_old(wxLog::SetActiveTarget(this)) {}
    ~LogCapture() override { wxLog::SetActiveTarget(m_old); }
    std::vector<wxString> errors;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override {
        // In wx a lower level is more severe, so this keeps errors and fatal errors and drops
        // warnings and messages.
        if (level <= wxLOG_Error) errors.push_back(msg);
    }

private:
    wxLog* m_old;
};

}  // namespace

// The kind goes in by reference and can come back changed, so both the object's type and the
// returned string are checked. The two may differ: a "mis" file with EPS content gets the EPS type
// but keeps the string "mis".
TEST_F(Resources, FactoryRefinesKindsByNameAndContent) {
    std::string eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n";
    // Neighbouring rows differ in one point. "logo.TIF" becomes an image while "logo.tiff" stays
    // unknown; "master" without an extension or commands becomes a database master, while the
    // extension .frm or an FSHOW in the text keeps it a form.
    struct Case {
        const char* kind;
        std::string name, text;
        int type;             // -1: no object
        const char* typeString;
    } cases[] = {
        {"unk", "logo.TIF", "II*", ZORP_RESOURCE_IMG, "img"},
        {"unk", "logo.tiff", "II*", ZORP_RESOURCE_UNK, "unk"},
        {"seg", "report.pdf", "%PDF", ZORP_RESOURCE_UNK, "unk"},
        {"mis", "dos.mis", std::string("\xC5\xD0\xD3\xC6xxxx", 8), ZORP_RESOURCE_EPS, "mis"},
        {"mis", "e.mis", eps, ZORP_RESOURCE_EPS, "mis"},
        {"mis", "m.mis", "plain data\n", ZORP_RESOURCE_MIS, "mis"},
        {"frm", "master", "no commands here\n", ZORP_RESOURCE_DBM, "dbm"},
        {"frm", "master.frm", "no commands here\n", ZORP_RESOURCE_FRM, "frm"},
        {"frm", "withfshow", "{ } FSHOW\n", ZORP_RESOURCE_FRM, "frm"},
        {"frm", "e.frm", eps, ZORP_RESOURCE_EPS, "frm"},
        {"dat", "d.dat", "x", -1, "dat"},
        {"sub", "s.sub", "x", -1, "sub"},
        {"acc", "a.acc", "x", -1, "acc"},
        {"jtk", "t.jtk", "x", ZORP_RESOURCE_JTK, "jtk"},
    };
    for (const Case& c : cases) {
        std::string path = Write(c.name, c.text);
        // A fresh string for each case, because the factory may overwrite it.
        wxString type = c.kind;
        std::unique_ptr<ZORPResource> r(CreateZORPResource(window, layer.get(), config.get(), nullptr, type, path));
        if (c.type < 0) {
            // For these kinds the returned string is not compared; the row's last column is
            // unused.
            EXPECT_EQ(nullptr, r) << c.name;
            continue;
        }
        ASSERT_NE(nullptr, r) << c.name;
        EXPECT_EQ(c.type, r->GetType()) << c.name;
        EXPECT_EQ(c.typeString, type) << c.name;
    }
    // A form file that cannot be read gives no object.
    wxString type = "frm";
    // The file "none.frm" was not written, so there is no content to judge the form by.
    EXPECT_EQ(nullptr, CreateZORPResource(window, layer.get(), config.get(), nullptr, type, files.Join("none.frm")));
}

TEST_F(Resources, TextControlsOnlyForTextKinds) {
    std::string job = Write("job.ps", "%!\n1 1 MOVETO\n");
    // The opened job gets a text control although its kind is "unk"; the next two resources show
    // that the kind alone does not give one, while the name "x.tmp" does.
    layer->JobOpen(window, job, "unk", 0);
    EXPECT_NE(nullptr, layer->GetCurrentResource()->GetTextCtrl());
    ZORPResource* other = Make("unk", Write("other.ps", "1 1 MOVETO\n"));
    EXPECT_EQ(nullptr, other->GetTextCtrl());
    EXPECT_NE(nullptr, Make("unk", Write("x.tmp", "1 1 MOVETO\n"))->GetTextCtrl());
    ZORPResource* image = Make("img", Write("i.img", "II*"));
    EXPECT_EQ(nullptr, image->GetTextCtrl());
    EXPECT_EQ(nullptr, image->GetWindow());
    EXPECT_FALSE(wxFileExists(image->GetInstrumentedPath()));
    // With no text to write, Save has nothing to do and reports success.
    EXPECT_TRUE(image->Save());
    // Loading the text during construction is no change.
    ZORPResource* seg = Make("seg", Write("s.seg", "1 1 MOVETO\n"));
    EXPECT_FALSE(seg->m_touched);
    EXPECT_FALSE(seg->m_modified);
    EXPECT_TRUE(wxFileExists(seg->GetInstrumentedPath()));
}

// These kinds cannot run as a job of their own, so Execute sends the service a small generated job
// that shows the file, and names the resource itself as the target. Brackets in a name are escaped
// for the PostScript string: a(1).seg becomes (a\(1\).seg).
TEST_F(Resources, DriverKindsRunThemselves) {
    struct Case {
        const char* kind;
        const char* name;
        const char* job;
    } cases[] = {
        {"seg", "a(1).seg", "%!\nQMF\n(a\\(1\\).seg) true SHOWRES\n"},
        {"frm", "f.frm", "%!\nQMF\n(f.frm) false SHOWRES\n"},
        {"eps", "e.eps", "%!\nQMF\n(e.eps) true SHOWRES\n"},
        {"fnt", "f.pfa", "%!\nQMF\n(f.pfa) SHOWFONT\n"},
        {"img", "i.tif", "%!\nQMF ORITL PORT 0 0 MOVETO (i.tif) CACHE 1 0 0 SCALL PAGEBRK\n"},
    };
    for (const Case& c : cases) {
        ZORPResource* r = Make(c.kind, Write(c.name, "{ } FSHOW\n"));
        ASSERT_NE(nullptr, r) << c.name;
        ZORPResource* target = nullptr;
        // The recorder collects over the whole test, so it is emptied before each run to make the
        // count of 1 meaningful.
        service.codes.clear();
        r->Execute(&service, nullptr, &target, 7);
        ASSERT_EQ(1u, service.codes.size()) << c.name;
        EXPECT_EQ(c.job, service.codes[0]);
        EXPECT_EQ(1, service.page);  // the page argument is not used
        EXPECT_EQ(r, target);
        EXPECT_EQ(r, r->GetExecuteTarget(nullptr));
    }
}

// A "mis" resource has no page of its own to show, so Execute runs the main job instead and
// returns that job as the target. The page number 4 is passed on, and the file run is the job's
// instrumented copy, not its source.
TEST_F(Resources, JobLikeKindsRunTheMainJob) {
    std::string job = Write("job.ps", "%!\n1 1 MOVETO\n");
    layer->JobOpen(window, job, "unk", 0);
    ZORPResource* main = layer->GetCurrentResource();
    ZORPResource* mis = Make("mis", Write("m.mis", "data\n"));
    ZORPResource* target = nullptr;
    // Leaves out runs recorded while the job was opened.
    service.runs.clear();
    mis->Execute(&service, main, &target, 4);
    EXPECT_EQ(main, target);
    ASSERT_EQ(1u, service.runs.size());
    EXPECT_EQ("file " + root.InstFolder() + "/job.ps 4", service.runs[0]);
}

TEST_F(Resources, PrintListsOfSegmentsAndFonts) {
    std::string form = Write("f.frm", "{ } FSHOW\n"), image = Write("i.img", "II*");
    // Set before the job is opened. The "enc" line is where the encoding entry at the end of both
    // print lists comes from.
    service.backChannel = wxString::FromUTF8("frm " + form + "\nimg " + image + "\nenc cp1252\n");
    std::string job = Write("job.ps", "%!\n1 1 MOVETO\n");
    layer->JobOpen(window, job, "unk", 0);
    ZORPResource* seg = Make("seg", Write("s.seg", "1 1 MOVETO\n"));
    // The form is named twice but counted once, so the list has 2 entries, in the order of first
    // mention.
    seg->SetSubResourceList(wxString::FromUTF8("frm " + form + "\nimg " + image + "\nfrm " + form + "\n"));
    ASSERT_EQ(2u, seg->GetSubResourceList()->size());
    RecordingPrinter printer;
    seg->Print(nullptr, &service, &printer);
    ASSERT_EQ(1u, printer.lists.size());
    // The generated driver job comes first, then the segment itself, listed as "mis", then its
    // sub-resources and last the encoding.
    wxString expected = "unk|" + root.TempFolder() + "/_SCALL.tmp,1,1,mis|" + files.Join("s.seg") + ",frm|" + form +
                        ",img|" + image + ",enc|cp1252";
    EXPECT_EQ(expected, printer.lists[0]);
    // The driver is a real file in the temporary folder, and it calls the segment by its bare
    // name, not by its path.
    EXPECT_EQ("%!\nQMF ORITL PORT 0 0 MOVETO (s.seg) CACHE 1 0 0 SCALL PAGEBRK\n",
              zorptest::ReadFile(root.TempFolder() + "/_SCALL.tmp"));

    // The font's entry carries these two numbers, current page and then page count, as ",3,9". It
    // needs no driver file.
    service.currentPage = 3;
    service.pageCount = 9;
    ZORPResource* font = Make("fnt", Write("f.pfb", "x"));
    font->Print(nullptr, &service, &printer);
    EXPECT_EQ("fnt|" + files.Join("f.pfb") + ",3,9,enc|cp1252", printer.lists.back());
}

TEST_F(Resources, SetValueMovesTheAutoInsertionPoint) {
    // The point is a line mark: it stands at the start of its line.
    ZORPResource* seg = Make("seg", Write("s.seg", "line0\nline1\nline2\n"));
    ZORPTextCtrl* ctrl = seg->GetTextCtrl();
    // Position 6 is the start of "line1", since "line0" and its newline take 6 characters. The new
    // text puts the 5 characters of "XXXX" and a newline in front, so the point has to move to 6 +
    // 5 = 11 to stay with its line.
    ctrl->SetAutoInsertionPoint(6);
    seg->SetValue(wxString("XXXX\nline0\nline1\nline2\n"));
    EXPECT_EQ(11, ctrl->GetAutoInsertionPoint());
    EXPECT_TRUE(seg->m_touched);
    EXPECT_TRUE(seg->m_modified);
    // -1 stands for no point, and a new text must not create one.
    ctrl->SetAutoInsertionPoint(-1);
    seg->SetValue(wxString("short\n"));
    EXPECT_EQ(-1, ctrl->GetAutoInsertionPoint());
}

TEST_F(Resources, AutoInsertionPointsByKind) {
    ZORPResource* form = Make("frm", Write("a.frm", "{\n1 1 MOVETO\n} FSHOW\n"));
    EXPECT_EQ(13, form->GetTextCtrl()->GetAutoInsertionPoint());  // the last "}"
    // Without a brace to insert before, the point falls back to the start of the line before the
    // last one the control counts.
    ZORPResource* noBrace = Make("frm", Write("b.frm", "FSHOW\nline two\nlast\n"));
    EXPECT_EQ(noBrace->GetTextCtrl()->XYToPosition(0, noBrace->GetTextCtrl()->GetNumberOfLines() - 2),
              noBrace->GetTextCtrl()->GetAutoInsertionPoint());
    std::string job = Write("job.ps", "%!\n1 1 MOVETO\nPAGEBRK\n2 2 MOVETO\nPAGEBRK\n");
    layer->JobOpen(window, job, "unk", 0);
    EXPECT_EQ(14, layer->GetCurrentResource()->GetTextCtrl()->GetAutoInsertionPoint());  // first PAGEBRK
    // STARTDBM turns the rest of the file into data, so there is no point even though a PAGEBRK
    // follows.
    std::string data = Write("data.ps", "%!\nSTARTDBM\nPAGEBRK\n");
    layer->JobOpen(window, data, "unk", 0);
    EXPECT_EQ(-1, layer->GetCurrentResource()->GetTextCtrl()->GetAutoInsertionPoint());
}

// A job's point found in the control's text (the word searched, only the
// lines up to it tokenized) is the one the whole text tokenized gives.
TEST_F(Resources, JobAutoInsertionPointMatchesTheWholeTextTokenized) {
    // The point from the whole text: no point with data commands, else the
    // first PAGEBRK keyword, else the start of the line before the last.
    auto wholeText = [](ZORPTextCtrl* ctrl) -> long {
        const wxString text = ctrl->GetValue(false, false);
        // -2 marks "no point expected" and cannot be mistaken for a position. The search is for
        // the bare characters, so a data command inside a string, as in "(STARTXML)", counts too.
        for (const char* data : {"STARTLM", "STARTDBM", "STARTXML", "STARTTPM"})
            if (text.Contains(data)) return -2;
        ZORPTokenIterator tokens(text, 0xffffff, nullptr);
        // Only a keyword token will do: a PAGEBRK in a comment, in a string or as part of a longer
        // word is passed over. The token's start is then converted to an index in the control's
        // code page, because bytes and characters differ in multi-byte text.
        for (const ZORPToken& token : tokens.GetTokens())
            if (token.GetType() == ZORPToken::KEYWORD && token.GetLexemeBytes() == "PAGEBRK")
                return MBCS_Tokenizer(text, CodePageToEncodingType(ctrl->GetCodePage()), -1)
                    .GetTokenIndex(token.GetStartPos());
        // The max keeps the line number from going negative when the text has a single line.
        return ctrl->XYToPosition(0, std::max(0, ctrl->GetNumberOfLines() - 2));
    };
    std::string longJob = "%!\r\n";
    // 2000 comments mention PAGEBRK before the first real one, so a search that stopped at the
    // first hit of the word would give a point far too early.
    for (int i = 0; i < 2000; ++i) longJob += "(Stra\xDF" "e " + std::to_string(i) + ") SHL % PAGEBRK later\r\n";
    // The first PAGEBRK here is inside a string that runs over a line end; the one after MOVETO is
    // the first keyword.
    longJob += "(PAGEBRK\r\n) SH\r\n1 1 MOVETO PAGEBRK\r\nPAGEBRK\r\n";
    // Multi-byte jobs: the column counts characters. Shift_JIS trail bytes
    // 0x5C ('\\') and 0x50 ('P') are parts of characters, read in the job's
    // code page whatever the system's.
    std::string longSjis = "%!ZORP encoding='Shift_JIS'\r\n";
    for (int i = 0; i < 500; ++i) longSjis += "(\x93\xFA\x96\x7B " + std::to_string(i) + ") SH % PAGEBRK\r\n";
    longSjis += "(\x83\x5C\x83\x50) SH (\x93\xFA) SH PAGEBRK\r\nPAGEBRK\r\n";
    std::string longUtf8 = "%!ZORP encoding='UTF-8'\n";
    for (int i = 0; i < 500; ++i) longUtf8 += "(\xE6\x97\xA5\xE6\x9C\xAC " + std::to_string(i) + ") SH (PAGEBRK)\n";
    longUtf8 += "(\xE8\xA1\xA8\xF0\x9F\x98\x80) SH PAGEBRK\n";
    // One row shows why the code page matters: in "(\x83\x5C) SH PAGEBRK" the byte 0x5C is half of
    // a character. Taken for a backslash, it would escape the closing bracket, leave the string
    // open up to the ")" on the next line, and move the point to the second PAGEBRK.
    const std::string cases[] = {
        "%!\n1 1 MOVETO\nPAGEBRK\n2 2 MOVETO\nPAGEBRK\n",
        "%! % PAGEBRK here\n(PAGEBRK) SH\n/PAGEBRK\nPAGEBRKX\nXPAGEBRK\n1 1 MOVETO PAGEBRK\nend\n",
        "%!\r\n(\xAB\xE9t\xE9\xBB) SH\r\n(a\r\nPAGEBRK)\r\nPAGEBRK\r\nlast\r\n",
        "%!\r\nno page break\r\nhere\r\nlast\r\n",
        "%!\nPAGEBRK\nSTARTLM\n",
        "%!\n(STARTXML)\nPAGEBRK\n",
        // Other words that begin like the data commands, before one and alone.
        "%!\n(STARTING) SH\nPAGEBRK\n(x) STARTTPM\n",
        "%!\n(START) SH STARTX\nPAGEBRK\n",
        "%!\nSTARTDBM\n(STARTLM)\nPAGEBRK\n",
        longJob,
        "%!ZORP encoding='UTF-8'\n(\xC3\xA9t\xC3\xA9)\nPAGEBRK\n",
        "%!ZORP encoding='UTF-8'\r\n(\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E) SH PAGEBRK\r\nlast\r\n",
        "%!ZORP encoding='UTF-8'\n(\xE6\x97\xA5 STARTLM)\nPAGEBRK\n",
        "%!ZORP encoding='Shift_JIS'\r\n(\x93\xFA\x96\x7B\x8C\xEA) SH PAGEBRK\r\nlast\r\n",
        "%!ZORP encoding='Shift_JIS'\r\n(\x83\x5C) SH PAGEBRK\r\n) \x83\x50 PAGEBRK\r\nlast\r\n",
        "%!ZORP encoding='Shift_JIS'\n\x82\xA0 no page break\nlast\n",
        longSjis,
        longUtf8,
    };
    int n = 0;
    for (const std::string& job : cases) {
        SCOPED_TRACE(job.substr(0, 50));
        layer->JobOpen(window, Write("job" + std::to_string(++n) + ".ps", job), "unk", 0);
        ZORPTextCtrl* ctrl = layer->GetCurrentResource() ? layer->GetCurrentResource()->GetTextCtrl() : nullptr;
        ASSERT_TRUE(ctrl);
        // Read before the expected point is set below, since that overwrites the mark in the same
        // control.
        const long found = ctrl->GetAutoInsertionPoint();
        const long expected = wholeText(ctrl);
        if (expected == -2) {
            EXPECT_EQ(-1, found);
            continue;
        }
        // The point is a line mark: compare it as the control keeps it.
        ctrl->SetAutoInsertionPoint(expected);
        EXPECT_EQ(ctrl->GetAutoInsertionPoint(), found);
        // Rules out agreement by accident, with no mark in either reading.
        EXPECT_GE(found, 0);
    }
}

TEST_F(Resources, AutoInsertWithoutZivudEdeziv) {
    // 199 letters and a newline put the start of "last" at 200, where the point is set. The
    // inserted line is 39 letters and a newline, so the point ends at 200 + 40 = 240, behind the
    // new text, and the next insertion would follow it.
    std::string text(199, 'a');
    text += "\nlast\n";
    ZORPResource* seg = Make("seg", Write("s.seg", text));
    ZORPTextCtrl* ctrl = seg->GetTextCtrl();
    ctrl->SetAutoInsertionPoint(200);
    ctrl->SetInsertionPoint(5);
    seg->AutoInsert(wxString(std::string(39, 'x') + "\n"), 0, wxPoint(), false);
    EXPECT_EQ(240, ctrl->GetAutoInsertionPoint());
    // The user's caret, which stands before the insertion, is left alone.
    EXPECT_EQ(5, ctrl->GetInsertionPoint());
    EXPECT_TRUE(seg->m_modified);
    EXPECT_EQ(std::string(199, 'a') + "\n" + std::string(39, 'x') + "\nlast\n",
              std::string(ctrl->GetValue(false, false).To8BitData()));
    // Without a ZivudEdeziv an edit does nothing and reports -1.
    EXPECT_EQ(-1, seg->DoZivudEdeziv(0, wxPoint(), true, ""));

    // An insertion whose command edit is cancelled (here: no ZivudEdeziv)
    // is taken back, and an unchanged resource is not left to be saved.
    ZORPResource* fresh = Make("seg", Write("t.seg", text));
    fresh->GetTextCtrl()->SetAutoInsertionPoint(200);
    // Fatal, because the check that the flag is still clear afterwards would mean nothing if it
    // were set already.
    ASSERT_FALSE(fresh->m_modified);
    fresh->AutoInsert("10 20 MOVETO ( ) SCALL\n", 15, wxPoint(), true);
    EXPECT_EQ(text, std::string(fresh->GetTextCtrl()->GetValue(false, false).To8BitData()));
    EXPECT_EQ(200, fresh->GetTextCtrl()->GetAutoInsertionPoint());
    EXPECT_FALSE(fresh->m_modified);
    // A resource changed before stays changed.
    seg->AutoInsert("10 20 MOVETO ( ) SCALL\n", 15, wxPoint(), true);
    EXPECT_TRUE(seg->m_modified);
}

// A command-dialog edit through the real component and the real text control:
// the text is what setting the whole new text gave, one undo step takes it
// back and one redo brings it again, the caret goes to the edit's result and
// the lines on screen stay.
TEST_F(Resources, DialogEditSplicesTheCommandAsTheWholeTextWouldBe) {
    // Stands for a user who accepts the dialog with 20 in place of 10. The replacement starts at
    // the cursor less its column, which is the start of the command's line.
    MyMenu::SetBuilderStandIn([](MyMenu& r, const MyMenu::BuilderCall&) {
        r.m_commandText = "20 SETLFI";
        r.m_replaceStart = r.m_cursorPos - r.m_column;
        return true;
    });
    // No render program for the dialogs' samples: the dialog is stood in for.
    TextRightClickHandler::SetRenderClientMaker(nullptr);
    // The global pointer does not own the editor. It has to be cleared before this local object is
    // destroyed at the end of the test.
    std::unique_ptr<ZivudEdeziv> editor(ZivudEdezivFactory().Create(nullptr, nullptr, config.get(), window));
    ZORPIDE().zivudEdeziv = editor.get();
    // The window needs a real size and must be shown, so that scroll positions mean something; it
    // is kept low so that the 300 lines do not fit.
    window->SetSize(600, 300);
    window->Show();
    const struct {
        const char* name;
        const char* head;
        const char* lineEnd;
    } cases[] = {{"ascii, LF", "%!\n", "\n"}, {"UTF-8, CR LF", "%! ENCODING='UTF-8'\r\n(\xC3\xA9\xE3\x81\x82) SH\r\n", "\r\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.head;
        for (int i = 0; i < 300; ++i) text += "100 " + std::to_string(i) + " MOVETO" + c.lineEnd + (i == 200 ? std::string("10 SETLFI") + c.lineEnd : "");
        ZORPResource* seg = Make("seg", Write("s.seg", text));
        ZORPTextCtrl* ctrl = seg->GetTextCtrl();
        ASSERT_NE(nullptr, ctrl);
        const wxString before = ctrl->GetValue(false, false);
        // Four characters on is between the S and the E of SETLFI, so the edit starts with the
        // caret inside the command, not at its beginning.
        const long caret = ctrl->FindText("10 SETLFI", 0, true, false, false) + 4;
        ctrl->SetInsertionPoint(caret);
        ctrl->SetFirstVisibleLineNumber(190);
        // Read back instead of assuming 190, since the control decides what it can scroll to.
        const int top = ctrl->GetFirstVisibleLineNumber();

        // The whole-text path: the component's whole result set into the control.
        wxString source = ctrl->GetValue(true, false), system = ctrl->GetValue(true, true), whole;
        wxString type = "seg", sample, info = "rpeinfo -1 -1\n";
        // Run first to get the reference: the caret position it returns and the text it produces
        // are what DoZivudEdeziv must match.
        const int wholePos = editor->Edit(ctrl->GetLineEndStyle(), ctrl->GetCharEncoding(), ctrl->GetCodePage(), &whole,
                                          0, 0, 0, 0, &type, int(caret), &source, &sample, &info, &system, nullptr, 1);
        ASSERT_GE(wholePos, 0);
        ctrl->SetValue(whole, true);
        const wxString expected = ctrl->GetValue(false, false);
        // Returns to the starting text, so that both paths edit the same thing; caret and scroll
        // position are then set again because the round trip may have moved them.
        ctrl->Undo();
        ASSERT_EQ(ctrl->GetValue(false, false), before);
        ctrl->SetInsertionPoint(caret);
        ctrl->SetFirstVisibleLineNumber(top);

        EXPECT_EQ(seg->DoZivudEdeziv(caret, wxPoint(), true, ""), wholePos);
        EXPECT_EQ(ctrl->GetValue(false, false), expected);
        // Guards against two paths that agree because neither changed the command.
        EXPECT_TRUE(expected.Contains("\n20 SETLFI"));
        EXPECT_EQ(ctrl->GetInsertionPoint(), wholePos);
        EXPECT_EQ(ctrl->GetFirstVisibleLineNumber(), top);
        // A single Undo has to restore the text in full, so the edit must be one step in the
        // control's history.
        ctrl->Undo();
        EXPECT_EQ(ctrl->GetValue(false, false), before);
        ctrl->Redo();
        EXPECT_EQ(ctrl->GetValue(false, false), expected);
    }
    // Both globals would otherwise outlast this test, the first one pointing at a destroyed
    // editor.
    ZORPIDE().zivudEdeziv = nullptr;
    MyMenu::SetBuilderStandIn(nullptr);
}

// The bytes a ZivudEdeziv edit reads are those the control gives, with the
// guillemets before the data restored or kept as codes, in a single-byte and
// a multi-byte code page.
TEST_F(Resources, ZivudEdezivTextIsTheControlsValue) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"single-byte", "%!\n(\xAB) SH \xAB x \xBB 1\nSTARTDBM\n\xAB data \xBB\n"},
        {"Shift-JIS", "%! ENCODING='SHIFT-JIS'\n(\x82\xA0\xAB) SH \xAB x \xBB \x95\x5C\nSTARTLM\n\xAB \xBB\n"},
        {"no data start", "%!\n\xAB x \xBB SETFONT\n"},
        {"no guillemet (one value for both)", "%!\n(caf\xE9) SH\nSTARTDBM\nx\n"},
        // A large text's only code where its search steps and blocks meet.
        {"a code at a block's end", std::string(4095, ' ') + "\xAB x\n"},
        {"a code at a block's start", std::string(4096, ' ') + "\xAB x\n"},
        {"a code after the last whole step", std::string(9000, ' ') + "x\xAB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZORPTextCtrl* ctrl = Make("seg", Write("g.seg", c.text))->GetTextCtrl();
        ASSERT_NE(nullptr, ctrl);
        // Reads the control's text once in both forms. They differ just where a guillemet stands
        // before the data, so a text without one needs a single value for both.
        const ZORPZivudEdezivText source(*ctrl);
        EXPECT_EQ(source.text, ctrl->GetValue(false, false));
        EXPECT_EQ(source.textWithCodes, ctrl->GetValue(false, true));
        EXPECT_TRUE(ZORPTextFitsZivudEdeziv(*ctrl, source.textWithCodes));
    }
}

TEST_F(Resources, SettingsInForceAtTheAutoInsertionPoint) {
    ZORPResource* seg = Make("seg", Write("s.seg", "POINT SETUNIT LAND ORITL 1.5 2 FORMSHIFT 3 4 FORMSHIFT\n"
                                                   "INCH SETUNIT ILAND\n"));
    ZORPTextCtrl* ctrl = seg->GetTextCtrl();
    // The start of the second line, so the INCH and ILAND there do not count yet.
    ctrl->SetAutoInsertionPoint(ctrl->XYToPosition(0, 1));
    // Starting at -1 makes a value that was not filled in show up as a failure.
    int unit = -1, orientation = -1, origin = -1;
    seg->GetUniOriOrgAtAutoInsertionPoint(&unit, &orientation, &origin);
    EXPECT_EQ(2, unit);
    EXPECT_EQ(1, orientation);
    EXPECT_EQ(1, origin);
    double x = 0, y = 0;
    seg->GetFormShiftAtAutoInsertionPoint(&x, &y);
    // The first FORMSHIFT applies: 1.5 and 2, not the later 3 and 4, nor the sums 4.5 and 6.
    EXPECT_DOUBLE_EQ(1.5, x);
    EXPECT_DOUBLE_EQ(2.0, y);
    ctrl->SetAutoInsertionPoint(-1);  // the whole text
    seg->GetUniOriOrgAtAutoInsertionPoint(&unit, &orientation, &origin);
    // Without a point the second line is read as well, and its later INCH and ILAND replace POINT
    // and LAND.
    EXPECT_EQ(5, unit);
    EXPECT_EQ(3, orientation);
}

TEST_F(Resources, CachesAndAcceleratedCopies) {
    std::string path = Write("s.seg", "1 1 MOVETO\n");
    ZORPResource* seg = Make("seg", path);
    // FlushCache writes a temporary copy just for a resource whose text was touched, so the path
    // still leads to the file.
    seg->FlushCache();  // untouched: nothing
    EXPECT_EQ(wxString::FromUTF8(path), seg->GetPath());
    seg->SetValue(wxString("2 2 MOVETO\n"));
    seg->FlushCache();
    EXPECT_EQ(root.TempFolder() + "/s.seg", seg->GetPath());
    // Flushing is not saving: the path moves to the temporary copy, but the source is unchanged
    // and the resource still has to be saved.
    EXPECT_TRUE(seg->m_modified);
    EXPECT_EQ("2 2 MOVETO\n", zorptest::ReadFile(root.TempFolder() + "/s.seg"));
    EXPECT_EQ("", seg->AcceleratedPath());  // flushed text, not a TIFF
    ASSERT_TRUE(seg->Save());
    // After Save the file holds the new text, so the path goes back to it and the temporary copy
    // is removed.
    EXPECT_EQ(wxString::FromUTF8(path), seg->GetPath());
    EXPECT_FALSE(wxFileExists(root.TempFolder() + "/s.seg"));
    EXPECT_EQ("2 2 MOVETO\n", zorptest::ReadFile(path));

    // The same place in the temporary folder also serves accelerated copies. They are told from
    // flushed text by their content, so this TIFF beginning is accepted where the text above was
    // not.
    zorptest::WriteFile(root.TempFolder() + "/s.seg", "II*\0");
    EXPECT_EQ(root.TempFolder() + "/s.seg", seg->AcceleratedPath());
    seg->Decelerate();
    EXPECT_FALSE(wxFileExists(root.TempFolder() + "/s.seg"));

    // Set by hand to show that ClearCache returns early: with no temporary copy in use there is
    // nothing to drop, and the flag survives.
    seg->m_touched = true;
    seg->ClearCache();  // current path is the file itself: nothing changes
    EXPECT_TRUE(seg->m_touched);
}

// A flushed copy that is gone already (opening a job empties the temporary
// folder before the old job's resources drop their copies) is no error; one
// that stays in place still is.
TEST_F(Resources, DroppingTheTemporaryCopyReportsOnlyCopiesThatStay) {
    const std::string copy = root.TempFolder() + "/s.seg";
    struct Case {
        const char* what;
        bool save;       // Save, else ClearCache
        bool blocked;    // a folder with a file in it replaces the copy
        bool logged;
    } cases[] = {
        {"cleared, copy gone", false, false, false},
        {"saved, copy gone", true, false, false},
        {"cleared, copy cannot be removed", false, true, true},
        {"saved, copy cannot be removed", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written again for each case, because a Save in an earlier one has changed the file.
        std::string path = Write("s.seg", "1 1 MOVETO\n");
        ZORPResource* seg = Make("seg", path);
        seg->SetValue(wxString("2 2 MOVETO\n"));
        seg->FlushCache();
        ASSERT_EQ(wxString::FromUTF8(copy), seg->GetPath());
        // Takes the copy away behind the resource's back, as the emptied temporary folder does.
        ASSERT_TRUE(wxRemoveFile(copy));
        if (c.blocked) {
            // A folder that is not empty cannot be removed like a file, so the name stays occupied
            // and the removal must fail.
            zorptest::MakeDirs(copy);
            zorptest::WriteFile(copy + "/x", "x");
        }
        std::vector<wxString> errors;
        {
            // Lives just for the one call, so that wx's own target is back before the checks
            // report anything; the messages are copied out first.
            LogCapture log;
            if (c.save)
                EXPECT_TRUE(seg->Save());
            else
                seg->ClearCache();
            errors = log.errors;
        }
        EXPECT_EQ(c.logged ? 1u : 0u, errors.size());
        for (const wxString& error : errors) {
            EXPECT_TRUE(error.Contains("couldn't be removed")) << error;
        }
        // The resource returns to its own file and counts as untouched even where the removal
        // failed: a leftover copy is reported but not used.
        EXPECT_EQ(wxString::FromUTF8(path), seg->GetPath());
        EXPECT_FALSE(seg->m_touched);
        if (c.blocked) {
            // Clears the way for the next case. The file goes first, because wxRmdir removes empty
            // folders only.
            wxRemoveFile(copy + "/x");
            wxRmdir(copy);
        }
    }
}

TEST_F(Resources, FailedTemporaryWriteKeepsTheCurrentPath) {
    std::string path = Write("s.seg", "1 1 MOVETO\n");
    ZORPResource* seg = Make("seg", path);
    seg->SetValue(wxString("2 2 MOVETO\n"));
    // The folder has the name the copy would get, so the write fails. The path must then stay on
    // the source, or later reads would go to something that is not the text.
    zorptest::MakeDirs(root.TempFolder() + "/s.seg");  // a folder in the way
    seg->FlushCache();
    EXPECT_EQ(wxString::FromUTF8(path), seg->GetPath());
}

TEST_F(Resources, CachingWarningOncePerName) {
    ZORPResource* seg = Make("seg", Write("s.seg", "1 1 MOVETO\n"));
    auto& answers = zorptest::ModalAnswerer::Get();
    // One answer is supplied for three mentions of a.seg in two lists. A second warning would show
    // up in the count of dialogs seen.
    answers.Expect(wxID_OK);
    seg->SetSubResourceList(wxString("fwv a.seg\npgx 612\nfwv a.seg\n"));
    seg->SetSubResourceList(wxString("fwv a.seg\n"));
    ASSERT_EQ(1u, answers.Seen().size());
    EXPECT_EQ("Resource Caching Warning", answers.Seen()[0].title);
    // Neither the "fwv" nor the "pgx" lines name a sub-resource to be listed.
    EXPECT_TRUE(seg->GetSubResourceList()->empty());
}

TEST_F(Resources, FocusAndDestruction) {
    ZORPResource* driver = Make("unk", Write("_FCALL.tmp", "%!\n"));
    ASSERT_NE(nullptr, driver->GetTextCtrl());
    // The driver file has a text control but is not something the user edits, so giving it the
    // focus leaves the focused resource unset.
    driver->NotifySetFocus();
    EXPECT_EQ(nullptr, ZORPIDE().focusedResource);
    ZORPResource* a = Make("seg", Write("a.seg", "x\n"));
    ZORPResource* b = Make("seg", Write("b.seg", "x\n"));
    a->NotifySetFocus();
    b->NotifySetFocus();
    EXPECT_EQ(b, ZORPIDE().focusedResource);
    EXPECT_EQ(a, ZORPIDE().previousFocusedResource);
    // Destroys b, the focused resource. Both global pointers are cleared, the one to a as well
    // although a still exists, so code that reads them must expect null.
    made.pop_back();  // b
    EXPECT_EQ(nullptr, ZORPIDE().focusedResource);
    EXPECT_EQ(nullptr, ZORPIDE().previousFocusedResource);
}

TEST_F(Resources, SaveAsReportsTheWrite) {
    ZORPResource* seg = Make("seg", Write("s.seg", "x\n"));
    seg->SetValue(wxString("y\n"));
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);  // "Save Failed"
    // The folder does not exist, so the write fails: the user sees a dialog, the caller gets
    // false, and the resource stays marked as modified so that the text is not taken for saved.
    EXPECT_FALSE(seg->SaveAs(files.Join("no/such/folder/s.seg")));
    EXPECT_TRUE(seg->m_modified);
    EXPECT_TRUE(seg->SaveAs(files.Join("t.seg")));
    EXPECT_EQ("y\n", zorptest::ReadFile(files.Join("t.seg")));
}

TEST_F(Resources, AccelerableTypesFollowTheConfiguration) {
    // The rows show the order of the rules. Acceleration is on when unset, and "0" switches it off
    // for forms and EPS alike; forms also need allow_acc_form at "1"; JDT and unknown resources
    // are refused even with both at "1".
    struct Case {
        const char* enable;  // enable_resource_acceleration, "" unset
        const char* forms;   // allow_acc_form, "" unset
        int type;
        bool accelerable;
    } cases[] = {
        {"", "", ZORP_RESOURCE_EPS, true},   {"", "", ZORP_RESOURCE_FRM, false}, {"1", "1", ZORP_RESOURCE_FRM, true},
        {"1", "0", ZORP_RESOURCE_SEG, true}, {"1", "0", ZORP_RESOURCE_IMG, true}, {"1", "1", ZORP_RESOURCE_JDT, false},
        {"0", "1", ZORP_RESOURCE_EPS, false}, {"0", "1", ZORP_RESOURCE_FRM, false}, {"1", "1", ZORP_RESOURCE_UNK, false},
    };
    for (const Case& c : cases) {
        // Entries of the previous case are removed first, so that "" really means unset and not an
        // empty value.
        config->DeleteEntry("enable_resource_acceleration");
        config->DeleteEntry("allow_acc_form");
        if (*c.enable) config->Write("enable_resource_acceleration", c.enable);
        if (*c.forms) config->Write("allow_acc_form", c.forms);
        EXPECT_EQ(IsAccelerableResourceType(c.type, config.get()), c.accelerable)
            << c.type << " '" << c.enable << "' '" << c.forms << "'";
    }
    // Without a config the defaults hold: forms no, segments yes.
    EXPECT_FALSE(IsAccelerableResourceType(ZORP_RESOURCE_FRM, nullptr));
    EXPECT_TRUE(IsAccelerableResourceType(ZORP_RESOURCE_SEG, nullptr));
}
