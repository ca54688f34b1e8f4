// Construction, keys, contexts, viewing and deletion of source elements.
#include "SourceElementImpl.h"

#include "LHSImpl.h"
#include "LHSNumbers.h"
#include "MBCSCodePage.h"
#include "MBCSTokenizer.h"
#include "trace/TraceLog.h"
#include "ZORPToken.h"
#include "ZORPTokenIterator.h"

#include <algorithm>

namespace {

// Parse state of elements made without a component.
LHSParseState& DetachedState() {
    static LHSParseState state;
    return state;
}

const LHSTables& EmptyTables() {
    static LHSTables tables;
    return tables;
}

wxString Spaces(int n) { return wxString(' ', size_t(std::max(0, n))); }

}  // namespace

SourceElementImpl::SourceElementImpl(ZORP_SOURCE_ELEMENT_TYPE type, ZORPTokenIterator* tokens,
                                     TextResourceProxy* proxy, TraceLog* trace, LHSImpl* owner)
    : m_owner(owner), m_proxy(proxy), m_tokens(tokens ? tokens : &LHSEmptyTokenIterator()), m_trace(trace),
      m_type(type) {
    LHSParseState& state = State();
    if (proxy) {
        m_filename = proxy->GetName();
        m_resourceType = proxy->GetType();
        m_codePage = proxy->GetCodePage();
        // One conversion per resource name and parse.
        if (state.psNameOf != m_filename || state.psName.empty()) {
            state.psNameOf = m_filename;
            state.psName = LHSPostScriptName(m_filename);
        }
        m_psFilename = state.psName;
    }
    m_depth = state.depth;
    m_pageNumber = state.pageCounter;
    m_afterSetLkf = state.linkFrame;
    m_inlineEdits = state.qmfLine;
    m_lineEnd = state.lastLineEnd;
    m_indent = Spaces(IndentWidth(m_depth, false));
    m_innerIndent = Spaces(IndentWidth(m_depth, true));
    state.ClearCollectors();
    if (m_owner) state.elements.push_back(this);
}

SourceElementImpl::~SourceElementImpl() {
    if (m_owner) m_owner->State().ClearCollectors();
}

LHSParseState& SourceElementImpl::State() const { return m_owner ? m_owner->State() : DetachedState(); }

const LHSTables& SourceElementImpl::Tables() const { return m_owner ? m_owner->Tables() : EmptyTables(); }

void SourceElementImpl::SetResourceName(const wxString& name) {
    if (name.empty()) return;
    m_filename = name;
    m_psFilename = LHSPostScriptName(name);
}

bool SourceElementImpl::HasBeenReconciled() { return m_reconciled; }
void SourceElementImpl::SetReconciled(bool reconciled) { m_reconciled = reconciled; }
ZORP_SOURCE_ELEMENT_TYPE SourceElementImpl::GetType() { return m_type; }
wxString SourceElementImpl::GetFilename() { return m_filename; }
wxString SourceElementImpl::GetPageElementEquivalent() { return m_pageElementEquivalent; }
int SourceElementImpl::GetPageNumber() { return m_pageNumber; }
long SourceElementImpl::GetFilePosition() { return m_filePosition; }
int SourceElementImpl::GetRPEEntryIndex() { return -1; }
bool SourceElementImpl::RPEXDisplIsNull() { return true; }
bool SourceElementImpl::RPEYDisplIsNull() { return true; }
wxString SourceElementImpl::GetCRT() { return m_crt; }
void SourceElementImpl::SetCRT(wxString& crt) { m_crt = crt; }

