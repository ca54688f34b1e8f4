// The ZORPTextCtrl implementation: text in and out, undo steps, caret and
// selection, file loading with the size limit, the choose-encoding command.
#include "ViewTestUtil.h"

#include "ChooseEncodingDialog.h"
#include "HelpController.h"

#include <wx/checkbox.h>
#include <wx/fileconf.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

using namespace zvtest;

using TextCtrlTest = ViewFixture;

TEST_F(TextCtrlTest, SetValueIsOneUndoStepAndNotifies) {
    ctrl->SetValue("first\r\n", true);
    ctrl->SetAutoInsertionPoint(0);
    ctrl->SetValue("second\r\nline\r\n", true);
    EXPECT_EQ(ctrl->GetAutoInsertionPoint(), -1);
    EXPECT_EQ(ctrl->GetNumberOfLines(), 3);
    EXPECT_EQ(ctrl->GetLineText(1), "line");
    EXPECT_EQ(ctrl->GetLineLength(0), 6);
    EXPECT_EQ(handler.textChanged, 2);
    ctrl->Undo();
    EXPECT_EQ(Value(), "first\r\n");
    EXPECT_EQ(ctrl->GetLineEndStyle(), 0);
    EXPECT_EQ(ctrl->GetVersionString(), "7.0.1");
}

TEST_F(TextCtrlTest, ReplaceAndRemove) {
    ctrl->SetValue("hello world\r\n", true);
    const int before = handler.textChanged;
    ctrl->Remove(3, 3);
    EXPECT_EQ(handler.textChanged, before);
    ctrl->Replace(6, 11, "there");
    EXPECT_EQ(Value(), "hello there\r\n");
    EXPECT_EQ(ctrl->GetInsertionPoint(), 11);
    ctrl->Undo();
    EXPECT_EQ(Value(), "hello world\r\n");
    ctrl->Remove(0, 6);
    EXPECT_EQ(Value(), "world\r\n");
}

TEST_F(TextCtrlTest, ReadOnlyTextIgnoresChanges) {
    ctrl->SetValue("keep\r\n", true);
    ctrl->SetAutoInsertionPoint(0);
    ctrl->SetEditable(false);
    const int before = handler.textChanged;
    ctrl->SetValue("new", true);
    ctrl->Clear();
    ctrl->Replace(0, 2, "xx");
    EXPECT_EQ(Value(), "keep\r\n");
    EXPECT_EQ(handler.textChanged, before);
    EXPECT_EQ(ctrl->GetAutoInsertionPoint(), 0);
    ctrl->SetAutoInsertionPoint(0);  // removes it on a read-only text
    EXPECT_EQ(ctrl->GetAutoInsertionPoint(), -1);
    // A key: no NotifyChar while read-only.
    Key('z');
    EXPECT_EQ(handler.chars, 0);
    zorptest::TempDir dir;
    const std::string path = dir.Join("f.txt");
    zorptest::WriteFile(path, "on disk");
    EXPECT_TRUE(ctrl->SaveFile(path));
    EXPECT_EQ(zorptest::ReadFile(path), "on disk");
}

TEST_F(TextCtrlTest, SelectionAndPositions) {
    ctrl->SetValue("ab\r\ncd\r\n", true);
    EXPECT_EQ(ctrl->GetLastPosition(), 8);
    ctrl->SetSelection(-5, 1000000);
    long from = 0, to = 0;
    ctrl->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 8);
    EXPECT_EQ(ctrl->GetInsertionPoint(), 8);
    // A reversed selection is reported as stored, and asking does not
    // reorder it in the model.
    ctrl->SetSelection(5, 1);
    ctrl->GetSelection(&from, &to);
    EXPECT_EQ(from, 5);
    EXPECT_EQ(to, 1);
    EXPECT_EQ(model->GetRawSelectionFrom(), TextPosition(1, 1));
    EXPECT_EQ(ctrl->GetStringSelection(), "b\r\nc");
    ctrl->SetSelection(-5, 1000000);
    ctrl->SetInsertionPoint(2);
    ctrl->SetInsertionPoint(-1);
    EXPECT_EQ(ctrl->GetInsertionPoint(), 2);
    EXPECT_EQ(ctrl->GetStringSelection(), "");
    long x = 0, y = 0;
    EXPECT_TRUE(ctrl->PositionToXY(5, &x, &y));
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(ctrl->XYToPosition(1, 1), 5);
}

TEST_F(TextCtrlTest, MarksAndEmptyPairs) {
    ctrl->SetValue("x\r\n", true);
    EXPECT_EQ(ctrl->RemoveEmptyMarkPair(), 0u);
    const size_t records = model->GetUndoRecordCount();
    ctrl->MarkBegin();
    ctrl->MarkEnd();
    EXPECT_TRUE(ctrl->HasMarks());
    EXPECT_TRUE(ctrl->HasEmptyMarkPair());
    EXPECT_EQ(ctrl->RemoveEmptyMarkPair(), unsigned(records));
    ctrl->DiscardEdits();
    EXPECT_FALSE(ctrl->IsModified());
    EXPECT_FALSE(ctrl->CanUndo());
}

