// MBCS_Tokenizer: a character view of a byte text in a multi-byte encoding
// (character count, character <-> byte position mapping, one string per
// character, the PostScript string forms) and encoding detection.
#pragma once

#include "MBCSCodePage.h"
#include "MBCSToken.h"

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/string.h>

#include <vector>

// Tally of detection results: per encoding the accumulated multi-byte count.
class MBCS_EncodingMatchArray {
public:
    MBCS_EncodingMatchArray() = default;

    // Adds count to the encoding's entry (appending it on its first hit), sets
    // the total to the given one and returns the encoding's accumulated count.
    long AddEntry(long encoding, long count, long total);
    long AddEntry(const wxArrayInt& entry);
    // The same, also recording how many bytes the multi-byte characters
    // covered (ranks encodings under which the text is valid).
    long AddEntry(long encoding, long count, long total, long coveredBytes);
    // Marks the encoding as not valid for the text (it cut some byte of it as
    // an invalid byte); such encodings lose against valid ones.
    void MarkInvalid(long encoding);
    bool IsInvalid(long encoding) const;
    // result = (encoding, count, percentage); 8192 when no entry reaches minCount.
    void GetTopEncodingMatchFound(wxArrayInt& result, long minCount);

    long GetTotal() const { return m_total; }

private:
    long m_total = 0;
    wxArrayInt m_encodings;
    wxArrayInt m_counts;
    std::vector<long> m_characters;  // per entry: characters of its hit lines
    std::vector<long> m_covered;     // per entry: bytes of its multi-byte characters
    std::vector<long> m_invalid;
};

// Byte-wise delimiter tokenizer (no knowledge of encodings).
class MyFastStringTokenizer {
public:
    MyFastStringTokenizer() = default;
    MyFastStringTokenizer(const wxString& text, const wxString& delimiters, bool returnDelimiters = false);

    void Init(const wxString& text, const wxString& delimiters, bool returnDelimiters = false);
    void SetString(const wxString& text, const wxString& delimiters, bool returnDelimiters = false);
    wxString GetString() const { return m_text; }
    bool HasMoreTokens() const;
    wxString GetNextToken();
    wxString LookAheadNextToken();
    long CountTokens();

private:
    bool IsDelimiter(wxChar c) const;
    wxString NextToken(bool consume);

    wxString m_text;
    wxString m_delimiters;
    bool m_returnDelimiters = false;
    unsigned long m_position = 0;
};

class MBCS_Tokenizer {
public:
    MBCS_Tokenizer();
    MBCS_Tokenizer(const wxString& text, long encoding = MBCS_ENC_SYSTEM, long typeMask = -1);
    MBCS_Tokenizer(const wxString* text, long encoding = MBCS_ENC_SYSTEM, long typeMask = -1);

    void SetString(const wxString& text, long encoding = MBCS_ENC_SYSTEM, long typeMask = -1);
    void SetString(const wxString* text, long encoding = MBCS_ENC_SYSTEM, long typeMask = -1);

    long GetCharEncodingType() const { return m_encoding; }
    long GetCharCount() const;
    long GetTokenCount() const { return GetCharCount(); }
    long GetMaxBytePosition() const;
    long GetByteCount() const { return GetMaxBytePosition() + 1; }

    // Byte position of a character (its last byte with end); -1 out of range.
    long GetBytePosition(long charIndex, bool end = false) const;
    long GetByteIndex(long charIndex, bool end = false) const { return GetBytePosition(charIndex, end); }
    // Index of the character holding a byte position; -1 out of range. The
    // position just after the text maps to the last character.
    long GetTokenIndex(long bytePos) const;
    long GetCharIndex(long bytePos) const { return GetTokenIndex(bytePos); }
    long GetCharPosition(long bytePos) const { return GetTokenIndex(bytePos); }

    MBCSToken GetToken(long index) const;
    bool HasMoreTokens() const;
    MBCSToken GetNextToken();
    MBCSToken GetLastToken() const;
    wxArrayString GetStringArray();