double SourceElementImpl::ToPoints(double) { return 0.0; }
double SourceElementImpl::FromPoints(double) { return 0.0; }
double SourceElementImpl::FromDots(double) { return 0.0; }
double SourceElementImpl::ToDots(double) { return 0.0; }
wxString SourceElementImpl::GetNumberFormat() { return wxString(); }
int SourceElementImpl::GetPrecision() { return 0; }
void SourceElementImpl::SetFontName(const wxString&) {}
void SourceElementImpl::SetFontSizes(double, double) {}
void SourceElementImpl::SetFontSize(const wxString&) {}
void SourceElementImpl::AddToFontSizes(double, double) {}
wxString SourceElementImpl::GetFontName() { return wxString(); }
wxString SourceElementImpl::GetFontSize() { return wxString(); }
wxString SourceElementImpl::GetSecondFontSize() { return wxString(); }
wxString SourceElementImpl::GetLineSpacing() { return wxString(); }
void SourceElementImpl::SetTextColour(const wxString&) {}
wxString SourceElementImpl::GetColourName() { return wxString(); }
wxString SourceElementImpl::GetColourShade() { return wxString(); }
void SourceElementImpl::SetBackground(const wxString&) {}
void SourceElementImpl::SetLineSpacingForFontSize(double) {}
void SourceElementImpl::SetLineSpacing(double) {}
void SourceElementImpl::AddToLineSpacing(double) {}
int SourceElementImpl::GetMemberCount() { return 0; }
void SourceElementImpl::NotifyMemberDeleted() {}
int SourceElementImpl::GetZivudEdezivIndex() { return 0; }

std::optional<ZORPToken> SourceElementImpl::TokenAt(long index) const {
    if (index < 0 || size_t(index) >= m_tokens->GetTokenCount()) return std::nullopt;
    return ZORPToken((*m_tokens)[unsigned(index)]);
}

// Lexeme and type need no positions: read without settling the shifts of
// pending edits, so that moving many elements stays cheap.
wxString SourceElementImpl::Text(long index) const {
    if (index < 0 || size_t(index) >= m_tokens->GetTokenCount()) return wxString();
    return m_tokens->TokenForLexeme(unsigned(index)).GetLexeme();
}

unsigned int SourceElementImpl::Kind(long index) const {
    if (index < 0 || size_t(index) >= m_tokens->GetTokenCount()) return 0u;
    return m_tokens->TokenForLexeme(unsigned(index)).GetType();
}

bool SourceElementImpl::IsNumeric(long index) const {
    return (Kind(index) & (ZORPToken::INTEGER | ZORPToken::FLOAT | ZORPToken::EFLOAT)) != 0;
}

SourceElementImpl* SourceElementImpl::GetContext(LHSContextStack which) const {
    switch (which) {
    case LHS_STACK_MOVETO: return m_moveTo;
    case LHS_STACK_MOVEH: return m_moveH;
    case LHS_STACK_MOVEHR: return m_moveHR;
    case LHS_STACK_SETFONT: return m_setFont;
    case LHS_STACK_SETTXB: return m_setTxb;
    case LHS_STACK_SETTXC: return m_setTxc;
    case LHS_STACK_SETUNIT: return m_setUnit;
    case LHS_STACK_SETLSP: return m_setLsp;
    case LHS_STACK_SETCOLWIDTH: return m_setColWidth;
    case LHS_STACK_FONT_SELECTION: return m_indexFont;
    case LHS_STACK_COLOUR_SELECTION: return m_indexColor;
    case LHS_STACK_BACKGROUND_SELECTION: return m_indexBat;
    default: return nullptr;
    }
}

void SourceElementImpl::TakeCollectedTokens() {
    LHSParseState& s = State();
    const size_t before = m_allTokens.size();
    m_allTokens.insert(m_allTokens.end(), s.allTokens.rbegin(), s.allTokens.rend());
    m_operandTokens.insert(m_operandTokens.end(), s.operandTokens.rbegin(), s.operandTokens.rend());
    m_arrayTokens.insert(m_arrayTokens.end(), s.arrayTokens.rbegin(), s.arrayTokens.rend());
    if (!s.allTokens.empty()) {
        m_firstToken = m_allTokens.front();
        m_lastToken = m_commandToken = m_allTokens[before + s.allTokens.size() - 1];
    }
}

