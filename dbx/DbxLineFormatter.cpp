/*
 * Turns the column names or one row of fetched cells into a line of bytes, appended to a string
 * the caller owns. AppendRow hands each cell to AppendCell, which picks a route: raw UTF-8 bytes
 * through AppendRawField, a value formatted into m_scratch through AppendFormatted, or a wxString
 * through AppendField. The first two hand over to AppendField when they meet bytes they do not
 * settle themselves, so encoding into the file's code page happens there alone. A field reaches
 * the line only after its checks have passed, and the first failure stops the line.
 */
#include "DbxLineFormatter.h"

#include "DBExtractImpl.h"
#include "DbxDataFile.h"
#include "DbxText.h"
#include "text/ZORPPsprintf.h"

#include <cstdint>
#include <cstring>

using dbx::Tr;

namespace {

const char kLineEnd[] = "\r\n";

// Whether any of the eight bytes of w is c.
inline bool HasByte(uint64_t w, unsigned char c) {
    // The product repeats c in all eight bytes, so the XOR turns a matching byte into zero. For c
    // = 0x22 the mask is 0x2222222222222222.
    const uint64_t v = w ^ (0x0101010101010101ull * c);
    // Subtracting one from a zero byte sets its top bit, and ~v drops the bytes whose top bit was
    // set before, so the result is non-zero only when some byte of v is zero.
    return ((v - 0x0101010101010101ull) & ~v & 0x8080808080808080ull) != 0;
}

// How many leading bytes are printable-ish ASCII that need no look: no byte
// at or above 0x80, and no CR, LF, NUL or quote; in steps of eight.
size_t PlainPrefix(const char* bytes, size_t length) {
    size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        uint64_t w;
        std::memcpy(&w, bytes + i, 8);
        if ((w & 0x8080808080808080ull) || HasByte(w, '\r') || HasByte(w, '\n') || HasByte(w, 0) ||
            HasByte(w, '"') || HasByte(w, '\''))
            break;
    }
    // A multiple of eight: 20 plain bytes give 16, and the caller looks at the last four itself.
    return i;
}

}  // namespace

// The spec, columns and format are kept as pointers and must outlive the formatter and its copies.
// m_passThrough is settled once here, from the source code page at this moment.
DbxLineFormatter::DbxLineFormatter(const DbxDataFileSpec& spec, ArrayColumns& columns, DbxFormat& format,
                                   long codePage, const std::string& delimiter)
    : m_spec(&spec),
      m_columns(&columns),
      m_format(&format),
      m_codePage(codePage),
      m_delimiter(delimiter),
      m_passThrough(codePage == 65001 && format.GetSourceCodePage() == 65001) {}

// The copy points to the same spec, columns and format, but has its own m_scratch and message
// texts.
DbxLineFormatter DbxLineFormatter::QuietCopy() const {
    DbxLineFormatter copy(*m_spec, *m_columns, *m_format, m_codePage, m_delimiter);
    copy.m_quiet = true;
    return copy;
}

wxString DbxLineFormatter::QuoteDataValue(const wxString& text) {
    const wxString quote = text.find('"') == wxString::npos ? "\"" : "'";
    return quote + text + quote;
}

// Returns false in every case, so that a failed check can return its result directly.
bool DbxLineFormatter::FailField(const wxString& reason, size_t column, long row) {
    if (m_quiet) return false;
    const wxString name = column < m_columns->GetCount() ? (*m_columns)[column].m_name : wxString();
    const wxString where = row == 0 ? Tr("the column names") : wxString::Format(Tr("row %ld"), row);
    psprintf(m_message, Tr("The value of column '%1$s' in %2$s cannot be written: %3$s"), name, where, reason);
    m_reason = m_message;
    return false;
}

// Checks nothing itself: its callers have already ruled out CR, LF, NUL and, with quoting on, a
// mix of both quote characters. doubleQuote switches the enclosing quotes to apostrophes, so 5" is
// written as '5"'.
void DbxLineFormatter::AppendPlain(const char* bytes, size_t length, bool doubleQuote, size_t column,
                                   std::string& line) const {
    if (column > 0) line += m_delimiter;
    if (m_spec->quoteValues) line += doubleQuote ? '\'' : '"';
    line.append(bytes, length);
    if (m_spec->quoteValues) line += doubleQuote ? '\'' : '"';
}

bool DbxLineFormatter::AppendField(const wxString& field, size_t column, long row, std::string& line) {
    // Printable ASCII is the same byte in every code page of the file: the
    // common case (numbers, dates) needs no conversion.
    bool ascii = true, doubleQuote = false, apostrophe = false;
    for (const wxUniChar c : field) {
        const wxUniChar::value_type v = c.GetValue();
        if (v >= 0x80 || v < 0x20) {
            ascii = false;
            break;
        }
        doubleQuote |= v == '"';
        apostrophe |= v == '\'';
    }
    // With quoting on, a field that holds both quote characters skips this path and is refused by
    // the check further down.
    if (ascii && !(m_spec->quoteValues && doubleQuote && apostrophe)) {
        if (column > 0) line += m_delimiter;
        const char quote = doubleQuote ? '\'' : '"';
        if (m_spec->quoteValues) line += quote;
        for (const wxUniChar c : field) line += char(c.GetValue());
        if (m_spec->quoteValues) line += quote;
        return true;
    }
    // CR LF ends a row, and quotes do not escape anything, so a break inside a field would look
    // like the end of its line.
    if (field.find_first_of("\r\n") != wxString::npos) return FailField(Tr("it holds a line break"), column, row);
    if (field.find(wxUniChar(0)) != wxString::npos) return FailField(Tr("it holds a NUL character"), column, row);
    if (m_spec->quoteValues && field.find('"') != wxString::npos && field.find('\'') != wxString::npos)
        return FailField(Tr("it holds both quote characters"), column, row);
    // The quotes go on before the conversion and are encoded with the text, while the delimiter is
    // appended as the bytes it was given in.
    std::string bytes;
    if (!DbxEncodeText(m_spec->quoteValues ? QuoteDataValue(field) : field, m_codePage, bytes)) {
        wxString reason;
        psprintf(reason, Tr("code page %1$ld cannot hold its text"), m_codePage);
        return FailField(reason, column, row);
    }
    if (column > 0) line += m_delimiter;
    line += bytes;
    return true;
}

