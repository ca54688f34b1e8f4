// Operand scanners: walk backwards from a command keyword over significant
// tokens and collect the tokens that belong to the command. Nested brackets
// and braces are counted, never recursed, so deep or unbalanced input cannot
// exhaust the stack.
#include "SourceElementImpl.h"

#include "LHSImpl.h"
#include "ZORPToken.h"
#include "ZORPTokenIterator.h"

namespace {

// Finds the operands of a command by walking backwards from its keyword, since operands stand
// before the command that uses them. RunScanner records the keyword, hands over to the collector
// for that kind of command and then finishes the scan. Collectors count top-level operands, while
// the tokens of a nested array, procedure or expression are recorded without being counted. The
// results gather in lists in the shared state, which TakeCollectedTokens picks up at the end. All
// collectors move the same iterator, so each helper must stop exactly where its caller is to read
// on.
constexpr unsigned int kSourceElementScanSignificant = ZORPToken::SIGNIFICANT_TYPES;

long SourceElementScanIndexOf(const ZORPToken& t) {
    return t.GetType() == ZORPToken::EMPTY || t.GetIndex() == ZORPTokenIterator::NONE ? -1 : long(t.GetIndex());
}

// The kind may be several token types joined with |, and one shared bit is enough for a match.
bool Is(const ZORPToken& t, unsigned int kind) { return (t.GetType() & kind) != 0; }

bool IsKeyword(const ZORPToken& t, const char* text) {
    return t.GetType() == ZORPToken::KEYWORD && t.GetLexemeBytes() == text;
}

}  // namespace

void SourceElementImpl::RecordAll(long index) {
    if (index >= 0) State().allTokens.push_back(index);
}

// An operand goes into both lists, so the full list covers the whole command. RecordAll alone is
// for tokens that belong to the command but are not counted, such as the inside of an array. A
// negative index is ignored.
void SourceElementImpl::RecordOperand(long index) {
    if (index < 0) return;
    State().allTokens.push_back(index);
    State().operandTokens.push_back(index);
}

// Adds to the array list only; the caller has to record the same token with RecordAll as well.
void SourceElementImpl::RecordMember(long index) {
    if (index >= 0) State().arrayTokens.push_back(index);
}

bool SourceElementImpl::HasPrevious() const { return Tokens()->HasMoreTokensBackward(kSourceElementScanSignificant); }

ZORPToken SourceElementImpl::Previous() { return Tokens()->GetPreviousToken(kSourceElementScanSignificant); }

// Unlike Previous, this leaves the iterator in place, so a collector can decide to stop before it
// takes a token of the preceding command.
ZORPToken SourceElementImpl::PeekPrevious() const { return Tokens()->LookAheadPreviousToken(kSourceElementScanSignificant); }

ZORPToken SourceElementImpl::PeekNext(unsigned int mask) const { return Tokens()->LookAheadNextToken(mask); }

// PostScript operators arrive as UNKNOWN tokens and value operators as KEYWORD tokens, so one
// token cannot pass both tests.
bool SourceElementImpl::IsPsOperator(const ZORPToken& t) const {
    return t.GetType() == ZORPToken::UNKNOWN && Tables().IsPsOperator(t.GetLexemeBytes());
}

bool SourceElementImpl::IsValueOperator(const ZORPToken& t) const {
    return t.GetType() == ZORPToken::KEYWORD && Tables().IsValueOperator(t.GetLexemeBytes());
}

// A value keyword counts as a value by itself. A value operator also has operands before it, which
// the collectors must consume.
bool SourceElementImpl::IsValueKeyword(const ZORPToken& t) const {
    return t.GetType() == ZORPToken::KEYWORD && Tables().IsValueKeyword(t.GetLexemeBytes());
}

void SourceElementImpl::RecordKeyword(const ZORPToken& keyword) {
    const long k = SourceElementScanIndexOf(keyword);
    RecordAll(k);
    // Read backwards from just before the keyword.
    if (k >= 0) Tokens()->SeekToIndex(unsigned(k));
}