void SourceElementImpl::SetElementKeys(const wxString& key) {
    if (const auto c = TokenAt(m_commandToken)) {
        m_commandStart = long(c->GetStartPos());
        m_commandEnd = long(c->GetEndPos());
        m_commandLexeme = c->GetLexeme();
    }
    if (const auto last = TokenAt(m_lastToken)) m_elementEnd = m_filePosition = long(last->GetEndPos());
    if (const auto first = TokenAt(m_firstToken)) m_elementStart = long(first->GetStartPos());
    // "%s:%d,%d" and "%s: %s", put together without a format buffer.
    auto crt = [this](long from, long to) { return m_psFilename + ":" + LHSIntText(from) + "," + LHSIntText(to); };
    if (m_rpeFlag) {
        m_pageElementEquivalent = key;
        m_crt = crt(m_elementStart, m_elementEnd);
        return;
    }
    m_pageElementEquivalent = m_filename + ": " + key;
    m_crt = m_lkfFlag ? crt(m_elementStart, m_elementEnd) : crt(m_commandStart, m_commandEnd);
}

void SourceElementImpl::FindPositionContexts() {
    const LHSParseState& s = State();
    for (int d = m_depth; d >= 0; --d) {
        SourceElementImpl* moveTo = s.Slot(LHS_STACK_MOVETO, d);
        if (!m_moveTo) m_moveTo = moveTo;
        if (!m_moveH && !m_moveHR) {
            m_moveH = s.Slot(LHS_STACK_MOVEH, d);
            m_moveHR = s.Slot(LHS_STACK_MOVEHR, d);
        }
        if (moveTo) break;
    }
    if ((m_moveH || m_moveHR) && (m_showsText || m_icallFlag || m_scallFlag) && m_styleOperand == -1)
        m_styleOperand = m_moveH ? m_moveH->m_styleOperand : m_moveHR->m_styleOperand;
}

void SourceElementImpl::FindSettingContexts() {
    const LHSParseState& s = State();
    auto innermost = [&](LHSContextStack a, LHSContextStack b, SourceElementImpl*& ea, SourceElementImpl*& eb) {
        for (int d = m_depth; d >= 0; --d) {
            SourceElementImpl* x = s.Slot(a, d);
            SourceElementImpl* y = s.Slot(b, d);
            if (x || y) {
                ea = x;
                if (!x) eb = y;
                return;
            }
        }
    };
    SourceElementImpl* unused = nullptr;
    innermost(LHS_STACK_SETFONT, LHS_STACK_FONT_SELECTION, m_setFont, m_indexFont);
    innermost(LHS_STACK_SETTXC, LHS_STACK_COLOUR_SELECTION, m_setTxc, m_indexColor);
    innermost(LHS_STACK_SETTXB, LHS_STACK_BACKGROUND_SELECTION, m_setTxb, m_indexBat);
    innermost(LHS_STACK_SETLSP, LHS_STACK_COUNT, m_setLsp, unused);
    innermost(LHS_STACK_SETCOLWIDTH, LHS_STACK_COUNT, m_setColWidth, unused);
    FindUnitContext();
}

void SourceElementImpl::FindUnitContext() {
    const LHSParseState& s = State();
    for (int d = m_depth; d >= 0 && !m_setUnit; --d) m_setUnit = s.Slot(LHS_STACK_SETUNIT, d);
    if (!m_setUnit && m_owner) m_setUnit = m_owner->GetDefaultUnit();
}

int SourceElementImpl::AdoptMembers(SourceElementImpl* SourceElementImpl::*container, long firstToken) {
    std::vector<SourceElementImpl*>& list = State().elements;
    // This block is the last element of the list.
    auto it = std::find(list.rbegin(), list.rend(), this);
    if (it == list.rend()) return 0;
    int count = 0;
    for (++it; it != list.rend(); ++it) {
        SourceElementImpl* e = *it;
        if (e->m_commandToken <= firstToken) break;
        if (!(e->*container)) {
            e->*container = this;
            if (e->m_drawsOnPage) ++count;
        }
    }
    return count;
}

void SourceElementImpl::RegisterIndexName(const wxString& name) {
    auto& registry = State().registry;
    auto record = std::make_unique<LHSIndexRecord>(LHSIndexRecord{name, this});
    for (auto& r : registry)
        if (r->name == name && r->element->m_depth >= m_depth) {
            r = std::move(record);
            return;
        }
    registry.push_back(std::move(record));
}

