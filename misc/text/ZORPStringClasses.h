// Small string classes: a delimiter tokenizer over a byte string that can
// return the delimiters as tokens, a stack of strings and an insertion-ordered
// string map.
#pragma once

#include <wx/arrstr.h>
#include <wx/object.h>
#include <wx/string.h>

class FastStringTokenizer : public wxObject {
public:
    FastStringTokenizer();
    FastStringTokenizer(const wxString& string, const wxString& delimiters, bool returnDelimiters);
    FastStringTokenizer(const FastStringTokenizer& other);
    FastStringTokenizer& operator=(const FastStringTokenizer& other);
    ~FastStringTokenizer() override;

    bool HasMoreToken();
    bool HasMoreTokens() { return HasMoreToken(); }
    wxString NextToken();
    wxString GetNextToken() { return NextToken(); }
    // The token NextToken would return, without consuming it (leading
    // delimiters are skipped, though, when delimiters are not returned).
    wxString LookAheadNextToken();
    // Number of tokens of the whole string; restarts reading at the beginning.
    int CountTokens();
    // Replaces string, delimiters and flag and restarts reading at the beginning.
    void SetString(const wxString& string, const wxString& delimiters, bool returnDelimiters);

protected:
    // Index of the first delimiter at or after the read position, -1 if none.
    long FindDelims(const wxString& string, const wxString& delimiters);
    void EatLeadingDelims();

private:
    wxString m_string;
    wxString m_delimiters;
    bool m_returnDelimiters;
    size_t m_position;
};

class StackString {
public:
    virtual ~StackString() = default;
    void Push(const wxString& s) { m_items.Add(s); }
    // The last string pushed, removed; empty when the stack is empty.
    wxString Pop();
    bool IsEmpty() const { return m_items.IsEmpty(); }

private:
    wxArrayString m_items;
};

class MapString {
public:
    virtual ~MapString() = default;
    // Removes the key if present, then appends (key, value) unless value is
    // empty: adding an empty value removes the key, re-adding moves it last.
    void Add(const wxString& key, const wxString& value);
    unsigned int GetCount() const { return static_cast<unsigned int>(m_keys.GetCount()); }
    // The key's value, empty when absent.
    wxString Value(const wxString& key) const;
    // Copies the entry at the index; empties both for an index out of range.
    void Item(wxString& key, wxString& value, unsigned int index) const;
    void Remove(const wxString& key);
    void Empty() {
        m_keys.Empty();
        m_values.Empty();
    }

private:
    int Find(const wxString& key) const;

    wxArrayString m_keys;
    wxArrayString m_values;
};