// The walk has left the iterator in front of the operands, so it is moved back to the last token
// of the command.
void SourceElementImpl::FinishScan() {
    TakeCollectedTokens();
    if (m_lastToken >= 0) Tokens()->SeekToIndex(unsigned(m_lastToken));
}

// The parameters n and max are passed on to the collectors that take them: n is the number of
// operands wanted, or the minimum where max gives an upper limit. With LHS_SCAN_NONE not even the
// keyword is recorded.
void SourceElementImpl::RunScanner(const ZORPToken& keyword, LHSScanner scanner, int n, int max) {
    if (scanner == LHS_SCAN_NONE) return;
    RecordKeyword(keyword);
    switch (scanner) {
    case LHS_SCAN_FIXED: CollectFixedOperands(n); break;
    case LHS_SCAN_POSITION: CollectPositionOperands(n); break;
    case LHS_SCAN_BOX: CollectBoxOperands(n); break;
    case LHS_SCAN_CHART: CollectChartOperands(n, max); break;
    case LHS_SCAN_SHOW: CollectShowOperands(n, max); break;
    case LHS_SCAN_PARAGRAPH: CollectParagraphOperands(n, max); break;
    case LHS_SCAN_POLYGON: CollectPolygonOperands(false); break;
    case LHS_SCAN_PATH: CollectPolygonOperands(true); break;
    case LHS_SCAN_ICALL: CollectICallOperands(); break;
    case LHS_SCAN_FCALL: CollectFCallOperands(); break;
    case LHS_SCAN_SCALL: CollectSCallOperands(); break;
    case LHS_SCAN_BCALL: CollectBCallOperands(); break;
    case LHS_SCAN_BARCODE: CollectBarcodeOperands(n, max, false); break;
    case LHS_SCAN_GLYPH: CollectBarcodeOperands(n, max, true); break;
    case LHS_SCAN_PDF417: CollectPdf417Operands(n, max); break;
    case LHS_SCAN_QRCODE: CollectQrCodeOperands(n, max); break;
    case LHS_SCAN_DATAMATRIX: CollectDataMatrixOperands(n, max); break;
    case LHS_SCAN_USPS4CB: CollectUsps4cbOperands(n, max); break;
    case LHS_SCAN_CUTMARK: CollectCutMarkOperands(); break;
    case LHS_SCAN_SETFONT: CollectSetFontOperands(); break;
    case LHS_SCAN_INDEXFONT: CollectIndexFontOperands(); break;
    case LHS_SCAN_BACK: CollectTokensBack(n, false); break;
    case LHS_SCAN_BACK_ARRAY: CollectTokensBack(n, true); break;
    case LHS_SCAN_NONE: break;
    }
    FinishScan();
    if (scanner == LHS_SCAN_FCALL || scanner == LHS_SCAN_SCALL || scanner == LHS_SCAN_BCALL) {
        // These collectors set ProcEnd only when the procedure is the last thing they read, so
        // with balanced braces the first token of the command is its opening brace. This needs
        // m_firstToken, hence the place after FinishScan.
        if (ProcEnd() >= 0) ProcStart() = m_firstToken;
        if (scanner == LHS_SCAN_BCALL && ProcStart() >= 0) {
            // The marker comment written just before an inserted block.
            Tokens()->SeekToIndex(unsigned(ProcStart()));
            // COMMENT is added to the mask because the ordinary significant tokens are read
            // without it here. The iterator is put back afterwards.
            const ZORPToken before = Tokens()->LookAheadPreviousToken(kSourceElementScanSignificant | ZORPToken::COMMENT);
            if (before.GetType() == ZORPToken::COMMENT && before.GetLexeme().Contains("%#TESK+:"))
                StartMarker() = SourceElementScanIndexOf(before);
            Tokens()->SeekToIndex(unsigned(m_lastToken));
        }
    }
}

