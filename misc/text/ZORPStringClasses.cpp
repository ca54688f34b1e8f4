/*
 * Splits strings into tokens and keeps small string collections. The tokenizer holds its text and
 * a read position: NextToken moves the position and empties the text after the last token,
 * LookAheadNextToken shows what would come next, and SetString starts again. StackString hands
 * back its newest entry first. MapString keeps keys and values in two arrays in which equal
 * indexes belong together.
 */
#include "ZORPStringClasses.h"

FastStringTokenizer::FastStringTokenizer() : m_returnDelimiters(false), m_position(0) {}

FastStringTokenizer::FastStringTokenizer(const wxString& string, const wxString& delimiters, bool returnDelimiters)
    : m_string(string), m_delimiters(delimiters), m_returnDelimiters(returnDelimiters), m_position(0) {}

// The position is copied too, so the copy goes on at the same token as the original.
FastStringTokenizer::FastStringTokenizer(const FastStringTokenizer& other)
    : wxObject(other),
      m_string(other.m_string),
      m_delimiters(other.m_delimiters),
      m_returnDelimiters(other.m_returnDelimiters),
      m_position(other.m_position) {}

FastStringTokenizer& FastStringTokenizer::operator=(const FastStringTokenizer& other) {
    m_string = other.m_string;
    m_delimiters = other.m_delimiters;
    m_returnDelimiters = other.m_returnDelimiters;
    m_position = other.m_position;
    return *this;
}

FastStringTokenizer::~FastStringTokenizer() = default;

// Searches from m_position and not from the start; the result is an index into the whole string,
// or -1 when no delimiter follows.
long FastStringTokenizer::FindDelims(const wxString& string, const wxString& delimiters) {
    size_t length = string.length();
    for (size_t i = m_position; i < length; ++i)
        if (delimiters.Find(string[i]) != wxNOT_FOUND) return static_cast<long>(i);
    return -1;
}

void FastStringTokenizer::EatLeadingDelims() {
    while (m_position < m_string.length() && m_delimiters.Find(m_string[m_position]) != wxNOT_FOUND) ++m_position;
}

bool FastStringTokenizer::HasMoreToken() {
    return !m_string.empty() && m_position < m_string.length();
}

wxString FastStringTokenizer::NextToken() {
    if (m_string.empty()) return wxString();
    if (!m_returnDelimiters) EatLeadingDelims();
    long d = FindDelims(m_string, m_delimiters);
    if (d < 0) {
        wxString token = m_position < m_string.length() ? m_string.Mid(m_position) : wxString();
        // No delimiter is left, so this was the last token. Emptying the text makes HasMoreToken
        // false and further calls return an empty text.
        m_string.clear();
        m_position = 0;
        return token;
    }
    size_t delim = static_cast<size_t>(d);
    if (!m_returnDelimiters) {
        wxString token = m_string.Mid(m_position, delim - m_position);
        // Steps over the delimiter, which is not wanted as a token.
        m_position = delim + 1;
        return token;
    }
    // With delimiters returned, "a;b" gives "a", ";" and "b": the first call stops at the
    // delimiter, and the next finds it right at the position and returns it alone.
    if (delim == m_position) {
        m_position = delim + 1;
        return wxString(m_string[delim]);
    }
    wxString token = m_string.Mid(m_position, delim - m_position);
    m_position = delim;
    return token;
}

// Makes the same choice as NextToken without consuming the token. It may still skip leading
// delimiters, which NextToken would skip as well.
wxString FastStringTokenizer::LookAheadNextToken() {
    if (m_string.empty()) return wxString();
    if (!m_returnDelimiters) EatLeadingDelims();
    long d = FindDelims(m_string, m_delimiters);
    if (d < 0) return m_position < m_string.length() ? m_string.Mid(m_position) : wxString();
    size_t delim = static_cast<size_t>(d);
    if (m_returnDelimiters && delim == m_position) return wxString(m_string[delim]);
    return m_string.Mid(m_position, delim - m_position);
}

int FastStringTokenizer::CountTokens() {
    // Reading the tokens can use up the string, so it is saved and put back. The count covers the
    // text from its beginning, and reading starts over afterwards, however far it had come.
    wxString saved = m_string;
    m_position = 0;
    int count = 0;
    while (HasMoreToken()) {
        GetNextToken();
        ++count;
    }
    m_string = saved;
    m_position = 0;
    return count;
}

void FastStringTokenizer::SetString(const wxString& string, const wxString& delimiters, bool returnDelimiters) {
    m_string = string;
    m_delimiters = delimiters;
    m_returnDelimiters = returnDelimiters;
    // A new string is read from its beginning; an old position could lie past
    // its end or in the middle of a token.
    m_position = 0;
}

wxString StackString::Pop() {
    // An empty stack gives an empty text, which looks the same as a stored empty entry.
    if (m_items.IsEmpty()) return wxString();
    wxString top = m_items.Last();
    m_items.RemoveAt(m_items.GetCount() - 1);
    return top;
}

int MapString::Find(const wxString& key) const {
    for (size_t i = 0; i < m_keys.GetCount(); ++i)
        if (m_keys[i] == key) return static_cast<int>(i);
    return -1;
}

void MapString::Add(const wxString& key, const wxString& value) {
    // Removing first keeps each key unique and moves a changed key to the end. Together with the
    // next test it also means that adding an empty value deletes the key.
    Remove(key);
    if (value.empty()) return;
    m_keys.Add(key);
    m_values.Add(value);
}

wxString MapString::Value(const wxString& key) const {
    int i = Find(key);
    return i < 0 ? wxString() : m_values[i];
}

void MapString::Item(wxString& key, wxString& value, unsigned int index) const {
    // An index past the end clears both outputs, so no old values remain in them.
    if (index >= m_keys.GetCount()) {
        key.clear();
        value.clear();
        return;
    }
    key = m_keys[index];
    value = m_values[index];
}

void MapString::Remove(const wxString& key) {
    int i = Find(key);
    if (i < 0) return;
    // Both arrays lose the same index; otherwise the later keys would point to the wrong values.
    m_keys.RemoveAt(i);
    m_values.RemoveAt(i);
}
