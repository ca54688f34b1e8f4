// Character-wise string functions over a character array (one wxArrayString
// entry per character, as MBCS_Tokenizer::GetStringArray makes it) and a
// delimiter tokenizer that never splits a multi-byte character. A trail byte
// equal to a backslash, slash or delimiter is never taken for one.
#pragma once

#include "MBCSTokenizer.h"

#include <wx/arrstr.h>
#include <wx/string.h>

// Copies entries first..last (last -1: to the end); the destination is emptied
// first and stays empty when the range is not inside the array.
void ArrayStringCopy(wxArrayString& destination, const wxArrayString& chars, long first, long last = -1);
void ArrayStringCopy(wxString& destination, const wxArrayString& chars, long first, long last = -1);
// Removes entries first..last (last -1: to the end) when the range is inside.
void ArrayStringRemove(wxArrayString& chars, long first, long last = -1);
wxString ArrayStringGetString(const wxArrayString& chars);

long MBCS_StringGetCharCount(const wxArrayString& chars);
long MBCS_StringGetByteCount(const wxArrayString& chars);
long MBCS_StringGetCharIndex(const wxArrayString& chars, long byteIndex);
long MBCS_StringGetByteIndex(const wxArrayString& chars, long charIndex, bool end = false);

// The last character (texts are cut with the system code page's encoding).
wxString MBCS_StringGetLastChar(const wxString& text);
wxString MBCS_StringGetLastChar(const wxArrayString& chars);

// The bytes before / after the last character equal to ch or character.
wxString MBCS_GetStringBeforeLast(const wxString& text, char ch);
wxString MBCS_GetStringAfterLast(const wxString& text, char ch);
wxString MBCS_GetStringBeforeLast(const wxArrayString& chars, const wxString& character);
wxString MBCS_GetStringAfterLast(const wxArrayString& chars, const wxString& character);

long MBCS_StringFindFreq(const wxArrayString& chars, const wxString& character);
long MBCS_StringFindFreq(const wxArrayString& chars, char ch);
long MBCS_StringFindFirstOf(const wxArrayString& chars, const wxArrayString& set, long start = 0);
long MBCS_StringFindFirstOf(const wxArrayString& chars, const wxString& set, long start = 0);
long MBCS_StringFind(const wxArrayString& chars, const wxString& character, long start = 0);
long MBCS_StringFind(const wxArrayString& chars, char ch, long start = 0);
// start -1: from the last entry.
long MBCS_StringRFind(const wxArrayString& chars, const wxString& character, long start = -1);
long MBCS_StringRFind(const wxArrayString& chars, char ch, long start = -1);

// Replaces the first entry equal to old by newChar (removes it when newChar is
// empty or NUL); false when there is none.
bool MBCS_StringReplace(wxArrayString& chars, const wxString& old, const wxString& newChar);
bool MBCS_StringReplace(wxArrayString& chars, const wxString& old, char newChar);
bool MBCS_StringReplace(wxArrayString& chars, char old, const wxString& newChar);
bool MBCS_StringReplace(wxArrayString& chars, char old, char newChar);
// Replaces every such entry; returns the number of replacements.
long MBCS_StringReplaceAll(wxArrayString& chars, const wxString& old, const wxString& newChar);
long MBCS_StringReplaceAll(wxArrayString& chars, const wxString& old, char newChar);
long MBCS_StringReplaceAll(wxArrayString& chars, char old, const wxString& newChar);
long MBCS_StringReplaceAll(wxArrayString& chars, char old, char newChar);

// One byte as a one-character byte string (no locale conversion).
wxString MBCS_ByteString(char ch);

// Delimiter tokenizer over characters: a character is a delimiter when it is
// exactly one byte and that byte is in the delimiters.
class MBCStringTokenizer : public MBCS_Tokenizer {
public:
    MBCStringTokenizer();
    MBCStringTokenizer(const wxString& text, const wxString& delimiters, bool returnDelimiters = false);
    MBCStringTokenizer(const wxString& text, long encoding, const wxString& delimiters, bool returnDelimiters = false);
    MBCStringTokenizer(const wxString* text, const wxString& delimiters, bool returnDelimiters = false);
    MBCStringTokenizer(const wxString* text, long encoding, const wxString& delimiters, bool returnDelimiters = false);

    void SetString(const wxString& text, const wxString& delimiters, bool returnDelimiters = false);
    void SetString(const wxString& text, long encoding, const wxString& delimiters, bool returnDelimiters = false);
    void SetString(const wxString* text, const wxString& delimiters, bool returnDelimiters = false);
    void SetString(const wxString* text, long encoding, const wxString& delimiters, bool returnDelimiters = false);

    wxString GetString() const { return m_string; }
    wxArrayString GetStringArray() const { return m_chars; }
    bool HasMoreTokens() const;
    wxArrayString GetNextToken();
    wxString GetNextTokenString();
    wxArrayString LookAheadNextToken();
    wxString LookAheadNextTokenString();
    long CountTokens();

private:
    bool IsDelimiter(long index) const;
    wxArrayString NextToken(bool consume);

    wxString m_string;
    wxString m_delimiters;
    wxArrayString m_chars;
    long m_stringEncoding = MBCS_ENC_SYSTEM;
    bool m_returnDelimiters = false;
    long m_position = 0;
};