// Counts single tokens: a bracket is one operand and the tokens inside the array count as further
// ones.
void SourceElementImpl::CollectFixedOperands(int n) {
    for (int count = 0; count < n && HasPrevious(); ++count) RecordOperand(SourceElementScanIndexOf(Previous()));
}

// An array or an RPEPOS expression counts as one operand. With n = 2, the tokens 1 2 3 RPEPOS 50
// give the operands 50 and RPEPOS, and 3, 2 and 1 go into the full list only.
void SourceElementImpl::CollectPositionOperands(int n) {
    for (int count = 0; count < n && HasPrevious();) {
        const ZORPToken t = Previous();
        RecordOperand(SourceElementScanIndexOf(t));
        ++count;
        if (Is(t, ZORPToken::RIGHT_BRACKET)) CollectArrayContents(false);
        else if (IsKeyword(t, "RPEPOS")) CollectRpePosOperands();
    }
}

// Arrays are passed over without keeping their members, and PostScript expressions count as one:
// with n = 2, 10 20 add 5 gives the operands 5 and add.
void SourceElementImpl::CollectBoxOperands(int n) {
    for (int count = 0; count < n && HasPrevious();) {
        const ZORPToken t = Previous();
        RecordOperand(SourceElementScanIndexOf(t));
        ++count;
        if (Is(t, ZORPToken::RIGHT_BRACKET)) SkipArrayBackward();
        else if (IsKeyword(t, "RPEPOS")) CollectRpePosOperands();
        else if (IsPsOperator(t)) CollectPsOperatorOperands(t.GetLexemeBytes());
    }
}

// Normally stops at n operands. An array or literal among the two nearest the keyword, or cvn or
// cvlit as the nearest, marks the extended form, which may run on to max. With n = 3 and max = 5,
// a literal next to the keyword lets plain tokens be read up to the fifth.
void SourceElementImpl::CollectChartOperands(int n, int max) {
    bool extended = false;
    int count = 0;
    while (HasPrevious()) {
        const ZORPToken t = Previous();
        RecordOperand(SourceElementScanIndexOf(t));
        ++count;
        if (Is(t, ZORPToken::RIGHT_BRACKET)) {
            if (count == 1 || count == 2) extended = true;
            SkipArrayBackward();
            // This stop applies to the extended form too: once n is reached, an array is the last
            // operand.
            if (count >= n) break;
        } else if (Is(t, ZORPToken::LITERAL)) {
            if (count == 1 || count == 2) extended = true;
        } else if (Is(t, ZORPToken::UNKNOWN)) {
            if (IsPsOperator(t)) {
                const std::string name = t.GetLexemeBytes();
                CollectPsOperatorOperands(name);
                if (count == 1 && (name == "cvn" || name == "cvlit")) extended = true;
            }
            // A keyword that is no value operator belongs to the preceding command, so even the
            // extended form ends here once n is reached.
            const ZORPToken before = PeekPrevious();
            if (before.GetType() == ZORPToken::KEYWORD && !IsValueOperator(before) && count >= n) break;
        }
        if (!extended && count >= n) break;
        if (count >= max) break;
    }
}

// From n operands on, the scan ends at the first token that can be the text: a string, an UNKNOWN
// token or a value. Arrays do not end it, so with n = 1 and max = 3, (A) [ 1 ] gives two operands,
// the array and then (A).
void SourceElementImpl::CollectShowOperands(int n, int max) {
    int count = 0;
    while (HasPrevious()) {
        const ZORPToken t = Previous();
        RecordOperand(SourceElementScanIndexOf(t));
        ++count;
        if (Is(t, ZORPToken::STRING | ZORPToken::HEXASCII)) {
            if (count >= n) break;
        } else if (Is(t, ZORPToken::UNKNOWN)) {
            if (IsPsOperator(t)) CollectPsOperatorOperands(t.GetLexemeBytes());
            if (count >= n) break;
        } else if (Is(t, ZORPToken::KEYWORD)) {
            if (IsValueOperator(t)) {
                CollectValueOperatorOperands(t.GetLexemeBytes());
                if (count >= n) break;
            } else if (IsValueKeyword(t) && count >= n) {
                break;
            }
        } else if (Is(t, ZORPToken::RIGHT_BRACKET)) {
            SkipArrayBackward();
        }
        if (count >= max) break;
    }
}

