// The instrumented copy of a text resource: every marking command preceded by
// a source-position marker " (name:start,end)~RT ", record-processing entries
// and SETLKF list items wrapped as " { (name:start,end)~RT item } ". Positions
// are byte offsets of the tokenised text, ends inclusive.
#include "IDEServices.h"
#include "IDETrace.h"
#include "text/ZORPByteString.h"
#include "files/ZORPFileUtil.h"
#include "ZORPResource.h"
#include "files/ZORPResourceClass.h"
#include "ZORPResourceSettle.h"
#include "ui/ZORPTextCtrl.h"

#include <wx/file.h>
#include <wx/filefn.h>

#include <charconv>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// The token types serve as bit masks: Ahead and CopyThrough test them with & and accept several
// types at once, while the copying methods compare a token's type with a single constant.
constexpr unsigned kKeyword = ZORPToken::KEYWORD;
constexpr unsigned kLeftBracket = ZORPToken::LEFT_BRACKET;
constexpr unsigned kRightBracket = ZORPToken::RIGHT_BRACKET;
constexpr unsigned kLeftBrace = ZORPToken::LEFT_BRACE;
constexpr unsigned kRightBrace = ZORPToken::RIGHT_BRACE;
constexpr unsigned kNewline = ZORPToken::NEWLINE;
constexpr unsigned kNul = ZORPToken::NUL_BYTE;
constexpr unsigned kSignificant = ZORPToken::SIGNIFICANT_TYPES;

// A token read in place: its bytes view the lexed text (no copy per token).
struct InstrumentedToken {
    unsigned type;
    unsigned start;
    unsigned end;
    std::string_view bytes;

    unsigned GetType() const { return type; }
    unsigned GetStartPos() const { return start; }
    unsigned GetEndPos() const { return end; }
    std::string_view GetLexemeBytes() const { return bytes; }
};

}  // namespace

// A piece and the longest marker or token that can follow it.
constexpr size_t ZORPInstrumenterPieceRoom = (1 << 20) + (1 << 16);

// Walks the token store once with the cursor m_i and writes the copy to m_out. Every method that
// copies picks up at the cursor and leaves it behind the last token it wrote, so the methods can
// hand over to each other in mid-text. Only the lookahead helpers read further without writing. A
// stopped sink makes More() false, which ends all the nested loops.
class ZORPInstrumenter {
public:
    ZORPInstrumenter(const ZORPTokenStore& tokens, const std::string& name, std::string& out,
                     const ZORPInstrumentSink* sink = nullptr)
        : m_t(tokens), m_name(name), m_out(out), m_sink(sink) {}

    // Hands what is left to the sink; false when the sink stopped the copy.
    bool Finish() {
        // Run leaves the last piece unsent, as Write flushes only at kSinkPiece. So Finish has to
        // follow Run when there is a sink. Without one the text simply stays in m_out and the
        // result is true.
        if (m_sink && !m_stopped && !m_out.empty()) Flush();
        return !m_stopped;
    }

    void Run() {
        while (More()) {
            const InstrumentedToken t = Next();
            const std::string_view lex = t.GetLexemeBytes();
            if (t.GetType() == kKeyword) {
                if (lex == "STARTLM" || lex == "STARTDBM" || lex == "STARTXML") {
                    Write(t);
                    // The rest of the text is data to InstrumentSTARTx, which reads to the end of
                    // the tokens, so nothing is left for this loop.
                    InstrumentSTARTx(lex);
                    return;
                }
                // The marker goes out before the command, so the position is already stated when
                // the command runs.
                if (IsMarking(lex)) Marker(t.GetStartPos(), t.GetEndPos());
                Write(t);
                if (lex == "BEGINRPE" || lex == "FROMLINE") InstrumentRPEs();
            } else {
                Write(t);
                if (t.GetType() == kLeftBracket) {
                    // The test for a SETLKF list consumes tokens without writing them. The cursor
                    // is put back behind the bracket so that they are copied afterwards, either by
                    // InstrumentSETLKF or by this loop, which then tests inner brackets on their
                    // own.
                    size_t after = m_i;
                    bool isList = LeftBracketDelimitsSETLKF();
                    m_i = after;
                    if (isList) InstrumentSETLKF();
                }
            }
        }
    }

private:
    bool More() const { return !m_stopped && m_i < m_t.size(); }
    InstrumentedToken At(size_t i) const {
        // A NUL token gets an empty view, so Write adds nothing for it. Only WriteData puts the
        // zero byte into the copy.
        return {m_t.Type(i), m_t.Start(i), m_t.End(i), m_t.IsNul(i) ? std::string_view() : m_t.Lexeme(i)};
    }
    InstrumentedToken Next() { return At(m_i++); }
    static bool Significant(const InstrumentedToken& t) { return (t.GetType() & kSignificant) != 0; }
    bool Significant(size_t i) const { return (m_t.Type(i) & kSignificant) != 0; }

