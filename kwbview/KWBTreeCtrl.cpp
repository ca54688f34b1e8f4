/*
 * Lists a ticket's commands in a tree and offers a context menu on each. UpdateTree walks a copy
 * of the proxy's tokens, gathers operand text in m_pending until a keyword at brace depth 0
 * arrives, and hangs that keyword under a category node. Each command item carries its token and
 * operand text, which a right click later uses to find the place in the source. Token positions
 * count bytes, so they pass through ToCharPosition before they reach the editor.
 */
#include "KWBTreeCtrl.h"

#include "MBCSCodePage.h"
#include "MBCSToken.h"
#include "MBCSTokenizer.h"
#include "TextResourceProxy.h"
#include "trace/TraceLog.h"
#include "text/ZORPByteString.h"
#include "ui/ZORPPopupMenu.h"
#include "ZORPTokenIterator.h"

#include <wx/bookctrl.h>
#include <wx/intl.h>

#include <set>

wxBEGIN_EVENT_TABLE(KWBTreeCtrl, wxTreeCtrl)
    EVT_MOUSE_EVENTS(KWBTreeCtrl::OnMouseEvent)
wxEND_EVENT_TABLE()

namespace {

// These are the menu ids, and Bind takes them as a range, so VIEW_SOURCE must stay the lower one.
enum { VIEW_SOURCE = 0, PROPERTIES = 1 };

// Indexed by the result of ClassifyCommand; slot 0 is not used for a node, because category 0
// means that none has been opened yet.
const char* const kCategoryLabels[] = {"", "Page Setup Definitions", "Index Definitions", "Form Definitions",
                                       "Miscellaneous Definitions", "XPD Definitions"};

bool IsBlockKeyword(const wxString& keyword) {
    return keyword == "CACHE" || keyword == "BTA" || keyword == "BTS";
}

}  // namespace

KWBPopupMenu::KWBPopupMenu() {
    Bind(wxEVT_MENU, &KWBPopupMenu::OnCommand, this, VIEW_SOURCE, PROPERTIES);
}

void KWBPopupMenu::OnCommand(wxCommandEvent& event) {
    // Only the id is noted here; OnRightDown acts on it after the menu has closed. If nothing is
    // chosen, m_selected stays -1 and no case matches.
    m_selected = event.GetId();
}

