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
#include <cstdio>

namespace {

// Parse state of elements made without a component.
LHSParseState& DetachedState() {
    // Built on first use and shared by all elements that have no owner, so what one of them leaves
    // here is visible to the next.
    static LHSParseState state;
    return state;
}

const LHSTables& EmptyTables() {
    // A static object, because callers receive a reference that must outlive the call.
    static LHSTables tables;
    return tables;
}

const wxString& EmptyText() {
    static const wxString empty;
    return empty;
}

}  // namespace

// A negative count gives an empty text; without the clamp the conversion to size_t would turn it
// into a huge length.
wxString SourceElementImpl::Spaces(int n) { return wxString(' ', size_t(std::max(0, n))); }

SourceElementImpl::SourceElementImpl(ZORP_SOURCE_ELEMENT_TYPE type, ZORPTokenIterator* tokens,
                                     TextResourceProxy* proxy, TraceLog* trace, LHSImpl* owner)
    : m_type(type), m_drawbmFlag(false), m_drawbrmFlag(false), m_showsText(false), m_bypassesHorizontalMove(false),
      m_rpeFlag(false), m_lkfFlag(false), m_icallFlag(false), m_scallFlag(false), m_drawsOnPage(false),
      m_afterSetLkf(false), m_inlineEdits(false), m_takesTextSettings(false), m_styleFromGradientColour(false),
      m_styleFromTextColour(false), m_movedThisCycle(false), m_resizedThisCycle(false), m_syncedThisCycle(false),
      m_reconciled(false), m_isDefault(false), m_keysSet(false) {
    // The constructor copies the parser's present depth, page, line end and flags, so later
    // changes of the parse state do not reach this element.
    LHSParseState& state = owner ? owner->State() : DetachedState();
    // A null iterator is replaced by the empty one, so Tokens() can be used without a null test.
    // This comes before the comparison below, which must see the pointer that is really stored.
    if (!tokens) tokens = &LHSEmptyTokenIterator();
    // One reading of the resource's name, type and code page per parse.
    const LHSResourceInfo* last = state.resource.get();
    // The previous element's information is reused as long as all four pointers match, which saves
    // asking the proxy again for each element.
    if (!last || last->owner != owner || last->proxy != proxy || last->tokens != tokens || last->trace != trace) {
        auto info = std::make_shared<LHSResourceInfo>();
        info->owner = owner;
        info->proxy = proxy;
        info->tokens = tokens;
        info->trace = trace;
        if (proxy) {
            info->name = proxy->GetName();
            info->psName = LHSPostScriptName(info->name);
            info->type = proxy->GetType();
            info->codePage = proxy->GetCodePage();
        }
        // A new object replaces the old one in the state; elements already made keep theirs
        // through their own shared pointer.
        state.resource = std::move(info);
    }
    m_resource = state.resource;
    m_depth = state.depth;
    m_pageNumber = state.pageCounter;
    m_afterSetLkf = state.linkFrame;
    m_inlineEdits = state.qmfLine;
    m_lineEnd = state.lineEnd;
    // The three common line ends fit in the enum. Just the rare other one costs an extras object.
    if (m_lineEnd == LHS_LINE_END_OTHER) Extras().lineEnd = state.otherLineEnd;
    // The collectors hold the tokens of one element at a time, so they are emptied before this
    // element's scan begins.
    state.ClearCollectors();
    // AdoptMembers searches this list and relies on elements being added in the order they are
    // parsed.
    if (owner) state.elements.push_back(this);
}

SourceElementImpl::~SourceElementImpl() {
    if (Owner()) Owner()->State().ClearCollectors();
}

LHSParseState& SourceElementImpl::State() const { return Owner() ? Owner()->State() : DetachedState(); }

const LHSTables& SourceElementImpl::Tables() const { return Owner() ? Owner()->Tables() : EmptyTables(); }

// The resource information is shared between elements, so it is copied before the change; renaming
// in place would rename the others as well. An empty name is ignored.
void SourceElementImpl::SetResourceName(const wxString& name) {
    if (name.empty()) return;
    auto info = std::make_shared<LHSResourceInfo>(*m_resource);
    info->name = name;
    info->psName = LHSPostScriptName(name);
    m_resource = std::move(info);
}

const wxString& SourceElementImpl::Filename() const { return m_resource->name; }
const wxString& SourceElementImpl::PsFilename() const { return m_resource->psName; }
ZORP_RESOURCE_TYPE SourceElementImpl::ResourceType() const { return m_resource->type; }

