/*
 * Shows the proxy's text as a tree of tags, text and other markup. Each update lexes the current
 * text anew, empties the root, fills it from the token iterator and expands it. Filling keeps its
 * own stack of open elements, and expanding keeps a list of pending nodes. The root survives
 * updates, so its item id stays usable between them; without a proxy it is never created.
 */
#include "XMLTreeCtrl.h"

#include "TextResourceProxy.h"
#include "trace/TraceLog.h"
#include "XMLTokenIterator.h"
#include "text/ZORPByteString.h"
#include "ZORPTokenIterator.h"

#include <vector>

wxBEGIN_EVENT_TABLE(XMLTreeCtrl, wxTreeCtrl)
    EVT_MOUSE_EVENTS(XMLTreeCtrl::OnMouseEvent)
wxEND_EVENT_TABLE()

namespace {

// Line feeds, carriage returns and tabs shown as blanks; true when anything
// but blanks remains.
bool FlattenText(std::string& text) {
    // "\n\tA" becomes two blanks and "A" and gives true; "\r\n" becomes two blanks and gives
    // false.
    bool visible = false;
    for (char& c : text) {
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
        if (c != ' ') visible = true;
    }
    return visible;
}

}  // namespace

XMLTreeCtrl::XMLTreeCtrl(TraceLog* log, HelpController* help, wxConfigBase* config, TextResourceProxy* proxy,
                         wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxTreeCtrl(parent, id, pos, size, style),
      m_log(log),
      m_help(help),
      m_config(config),
      m_proxy(proxy),
      m_parent(parent) {
    UpdateTree();
    // Scrolling a tree that has no size yet sets off the toolkit's scroll
    // indicators on a window it has not laid out: the root is made visible
    // once the tree has been given a size.
    Bind(wxEVT_SIZE, &XMLTreeCtrl::OnFirstSize, this);
}

void XMLTreeCtrl::OnFirstSize(wxSizeEvent& event) {
    // Skipping lets the tree's own size handling run as well.
    event.Skip();
    // A size without height leaves the handler bound, so that a later event can do the work.
    if (event.GetSize().GetHeight() <= 0) return;
    Unbind(wxEVT_SIZE, &XMLTreeCtrl::OnFirstSize, this);
    // Put off until the current event has been handled. The root is tested because a tree without
    // a proxy has none.
    CallAfter([this] {
        if (m_root.IsOk()) EnsureVisible(m_root);
    });
}

wxString XMLTreeCtrl::Label(const std::string& bytes) const {
    return ZORPBytesToText(ZORPBytes(bytes), m_proxy ? m_proxy->GetCodePage() : -1);
}

void XMLTreeCtrl::UpdateTree() {
    if (!m_proxy) return;
    const wxString text = m_proxy->GetZORPTokenIterator().GetString();
    XMLTokenIterator tokens(text, XMLToken::ALL_TYPES);
    // Holds back repainting while items are deleted and added; each Freeze needs its Thaw, so no
    // return may come between them.
    Freeze();
    if (m_root.IsOk()) {
        DeleteChildren(m_root);
    } else {
        // A second walk finds the declaration, so that the tokens before it
        // stay for the fill.
        XMLTokenIterator declaration(tokens.GetText(), XMLToken::DECLARATION);
        // Without a declaration the token is of type NONE with an empty lexeme, and the root is
        // added all the same.
        m_root = AddRoot("<?xml " + Label(declaration.GetNextToken().GetLexemeBytes()) + " ?>");
    }
    Fill(tokens);
    ExpandAll(m_root);
    Thaw();
}

void XMLTreeCtrl::Fill(XMLTokenIterator& tokens) {
    const unsigned int mask = XMLToken::TREE_TYPES;
    struct Level {
        wxTreeItemId node, above;
    };
    // node takes an element's content and above takes its end tag. The bottom entry names the root
    // twice, so an end tag without a start also lands under the root.
    std::vector<Level> levels{{m_root, m_root}};
    auto open = [&](const Level& level, const std::string& name) {
        const wxTreeItemId node = AppendItem(level.node, Label("<" + name + ">"));
        // An entry is pushed even beyond the depth limit, so that each end tag still has one to
        // pop.
        levels.push_back(levels.size() <= MaxDepth ? Level{node, level.node} : level);
    };
    // A surplus end tag pops the bottom entry; the test for empty then ends the fill before back()
    // is called on an empty vector.
    while (!levels.empty() && tokens.HasMoreTokensForward(mask)) {
        // Copied, because open pushes onto levels, which may move the storage a reference would
        // point into.
        const Level level = levels.back();
        const XMLToken token = tokens.GetNextToken(mask);
        std::string lexeme = token.GetLexemeBytes();
        switch (token.GetType()) {
            case XMLToken::OTHER:
                AppendItem(level.node, Label(lexeme));
                break;
            case XMLToken::CHARACTER_DATA:
                // Line breaks and indentation between tags make no item of their own.
                if (FlattenText(lexeme)) AppendItem(level.node, Label(lexeme));
                break;
            case XMLToken::CDATA_START: {
                std::string label = "<![CDATA[";
                // The section's pieces are gathered into one label, and the item is added when the
                // closing token arrives.
                while (tokens.HasMoreTokensForward(mask)) {
                    const XMLToken inside = tokens.GetNextToken(mask);
                    if (inside.GetType() == XMLToken::CDATA_END) {
                        AppendItem(level.node, Label(label + "]]>"));
                        break;
                    }
                    label += inside.GetLexemeBytes();
                }
                break;
            }
            case XMLToken::START_TAG: {
                // The token after the start tag decides the shape: "<a>x</a>" becomes one leaf,
                // "<a></a>" and "<a/>" both become the leaf "<a />", and "<a><b>" opens a level
                // for a.
                const unsigned int next = tokens.LookAheadNextToken(mask).GetType();
                if (next == XMLToken::CHARACTER_DATA) {
                    const std::string content = tokens.GetNextToken(XMLToken::ALL_TYPES).GetLexemeBytes();
                    if (tokens.LookAheadNextToken(mask).GetType() == XMLToken::START_TAG) {
                        open(level, lexeme);
                    } else {
                        const std::string end = tokens.GetNextToken(XMLToken::ALL_TYPES).GetLexemeBytes();
                        AppendItem(level.node, Label("<" + lexeme + ">" + content + "</" + end + ">"));
                    }
                } else if (next == XMLToken::END_TAG) {
                    // Taking the end tag here keeps it from the END_TAG case, which would pop a
                    // level that this element never pushed.
                    AppendItem(level.node, Label("<" + tokens.GetNextToken(XMLToken::ALL_TYPES).GetLexemeBytes() + " />"));
                } else {
                    open(level, lexeme);
                }
                break;
            }
            case XMLToken::END_TAG:
                // The end follows the element's node at the element's own level.
                AppendItem(level.above, Label("</" + lexeme + ">"));
                levels.pop_back();
                break;
            default:
                break;
        }
    }
}

void XMLTreeCtrl::ExpandAll(wxTreeItemId item) {
    // Nodes wait in this vector instead of on the call stack, so the nesting depth of the text
    // does not matter here.
    std::vector<wxTreeItemId> pending{item};
    while (!pending.empty()) {
        const wxTreeItemId node = pending.back();
        pending.pop_back();
        // Leaves have nothing to expand and are dropped at once.
        if (!ItemHasChildren(node)) continue;
        Expand(node);
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = GetFirstChild(node, cookie); c.IsOk(); c = GetNextChild(node, cookie)) {
            pending.push_back(c);
        }
    }
}

void XMLTreeCtrl::OnMouseEvent(wxMouseEvent& event) {
    MethodTrace mt(m_log, event, "XMLTreeCtrl::OnMouseEvent");
    // Without Skip the tree would not see its clicks and could not select or unfold items.
    event.Skip();
}