    // Whether the text can go into a PostScript string as it is (every
    // backslash trail byte is followed by an escaping backslash).
    bool Is_PSF();
    // The text prepared for a PostScript string literal: backslash trail bytes
    // escaped (as "\/" with slashForm, else "\\"), with escapeParentheses
    // unescaped "(" and ")" escaped.
    wxString Get_PSF_String(bool slashForm = false, bool escapeParentheses = false);
    // The text as it reads in a text window (escapes of trail bytes removed
    // from the joined three-byte characters).
    wxString Get_TWF_String();
    wxString RemoveAllEscapeChars();

    // Detects the encoding of a text: (encoding, multi-byte count, percentage).
    wxArrayInt DetectCharEncodingType(const wxString& text, long maxLines = 500,
                                      long linesAfterHit = 100, long decisiveCount = 100);

    const wxString& GetText() const { return m_text; }

protected:
    void FillTokenArray();

private:
    void Init(const wxString& text, long encoding, long typeMask);
    bool IsSingleByteMode() const;
    bool TryEncoding(const wxString& line, long encoding, MBCS_EncodingMatchArray& tally, bool& hit,
                     long decisiveCount, bool& decided);

    bool IsUTF8_EncodingType(const wxString& line, MBCS_EncodingMatchArray& tally, bool& hit, long decisive, bool& decided);
    bool IsSJIS_EncodingType(const wxString& line, MBCS_EncodingMatchArray& tally, bool& hit, long decisive, bool& decided);
    bool IsEUC_JP_EncodingType(const wxString& line, MBCS_EncodingMatchArray& tally, bool& hit, long decisive, bool& decided);
    bool IsBIG5_EncodingType(const wxString& line, MBCS_EncodingMatchArray& tally, bool& hit, long decisive, bool& decided);
    bool IsBIG5_PLUS_EncodingType(const wxString& line, MBCS_EncodingMatchArray& tally, bool& hit, long decisive, bool& decided);
    bool IsGBK_EncodingType(const wxString& line, MBCS_EncodingMatchArray& tally, bool& hit, long decisive, bool& decided);
    bool IsGB18030_EncodingType(const wxString& line, MBCS_EncodingMatchArray& tally, bool& hit, long decisive, bool& decided);
    bool IsEUC_CN_EncodingType(const wxString& line, MBCS_EncodingMatchArray& tally, bool& hit, long decisive, bool& decided);
    bool IsEUC_TW_EncodingType(const wxString& line, MBCS_EncodingMatchArray& tally, bool& hit, long decisive, bool& decided);
    bool IsJOHAB_EncodingType(const wxString& line, MBCS_EncodingMatchArray& tally, bool& hit, long decisive, bool& decided);
    bool IsUHC_EncodingType(const wxString& line, MBCS_EncodingMatchArray& tally, bool& hit, long decisive, bool& decided);
    bool IsEUC_KR_EncodingType(const wxString& line, MBCS_EncodingMatchArray& tally, bool& hit, long decisive, bool& decided);

    long m_cursor = 0;
    long m_charCount = 0;
    long m_byteCount = 0;
    wxString m_text;
    wxArrayString m_charStrings;
    RawArrayOfMBCSTokens m_tokens;
    long m_typeMask = -1;
    long m_encoding = 0;
    wxString m_stringForm;
    wxString m_textForm;
    bool m_stringFormReady = false;
    bool m_textFormReady = false;
    bool m_charStringsReady = false;
    wxArrayInt m_detection;
    // Arguments the cached string form was built with; a single-byte fill
    // caches the text for every argument.
    bool m_stringFormAnyArgs = false;
    bool m_stringFormSlash = false;
    bool m_stringFormParens = false;
    // Byte position -> character lookups: for every block of 256 bytes the
    // index of the first character reaching into it, built on first use.
    mutable std::vector<long> m_blockIndex;
    mutable bool m_blockIndexReady = false;
};