// Creates the extras on first use to keep unedited elements small. Readers that must not allocate
// test m_extras themselves, as GetColourTint does.
LHSElementExtras& SourceElementImpl::Extras() {
    if (!m_extras) m_extras = std::make_unique<LHSElementExtras>();
    return *m_extras;
}

// Elements without settings share one empty set, so callers can read a context without testing
// m_settings.
const LHSSettingContexts& SourceElementImpl::Settings() const {
    static const LHSSettingContexts none;
    return m_settings ? *m_settings : none;
}

const wxString& SourceElementImpl::GetColourTint() const { return m_extras ? m_extras->colourTint : EmptyText(); }

wxString SourceElementImpl::LineEnd() const {
    switch (m_lineEnd) {
    case LHS_LINE_END_CRLF: return "\r\n";
    case LHS_LINE_END_LF: return "\n";
    case LHS_LINE_END_CR: return "\r";
    // An uncommon line end leaves the switch and is read from the extras, where the constructor
    // put it.
    case LHS_LINE_END_OTHER: break;
    }
    return m_extras ? m_extras->lineEnd : wxString();
}

bool SourceElementImpl::HasBeenReconciled() { return m_reconciled; }
void SourceElementImpl::SetReconciled(bool reconciled) { m_reconciled = reconciled; }
ZORP_SOURCE_ELEMENT_TYPE SourceElementImpl::GetType() { return m_type; }
wxString SourceElementImpl::GetFilename() { return Filename(); }

// Both keys are put together when asked for (the page layout asks for every
// element at each cycle): one string, made at its length.
wxString SourceElementImpl::GetPageElementEquivalent() {
    // Empty until SetElementKeys has run.
    if (!m_keysSet) return wxString();
    const wxString& file = Filename();
    const std::string_view key = ClassKey();
    wxString text;
    text.reserve(file.length() + 2 + key.size());
    text += file;
    text += ": ";
    // The cast to unsigned char keeps bytes above 127 positive: 0xE9 becomes character 233 rather
    // than a negative value.
    for (const char c : key) text += wxUniChar(int(static_cast<unsigned char>(c)));
    return text;
}

int SourceElementImpl::GetPageNumber() { return m_pageNumber; }
// The end of the last token, as the element's end.
long SourceElementImpl::GetFilePosition() { return m_elementEnd; }
int SourceElementImpl::GetRPEEntryIndex() { return -1; }
bool SourceElementImpl::RPEXDisplIsNull() { return true; }
bool SourceElementImpl::RPEYDisplIsNull() { return true; }
// "<resource>:<first>,<last>", made when asked for (the page layout asks for
// every element at each cycle) as one string of its length: record entries
// and link frames give their whole range, the others their keyword's.
wxString SourceElementImpl::GetCRT() {
    // A key given through SetCRT replaces the computed one, even before SetElementKeys has run.
    if (m_extras && m_extras->crtSet) return m_extras->crt;
    if (!m_keysSet) return wxString();
    const bool whole = m_rpeFlag || m_lkfFlag;
    // For a resource named form whose keyword spans 120 to 126 the key is form:120,126. A record
    // entry starting at 100 with the same end gives form:100,126.
    const long from = whole ? m_elementStart : m_commandStart, to = whole ? m_elementEnd : m_commandEnd;
    // Large enough for two 64-bit numbers with signs, the colon, the comma and the terminator, 43
    // characters in all.
    char numbers[64];
    const int n = std::snprintf(numbers, sizeof numbers, ":%ld,%ld", from, to);
    const wxString& name = PsFilename();
    wxString text;
    text.reserve(name.length() + size_t(n));
    text += name;
    for (int i = 0; i < n; ++i) text += wxUniChar(int(numbers[i]));
    return text;
}

void SourceElementImpl::SetCRT(wxString& crt) {
    LHSElementExtras& x = Extras();
    x.crt = crt;
    // A separate flag, so that an empty key set from outside also counts as set.
    x.crtSet = true;
}

// The base returns 0 rather than the input, so conversions make sense just on an element of a unit
// class.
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

// The sign is tested before the casts, as -1, the mark of an absent operand, would otherwise
// become a very large index. The token comes from operator[] and carries its positions; Text and
// Kind use the cheaper lookup without them.
std::optional<ZORPToken> SourceElementImpl::TokenAt(long index) const {
    if (index < 0 || size_t(index) >= Tokens()->GetTokenCount()) return std::nullopt;
    return ZORPToken((*Tokens())[unsigned(index)]);
}

// Lexeme and type need no positions: read without settling the shifts of
// pending edits, so that moving many elements stays cheap.
wxString SourceElementImpl::Text(long index) const {
    if (index < 0 || size_t(index) >= Tokens()->GetTokenCount()) return wxString();
    return Tokens()->TokenForLexeme(unsigned(index)).GetLexeme();
}