void SourceElementImpl::CollectParagraphOperands(int n, int max) {
    int count = 0;
    while (HasPrevious()) {
        const ZORPToken t = Previous();
        RecordOperand(SourceElementScanIndexOf(t));
        ++count;
        if (Is(t, ZORPToken::RIGHT_BRACKET)) {
            CollectArrayContents(false);
            const ZORPToken before = PeekPrevious();
            // After an array the next token decides: a string, a name, or the end of another array
            // or procedure still belongs to the paragraph, even when n is already reached.
            const bool goOn = Is(before, ZORPToken::STRING | ZORPToken::UNKNOWN | ZORPToken::RIGHT_BRACKET |
                                             ZORPToken::RIGHT_BRACE);
            if (!goOn && count >= n) break;
        } else if (Is(t, ZORPToken::STRING | ZORPToken::HEXASCII)) {
            if (count >= n) break;
        } else if (Is(t, ZORPToken::UNKNOWN)) {
            // A PostScript operator does not end the scan at n, but another UNKNOWN token does.
            if (IsPsOperator(t)) CollectPsOperatorOperands(t.GetLexemeBytes());
            else if (count >= n) break;
        } else if (Is(t, ZORPToken::KEYWORD)) {
            if (IsValueOperator(t)) {
                CollectValueOperatorOperands(t.GetLexemeBytes());
                if (count >= n) break;
            } else if (IsValueKeyword(t) && count >= n) {
                break;
            }
        }
        if (count >= max) break;
    }
}

// The array nearest the keyword is read first and only passed over. The one before it supplies the
// members, including those of nested arrays if recordNested is set, as it is for paths.
void SourceElementImpl::CollectPolygonOperands(bool recordNested) {
    for (int count = 0; count < 2 && HasPrevious();) {
        const ZORPToken t = Previous();
        RecordOperand(SourceElementScanIndexOf(t));
        ++count;
        if (Is(t, ZORPToken::RIGHT_BRACKET)) {
            if (count == 1) SkipArrayBackward();
            else CollectArrayContents(recordNested);
        }
    }
}

// Takes three or four operands. A string or keyword in third place ends the scan, and an UNKNOWN
// token there does so only if the preceding command's keyword comes before it; otherwise a fourth
// is read.
void SourceElementImpl::CollectICallOperands() {
    for (int count = 0; count < 4 && HasPrevious();) {
        const ZORPToken t = Previous();
        RecordOperand(SourceElementScanIndexOf(t));
        ++count;
        if (Is(t, ZORPToken::STRING)) {
            if (count >= 3) break;
        } else if (Is(t, ZORPToken::KEYWORD)) {
            if (IsValueOperator(t)) CollectValueOperatorOperands(t.GetLexemeBytes());
            if (count >= 3) break;
        } else if (Is(t, ZORPToken::UNKNOWN) && count >= 3) {
            const ZORPToken before = PeekPrevious();
            if (before.GetType() == ZORPToken::KEYWORD && !IsValueOperator(before)) break;
        } else if (Is(t, ZORPToken::RIGHT_BRACKET)) {
            SkipArrayBackward();
        }
    }
}

