// Odd source texts around every job dialog's keyword: the builders refuse
// or read them without crashing, and a refusal leaves the text unchanged.
#include "job/JobBuilders.h"
#include "JobFixture.h"
#include "page/PageBuilders.h"

namespace {

// Runs each of eleven command builders on eight damaged surroundings of its keyword, 88 runs in
// all, and checks what happens to the text. Each run queues modal answers, points the menu at the
// keyword, calls the builder and splices the result back into the source. A false return must
// leave the text as it was, and a true one must keep the keyword, except for PAGEBRK.
TEST_F(JobDialogTest, OddTextsAroundEveryKeyword) {
    struct Builder {
        const char* keyword;
        std::function<bool(MyMenu&)> run;
    } builders[] = {
        {"SETGRID", [](MyMenu& m) { return ZORPOneValueCmd(m, 300, "SETGRID", wxString(), nullptr); }},
        {"SETRPEPREFIX", [](MyMenu& m) { return ZORPOneValueCmd(m, 300, "SETRPEPREFIX", wxString(), nullptr); }},
        {"SETDBSEP", [](MyMenu& m) { return ZORPOneValueCmd(m, 300, "SETDBSEP", wxString(), nullptr); }},
        {"PAGEBRK", [](MyMenu& m) { return ZORPKeywordOnlyCmd(m, 300, "PAGEBRK"); }},
        {"SETUNIT", [](MyMenu& m) { return ZORPListedKeywordCmd(m, 300, "SETUNIT", 13); }},
        {"STAPLEDETAILS", [](MyMenu& m) { return ZORPListedKeywordCmd(m, 300, "STAPLEDETAILS", 15); }},
        {"SETFINISHING", [](MyMenu& m) { return ZORPSetFinishingCmd(m, 300, "SETFINISHING"); }},
        {"SETZEBRA", [](MyMenu& m) { return ZORPSetZebraCmd(m, 300); }},
        {"RUNTIF", [](MyMenu& m) { return ZORPRunCmd(m, 300, "RUNTIF"); }},
        {"RUN", [](MyMenu& m) { return ZORPRunCmd(m, 300, "RUN"); }},
        {"SETPAGENUMBER", [](MyMenu& m) { return ZORPSetPageNumberCmd(m, 300); }},
    };
    // The pair is the text before and after the keyword. The strings with NUL bytes pass their
    // lengths, 5 and 3, because a plain literal would end at the first NUL.
    const std::string around[][2] = {
        {"", ""},
        {"(abc ", ""},
        {std::string("1\0 2 ", 5), std::string(" \0x", 3)},
        {"99999999999999999999 -99999999999999999999 1e999 ", ""},
        {"[ ", " ]"},
        {"} ) ", ""},
        {"\r\n\r\n", "\r\n"},
        {"<41 ", ""},
    };
    for (const Builder& b : builders) {
        for (const auto& a : around) {
            const wxString text = Bytes(a[0]) + b.keyword + Bytes(a[1]);
            SCOPED_TRACE(std::string(b.keyword) + " in " + std::string(text.To8BitData().data(), text.length()));
            auto& answerer = zorptest::ModalAnswerer::Get();
            answerer.Reset();
            // Boxes are answered OK or No, the dialog with OK unchanged.
            for (int i = 0; i < 4; ++i) {
                answerer.Expect([](wxDialog* dlg) {
                    auto* d = dynamic_cast<MyDialog*>(dlg);
                    if (!d) return int(wxID_NO);
                    return 5100;
                });
            }
            // The keyword starts right after the first part, so that part's length is its offset:
            // 5 for "(abc ".
            PointAtLine(menu, text, b.keyword, a[0].size());
            const bool written = b.run(menu);
            const wxString after = Spliced(written);
            if (!written) {
                EXPECT_EQ(after, text);
            } else if (wxString(b.keyword) != "PAGEBRK") {  // OK on PAGEBRK's dialog deletes it
                EXPECT_NE(after.Find(b.keyword), wxNOT_FOUND);
            }
            // How many dialogs open depends on the text, so answers left from the four must not
            // reach the next run.
            answerer.Reset();
        }
    }
}

}  // namespace