// Read from the token store in place, no string made on the way.
std::string SourceElementImpl::TextBytes(long index) const {
    if (index < 0 || size_t(index) >= Tokens()->GetTokenCount()) return std::string();
    return std::string(Tokens()->GetTokens().Lexeme(size_t(index)));
}

// Type 0 matches no mask, so an absent operand fails each kind test and callers need no separate
// range check.
unsigned int SourceElementImpl::Kind(long index) const {
    if (index < 0 || size_t(index) >= Tokens()->GetTokenCount()) return 0u;
    return Tokens()->TokenForLexeme(unsigned(index)).GetType();
}

bool SourceElementImpl::IsNumeric(long index) const {
    return (Kind(index) & (ZORPToken::INTEGER | ZORPToken::FLOAT | ZORPToken::EFLOAT)) != 0;
}

// Position and unit contexts are the element's own fields, while text settings come from the
// shared set. Null means that no such command is in effect, or that the stack is not one an
// element refers to.
SourceElementImpl* SourceElementImpl::GetContext(LHSContextStack which) const {
    switch (which) {
    case LHS_STACK_MOVETO: return m_moveTo;
    case LHS_STACK_MOVEH: return m_moveH;
    case LHS_STACK_MOVEHR: return m_moveHR;
    case LHS_STACK_SETFONT: return Settings().setFont;
    case LHS_STACK_SETTXB: return Settings().setTxb;
    case LHS_STACK_SETTXC: return Settings().setTxc;
    case LHS_STACK_SETUNIT: return m_setUnit;
    case LHS_STACK_SETLSP: return Settings().setLsp;
    case LHS_STACK_SETCOLWIDTH: return Settings().setColWidth;
    case LHS_STACK_FONT_SELECTION: return Settings().indexFont;
    case LHS_STACK_COLOUR_SELECTION: return Settings().indexColor;
    case LHS_STACK_BACKGROUND_SELECTION: return Settings().indexBat;
    default: return nullptr;
    }
}

// The collectors were filled from the keyword backwards: taken in text order.
void SourceElementImpl::TakeCollectedTokens() {
    LHSParseState& s = State();
    // Reverse iterators restore text order: for 100 200 MOVETO the collector holds MOVETO, 200,
    // 100, and the list becomes 100, 200, MOVETO.
    m_lists.Assign(s.allTokens.rbegin(), s.allTokens.rend(), s.operandTokens.rbegin(), s.operandTokens.rend(),
                   s.arrayTokens.rbegin(), s.arrayTokens.rend());
    // The keyword was collected first, so front() is both the command and the last token, and
    // back() is the first token in the text. An empty collector leaves the indexes as they were.
    if (!s.allTokens.empty()) {
        m_firstToken = s.allTokens.back();
        m_lastToken = m_commandToken = s.allTokens.front();
    }
}

// Needs the command, first and last token indexes, so it must run after they are taken from the
// collectors. An index outside the text leaves its position untouched.
void SourceElementImpl::SetElementKeys() {
    // Positions of the tokens only: no lexeme is copied.
    const size_t count = Tokens()->GetTokenCount();
    auto inText = [count](long index) { return index >= 0 && size_t(index) < count; };
    if (inText(m_commandToken)) {
        const auto c = (*Tokens())[unsigned(m_commandToken)];
        m_commandStart = c.GetStartPos();
        m_commandEnd = c.GetEndPos();
    }
    if (inText(m_lastToken)) m_elementEnd = (*Tokens())[unsigned(m_lastToken)].GetEndPos();
    if (inText(m_firstToken)) m_elementStart = (*Tokens())[unsigned(m_firstToken)].GetStartPos();
    // From here on GetCRT and GetPageElementEquivalent give real keys instead of empty texts.
    m_keysSet = true;
}

// Searches from the element's own depth outwards to 0 for the moves that place it.
void SourceElementImpl::FindPositionContexts() {
    const LHSParseState& s = State();
    for (int d = m_depth; d >= 0; --d) {
        SourceElementImpl* moveTo = s.Slot(LHS_STACK_MOVETO, d);
        if (!m_moveTo) m_moveTo = moveTo;
        // Both horizontal moves are taken from the same level, the innermost that has either, so
        // an outer one never mixes with an inner one.
        if (!m_moveH && !m_moveHR) {
            m_moveH = s.Slot(LHS_STACK_MOVEH, d);
            m_moveHR = s.Slot(LHS_STACK_MOVEHR, d);
        }
        // The nearest MOVETO ends the search after its own level is read, because horizontal moves
        // further out do not apply past it. For an element at depth 2 with MOVEH at 2, MOVETO at 1
        // and MOVEHR at 0, the first two are taken and level 0 is not looked at.
        if (moveTo) break;
    }
    // An element that shows text or calls a block and has no style operand of its own takes over
    // the one of its horizontal move, MOVEH before MOVEHR.
    if ((m_moveH || m_moveHR) && (m_showsText || m_icallFlag || m_scallFlag) && m_styleOperand == -1)
        m_styleOperand = m_moveH ? m_moveH->m_styleOperand : m_moveHR->m_styleOperand;
}

