// Colouring of the native control: the own painter's token classes land on the
// control's bytes, also after characters of several bytes.
#include "ModalAnswerer.h"
#include "SourcePainter.h"
#include "TestUtil.h"
#include "TextEditorModel.h"
#include "ZORPTextCtrlFactory_MSW.h"
#include "ZORPTextCtrlImpl.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/stc/stc.h>

#include <memory>
#include <string>

TEST(NativeColouring, TokenClassesAreMappedToTheControlsBytes) {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "t");
    ZORPTextCtrlFactory_MSW factory;
    std::unique_ptr<ZORPTextCtrl> ctrl(
        factory.Create(nullptr, nullptr, nullptr, nullptr, frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0));
    ASSERT_TRUE(ctrl);
    ctrl->SetCharEncoding(CodePageToEncodingIndex(65001));
    // "(é😀) show % note" : the string holds 6 bytes of UTF-8 in 3 UTF-16 units.
    const std::string line = "(\xC3\xA9\xF0\x9F\x98\x80) show % note\n";
    ctrl->SetValue(wxString::From8BitData(line.data(), line.size()), false);
    auto* stc = dynamic_cast<wxStyledTextCtrl*>(ctrl->GetWindow());
    ASSERT_NE(stc, nullptr);
    stc->Colourise(0, -1);
    // The painter's runs over the line's UTF-16 units, against the bytes' styles.
    const std::u16string wide = u"(\u00E9\U0001F600) show % note";
    const size_t unitBytes[] = {1, 2, 4, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};  // UTF-8 bytes per unit
    SourcePainter painter(false);
    painter.Tokenize(wide.data(), unsigned(wide.size()));
    size_t unit = 0, byte = 0;
    for (uint32_t run : painter.Runs()) {
        for (unsigned k = 0; k < SourceRunLength(run); ++k, ++unit) {
            if (unitBytes[unit]) {
                EXPECT_EQ(stc->GetStyleAt(int(byte)), int(SourceRunClass(run))) << byte;
            }
            byte += unitBytes[unit];
        }
    }
    EXPECT_EQ(unit, wide.size());
    EXPECT_EQ(stc->GetStyleAt(0), SP_STRING);
    EXPECT_EQ(stc->GetStyleAt(16), SP_COMMENT);
    ctrl.reset();
    frame->Destroy();
}

// A text too large to load whole is shown grey; the next file loaded into the
// control has its colours again.
TEST(NativeColouring, ColoursComeBackAfterATextShownCutShort) {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "t");
    ZORPTextCtrlFactory_MSW factory;
    std::unique_ptr<ZORPTextCtrl> ctrl(
        factory.Create(nullptr, nullptr, nullptr, nullptr, frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0));
    ASSERT_TRUE(ctrl);
    auto* stc = dynamic_cast<wxStyledTextCtrl*>(ctrl->GetWindow());
    ASSERT_NE(stc, nullptr);
    zorptest::TempDir dir;
    const std::string large = dir.Join("large.zorp"), small = dir.Join("small.zorp");
    std::string bytes;
    while (bytes.size() <= size_t(ZORPTextGetMaxSizeBytes())) bytes += "PAGEBRK % page\n";
    ASSERT_TRUE(zorptest::WriteFile(large, bytes));
    ASSERT_TRUE(zorptest::WriteFile(small, "PAGEBRK % page\n"));
    const wxColour grey(0x7F, 0x7F, 0x7F), teal(0, 128, 128);
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(ctrl->LoadFile(wxString::FromUTF8(small.c_str())));
        EXPECT_EQ(stc->StyleGetForeground(SP_COMMAND), *wxBLUE);
        EXPECT_EQ(stc->StyleGetForeground(SP_COMMENT), teal);
        EXPECT_EQ(stc->StyleGetForeground(wxSTC_STYLE_DEFAULT), *wxBLACK);
        zorptest::ModalAnswerer::Get().Expect(wxID_CANCEL);  // "File Too Large"
        ASSERT_TRUE(ctrl->LoadFile(wxString::FromUTF8(large.c_str())));
        EXPECT_EQ(0u, zorptest::ModalAnswerer::Get().Pending());
        EXPECT_FALSE(ctrl->IsEditable());
        for (int style : {int(SP_COMMAND), int(SP_COMMENT), int(wxSTC_STYLE_DEFAULT)})
            EXPECT_EQ(stc->StyleGetForeground(style), grey) << style;
    }
    ctrl.reset();
    frame->Destroy();
}
