// SETZEBRA: reading and writing without a window, the dialog under Xvfb.
#include "job/JobFixture.h"
#include "page/PageBuilders.h"
#include "page/ZebraCommand.h"

namespace {

// Exercises the SETZEBRA command at two levels: reading and writing through plain values, and the
// whole dialog run through a menu. The fixture gives both requests the same colour, pattern and
// GEP names, so table cases can move between the levels. Each dialog test first points at the
// text, then queues the answers, and only then runs the command, because the command does not
// return until its dialogs are answered.
class ZebraTest : public JobDialogTest {
protected:
    void SetUp() override {
        JobDialogTest::SetUp();
        // The two requests have different types, so both are cast to the base they share to fit in
        // one list.
        for (EditRequest* r : {static_cast<EditRequest*>(&menu), static_cast<EditRequest*>(&request)}) {
            r->m_colorNames = "No Color\nRED\nLBLUE\n";
            r->m_patternNames = "No Pattern\nFS1\nSTRIPES\n";
            r->m_gepNames = "GEP1\n";
        }
    }
};

TEST_F(ZebraTest, ReadAndWritten) {
    struct Case {
        const char* text;
        const char* color;
        const char* pattern;
        const char* message;  // a box shown while reading, else empty
        const char* written;  // empty: not written (OK refuses it)
    } cases[] = {
        {"/RED 2 1 SETZEBRA", "RED", "", "", "RED 2 1 SETZEBRA"},
        {"STRIPES 2 1 SETZEBRA", "No Color", "STRIPES", "", "STRIPES 2 1 SETZEBRA"},
        {"[ RED STRIPES ] 3 3 /V SETZEBRA", "RED", "STRIPES", "", "[RED STRIPES] 3 3 /V SETZEBRA"},
        {"x [RED TPATH]\n 2 % c\n 1 SETZEBRA", "RED", "",
         "The TPATH qualifier is not valid for this command and will be ignored.", "RED 2 1 SETZEBRA"},
        {"GEP1 2 1 SETZEBRA", "No Color", "",
         "A GEP key cannot be specified for this command. The color will be ignored.", ""},
        {"LBLUE TOTAL 3 SETZEBRA", "LBLUE", "", "", "LBLUE TOTAL 3 SETZEBRA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PointAtKeyword(request, c.text, "SETZEBRA");
        // The request serves every case, so boxes left from the case before would spoil the counts
        // below.
        request.boxes.clear();
        ZebraValues v;
        // Reading works back from the keyword over comments and line breaks: in the TPATH case it
        // gathers 1, 2 and the bracketed array, and the leading x stays out of the values.
        ASSERT_TRUE(ReadZebraCommand(request, v));
        // A missing colour reads as "No Color", while a missing pattern reads as an empty string.
        EXPECT_EQ(v.color, c.color);
        EXPECT_EQ(v.pattern, c.pattern);
        if (*c.message) {
            ASSERT_EQ(request.boxes.size(), 1u);
            EXPECT_EQ(request.boxes[0].text, c.message);
            EXPECT_EQ(request.boxes[0].caption, "Error in Parameters");
        } else {
            EXPECT_TRUE(request.boxes.empty());
        }
        // The GEP case ends with neither colour nor pattern, so there is no command text to
        // compare.
        if (*c.written) {
            EXPECT_EQ(WriteZebraCommand(v), c.written);
        }
    }
}

TEST_F(ZebraTest, CommandsThatDoNotFitAreRefused) {
    // The cases cover a word in a count's place, too few operands, a lone /V, an unpaired bracket
    // and a string used as a count.
    for (const char* text : {"RED X 1 SETZEBRA", "1 SETZEBRA", "SETZEBRA", "/V SETZEBRA", "2 ] 2 1 SETZEBRA",
                             "RED 2 (1) SETZEBRA"}) {
        SCOPED_TRACE(text);
        PointAtKeyword(request, text, "SETZEBRA");
        request.boxes.clear();
        ZebraValues v;
        EXPECT_FALSE(ReadZebraCommand(request, v));
        // Stops before the first box is indexed if none was raised.
        ASSERT_EQ(request.boxes.size(), 1u);
        EXPECT_TRUE(request.boxes[0].text.StartsWith("Error in Command Parameters."));
    }
}

TEST_F(ZebraTest, DialogInsertsAndEdits) {
    PointAtKeyword(menu, "", "");
    Answer();
    // With 301 the command is inserted and the dialog opens on its own defaults, so an untouched
    // OK gives LBLUE 3 3.
    ASSERT_TRUE(ZORPSetZebraCmd(menu, 301));
    EXPECT_EQ(menu.m_commandText, "LBLUE 3 3 SETZEBRA");
    EXPECT_EQ(title, "Insert SETZEBRA Command");

    struct Choice {
        const char* color;
        const char* pattern;
        bool printedOnly;
        const char* written;
    } choices[] = {
        {"LBLUE", "STRIPES", true, "[LBLUE STRIPES] 3 3 /V SETZEBRA"},
        {"No Color", "STRIPES", false, "STRIPES 3 3 SETZEBRA"},
        {"RED", "No Pattern", false, "RED 3 3 SETZEBRA"},
    };
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.written);
        PointAtKeyword(menu, "", "");
        Answer([&](MyDialog* d) {
            // Controls are reached by position: 0 is the colour, 1 the pattern, 2 and 3 the
            // counts, 4 the /V box. The casts depend on that order.
            Choose(d, static_cast<wxComboBox*>(d->m_job.controls[0]), c.color);
            Choose(d, static_cast<wxComboBox*>(d->m_job.controls[1]), c.pattern);
            Toggle(d, static_cast<wxCheckBox*>(d->m_job.controls[4]), c.printedOnly);
        });
        ASSERT_TRUE(ZORPSetZebraCmd(menu, 301));
        EXPECT_EQ(menu.m_commandText, c.written);
    }

