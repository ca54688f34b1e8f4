// The ZORPTextCtrl implementation: text in and out, undo steps, caret and
// selection, file loading with the size limit, the choose-encoding command.
#include "ViewTestUtil.h"

#include "LayoutTable.h"
#include "ChooseEncodingDialog.h"
#include "FindReplaceDialogs.h"
#include "ZORPTextCtrlImpl.h"

#include <wx/checkbox.h>
#include <wx/fileconf.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

using namespace zvtest;

using TextCtrlTest = ViewFixture;

// The interface's cases run against both controls in the native control's
// suite; these check what only the own control's model shows.
TEST_F(TextCtrlTest, ReversedSelectionIsNotReorderedInTheModel) {
    ctrl->SetValue("ab\r\ncd\r\n", true);
    ctrl->SetSelection(5, 1);
    long from = 0, to = 0;
    ctrl->GetSelection(&from, &to);
    // A line end counts as two offsets, so offset 5 is row 1, column 1. The model keeps this
    // larger position as the "from" end, although it lies behind the other one.
    EXPECT_EQ(model->GetRawSelectionFrom(), TextPosition(1, 1));
}

// A control made at a size and shown before any layout: it has that size,
// and its scroll bars fit (a view left at the default size made GTK refuse
// them).
TEST(TextCtrlSize, MadeAtItsSizeAndShownBeforeALayoutWarnsNothing) {
    zorptest::TempDir dir;
    // Capturing starts before the first window exists, so messages from creating and first showing
    // the control are caught too.
    zorptest::ToolkitMessages captured(dir.Join("stderr.txt"));
    auto* frame = new wxFrame(nullptr, wxID_ANY, "sized", wxPoint(0, 0), wxSize(400, 300));
    ZORPTextCtrlFactory_QRN factory;
    std::unique_ptr<ZORPTextCtrl> ctrl(factory.Create(nullptr, nullptr, nullptr, nullptr, frame, -1, "a\r\nb\r\n",
                                                      wxPoint(10, 20), wxSize(320, 240), 0));
    wxWindow* view = static_cast<ZORPTextCtrlImpl*>(ctrl.get())->GetHost()->GetView();
    // The size is checked before Show, so it can only come from the values given to Create and not
    // from a later layout.
    EXPECT_EQ(view->GetRect(), wxRect(10, 20, 320, 240));
    frame->Show();
    zorptest::Yield();
    // The control is released while its parent frame still exists. Destroy only schedules the
    // frame's deletion, so the Yield after it lets the deletion happen before the captured
    // messages are examined.
    ctrl.reset();
    frame->Destroy();
    zorptest::Yield();
    zorptest::ExpectNoToolkitMessages(captured.Restore());
}

// A begin and an end mark with no edit between them are both taken out again, and the answer is
// the number of records left, here the same as before the marks.
TEST_F(TextCtrlTest, RemovingAnEmptyMarkPairAnswersTheRecordsLeft) {
    ctrl->SetValue("x\r\n", true);
    const size_t records = model->GetUndoRecordCount();
    ctrl->MarkBegin();
    ctrl->MarkEnd();
    EXPECT_EQ(ctrl->RemoveEmptyMarkPair(), unsigned(records));
}

// --- files and the size limit

class LimitTest : public ViewFixture {
protected:
    zorptest::TempDir dir;
    // Declared after dir and therefore destroyed before it: wxFileConfig writes pending changes in
    // its destructor, and its file lies in that folder.
    std::unique_ptr<wxFileConfig> config;
    // An empty argument leaves the setting out of the config altogether. Only the local file is
    // used, so settings of the user running the tests play no part.
    void MakeConfig(const wxString& megs) {
        const std::string ini = dir.Join("zorp.ini");
        zorptest::WriteFile(ini, "");
        config.reset(new wxFileConfig("zorp", "", ini, "", wxCONFIG_USE_LOCAL_FILE));
        if (!megs.empty()) config->Write("maxsize_megs", megs);
    }
};