// The single operand is a procedure, whose end is noted for RunScanner, a value expression, or one
// plain token.
void SourceElementImpl::CollectFCallOperands() {
    if (!HasPrevious()) return;
    const ZORPToken t = Previous();
    RecordOperand(SourceElementScanIndexOf(t));
    if (Is(t, ZORPToken::RIGHT_BRACE)) {
        ProcEnd() = SourceElementScanIndexOf(t);
        SkipProcedureBackward();
    } else if (IsValueOperator(t)) {
        CollectValueOperatorOperands(t.GetLexemeBytes());
    }
}

// Reads at most five operands. In { p } [ 1 2 ] [ 3 4 ] CACHE, the keyword CACHE is first and
// raises needed to 2, [ 3 4 ] is second and is skipped, [ 1 2 ] is third and gives the members,
// and the procedure ends the scan as fourth.
void SourceElementImpl::CollectSCallOperands() {
    int needed = 1;
    for (int count = 0; count < 5 && HasPrevious();) {
        const ZORPToken t = Previous();
        RecordOperand(SourceElementScanIndexOf(t));
        ++count;
        if (Is(t, ZORPToken::RIGHT_BRACKET)) {
            if (count == 3) CollectArrayContents(false);
            else SkipArrayBackward();
        } else if (Is(t, ZORPToken::RIGHT_BRACE)) {
            const long end = SourceElementScanIndexOf(t);
            SkipProcedureBackward();
            if (count >= needed) {
                ProcEnd() = end;
                break;
            }
        } else if (Is(t, ZORPToken::STRING)) {
            if (count >= needed) break;
        } else if (IsKeyword(t, "CACHE")) {
            needed = count + 1;
        } else if (Is(t, ZORPToken::KEYWORD)) {
            if (IsValueOperator(t)) CollectValueOperatorOperands(t.GetLexemeBytes());
            if (count >= needed) break;
        } else if (Is(t, ZORPToken::UNKNOWN) && count >= needed) {
            // CACHE is exempt because it belongs to this command; another keyword that is no value
            // operator shows that the preceding command has been reached.
            const ZORPToken before = PeekPrevious();
            if (before.GetType() == ZORPToken::KEYWORD && before.GetLexemeBytes() != "CACHE" &&
                !IsValueOperator(before))
                break;
        }
    }
}

void SourceElementImpl::CollectBCallOperands() {
    // The end marker comment directly after the keyword (nothing but white
    // space between), so that a later block's marker is never taken.
    const ZORPToken after = PeekNext(kSourceElementScanSignificant | ZORPToken::COMMENT);
    if (after.GetType() == ZORPToken::COMMENT && after.GetLexeme().Contains("%#TESK-:")) EndMarker() = SourceElementScanIndexOf(after);
    if (!HasPrevious()) return;
    const ZORPToken t = Previous();
    RecordOperand(SourceElementScanIndexOf(t));
    if (Is(t, ZORPToken::RIGHT_BRACE)) {
        ProcEnd() = SourceElementScanIndexOf(t);
        SkipProcedureBackward();
    }
}

// Once min is reached, a string, an UNKNOWN token or a value ends the scan, after the operands of
// any operator have been consumed. Arrays do not end it; readArrays decides whether their members
// are kept.
void SourceElementImpl::CollectBarcodeOperands(int min, int max, bool readArrays) {
    for (int count = 0; count < max && HasPrevious();) {
        const ZORPToken t = Previous();
        RecordOperand(SourceElementScanIndexOf(t));
        ++count;
        if (Is(t, ZORPToken::RIGHT_BRACKET)) {
            if (readArrays) CollectArrayContents(false);
            else SkipArrayBackward();
        } else if (Is(t, ZORPToken::STRING | ZORPToken::HEXASCII)) {
            if (count >= min) break;
        } else if (Is(t, ZORPToken::UNKNOWN)) {
            if (IsPsOperator(t)) CollectPsOperatorOperands(t.GetLexemeBytes());
            if (count >= min) break;
        } else if (IsValueOperator(t)) {
            CollectValueOperatorOperands(t.GetLexemeBytes());
            if (count >= min) break;
        } else if (IsValueKeyword(t) && count >= min) {
            break;
        }
    }
}