TEST_F(TextCtrlTest, AppendOperatorsAndWordAtCaret) {
    // The end position lies after the text's final line break, so each
    // append starts a line of its own.
    *ctrl << wxString("set") << 3 << 1.5 << wxChar('!');
    EXPECT_EQ(Value(), "set\r\n3\r\n1.50\r\n!\r\n");
    ctrl->SetValue("/Font (SETFONT) def\r\n", true);
    ctrl->SetInsertionPoint(9);
    EXPECT_EQ(ctrl->GetWordNearestPosition(), "SETFONT");
}

TEST_F(TextCtrlTest, ClipboardRoundTripThroughUnicode) {
    ctrl->SetValue(wxString::From8BitData("caf\xe9\r\n"), true);
    ctrl->SetSelection(0, 4);
    ctrl->Copy();
    if (!ctrl->CanPaste()) GTEST_SKIP() << "no clipboard on this display";
    EXPECT_TRUE(ctrl->CanCut());
    ctrl->SetInsertionPoint(6);
    EXPECT_FALSE(ctrl->CanCut());
    ctrl->Paste();
    EXPECT_EQ(Value(), wxString::From8BitData("caf\xe9\r\ncaf\xe9\r\n"));
}

TEST_F(TextCtrlTest, FindTextLeavesCaretAlone) {
    ctrl->SetValue("one END ENDIF\r\nEND\r\n", true);
    ctrl->SetInsertionPoint(1);
    EXPECT_EQ(ctrl->FindText("END", 5, true, true, false), ctrl->XYToPosition(0, 1));
    EXPECT_EQ(ctrl->FindText("setfont", 0, false, false, false), -1);
    EXPECT_EQ(ctrl->FindText("endif", 0, false, false, false), 8);
    EXPECT_EQ(ctrl->GetInsertionPoint(), 1);
}

// --- files and the size limit

class LimitTest : public ViewFixture {
protected:
    zorptest::TempDir dir;
    std::unique_ptr<wxFileConfig> config;
    void MakeConfig(const wxString& megs) {
        const std::string ini = dir.Join("zorp.ini");
        zorptest::WriteFile(ini, "");
        config.reset(new wxFileConfig("zorp", "", ini, "", wxCONFIG_USE_LOCAL_FILE));
        if (!megs.empty()) config->Write("maxsize_megs", megs);
    }
};

TEST_F(LimitTest, MegabyteSettingAcceptedOnlyInRange) {
    struct Case { const char* value; long bytes; } cases[] = {
        {"0.5", 1048576}, {"6", 1048576}, {"abc", 1048576}, {"2.5", 2621440}, {"1.0", 1048576}};
    for (const Case& c : cases) {
        ZORPTextResetSizeLimit();
        MakeConfig(c.value);
        ZORPTextApplySizeLimit(config.get());
        EXPECT_EQ(ZORPTextGetMaxSizeBytes(), c.bytes) << c.value;
    }
}

TEST_F(LimitTest, OverLimitFileLoadsTruncatedReadOnlyAndIsNeverSaved) {
    MakeConfig("1.0");
    ZORPTextApplySizeLimit(config.get());
    const std::string exact = dir.Join("exact.ps"), over = dir.Join("over.ps");
    std::string body(1048576, 'a');
    for (size_t i = 100; i < body.size(); i += 100) body[i - 2] = '\r', body[i - 1] = '\n';
    zorptest::WriteFile(exact, body);
    zorptest::WriteFile(over, body + "b");

    ZORPTextCtrlFactory_QRN factory;
    std::unique_ptr<ZORPTextCtrl> c(factory.Create(&handler, nullptr, nullptr, config.get(), frame, -1, "",
                                                   wxDefaultPosition, wxDefaultSize, 0));
    EXPECT_TRUE(c->LoadFile(exact));
    EXPECT_TRUE(c->IsEditable());

    zorptest::ModalAnswerer::Get().Expect([](wxDialog* d) {
        EXPECT_EQ(d->GetTitle(), "File Too Large");
        for (wxWindow* w : d->GetChildren())
            if (auto* cb = dynamic_cast<wxCheckBox*>(w)) cb->SetValue(true);
        return int(wxID_CANCEL);
    });
    EXPECT_TRUE(c->LoadFile(over));
    EXPECT_FALSE(c->IsEditable());
    EXPECT_EQ(c->GetFilename(), wxString(over));
    EXPECT_FALSE(c->IsModified());
    wxString flag;
    config->Read("kqm_noprompt_file_too_large", &flag);
    EXPECT_EQ(flag, "true");
    // Even made editable, the cut text is not written over the file.
    c->SetEditable(true);
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(c->SaveFile(over));
    EXPECT_EQ(zorptest::ReadFile(over).size(), body.size() + 1);
    // No prompt the second time; loading a small file makes it editable again.
    EXPECT_TRUE(c->LoadFile(over));
    EXPECT_TRUE(c->LoadFile(exact));
    EXPECT_TRUE(c->IsEditable());
}

