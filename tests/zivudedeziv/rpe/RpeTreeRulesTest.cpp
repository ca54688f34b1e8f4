// RPE tree rules: popup offers per line, the entry template, the next
// FROMLINE text and the Yinit shift of a copied entry.
#include <gtest/gtest.h>

#include "core/EditRequest.h"
#include "rpe/RpeTreeRules.h"

namespace {

// Offered commands as a text of ids, e.g. "8 9 11 12".
wxString Offers(const char* root, const char* selected, std::initializer_list<const char*> children = {}) {
    wxArrayString c;
    for (const char* s : children) c.Add(s);
    // Bit n of the returned mask stands for command id n, and the loop below walks ids 8 to 12
    // upwards, so a mask with bits 8, 9 and 12 set becomes "8 9 12". A bit outside that range
    // would not appear in the text.
    const unsigned bits = rpe::OfferedCommands(root, selected, c);
    wxString out;
    for (int id = 8; id <= 12; ++id)
        if (bits & (1u << id)) out << (out.empty() ? "" : " ") << id;
    return out;
}

}  // namespace

TEST(RpeTree, OffersPerLine) {
    const char* begin = "/DEMO BEGINRPE";
    EXPECT_EQ(Offers(begin, "1 FROMLINE"), "10 11 12");
    EXPECT_EQ(Offers(begin, "/K RPEKEY"), "8 9 11 12");
    EXPECT_EQ(Offers(begin, "NEWGROUP"), "8 9 12");
    // With the root itself selected, its child lines decide the offer: a FROMLINE child leaves
    // only 10, entry and RPEKEY children leave 8 and 9, and a root without children offers all
    // three.
    EXPECT_EQ(Offers(begin, begin, {"1 FROMLINE", "/K RPEKEY"}), "10");
    EXPECT_EQ(Offers(begin, begin, {"[0 0 0 0 0 0 0 0 F1 BLACK]", "/K RPEKEY"}), "8 9");
    EXPECT_EQ(Offers(begin, begin), "8 9 10");
    EXPECT_EQ(Offers(begin, "ENDRPE"), "");
    EXPECT_EQ(Offers(begin, "  [0 0 0 0 0 0 0 0 F1 BLACK]"), "11 12");
    // One-item trees.
    EXPECT_EQ(Offers("3 FROMLINE", "3 FROMLINE"), "11");
    EXPECT_EQ(Offers("/K RPEKEY", "  [0 0 0 0 0 0 0 0 F1 BLACK]"), "11 12");
}

TEST(RpeTree, NextFromLineAndTemplate) {
    EXPECT_EQ(rpe::NextFromLineText("3 FROMLINE"), "4 FROMLINE");
    // Text without a leading number counts as 0, so the next number is 1; with no blank in the
    // text nothing is carried over behind it.
    EXPECT_EQ(rpe::NextFromLineText("abc"), "1 ");
    // The number is capped at 2147483647 before 1 is added, so the sum has to be formed in a type
    // wider than 32-bit int.
    EXPECT_EQ(rpe::NextFromLineText("99999999999999 FROMLINE"), "2147483648 FROMLINE");
    EXPECT_EQ(rpe::EntryTemplate("", "RED", ""), "");
    EXPECT_EQ(rpe::EntryTemplate("F1", "HCOLOR", ""),
              "  [  0   0       0      0        0     LSP       0        200   F1  BLACK]");
    EXPECT_EQ(rpe::EntryTemplate("F1", "RED", "132"),
              "  [  0   0       0      0        0     LSP       0        133   F1  RED]");
    EXPECT_EQ(rpe::EntryTemplate("F1", "", "1234567"),
              "  [  0   0       0      0        0     LSP       0        1234568F1  BLACK]");
}

TEST(RpeTree, YinitShiftOfACopiedEntry) {
    EditRequest r;
    const wxString entry = "  [ 0 0 10 0 100 12 1 20 F1 BLACK]";
    const rpe::YFields y = rpe::FindEntryYFields(r, entry);
    EXPECT_EQ(y.yinit, "100");
    EXPECT_EQ(y.ydisp, "12");
    // The new value is yinit plus the line difference times ydisp: 100 + (5 - 3) * 12 = 124. It is
    // padded so that the next number starts six characters after it. A target line before the
    // source line, as in the next check, leaves the entry alone.
    EXPECT_EQ(rpe::ShiftEntryYinit(r, entry, 5, 3), "  [ 0 0 10 0 124   12 1 20 F1 BLACK]");
    EXPECT_EQ(rpe::ShiftEntryYinit(r, entry, 3, 5), entry);
    // A braced first field counts as one; LSP is no number.
    EXPECT_EQ(rpe::ShiftEntryYinit(r, "[ {1 2} 0 0 0 50 10 1 2 F1 RED]", 2, 1), "[ {1 2} 0 0 0 60    10 1 2 F1 RED]");
    const wxString lsp = "  [  0   0       0      0        0     LSP       0        200   F1  BLACK]";
    EXPECT_EQ(rpe::ShiftEntryYinit(r, lsp, 5, 1), lsp);
    EXPECT_EQ(rpe::ShiftEntryYinit(r, "[ 0 0 ]", 5, 1), "[ 0 0 ]");
    EXPECT_EQ(rpe::ShiftEntryYinit(r, "NEWGROUP", 5, 1), "NEWGROUP");
}
