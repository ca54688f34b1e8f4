// A text read and converted on a worker before the control loads it: the
// control shows what it shows when it reads the file itself.
#include "ModalAnswerer.h"
#include "TestUtil.h"
#include "TextEditorModel.h"
#include "TextPreload.h"
#include "ZORPTextCtrlImpl.h"
#include "ZORPTextCtrlFactory_MSW.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/stc/stc.h>

#include <memory>
#include <string>

namespace {

class NativePreload : public ::testing::Test {
protected:
    void TearDown() override {
        textnat::TextPreload::Drop();
        m_frame->Destroy();
    }
    std::unique_ptr<ZORPTextCtrl> Create() {
        ZORPTextCtrlFactory_MSW factory;
        return std::unique_ptr<ZORPTextCtrl>(factory.Create(nullptr, nullptr, nullptr, nullptr, m_frame, wxID_ANY, "",
                                                            wxDefaultPosition, wxDefaultSize, 0));
    }
    static wxStyledTextCtrl* Stc(ZORPTextCtrl* c) { return dynamic_cast<wxStyledTextCtrl*>(c->GetWindow()); }
    // The control's bytes with their colours, one style byte after each.
    static std::string StyledBytes(ZORPTextCtrl* c) {
        wxStyledTextCtrl* stc = Stc(c);
        stc->Colourise(0, -1);
        const wxMemoryBuffer styled = stc->GetStyledText(0, stc->GetLength());
        return std::string(static_cast<const char*>(styled.GetData()), styled.GetDataLen());
    }
    // Everything a load leaves that the user sees or the program asks for.
    static void ExpectSameLoad(ZORPTextCtrl* preloaded, ZORPTextCtrl* read) {
        EXPECT_EQ(StyledBytes(preloaded), StyledBytes(read));
        EXPECT_EQ(preloaded->GetCharEncoding(), read->GetCharEncoding());
        EXPECT_EQ(preloaded->GetCodePage(), read->GetCodePage());
        EXPECT_EQ(preloaded->GetLineEndStyle(), read->GetLineEndStyle());
        EXPECT_EQ(Stc(preloaded)->GetEOLMode(), Stc(read)->GetEOLMode());
        EXPECT_EQ(preloaded->IsEditable(), read->IsEditable());
        EXPECT_EQ(preloaded->GetInsertionPoint(), read->GetInsertionPoint());
        EXPECT_FALSE(preloaded->IsModified());
        EXPECT_FALSE(preloaded->CanUndo());
        EXPECT_EQ(preloaded->GetValue(false, true), read->GetValue(false, true));
    }

    wxFrame* m_frame = new wxFrame(nullptr, wxID_ANY, "t");
    zorptest::TempDir m_dir;
};

// A single-byte text past the load's 256 KB pieces, high-half characters
// (two UTF-8 bytes each) lying across every piece's end, guillemets in the
// code and in strings, comments and strings running over the ends.
std::string LargeSingleByteJob() {
    std::string job = "%!\nQMF\n";
    for (unsigned n = 0; job.size() < 600 * 1024; ++n)
        job += "72 " + std::to_string(n % 700) + " MOVETO (Stra\xDF" "e \xAB" "q\xBB " + std::to_string(n) +
               ") SHL \xAB" "FIELD\xBB % \xE9t\xE9\n";
    return job;
}

}  // namespace

TEST_F(NativePreload, ShowsWhatReadingTheFileShows) {
    const std::string cases[] = {
        LargeSingleByteJob(),
        "%!\r\n(\xC4\xD6\xDC) SHL\r\n\xAB" "A\xBB\r\nno final break",
        "%!\rlone\r\rbreaks\r",
        "%!ZORP encoding='UTF-8'\n(\xF0\x9F\x98\x80\xC3\xA9 \xE6\x97\xA5 \xC2\xAB" "x\xC2\xBB) SHL\n",
        "%!ZORP encoding='Shift_JIS'\n(\x83\x5C\x95\x5C) SHL\rX",
        "",
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes.substr(0, 60));
        const std::string file = m_dir.Join("job.zorp");
        ASSERT_TRUE(zorptest::WriteFile(file, bytes));
        const wxString path = wxString::FromUTF8(file.c_str());
        std::unique_ptr<ZORPTextCtrl> read = Create();
        ASSERT_TRUE(read->LoadFile(path));
        textnat::TextPreload::Begin(path, nullptr);
        std::unique_ptr<ZORPTextCtrl> preloaded = Create();
        ASSERT_TRUE(preloaded->LoadFile(path));
        // The control took the preload: nothing is left to take.
        EXPECT_EQ(textnat::TextPreload::Take(path), nullptr);
        ExpectSameLoad(preloaded.get(), read.get());
    }
}

