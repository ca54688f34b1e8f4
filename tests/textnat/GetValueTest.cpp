// The native control's whole text as bytes: read in one pass from its own
// buffer, it gives what the own control's conversion (through the model)
// gives, byte for byte, for every code page and guillemet placement.
#include "ModalAnswerer.h"
#include "TestUtil.h"
#include "TextEditorModel.h"
#include "ZORPTextCtrlFactory.h"
#include "ZORPTextCtrlFactory_MSW.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>
#include <string>

namespace {
wxString GvBytes(const std::string& s) { return wxString::From8BitData(s.data(), s.size()); }
std::string GvBytes(const wxString& s) { return std::string(s.To8BitData().data(), s.length()); }
}  // namespace

TEST(NativeGetValue, GivesTheOwnControlsBytes) {
    const struct {
        const char* what;
        long codePage;      // the text is set in it
        long readCodePage;  // the control is switched to it before reading (0: the same)
        std::string text;
        std::string value;      // GetValue, guillemet codes restored
        std::string withCodes;  // GetValue keeping the codes
    } cases[] = {
        {"CP-1252, guillemets before and after the data start", 1252, 0,
         "(\xAB) show\r\n\xAB" "A\xBB SH\r\n% STARTLM \xAB\r\n(STARTDBM \xBB) SH\r\nSTARTDBM\r\n\xAB" "d\xBB\r\n",
         "(\xAB) show\r\n\xAB" "A\xBB SH\r\n% STARTLM \xAB\r\n(STARTDBM \xBB) SH\r\nSTARTDBM\r\n\xAB" "d\xBB\r\n",
         "(\x01) show\r\n\x01" "A\x02 SH\r\n% STARTLM \x01\r\n(STARTDBM \x02) SH\r\nSTARTDBM\r\n\xAB" "d\xBB\r\n"},
        {"Shift_JIS with 0x5C trail bytes", 932, 0,
         "(\x95\x5C\x83\x5C) show\r\n(\x82\xA0) SH\r\nSTARTXML\r\n\x95\x5C\r\n",
         "(\x95\x5C\x83\x5C) show\r\n(\x82\xA0) SH\r\nSTARTXML\r\n\x95\x5C\r\n",
         "(\x95\x5C\x83\x5C) show\r\n(\x82\xA0) SH\r\nSTARTXML\r\n\x95\x5C\r\n"},
        {"UTF-8, guillemets as their single bytes in the code part", 65001, 0,
         "(caf\xC3\xA9 \xC2\xAB\xF0\x9F\x98\x80) show\r\nSTARTLM\r\n\xC2\xBB\r\n",
         "(caf\xC3\xA9 \xAB\xF0\x9F\x98\x80) show\r\nSTARTLM\r\n\xC2\xBB\r\n",
         "(caf\xC3\xA9 \x01\xF0\x9F\x98\x80) show\r\nSTARTLM\r\n\xC2\xBB\r\n"},
        {"no data start", 1252, 0, "\xAB" "A\xBB SH\r\n(STARTLM) SH\r\n% STARTLM\r\n\xBB\r\n",
         "\xAB" "A\xBB SH\r\n(STARTLM) SH\r\n% STARTLM\r\n\xBB\r\n",
         "\x01" "A\x02 SH\r\n(STARTLM) SH\r\n% STARTLM\r\n\x02\r\n"},
        {"a character the code page lacks", 65001, 1252, "(\xE6\x97\xA5 \xC2\xAB \xC3\xA9) show\r\n",
         "(? \xAB \xE9) show\r\n", "(? \x01 \xE9) show\r\n"},
        {"LF, lone CR and CR LF", 1252, 0, "a\rb\n\xAB\r\n STARTTPM\n\xAB\r", "a\rb\n\xAB\r\n STARTTPM\n\xAB\r",
         "a\rb\n\x01\r\n STARTTPM\n\xAB\r"},
        {"empty", 1252, 0, "", "", ""},
    };
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "t");
    ZORPTextCtrlFactory_QRN ownFactory;
    ZORPTextCtrlFactory_MSW nativeFactory;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        zorptest::ModalAnswerer::Get().Reset();
        std::unique_ptr<ZORPTextCtrl> own(ownFactory.Create(nullptr, nullptr, nullptr, nullptr, frame, wxID_ANY,
                                                            "", wxDefaultPosition, wxDefaultSize, 0));
        std::unique_ptr<ZORPTextCtrl> nat(nativeFactory.Create(nullptr, nullptr, nullptr, nullptr, frame,
                                                               wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0));
        for (ZORPTextCtrl* t : {own.get(), nat.get()}) {
            t->SetCharEncoding(CodePageToEncodingIndex(c.codePage));
            t->SetValue(GvBytes(c.text), false);
            if (c.readCodePage) t->SetCharEncoding(CodePageToEncodingIndex(c.readCodePage));
        }
        EXPECT_EQ(GvBytes(nat->GetValue(false, false)), c.value);
        EXPECT_EQ(GvBytes(nat->GetValue(false, true)), c.withCodes);
        for (bool system : {false, true})
            for (bool keep : {false, true})
                EXPECT_EQ(GvBytes(nat->GetValue(system, keep)), GvBytes(own->GetValue(system, keep)))
                    << "system " << system << " keep " << keep;
        // Characters the code page lacks are the callers' to refuse: no message here.
        EXPECT_TRUE(zorptest::ModalAnswerer::Get().Seen().empty());
    }
    frame->Destroy();
}