TEST_F(LimitTest, MissingFileShowsReadOnlyMessage) {
    EXPECT_FALSE(ctrl->LoadFile(dir.Join("none.ps")));
    EXPECT_FALSE(ctrl->IsEditable());
    EXPECT_TRUE(ctrl->GetValue(true, false).Contains("none.ps"));
}

TEST_F(LimitTest, RelativeNameOpensInWorkingFolder) {
    zorptest::WriteFile(dir.Join("rel.ps"), "x\n");
    const wxString old = wxGetCwd();
    wxSetWorkingDirectory(dir.Path());
    EXPECT_TRUE(ctrl->LoadFile("rel.ps"));
    wxSetWorkingDirectory(old);
    EXPECT_EQ(ctrl->GetLineEndStyle(), 1);
    EXPECT_EQ(ctrl->GetLineText(0), "x");
}

// --- choose encoding

class EncodingTest : public LimitTest {
protected:
    // Answers the dialog with the row of the declaration text, tag ticked.
    void ChooseRow(const wxString& declaration, bool tag = true) {
        zorptest::ModalAnswerer::Get().Expect([declaration, tag](wxDialog* d) {
            auto* dlg = dynamic_cast<wxChooseEncodingDialog*>(d);
            if (!dlg) return int(wxID_CANCEL);
            EXPECT_TRUE(dlg->GetTagBox()->GetValue());
            for (size_t i = 0; i < gEncodingDeclarations.size(); ++i)
                if (declaration.empty() ? false : gEncodingDeclarations[i] == declaration) {
                    dlg->GetList()->SetSelection(int(i));
                    wxCommandEvent e(wxEVT_LISTBOX, ID_ENCODING_LIST);
                    e.SetInt(int(i));
                    dlg->GetEventHandler()->ProcessEvent(e);
                }
            dlg->GetTagBox()->SetValue(tag);
            return int(wxID_OK);
        });
    }
};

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
    ASSERT_NE(model->GetClipboardCodePage(), 65001);
    wxString utf8;
    for (const wxString& d : gEncodingDeclarations)
        if (d == "encoding='UTF-8'") utf8 = d;
    if (utf8.empty()) GTEST_SKIP() << "no UTF-8 row for this system code page";
    ChooseRow(utf8, false);
    ctrl->ChooseEncoding();
    EXPECT_EQ(ctrl->GetCharEncoding(), 41);
    EXPECT_EQ(ctrl->GetCodePage(), 65001);
    EXPECT_EQ(model->GetClipboardCodePage(), 65001);
    EXPECT_EQ(model->GetLineText(0), u"caf\u00E9");  // reloaded as UTF-8
}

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
    ASSERT_EQ(zorptest::ModalAnswerer::Get().Seen().size(), 1u);
    EXPECT_TRUE(zorptest::ModalAnswerer::Get().Seen()[0].message.StartsWith("Cannot choose a character encoding"));
    ctrl->SetEditable(false);
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    ctrl->ChooseEncoding();
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[1].message,
              "Cannot choose character encoding for a read-only resource.");
}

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

// --- F1 on a read-only text

namespace {
struct RecordingHelp : HelpController {
    RecordingHelp() : HelpController("", "") {}
    std::vector<wxString> searches;
    void SearchReferenceManual(const wxString& term) override { searches.push_back(term); }
};
}  // namespace

TEST_F(LimitTest, F1OnReadOnlyTextOpensReferenceAtWord) {
    RecordingHelp help;
    ZORPTextCtrlFactory_QRN factory;
    std::unique_ptr<ZORPTextCtrl> c(factory.Create(&handler, nullptr, &help, nullptr, frame, -1, "",
                                                   wxDefaultPosition, wxDefaultSize, 0));
    c->SetValue("100 200 MOVETO\r\n", true);
    c->SetInsertionPoint(10);
    c->SetEditable(false);
    wxWindow* w = c->GetWindow();
    wxKeyEvent ch(wxEVT_CHAR);
    ch.m_keyCode = WXK_F1;
    ch.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(ch);
    ASSERT_EQ(help.searches.size(), 1u);
    EXPECT_EQ(help.searches[0], "MOVETO");
    EXPECT_EQ(handler.chars, 0);
}
