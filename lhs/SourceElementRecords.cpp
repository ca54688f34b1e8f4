// Record-processing entries (BEGINRPE blocks) and link frames (SETLKF lists).
#include "SourceElementClasses.h"

#include "LHSImpl.h"
#include "trace/TraceLog.h"
#include "ZORPToken.h"
#include "ZORPTokenIterator.h"

#include <vector>

namespace {

// Turns one record-processing entry or one link frame list into a page element by picking its
// operand tokens out of the token stream. An entry is read forwards from its opening bracket, a
// link frame backwards from its closing bracket, and both keep the operands as token indexes. Each
// constructor collects first, then sets its operand fields and finally its keys. An entry that is
// too short or is followed by COPYRANGE leaves the shared element list again. The entry's sync
// method later uses the stored colour index to edit the source.
constexpr unsigned int kSourceElementRecordsSignificant = ZORPToken::SIGNIFICANT_TYPES;

// Gives -1 for an empty token or one without a position, so callers need only test for a negative
// index.
long SourceElementRecordsIndexOf(const ZORPToken& t) {
    return t.GetType() == ZORPToken::EMPTY || t.GetIndex() == ZORPTokenIterator::NONE ? -1 : long(t.GetIndex());
}

}  // namespace

SourceElement_RPE::SourceElement_RPE(long keyTokenIndex, int zivudEdezivIndex, int entryIndex,
                                     const wxString& rpeName, const ZORPToken& leftBracket,
                                     ZORPTokenIterator& tokens, TextResourceProxy* proxy, TraceLog* trace,
                                     LHSImpl* owner)
    : SourceElementImpl(ZORP_SE_BEGINRPE, &tokens, proxy, trace, owner),
      m_entryIndex(entryIndex),
      m_zivudEdezivIndex(zivudEdezivIndex) {
    m_drawsOnPage = true;
    m_rpeFlag = true;
    m_commandToken = keyTokenIndex;
    m_rpeName = rpeName;
    m_rpeName.Replace("/", "");
    CollectRpeEntryOperands(leftBracket);
    if (!m_rpeFlag) {
        // The flag was cleared while reading the operands. Just the last slot is checked, so other
        // elements in the shared list are not touched.
        auto& list = State().elements;
        if (!list.empty() && list.back() == this) list.pop_back();
        return;
    }
    m_xDisplIsNull = Present(m_xDisplOperand) && Text(m_xDisplOperand) == "null";
    m_yDisplIsNull = Present(m_yDisplOperand) && Text(m_yDisplOperand) == "null";
    if (Present(m_entryCommandToken)) {
        m_entryCommandName = Text(m_entryCommandToken);
        if (m_entryCommandName == "ICALL") m_entryCommandName = "ICA";
    }
    SetElementKeys();
}

SourceElement_RPE::~SourceElement_RPE() {
    // A dropped entry may still be the last element of the parse.
    if (Owner()) {
        auto& list = Owner()->State().elements;
        if (!list.empty() && list.back() == this) list.pop_back();
    }
}

// For entry 2 with command ICA, file F, index name A and m_rpeName B the key is: ICA, rpe 2, rpk
// (F):(A):(B). Without a command the leading part is left out.
wxString SourceElement_RPE::EntryKey() const {
    const wxString rest = wxString::Format("rpe %d, rpk (%s):(%s):(%s)", m_entryIndex, Filename(), m_indexName,
                                           m_rpeName);
    return m_entryCommandName.empty() ? rest : m_entryCommandName + ", " + rest;
}

void SourceElement_RPE::SetIndexName(const wxString& name) { m_indexName = name; }

wxString SourceElement_RPE::GetPageElementEquivalent() { return m_keysSet ? EntryKey() : wxString(); }

namespace {

// The token lists of an entry while it is read forwards.
struct RpeEntryTokens {
    std::vector<long> all, operands, members, procedure;
};

}  // namespace

