// The font key and GEP key dialogs over resource-library fixtures, driven by
// control events and the modal seam. Without a render client the samples stay
// blank; one test per dialog draws through the real render program.
#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/fileconf.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <fstream>
#include <memory>

#include <signal.h>
#include <unistd.h>

#include "LayoutTable.h"
#include "keys/FontKeyDialog.h"
#include "keys/GEPKeyDialog.h"
#include "EscapeKey.h"
#include "ModalAnswerer.h"
#include "config/QRNConfig.h"
#include "TestUtil.h"
#include "text/ZORPCodePages.h"
#include "text/ZORPEncodings.h"
#include "fonts/ZORPFontRenameDlg.h"
#include "ipc/ZORPRenderClient.h"
#include "ui/ZORPYesToAll.h"

namespace {

// Keys are shown cut to 12 characters, so the encoding marker must fall within them.
const char* kJapaneseFont = "/Min-RKSJ-H";

// Prepares what both key dialogs read: a resource folder with font, colour, GEP and BAT keys, a
// colour list file and a config pointing at the folder. Tests build a dialog without showing it,
// send it the events a user would cause through the static helpers, and then read its controls and
// results.
class KeyDialogs : public testing::Test {
protected:
    void SetUp() override {
        qmf = home.Root().Join("qmf");
        ASSERT_TRUE(zorptest::MakeDirs(qmf + "/encoding"));
        ASSERT_TRUE(zorptest::MakeDirs(qmf + "/src"));
        // /ABCDEFGHIJKLMNOP is longer than the 12 characters shown and its long name contains a
        // blank, which lets one entry test both cuts.
        Write("encoding/fontlist", "/NHE /Helvetica\n/NCR /Courier\n/ABCDEFGHIJKLMNOP /Long Name\n" +
                                       std::string(kJapaneseFont) + " /HeiseiMin-W3\n");
        // Colour keys and GEP keys share this file: the "def" lines feed the colour combo of the
        // font dialog, the three SETGEP lines the combo of the GEP dialog.
        Write("src/qmf.gep",
              "/BLACK 0 def\n/RED [1 0 0] def\n/GREEN [0 1 0] def\n/PANTONE_1 [0 0 1] def\n"
              "/GRAD [1 2 3 4 5 6] def\n/CLIP 2 SETGEP\n/BOX1 1 SETGEP\n/BOX2 3 SETGEP\n");
        Write("src/qmf.bat", "/BK1 [ ] SETBAT\n/BK2 [ ] SETBAT\n");
        const std::string lists = std::string(QRNSharedFileConfig::GetAppIniConfigFilePath("tesk_colorlists").utf8_str());
        ASSERT_TRUE(zorptest::MakeDirs(lists.substr(0, lists.rfind('/'))));
        // L2 holds only a name that no colour key has, to test a list with nothing to show.
        ASSERT_TRUE(zorptest::WriteFile(lists, "ListNames=L1,L2\nSelectedLists=L1,L2\nL1=/RED,/GREEN\nL2=/NOPE\n"));
        config.reset(new wxFileConfig("t", "", home.Root().Join("t.ini"), "", wxCONFIG_USE_LOCAL_FILE));
        config->Write("qmfdir", wxString(qmf));
    }
    void Write(const std::string& rel, const std::string& text) {
        ASSERT_TRUE(zorptest::WriteFile(qmf + "/" + rel, text));
    }
    // The defaults let a test name only what it is about. The dialog has no parent, so the
    // returned pointer alone owns it, and a client passed in must outlive it.
    std::unique_ptr<FontDialog> NewFontDialog(wxString font = "/NHE", double size = 12, bool underline = false,
                                              wxString color = "/RED", wxString bat = "",
                                              ZORPRenderClient* client = nullptr) {
        return std::make_unique<FontDialog>(client, config.get(), font, size, underline, color, bat, nullptr,
                                            wxID_ANY, "Font");
    }
    // SetSelection on a wxWidgets control sends no event. The control is therefore set first, and
    // an event with the same position is then handed to the dialog, whose handler runs before this
    // returns.
    template <typename C>
    static void Select(wxWindow* dlg, C* control, int pos, wxEventType type) {
        control->SetSelection(pos);
        wxCommandEvent e(type, control->GetId());
        e.SetInt(pos);
        e.SetEventObject(control);
        dlg->ProcessWindowEvent(e);
    }
    // Sends the button event by id straight to the dialog, so it need not be visible.
    static void Click(wxWindow* dlg, int id) {
        wxCommandEvent e(wxEVT_BUTTON, id);
        dlg->ProcessWindowEvent(e);
    }
    static void Enter(wxDialog* dlg, wxTextCtrl* field, const wxString& text) {
        // ChangeValue, unlike SetValue, sends no text event, so only the Enter handler reacts to
        // the new text.
        field->ChangeValue(text);
        wxCommandEvent e(wxEVT_TEXT_ENTER, field->GetId());
        e.SetEventObject(field);
        dlg->ProcessWindowEvent(e);
    }
    static void Type(wxTextCtrl* field, const wxString& text) { field->SetValue(text); }  // sends the text event

