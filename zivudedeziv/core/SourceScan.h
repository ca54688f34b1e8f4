// The tokens of a ZORP text around one place, exactly as a lex of the whole
// text cuts them, found by scanning forward from the start without building
// tokens. A string or a comment can span lines, so no line start is safe to
// lex from unless the scan has passed it: the scan also notes the points
// where a lex of a part of the text starts in the state the whole lex has
// there.
#pragma once

#include "ZORPScanner.h"

#include <wx/string.h>

#include <string>

class SourceScan {
public:
    // Scans the text's bytes (TextBytes); restart points are noted up to
    // `restartLimit`.
    SourceScan(std::string bytes, size_t restartLimit);

    // The text's bytes as ZORPLexBytes makes them (one per wxChar); a large
    // text is narrowed in parts at once.
    static std::string TextBytes(const wxString& text);
    SourceScan(const SourceScan&) = delete;
    SourceScan& operator=(const SourceScan&) = delete;

    // The token holding byte `at`; false past the end. Look-ups go forward:
    // one token before the last one found is kept, an earlier one is scanned
    // for from the start again.
    bool TokenAt(size_t at, zorplex::ScanToken& token);
    // Scans on to the end of the first token that ends at or after `at`;
    // returns that end (the text's length past it).
    size_t TokenEndAfter(size_t at);
    // The last token start up to the restart limit, among those scanned, at
    // which a lex of the text from there on gives the whole lex's tokens: a
    // start of the text or of a line (0 when none).
    size_t Restart() const { return m_restart; }

    const std::string& Bytes() const { return m_bytes; }
    wxString Lexeme(const zorplex::ScanToken& token) const;

private:
    void Rewind();
    bool Advance();
    // Passes over whole lines before `at` that the scanner can pass over
    // without cutting them (their first tokens noted as restart points).
    void SkipLinesBefore(size_t at);

    std::string m_bytes;
    zorplex::Scanner m_scanner;
    zorplex::ScanToken m_current{0, 0, 0}, m_previous{0, 0, 0};
    bool m_hasCurrent = false, m_hasPrevious = false;
    // Where the scanner stands: tokens before it were cut or passed over.
    size_t m_scanned = 0;
    // Whether the whole lex stands at a line start after the current token.
    bool m_lineStart = true;
    size_t m_restartLimit;
    size_t m_restart = 0;
};