// Reads up to eleven top-level tokens. A nested array or procedure counts as one operand, held by
// the index of its opening token, and its contents go to a list of their own. The closing bracket
// of the entry is counted too, so ten values give eleven operands.
void SourceElement_RPE::CollectRpeEntryOperands(const ZORPToken& leftBracket) {
    RpeEntryTokens lists;
    const long left = SourceElementRecordsIndexOf(leftBracket);
    if (left >= 0) {
        lists.all.push_back(left);
        Tokens()->SeekToIndex(unsigned(left));
    }
    bool firstIsProcedure = false, tenthIsArray = false;
    int n = 0;
    while (n < 11 && Tokens()->HasMoreTokensForward(kSourceElementRecordsSignificant)) {
        const ZORPToken t = Tokens()->GetNextToken(kSourceElementRecordsSignificant);
        const long index = SourceElementRecordsIndexOf(t);
        lists.all.push_back(index);
        lists.operands.push_back(index);
        ++n;
        if (t.GetType() == ZORPToken::LEFT_BRACKET) {
            if (n == 10) tenthIsArray = true;
            CollectNestedForward(ZORPToken::LEFT_BRACKET, ZORPToken::RIGHT_BRACKET, lists.all, lists.members);
        } else if (t.GetType() == ZORPToken::LEFT_BRACE) {
            if (n == 1) firstIsProcedure = true;
            CollectNestedForward(ZORPToken::LEFT_BRACE, ZORPToken::RIGHT_BRACE, lists.all, lists.procedure);
        } else if (t.GetType() == ZORPToken::RIGHT_BRACKET) {
            break;
        }
    }
    m_lists.Assign(lists.all.begin(), lists.all.end(), lists.operands.begin(), lists.operands.end(),
                   lists.members.begin(), lists.members.end());
    if (!lists.all.empty()) {
        m_firstToken = lists.all.front();
        m_lastToken = lists.all.back();
    }
    const ZORPToken next = Tokens()->LookAheadNextToken(kSourceElementRecordsSignificant);
    const bool copyRange = next.GetType() == ZORPToken::KEYWORD && next.GetLexemeBytes() == "COPYRANGE";
    // The constructor reads m_rpeFlag and drops the entry. For example [ 0 x ] gives three
    // operands, the bracket included, and is rejected. The size test also guards the fixed
    // positions read below.
    if (copyRange || lists.operands.size() < 10) {
        m_drawsOnPage = false;
        m_rpeFlag = false;
    } else {
        auto op = [&](size_t k) { return lists.operands[k - 1]; };
        m_xOperand = op(3);
        m_xDisplOperand = op(4);
        m_yOperand = op(5);
        m_yDisplOperand = op(6);
        ColourOperand() = op(10);
    }
    // Closing braces are kept out of the contents, so for a first operand { 0 0 ICALL } the last
    // content token is ICALL.
    if (firstIsProcedure && !lists.procedure.empty()) m_entryCommandToken = lists.procedure.back();
    // For an array in tenth place op(10) is just the opening bracket, so it is replaced by the
    // member before the last one.
    if (tenthIsArray && lists.members.size() >= 2) ColourOperand() = lists.members[lists.members.size() - 2];
    if (m_lastToken >= 0) Tokens()->SeekToIndex(unsigned(m_lastToken));
}

// Reads to the closing token of an array or procedure whose opening was just
// read; the tokens inside (but not the closings) are its contents.
void SourceElement_RPE::CollectNestedForward(unsigned int open, unsigned int close, std::vector<long>& all,
                                             std::vector<long>& contents) {
    // Only the kind of bracket passed in changes the depth. Reading 1 [ 2 ] 3 ] gives the contents
    // 1, [, 2 and 3, while the full list also gets both closings. An unclosed list ends with the
    // input.
    for (long depth = 1; depth > 0 && Tokens()->HasMoreTokensForward(kSourceElementRecordsSignificant);) {
        const ZORPToken t = Tokens()->GetNextToken(kSourceElementRecordsSignificant);
        const long index = SourceElementRecordsIndexOf(t);
        all.push_back(index);
        if (t.GetType() == close) {
            --depth;
            continue;
        }
        contents.push_back(index);
        if (t.GetType() == open) ++depth;
    }
}

