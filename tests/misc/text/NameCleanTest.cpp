/*
 * Checks the functions that make text fit for file names, XML tags and XML data, and those that
 * strip quotes and parentheses. They work in place on the string passed in, and most also return a
 * bool. Its meaning differs: the file name filter reports a change, the XML filters report
 * characters that were found, and the enclosing-pair functions report a removal.
 */
#include "text/ZORPNameClean.h"

#include <gtest/gtest.h>

namespace {

TEST(NameClean, FileNameChars) {
    const struct { const char* in; bool extra; bool dots; const char* out; } cases[] = {
        {"my file?.txt", false, false, "my_file_.txt"},
        {"my file?.txt", false, true, "my_file__txt"},
        {"a[1]", true, false, "a_1_"},
        {"a[1]", false, false, "a[1]"},
        {"x\\y/z:w\t\r\n", false, false, "x_y_z_w___"},
        {"", true, true, ""},
    };
    // Each bad character is replaced by one underscore, so the length stays the same. The first
    // flag adds the square brackets to the set, the second adds the dot.
    for (const auto& c : cases) {
        wxString s = c.in;
        FilterInvalidFileNameChars(s, c.extra, c.dots);
        EXPECT_EQ(s, c.out) << c.in;
    }
    // Characters beyond ASCII are whole characters, never bytes.
    wxString jp = wxString::FromUTF8("\xE8\xA1\xA8 \xE7\xA4\xBA.txt"); // "表 示.txt"
    FilterInvalidFileNameChars(jp, true, false);
    EXPECT_EQ(jp, wxString::FromUTF8("\xE8\xA1\xA8_\xE7\xA4\xBA.txt"));
}

TEST(NameClean, FileNameWithEscapesAndBrackets) {
    const struct { const char* in; bool all, escapes, brackets, dh; const char* out; bool result; } cases[] = {
        {"a\\[1\\]", false, true, false, false, "a\\[1\\]", false},
        {"a\\[1]", false, true, true, false, "a\\[1_", true},
        {"a\\[1\\]", true, true, true, false, "a__1__", true},
        {"a\\b[1]", false, true, false, false, "a_b[1]", true}, // one backslash escapes nothing
        {"a\\[1\\", false, true, false, false, "a_[1_", true},  // trailing backslash
        {"a[1]", false, false, true, false, "a_1_", true},
        {"a\\[x", false, false, true, false, "a__x", true},     // no escapes: all replaced
        {"f(1)%.v-2", false, false, false, true, "f(1)%_v_2", true},
        {"plain", false, true, true, false, "plain", false},
        {"", true, true, true, true, "", false},
    };
    // The result is true exactly when the text was changed. In the first row the escaped brackets
    // are kept and it is false; with the first flag set, the escapes no longer protect them. The
    // last flag replaces dots and hyphens but leaves parentheses and percent signs.
    for (const auto& c : cases) {
        wxString s = c.in;
        EXPECT_EQ(FilterInvalidCharsForFilename(s, c.all, c.escapes, c.brackets, c.dh), c.result) << c.in;
        EXPECT_EQ(s, c.out) << c.in;
    }
}

TEST(NameClean, XmlTags) {
    wxString s = "1abc";
    // A leading digit is reported but not replaced, so true does not mean that the text was
    // changed or is now valid.
    EXPECT_TRUE(FilterInvalidCharsForXMLTags(s, true));
    EXPECT_EQ(s, "1abc");
    s = "a b";
    // With false the function only tests and leaves the text alone.
    EXPECT_TRUE(FilterInvalidCharsForXMLTags(s, false));
    EXPECT_EQ(s, "a b");
    EXPECT_TRUE(FilterInvalidCharsForXMLTags(s, true));
    EXPECT_EQ(s, "a_b");
    s = "a@b=c+d";
    EXPECT_TRUE(FilterInvalidCharsForXMLTags(s, true));
    EXPECT_EQ(s, "a_b_c_d");
    s = "Good_Name-1.x";
    EXPECT_FALSE(FilterInvalidCharsForXMLTags(s, true));
    s = "";
    EXPECT_FALSE(FilterInvalidCharsForXMLTags(s, true));
}

TEST(NameClean, XmlData) {
    wxString s = "a<b & c";
    EXPECT_TRUE(FilterInvalidCharsForXMLData(s, true));
    // The ampersand of a new entity must not be escaped again, or "<" would end up as "&amp;lt;".
    EXPECT_EQ(s, "a&lt;b &amp; c");
    s = "'q' \"d\" >";
    EXPECT_TRUE(FilterInvalidCharsForXMLData(s, true));
    EXPECT_EQ(s, "&apos;q&apos; &quot;d&quot; &gt;");
    s = "l1\r\nl2\rl3\nl4";
    // Line ends are rewritten but don't count as special characters, so the result is false
    // although the text changed. CR LF becomes one entity, not two.
    EXPECT_FALSE(FilterInvalidCharsForXMLData(s, true));
    EXPECT_EQ(s, "l1&#x0A;l2&#x0A;l3&#x0A;l4");
    s = "a<b\r\n";
    // With false the "<" is reported, but neither it nor the line end is replaced.
    EXPECT_TRUE(FilterInvalidCharsForXMLData(s, false));
    EXPECT_EQ(s, "a<b\r\n");
    s = "";
    EXPECT_FALSE(FilterInvalidCharsForXMLData(s, true));
}

TEST(NameClean, QuotesAndParens) {
    // A lone quote is both the first and the last character and must be removed only once.
    wxString s = "\"";
    RemoveLeadTrailDQuotes(s);
    EXPECT_EQ(s, "");
    s = "\"abc\"";
    RemoveLeadTrailDQuotes(s);
    EXPECT_EQ(s, "abc");
    // Unlike the enclosing variant, this one also removes a quote that stands on one side only.
    s = "abc\"";
    RemoveLeadTrailDQuotes(s);
    EXPECT_EQ(s, "abc");

    // An empty pair is left as it is: something must stand between the signs for the pair to be
    // removed.
    s = "()";
    EXPECT_FALSE(RemoveEnclosingParens(s));
    EXPECT_EQ(s, "()");
    s = "(a)";
    EXPECT_TRUE(RemoveEnclosingParens(s));
    EXPECT_EQ(s, "a");
    s = "(a";
    EXPECT_FALSE(RemoveEnclosingParens(s));
    s = "\"\"";
    EXPECT_FALSE(RemoveEnclosingDQuotes(s));
    s = "\"x y\"";
    EXPECT_TRUE(RemoveEnclosingDQuotes(s));
    EXPECT_EQ(s, "x y");
}

} // namespace
