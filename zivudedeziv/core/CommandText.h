// Text routines of the ZivudEdeziv: a delimiter tokenizer, line splitting,
// blank padding, the keyword finder and the position tests of the context
// rules. Positions are character positions in the text given.
#pragma once

#include <wx/arrstr.h>
#include <wx/object.h>
#include <wx/string.h>

class MyStringTokenizer : public wxObject {
public:
    MyStringTokenizer();
    MyStringTokenizer(const wxString& text, const wxString& delimiters, bool returnDelimiters);
    ~MyStringTokenizer() override;

    void SetString(const wxString& text, const wxString& delimiters, bool returnDelimiters);
    bool HasMoreToken() const;
    bool HasMoreTokens() const { return HasMoreToken(); }
    wxString NextToken();
    wxString GetNextToken() { return NextToken(); }
    long FindDelims(const wxString& str, const wxString& delims) const;
    void EatLeadingDelims();

private:
    wxString m_string;
    wxString m_delimiters;
    bool m_returnDelimiters;
    int m_pos;
};

// Pieces of text between runs of CR and LF, appended to lines; the number added.
int SplitLines(const wxString& text, wxArrayString& lines);
// Blanks for width minus the text's length; at least one.
wxString PadBlanks(int width, const wxString& text);
// Names of entries, one per line: "(...)" up to its ")" (or first blank),
// otherwise the first word without a leading "/".
void AppendEntryNames(wxString& names, const wxArrayString& entries);

// The first occurrence of word at or after start that stands as a whole word
// outside comments and open literal strings; -1 when there is none.
int FindKeywordForward(const wxString& word, const wxString& text, int start);
// The last such occurrence that ends before start; -1 when there is none.
int FindKeywordBackward(const wxString& word, const wxString& text, int start);

bool IsInsideBlockBefore(wxString keyword, const wxString& text, int position);
bool IsInsideTagAction(const wxString& text, int position);
bool IsInsideProcBeforeNext(wxString keyword, const wxString& text, int position);
// Asks before a page-marking command goes into a QMFRESDEF definition; false
// when the user declines.
bool ConfirmPageMarkingInsert(const wxString& text, int position);

// A message box without a parent, shown through ShowModal; returns the
// toolkit's button id. Without a GUI application it shows nothing and answers
// No (Yes/No boxes) or OK.
int ZivudEdezivMessageBox(const wxString& text, const wxString& caption, long style);
