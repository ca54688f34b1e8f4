// The command text every command dialog inserts, as the dialog writes it,
// and the proof jobs the proof print composes, run through the interpreter
// service: each runs without an error, and a command that draws leaves ink.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/radiobox.h>
#include <wx/msgdlg.h>

#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "DrawingTestSupport.h"
#include "MemorySpooler.h"
#include "ModalAnswerer.h"
#include "PrintUtil.h"
#include "ProofPrintState.h"
#include "ProofSpooler.h"
#include "TestUtil.h"
#include "WKIProxyService.h"
#include "ZORPServiceInterface.h"
#include "ZORP_ResourceManagement.h"
#include "barcode/BarcodeDataMatrix.h"
#include "barcode/BarcodeMaxiCode.h"
#include "barcode/BarcodePDF417.h"
#include "barcode/BarcodeQRCode.h"
#include "framework/MyTextCtrl.h"
#include "page/PageDialogSlots.h"

namespace {

// Listens for interpreter errors while a job runs. One instance serves the whole test, so Run and
// RunFile clear it before each job.
class FormErrors : public WKIObserver {
public:
    // Each report replaces the one before, so after several errors in one job the last message is
    // what the test shows.
    void NotifyWKIError(wxString& text) override { error = text.ToStdString(); }
    std::string error;
};

// Whether the page has a dark pixel.
bool HasInk(const wxImage& page) {
    // A run that leaves no valid page image counts as no ink, so a row that expects ink fails
    // rather than reading null pixel data.
    if (!page.IsOk()) return false;
    const unsigned char* px = page.GetData();
    // Both factors are widened before the multiplication, so the product is not computed in int.
    const size_t n = size_t(page.GetWidth()) * size_t(page.GetHeight());
    // Three bytes per pixel. The limit 384 is 3 times 128, so a pixel is dark when its mean
    // channel is below mid grey: pure red sums to 255 and counts, yellow sums to 510 and does not.
    // A command that draws in a pale colour would therefore look blank here.
    for (size_t i = 0; i < n; ++i, px += 3)
        if (int(px[0]) + px[1] + px[2] < 384) return true;
    return false;
}

// Fixture that joins both halves of the check: Inserted drives a dialog and gives back the text it
// wrote, and Run sends a job built from that text through a live interpreter service. The service
// is created anew for each test, but the rows inside one test share it.
class DialogFormsTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        service.reset(ZORPServiceInterfaceFactory::Create(nullptr, nullptr, nullptr, wxString(), false, false));
        // A fatal failure here leaves SetUp early and skips the test body, but gtest still calls
        // TearDown, which is why that one checks the pointer.
        ASSERT_TRUE(service);
        service->RegisterObserver(&errors);
        service->Start();
        service->SetRenderParameters("mswindll", 1.0, 72, 400, 400);
    }
    void TearDown() override {
        // The observer is taken off before the service goes. Members are destroyed in reverse
        // order, so errors would die before service, and the service must not still hold its
        // address by then.
        if (service) service->UnregisterObserver(&errors);
        service.reset();
        DrawingTest::TearDown();
    }

    // The text the insert of menu id `id` writes into an empty line, with the
    // page position 100 100 picked; empty when the dialog did not close with OK.
    wxString Inserted(int id, std::function<void(MyDialog*)> fill) {
        // The answerer is shared by the whole process, so answers left from an earlier row are
        // dropped before new ones are queued.
        auto& answerer = zorptest::ModalAnswerer::Get();
        answerer.Reset();
        // The command dialog opens before any box it raises, so its answer is queued ahead of the
        // box answers.
        AnswerOK(fill);
        // boxes the insert raises: No to a question, OK to a note
        for (int i = 0; i < 4; ++i)
            answerer.Expect([](wxDialog* d) {
                // A dialog that is not a wxMessageDialog gives a null box; the && binds tighter
                // than the ?:, so that case answers OK.
                auto* box = dynamic_cast<wxMessageDialog*>(d);
                return box && (box->GetMessageDialogStyle() & wxYES_NO) ? wxID_NO : wxID_OK;
            });
        // The flag may still be true from the row before, and a dialog that did not open would
        // then pass for one closed with OK.
        okClosed = false;
        Edit("\n", 0, 0, id, 100, 100);
        // Up to four box answers are queued whether or not a box appears; the unused ones must not
        // meet the next dialog.
        answerer.Reset();
        // "unchanged" marks an edit that wrote nothing, so it is turned into the same empty string
        // as a cancelled dialog and callers need one test for both.
        return okClosed && result != "unchanged" ? result : wxString();
    }

    // Runs the job; the error report, empty on success.
    std::string Run(const std::string& job, bool& ink) {
        // Without this a job that runs well would report the error of the job before it.
        errors.error.clear();
        const int rc = service->RunCode(job, 1, "unk");
        // The page is examined even when the run failed, so ink is set on every path and the
        // caller decides whether to look at it.
        ink = HasInk(WKIGetPageImage(service.get()));
        // Both signs must be good: a zero result with a reported error is still a failure. A
        // nonzero result without a message, say 3, becomes "run result 3", so a failure does not
        // come back as an empty string.
        if (rc == 0 && errors.error.empty()) return {};
        return errors.error.empty() ? "run result " + std::to_string(rc) : errors.error;
    }

    // Holds the resource files that the job heads name in SETFPATH; they must exist while the jobs
    // run.
    zorptest::TempDir dir;
    std::unique_ptr<ZORPServiceInterface> service;
    FormErrors errors;
};