// A value in range is multiplied by 1048576, so "2.5" gives 2621440 bytes. "0.5", "6" and "abc"
// are not accepted and leave one megabyte.
TEST_F(LimitTest, MegabyteSettingAcceptedOnlyInRange) {
    struct Case { const char* value; long bytes; } cases[] = {
        {"0.5", 1048576}, {"6", 1048576}, {"abc", 1048576}, {"2.5", 2621440}, {"1.0", 1048576}};
    for (const Case& c : cases) {
        // The limit is kept outside the config object, so without this reset a case could pass or
        // fail on what the case before it left.
        ZORPTextResetSizeLimit();
        MakeConfig(c.value);
        ZORPTextApplySizeLimit(config.get());
        EXPECT_EQ(ZORPTextGetMaxSizeBytes(), c.bytes) << c.value;
    }
}

// --- choose encoding

class EncodingTest : public LimitTest {
protected:
    // Answers the dialog with the row of the declaration text, tag ticked.
    void ChooseRow(const wxString& declaration, bool tag = true) {
        // The answer must be registered before the command runs, since the modal dialog blocks its
        // caller. The handler runs after this method has returned, so it captures its values by
        // copy.
        zorptest::ModalAnswerer::Get().Expect([declaration, tag](wxDialog* d) {
            auto* dlg = dynamic_cast<wxChooseEncodingDialog*>(d);
            // Another dialog is cancelled, so a test that meets the wrong one fails in its checks
            // instead of using a null pointer.
            if (!dlg) return int(wxID_CANCEL);
            EXPECT_TRUE(dlg->GetTagBox()->GetValue());
            for (size_t i = 0; i < gEncodingDeclarations.size(); ++i)
                if (declaration.empty() ? false : gEncodingDeclarations[i] == declaration) {
                    dlg->GetList()->SetSelection(int(i));
                    // wxWidgets sends no event for a selection set from code, so the list box
                    // event is made by hand to let the dialog take note of the new row.
                    wxCommandEvent e(wxEVT_LISTBOX, ID_ENCODING_LIST);
                    e.SetInt(int(i));
                    dlg->GetEventHandler()->ProcessEvent(e);
                }
            dlg->GetTagBox()->SetValue(tag);
            return int(wxID_OK);
        });
    }
};

// The tag goes in as a row of its own between "first" and "second". A second run must find that
// tag and replace it, which the unchanged number of lines shows.
TEST_F(EncodingTest, PlainResourceGetsTagLineAndLaterReplacesIt) {
    const std::string path = dir.Join("plain.ps");
    zorptest::WriteFile(path, "first\r\nsecond\r\n");
    ASSERT_TRUE(ctrl->LoadFile(path));
    ASSERT_FALSE(gEncodingDeclarations.empty());
    ChooseRow("");  // keep the current row
    ctrl->ChooseEncoding();
    EXPECT_TRUE(ctrl->GetLineText(1).StartsWith("%%<TESK: encoding=")) << ctrl->GetLineText(1);
    EXPECT_TRUE(ctrl->GetLineText(1).EndsWith(">"));
    EXPECT_EQ(ctrl->GetLineText(2), "second");
    EXPECT_TRUE(Value().Contains(">\r\nsecond"));
    const int lines = ctrl->GetNumberOfLines();
    ChooseRow("");
    ctrl->ChooseEncoding();
    EXPECT_EQ(ctrl->GetNumberOfLines(), lines);
}

// The row's whole declaration takes the place of the old one, so the double quotes around UTF-8
// give way to single quotes while the rest of the XML line stays. The quote in the search text
// "8859-1'" keeps ISO-8859-15 from matching.
TEST_F(EncodingTest, XmlDeclarationValueIsReplacedInSingleQuotes) {
    const std::string path = dir.Join("doc.xml");
    zorptest::WriteFile(path, "<?xml version='1.0' encoding=\"UTF-8\"?>\n<a/>\n");
    ASSERT_TRUE(ctrl->LoadFile(path));
    wxString other;
    for (const wxString& d : gEncodingDeclarations)
        if (d.Contains("8859-1'")) other = d;
    if (other.empty()) GTEST_SKIP() << "no ISO-8859-1 row for this system code page";
    ChooseRow(other);
    ctrl->ChooseEncoding();
    EXPECT_EQ(ctrl->GetLineText(0), "<?xml version='1.0' " + other + "?>");
}