void SourceElementImpl::CollectPdf417Operands(int min, int max) {
    for (int count = 0; count < max && HasPrevious();) {
        const ZORPToken next = PeekPrevious();
        // The peek comes before the read, so that once min is reached only further arrays are
        // taken. With min = 2 and max = 4, [ a ] x y gives y, x and the array.
        if (!Is(next, ZORPToken::RIGHT_BRACKET) && count >= min) break;
        const ZORPToken t = Previous();
        RecordOperand(SourceElementScanIndexOf(t));
        ++count;
        if (Is(t, ZORPToken::RIGHT_BRACKET)) SkipArrayBackward();
    }
}

// At most two arrays are taken. After the first, the scan goes on if another array stands directly
// before it or min is not yet reached.
void SourceElementImpl::CollectQrCodeOperands(int min, int max) {
    int arrays = 0;
    for (int count = 0; count < max && HasPrevious();) {
        const ZORPToken t = Previous();
        RecordOperand(SourceElementScanIndexOf(t));
        ++count;
        if (Is(t, ZORPToken::RIGHT_BRACKET)) {
            SkipArrayBackward();
            ++arrays;
            if (arrays >= 2) break;
            if (!Is(PeekPrevious(), ZORPToken::RIGHT_BRACKET) && count >= min) break;
        }
    }
}

void SourceElementImpl::CollectDataMatrixOperands(int min, int max) {
    for (int count = 0; count < max && HasPrevious();) {
        const ZORPToken t = Previous();
        RecordOperand(SourceElementScanIndexOf(t));
        ++count;
        if (Is(t, ZORPToken::RIGHT_BRACKET)) {
            SkipArrayBackward();
        } else if (Is(t, ZORPToken::STRING | ZORPToken::HEXASCII)) {
            if (count >= min) break;
        } else if (Is(t, ZORPToken::UNKNOWN)) {
            if (IsPsOperator(t)) CollectPsOperatorOperands(t.GetLexemeBytes());
            // An UNKNOWN token may be followed by more operands, so unlike a string it ends the
            // scan only when a keyword of the preceding command comes next.
            const ZORPToken before = PeekPrevious();
            if (count >= min && before.GetType() == ZORPToken::KEYWORD && !IsValueOperator(before)) break;
        } else if (IsValueOperator(t)) {
            CollectValueOperatorOperands(t.GetLexemeBytes());
            if (count >= min) break;
        } else if (IsValueKeyword(t) && count >= min) {
            break;
        }
    }
}

// Ends when min values are found, where strings, value operators and value keywords count but
// arrays do not. If values are short, min operands followed by a preceding command's keyword also
// end it, which keeps that command's tokens out.
void SourceElementImpl::CollectUsps4cbOperands(int min, int max) {
    int values = 0;
    for (int count = 0; count < max && HasPrevious();) {
        const ZORPToken t = Previous();
        RecordOperand(SourceElementScanIndexOf(t));
        ++count;
        if (Is(t, ZORPToken::STRING | ZORPToken::HEXASCII)) {
            ++values;
        } else if (IsValueOperator(t)) {
            CollectValueOperatorOperands(t.GetLexemeBytes());
            ++values;
        } else if (IsValueKeyword(t)) {
            ++values;
        } else if (IsPsOperator(t)) {
            CollectPsOperatorOperands(t.GetLexemeBytes());
        } else if (Is(t, ZORPToken::RIGHT_BRACKET)) {
            SkipArrayBackward();
        }
        if (values >= min) break;
        const ZORPToken before = PeekPrevious();
        if (count >= min && before.GetType() == ZORPToken::KEYWORD && !IsValueOperator(before)) break;
    }
}