// One insert: the menu id, what the test fills in before OK (the fields a
// new command needs and the variants a user picks), the job text before and
// after the command, and whether it draws.
struct InsertForm {
    // Not unique in the table: several rows may share an id and differ in variant and fill.
    int id;
    // Appears in the failure trace and has no effect on the job.
    const char* variant;
    // Null keeps the dialog's defaults. Otherwise it works on the open dialog before OK is
    // pressed.
    std::function<void(MyDialog*)> fill;
    // Placed after the font and position are set. It is left out for a command that begins its own
    // job with "%!".
    const char* before;
    // Joined to the command without a separator, so a row whose text has to start on a new line
    // brings its own line break.
    const char* after;
    // True demands ink; false makes no claim, and a page that does get marked still passes.
    bool ink;
};

// The cast is unchecked, so the control passed in must really be a MyTextCtrl.
void SetText(wxWindow* w, const char* text) { static_cast<MyTextCtrl*>(w)->SetValue(text); }
// Ticks a box as a user would. SetValue on a wxCheckBox sends no event, so the event is built by
// hand; without it the dialog's handlers would not learn of the change.
void Check(MyDialog* d, wxCheckBox* box) {
    box->SetValue(true);
    wxCommandEvent e(wxEVT_CHECKBOX, box->GetId());
    e.SetEventObject(box);
    e.SetInt(1);
    // ProcessEvent runs the handlers before it returns, so the dialog has reacted by the time OK
    // is pressed.
    d->GetEventHandler()->ProcessEvent(e);
}
// Picks a radio button and tells the dialog, since SetSelection is silent too. The selection
// counts from zero, so the row "type 2" passes 1. The id must belong to a wxRadioBox in this
// dialog, as the result of FindWindow is used unchecked.
void Radio(MyDialog* d, int id, int selection) {
    auto* radio = static_cast<wxRadioBox*>(d->FindWindow(id));
    radio->SetSelection(selection);
    wxCommandEvent e(wxEVT_RADIOBOX, id);
    e.SetEventObject(radio);
    e.SetInt(selection);
    d->GetEventHandler()->ProcessEvent(e);
}

// Line data for the start-mode commands, after their ticket.
const char* const kLines = "\nfirst data line\nsecond data line\n";
// Linked frames for the frame commands.
const char* const kFrames = "[[20 20 150 150 0] [200 20 150 150 0]] SETLKF\n";
// A text path for SHPATH.
const char* const kPath = "[20 300 [20 200] [300 200]] TPATH DRAWPATH\n";