TEST_F(EncodingTest, ChosenEncodingBecomesTheClipboardCodePage) {
    const std::string path = dir.Join("plain.ps");
    zorptest::WriteFile(path, "caf\xC3\xA9\r\n");
    ASSERT_TRUE(ctrl->LoadFile(path));
    // The file declares nothing, so it is not read as UTF-8 at first. If it were, the checks after
    // the command would prove nothing.
    ASSERT_NE(model->GetClipboardCodePage(), 65001);
    wxString utf8;
    for (const wxString& d : gEncodingDeclarations)
        if (d == "encoding='UTF-8'") utf8 = d;
    if (utf8.empty()) GTEST_SKIP() << "no UTF-8 row for this system code page";
    // With the tag box cleared no tag line is written, so the text stays in row 0 and only the way
    // its bytes are read changes.
    ChooseRow(utf8, false);
    ctrl->ChooseEncoding();
    EXPECT_EQ(ctrl->GetCharEncoding(), 41);
    EXPECT_EQ(ctrl->GetCodePage(), 65001);
    EXPECT_EQ(model->GetClipboardCodePage(), 65001);
    EXPECT_EQ(model->GetLineText(0), u"caf\u00E9");  // reloaded as UTF-8
}

// Setting the encoding directly changes the control's code page only. Moving the clipboard code
// page along is left to the choose-encoding command.
TEST_F(EncodingTest, SetCharEncodingLeavesTheClipboardCodePage) {
    const long before = model->GetClipboardCodePage();
    ctrl->SetCharEncoding(41);
    EXPECT_EQ(ctrl->GetCodePage(), 65001);
    EXPECT_EQ(model->GetClipboardCodePage(), before);
}

TEST_F(EncodingTest, CommandStopsWithMessages) {
    EXPECT_EQ(ctrl->GetFilename(), "");
    ctrl->ChooseEncoding();  // no file name: silently nothing
    const std::string path = dir.Join("bad.xml");
    zorptest::WriteFile(path, "<?xml version='1.0'?>  \n<a/>\n");
    ASSERT_TRUE(ctrl->LoadFile(path));
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    ctrl->ChooseEncoding();
    // Just one message so far shows that the first call, made without a file name, put nothing on
    // screen.
    ASSERT_EQ(zorptest::ModalAnswerer::Get().Seen().size(), 1u);
    EXPECT_TRUE(zorptest::ModalAnswerer::Get().Seen()[0].message.StartsWith("Cannot choose a character encoding"));
    // A control that cannot be edited gets a message of its own, the second one seen, and no
    // choice is offered.
    ctrl->SetEditable(false);
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    ctrl->ChooseEncoding();
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[1].message,
              "Cannot choose character encoding for a read-only resource.");
}

// Encoding index 99 has no row, so the dialog falls back to row 0. The resource is handed over as
// one character per byte, and the preview decodes it: 0xE9 becomes é in code page 1252. Without a
// 1252 row the preview part is passed over.
TEST_F(EncodingTest, DialogSelectsFirstRowForUnknownEncodingAndPreviews) {
    ASSERT_FALSE(gEncodingIndexes.empty());
    wxChooseEncodingDialog dlg(model, frame, "name.ps", wxString::From8BitData("caf\xe9"), 99, 0);
    EXPECT_EQ(dlg.GetList()->GetSelection(), 0);
    EXPECT_TRUE(dlg.GetTagBox()->GetValue());
    for (size_t i = 0; i < gEncodingIndexes.size(); ++i)
        if (EncodingIndexToCodePage(gEncodingIndexes[i]) == 1252) {
            dlg.GetList()->SetSelection(int(i));
            wxCommandEvent e(wxEVT_LISTBOX, ID_ENCODING_LIST);
            dlg.OnEncodingSelected(e);
            EXPECT_EQ(dlg.GetPreview()->GetValue(), wxString::FromUTF8("caf\xc3\xa9"));
        }
}