// Always aims at five operands; only the start of the input ends it sooner.
void SourceElementImpl::CollectCutMarkOperands() {
    for (int count = 0; count < 5 && HasPrevious();) {
        const ZORPToken t = Previous();
        RecordOperand(SourceElementScanIndexOf(t));
        ++count;
        if (IsKeyword(t, "RPEPOS")) CollectRpePosOperands();
        else if (IsPsOperator(t)) CollectPsOperatorOperands(t.GetLexemeBytes());
        else if (Is(t, ZORPToken::RIGHT_BRACKET)) SkipArrayBackward();
    }
}

// A name ends the scan from the second operand on, so /F 12 gives two operands. A name nearest the
// keyword does not end it.
void SourceElementImpl::CollectSetFontOperands() {
    for (int count = 0; count < 3 && HasPrevious();) {
        const ZORPToken t = Previous();
        RecordOperand(SourceElementScanIndexOf(t));
        ++count;
        if (count >= 2 && Is(t, ZORPToken::LITERAL | ZORPToken::UNKNOWN)) break;
    }
}

// Needs three operands with two names among them, as in /A /B 12; otherwise a fourth is read.
void SourceElementImpl::CollectIndexFontOperands() {
    int names = 0;
    for (int count = 0; count < 4 && HasPrevious();) {
        const ZORPToken t = Previous();
        RecordOperand(SourceElementScanIndexOf(t));
        ++count;
        if (Is(t, ZORPToken::LITERAL | ZORPToken::UNKNOWN)) ++names;
        if (count >= 3 && names >= 2) break;
    }
}

// With readArray an array counts as one operand and its members are kept; without it each token
// inside counts.
void SourceElementImpl::CollectTokensBack(int n, bool readArray) {
    for (int count = 0; count < n && HasPrevious(); ++count) {
        const ZORPToken t = Previous();
        RecordOperand(SourceElementScanIndexOf(t));
        if (readArray && Is(t, ZORPToken::RIGHT_BRACKET)) CollectArrayContents(false);
    }
}

// Tokens are recorded without being counted by the caller, so the whole expression is one operand.
// It ends at a value when both minimums are met, or at maxTokens. For (A) [ 1 ] (B) FORMAT, (B) is
// token 1 and value 1, the array is token 2 but no value, and (A) is token 3 and value 2.
void SourceElementImpl::CollectValueOperatorOperands(const std::string& name) {
    int minTokens = 1, maxTokens = 1, minValues = 1;
    if (name == "GETINTV") minTokens = 3, maxTokens = 3, minValues = 1;
    else if (name == "REPLACE") minTokens = 3, maxTokens = 3, minValues = 3;
    else if (name == "FORMAT") minTokens = 2, maxTokens = 3, minValues = 2;
    else if (name == "ARABIC" || name == "CODE128") minTokens = 1, maxTokens = 2, minValues = 1;
    else if (name == "CS" || name == "VSUB3") minTokens = 2, maxTokens = 2, minValues = 2;
    int t = 0, w = 0;
    while (HasPrevious()) {
        // An expression cannot reach out of a procedure.
        if (Is(PeekPrevious(), ZORPToken::LEFT_BRACE)) break;
        const ZORPToken tok = Previous();
        RecordAll(SourceElementScanIndexOf(tok));
        ++t;
        if (Is(tok, ZORPToken::STRING | ZORPToken::UNKNOWN | ZORPToken::HEXASCII)) {
            ++w;
            if ((t >= minTokens && w >= minValues) || t >= maxTokens) break;
        } else if (Is(tok, ZORPToken::KEYWORD)) {
            if (IsValueOperator(tok) || IsValueKeyword(tok)) {
                // An inner operator consumes its own operands first, and then counts as one token
                // and one value here.
                if (IsValueOperator(tok)) CollectValueOperatorOperands(tok.GetLexemeBytes());
                ++w;
                if (t >= minTokens && w >= minValues) break;
            }
            if (t >= maxTokens) break;
        } else if (Is(tok, ZORPToken::RIGHT_BRACKET)) {
            SkipArrayBackward();
            if (t >= maxTokens) break;
        } else if (Is(tok, ZORPToken::RIGHT_BRACE)) {
            SkipProcedureBackward();
            if (t >= maxTokens) break;
        } else if (t >= maxTokens) {
            break;
        }
    }
}

