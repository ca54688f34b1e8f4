// Syntax colouring of one display row of ZORP source: runs of token classes.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

// Token classes of a run.
enum {
    SP_PLAIN = 0,
    SP_COMMAND = 1,
    SP_OPERAND = 2,
    SP_COMMENT = 3,
    SP_DSC_COMMENT = 4,
    SP_STRING = 5,
    SP_OPEN_STRING = 6
};

struct KeywordEntry {
    char name[24];
    int32_t keywordClass;
};

extern const KeywordEntry gSourceKeywords[];
extern const unsigned gSourceKeywordCount;

// A run: the class in the high 16 bits, the length in the low 16 bits.
inline unsigned SourceRunClass(uint32_t run) { return run >> 16; }
inline unsigned SourceRunLength(uint32_t run) { return run & 0xFFFF; }

class SourcePainter {
public:
    explicit SourcePainter(bool keepText = true);
    virtual ~SourcePainter();

    // Appends the runs of text[0 .. length). A stretch longer than a run's
    // length field allows is given as several runs of the same class.
    virtual void Tokenize(const char16_t* text, unsigned length);
    virtual void SetStartingState(unsigned char first, unsigned char second);
    virtual void Reset(bool keepText);
    // The runs as "<class:length>" items (diagnostics).
    virtual wxString ToTaggedText() const;
    virtual const std::vector<uint32_t>& Runs() const { return m_runs; }

    static int LookupKeywordClass(const char16_t* first, const char16_t* last);
    static bool IsWordChar(char16_t c);
    static void BuildKeywordTable();

private:
    void Emit(unsigned cls, unsigned length);

    wxString m_text;
    std::vector<uint32_t> m_runs;
    bool m_keepText;
    unsigned char m_state[2] = {0, 0};
};
