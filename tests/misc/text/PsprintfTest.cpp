/*
 * Checks message formatting with numbered placeholders, which let a translation change the order
 * of its arguments, and with plain printf ones. Arguments carry their own type, so FormatString
 * can deal with a placeholder that doesn't fit its argument or has none.
 */
#include "text/ZORPPsprintf.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

wxString P(const char* format) {
    wxString r;
    psprintf(r, format);
    return r;
}

TEST(Psprintf, NumberedPlaceholders) {
    wxString r;
    psprintf(r, "%2$s before %1$s", "b", "a");
    EXPECT_EQ(r, "a before b");
    psprintf(r, "Table '%1$s' - %2$d rows (%3$d shown)", wxString("T"), 120, 50);
    EXPECT_EQ(r, "Table 'T' - 120 rows (50 shown)");
    // Width, precision and alignment follow the number and work as in printf.
    psprintf(r, "%1$5.2f|%2$-4d|", 3.14159, 7);
    EXPECT_EQ(r, " 3.14|7   |");
    psprintf(r, "%2$I64d %1$s", "x", int64_t(5000000000LL));
    EXPECT_EQ(r, "5000000000 x");
    psprintf(r, "%1$d%% done", 50);
    EXPECT_EQ(r, "50% done");
    // The h modifier cuts the value to 16 bits: 70000 - 65536 = 4464. In %05d the minus sign
    // counts toward the five places.
    psprintf(r, "%1$hd|%2$x|%3$c|%4$05d", 70000, 255, 'Z', -42);
    EXPECT_EQ(r, "4464|ff|Z|-0042");
    psprintf(r, "The file '%1$s' could not be saved.\nReason: %2$s", wxString(L"d\u00e9j\u00e0.ps"), "disk full");
    EXPECT_EQ(r, wxString(L"The file 'd\u00e9j\u00e0.ps' could not be saved.\nReason: disk full"));
}

TEST(Psprintf, PlainAndBrokenNumberingFallBackToPrintf) {
    wxString r;
    psprintf(r, "%s has %d", "x", 3);
    EXPECT_EQ(r, "x has 3");
    psprintf(r, "%1$s %1$s", "a");  // a repeat
    EXPECT_EQ(r, "a a");
    // Numbers pick arguments directly, so the unused "b" is skipped and doesn't shift "c".
    psprintf(r, "%1$s %3$s", "a", "b", "c");  // a gap
    EXPECT_EQ(r, "a c");
    EXPECT_EQ(P("no placeholder"), "no placeholder");
    EXPECT_EQ(P(""), "");
    // Texts that are no complete numbered placeholder stay text.
    psprintf(r, "%1$s and %s and %1$q", "A");
    EXPECT_EQ(r, "A and %s and %1$q");
}

TEST(Psprintf, StoresLengthForN) {
    wxString r;
    int length = -1;
    // %n stores the characters written so far, "abc" and "de", before the bar is added.
    psprintf(r, "abc%2$s%1$n|", &length, "de");
    EXPECT_EQ(r, "abcde|");
    EXPECT_EQ(length, 5);
}

TEST(Format, MismatchedArgumentsAreShownSafely) {
    // A string for %d, a number for %s and a missing argument do no harm.
    EXPECT_EQ(zorpfmt::FormatString("%d|%s|%d|", {wxString("text"), 12}), "text|12||");
    // The star takes its width 4 from the arguments before the value 7. 2.25 is an exact tie and
    // rounds to the even digit, 2.2.
    EXPECT_EQ(zorpfmt::FormatString("%-5s|%5.1f|%*d", {"ab", 2.25, 4, 7}), "ab   |  2.2|   7");
    // A negative int is shown as its 32-bit pattern, not widened to 64 bits.
    EXPECT_EQ(zorpfmt::FormatString("%x %u", {-1, -1}), "ffffffff 4294967295");
    EXPECT_EQ(zorpfmt::FormatString("%lld %llu", {int64_t(-5000000000LL), uint64_t(18000000000000000000ULL)}),
              "-5000000000 18000000000000000000");
    // Precision counts characters, not bytes, so no character is cut in half.
    EXPECT_EQ(zorpfmt::FormatString("%.2s", {wxString(L"\u65e5\u672c\u8a9e")}), wxString(L"\u65e5\u672c"));
    EXPECT_EQ(zorpfmt::FormatString("100%", {}), "100%");
}

}  // namespace
