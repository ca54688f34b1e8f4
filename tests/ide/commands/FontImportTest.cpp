// File > Import PostScript Fonts on the running main window: the chosen
// Type 1 fonts land in the interpreter's font store under their PostScript
// names, the Roman or Special font list gets their keys, and the restart the
// new fonts need is offered.
#include "AppFixture.h"
#include "frame/ShellIds.h"
#include "fonts/ZORPFontImport.h"
#include "fonts/ZORPFontRenameDlg.h"

#include <wx/config.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>

namespace {

const char kRomanList[] = "%!\r\n/RFAA0000       /Courier";
const char kSpecialList[] = "%!\r\n/SFAA0000       /Symbol";

// A PFB file: an ASCII and a binary segment, then the end mark.
std::string Pfb(const std::string& ascii, const std::string& binary) {
    auto segment = [](char kind, const std::string& data) {
        std::string s = {'\x80', kind};
        for (int i = 0; i < 4; ++i) s += static_cast<char>((data.size() >> (8 * i)) & 0xFF);
        return s + data;
    };
    return segment(1, ascii) + segment(2, binary) + std::string("\x80\x03", 2);
}

class FontImportTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        zorptest::MakeDirs(Fonts());
        zorptest::MakeDirs(root.Path() + "/qmf/encoding");
        zorptest::WriteFile(List(false), kRomanList);
        zorptest::WriteFile(List(true), kSpecialList);
    }
    std::string Fonts() const { return root.Path() + "/fonts"; }
    std::string List(bool special) const { return root.Path() + "/qmf/encoding/" + (special ? "nullfl" : "fontlist"); }

    void Command(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        app->GetFrame()->ProcessWindowEvent(event);
    }
    // Answers the file dialog with the font, and the key dialog with OK after
    // noting the key and name it proposes.
    void AnswerFileAndKeys(const std::string& font, int filterIndex = 1) {
        auto& answerer = zorptest::ModalAnswerer::Get();
        answerer.Expect([=](wxDialog* dialog) {
            auto* files = static_cast<wxFileDialog*>(dialog);
            files->SetPath(wxString(font));
            files->SetFilterIndex(filterIndex);
            return int(wxID_OK);
        });
        answerer.Expect([this](wxDialog* dialog) {
            auto* keys = dynamic_cast<MoroFontRenameDlg*>(dialog);
            if (!keys || keys->m_keyList->GetCount() != 1) return int(wxID_CANCEL);
            proposedKey = keys->m_keyList->GetString(0);
            proposedName = keys->m_fontNameList->GetString(0);
            return int(wxID_OK);
        });
    }
    std::vector<wxString> Titles() {
        std::vector<wxString> titles;
        for (const auto& seen : zorptest::ModalAnswerer::Get().Seen()) titles.push_back(seen.title);
        return titles;
    }

    wxString proposedKey, proposedName;
};

}  // namespace