// The needed counts follow PostScript: cvrs takes a number, a radix and a string. For 1 2 add 3
// mul, mul takes 3 and add, and the nested call for add takes 2 and 1. An opening brace ends the
// expression, as for value operators.
void SourceElementImpl::CollectPsOperatorOperands(const std::string& name) {
    int needed = 1;
    if (name == "cvrs") needed = 3;
    else if (name == "cvs" || name == "add" || name == "sub" || name == "mul" || name == "div" || name == "mod" ||
             name == "idiv")
        needed = 2;
    for (int count = 0; count < needed && HasPrevious();) {
        if (Is(PeekPrevious(), ZORPToken::LEFT_BRACE)) break;
        const ZORPToken t = Previous();
        RecordAll(SourceElementScanIndexOf(t));
        ++count;
        if (IsPsOperator(t)) CollectPsOperatorOperands(t.GetLexemeBytes());
        else if (Is(t, ZORPToken::RIGHT_BRACE)) SkipProcedureBackward();
        else if (Is(t, ZORPToken::RIGHT_BRACKET)) SkipArrayBackward();
    }
}

void SourceElementImpl::CollectRpePosOperands() {
    for (int i = 0; i < 3 && HasPrevious(); ++i) RecordAll(SourceElementScanIndexOf(Previous()));
}

// Expects the closing bracket to have been read already, hence depth 1 at the start. For [ 1 [ 2 ]
// 3 ] the depth goes to 2 at the inner closing, back to 1 at its opening and to 0 at the outer
// one. Without an opening the walk ends at the start of the input.
void SourceElementImpl::SkipArrayBackward() {
    for (long depth = 1; depth > 0 && HasPrevious();) {
        const ZORPToken t = Previous();
        RecordAll(SourceElementScanIndexOf(t));
        if (Is(t, ZORPToken::RIGHT_BRACKET)) ++depth;
        else if (Is(t, ZORPToken::LEFT_BRACKET)) --depth;
    }
}

void SourceElementImpl::SkipProcedureBackward() {
    for (long depth = 1; depth > 0 && HasPrevious();) {
        const ZORPToken t = Previous();
        RecordAll(SourceElementScanIndexOf(t));
        if (Is(t, ZORPToken::RIGHT_BRACE)) ++depth;
        else if (Is(t, ZORPToken::LEFT_BRACE)) --depth;
    }
}

// Members are stored in backward order and brackets are not among them. For [ a [ b ] c ] they are
// c and a, or c, b and a with recordNested.
void SourceElementImpl::CollectArrayContents(bool recordNested) {
    long depth = 1;
    long skipFrom = 0;  // depth of a nested array being skipped, 0 for none
    while (depth > 0 && HasPrevious()) {
        const ZORPToken t = Previous();
        const long index = SourceElementScanIndexOf(t);
        RecordAll(index);
        if (Is(t, ZORPToken::RIGHT_BRACKET)) {
            ++depth;
            if (!recordNested && skipFrom == 0) skipFrom = depth;
        } else if (Is(t, ZORPToken::LEFT_BRACKET)) {
            // Compared before depth is lowered, because skipFrom holds the depth inside the
            // skipped array. Arrays nested deeper do not match, so skipping lasts until the
            // outermost skipped one opens.
            if (skipFrom == depth) skipFrom = 0;
            --depth;
        } else if (skipFrom == 0) {
            RecordMember(index);
            if (IsKeyword(t, "RPEPOS")) CollectRpePosOperands();
        }
    }
}
