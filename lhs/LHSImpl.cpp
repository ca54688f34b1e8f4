// The component: tables, key lists, the parse of the open text resources into
// source elements, and the commit of their queued edits.
#include "LHSImpl.h"

#include "SourceElementClasses.h"
#include "trace/TraceLog.h"
#include "files/ZORPFileUtil.h"
#include "keys/ZORPKeyCollections.h"
#include "ZORPToken.h"
#include "ZORPTokenIterator.h"

#include <wx/config.h>
#include <wx/intl.h>

namespace {

// Points at the tables of the component constructed last and lets the free function below find
// keywords without a component at hand. The destructor clears it only if it still points at its
// own tables.
const LHSTables* g_liveTables = nullptr;

constexpr unsigned int kSignificant = ZORPToken::SIGNIFICANT_TYPES;
// The token types the main walk in ParseResource stops at. Operands are not among them: the
// elements read those themselves, starting from the keyword.
constexpr unsigned int kDispatched =
    ZORPToken::KEYWORD | ZORPToken::LEFT_BRACE | ZORPToken::RIGHT_BRACE | ZORPToken::NEWLINE | ZORPToken::UNKNOWN;

// Turns an empty token or one without an index into -1, so callers can test for a usable position
// with >= 0 before they seek.
long IndexOf(const ZORPToken& t) {
    return t.GetType() == ZORPToken::EMPTY || t.GetIndex() == ZORPTokenIterator::NONE ? -1 : long(t.GetIndex());
}

}  // namespace

// Gives "NOT" when no component is live or no record has the kind. Fill makes one record per kind,
// so going on after a match changes nothing.
wxString ZORPSourceElementTypeToString(ZORP_SOURCE_ELEMENT_TYPE kind) {
    wxString keyword = "NOT";
    if (const LHSTables* tables = LHSImpl::LiveTables())
        for (const LHSTables::Command& c : tables->commands)
            if (c.kind == kind) keyword = c.keyword;
    return keyword;
}

LHS* LHSFactory::Create(LHSEventHandler* handler, TraceLog* trace, HelpController* help, wxConfigBase* config,
                        wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
    MethodTrace mt(trace, 512, "LHSFactory::Create()");
    return new LHSImpl(handler, trace, help, config, parent, id, pos, size, style);
}

const LHSTables* LHSImpl::LiveTables() { return g_liveTables; }