// The rows are cut into parts by position, so adding one may move others into a different part. A
// command that only sets state gets text or a drawing in its after field when its effect should be
// seen: a font size, for example, is followed by a SHL that uses it.
const InsertForm kInserts[] = {
    {101, "", nullptr, "", "", true},
    {102, "", nullptr, "", "", true},
    {103, "", nullptr, "", "", true},
    {103, "circle", [](MyDialog* d) { Radio(d, 6023, 1); }, "", "", true},
    {103, "rounded, repeated",
     [](MyDialog* d) {
         for (int id : {6021, 6022}) Check(d, static_cast<wxCheckBox*>(d->FindWindow(id)));
     },
     "", "", true},
    {104, "", nullptr, "", "", true},
    {105, "", nullptr, "", "(sized) SHL", true},
    {105, "microprint", [](MyDialog* d) { Radio(d, 6017, 1); }, "", "(microprint) SHL", true},
    {105, "gloss text", [](MyDialog* d) { Radio(d, 6017, 2); }, "", "(gloss) SHL", true},
    {106, "", nullptr, "", "F1 (indexed) SHL", true},
    {106, "microprint", [](MyDialog* d) { Radio(d, 6017, 1); }, "", "F1 (indexed) SHL", true},
    {107, "", nullptr, "", "", false},
    {108, "", nullptr, "", "", false},
    {109, "", nullptr, "", "C1 (coloured) SHL", true},
    {110, "", nullptr, "", "", false},
    {111, "", nullptr, "", "", false},
    {112, "", nullptr, "", "", false},
    {113, "", nullptr, "", "(coloured) SHL", true},
    {114, "", nullptr, "", "", false},
    {115, "", nullptr, "", "", false},
    {116, "", nullptr, "", "", false},
    {117, "", nullptr, "", "", false},
    {118, "", nullptr, "", "", false},
    {119, "", nullptr, "", "", true},
    {119, "type 2", [](MyDialog* d) { Radio(d, 6110, 1); }, "", "", true},
    {119, "type 3", [](MyDialog* d) { Radio(d, 6110, 2); }, "", "", true},
    {119, "type 4", [](MyDialog* d) { Radio(d, 6110, 3); }, "", "", true},
    {119, "type 5", [](MyDialog* d) { Radio(d, 6110, 4); }, "", "", true},
    {119, "alignment 2", [](MyDialog* d) { Radio(d, 6117, 1); }, "", "", true},
    {119, "alignment 3", [](MyDialog* d) { Radio(d, 6117, 2); }, "", "", true},
    {119, "alignment 4", [](MyDialog* d) { Radio(d, 6117, 3); }, "", "", true},
    {120, "", nullptr, "", "", true},
    {121, "", [](MyDialog* d) { SetText(d->m_barcode.controls[PDFText], "Hello"); }, "", "", true},
    {122, "", [](MyDialog* d) { SetText(d->m_barcode.controls[0], "ABC"); }, "", "", true},
    // mode 2 carries a structured carrier message; free text takes mode 4
    {123, "mode 4",
     [](MyDialog* d) {
         SetText(d->m_barcode.controls[MaxiMessage], "Hello");
         // Chosen by its label rather than its index, so the row does not depend on the order of
         // the list.
         static_cast<wxChoice*>(d->FindWindow(6327))->SetStringSelection("4");
     },
     "", "", true},
    {124, "", [](MyDialog* d) { SetText(d->m_barcode.controls[DMData], "Hello"); }, "", "", true},
    {125, "", [](MyDialog* d) { SetText(d->m_barcode.controls[QRText], "ABC"); }, "", "", true},
    {126, "",
     [](MyDialog* d) {
         SetText(d->m_marking.fields[0], "00123456789012345678");
         SetText(d->m_marking.fields[1], "123456789");
     },
     "", "", true},
    {127, "", nullptr, "", "", false},
    {128, "", [](MyDialog* d) { SetText(d->m_drawing.controls[0], "Text on a path"); }, kPath, "", true},
    {129, "", nullptr, "", "", true},
    {130, "", nullptr, "", "", false},
    {131, "", [](MyDialog* d) { d->m_page.layoutNameCtrl->SetValue("L2"); }, "", "", false},
    {132, "", nullptr, "", "", false},
    {132, "by name",
     [](MyDialog* d) {
         // The event is sent before the name is filled in, so that whatever the handler does to
         // the dialog's fields comes first and cannot undo the name. L2 is the layout that this
         // row's before text defines, so the lookup by name has something to find.
         d->m_page.layoutTypeBox->SetSelection(0);
         wxCommandEvent e(wxEVT_RADIOBOX, 6182);
         d->GetEventHandler()->ProcessEvent(e);
         d->m_page.layoutNameCtrl->SetValue("L2");
     },
     "/L2 [/PageWidth 612 /PageHeight 792] DEFINELAYOUT\n", "", false},
    {133, "", nullptr, "", "", false},
    {134, "", nullptr, "", "", false},
    {135, "", nullptr, "", "", true},
    {136, "", nullptr, "", "(moved) SHL", true},
    {137, "", nullptr, "", "", false},
    {140, "", nullptr, "", "", false},
    {141, "", nullptr, "", "", false},
    {142, "", nullptr, "", "", false},
    {146, "", nullptr, "", "", false},
    {147, "", nullptr, "", "", false},
    {148, "", nullptr, kFrames, "(framed) SHL", true},
    {149, "", nullptr, kFrames, "(framed) SHL", true},
    {150, "", nullptr, "", "", false},
    {151, "", nullptr, "", "", false},
    {152, "", nullptr, "", "", false},
    {153, "", nullptr, "", "", false},
    {154, "", nullptr, "", "", true},
    {155, "", nullptr, "", "", false},
    {156, "", nullptr, "", "", false},
    {157, "", nullptr, "", "(sized page) SHL", true},
    {158, "", nullptr, "", "", false},
    {159, "", nullptr, "", "", false},
    {160, "", nullptr, "", "", false},
    {161, "", nullptr, "", "", false},
    {162, "", nullptr, "", "", false},
    {163, "", nullptr, "", "", false},
    {164, "", nullptr, "", "", false},
    {165, "", nullptr, "", "", false},
    {166, "", nullptr, "", "", false},
    {167, "", nullptr, "", "", false},
    {168, "", nullptr, "", "", false},
    {169, "", nullptr, "", "", false},
    {170, "", nullptr, "", "", true},
    {171, "", nullptr, "", "", true},
    {172, "", nullptr, "", "", true},
    {173, "", nullptr, "", "", true},
    {173, "page range", [](MyDialog* d) { Check(d, static_cast<wxCheckBox*>(d->m_job.controls[3])); }, "", "", true},
    {174, "", nullptr, "", "", true},
    {174, "held", [](MyDialog* d) { SetText(d->m_job.controls[0], "held.ps"); },
     "(held.ps) BEGINIMP\n0 0 100 100 BLACK DRAWB\nENDIMP\n", "", true},
    {175, "", nullptr, "", "", false},
    {176, "", nullptr, "", "", false},
    {177, "", nullptr, "", "", false},
    {178, "", nullptr, "(before the break) SHL\n", "", true},
    {179, "", nullptr, "", "", false},
    {180, "", nullptr, "", "", false},
    {181, "", nullptr, "", "", false},
    {182, "", nullptr, "", "", false},
    {183, "", nullptr, "", "", false},
    {184, "", nullptr, "", "", false},
    {185, "", nullptr, "", "", false},
    {186, "", nullptr, "", "", false},
    {187, "", nullptr, "", "", false},
    {188, "", nullptr, "", "", false},
    {189, "", nullptr, "", "", false},
    {190, "", nullptr, "", "", false},
    {191, "", nullptr, "", "", false},
    {192, "", nullptr, "", "", false},
    {193, "", nullptr, "", "", false},
    {194, "", nullptr, "", "", false},
    {195, "", nullptr, "", "", false},
    {196, "", nullptr, "", "", false},
    {197, "", nullptr, "", "", false},
    {198, "", nullptr, "", "", false},
    {199, "", nullptr, "", "", false},
    {200, "", nullptr, "", "", false},
    {201, "", nullptr, "", "", false},
    {202, "", nullptr, "", "", false},
    {203, "", nullptr, "", "", false},
    {204, "", nullptr, "", "", false},
    {205, "", nullptr, "", "", false},
    {206, "", nullptr, "", "", false},
    {207, "", nullptr, "", "", false},
    {208, "", nullptr, "", "", false},
    {209, "", nullptr, "", "", false},
    {210, "", nullptr, "", "", false},
    {211, "", nullptr, "", "", false},
    {212, "", nullptr, "", "", false},
    {213, "", nullptr, "", kLines, true},
    {214, "", nullptr, "", kLines, false},
    {215, "", nullptr, "", "\n<a>text</a>\n", false},
    {216, "", nullptr, "", kLines, false},
    {217, "", nullptr, "", "", false},
    {218, "", nullptr, "", "", false},
    {219, "", nullptr, "", "", false},
    {221, "", nullptr, "", "", false},
    {222, "", nullptr, "", "", false},
    {223, "", [](MyDialog* d) { SetText(d->m_text.controls[0], "Sky"); }, "", "\nSky SETTXC (sky) SHL", true},
    {224, "",
     [](MyDialog* d) {
         // The name has to match the row's after text, which draws a box with Rule and so proves
         // that the command defined it.
         SetText(d->m_text.controls[0], "Rule");
         SetText(d->m_text.controls[1], "2");
         SetText(d->m_text.controls[2], "0");
         for (int slot : {3, 5}) {
             auto* colour = static_cast<wxComboBox*>(d->m_text.controls[slot]);
             // Takes the entry from the list when there is one, and otherwise types the name into
             // the box, so the row works with either content.
             if (!colour->SetStringSelection("HCOLOR")) colour->SetValue("HCOLOR");
         }
     },
     "", "\n0 0 50 50 Rule DRAWB", true},
    {225, "", nullptr, "", "", false},
    // at the page's corner, pointing off the page
    {226, "", nullptr, "", "", false},
    {227, "", nullptr, "", "", false},
    {228, "", nullptr, "", "", false},
    {229, "", nullptr, "", "", false},
    {230, "", nullptr, "", "", false},
    {231, "", nullptr, "", "", false},
    {232, "", nullptr, "", "", false},
    {233, "", nullptr, "", "", false},
    {244, "", nullptr, "", "", false},
};

}  // namespace