// A row chosen while the conversion error of the row before is on screen
// (arrow keys typed ahead) keeps its own preview.
TEST_F(EncodingTest, ARowChosenWhileTheErrorIsShownKeepsItsPreview) {
    int utf8 = -1, latin = -1;
    for (size_t i = 0; i < gEncodingIndexes.size(); ++i) {
        const long codePage = EncodingIndexToCodePage(gEncodingIndexes[i]);
        if (codePage == 65001) utf8 = int(i);
        if (codePage == 1252) latin = int(i);
    }
    if (utf8 < 0 || latin < 0) GTEST_SKIP() << "no UTF-8 or Latin-1 row";
    // Shift_JIS bytes, which are no UTF-8.
    wxChooseEncodingDialog dlg(model, frame, "sjis.ps", wxString::From8BitData("\x93\xfa\x96\x7b caf\xe9"), 0, 0);
    // Clears what earlier dialogs left behind, so that the first message seen is the one from this
    // test.
    zorptest::ModalAnswerer::Get().Reset();
    // This answer runs while the first OnEncodingSelected still waits on its error message, so the
    // call inside it is nested. When the outer call goes on, it must not put the UTF-8 row's
    // result over the preview of the newer row.
    zorptest::ModalAnswerer::Get().Expect([&dlg, latin](wxDialog*) {
        dlg.GetList()->SetSelection(latin);
        wxCommandEvent e(wxEVT_LISTBOX, ID_ENCODING_LIST);
        dlg.OnEncodingSelected(e);
        return int(wxID_OK);
    });
    dlg.GetList()->SetSelection(utf8);
    wxCommandEvent e(wxEVT_LISTBOX, ID_ENCODING_LIST);
    dlg.OnEncodingSelected(e);
    ASSERT_EQ(zorptest::ModalAnswerer::Get().Seen().size(), 1u);
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[0].title, "Choose Encoding: Error converting to selected encoding");
    EXPECT_EQ(dlg.GetList()->GetSelection(), latin);
    // Only the end is compared, because the Shift_JIS bytes in front come out as unrelated
    // characters in code page 1252.
    EXPECT_TRUE(dlg.GetPreview()->GetValue().EndsWith(wxString::FromUTF8("caf\xc3\xa9"))) << dlg.GetPreview()->GetValue();
}

// Every window of the text control, shown and measured: the encoding choice,
// Find, Replace and the too-large notice.
TEST_F(EncodingTest, EveryWindowFitsItsControls) {
    ASSERT_FALSE(gEncodingIndexes.empty());
    // Hides the fixture's folder of the same name, so the messages go to a folder used by this
    // test alone.
    zorptest::TempDir dir;
    const wxString longName = wxString::FromUTF8("\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88-a-rather-long-name.ps");
    // The first three rows hand back a new dialog to be shown and measured. The last gives no
    // dialog but a call that opens the notice itself. The lambdas capture by reference, so they
    // must run while this test's variables exist, as they do in the call below.
    const std::vector<zorptest::LayoutRow> rows = {
        {"Choose Encoding",
         [&] {
             // The resource's bytes, one character each: Shift_JIS text.
             return new wxChooseEncodingDialog(model, frame, longName,
                                               wxString::From8BitData("\x83\x65\x83\x58\x83\x67 SETFORM"), 0,
                                               932);
         }},
        {"Find", [&] { return new wxFindTextDialog(view, frame, "SETFORM", false); }},
        {"Replace", [&] { return new wxFindTextDialog(view, frame, "SETFORM", true); }},
        {"File Too Large", nullptr, [&] { ZORPTextPromptFileTooLarge(frame, nullptr, "/home/user/" + longName); }},
    };
    zorptest::CheckLayoutTable(rows, dir.Join("stderr.txt"));
}