void SourceElementImpl::FindSettingContexts() {
    const LHSParseState& s = State();
    // Two kinds of command compete for one setting, and the innermost level that has either
    // decides. With SETFONT at depth 0 and a font selection at depth 2, an element at depth 2 gets
    // the selection and no SETFONT. If both stand on one level, the first stack wins.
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
    // Spacing and column width have no competing selection command, so their second result goes
    // here.
    SourceElementImpl* unused = nullptr;
    LHSSettingContexts c = Settings();
    innermost(LHS_STACK_SETFONT, LHS_STACK_FONT_SELECTION, c.setFont, c.indexFont);
    innermost(LHS_STACK_SETTXC, LHS_STACK_COLOUR_SELECTION, c.setTxc, c.indexColor);
    innermost(LHS_STACK_SETTXB, LHS_STACK_BACKGROUND_SELECTION, c.setTxb, c.indexBat);
    innermost(LHS_STACK_SETLSP, LHS_STACK_COUNT, c.setLsp, unused);
    innermost(LHS_STACK_SETCOLWIDTH, LHS_STACK_COUNT, c.setColWidth, unused);
    // The set is filled completely before it is shared, since the shared object is const and may
    // serve neighbouring elements too.
    m_settings = State().ShareSettings(c);
    FindUnitContext();
}

void SourceElementImpl::FindUnitContext() {
    const LHSParseState& s = State();
    // The loop stops at the innermost unit, and a unit already set is kept.
    for (int d = m_depth; d >= 0 && !m_setUnit; --d) m_setUnit = s.Slot(LHS_STACK_SETUNIT, d);
    // Without a SETUNIT the owner's default applies. An element with no owner can end up with a
    // null unit, which is why the hooks test m_setUnit before converting.
    if (!m_setUnit && Owner()) m_setUnit = Owner()->GetDefaultUnit();
}

// Makes this block the container of the elements parsed inside it and returns how many of them
// draw on the page. The member pointer selects which of the block fields is filled.
int SourceElementImpl::AdoptMembers(SourceElementImpl* SourceElementImpl::*container, long firstToken) {
    std::vector<SourceElementImpl*>& list = State().elements;
    // This block is the last element of the list.
    auto it = std::find(list.rbegin(), list.rend(), this);
    // A block made without an owner is not in the list and adopts nothing.
    if (it == list.rend()) return 0;
    int count = 0;
    for (++it; it != list.rend(); ++it) {
        SourceElementImpl* e = *it;
        // Walking backwards, the first element whose keyword is at or before firstToken lies
        // outside the block, and so do those before it. This holds because the list is in text
        // order.
        if (e->m_commandToken <= firstToken) break;
        // An element already taken by an inner block of the same kind stays with that block.
        if (!(e->*container)) {
            e->*container = this;
            // Elements that draw nothing are adopted too but not counted, so settings left in a
            // block do not keep it alive when its last drawn member is deleted.
            if (e->m_drawsOnPage) ++count;
        }
    }
    return count;
}

void SourceElementImpl::RegisterIndexName(const wxString& name) {
    auto& registry = State().registry;
    auto record = std::make_unique<LHSIndexRecord>(LHSIndexRecord{name, this});
    // A record of the same name is replaced if it was made at this depth or deeper; one from a
    // shallower level stays, and the new record is added after it. A name known at depth 2 and
    // registered again at depth 1 is replaced, while one known at depth 0 and registered at depth
    // 2 then has two records.
    for (auto& r : registry)
        if (r->name == name && r->element->m_depth >= m_depth) {
            r = std::move(record);
            return;
        }
    registry.push_back(std::move(record));
}

// Three blanks per level, where inner means the content of a block and otherwise the element's own
// line. Depth 2 gives 3 and 6; in a form, outside all call blocks, one level is dropped and it
// gives 0 and 3.
int SourceElementImpl::IndentWidth(int depth, bool inner) const {
    int d = depth;
    if (ResourceType() == ZORP_RESOURCE_FRM && !m_bcall && !m_fcall && !m_scall) --d;
    return inner ? 3 * std::max(1, d) : 3 * std::max(0, d - 1);
}