int SourceElement_RPE::GetRPEEntryIndex() { return m_entryIndex; }
bool SourceElement_RPE::RPEXDisplIsNull() { return m_xDisplIsNull; }
bool SourceElement_RPE::RPEYDisplIsNull() { return m_yDisplIsNull; }
int SourceElement_RPE::GetZivudEdezivIndex() { return m_zivudEdezivIndex; }

// Writes the current text colour to the entry's colour operand. A call for another kind only marks
// the cycle as done, after which a text colour call in the same cycle returns at once.
void SourceElement_RPE::DoSyncFontAndGraphicProps(ZORP_SYNC_PROPS_TYPE kind) {
    MethodTrace mt(Trace(), 512, "SourceElement_RPE::DoSyncFontAndGraphicProps()");
    if (m_syncedThisCycle) return;
    if (kind != ZORP_SYNC_TEXT_COLOR) {
        m_syncedThisCycle = true;
        return;
    }
    ReadCurrentSettings();
    wxString now = Extras().curTextColour, old, bare;
    if (const auto t = Present(ColourOperand()) ? TokenAt(ColourOperand()) : std::nullopt) {
        if (IsColourToken(*t)) {
            old = t->GetLexeme();
            now = FormatColourForToken(Extras().curTextColour, t->GetType());
        } else if (t->GetType() == ZORPToken::UNKNOWN) {
            bare = t->GetLexeme();
        }
    }
    if (now.empty() || now == old) return;
    // A colour token is replaced in its own notation. A bare name N with colour C is written as [C
    // N], the form in which CollectRpeEntryOperands finds the colour as the member before the
    // last.
    if (!old.empty())
        Tokens()->Modify(now, unsigned(ColourOperand()));
    else if (!bare.empty())
        Tokens()->InsertRequest("[" + Extras().curTextColour + " " + bare + "]", ColourOperand(), ColourOperand());
    m_syncedThisCycle = true;
}

SourceElement_LKF::SourceElement_LKF(long setLkfTokenIndex, const ZORPToken& rightBracket,
                                     ZORPTokenIterator& tokens, TextResourceProxy* proxy, TraceLog* trace,
                                     LHSImpl* owner)
    : SourceElementImpl(ZORP_SE_SETLKF, &tokens, proxy, trace, owner) {
    m_lkfFlag = true;
    m_drawsOnPage = true;
    CollectLinkFrameOperands(rightBracket);
    State().linkFrame = true;
    m_afterSetLkf = true;
    m_commandToken = setLkfTokenIndex;
    const LHSTokenList operands = m_lists.Operands();
    // A list with only four operands leaves the position and size operands unset here.
    if (operands.size() >= 5) {
        m_xOperand = operands[0];
        m_yOperand = operands[1];
        m_widthOperand = operands[2];
        m_heightOperand = operands[3];
    }
    FindUnitContext();
    SetElementKeys();
}

void SourceElement_LKF::CollectLinkFrameOperands(const ZORPToken& rightBracket) {
    const long right = SourceElementRecordsIndexOf(rightBracket);
    RecordAll(right);
    if (right >= 0) Tokens()->SeekToIndex(unsigned(right));
    int n = 0;
    while (HasPrevious()) {
        // The end of another list: this one has no opening of its own.
        if (PeekPrevious().GetType() == ZORPToken::RIGHT_BRACKET) break;
        const ZORPToken t = Previous();
        RecordAll(SourceElementRecordsIndexOf(t));
        ++n;
        // An opening bracket ends the walk only from the fifth token on. In [ x y w h N ] it is
        // the sixth token read, after five operands. One met earlier goes into the full list alone
        // and the walk continues.
        if (t.GetType() != ZORPToken::LEFT_BRACKET) {
            State().operandTokens.push_back(SourceElementRecordsIndexOf(t));
        } else if (n >= 5) {
            m_foundOpening = true;
            break;
        }
    }
    TakeCollectedTokens();
}