    zorptest::IsolatedHome home;
    // Makes 1252 the process code page. A test that needs UTF-8 sets a second override in its own
    // scope.
    zorptest::EnvOverride codePage{"ZORP_CODEPAGE", "1252"};
    std::string qmf;
    std::unique_ptr<wxFileConfig> config;
};

// Counts the pixels whose red, green and blue are all below 128. A light ground, such as the grey
// of 192 in the GEP sample, adds nothing, so the count tells whether dark marks were drawn.
int DarkPixels(const wxBitmap& bmp) {
    const wxImage img = bmp.ConvertToImage();
    int n = 0;
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x)
            if (img.GetRed(x, y) < 128 && img.GetGreen(x, y) < 128 && img.GetBlue(x, y) < 128) ++n;
    return n;
}

}  // namespace

TEST_F(KeyDialogs, FontListsSizesAndInitialSelection) {
    auto dlg = NewFontDialog("/ABCDEFGHIJKLMNOP", 12);
    wxListBox* fonts = dlg->GetFontList();
    ASSERT_EQ(fonts->GetCount(), 4u);
    EXPECT_EQ(fonts->GetString(0), "/ABCDEFGHIJK   Long");
    // The key column is 12 characters plus three blanks, so every long name starts at offset 15:
    // /NCR is followed by 11 blanks, the cut key above by 3.
    EXPECT_EQ(fonts->GetString(2), "/NCR           Courier");
    EXPECT_EQ(fonts->GetSelection(), 0);
    EXPECT_EQ(dlg->GetSizeField()->GetValue(), "12.00");
    EXPECT_EQ(dlg->GetSizeList()->GetStringSelection(), "12");
    EXPECT_EQ(dlg->GetSizeList()->GetCount(), 15u);
    // The cut key is what the dialog returns; the long name stops at its first blank.
    Click(dlg.get(), FontDialog::ID_OK);
    EXPECT_EQ(dlg->GetShortName(), "/ABCDEFGHIJK");
    EXPECT_EQ(dlg->GetLongName(), "Long");
    EXPECT_EQ(dlg->GetSize(), 12.0);
    EXPECT_EQ(dlg->GetColorKeyName(), "/RED");
    EXPECT_EQ(dlg->GetBATKeyName(), "(none)");

    // An unknown font, colour or BAT key falls back to the first entry. A size missing from the
    // list is legal, so there the list is left without a selection.
    auto odd = NewFontDialog("/NOPE", 11.5, false, "/NOPE", "/NOPE");
    EXPECT_EQ(odd->GetFontList()->GetSelection(), 0);
    EXPECT_EQ(odd->GetSizeList()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(odd->GetColorCombo()->GetSelection(), 0);
    EXPECT_EQ(odd->GetBATCombo()->GetSelection(), 0);
}

TEST_F(KeyDialogs, SizeFieldLimits) {
    auto dlg = NewFontDialog();
    // Enter limits the size to the range 4 to 512 and writes the result back. 512 is not among the
    // listed sizes, so the list loses its selection, while 4 is and gets selected.
    Enter(dlg.get(), dlg->GetSizeField(), "600");
    EXPECT_EQ(dlg->GetSizeField()->GetValue(), "512");
    EXPECT_EQ(dlg->GetSizeList()->GetSelection(), wxNOT_FOUND);
    Enter(dlg.get(), dlg->GetSizeField(), "2");
    EXPECT_EQ(dlg->GetSizeField()->GetValue(), "4");
    EXPECT_EQ(dlg->GetSizeList()->GetStringSelection(), "4");
    // Text that is no number also leaves 4 in the field.
    Enter(dlg.get(), dlg->GetSizeField(), "abc");
    EXPECT_EQ(dlg->GetSizeField()->GetValue(), "4");
    Select(dlg.get(), dlg->GetSizeList(), 8, wxEVT_LISTBOX);
    EXPECT_EQ(dlg->GetSizeField()->GetValue(), "36");
    Enter(dlg.get(), dlg->GetSizeField(), "12.7");
    // Here the field is changed without Enter, so OK has to read and limit it itself. Only the
    // result becomes 512; the field keeps the typed 700.
    dlg->GetSizeField()->ChangeValue("700");
    Click(dlg.get(), FontDialog::ID_OK);
    EXPECT_EQ(dlg->GetSize(), 512.0);
    EXPECT_EQ(dlg->GetSizeField()->GetValue(), "700");
}

TEST_F(KeyDialogs, ColourListsHeadersAndTooltip) {
    auto dlg = NewFontDialog();
    wxComboBox* combo = dlg->GetColorCombo();
    wxArrayString entries;
    for (unsigned i = 0; i < combo->GetCount(); ++i) entries.Add(combo->GetString(i));
    // The gradient key /GRAD is not offered, and L2 gets no header since none of its names is
    // known. Colours of L1 appear a second time below their header, which puts the header at
    // position 4.
    EXPECT_EQ(wxJoin(entries, ' ', '\0'), "/BLACK /RED /GREEN /PANTONE_1 >>L1<< /RED /GREEN");
    // Moving down onto a header selects the list's first colour; moving up the entry above.
    Select(dlg.get(), combo, 0, wxEVT_COMBOBOX);
    // The direction comes from the entry selected before, so each move onto the header is prepared
    // by another selection: from 0 it goes on to 5, from 6 back to 3.
    Select(dlg.get(), combo, 4, wxEVT_COMBOBOX);
    EXPECT_EQ(combo->GetSelection(), 5);
    Select(dlg.get(), combo, 6, wxEVT_COMBOBOX);
    Select(dlg.get(), combo, 4, wxEVT_COMBOBOX);
    EXPECT_EQ(combo->GetSelection(), 3);
    // The PANTONE key shows its own name as tooltip. Choosing an ordinary colour must bring the
    // general text back.
    EXPECT_EQ(combo->GetToolTipText(), "/PANTONE_1");
    Select(dlg.get(), combo, 1, wxEVT_COMBOBOX);
    EXPECT_EQ(combo->GetToolTipText(), "Font Foreground Color (ColorKey)");
    // The colour swatch shows the key's colour.
    const wxImage swatch = dlg->GetColorKeyBitmap().ConvertToImage();
    EXPECT_EQ(swatch.GetSize(), wxSize(30, 18));
    EXPECT_EQ(wxColour(swatch.GetRed(5, 5), swatch.GetGreen(5, 5), swatch.GetBlue(5, 5)), *wxRED);
}

TEST_F(KeyDialogs, UnderlineAndBackgroundSwatch) {
    auto dlg = NewFontDialog();
    // "(none)" with /NCR present: a white background swatch.
    EXPECT_EQ(dlg->GetBATKeyBitmap().ConvertToImage().GetRed(3, 3), 255);
    wxCheckBox* underline = dlg->GetUnderlineBox();
    underline->SetValue(true);
    // SetValue on a check box sends no event either, so the dialog learns of the change only
    // through this one, which is used again after unticking.
    wxCommandEvent check(wxEVT_CHECKBOX, FontDialog::ID_UNDERLINE);
    dlg->ProcessWindowEvent(check);
    EXPECT_FALSE(dlg->GetBATCombo()->IsEnabled());
    // Taking the count just before each selection makes the checks independent of how often the
    // swatch was drawn earlier.
    int drawn = dlg->GetBackgroundSwatchCount();
    Select(dlg.get(), dlg->GetColorCombo(), 2, wxEVT_COMBOBOX);
    EXPECT_EQ(dlg->GetBackgroundSwatchCount(), drawn + 1);  // underline in the new colour
    underline->SetValue(false);
    dlg->ProcessWindowEvent(check);
    EXPECT_TRUE(dlg->GetBATCombo()->IsEnabled());
    // Position 0 is "(none)", so 1 is /BK1.
    Select(dlg.get(), dlg->GetBATCombo(), 1, wxEVT_COMBOBOX);
    drawn = dlg->GetBackgroundSwatchCount();
    Select(dlg.get(), dlg->GetColorCombo(), 1, wxEVT_COMBOBOX);
    EXPECT_EQ(dlg->GetBackgroundSwatchCount(), drawn);  // same background: not drawn again
    Click(dlg.get(), FontDialog::ID_OK);
    EXPECT_EQ(dlg->GetBATKeyName(), "/BK1");
    EXPECT_FALSE(dlg->GetUnderline());
}

TEST_F(KeyDialogs, CancelAndCloseClearTheResults) {
    auto dlg = NewFontDialog();
    // The answer must be registered before ShowModal, which blocks until something ends the
    // dialog. The function plays the user and presses Cancel.
    zorptest::ModalAnswerer::Get().Expect([](wxDialog* d) {
        Click(d, FontDialog::ID_CANCEL);
        return wxID_CANCEL;
    });
    dlg->ShowModal();
    EXPECT_EQ(dlg->GetSize(), 0.0);
    EXPECT_TRUE(dlg->GetShortName().empty());
    EXPECT_TRUE(dlg->GetColorKeyName().empty());

    auto closed = NewFontDialog();
    // Closing the window must clear the results just as Cancel does, even for a dialog that was
    // never shown.
    closed->Close(true);
    EXPECT_EQ(closed->GetSize(), 0.0);
    EXPECT_TRUE(closed->GetBATKeyName().empty());
}

// Escape presses Cancel, whose id is the dialog's own; with a modifier it
// does not. Shown, the dialog goes away as by its Cancel button.
TEST_F(KeyDialogs, EscapePressesCancel) {
    auto font = NewFontDialog();
    EXPECT_TRUE(zorptest::EscapeClicks(*font, FontDialog::ID_CANCEL));
    EXPECT_FALSE(zorptest::EscapeClicks(*font, FontDialog::ID_CANCEL, wxMOD_CONTROL));
    wxString gepName = "/BOX2";
    GEPKeyDialog gep(nullptr, config.get(), gepName, nullptr, wxID_ANY, "GEP");
    EXPECT_TRUE(zorptest::EscapeClicks(gep, GEPKeyDialog::ID_CANCEL));

    // Show, unlike ShowModal, returns at once, so the test can send the key and look at the window
    // afterwards.
    font->Show();
    zorptest::SendEscape(*font);
    EXPECT_FALSE(font->IsShown());
    EXPECT_EQ(font->GetSize(), 0.0);
}

TEST_F(KeyDialogs, SampleTextKeptPerEncodingAndSavedAtOk) {
    zorptest::EnvOverride utf8("ZORP_CODEPAGE", "65001");
    wxString japanese;
    // From8BitData makes one character of each byte. The conversion then turns the first six bytes
    // into two Japanese characters and leaves ": x" as it is.
    ASSERT_TRUE(ZORPConvertToUnicode(wxString::From8BitData("\xe6\x97\xa5\xe6\x9c\xac: x"), 65001, japanese));
    {
        auto dlg = NewFontDialog(kJapaneseFont);
        EXPECT_EQ(dlg->GetSampleTextField()->GetValue(), ZORPDefaultFontSample);
        Type(dlg->GetSampleTextField(), japanese);
        // The list is sorted, which puts /Min-RKSJ-H at 1 and /NHE at 3. Changing fonts has to put
        // the typed text aside under the old font's encoding and fetch the one of the new font.
        Select(dlg.get(), dlg->GetFontList(), 3, wxEVT_LISTBOX);  // /NHE
        Type(dlg->GetSampleTextField(), "Latin: (text)");
        Select(dlg.get(), dlg->GetFontList(), 1, wxEVT_LISTBOX);  // back to the Japanese font
        EXPECT_EQ(dlg->GetSampleTextField()->GetValue(), japanese);
        // Both texts are to be stored by this one OK, although only the Japanese font is selected
        // when it is pressed.
        zorptest::ModalAnswerer::Get().Expect([](wxDialog* d) {
            Click(d, FontDialog::ID_OK);
            return wxID_OK;
        });
        dlg->ShowModal();
        EXPECT_GT(dlg->GetSize(), 0.0);
    }
    // Stored in the font's code page.
    EXPECT_EQ(ReadFontSampleString("RKSJ"), wxString::From8BitData("\x93\xfa\x96\x7b: x"));
    EXPECT_EQ(ReadFontSampleString("ISO_8859_1"), "Latin: (text)");
    {
        auto dlg = NewFontDialog(kJapaneseFont);
        Type(dlg->GetSampleTextField(), "not kept");
        Click(dlg.get(), FontDialog::ID_CANCEL);
    }
    // Text typed before Cancel must not reach the store, so the value saved by the earlier OK is
    // still there.
    EXPECT_EQ(ReadFontSampleString("RKSJ"), wxString::From8BitData("\x93\xfa\x96\x7b: x"));
}

TEST_F(KeyDialogs, SingleByteProcessNeverConverts) {
    auto dlg = NewFontDialog();
    const wxString bytes = wxString::From8BitData("\x93\xfa");
    // Under the fixture's code page 1252 the text comes back unchanged although the source and
    // target pages differ.
    EXPECT_EQ(dlg->ConvertText(bytes, 932, 1252), bytes);
    zorptest::EnvOverride utf8("ZORP_CODEPAGE", "65001");
    // With UTF-8 in force, equal pages still change nothing. From 932 to 65001 the two bytes 93 FA
    // become the three bytes E6 97 A5, again held one per character.
    EXPECT_EQ(dlg->ConvertText(bytes, 932, 932), bytes);
    EXPECT_EQ(dlg->ConvertText(bytes, 932, 65001), wxString::From8BitData("\xe6\x97\xa5"));
}

TEST_F(KeyDialogs, GEPDialogSelectionAndResults) {
    wxString name = "/BOX2";
    GEPKeyDialog dlg(nullptr, config.get(), name, nullptr, wxID_ANY, "GEP");
    ASSERT_EQ(dlg.GetCombo()->GetCount(), 3u);
    // GEP keys keep their file order, /CLIP, /BOX1, /BOX2, so the requested key is at position 2.
    EXPECT_EQ(dlg.GetCombo()->GetSelection(), 2);
    const wxImage ground = dlg.GetGEPKeyBitmap().ConvertToImage();
    EXPECT_EQ(ground.GetSize(), wxSize(65, 55));
    EXPECT_EQ(ground.GetRed(1, 1), 192);  // light grey without a drawing
    // Text typed into the combo does not become the result: OK returns the key that was selected.
    dlg.GetCombo()->SetValue("typed");
    Click(&dlg, GEPKeyDialog::ID_OK);
    EXPECT_EQ(dlg.GetName(), "/BOX2");

    wxString unknown = "/NOPE";
    GEPKeyDialog other(nullptr, config.get(), unknown, nullptr, wxID_ANY, "GEP");
    // An unknown name selects the first key, so only the cleared name after Cancel shows that
    // nothing was chosen.
    EXPECT_EQ(other.GetCombo()->GetSelection(), 0);
    zorptest::ModalAnswerer::Get().Expect([](wxDialog* d) {
        Click(d, GEPKeyDialog::ID_CANCEL);
        return wxID_CANCEL;
    });
    other.ShowModal();
    EXPECT_TRUE(other.GetName().empty());
}

TEST_F(KeyDialogs, SamplesDrawnByTheRenderProgram) {
    char self[4096];
    // readlink adds no terminating zero, so the string is built from the returned length. The
    // render program is looked for in the folder of the test program, and the test is skipped if
    // it is not there.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    std::string bin(self, size_t(n));
    bin = bin.substr(0, bin.rfind('/'));
    if (access((bin + "/zorprend").c_str(), X_OK) != 0) GTEST_SKIP() << "zorprend is not built";
    const std::string vsdir = home.Root().Join("vs");
    ASSERT_TRUE(zorptest::MakeDirs(vsdir + "/temp"));
    const std::string folder = home.DataHome() + "/Orvan/ZORP/TESK";
    ASSERT_TRUE(zorptest::MakeDirs(folder));
    ASSERT_TRUE(zorptest::WriteFile(folder + "/tesk.ini", "vsdir=" + vsdir + "\nuse_clipboard=0\n"));
    config->Write("vsdir", wxString(vsdir));
    // Has to come before the client is built, because the client is expected to be connected as
    // soon as its constructor returns.
    ZORPRenderClient::SetConnectAttempts(300, 100);
    ZORPRenderClient client(nullptr, nullptr, config.get(), nullptr);
    ASSERT_TRUE(client.IsConnected());
    {
        // The inner block destroys the dialog while its client is still running.
        auto dlg = NewFontDialog("/NHE", 36, false, "/BLACK", "", &client);
        const wxBitmap sample = dlg->GetSampleButton()->GetBitmapLabel();
        EXPECT_EQ(sample.GetSize(), wxSize(375, 155));
        EXPECT_GT(DarkPixels(sample), 100);
        // A render that fails leaves the dialog usable.
        Type(dlg->GetSampleTextField(), "still (fine)");
        Click(dlg.get(), FontDialog::ID_OK);
        EXPECT_EQ(dlg->GetSize(), 36.0);
    }
    wxString name = "/CLIP";
    GEPKeyDialog gep(&client, config.get(), name, nullptr, wxID_ANY, "GEP");
    EXPECT_EQ(gep.GetGEPKeyBitmap().GetSize(), wxSize(65, 55));
    EXPECT_GT(DarkPixels(gep.GetGEPKeyBitmap()), 50);
    // The process id is fetched before the exit request, as it is needed afterwards to wait for
    // the program.
    const unsigned long pid = client.GetProcessId();
    client.ServiceExit();
    // An id of 0 must not reach kill, which would then signal the test's own process group.
    if (pid) {
        // Signal 0 only asks whether the process exists. The loop waits up to 500 times 20 ms,
        // about 10 seconds, before the program is ended by force.
        for (int i = 0; i < 500 && kill(pid_t(pid), 0) == 0; ++i) wxMilliSleep(20);
        kill(pid_t(pid), SIGKILL);
    }
}

TEST_F(KeyDialogs, RenderThatTimesOutLeavesTheDialogUsable) {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    std::string bin(self, size_t(n));
    bin = bin.substr(0, bin.rfind('/'));
    if (access((bin + "/zorprend").c_str(), X_OK) != 0) GTEST_SKIP() << "zorprend is not built";
    const std::string vsdir = home.Root().Join("vs");
    ASSERT_TRUE(zorptest::MakeDirs(vsdir + "/temp"));
    config->Write("vsdir", wxString(vsdir));
    ZORPRenderClient::SetConnectAttempts(300, 100);
    ZORPRenderClient client(nullptr, nullptr, config.get(), nullptr);
    ASSERT_TRUE(client.IsConnected());
    const unsigned long pid = client.GetProcessId();
    ASSERT_NE(pid, 0u);
    // A stopped process still exists but answers nothing, so a request can end only by its
    // timeout. Stopping it after the connection is made keeps the start itself out of the test.
    kill(pid_t(pid), SIGSTOP);
    // Shortened only for the dialog below, which asks for samples while it is built and again when
    // the size changes.
    ZORPRenderClient::SetRequestTimeout(1500);
    {
        auto dlg = NewFontDialog("/NHE", 24, false, "/RED", "", &client);
        const wxImage sample = dlg->GetSampleButton()->GetBitmapLabel().ConvertToImage();
        EXPECT_EQ(sample.GetSize(), wxSize(375, 155));
        EXPECT_EQ(DarkPixels(wxBitmap(sample)), 0);  // nothing drawn
        // The first size in the list is 4. Selecting it after a failed render shows that the
        // handlers still work and that OK still returns results.
        Select(dlg.get(), dlg->GetSizeList(), 0, wxEVT_LISTBOX);
        Click(dlg.get(), FontDialog::ID_OK);
        EXPECT_EQ(dlg->GetSize(), 4.0);
        EXPECT_EQ(dlg->GetShortName(), "/NHE");
    }
    // SIGKILL also ends a stopped process, which could not act on an exit request.
    kill(pid_t(pid), SIGKILL);
    // The next request brings a fresh program; end it.
    ZORPRenderClient::SetRequestTimeout(60000);
    wxString program = "{POINT SETUNIT PORT ORITL \n} FSHOW\n";
    // The returned bitmap belongs to the caller. Its content does not matter, and delete accepts a
    // null pointer should the render fail.
    delete client.RenderToBitmap(program, 10, 10);
    const unsigned long fresh = client.GetProcessId();
    client.ServiceExit();
    // The old id was already killed above, so only a different, non-zero id is waited for and
    // ended.
    if (fresh && fresh != pid) {
        for (int i = 0; i < 500 && kill(pid_t(fresh), 0) == 0; ++i) wxMilliSleep(20);
        kill(pid_t(fresh), SIGKILL);
    }
}

// Every window of this library, shown and measured: the key dialogs, the font
// import's key dialog and the yes-to-all question.
TEST_F(KeyDialogs, EveryWindowFitsItsControls) {
    wxString gepName = "/BOX2";
    // Each row pairs a label with a function that creates the window when called. The functions
    // return raw pointers, which is why the font dialogs are released from their unique_ptr.
    // gepName is captured by reference and must live until the check is done.
    const std::vector<zorptest::LayoutRow> rows = {
        {"font key", [&] { return NewFontDialog("/ABCDEFGHIJKLMNOP", 12, true, "/PANTONE_1", "/BK2").release(); }},
        {"font key, Japanese font", [&] { return NewFontDialog(kJapaneseFont, 10.5).release(); }},
        {"GEP key", [&] { return new GEPKeyDialog(nullptr, config.get(), gepName, nullptr, wxID_ANY, "GEP"); }},
        {"font import keys",
         [] {
             auto* dlg = new MoroFontRenameDlg(nullptr, 0, wxEmptyString, wxDefaultPosition, wxSize(500, 400),
                                               wxDEFAULT_DIALOG_STYLE, "ImportPSFontsDialogBox");
             const char* keys[] = {"/RFAA0002", "/RFAA0003", "/RFAA0004"};
             const char* names[] = {"Helvetica-BoldOblique", "NimbusSanL-ReguCondItal", "HeiseiKakuGo-W5"};
             // The two lists and m_originalKeys are filled together, so the same index means the
             // same font in all three.
             for (int i = 0; i < 3; ++i) {
                 dlg->m_keyList->Append(keys[i]);
                 dlg->m_fontNameList->Append(names[i]);
                 dlg->m_originalKeys.Add(keys[i]);
             }
             return dlg;
         }},
        {"yes to all",
         [] {
             return new YesToAllMsgBox("The file 'a-rather-long-resource-name.seg' exists. Replace it?",
                                       "Confirm File Replace", nullptr);
         }},
    };
    zorptest::CheckLayoutTable(rows, home.Root().Join("stderr.txt"));
}