TEST_F(NativePreload, GivesTheCodecsTextOnlyForItsFileAsItWas) {
    const std::string file = m_dir.Join("job.zorp"), other = m_dir.Join("other.zorp");
    const std::string bytes = "%!\n(Stra\xDF" "e) SHL\n\xAB" "A\xBB\n";
    ASSERT_TRUE(zorptest::WriteFile(file, bytes));
    ASSERT_TRUE(zorptest::WriteFile(other, bytes));
    const wxString path = wxString::FromUTF8(file.c_str());
    wxTextEditorModel codec(nullptr);
    std::string utf8;
    ASSERT_TRUE(codec.LoadFileIntoUtf8(path, utf8));

    textnat::TextPreload::Begin(path, nullptr);
    std::unique_ptr<textnat::PreloadedText> text = textnat::TextPreload::Take(path);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->utf8, utf8);
    EXPECT_EQ(text->encodingIndex, codec.GetEncodingIndex());
    EXPECT_EQ(text->lineEndStyle, codec.GetLineEndStyle());
    EXPECT_EQ(textnat::TextPreload::Take(path), nullptr);  // taken once

    // Another file's load ends the preload without taking it.
    textnat::TextPreload::Begin(path, nullptr);
    EXPECT_EQ(textnat::TextPreload::Take(wxString::FromUTF8(other.c_str())), nullptr);
    EXPECT_EQ(textnat::TextPreload::Take(path), nullptr);

    // A file changed after its preload began is read again.
    textnat::TextPreload::Begin(path, nullptr);
    ASSERT_TRUE(zorptest::WriteFile(file, "%!\n(changed, and longer) SHL\n"));
    std::unique_ptr<ZORPTextCtrl> c = Create();
    ASSERT_TRUE(c->LoadFile(path));
    EXPECT_EQ(c->GetValue(false, true), "%!\n(changed, and longer) SHL\n");

    // A file past the text size limit is not preloaded (it is shown cut short).
    ASSERT_TRUE(zorptest::WriteFile(file, std::string(size_t(ZORPTextGetMaxSizeBytes()) + 1, 'x')));
    textnat::TextPreload::Begin(path, nullptr);
    EXPECT_EQ(textnat::TextPreload::Take(path), nullptr);
}

TEST_F(NativePreload, LeavesAChosenEncodingOrAMessageToTheControl) {
    const std::string file = m_dir.Join("job.zorp");
    const wxString path = wxString::FromUTF8(file.c_str());
    // The user's encoding, not the one the preload detected.
    ASSERT_TRUE(zorptest::WriteFile(file, "%!\n(\x83\x5C\x95\x5C) SHL\n"));
    const int shiftJis = CodePageToEncodingIndex(932);
    std::unique_ptr<ZORPTextCtrl> read = Create();
    read->SetCharEncoding(shiftJis);
    ASSERT_TRUE(read->LoadFile(path));
    textnat::TextPreload::Begin(path, nullptr);
    std::unique_ptr<ZORPTextCtrl> preloaded = Create();
    preloaded->SetCharEncoding(shiftJis);
    ASSERT_TRUE(preloaded->LoadFile(path));
    ExpectSameLoad(preloaded.get(), read.get());

    // Text that is not what it declares: the control itself says so, once.
    ASSERT_TRUE(zorptest::WriteFile(file, "%!ZORP encoding='UTF-8'\n(\xFF bad) SHL\n"));
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    read = Create();
    ASSERT_TRUE(read->LoadFile(path));
    textnat::TextPreload::Begin(path, nullptr);
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    preloaded = Create();
    ASSERT_TRUE(preloaded->LoadFile(path));
    EXPECT_EQ(0u, zorptest::ModalAnswerer::Get().Pending());
    EXPECT_FALSE(preloaded->IsEditable());
    ExpectSameLoad(preloaded.get(), read.get());
}