LHSImpl::LHSImpl(LHSEventHandler* handler, TraceLog* trace, HelpController* help, wxConfigBase* config,
                 wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : LHS(parent, id, pos, size, style),
      m_handler(handler),
      m_trace(trace),
      m_help(help),
      m_config(config),
      m_parent(parent) {
    MethodTrace mt(trace, 512, "LHSImpl::LHSImpl()");
    m_colourKeys = std::make_unique<ColorKeyCollection>(config, nullptr);
    m_gepKeys = std::make_unique<GEPKeyCollection>(config, nullptr);
    m_batKeys = std::make_unique<BATKeyCollection>(config, nullptr);
    // The colour keys are split over two lists. Those that are not gradient fills keep their names
    // unchanged here; the gradient fills go into the graphic list with every slash removed, ahead
    // of the GEP keys.
    for (unsigned int i = 0; i < m_colourKeys->GetCount(); ++i) {
        ColorKey& key = (*m_colourKeys)[i];
        if (!key.IsGradientFillColor()) m_colourKeyNames.Add(key.GetName());
    }
    m_colourKeyNames.Add("/HCOLOR");
    for (unsigned int i = 0; i < m_colourKeys->GetCount(); ++i) {
        ColorKey& key = (*m_colourKeys)[i];
        if (key.IsGradientFillColor()) {
            wxString name = key.GetName();
            name.Replace("/", "");
            m_graphicKeyNames.Add(name);
        }
    }
    for (unsigned int i = 0; i < m_gepKeys->GetCount(); ++i) {
        wxString name = (*m_gepKeys)[i].GetName();
        name.Replace("/", "");
        m_graphicKeyNames.Add(name);
    }
    m_graphicKeyNames.Add("CLIP");
    for (unsigned int i = 0; i < m_batKeys->GetCount(); ++i) {
        // The "(none)" entry is left out; the "null" added after the loop ends the list instead.
        const wxString& name = (*m_batKeys)[i].GetName();
        if (name != "(none)") m_backgroundKeyNames.Add(name);
    }
    m_backgroundKeyNames.Add("null");

    // The tables are filled before they are published, and both come before LoadDefaultSettings,
    // which already hands this component to the elements it creates.
    m_tables.Fill();
    g_liveTables = &m_tables;
    // Without a configuration or a "qmfdir" entry nothing is read, and the default unit and column
    // width stay null.
    if (m_config && m_config->Read("qmfdir", &m_qmfDir)) LoadDefaultSettings();
    LoadInsertMarkers();
}

LHSImpl::~LHSImpl() {
    MethodTrace mt(m_trace, 512, "LHSImpl::~LHSImpl()");
    // The IDE ends the cycle first; elements still held are freed all the same.
    DeleteElements();
    // Released by hand while the tables are still filled. The iterator they were constructed with,
    // m_defaultsText, goes later with the other members.
    m_defaultUnit.reset();
    m_defaultColumnWidth.reset();
    // Another component may have published its own tables since; its pointer is then left alone.
    if (g_liveTables == &m_tables) g_liveTables = nullptr;
    m_tables.Clear();
}

// The markers go through the message catalogue once, during construction, so they keep the
// language in force at that moment.
void LHSImpl::LoadInsertMarkers() {
    m_tables.insertBegin = LHSTranslatedBytes("Begin Moro Designer Insert section.");
    m_tables.insertEnd = LHSTranslatedBytes("End Moro Designer Insert section.");
}

// Reads the unit and the column width that hold when a resource sets none from the definitions
// file. The scan ends once both are found: until then a later SETUNIT replaces an earlier one,
// while the first SETCOLWIDTH is kept.
void LHSImpl::LoadDefaultSettings() {
    // Trailing slashes are dropped, but at least one character stays: "/opt/qmf//" becomes
    // "/opt/qmf", and "/" remains "/".
    wxString dir = m_qmfDir;
    while (dir.EndsWith("/") && dir.length() > 1) dir.RemoveLast();
    wxString text;
    if (!ReadFileContents(dir + "/src/qmf.def", text)) return;
    // Held in a member so that the iterator outlives the two default elements constructed with a
    // reference to it.
    m_defaultsText = std::make_unique<ZORPTokenIterator>();
    if (!m_defaultsText->SetString(text, ZORPToken::ALL_TYPES)) return;
    // Opens level 0, because elements receive this component and may look at its state while they
    // are constructed. The reset at the end drops whatever they left there.
    ResetParseState(true);
    ZORPTokenIterator& it = *m_defaultsText;
    it.SeekToStart();
    while (!(m_defaultUnit && m_defaultColumnWidth) && it.HasMoreTokensForward(ZORPToken::KEYWORD)) {
        const ZORPToken t = it.GetNextToken(ZORPToken::KEYWORD);
        if (t.GetLexemeBytes() == "SETUNIT")
            m_defaultUnit = std::make_unique<SourceElement_SETUNIT>(ZORP_SE_SETUNIT, t, it, nullptr, m_trace, this,
                                                                    "qmf.def");
        else if (t.GetLexemeBytes() == "SETCOLWIDTH" && !m_defaultColumnWidth)
            m_defaultColumnWidth = std::make_unique<SourceElement_SETCOLWIDTH>(ZORP_SE_SETCOLWIDTH, t, it, nullptr,
                                                                               m_trace, this, "qmf.def");
    }
    ResetParseState(false);
}

// The comparison is by bytes, so case matters: "SHP" and "SHp" are different kinds. An unknown
// word gives ZORP_SE_NONE.
ZORP_SOURCE_ELEMENT_TYPE LHSImpl::CommandKindFromKeyword(const wxString& text) const {
    const wxScopedCharBuffer bytes = text.To8BitData();
    return m_tables.Lookup(std::string(bytes.data(), bytes.length()));
}

// Without a handler the arguments keep the values the caller gave them.
void LHSImpl::GetCurrentFontAndGraphicsSettings(wxString& fontName, wxString& fontSize, wxString& textColour,
                                                wxString& textBackground, bool& underline, wxString& graphicKey) {
    if (m_handler)
        m_handler->GetCurrentFontAndGraphicsSettings(fontName, fontSize, textColour, textBackground, underline,
                                                     graphicKey);
}

ArrayOfSourceElement& LHSImpl::GetSourceElements() { return m_sourceElements; }

// Starts a cycle by building the elements anew. False means there is no handler or no open
// resource; the handler must be checked here because CreateSourceElementsArray uses it unchecked.
bool LHSImpl::NotifyCycleStart() {
    MethodTrace mt(m_trace, 512, "LHSImpl::NotifyCycleStart()");
    if (!m_handler) return false;
    return CreateSourceElementsArray();
}

// The arrays hold plain pointers, so the elements are deleted one by one. Clearing the arrays
// afterwards lets the destructor call this again after NotifyCycleEnd without deleting anything
// twice.
void LHSImpl::DeleteElements() {
    for (size_t i = 0; i < m_sourceElements.GetCount(); ++i) delete m_sourceElements[i];
    for (size_t i = 0; i < m_stateElements.GetCount(); ++i) delete m_stateElements[i];
    m_sourceElements.Clear();
    m_stateElements.Clear();
}

// Pointers taken from GetSourceElements or GetStateElements are dangling after this call, so edits
// and Commit have to come before it.
bool LHSImpl::NotifyCycleEnd() {
    MethodTrace mt(m_trace, 512, "LHSImpl::NotifyCycleEnd()");
    DeleteElements();
    ResetParseState(false);
    return true;
}

void LHSImpl::ResetParseState(bool openLevel) { m_state.Reset(openLevel); }

void LHSImpl::OpenLevel() { m_state.OpenLevel(); }

// Level 0 belongs to the whole resource and is never closed here, so a surplus right brace changes
// nothing. Otherwise the top slot of each stack is dropped, unless a directly following FCALL runs
// the braces in place: then their settings stay in force outside. With depth 2, the set slots of
// level 2 are first copied to level 1, then the stacks are cut to two entries.
void LHSImpl::CloseLevel(ZORPTokenIterator& tokens) {
    if (m_state.depth < 1) return;
    const int d = m_state.depth;
    --m_state.depth;
    const ZORPToken next = tokens.LookAheadNextToken(kSignificant);
    const bool executedInPlace = next.GetType() == ZORPToken::KEYWORD && next.GetLexemeBytes() == "FCALL";
    for (auto& stack : m_state.stacks) {
        if (size_t(d) >= stack.size()) continue;
        // An empty slot is not copied, so a setting the braces did not touch keeps its value from
        // the enclosing level.
        if (executedInPlace && stack[size_t(d)]) stack[size_t(d - 1)] = stack[size_t(d)];
        stack.resize(size_t(d));
    }
}

// Searches from the newest record back, so a name defined twice gives the later definition.
// Records whose element lies deeper than the current level are passed over. Both "F1" and "/F1"
// look for "/F1".
void LHSImpl::SelectIndexedName(const wxString& text) {
    if (m_state.registry.empty()) return;
    const wxString name = text.StartsWith("/") ? text : "/" + text;
    for (auto it = m_state.registry.rbegin(); it != m_state.registry.rend(); ++it) {
        const LHSIndexRecord& record = **it;
        if (record.name == name && record.element->GetDepth() <= m_state.depth) {
            ApplyIndexSelection(record);
            return;
        }
    }
}

// Each of these settings has two slots per level, one for a selection by name and one for a direct
// command. Storing the selection empties the other slot of the same level, since that command came
// earlier in the text. Enclosing levels are left as they are, so their values are back once this
// level closes.
void LHSImpl::ApplyIndexSelection(const LHSIndexRecord& record) {
    const int d = m_state.depth;
    switch (record.element->GetType()) {
    case ZORP_SE_INDEXFONT:
        m_state.SetSlot(LHS_STACK_FONT_SELECTION, d, record.element);
        m_state.SetSlot(LHS_STACK_SETFONT, d, nullptr);
        break;
    case ZORP_SE_INDEXCOLOR:
        m_state.SetSlot(LHS_STACK_COLOUR_SELECTION, d, record.element);
        m_state.SetSlot(LHS_STACK_SETTXC, d, nullptr);
        break;
    case ZORP_SE_INDEXBAT:
        m_state.SetSlot(LHS_STACK_BACKGROUND_SELECTION, d, record.element);
        m_state.SetSlot(LHS_STACK_SETTXB, d, nullptr);
        break;
    default: break;
    }
}

// Clear only drops the pointers, so the elements of the last cycle must have been freed by
// NotifyCycleEnd before this runs.
bool LHSImpl::CreateSourceElementsArray() {
    MethodTrace mt(m_trace, 512, "LHSImpl::CreateSourceElementsArray()");
    m_sourceElements.Clear();
    m_stateElements.Clear();
    // The proxies are kept in a member because Commit writes the edits back through the same list.
    m_proxies = m_handler->GetCurrentTextResourceProxies();
    if (m_proxies.IsEmpty()) return false;
    for (size_t i = 0; i < m_proxies.GetCount(); ++i)
        if (m_proxies[i]) ParseResource(m_proxies[i]);
    // The lists of a large job are held for the whole cycle: no spare room.
    m_sourceElements.Shrink();
    m_stateElements.Shrink();
    return true;
}

// Walks one resource from start to end with a fresh state, so results never depend on the resource
// parsed before it. Font, EPS, image and XML resources yield no elements.
void LHSImpl::ParseResource(TextResourceProxy* proxy) {
    const ZORP_RESOURCE_TYPE type = proxy->GetType();
    if (type == ZORP_RESOURCE_FNT || type == ZORP_RESOURCE_EPS || type == ZORP_RESOURCE_IMG ||
        type == ZORP_RESOURCE_XML)
        return;
    ZORPTokenIterator& tokens = proxy->GetZORPTokenIterator();
    tokens.SeekToStart();
    // Commit asks for this flag later, so it has to tell only of changes made after the parse.
    tokens.ResetModified();
    ResetParseState(true);
    m_state.pageCounter = 0;
    m_state.linkFrame = false;
    m_state.qmfLine = false;
    // Assumed until the first NEWLINE token shows what the text really uses.
    m_state.SetLineEnd("\r\n");
    // In these six types a bare name is never taken as the selection of an index.
    const bool selectsNames = !(type == ZORP_RESOURCE_UNK || type == ZORP_RESOURCE_MIS ||
                                type == ZORP_RESOURCE_DAT || type == ZORP_RESOURCE_SUB ||
                                type == ZORP_RESOURCE_ENC || type == ZORP_RESOURCE_JTK);
    while (tokens.HasMoreTokensForward(kDispatched)) {
        const ZORPToken t = tokens.GetNextToken(kDispatched);
        switch (t.GetType()) {
        case ZORPToken::KEYWORD: DispatchKeyword(t, tokens, proxy); break;
        case ZORPToken::LEFT_BRACE: OpenLevel(); break;
        case ZORPToken::RIGHT_BRACE: CloseLevel(tokens); break;
        case ZORPToken::NEWLINE:
            // The flag set by DispatchKeyword for a "%%QMF" keyword lasts only to the end of its
            // line. The line end is taken anew at each line, so a text with mixed ends has the
            // latest one in the state.
            m_state.qmfLine = false;
            m_state.SetLineEnd(t.GetLexemeBytes());
            break;
        case ZORPToken::UNKNOWN:
            // A name selects only once an index command has defined one.
            if (selectsNames && !m_state.registry.empty()) SelectIndexedName(t.GetLexeme());
            break;
        default: break;
        }
    }
    // Nothing of this parse may reach the next resource.
    ResetParseState(false);
}

// Page breaks are only counted; RPE blocks and link frames have their own walks, because one
// keyword there can yield several elements. Every other known kind gives at most one element.
void LHSImpl::DispatchKeyword(const ZORPToken& token, ZORPTokenIterator& tokens, TextResourceProxy* proxy) {
    const ZORP_SOURCE_ELEMENT_TYPE kind = m_tables.Lookup(token.GetLexemeBytes());
    switch (kind) {
    case ZORP_SE_NONE:
        if (token.GetLexemeBytes().find("%%QMF") != std::string::npos) m_state.qmfLine = true;
        break;
    case ZORP_SE_PAGEBRK: ++m_state.pageCounter; break;
    case ZORP_SE_BEGINRPE: ParseRPEBlock(tokens, proxy); break;
    case ZORP_SE_SETLKF: ParseLinkFrames(token, tokens, proxy); break;
    default: CreateSourceElement(kind, token, tokens, proxy); break;
    }
}

void LHSImpl::CreateSourceElement(ZORP_SOURCE_ELEMENT_TYPE kind, const ZORPToken& keyword,
                                  ZORPTokenIterator& tokens, TextResourceProxy* proxy) {
    SourceElementImpl* element = LHSCreateElement(kind, keyword, tokens, proxy, m_trace, this);
    // The walk goes on after the keyword, whatever the scan read.
    const long k = IndexOf(keyword);
    if (k >= 0) tokens.SeekToIndex(unsigned(k));
    // The position is restored before this test, so the walk goes on properly even when no element
    // was made.
    if (!element) return;
    // State elements go into a list of their own, which keeps them out of what GetSourceElements
    // returns. Both lists own their elements until DeleteElements.
    if (LHSIsStateKind(kind)) m_stateElements.Add(element);
    else m_sourceElements.Add(element);
}

// Reads the block up to ENDRPE and makes one element for each valid bracketed entry that follows
// an RPEKEY or FROMLINE. The entries wait in a local list, because the name from INDEXRPE becomes
// known only after the block.
void LHSImpl::ParseRPEBlock(ZORPTokenIterator& tokens, TextResourceProxy* proxy) {
    const unsigned int mask = ZORPToken::LITERAL | ZORPToken::KEYWORD | ZORPToken::LEFT_BRACKET;
    long keyToken = -1, resume = -1;
    // All three start again at each key: slot is the line slot of the current entry, lowest the
    // first slot still free, and counter the number of literals and valid entries so far.
    int slot = 0, lowest = 0, counter = 0;
    // Token indexes of line ends since the key, strictly rising, because appendLineEnd adds only a
    // greater one. It also leaves an empty list empty, so nothing is collected before a key.
    std::vector<long> lines;
    wxString rpeName;
    std::vector<SourceElement_RPE*> pending;
    auto nextLineEnd = [&]() { return IndexOf(tokens.LookAheadNextToken(ZORPToken::NEWLINE)); };
    auto appendLineEnd = [&]() {
        const long next = nextLineEnd();
        if (!lines.empty() && next >= 0 && next > lines.back()) lines.push_back(next);
    };
    bool ended = false;
    while (!ended && tokens.HasMoreTokensForward(mask)) {
        const ZORPToken t = tokens.GetNextToken(mask);
        const std::string& text = t.GetLexemeBytes();
        if (t.GetType() == ZORPToken::KEYWORD) {
            if (text == "RPEKEY" || text == "FROMLINE") {
                slot = lowest = counter = 0;
                keyToken = IndexOf(t);
                // The iterator is put on the key itself, so that looking back gives the token
                // before it, which is the name.
                tokens.SeekToIndex(unsigned(keyToken));
                rpeName = tokens.LookAheadPreviousToken(kSignificant).GetLexeme();
                lines.clear();
                const long next = nextLineEnd();
                if (next >= 0) lines.push_back(next);
            } else if (text == "NEWPOS" || text == "COPYRANGE") {
                appendLineEnd();
            } else if (text == "ENDRPE") {
                resume = IndexOf(t);
                ended = true;
            }
        } else if (t.GetType() == ZORPToken::LITERAL) {
            appendLineEnd();
            ++counter;
        } else if (t.GetType() == ZORPToken::LEFT_BRACKET) {
            // The slot moves on for each further line end before the bracket. With line ends at
            // 10, 20 and 30 and a bracket at 25, 20 is passed and 30 is not, which gives slot 1.
            const long bracket = IndexOf(t);
            while (size_t(slot + 1) < lines.size() && lines[size_t(slot + 1)] < bracket) ++slot;
            // Two entries on one line must not share a slot: after an entry in slot 1 the next one
            // gets at least slot 2.
            if (slot < lowest) slot = lowest;
            // A bracket before the first key belongs to no entry and is passed over.
            if (keyToken >= 0) {
                auto* e = new SourceElement_RPE(keyToken, slot, counter, rpeName, t, tokens, proxy, m_trace, this);
                if (e->IsValid()) {
                    pending.push_back(e);
                    ++counter;
                    lowest = slot + 1;
                } else {
                    // The walk goes on after what the entry read.
                    delete e;
                }
            }
            appendLineEnd();
        }
    }
    // An INDEXRPE right after the block names it.
    wxString indexName;
    const ZORPToken afterBlock = tokens.LookAheadNextToken(ZORPToken::KEYWORD);
    if (afterBlock.GetType() == ZORPToken::KEYWORD && afterBlock.GetLexemeBytes() == "INDEXRPE") {
        // Operands stand before their command, so in "/R1 INDEXRPE" the name is the next token
        // from here; it is kept as "R1".
        indexName = tokens.LookAheadNextToken(kSignificant).GetLexeme();
        indexName.Replace("/", "");
        resume = IndexOf(afterBlock);
    }
    // Only here do the entries pass to the component, which frees them at the end of the cycle.
    for (SourceElement_RPE* e : pending) {
        e->SetIndexName(indexName);
        m_sourceElements.Add(e);
    }
    // Leaves the walk at INDEXRPE if there is one, else at ENDRPE. With neither, it goes on from
    // where the scan stopped.
    if (resume >= 0) tokens.SeekToIndex(unsigned(resume));
}

// Reads backwards from SETLKF, since its operand is a list of lists before it. In "[[a][b]]
// SETLKF" the first right bracket closes the outer list, the next ones give frames for b and then
// a, and the outer left bracket ends the walk. This relies on each frame having read back to its
// own opening. Frames are therefore added last to first.
void LHSImpl::ParseLinkFrames(const ZORPToken& keyword, ZORPTokenIterator& tokens, TextResourceProxy* proxy) {
    const long setLkf = IndexOf(keyword);
    const unsigned int brackets = ZORPToken::LEFT_BRACKET | ZORPToken::RIGHT_BRACKET;
    bool outer = false;
    while (tokens.HasMoreTokensBackward(brackets)) {
        const ZORPToken t = tokens.GetPreviousToken(brackets);
        if (t.GetType() == ZORPToken::LEFT_BRACKET) break;
        if (!outer) {
            outer = true;
            continue;
        }
        auto* frame = new SourceElement_LKF(setLkf, t, tokens, proxy, m_trace, this);
        m_sourceElements.Add(frame);
        // A list without its opening would otherwise take in every list
        // before it, once per SETLKF: quadratic in the text.
        if (!frame->FoundItsOpening()) break;
    }
    if (setLkf >= 0) tokens.SeekToIndex(unsigned(setLkf));
}

// Writes each changed resource back through its proxy; one without changes gets no SetValue. False
// means only that there were no resources, so true does not tell that anything was written.
bool LHSImpl::Commit() {
    MethodTrace mt(m_trace, 512, "LHSImpl::Commit()");
    if (m_proxies.IsEmpty()) return false;
    for (size_t i = 0; i < m_proxies.GetCount(); ++i) {
        TextResourceProxy* proxy = m_proxies[i];
        if (!proxy) continue;
        ZORPTokenIterator& tokens = proxy->GetZORPTokenIterator();
        // Removals first: the iterator shifts the queued insertions past the
        // removed tokens, so both requests keep naming the tokens they meant.
        if (tokens.IsRemovePending()) tokens.DoRemoveRequest();
        if (tokens.IsInsertPending()) {
            wxString text = tokens.DoInsertRequest();
            proxy->SetValue(text);
            // The inserted text has been handed over, so the flag is cleared to keep a second
            // Commit from writing it again.
            tokens.ResetModified();
        } else if (tokens.IsModified()) {
            wxString text = tokens.GetString();
            proxy->SetValue(text);
        }
    }
    return true;
}
