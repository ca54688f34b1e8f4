// The language scanner: cuts a byte text into tokens in one pass. Each scan
// has its own state, so scans on different threads do not meet.
#pragma once

#include <cstddef>

namespace zorplex {

struct ScanToken {
    unsigned int type;  // one ZORPToken kind
    size_t start;       // first byte
    size_t end;         // one past the last byte; the lexeme is [start, end)
                        // except for NUL_BYTE, whose lexeme is empty
};

class Scanner {
public:
    Scanner(const char* data, size_t length);

    // The next token, or false at the end of the text.
    bool Next(ScanToken& token);

    // Where the next token starts, and whether the scan stands at a line
    // start there (in the state it begins in).
    size_t Position() const { return m_pos; }
    bool AtLineStart() const { return m_lineStart; }
    // From a line start, passes over the line up to and including its line
    // feed when no token of it can reach past that: no comment, hexadecimal
    // or ASCII85 string, NUL byte or marker line, every string closed on
    // the line. Next then goes on as if it had cut the line's tokens itself.
    // False, with nothing passed, when the line does not qualify or the scan
    // does not stand at a line start.
    bool SkipPlainLine();

    // Builds the shared tables; called once before the first scan (also done
    // lazily, thread-safe).
    static void Prepare();

private:
    size_t ScanName(size_t p, unsigned int& type);

    const unsigned char* m_data;
    size_t m_length;
    size_t m_pos;
    bool m_lineStart;
    // End of a run of open guillemets from which no name can be matched: a
    // start inside it fails the same way, so it is not tried again.
    size_t m_noNameUntil;
};

// Whether the word is one of the language's keywords.
bool IsZORPKeyword(const char* word, size_t length);

}  // namespace zorplex
