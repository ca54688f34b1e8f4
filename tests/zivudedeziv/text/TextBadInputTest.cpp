// The font, variable and tab stop readers on broken source text: each either
// refuses or reads, never reads outside the text.
#include "colour/ColorFixture.h"
#include "text/TextFont.h"
#include "text/TextSetVar.h"
#include "text/TextTabs.h"

namespace {

using TextBadInput = ColorRequestTest;

TEST_F(TextBadInput, ReadersSurviveBrokenText) {
    // The explicit length of 8 keeps the NUL inside the string; a conversion that relied on the
    // terminator would stop after "/A".
    const wxString nul = wxString::From8BitData("/A\0B 12 ", 8);
    const wxString texts[] = {
        "(open 12 |KEY",
        "/NHE (12 |KEY",
        "[[0 (x] 5] |KEY",
        "{ [ ( |KEY",
        ") ] } |KEY",
        nul + "|KEY",
        wxString('[', 3000) + "|KEY",
        wxString::Format("/VAR%s 1 |KEY", wxString('x', 5000)),
        "% comment only\n|KEY",
    };
    for (const wxString& marked : texts) {
        for (const char* keyword : {"SETFONT", "INDEXFONT", "SETVAR", "SETTABS"}) {
            wxString text = marked;
            // The bar stays directly in front of the inserted keyword, so each broken text is
            // tried as the operands of all four commands.
            text.Replace("KEY", keyword);
            // Cut to 60 characters because two of the texts run to thousands of characters and
            // would swamp a failure message.
            SCOPED_TRACE(text.Left(60) + " " + keyword);
            RecordingRequest& r = PrepareAt(text);
            const wxString k = keyword;
            bool read = false;
            if (k.EndsWith("FONT")) {
                FontValues v = DefaultFontValues(k);
                read = ReadFontCommand(r, k, v);
            } else if (k == "SETVAR") {
                SetVarValues v;
                read = ReadSetVarCommand(r, k, v);
            } else {
                TabsValues v;
                read = ReadSetTabsCommand(r, k, v);
            }
            // Either outcome is accepted, but each has its duty: a successful read must leave a
            // replace start between 0 and the keyword, and a refusal must have shown at least one
            // box.
            if (read) {
                EXPECT_GE(r.m_replaceStart, 0);
                EXPECT_LE(r.m_replaceStart, r.m_keywordPos);
            } else {
                EXPECT_FALSE(r.boxes.empty());
            }
        }
    }
}

}  // namespace