// The table runs in parts, each a test of its own, so that no one test runs long.
constexpr size_t kParts = 4;

// The parameter is the number of the part, from 0 to kParts - 1. Each part gets its own fixture,
// and with it a fresh service and an empty folder.
class InsertPartTest : public DialogFormsTest, public ::testing::WithParamInterface<size_t> {};

// Writes the resources, then for each row of its part opens the dialog, wraps the inserted text
// into a complete job and runs it. Every part writes the same resources, because its folder is its
// own.
TEST_P(InsertPartTest, EveryInsertedCommandRuns) {
    // the resources the dialogs' default names call, where the job finds them
    const std::string lib = dir.Path() + "/";
    // Image handlers are registered for the whole process, so they are added only when the TIFF
    // one is not there yet.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_TIF)) wxInitAllImageHandlers();
    wxImage picture(40, 30);
    // Solid black, so that a command which places this picture leaves pixels dark enough for
    // HasInk.
    picture.SetRGB(wxRect(0, 0, 40, 30), 0, 0, 0);
    ASSERT_TRUE(picture.SaveFile(wxString::FromUTF8(lib + "signa.tif"), wxBITMAP_TYPE_TIF));
    ASSERT_TRUE(picture.SaveFile(wxString::FromUTF8(lib + "decompdoc.tif"), wxBITMAP_TYPE_TIF));
    zorptest::WriteFile(lib + "qmflogo.seg", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 60 60\n0 0 60 60 rectfill\n");
    zorptest::WriteFile(lib + "copy.frm", "20 20 MOVETO (form) SHL\n");
    zorptest::WriteFile(lib + "palrgb.ps", "0 0 100 100 BLACK DRAWB\n");
    zorptest::WriteFile(lib + "coldstart.jdt", "/NHE 10 SETFONT\n");
    zorptest::WriteFile(lib + "bill.jdt", "/NHE 10 SETFONT\n");
    zorptest::WriteFile(lib + "coldstart.dbm", "");
    zorptest::WriteFile(lib + "coldstart.kwb", "BEGINXPD\nENDXPD\n");
    // the resource library's keys that dialog defaults name
    const std::string keys = "/R_S3 3 /RED 0 null SETGEP\n";
    // The search path comes before everything that loads a resource, and the keys before any
    // command that may use them. The folder ends in a slash because lib was built with one.
    const std::string head = "%!\nQMF\n[(" + lib + ")] SETFPATH\n" + keys + "POINT SETUNIT ORITL PORT\n";
    // Multiplying before dividing spreads the remainder: 10 rows in 4 parts would give 0-2, 2-5,
    // 5-7 and 7-10. The end of one part is the start of the next, so no row is skipped or run
    // twice.
    const size_t count = std::size(kInserts), first = count * GetParam() / kParts,
                 last = count * (GetParam() + 1) / kParts;
    for (size_t i = first; i < last; ++i) {
        const InsertForm& row = kInserts[i];
        const wxString text = Inserted(row.id, row.fill);
        SCOPED_TRACE(testing::Message() << "menu id " << row.id << " " << row.variant << ": " << text);
        // An insert that produced nothing ends this part at once and leaves its later rows
        // untested, whereas a job that fails below is noted and the loop goes on.
        ASSERT_FALSE(text.empty());
        std::string command = text.ToStdString(), job;
        // a start-mode command begins its own job
        if (command.rfind("%!", 0) == 0)
            job = head + command.substr(2) + row.after;
        else
            job = head + "/NHE 12 SETFONT\n100 100 MOVETO\n" + row.before + command + row.after + "\nPAGEBRK\n";
        bool ink = false;
        EXPECT_EQ("", Run(job, ink)) << job;
        if (row.ink) {
            EXPECT_TRUE(ink) << job;
        }
    }
}

// The end of Range is exclusive, so this makes parts 0 to 3. The start is cast to size_t to agree
// with the type of the parameter.
INSTANTIATE_TEST_SUITE_P(Inserts, InsertPartTest, ::testing::Range(size_t(0), kParts));

namespace {

// Keywords a dialog writes only when it edits a command of that keyword: the
// command as the user has it; the dialog rewrites it on OK, and that text runs.
struct EditForm {
    const char* command;
    // Used twice: to find where in the command to open the dialog, and to check that the rewritten
    // text still holds the same keyword.
    const char* keyword;
    // Gives a command that only moves the position, such as MOVEH, some text to show, so that its
    // row can ask for ink.
    const char* after;
    bool ink;
};

const EditForm kEdits[] = {
    {"(qmflogo.seg) FCALL", "FCALL", "", true},
    {"100 100 50 50 FBLUE 10 DRAWBR", "DRAWBR", "", true},
    {"100 100 50 50 FBLUE 3 0 60 DRAWBM", "DRAWBM", "", true},
    {"[(A) 10 (B) 20] 300 200 DRAWCRV", "DRAWCRV", "", true},
    {"[(A) 1 (B) 2] 50 DRAWPIE", "DRAWPIE", "", true},
    {"[(A) 1 (B) 2] 300 200 [] [/Y 2] DRAWPAR", "DRAWPAR", "", true},
    {"[(A) 10 (B) 20] 200 [/Stack true] DRAWRDR", "DRAWRDR", "", true},
    {"50 MOVEH", "MOVEH", "(x) SHL", true},
    {"75 MOVEHR", "MOVEHR", "(x) SHL", true},
    {"(copy.frm) 3 [1 2] SETBFORM", "SETBFORM", "", false},
    {"2 SETMAXBFORM", "SETMAXBFORM", "", false},
    {"50 SETUTAB", "SETUTAB", "", false},
    {"[ /3DAngle 30 /Stack true ] SETDDGPARAMS", "SETDDGPARAMS", "", false},
    {"(a) SHR", "SHR", "", true},
    {"(a) SHc", "SHc", "", true},
};

}  // namespace

// Puts each command alone on a line, opens the dialog on it, accepts it without changes and runs
// what the dialog wrote back. The files written first are those the commands in the table name.
TEST_F(DialogFormsTest, EditedCommandsRun) {
    const std::string lib = dir.Path() + "/";
    zorptest::WriteFile(lib + "qmflogo.seg", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 60 60\n0 0 60 60 rectfill\n");
    zorptest::WriteFile(lib + "copy.frm", "20 20 MOVETO (form) SHL\n");
    const std::string head = "%!\nQMF\n[(" + lib + ")] SETFPATH\nPOINT SETUNIT ORITL PORT\n/NHE 12 SETFONT\n100 100 MOVETO\n";
    auto& answerer = zorptest::ModalAnswerer::Get();
    for (const EditForm& row : kEdits) {
        const wxString source = wxString(row.command) + "\n";
        answerer.Reset();
        AnswerOK();
        okClosed = false;
        // Aims one character into the keyword: in "50 MOVEH" it is found at 3 and 4 is passed.
        // Find returns the first match, so a new row must not contain its keyword earlier in the
        // command.
        Edit(source, source.Find(row.keyword) + 1, 1);
        answerer.Reset();
        SCOPED_TRACE(testing::Message() << row.command << " -> " << result);
        // A dialog that did not open or wrote nothing leaves no text to run, so the test stops
        // here and the later rows are not tried.
        ASSERT_TRUE(okClosed && result != "unchanged");
        // Guards against a dialog that swaps the command for a related one, which might run just
        // as well.
        EXPECT_NE(wxNOT_FOUND, result.Find(row.keyword));
        bool ink = false;
        const std::string job = head + result.ToStdString() + row.after + "\nPAGEBRK\n";
        EXPECT_EQ("", Run(job, ink)) << job;
        if (row.ink) {
            EXPECT_TRUE(ink) << job;
        }
    }
}

namespace {

// A resource library whose start-up file runs the printer's prologue (so the
// proof job carries its resource section), the job's resources in a folder
// of their own, and the proof print writing into a memory queue.
class ProofFormsTest : public DialogFormsTest {
protected:
    // The base comes first because it makes the service used here. The folders, files and settings
    // are in place before the printer is created from the configuration.
    void SetUp() override {
        DialogFormsTest::SetUp();
        // Replaces the 400 by 400 of the base, so that the points the job proof test looks at are
        // measured on a 612 by 792 page.
        service->SetRenderParameters("mswindll", 1.0, 72, 612, 792);
        lib = root.Join("lib");
        res = root.Join("res");
        zorptest::MakeDirs(lib + "/src");
        zorptest::MakeDirs(res);
        zorptest::MakeDirs(root.Join("vs"));
        zorptest::WriteFile(lib + "/src/zedoda.run", "(%os%" + lib + "/qmf.eeh) run\n");
        zorptest::WriteFile(lib + "/qmf.eeh", "% the printer's own prologue\n");
        zorptest::WriteFile(root.Join("vs/zorp.wki"), "% service interface\n");
        config->Write("vsdir", wxString::FromUTF8(root.Join("vs")));
        config->Write("qmfdir", wxString::FromUTF8(lib));
        auto memory = std::make_unique<MemorySpooler>();
        // The plain pointer is taken before the move empties memory; the tests need it to read the
        // jobs after ownership has been passed on.
        spooler = memory.get();
        // The tests print to a queue by this name, so the two must agree.
        spooler->queues = {{"proof", true, true}};
        SetProofSpooler(std::move(memory));
        printer.reset(PrintUtilFactory().Create(nullptr, nullptr, config.get(), nullptr));
    }
    void TearDown() override {
        // The printer was given a bare pointer to the configuration, so it goes before the base
        // takes its own state down.
        printer.reset();
        // Takes the memory queue out of use so that it does not reach later tests; spooler must
        // not be used from here on.
        SetProofSpooler(nullptr);
        DialogFormsTest::TearDown();
    }
    // Returns the full path, which the resource list needs. The bytes come as a std::string so
    // that they may include zeros.
    std::string Resource(const std::string& name, const std::string& bytes) {
        const std::string path = res + "/" + name;
        zorptest::WriteFile(path, bytes);
        return path;
    }
    // The proof job as sent to the queue, written where the run finds none
    // of the resources beside it.
    std::string Spooled(int id) {
        // A failed print is noted but does not stop the helper; an empty queue then gives an empty
        // path, which the callers assert on.
        EXPECT_LT(0, id);
        if (spooler->jobs.empty()) return {};
        // One file name serves every proof, so a proof has to be run before the next one is
        // fetched. It lies in root while the resources lie in root/res.
        const std::string path = root.Join("proof.ps");
        // The newest job is taken, so a test that prints several proofs in turn gets the one it
        // has just sent.
        zorptest::WriteFile(path, spooler->jobs.back().data);
        return path;
    }
    // The same verdict as Run, but for a job read from a file, as a spooled proof is.
    std::string RunFile(const std::string& path, bool& ink) {
        errors.error.clear();
        const int rc = service->RunFile(wxString::FromUTF8(path), 1, "unk");
        ink = HasInk(WKIGetPageImage(service.get()));
        if (rc == 0 && errors.error.empty()) return {};
        return errors.error.empty() ? "run result " + std::to_string(rc) : errors.error;
    }

    zorptest::TempDir root;
    std::string lib, res;
    // Does not own the spooler; valid between SetUp and TearDown.
    MemorySpooler* spooler = nullptr;
    std::unique_ptr<PrintUtil> printer;
};

}  // namespace

// Prints a job with one resource for each way of packing, checks that the proof text holds each
// way, then runs the proof and looks at single pixels. The job calls its resources by bare name
// and sets no search path, so they have to come from the proof itself.
TEST_F(ProofFormsTest, JobProofRunsOnItsHeldResources) {
    const std::string ticket = Resource("a.jdt", "/NHE 10 SETFONT\n");
    const std::string form = Resource("box.frm", "{ 0 0 100 100 BLACK DRAWB } FSHOW\n");
    const std::string logo = Resource("logo.eps", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 50 50\n0 0 50 50 rectfill\n");
    // The length is given because these bytes are not plain text; 9 is the 8 written characters
    // plus the literal's closing zero. The job does not call this file, which is listed so that
    // the proof has to pack it.
    const std::string pic = Resource("pic.eps", std::string("%!PS\n\x01\x02\n", 9));
    const std::string font = Resource("f.pfa", std::string("\x01\xA0\xFF", 3));
    const std::string job = Resource("job.zrp",
                                     "%!\nQMF\nPOINT SETUNIT ORITL PORT\n(box.frm) SETFORM\n"
                                     "200 200 MOVETO (logo.eps) SCALL\n(a.jdt) SETJDT\nPAGEBRK\n");
    // The list holds the job first and then pairs of type and path, with bars inside a pair and
    // commas between them. It must be set before the print call, which takes no resource list of
    // its own.
    ProofPrint().jobResources = ProofJobList(wxString::FromUTF8("unk|" + job + ",1,1,jdt|" + ticket + ",frm|" + form +
                                                                ",mis|" + logo + ",mis|" + pic + ",fnt|" + font))
                                    .entries;
    const std::string proof = Spooled(TheResourceManagement().PrintZORPjob("proof", wxString::FromUTF8(job)));
    ASSERT_FALSE(proof.empty());
    std::string text;
    zorptest::ReadFile(proof, text);
    // every packing form is there: procedure, form binding, text, hexadecimal text, data
    for (const char* form : {"(a.jdt) {", " FBIND QMFRESDEF", "(logo.eps) MAKEVMFILE", "%%EOD_QMF QMFRESDEF",
                             "currentfile /ASCIIHexDecode filter\nMAKEVMFILE", "(f.pfa) [ "})
        EXPECT_NE(std::string::npos, text.find(form)) << form;
    bool ink = false;
    EXPECT_EQ("", RunFile(proof, ink));
    const wxImage page = WKIGetPageImage(service.get());
    ASSERT_TRUE(page.IsOk());
    // The same threshold as HasInk, applied to one pixel; x and y count from the top left corner
    // of the image.
    auto dark = [&](int x, int y) { return page.GetRed(x, y) + page.GetGreen(x, y) + page.GetBlue(x, y) < 384; };
    // The form fills 0 to 100 in both directions, so 50, 50 is its centre.
    EXPECT_TRUE(dark(50, 50)) << "the form bound in the resource section";
    // The logo is 50 by 50 and placed at 200, 200 with its lower left corner there, so it covers
    // 200 to 250 across and 150 to 200 down, and its centre is 225, 175.
    EXPECT_TRUE(dark(225, 175)) << "the EPS file held in memory";
    // Lies between the form, which ends at 100, and the logo, which starts at 200 across; it rules
    // out a page that is simply dark all over.
    EXPECT_FALSE(dark(150, 150));
}

// Prints three resources one at a time rather than through a job, and checks for each the command
// that marks its kind of proof before running it.
TEST_F(ProofFormsTest, ResourceProofsRun) {
    // a text resource prints as a line-mode listing without a ticket, an
    // image as its sample page, a font as the service interface's sample
    const std::string ticket = Resource("a.jdt", "/NHE 10 SETFONT\n(ticket line) SHL\n");
    const std::string font = Resource("f.pfa", std::string("\x01\xA0\xFF", 3));
    const std::string image = res + "/i.tif";
    if (!wxImage::FindHandler(wxBITMAP_TYPE_TIF)) wxInitAllImageHandlers();
    wxImage picture(40, 30);
    picture.SetRGB(wxRect(0, 0, 40, 30), 0, 0, 0);
    ASSERT_TRUE(picture.SaveFile(wxString::FromUTF8(image), wxBITMAP_TYPE_TIF));
    const std::string job = Resource("job.zrp", "%!\nQMF\n");
    ProofPrint().jobResources =
        ProofJobList(wxString::FromUTF8("unk|" + job + ",1,1,jdt|" + ticket + ",fnt|" + font + ",img|" + image)).entries;
    const struct {
        std::string path;
        const char* type;
        // A piece of text expected in the proof, which shows that the print chose the right kind
        // of page for this type.
        const char* form;
    } proofs[] = {
        {ticket, "jdt", "() STARTLM"},
        {image, "img", "VAR.2UP2 SETMULTIUP"},
        {font, "fnt", ">> WKSR"},
    };
    for (const auto& p : proofs) {
        SCOPED_TRACE(p.type);
        const std::string proof = Spooled(TheResourceManagement().PrintZORPresource("proof", wxString::FromUTF8(p.path), p.type));
        ASSERT_FALSE(proof.empty());
        std::string text;
        zorptest::ReadFile(proof, text);
        EXPECT_NE(std::string::npos, text.find(p.form));
        bool ink = false;
        EXPECT_EQ("", RunFile(proof, ink));
        // The font file is three arbitrary bytes and not a usable font, yet its sample page must
        // still run and show something.
        EXPECT_TRUE(ink);
    }
}