KWBTreeCtrl::KWBTreeCtrl(TraceLog* log, HelpController* help, wxConfigBase* config, TextResourceProxy* proxy,
                         wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxTreeCtrl(parent, id, pos, size, style),
      m_log(log),
      m_help(help),
      m_config(config),
      m_proxy(proxy),
      m_parent(parent) {}

int KWBTreeCtrl::ClassifyCommand(const wxString& keyword) {
    static const std::set<wxString> pageSetup = {
        "SETUNIT",    "ORITL",      "ORIBL",    "PORT",      "IPORT",     "LAND",          "ILAND",  "SETFONT",
        "SETTXB",     "SETTXC",     "SETTXS",   "SETVAR",    "SETCOLWIDTH", "SETZEBRA",    "SETFRAME", "SETGRID",
        "SETINDENT",  "SETLFI",     "SETMARGIN", "SETMEDIA", "SETMULTIUP", "SETLSP",       "SETLKF", "SETSKIP",
        "SETPCC",     "SETPCD",     "SETRCD",   "SETPARAMS", "SETPAGESIZE", "SETPAGEDEF", "SETPAGENUMBER"};
    static const std::set<wxString> index = {"INDEXBAT", "INDEXSST", "INDEXCOLOR", "INDEXFONT", "SETFTSW"};
    static const std::set<wxString> form = {"SETFORM", "SETBFORM", "SETMAXFORM"};
    static const std::set<wxString> xpd = {"BEGINXPD", "ENDXPD", "ETA", "ETS"};
    if (pageSetup.count(keyword)) return 1;
    if (index.count(keyword)) return 2;
    if (form.count(keyword)) return 3;
    if (xpd.count(keyword)) return 5;
    // A keyword found in none of the sets, including one in another letter case, counts as
    // miscellaneous.
    return 4;
}

// Groups runs of commands, not all commands of a kind: SETMEDIA, SETFORM, SETPAGESIZE have
// categories 1, 3, 1 and give three nodes. The parent passed in must be the root while m_category
// is 0 and the node returned last time afterwards, since a new node is added under that node's
// parent.
wxTreeItemId KWBTreeCtrl::GetCategoryNode(wxTreeItemId parent, const wxString& keyword) {
    const int category = ClassifyCommand(keyword);
    if (category == m_category) return parent;
    if (m_category != 0) parent = GetItemParent(parent);
    m_category = category;
    return AppendItem(parent, kCategoryLabels[category]);
}

void KWBTreeCtrl::UpdateTree() {
    if (!m_proxy) return;
    // A copy: the resource's own iterator keeps its cursors for the source elements.
    ZORPTokenIterator tokens(m_proxy->GetZORPTokenIterator());
    tokens.SeekToStart();
    const long codePage = m_proxy->GetCodePage();
    Freeze();
    if (!m_root.IsOk()) m_root = AddRoot(wxString::Format("KWB: %s", m_proxy->GetName()));
    DeleteChildren(m_root);
    // The category nodes were just deleted, so the next keyword must open a new one under the
    // root.
    m_category = 0;
    m_pending.clear();
    wxTreeItemId parent = m_root;
    int depth = 0;
    bool haveBlock = false;
    ZORPToken block;
    const int mask = ZORPToken::SIGNIFICANT_TYPES;
    while (tokens.HasMoreTokensForward(mask)) {
        const ZORPToken& token = tokens.GetNextToken(mask);
        const wxString text = token.GetLexeme();
        if (text == "{") ++depth;
        // A stray "}" must not hide every later command.
        if (text == "}" && depth > 0) --depth;
        // Keywords inside braces are operand text too. In "{ SETUNIT } SETFORM" the opening brace
        // and SETUNIT go to m_pending at depth 1, and only SETFORM becomes an item.
        if (token.GetType() != ZORPToken::KEYWORD || depth != 0) {
            m_pending += text;
            continue;
        }
        if (IsBlockKeyword(text)) {
            // Copied, because token refers to a slot that the next GetNextToken call overwrites.
            // m_pending is kept, so the block's operands are still there when its ETA or ETS
            // arrives.
            block = token;
            haveBlock = true;
            continue;
        }
        parent = GetCategoryNode(parent, text);
        ZORPToken itemToken = token;
        wxString label = text;
        if ((text == "ETA" || text == "ETS") && haveBlock) {
            itemToken = block;
            // The item points at the block's opening keyword and shows the operands up to the
            // first brace, or all of them if there is no brace.
            label = block.GetLexeme() + "  " + m_pending.substr(0, m_pending.find('{'));
        }
        AppendItem(parent, ZORPBytesToText(label, codePage), -1, -1, new MyTreeItemData(itemToken, m_pending));
        m_pending.clear();
    }
    Thaw();
}

long KWBTreeCtrl::ToCharPosition(long bytePosition) const {
    const long encoding = CodePageToEncodingType(m_proxy->GetCodePage());
    // With one byte per character, both kinds of position are the same number.
    if (encoding == 0 || encoding == MBCS_ENC_SBCS_WESTERN || encoding == MBCS_ENC_SBCS_OTHER) return bytePosition;
    MBCS_Tokenizer chars(m_proxy->GetZORPTokenIterator().GetString(), encoding, -1);
    const long c = chars.GetCharPosition(bytePosition);
    // A position the tokenizer cannot map is passed on unchanged.
    return c >= 0 ? c : bytePosition;
}

void KWBTreeCtrl::OnMouseEvent(wxMouseEvent& event) {
    MethodTrace mt(m_log, event, "KWBTreeCtrl::OnMouseEvent");
    // Returning without Skip swallows the event, so the tree does not react to the mouse while the
    // application is busy.
    if (m_proxy && m_proxy->AppIsBusy()) return;
    if (event.RightDown()) {
        OnRightDown(event);
        return;
    }
    event.Skip();
}

void KWBTreeCtrl::OnRightDown(wxMouseEvent& event) {
    int flags = 0;
    const wxTreeItemId item = HitTest(event.GetPosition(), flags);
    // With no command under the pointer there is nothing to show or edit.
    if (!item.IsOk()) {
        event.Skip();
        return;
    }
    SelectItem(item);
    auto* data = dynamic_cast<MyTreeItemData*>(GetItemData(item));
    // The root and the category nodes carry no data, so a right click only opens them.
    if (!data) {
        Expand(item);
        return;
    }
    // A copy, so the positions stay usable even if the tree is rebuilt and the item's data deleted
    // while the menu is open. Such data exists only if UpdateTree had a proxy, which is why
    // m_proxy is used unchecked below.
    const ZORPToken token = data->GetToken();
    KWBPopupMenu menu;
    menu.Append(PROPERTIES, _("Properties"));
    menu.AppendSeparator();
    menu.Append(VIEW_SOURCE, _("View Source"));
    ZORPPopupMenu(this, &menu, event.GetPosition());
    switch (menu.GetSelectedCommand()) {
        case VIEW_SOURCE:
            m_proxy->DoViewSource(ToCharPosition(token.GetStartPos()), ToCharPosition(token.GetEndPos()));
            if (auto* book = dynamic_cast<wxBookCtrlBase*>(m_parent)) book->SetSelection(0);
            break;
        case PROPERTIES: {
            wxPoint where = event.GetPosition();
            m_proxy->DoZivudEdezivProps(this, where, ToCharPosition(token.GetEndPos()), wxString());
            break;
        }
        default:
            break;
    }
    event.Skip();
}
