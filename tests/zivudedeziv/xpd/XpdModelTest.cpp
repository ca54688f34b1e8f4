// XPD blocks read, split, composed and written without a window, and the
// XML sample tree with its path match.
#include <gtest/gtest.h>

#include <random>

#include "xpd/XpdModel.h"
#include "xpd/XpdSampleTree.h"

namespace {

// What OK gives for the block at `keyword`: the text with the range replaced.
wxString Rewrite(const wxString& text, const wxString& keyword) {
    // The text before `start` and from `end` on is copied as it stands, so a difference there can
    // come only from a wrong range. The "\n" passed to the writer is a fallback: a block read with
    // "\r\n" is written with "\r\n".
    const XpdBlock b = ReadXpdBlock(text, int(text.find(keyword)));
    return text.Left(size_t(b.start)) + WriteXpdBlock(b, "\n") + text.Mid(size_t(b.end));
}

TEST(XpdReadTest, NodesOfABlock) {
    const wxString text = "x\r\nBEGINXPD\r\nBTA /a^b {x} ETA\r\n\r\n% note\r\nENDXPD\r\ny";
    const XpdBlock b = ReadXpdBlock(text, int(text.find("BEGINXPD")));
    // The tree checks index into b.top, so the test stops here when no block was found.
    ASSERT_TRUE(b.HasBlock());
    const XpdNode& root = b.top[0];
    // ENDXPD is a sibling of the BEGINXPD node, not its last child. The lines in between hang
    // below BEGINXPD.
    ASSERT_EQ(root.children.size(), 2u);
    const XpdNode& block = root.children[0];
    EXPECT_EQ(block.label, "BEGINXPD");
    ASSERT_EQ(block.children.size(), 3u);
    const XpdNode& d = block.children[0];
    EXPECT_EQ(d.kind, XpdNode::Definition);
    EXPECT_EQ(d.label, "BTA /a^b");
    EXPECT_EQ(d.separator, " ");
    // The blank before ETA belongs to the contents, while the one after the path is the separator.
    // Both are kept apart so that the writer can restore them.
    EXPECT_EQ(d.contents, "{x} ");
    EXPECT_EQ(block.children[1].label, "");
    // An empty line gets a node without data, which keeps its place when the block is written.
    EXPECT_FALSE(block.children[1].hasData);
    EXPECT_EQ(block.children[2].label, "% note");
    EXPECT_EQ(root.children[1].label, "ENDXPD");
    EXPECT_EQ(b.lineEnd, "\r\n");
    // "x\r\n" is three characters, so the block starts at 3. The end lies right behind the six
    // letters of ENDXPD, leaving the line break after it outside the range.
    EXPECT_EQ(b.start, 3);
    EXPECT_EQ(b.end, int(text.find("ENDXPD")) + 6);
    EXPECT_EQ(WriteXpdBlock(b, "\n"), "BEGINXPD\r\nBTA /a^b {x} ETA\r\n\r\n% note\r\nENDXPD");
}

TEST(XpdReadTest, RewrittenBlocks) {
    // A null `expected` means that the text must come back unchanged. In the last row the brace
    // written as (}) doesn't count as a closing one, so the group runs on to the brace after x.
    struct Case {
        const char *text, *keyword, *expected;
    } cases[] = {
        // Normal form comes back unchanged.
        {"BEGINXPD\nBTA /a {x} ETA\nBTS /b (s) (t) ETS\nENDXPD\nz", "BEGINXPD", nullptr},
        {"a\nBTA /a {x} ETA", "BTA", nullptr},
        {"BEGINXPD % c\n  BTA /a {x} ETA\nENDXPD", "BEGINXPD", nullptr},
        // A missing ETA ends at the next definition and is added.
        {"BEGINXPD\nBTA /a {x}\nBTA /b {y} ETA\nENDXPD", "BEGINXPD",
         "BEGINXPD\nBTA /a {x} ETA\nBTA /b {y} ETA\nENDXPD"},
        // The last definition cut at ENDXPD: the end line stays once.
        {"BEGINXPD\nBTA /a {x}\nENDXPD\nrest", "BEGINXPD", "BEGINXPD\nBTA /a {x} ETA\nENDXPD\nrest"},
        // Text after an end keyword becomes a line of its own.
        {"BEGINXPD\nBTA /a {x} ETA % note\nENDXPD", "BEGINXPD", "BEGINXPD\nBTA /a {x} ETA\n% note\nENDXPD"},
        // No procedure: the separator is kept, not dropped.
        {"BEGINXPD\nBTA /a junk ETA\nENDXPD", "BEGINXPD", nullptr},
        // A single definition without ETA stops after itself.
        {"BTA /a {x}\nBTA /b {y} ETA\n", "BTA", "BTA /a {x} ETA\nBTA /b {y} ETA\n"},
        // Without ENDXPD the block runs to the text's end.
        {"BEGINXPD\nBTA /a {x} ETA\n", "BEGINXPD", nullptr},
        {"BEGINXPD\nBTA /a {(}) {} x} ETA\nENDXPD", "BEGINXPD", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Rewrite(c.text, c.keyword), c.expected ? c.expected : c.text);
    }
}

TEST(XpdReadTest, HostileTextGivesSmallerTrees) {
    // Keywords without a path, unclosed groups and a missing ENDXPD. The reader must still return
    // a usable range and lose no characters.
    for (const char* text : {"BEGINXPD", "BTA", "BTA /", "BEGINXPD\nBTA {x} ETA\nENDXPD", "BEGINXPD\nBTA /a {{{{\n",
                             "BEGINXPD\nBTA /a (unclosed\nENDXPD", "BTS /a ETS"}) {
        SCOPED_TRACE(text);
        const wxString t = text;
        const XpdBlock b = ReadXpdBlock(t, 0);
        // Rewrite cuts the text at these two offsets, so they must be ordered and lie inside it.
        EXPECT_GE(b.start, 0);
        EXPECT_LE(b.end, int(t.length()));
        EXPECT_LE(b.start, b.end);
        // Nothing outside the block changes and nothing inside is lost.
        const wxString written = WriteXpdBlock(b, "\n");
        wxString kept = written;
        // Writing may change blanks and line breaks, so both sides are compared without them.
        kept.Replace("\n", "");
        kept.Replace(" ", "");
        wxString replaced = t.Mid(size_t(b.start), size_t(b.end - b.start));
        replaced.Replace("\n", "");
        replaced.Replace(" ", "");
        for (const char* added : {"ETA", "ETS"}) {
            // The writer adds a missing end keyword. It is taken out of the result only where the
            // source had none, so an ETA or ETS that was really there still has to survive.
            if (!replaced.Contains(added)) kept.Replace(added, "");
        }
        EXPECT_EQ(kept, replaced);
    }
    // The length is given explicitly because a NUL would end an ordinary C string. The -1 leaves
    // out the array's own terminator.
    static const char raw[] = "BEGINXPD\nBTA /a {\0} ETA\nENDXPD";
    const wxString nul = wxString::From8BitData(raw, sizeof raw - 1);
    EXPECT_EQ(Rewrite(nul, "BEGINXPD"), nul);
}

TEST(XpdContentsTest, ComposeSplitAndBraces) {
    // An empty first part before a filled second one is written as {}, since a part is known by
    // its position alone. A part with a line break in it is followed by a line break instead of a
    // blank, and nothing follows the third. (s) stays bare under BTS but is wrapped in braces
    // under BTA.
    struct Compose {
        const char *p1, *p2, *p3, *label, *expected;
    } composes[] = {
        {"{a}", "", "", "BTA /x", "{a} "},
        {"", "{b}", "", "BTA /x", "{} {b} "},
        {"{a}", "{b}", "{c}", "BTA /x", "{a} {b} {c}"},
        {"{a\n}", "{b}", "", "BTA /x", "{a\n}\n{b} "},
        {"{a}", "{b\n}", "", "BTA /x", "{a}\n{b\n}\n"},
        {"", "", "", "BTA /x", "{} "},
        {"(s)", "", "", "BTS /x", "(s) "},
        {"(s)", "", "", "BTA /x", "{(s)} "},
        {"x", "", "", "BTA /x", "{x} "},
    };
    for (const Compose& c : composes)
        EXPECT_EQ(ComposeXpdContents(c.p1, c.p2, c.p3, c.label), c.expected) << c.p1 << "|" << c.p2 << "|" << c.p3;

    // Missing braces are added on the side that lacks them: "{a {b}" has two openers and one
    // closer and gains one at the end, while "a}}" gains two at the front. If the part spans
    // lines, the added closer gets a line of its own.
    struct Brace {
        const char *in, *out;
    } braces[] = {{"{a {b}", "{a {b}}"}, {"a}}", "{{a}}"}, {"{a", "{a}"}, {"{a\nb", "{a\nb\n}"},
                  {"{{{a", "{{{a}}}"}, {"{(}) a}", "{(}) a}"}};
    for (const Brace& b : braces) {
        wxString part = b.in;
        EnsureBraces(part, "BTA /x");
        EXPECT_EQ(part, b.out) << b.in;
    }
    wxString multi = "{a\n}";
    // True is returned here for a balanced part that spans lines, so the result doesn't mean that
    // something was repaired.
    EXPECT_TRUE(EnsureBraces(multi, "BTA /x"));

    // Text between two groups is skipped, nested braces stay within their group, and an unclosed
    // group takes the rest of the contents.
    struct Split {
        const char* contents;
        const char* parts[3];
    } splits[] = {{"{a} {b} {c} ", {"{a}", "{b}", "{c}"}},
                  {"(s) (t)", {"(s)", "(t)", ""}},
                  {"{a} (s) (t)", {"{a}", "(s)", ""}},
                  {"{a {b}} x {c}", {"{a {b}}", "{c}", ""}},
                  {"{(}) x}", {"{(}) x}", "", ""}},
                  {"{open", {"{open", "", ""}},
                  {"", {"", "", ""}}};
    for (const Split& s : splits) {
        // New strings for each case, so an empty part can't be left over from the case before.
        wxString parts[3];
        SplitXpdContents(s.contents, parts);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(parts[k], s.parts[k]) << s.contents << " part " << k;
    }
}

TEST(XpdRoundTripTest, WritingTwiceChangesNothing) {
    // The seed is fixed, so a failing text turns up again on the next run.
    std::mt19937 random(20261214);
    // The pool mixes normal lines with ones the writer must alter: missing end keywords, an
    // indented definition, text behind ETA, a group over two lines and a line that is no
    // definition at all.
    const char* const lines[] = {"BTA /a {x} ETA",  "BTS /b (s) (t) ETS", "% comment", "", "BTA /c {p}",
                                 "BTA /d { {n} } {q} {r} ETA", "  BTA /e {x} ETA", "BTS /f (s)", "x y",
                                 "BTA /g {a\n  b} ETA % tail", "BTA /h ETA", "BTA /i (}) ETA"};
    for (int run = 0; run < 300; ++run) {
        const wxString eol = run % 3 == 0 ? "\r\n" : "\n";
        wxString text = "BEGINXPD" + eol;
        const int count = int(random() % 8);
        for (int i = 0; i < count; ++i) text << lines[random() % (sizeof lines / sizeof *lines)] << eol;
        // About one text in four has no ENDXPD. Its block then runs to the end of the text and
        // takes in "tail", which must survive there too.
        if (random() % 4) text << "ENDXPD" << eol;
        text << "tail";
        const wxString once = Rewrite(text, "BEGINXPD");
        // The first rewrite may normalise the text; from then on the result must be stable, or
        // each OK in the dialog would change the block again.
        EXPECT_EQ(Rewrite(once, "BEGINXPD"), once) << text;
        EXPECT_TRUE(once.Contains("tail")) << text;
    }
}

TEST(XmlSampleTest, TreeOfTheSample) {
    const wxString sample =
        "junk <?xml version=\"1.0\"?>\n<doc><rec><name>Bob</name><e/><![CDATA[x<y]]></rec>\n te\txt \n</doc>";
    const std::vector<XmlSampleItem> items = FillXmlSample(sample);
    // Later lines index up to 6, so seven items are needed before going on.
    ASSERT_GE(items.size(), 7u);
    // Item 0 is the declaration; "junk " in front of it is skipped. Labels are built anew and not
    // copied, hence the blank before ?>.
    EXPECT_EQ(items[0].label, "<?xml version=\"1.0\" ?>");
    EXPECT_EQ(items[1].label, "<doc>");
    EXPECT_EQ(items[2].label, "<rec>");
    // `parent` is an index into the same vector: 1 is <doc>.
    EXPECT_EQ(items[2].parent, 1);
    // An element holding just text becomes a single item, with no child for the text.
    EXPECT_EQ(items[3].label, "<name>Bob</name>");
    EXPECT_EQ(items[3].parent, 2);
    EXPECT_EQ(items[4].label, "<e />");
    EXPECT_EQ(items[5].label, "<![CDATA[x<y]]>");
    // A line break or tab turns into one blank each, so "\n te\txt \n" has two blanks at either
    // end.
    EXPECT_EQ(items[6].label, "  te xt  ");
    EXPECT_EQ(items[6].parent, 1);

    // The root item exists even without markup.
    EXPECT_EQ(FillXmlSample("no markup").size(), 1u);
    EXPECT_EQ(FillXmlSample("<a>x</a>").size(), 2u);  // no declaration: the tree still fills
    wxString deep;
    // The depth is meant for the stack: code that recursed once per level could run out of it. The
    // count is the 100000 elements plus the root.
    for (int i = 0; i < 100000; ++i) deep << "<a>";
    EXPECT_EQ(FillXmlSample(deep).size(), 100001u);
    for (const char* hostile : {"<a><b></a></b>", "<<<>>>", "<a x='", "</a></b><c>", "<![CDATA[", "<a>\0</a>"})
        EXPECT_GE(FillXmlSample(hostile).size(), 1u) << hostile;
}

TEST(XmlSampleTest, PathMatchAndDefaultPath) {
    const wxString sample = "<?xml version=\"1.0\"?><doc><rec><name>Bob</name><e/></rec> text </doc>";
    const std::vector<XmlSampleItem> items = FillXmlSample(sample);
    // The items are 0 declaration, 1 doc, 2 rec, 3 name, 4 e and 5 text. The path of `name` has
    // four entries because it includes the root.
    const wxArrayString name = XmlItemPath(items, 3), empty = XmlItemPath(items, 4), text = XmlItemPath(items, 5),
                        root = XmlItemPath(items, 0);
    ASSERT_EQ(name.size(), 4u);
    // The offered path takes the last two levels and leaves out doc.
    EXPECT_EQ(DefaultXpdPath(name), "/rec^name");
    auto labels = [](std::initializer_list<const char*> l) {
        wxArrayString a;
        for (const char* s : l) a.Add(s);
        return a;
    };
    struct Case {
        wxArrayString path;
        wxArrayString labels;
        int expected;
    } cases[] = {
        {name, labels({"% c", "BTA /doc^rec^name", "BTA /rec ^ name"}), 2},
        {name, labels({"BTA /doc^rec^name", "BTA /other"}), 0},
        {name, labels({"BTA /x", "BTA /*", "BTS /*b"}), 1},
        {name, labels({"BTA /x", "% /y"}), -1},
        {empty, labels({"BTA /e"}), 0},
        {text, labels({"% no path", "BTA /*"}), 1},
        {text, labels({"% no path"}), -1},
        {root, labels({"BTA /*"}), -1},
    };
    for (const Case& c : cases) EXPECT_EQ(MatchXpdDefinition(c.path, c.labels), c.expected) << c.path[0];
}

}  // namespace