    // Index of the next token of the mask at or after the cursor, or size().
    size_t Ahead(unsigned mask) const {
        // Searches on a local index. The cursor stays put, so the tokens passed over are still
        // copied later.
        size_t j = m_i;
        while (j < m_t.size() && !(m_t.Type(j) & mask)) ++j;
        return j;
    }
    size_t NextSignificantAfter(size_t j) const {
        while (j < m_t.size() && !Significant(j)) ++j;
        return j;
    }

    void Write(const InstrumentedToken& t) {
        m_out.append(t.bytes);
        if (m_sink && m_out.size() >= kSinkPiece) Flush();
    }
    void Flush() {
        // The piece is cleared whether or not the sink took it, so a sink must use or copy the
        // bytes before it returns.
        if (!(*m_sink)(std::string_view(m_out))) m_stopped = true;
        m_out.clear();
    }
    // In data parts a NUL token is one zero byte.
    void WriteData(const InstrumentedToken& t) {
        if (t.GetType() == kNul)
            m_out += '\0';
        else
            Write(t);
    }
    // Writes one marker with a space on both sides: for the name a.dbm, start 120 and end 124 it
    // adds " (a.dbm:120,124)~RT ". to_chars writes no terminating zero, hence the appends by
    // length.
    void Marker(unsigned start, unsigned end) {
        // No temporaries per marker: a large job has hundreds of thousands.
        char first[16], last[16];
        const char* firstEnd = std::to_chars(first, first + sizeof first, start).ptr;
        const char* lastEnd = std::to_chars(last, last + sizeof last, end).ptr;
        m_out += " (";
        m_out += m_name;
        m_out += ':';
        m_out.append(first, static_cast<size_t>(firstEnd - first));
        m_out += ',';
        m_out.append(last, static_cast<size_t>(lastEnd - last));
        m_out += ")~RT ";
    }
    // Puts marker and item into one procedure, so they take the place of a single item. Start 10,
    // end 30 and the item VAR give " { (name:10,30)~RT VAR } ".
    void Wrapped(unsigned start, unsigned end, std::string_view item) {
        m_out += " {";
        Marker(start, end);
        m_out.append(item);
        m_out += " } ";
    }

    // Looks each distinct lexeme up once and remembers the answer, since the same commands recur
    // throughout a job and the check needs a wxString built from the bytes.
    bool IsMarking(std::string_view lexeme) {
        auto found = m_marking.find(lexeme);
        if (found != m_marking.end()) return found->second;
        bool marking = StringHasZORPMarkingCommands(wxString::From8BitData(lexeme.data(), lexeme.size()), 0);
        m_marking.emplace(lexeme, marking);
        return marking;
    }

    // Copies tokens up to and including the first of the mask.
    void CopyThrough(unsigned mask) {
        while (More()) {
            const InstrumentedToken u = Next();
            Write(u);
            if (u.GetType() & mask) return;
        }
    }
    void CopyThroughKeyword(std::string_view keyword) {
        while (More()) {
            const InstrumentedToken u = Next();
            Write(u);
            if (u.GetType() == kKeyword && u.GetLexemeBytes() == keyword) return;
        }
    }

    // Copies the tokens after BEGINRPE or FROMLINE up to ENDRPE. Keywords in this stretch get no
    // marker of their own. Positions go into the bracketed entries instead.
    void InstrumentRPEs() {
        while (More()) {
            const InstrumentedToken t = Next();
            Write(t);
            if (t.GetType() == kKeyword) {
                if (t.GetLexemeBytes() == "ENDRPE") return;
                continue;
            }
            if (t.GetType() == kLeftBracket) {
                // When the next keyword ahead is COPYRANGE, the bracket is taken as belonging to
                // that command, not as an entry, and everything through COPYRANGE is copied
                // unchanged.
                size_t k = Ahead(kKeyword);
                if (k < m_t.size() && m_t.Lexeme(k) == "COPYRANGE")
                    CopyThroughKeyword("COPYRANGE");
                else
                    HandleInstrumentLeftRPEBracket(t.GetStartPos());
            }
        }
    }

