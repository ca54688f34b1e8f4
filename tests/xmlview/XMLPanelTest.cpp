// The XML panel's element tree over a fake text resource.
#include "FakeTextResourceProxy.h"
#include "XMLPanel.h"
#include "XMLPanelImpl.h"
#include "XMLTreeCtrl.h"

#include <wx/frame.h>
#include <wx/notebook.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// "label" per item, children indented by two blanks.
void Dump(wxTreeCtrl& tree, wxTreeItemId item, int depth, std::string& out) {
    out += std::string(2 * depth, ' ') + tree.GetItemText(item).utf8_string() + "\n";
    // Each level has a cookie of its own, so the recursion into a child doesn't disturb the
    // enumeration of its siblings.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree.GetFirstChild(item, cookie); c.IsOk(); c = tree.GetNextChild(item, cookie)) {
        Dump(tree, c, depth + 1, out);
    }
}

class XMLPanelTest : public ::testing::Test {
protected:
    XMLPanelTest() : m_frame(new wxFrame(nullptr, wxID_ANY, "XML")) {}
    // A wxFrame is ended with Destroy and not with delete. This body runs before the members go,
    // so the call comes before m_proxy is released.
    ~XMLPanelTest() override { m_frame->Destroy(); }

    // 65001 is the code page number of UTF-8.
    XMLPanelImpl* Open(const std::string& text, int codePage = 65001) {
        // A second Open in the same test frees the proxy of the first, so finish with a panel's
        // tree before opening the next text.
        m_proxy = std::make_unique<zorptest::FakeTextResourceProxy>(m_frame, text, "data.xml", codePage);
        XMLPanelFactory factory;
        return static_cast<XMLPanelImpl*>(factory.Create(nullptr, nullptr, nullptr, m_proxy.get(), m_frame, -1));
    }

    static std::string Tree(XMLPanelImpl* panel) {
        std::string out;
        Dump(*panel->GetTree(), panel->GetTree()->GetRootItem(), 0, out);
        return out;
    }

    wxFrame* m_frame;
    std::unique_ptr<zorptest::FakeTextResourceProxy> m_proxy;
};

TEST_F(XMLPanelTest, ElementsTextEmptyElementsAndEnds) {
    // The blanks and line breaks between the elements must not give items of their own, while an
    // element holding only text is folded into one line with its end tag.
    XMLPanelImpl* panel =
        Open("<?xml version=\"1.0\"?>\n<a>\n  <b>x</b>\n  <c/>\n  <!--note-->\n  <![CDATA[1 < 2]]>\n \t\n</a>\n");
    EXPECT_EQ(Tree(panel),
              "<?xml version=\"1.0\" ?>\n"
              "  <a>\n"
              "    <b>x</b>\n"
              "    <c />\n"
              "    <!--note-->\n"
              "    <![CDATA[1 < 2]]>\n"
              "  </a>\n");
    // Both pages: the resource's editor (moved into the panel) and the tree.
    ASSERT_EQ(panel->GetPageCount(), 2u);
    // The editor is not copied: the proxy's own window becomes page 0 and has the panel as its
    // parent.
    EXPECT_EQ(panel->GetPage(0), m_proxy->GetWindow());
    EXPECT_EQ(m_proxy->GetWindow()->GetParent(), panel);
    EXPECT_EQ(panel->GetPageText(0), "data.xml:source");
    EXPECT_EQ(panel->GetPageText(1), "data.xml:logical view");
}

TEST_F(XMLPanelTest, ElementWithTextBeforeChildShowsNoText) {
    XMLPanelImpl* panel = Open("<?xml?><r>lead<s>t</s></r>");
    // The text "lead" is dropped because <r> has a child element; <s> holds text only and keeps it
    // in its label.
    EXPECT_EQ(Tree(panel), "<?xml  ?>\n  <r>\n    <s>t</s>\n  </r>\n");
}

TEST_F(XMLPanelTest, DocumentWithoutDeclarationStillFills) {
    XMLPanelImpl* panel = Open("<doc><e/></doc>");
    // The root item exists even without a declaration. Its label then has nothing between the two
    // blanks, just as for an empty "<?xml?>".
    EXPECT_EQ(Tree(panel), "<?xml  ?>\n  <doc>\n    <e />\n  </doc>\n");
}

TEST_F(XMLPanelTest, RebuildKeepsTheFirstRootLabel) {
    XMLPanelImpl* panel = Open("<?xml version=\"1.0\"?><a/>");
    m_proxy->SetBytes("<?xml version=\"2.0\"?><z>1</z>");
    // The new bytes reach the tree only through this call. The items below the root are replaced,
    // but the root keeps "1.0" although the text now says "2.0".
    panel->NotifyUpdateViewRequired();
    EXPECT_EQ(Tree(panel), "<?xml version=\"1.0\" ?>\n  <z>1</z>\n");
}

TEST_F(XMLPanelTest, MalformedInputShowsWhatItCan) {
    // An unterminated CDATA section adds nothing; a missing end keeps the rest
    // under the open node; a stray end closes the top level.
    EXPECT_EQ(Tree(Open("<a><b><![CDATA[x")), "<?xml  ?>\n  <a>\n    <b>\n");
    // The <a/> after the stray end tag no longer appears.
    EXPECT_EQ(Tree(Open("</x><a/>")), "<?xml  ?>\n  </x>\n");
    // The length is passed because the bytes start with a NUL, at which a C string would end.
    const std::string binary("\x00\xFF<\x01>\x80<", 8);
    // No particular tree is expected; the text only has to be built and dumped without a crash.
    Tree(Open(binary));
}

TEST_F(XMLPanelTest, LabelsInTheResourceCodePage) {
    // Shift-JIS element name and text.
    XMLPanelImpl* panel = Open("<\x96\xBC>\x92\x6C</\x96\xBC>", 932);
    // Each two-byte character of code page 932 comes out as one character of three UTF-8 bytes, in
    // the start tag, the text and the end tag.
    EXPECT_EQ(Tree(panel), "<?xml  ?>\n  <\xE5\x90\x8D>\xE5\x80\xA4</\xE5\x90\x8D>\n");
}

TEST_F(XMLPanelTest, DeepNestingIsShownToTheTreesDepth) {
    std::string text;
    const int levels = 100000;
    for (int i = 0; i < levels; ++i) text += "<a>";
    for (int i = 0; i < levels; ++i) text += "</a>";
    XMLPanelImpl* panel = Open(text);
    wxTreeCtrl& tree = *panel->GetTree();
    int depth = 0;
    wxTreeItemIdValue cookie;
    // Follows first children only, from the root downwards, and counts the steps. Being a loop,
    // unlike Dump, it needs no stack per level.
    for (wxTreeItemId item = tree.GetFirstChild(tree.GetRootItem(), cookie); item.IsOk();
         item = tree.GetFirstChild(item, cookie)) {
        ++depth;
    }
    // Deeper elements sit inside the deepest node, one level below it.
    EXPECT_EQ(size_t(depth), XMLTreeCtrl::MaxDepth + 1);
}

}  // namespace