// At the parse no block has adopted the element yet.
int SourceElementImpl::IndentAtParse(bool inner) const {
    // In a form a level is dropped for each element here, whereas IndentWidth keeps it for those
    // inside a block.
    const int d = ResourceType() == ZORP_RESOURCE_FRM ? m_depth - 1 : m_depth;
    return inner ? 3 * std::max(1, d) : 3 * std::max(0, d - 1);
}

void SourceElementImpl::MapRangeToCharacters(long from, long to) {
    // The byte range is stored first, so each early return below leaves it as the result.
    LHSElementExtras& x = Extras();
    x.viewFrom = from;
    x.viewTo = to;
    const int cp = m_resource->codePage;
    // These code pages use one byte per character, so byte and character positions agree and no
    // mapping is needed.
    if (cp <= 0 || cp == 1252 || cp == 437 || cp == 708 || cp == 775 || (cp >= 850 && cp <= 874) ||
        (cp >= 1250 && cp <= 1258))
        return;
    if (m_lastToken < 0 || !TokenAt(m_lastToken)) return;
    // Taken from the start of the text, because a character's index depends on how many multi-byte
    // characters come before it.
    wxString text = Tokens()->GetSubString(0, unsigned(m_lastToken));
    size_t limit = text.length();
    // Bytes from the marker found onwards are left as they are by the loop below.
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
        // Guillemets in comments and in parenthesised strings are left alone. A % starts a comment
        // outside parentheses only, and the line end closes it. Each replacement is one character
        // for one, so positions do not shift.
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
    // Index of the last character, used as the upper bound of the mapped range.
    const long n = chars.GetTokenCount() - 1;
    const long c = chars.GetTokenIndex(from);
    // An element at the very start of the text (character 0) is mapped too.
    if (c >= 0 && n >= 0) {
        // Mapping can lower a position but not raise it: with two double-byte characters before
        // byte 10, the start becomes character 8.
        x.viewFrom = std::min(from, c);
        x.viewTo = std::min(to, n);
    }
}

void SourceElementImpl::DoViewSource() {
    MethodTrace mt(Trace(), 512, "SourceElementImpl::DoViewSource()");
    // Needs a non-empty range and a proxy; an element whose keys were not set is not shown.
    if (m_elementStart >= 0 && m_elementEnd > m_elementStart && Proxy()) {
        MapRangeToCharacters(m_elementStart, m_elementEnd);
        // Reading m_extras directly relies on MapRangeToCharacters having created it just before.
        Proxy()->DoViewSource(m_extras->viewFrom, m_extras->viewTo);
    }
}

void SourceElementImpl::DoZivudEdezivProps(wxWindow* parent, wxPoint& where) {
    MethodTrace mt(Trace(), 512, "SourceElementImpl::DoZivudEdezivProps()");
    // Record entries pass their index as text; other elements pass an empty one.
    const wxString text = m_rpeFlag ? LHSIntText(GetZivudEdezivIndex()) : wxString();
    if (m_commandEnd > 0 && Proxy()) {
        MapRangeToCharacters(m_commandStart, m_commandEnd);
        Proxy()->DoZivudEdezivProps(parent, where, m_extras->viewTo, text);
    }
}

void SourceElementImpl::RequestRemoval(long from, long to) {
    // An absent first token, -1, or a reversed range queues nothing.
    if (from < 0 || from > to) return;
    const long count = long(Tokens()->GetTokens().size());
    // The upper end is clamped to the last stored token, so with an empty store the loop does not
    // run. Requests go from the last token back to the first.
    for (long i = std::min(to, count - 1); i >= from; --i) Tokens()->RemoveRequest(unsigned(i));
}

void SourceElementImpl::DoDelete() {
    MethodTrace mt(Trace(), 512, "SourceElementImpl::DoDelete()");
    // If an enclosing block has a count below 2, this element is its last drawn member. The block
    // is deleted in its place, so no empty call remains, and the return skips the element's own
    // removal.
    for (SourceElementImpl* block : {m_bcall, m_fcall, m_scall})
        if (block && block->GetMemberCount() < 2) {
            block->DoDelete();
            return;
        }
    RequestRemoval(m_firstToken, m_lastToken);
    // AdoptMembers counted just the elements that draw, so just those lower the count. Without
    // this test, deleting a setting would make a block look emptier than it is and bring its
    // removal too early.
    if (m_drawsOnPage)
        for (SourceElementImpl* block : {m_bcall, m_fcall, m_scall})
            if (block) block->NotifyMemberDeleted();
}