int SourceElementImpl::IndentWidth(int depth, bool inner) const {
    int d = depth;
    if (m_resourceType == ZORP_RESOURCE_FRM && !m_bcall && !m_fcall && !m_scall) --d;
    return inner ? 3 * std::max(1, d) : 3 * std::max(0, d - 1);
}

void SourceElementImpl::MapRangeToCharacters(long from, long to) {
    m_viewFrom = from;
    m_viewTo = to;
    const int cp = m_codePage;
    if (cp <= 0 || cp == 1252 || cp == 437 || cp == 708 || cp == 775 || (cp >= 850 && cp <= 874) ||
        (cp >= 1250 && cp <= 1258))
        return;
    if (m_lastToken < 0 || !TokenAt(m_lastToken)) return;
    wxString text = m_tokens->GetSubString(0, unsigned(m_lastToken));
    size_t limit = text.length();
    for (const char* stop : {"STARTLM", "STARTDBM", "STARTXML"}) {
        const size_t at = text.find(stop);
        if (at != wxString::npos) {
            limit = at;
            break;
        }
    }
    const long encoding = CodePageToEncodingType(cp);
    // A guillemet byte is one character of the language; keep it from being
    // read as part of a multi-byte character. UTF-8 never glues a lone 0xAB
    // or 0xBB to a neighbour, and its own encoded guillemets must stay whole.
    if (encoding != MBCS_ENC_UTF8) {
        bool comment = false;
        int parens = 0;
        for (size_t i = 0; i < limit; ++i) {
            const wxUniChar::value_type b = text[i].GetValue();
            if (b == '\n' || b == '\r') comment = false;
            else if (comment) continue;
            else if (b == '%' && parens == 0) comment = true;
            else if (b == '(') ++parens;
            else if (b == ')') --parens;
            else if (parens <= 0 && b == 0xAB) text[i] = wxUniChar(1);
            else if (parens <= 0 && b == 0xBB) text[i] = wxUniChar(2);
        }
    }
    MBCS_Tokenizer chars(text, encoding, -1);
    const long n = chars.GetTokenCount() - 1;
    const long c = chars.GetTokenIndex(from);
    // An element at the very start of the text (character 0) is mapped too.
    if (c >= 0 && n >= 0) {
        m_viewFrom = std::min(from, c);
        m_viewTo = std::min(to, n);
    }
}

void SourceElementImpl::DoViewSource() {
    MethodTrace mt(m_trace, 512, "SourceElementImpl::DoViewSource()");
    if (m_elementStart >= 0 && m_elementEnd > m_elementStart && m_proxy) {
        MapRangeToCharacters(m_elementStart, m_elementEnd);
        m_proxy->DoViewSource(m_viewFrom, m_viewTo);
    }
}

void SourceElementImpl::DoZivudEdezivProps(wxWindow* parent, wxPoint& where) {
    MethodTrace mt(m_trace, 512, "SourceElementImpl::DoZivudEdezivProps()");
    const wxString text = m_rpeFlag ? LHSIntText(GetZivudEdezivIndex()) : wxString();
    if (m_commandEnd > 0 && m_proxy) {
        MapRangeToCharacters(m_commandStart, m_commandEnd);
        m_proxy->DoZivudEdezivProps(parent, where, m_viewTo, text);
    }
}

void SourceElementImpl::RequestRemoval(long from, long to) {
    if (from < 0 || from > to) return;
    const long count = long(m_tokens->GetTokens().size());
    for (long i = std::min(to, count - 1); i >= from; --i) m_tokens->RemoveRequest(unsigned(i));
}

void SourceElementImpl::DoDelete() {
    MethodTrace mt(m_trace, 512, "SourceElementImpl::DoDelete()");
    for (SourceElementImpl* block : {m_bcall, m_fcall, m_scall})
        if (block && block->GetMemberCount() < 2) {
            block->DoDelete();
            return;
        }
    RequestRemoval(m_firstToken, m_lastToken);
    if (m_drawsOnPage)
        for (SourceElementImpl* block : {m_bcall, m_fcall, m_scall})
            if (block) block->NotifyMemberDeleted();
}