// Roman and Special imports of a PFA and a PFB font: the font file under its
// name (PFB segments unwrapped), the next free key in the kind's list, the
// information box and the restart question (declined: the window stays).
TEST_F(FontImportTest, FontsAreStoredAndListed) {
    const std::string pfa = "%!PS-AdobeFont-1.0: ZorpTestSans 001\n/FontName /ZorpTestSans def\ncurrentfile eexec\n";
    const std::string ascii = "%!PS-AdobeFont-1.0: ZorpTestSerif 001\n/FontName /ZorpTestSerif def\n";
    const std::string binary("\x00\x01\xfe\xff binary", 11);
    struct Case {
        int command;
        bool special;
        std::string file, bytes, stored, name, key;
    } cases[] = {
        {ID_IMPORT_PSFONT, false, "sans.pfa", pfa, pfa, "ZorpTestSans", "/RFAA0001"},
        {ID_IMPORT_PSFONT_SPECIAL, true, "serif.pfb", Pfb(ascii, binary), ascii + binary, "ZorpTestSerif",
         "/SFAA0001"},
    };
    ASSERT_TRUE(Start({}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto& answerer = zorptest::ModalAnswerer::Get();
        answerer.Reset();
        const std::string font = files.Join(c.file);
        zorptest::WriteFile(font, c.bytes);
        const std::string before = zorptest::ReadFile(List(c.special));
        const std::string other = zorptest::ReadFile(List(!c.special));
        AnswerFileAndKeys(font);
        answerer.Expect(wxID_OK);      // the list was updated
        answerer.Expect(wxID_CANCEL);  // no restart now
        Command(c.command);
        EXPECT_EQ(0u, answerer.Pending());
        const std::vector<wxString> expected = {"", "Import PostScript Fonts", "Font List Has Been Updated",
                                                "Font Import Requires Restart"};
        EXPECT_EQ(expected, Titles());
        EXPECT_EQ(wxString(c.key), proposedKey);
        EXPECT_EQ(wxString(c.name), proposedName);
        EXPECT_EQ(c.stored, zorptest::ReadFile(Fonts() + "/" + c.name));
        EXPECT_EQ(before + "\r\n" + c.key + std::string(15 - c.key.size(), ' ') + " /" + c.name,
                  zorptest::ReadFile(List(c.special)));
        EXPECT_EQ(other, zorptest::ReadFile(List(!c.special)));
        EXPECT_NE(nullptr, app->GetFrame());
    }
}

// With the resource library installed apart from the runtime, the new key
// goes into the library's font list, which the program reads (the font file
// into the runtime's fonts folder, where the interpreter finds it).
TEST_F(FontImportTest, TheKeyGoesIntoTheResourceLibrarysFontList) {
    const std::string library = files.Join("library/qmf");
    zorptest::MakeDirs(library + "/encoding");
    zorptest::WriteFile(library + "/encoding/fontlist", kRomanList);
    ASSERT_TRUE(root.SetValue("qmfdir", library));
    const std::string font = files.Join("sans.pfa");
    zorptest::WriteFile(font, "%!PS-AdobeFont-1.0: ZorpTestSans 001\n/FontName /ZorpTestSans def\n");
    const std::string runtimeList = zorptest::ReadFile(List(false));
    ASSERT_TRUE(Start({}));
    auto& answerer = zorptest::ModalAnswerer::Get();
    answerer.Reset();
    AnswerFileAndKeys(font);
    answerer.Expect(wxID_OK);      // the list was updated
    answerer.Expect(wxID_CANCEL);  // no restart now
    Command(ID_IMPORT_PSFONT);
    EXPECT_EQ(0u, answerer.Pending());
    EXPECT_EQ(std::string(kRomanList) + "\r\n" + proposedKey.ToStdString() +
                  std::string(15 - proposedKey.length(), ' ') + " /ZorpTestSans",
              zorptest::ReadFile(library + "/encoding/fontlist"));
    EXPECT_EQ(runtimeList, zorptest::ReadFile(List(false)));
    EXPECT_TRUE(wxFileExists(Fonts() + "/ZorpTestSans"));
}

// Cancel in the key dialog writes nothing and asks nothing more; the next
// import starts in the folder and with the filter of the last choice.
TEST_F(FontImportTest, CancelWritesNothingAndTheChoiceIsRemembered) {
    const std::string folder = files.Join("type1");
    zorptest::MakeDirs(folder);
    const std::string font = folder + "/sans.pfa";
    zorptest::WriteFile(font, "%!PS-AdobeFont-1.0: ZorpTestSans\n/FontName /ZorpTestSans def\n");
    ASSERT_TRUE(Start({}));
    auto& answerer = zorptest::ModalAnswerer::Get();
    answerer.Expect([&](wxDialog* dialog) {
        auto* files = static_cast<wxFileDialog*>(dialog);
        EXPECT_EQ(1, files->GetFilterIndex());  // PFB the first time
        files->SetPath(wxString(font));
        files->SetFilterIndex(0);
        return int(wxID_OK);
    });
    answerer.Expect(wxID_CANCEL);  // the key dialog
    Command(ID_IMPORT_PSFONT);
    EXPECT_EQ(2u, answerer.Seen().size());
    EXPECT_EQ(kRomanList, zorptest::ReadFile(List(false)));
    wxArrayString stored;
    EXPECT_EQ(0u, wxDir::GetAllFiles(wxString(Fonts()), &stored));

    wxString shownFolder;
    int shownFilter = -1;
    answerer.Expect([&](wxDialog* dialog) {
        auto* files = static_cast<wxFileDialog*>(dialog);
        shownFolder = files->GetDirectory();
        shownFilter = files->GetFilterIndex();
        return int(wxID_CANCEL);
    });
    Command(ID_IMPORT_PSFONT_SPECIAL);
    EXPECT_EQ(wxString(folder), shownFolder.EndsWith("/") ? shownFolder.BeforeLast('/') : shownFolder);
    EXPECT_EQ(0, shownFilter);
    EXPECT_EQ(0u, answerer.Pending());
}

// A Type 1 font of the system, when one is installed; OK to the restart
// question closes the window.
TEST_F(FontImportTest, SystemFontAndRestart) {
    wxArrayString system;
    if (wxDirExists("/usr/share/fonts")) wxDir::GetAllFiles("/usr/share/fonts", &system, "*.pfb");
    if (system.empty()) GTEST_SKIP() << "no Type 1 fonts under /usr/share/fonts";
    system.Sort();
    const std::string font = system[0].ToStdString();
    std::string data, unwrapped;
    ASSERT_TRUE(ReadFontFile(system[0], data));
    ASSERT_TRUE(UnwrapPFBSegments(data, unwrapped));
    const wxString name = FindPSFontName(unwrapped);
    ASSERT_FALSE(name.empty());

    Frame::SetRestartProgram("/bin/true");
    ASSERT_TRUE(Start({}));
    auto& answerer = zorptest::ModalAnswerer::Get();
    AnswerFileAndKeys(font);
    answerer.Expect(wxID_OK);  // the list was updated
    answerer.Expect(wxID_OK);  // restart
    Command(ID_IMPORT_PSFONT);
    EXPECT_EQ(name, proposedName);
    EXPECT_EQ(unwrapped, zorptest::ReadFile(Fonts() + "/" + name.ToStdString()));
    EXPECT_NE(std::string::npos, zorptest::ReadFile(List(false)).find("/RFAA0001       /" + name.ToStdString()));
    EXPECT_TRUE(IdleUntil([] { return ZORPIDE().frame == nullptr; }, 20));  // the window closed
    app->GetConfig()->Flush();
    Frame::SetRestartProgram(wxString());
}
