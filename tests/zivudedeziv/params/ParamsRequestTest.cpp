// The job-parameter builder's request steps: reading the command at the
// cursor or a caller's dictionary, and the text handed back.
#include "SmedTestSupport.h"

#include "params/ParamsRequest.h"
#include "core/ZivudEdezivShared.h"

namespace {

// A request whose cursor stands `into` characters inside `keyword` in `text`.
void PlaceCursor(EditRequest& r, const wxString& text, const wxString& keyword, int into = 0) {
    r.m_text = text;
    r.m_eol = "\n";
    const int word = text.Find(keyword);
    ASSERT_NE(word, wxNOT_FOUND);
    const int at = word + into;
    r.m_keywordPos = at;
    r.m_cursorPos = at;
    r.m_cursorInWord = into;
    r.m_wordAfterCursor = int(keyword.length()) - into;
    int end = at;
    while (size_t(end) < text.length() && text[size_t(end)] != '\n') ++end;
    r.m_lineRestLen = end - at;
}

ParamsWriteContext ParamsRequestContext() { return ParamsWriteContext(); }

}  // namespace

TEST(ParamsRequest, EditReadsFromTheDictionaryAndSplicesBack) {
    RecordingRequest r;
    // An escaped parenthesis and a comment with "%" and brackets before the
    // dictionary must not disturb its reading.
    const wxString text = "(a\\() show % [x\n[ /3DAngle 30 % angle\n  /Stack true ] SETDDGPARAMS % rest\nnext";
    PlaceCursor(r, text, "SETDDGPARAMS", 4);
    ParamsValues v;
    ASSERT_TRUE(ReadParamsRequest(r, kParamsEdit, "SETDDGPARAMS", v));
    EXPECT_TRUE(r.boxes.empty());
    EXPECT_EQ(r.m_replaceStart, text.Find("[ /3DAngle"));
    EXPECT_EQ(r.m_trailingText, " % rest");
    EXPECT_EQ(v.values[params::FindParamKey("/3DAngle")], "30");
    EXPECT_EQ(v.values[params::FindParamKey("/Stack")], "true");

    WriteParamsRequest(r, kParamsEdit, "SETDDGPARAMS", v, ParamsRequestContext());
    const wxString command = "[ /3DAngle 30  % angle\n  /Stack true\n] SETDDGPARAMS";
    EXPECT_EQ(r.m_commandText, command + " % rest");
    // The cursor keeps its distance before the keyword's end.
    EXPECT_EQ(r.m_lengthDelta, r.m_cursorPos - r.m_replaceStart + 8 - int(command.length()));
}

TEST(ParamsRequest, EditWithoutDictionaryIsRefused) {
    for (const char* text : {"x 30 SETPARAMS", "SETPARAMS"}) {
        RecordingRequest r;
        PlaceCursor(r, text, "SETPARAMS");
        ParamsValues v;
        EXPECT_FALSE(ReadParamsRequest(r, kParamsEdit, "SETPARAMS", v)) << text;
        ASSERT_EQ(r.boxes.size(), 1u) << text;
        EXPECT_EQ(r.boxes[0].text, "Missing DDG Parameters");
        EXPECT_EQ(r.boxes[0].caption, "Unable to ZivudEdeziv");
    }
}

TEST(ParamsRequest, CallerFieldKeepsItsStateAndGetsTheDictionary) {
    RecordingRequest r;
    r.m_replaceStart = 17;
    OperandPositions.Clear();
    OperandPositions.Add(3);
    OperandPositions.Add(9);
    ParamsValues v;
    {
        ParamsCallerStateGuard guard(r);
        ASSERT_TRUE(ReadParamsRequest(r, kParamsCallerField, "[ /OMRMap (AB) /3DAngle 30 ] FILLOMR", v));
        WriteParamsRequest(r, kParamsCallerField, "", v, ParamsRequestContext());
    }
    EXPECT_EQ(r.m_replaceStart, 17);
    ASSERT_EQ(OperandPositions.size(), 2u);
    EXPECT_EQ(OperandPositions[1], 9);
    // A chart key handed from the OMR caller is written back.
    EXPECT_EQ(r.m_commandText, "[/3DAngle 30  /OMRMap (AB)]");

    // An empty field reads nothing and comes back as "[]".
    RecordingRequest e;
    ParamsValues none;
    EXPECT_TRUE(ReadParamsRequest(e, kParamsCallerField, "[] FILLOMR", none));
    EXPECT_TRUE(ReadParamsRequest(e, kParamsCallerField, "30 FILLOMR", none));
    EXPECT_TRUE(e.boxes.empty());
    WriteParamsRequest(e, kParamsCallerField, "", none, ParamsRequestContext());
    EXPECT_EQ(e.m_commandText, "[]");
}