bool DbxLineFormatter::AppendRawField(const char* bytes, size_t length, size_t column, long row,
                                      std::string& line) {
    bool doubleQuote = false, apostrophe = false;
    // PlainPrefix stops ahead of any block with a quote in it, so both flags can start as false
    // without missing one.
    for (size_t i = PlainPrefix(bytes, length); i < length;) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            // Checked as the formatted path checks them.
            if (c == '\r' || c == '\n' || c == 0) {
                // Nothing has been appended yet, so AppendField can take the value again from its
                // first byte.
                return AppendField(DbxDecodeText(bytes, length, 65001), column, row, line);
            }
            doubleQuote |= c == '"';
            apostrophe |= c == '\'';
            ++i;
            continue;
        }
        // One well-formed UTF-8 sequence, or the formatted path decides.
        const size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
        bool ok = n > 0 && i + n <= length;
        for (size_t k = 1; ok && k < n; ++k) ok = (static_cast<unsigned char>(bytes[i + k]) & 0xC0) == 0x80;
        if (ok && n == 3) {
            const unsigned char c1 = static_cast<unsigned char>(bytes[i + 1]);
            // After E0, a second byte below A0 would be an overlong form; after ED, one from A0 up
            // would be a surrogate. ED A0 80 therefore goes to AppendField.
            ok = !(c == 0xE0 && c1 < 0xA0) && !(c == 0xED && c1 >= 0xA0);
        } else if (ok && n == 4) {
            const unsigned char c1 = static_cast<unsigned char>(bytes[i + 1]);
            // After F0, a second byte below 90 would again be overlong; after F4, one from 90 up
            // would lie beyond U+10FFFF.
            ok = !(c == 0xF0 && c1 < 0x90) && !(c == 0xF4 && c1 >= 0x90);
        }
        if (!ok) return AppendField(DbxDecodeText(bytes, length, 65001), column, row, line);
        i += n;
    }
    if (m_spec->quoteValues && doubleQuote && apostrophe)
        return FailField(Tr("it holds both quote characters"), column, row);
    AppendPlain(bytes, length, doubleQuote, column, line);
    return true;
}

bool DbxLineFormatter::AppendFormatted(const std::string& bytes, size_t column, long row, std::string& line) {
    bool doubleQuote = false, apostrophe = false;
    for (const char ch : bytes) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c >= 0x80)
            return AppendField(wxString::FromUTF8(bytes.data(), bytes.size()), column, row, line);
        doubleQuote |= c == '"';
        apostrophe |= c == '\'';
    }
    if (m_spec->quoteValues && doubleQuote && apostrophe)
        return FailField(Tr("it holds both quote characters"), column, row);
    AppendPlain(bytes.data(), bytes.size(), doubleQuote, column, line);
    return true;
}

bool DbxLineFormatter::AppendCell(const DbxCell& cell, size_t column, long row, std::string& line) {
    const Column& c = (*m_columns)[column];
    if (cell.isNull) return AppendField(m_format->NullString(), column, row, line);
    // Text needs no formatting: its bytes go straight through when the
    // source and the file share UTF-8.
    if (cell.cType == SQL_C_CHAR) {
        // A BIGINT is also fetched as characters (see Column::CType), but it still has to go
        // through Format, so it is kept off the raw route.
        if (m_passThrough && c.m_sqlType != SQL_BIGINT)
            return AppendRawField(cell.Text(), cell.length, column, row, line);
        return AppendField(m_format->Format(cell, c), column, row, line);
    }
    m_scratch.clear();
    // When AppendFixed declines, whatever it left in m_scratch is ignored and Format starts again
    // from the cell.
    if (m_format->AppendFixed(cell, c, m_scratch)) return AppendFormatted(m_scratch, column, row, line);
    return AppendField(m_format->Format(cell, c), column, row, line);
}

bool DbxLineFormatter::AppendNames(std::string& out) {
    for (size_t c = 0; c < m_columns->GetCount(); ++c)
        if (!AppendField((*m_columns)[c].m_name, c, 0, out)) return false;
    out += kLineEnd;
    return true;
}

bool DbxLineFormatter::AppendRow(const DbxCell* cells, size_t count, long row, std::string& out) {
    for (size_t c = 0; c < m_columns->GetCount(); ++c) {
        // A short row keeps its full number of fields: with three columns, the cells a and b, the
        // delimiter ; and no quotes, the line is a;b; and then CR LF. Cells beyond the column
        // count are ignored.
        const bool ok = c < count ? AppendCell(cells[c], c, row, out) : AppendField(wxString(), c, row, out);
        if (!ok) return false;
    }
    out += kLineEnd;
    return true;
}