    // Copies one entry whose opening bracket is already written, and wraps its second item. With
    // job.dbm as the name, "[0 50 (x) VAR]" at byte 100 ends at 113. The 0 sets seen, and the 50
    // becomes " { (job.dbm:100,113)~RT 50 } ". With marked set, the rest is copied through the
    // closing bracket. A braced procedure counts as an item but is copied whole and never wrapped.
    void HandleInstrumentLeftRPEBracket(unsigned entryStart) {
        // The end position is needed before the entry has been read, so it is looked up ahead.
        // Without a closing bracket the marker gets the start position twice.
        size_t r = Ahead(kRightBracket);
        unsigned entryEnd = r < m_t.size() ? m_t.End(r) : entryStart;
        bool seen = false, marked = false;
        while (More()) {
            const InstrumentedToken u = Next();
            if (u.GetType() == kLeftBrace) {
                Write(u);
                HandleAlignProc();
                seen = true;
            } else if (u.GetType() == kRightBracket && !marked) {
                // An entry with fewer than two items ends here unmarked.
                Write(u);
                return;
            } else if (seen && marked) {
                Write(u);
                if (u.GetType() == kRightBracket) return;
            } else if (seen) {
                if (Significant(u)) {
                    Wrapped(entryStart, entryEnd, u.GetLexemeBytes());
                    marked = true;
                } else {
                    Write(u);
                }
            } else {
                Write(u);
                if (Significant(u)) seen = true;
                if (u.GetType() == kLeftBracket) CopyThrough(kRightBracket);
            }
        }
    }

    // The caller has already written the opening brace. Each nested brace recurses, so the method
    // returns at the matching closing brace, and a bracket inside the procedure can't end the
    // entry.
    void HandleAlignProc() {
        while (More()) {
            const InstrumentedToken u = Next();
            Write(u);
            if (u.GetType() == kLeftBrace)
                HandleAlignProc();
            else if (u.GetType() == kRightBrace)
                return;
        }
    }

    // Reads past the matching closing bracket and then asks for SETLKF as the very next
    // significant token. It moves the cursor and writes nothing, so the caller has to restore the
    // cursor.
    bool LeftBracketDelimitsSETLKF() {
        bool nonEmpty = ConsumeBracketSet();
        size_t k = NextSignificantAfter(m_i);
        return nonEmpty && k < m_t.size() && m_t.Type(k) == kKeyword && m_t.Lexeme(k) == "SETLKF";
    }

    bool ConsumeBracketSet() {
        bool result = false;
        while (More()) {
            const InstrumentedToken u = Next();
            if (u.GetType() == kRightBracket) return result;
            if (u.GetType() == kLeftBracket)
                result = ConsumeBracketSet();
            else if (Significant(u))
                result = true;
        }
        return result;
    }

    // Copies the outer list and hands each inner list on. When only the outer closing bracket is
    // left after an inner list, it returns early and Run copies that bracket as an ordinary token.
    void InstrumentSETLKF() {
        while (More()) {
            const InstrumentedToken t = Next();
            Write(t);
            if (t.GetType() == kRightBracket) return;  // a list without inner lists
            if (t.GetType() == kLeftBracket) {
                HandleInstrumentSETLKFLeftBracket(t.GetStartPos());
                size_t k = NextSignificantAfter(m_i);
                if (k < m_t.size() && m_t.Type(k) == kRightBracket) return;
            }
        }
    }

    // Wraps the last item of an inner list, which is the token whose next significant neighbour is
    // the closing bracket. In "[1 2 ABC]" at byte 40 the 1 and the 2 are copied, and ABC is
    // wrapped with the positions 40,47. The end is that of the item, not of the bracket.
    void HandleInstrumentSETLKFLeftBracket(unsigned listStart) {
        while (More()) {
            const InstrumentedToken u = Next();
            if (u.GetType() == kRightBracket) {  // an empty inner list
                Write(u);
                return;
            }
            size_t k = NextSignificantAfter(m_i);
            if (k >= m_t.size() || m_t.Type(k) != kRightBracket) {
                Write(u);
                continue;
            }
            Wrapped(listStart, u.GetEndPos(), u.GetLexemeBytes());
            CopyThrough(kRightBracket);
            return;
        }
    }

    void InstrumentSTARTx(std::string_view keyword) {
        // After STARTLM the data is copied without markers. After the other two keywords, a line
        // gets markers from a keyword containing %QMF onwards.
        bool inDataCommands = keyword != "STARTLM";
        while (More()) {
            const InstrumentedToken t = Next();
            WriteData(t);
            if (inDataCommands && t.GetType() == kKeyword && t.GetLexemeBytes().find("%QMF") != std::string_view::npos)
                HandleInstrumentSTARTxNMP();
        }
    }