    // Unchanged OK gives the text back; the normalisations are the read's.
    struct Edit {
        const char* text;
        const char* written;
        int boxes;
    } edits[] = {
        {"a\nRED 2 1 SETZEBRA % c\nb", "a\nRED 2 1 SETZEBRA % c\nb", 0},
        {"/RED 2 1 SETZEBRA", "RED 2 1 SETZEBRA", 0},
        {"[ RED STRIPES ] 3 3 /V SETZEBRA", "[RED STRIPES] 3 3 /V SETZEBRA", 0},
        {"STRIPES 2 1 SETZEBRA\r\n", "STRIPES 2 1 SETZEBRA\r\n", 0},
        {"[RED TPATH] 2 1 SETZEBRA", "RED 2 1 SETZEBRA", 1},
        {"[RED NOSUCH] 2 1 SETZEBRA", "[RED NOSUCH] 2 1 SETZEBRA", 0},  // kept as read
        {"PURPLE 2 1 SETZEBRA", "PURPLE 2 1 SETZEBRA", 0},
    };
    for (const Edit& c : edits) {
        SCOPED_TRACE(c.text);
        PointAtKeyword(menu, c.text, "SETZEBRA");
        // Messages from reading come up before the dialog opens, so their answers are queued ahead
        // of the dialog's.
        for (int i = 0; i < c.boxes; ++i) zorptest::ModalAnswerer::Get().Expect(wxID_OK);
        Answer();
        // The comparison covers the whole text with the new command in place, so neighbouring
        // lines, trailing comments and line ends are checked too.
        EXPECT_EQ(Spliced(ZORPSetZebraCmd(menu, 300)), c.written);
        EXPECT_EQ(title, "Edit SETZEBRA Command");
    }

    // Emptied counts keep their opening values, typed ones are written as typed.
    PointAtKeyword(menu, "RED 2 1 /V SETZEBRA", "SETZEBRA");
    Answer([](MyDialog* d) {
        static_cast<MyTextCtrl*>(d->m_job.controls[2])->SetValue("");
        static_cast<MyTextCtrl*>(d->m_job.controls[3])->SetValue("x");
        Toggle(d, static_cast<wxCheckBox*>(d->m_job.controls[4]), false);
    });
    // The cleared first count falls back to 2, the typed x replaces 1, and /V goes with its box.
    EXPECT_EQ(Spliced(ZORPSetZebraCmd(menu, 300)), "RED 2 x SETZEBRA");
}

TEST_F(ZebraTest, OKNeedsAColorOrAPattern) {
    // A GEP key is dropped on reading; OK is refused until a colour is chosen.
    PointAtKeyword(menu, "GEP1 2 1 SETZEBRA", "SETZEBRA");
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);  // the GEP key message
    std::vector<wxString> refusals;
    Answer([&](MyDialog* d) {
        auto* colors = static_cast<wxComboBox*>(d->m_job.controls[0]);
        EXPECT_EQ(colors->GetValue(), "No Color");
        // The click opens the refusal message before it returns, so the reply has to be queued
        // first.
        zorptest::ModalAnswerer::Get().Expect(wxID_OK);
        Click(d, 5100);
        EXPECT_TRUE(d->IsShown());
        refusals.push_back(LastMessage());
        // With a colour chosen, the OK that Answer presses after this function is accepted.
        Choose(d, colors, "RED");
    });
    EXPECT_EQ(Spliced(ZORPSetZebraCmd(menu, 300)), "RED 2 1 SETZEBRA");
    EXPECT_EQ(refusals, (std::vector<wxString>{"Color/Pattern Error: Must specify a Color or a Pattern."}));

    // Cancel and refusals leave the text alone.
    PointAtKeyword(menu, "RED 2 1 SETZEBRA", "SETZEBRA");
    // Closing with 5101 cancels the dialog.
    Answer(nullptr, 5101);
    EXPECT_FALSE(ZORPSetZebraCmd(menu, 300));
    PointAtKeyword(menu, "RED X 1 SETZEBRA", "SETZEBRA");
    // Answering No to the parameter error gives up the edit, so no dialog answer is queued.
    zorptest::ModalAnswerer::Get().Expect(wxID_NO);
    EXPECT_FALSE(ZORPSetZebraCmd(menu, 300));
}

}  // namespace