    // Marks the commands that follow the %QMF keyword and stops after the newline, so the data
    // lines behind it stay as they are.
    void HandleInstrumentSTARTxNMP() {
        while (More()) {
            const InstrumentedToken u = Next();
            if (u.GetType() != kNul && IsMarking(u.GetLexemeBytes())) Marker(u.GetStartPos(), u.GetEndPos());
            WriteData(u);
            if (u.GetType() == kNewline) return;
        }
    }

    const ZORPTokenStore& m_t;
    size_t m_i = 0;
    std::string m_name;
    std::string& m_out;
    // With a sink the copy goes out in pieces of about this size.
    static constexpr size_t kSinkPiece = 1 << 20;
    const ZORPInstrumentSink* m_sink;
    bool m_stopped = false;
    // Keys view the lexed text, which outlives the instrumenter.
    std::unordered_map<std::string_view, bool> m_marking;
};

std::string ZORPInstrumentText(ZORPTokenIterator& tokens, const wxString& psName) {
    const wxScopedCharBuffer name = psName.To8BitData();
    return ZORPInstrumentTokens(tokens, std::string(name.data(), name.length()));
}

std::string ZORPInstrumentTokens(ZORPTokenIterator& tokens, const std::string& psName) {
    std::string out;
    // The reserve is half as much again as the text plus 4096: a last offset of 1,000,000 reserves
    // 1,504,096 bytes. Dividing before multiplying keeps the intermediate value small.
    const ZORPTokenStore& store = tokens.GetTokens();
    // The copy is the text and its markers: room for both at once.
    if (!store.empty()) out.reserve(static_cast<size_t>(store.End(store.size() - 1)) / 2 * 3 + 4096);
    ZORPInstrumenter instrumenter(store, psName, out);
    instrumenter.Run();
    tokens.SeekToStart();
    return out;
}

// Sends the copy out piece by piece through one reused buffer instead of building it whole. The
// result is false when the sink refused a piece, and the copy it received is then incomplete.
bool ZORPInstrumentTokens(ZORPTokenIterator& tokens, const std::string& psName, const ZORPInstrumentSink& sink) {
    std::string piece;
    piece.reserve(ZORPInstrumenterPieceRoom);
    ZORPInstrumenter instrumenter(tokens.GetTokens(), psName, piece, &sink);
    instrumenter.Run();
    tokens.SeekToStart();
    return instrumenter.Finish();
}

bool ZORPInstrumentableType(int type) {
    switch (type) {
    case ZORP_RESOURCE_UNK:
    case ZORP_RESOURCE_MIS:
    case ZORP_RESOURCE_JDT:
    case ZORP_RESOURCE_SEG:
    case ZORP_RESOURCE_FRM:
    case ZORP_RESOURCE_DBM:
        return true;
    default:
        return false;
    }
}

void ZORPResource::Instrument() {
    MethodTrace mt(m_traceLog, TRACE_METHOD, "ZORPResource::Instrument()");
    SettleText();
    // The old copy goes before any of the early returns below, so a resource that is no longer
    // instrumented does not keep one from an earlier call.
    if (!m_instrumentedPath.empty() && wxFileExists(m_instrumentedPath)) wxRemoveFile(m_instrumentedPath);
    if (!m_textCtrl || !ZORPIDE().instrumentation || !ZORPInstrumentableType(m_type)) return;
    if (!ZORPTextNeedsInstrumenting(ZORPStdBytes(m_textCtrl->GetValue(false, false)))) return;
    std::string copy = ZORPInstrumentText(m_tokenIterator, m_psName);
    wxString folder = ZORPIDE().instFolder;
    if (!folder.empty() && !wxDirExists(folder)) MakeDirPath(folder);
    wxFile file;
    bool open = file.Create(m_instrumentedPath, true);
    ideTrace::Assert(m_traceLog, open, "Could not open instrumentation file '%s'", m_instrumentedPath);
    if (!open) return;
    if (file.Write(copy.data(), copy.size()) != copy.size()) {
        // A partial copy would run half a job: drop it and run the file itself.
        file.Close();
        wxRemoveFile(m_instrumentedPath);
        ideTrace::Assert(m_traceLog, false, "Could not open instrumentation file '%s'", m_instrumentedPath);
    }
}
