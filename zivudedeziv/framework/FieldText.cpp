/*
 * Moves field text between byte strings, held one byte per character, and the Unicode text shown
 * on screen, and respells guillemets for lists. Both directions gather ordinary characters into
 * runs, convert each run as a whole and break it at guillemets, which bypass the converter.
 * Reading bytes goes through the multi-byte tokenizer, so a trail byte is not mistaken for a
 * delimiter. Bytes that do not decode travel as private-use characters, so FieldBytesToText and
 * FieldTextToBytes must agree on that range. The list functions stay in bytes and do nothing
 * unless the system code page is multi-byte.
 */
#include "FieldText.h"

#include "MBCSCodePage.h"
#include "MBCSTokenizer.h"
#include "text/ZORPCodePages.h"

namespace {

// Each constant serves as the byte and as the Unicode character, because both have the same value.
const wxUniChar kOpen(0xAB), kClose(0xBB);
// Private-use block for bytes that do not decode: U+F700 + byte.
const unsigned kKeptByteBase = 0xF700;

// Gives one entry per character, so a double-byte character is a single entry of length two.
wxArrayString SplitCharacters(const wxString& bytes, long codePage) {
    MBCS_Tokenizer tokenizer(bytes, CodePageToEncodingType(codePage), -1);
    return tokenizer.GetStringArray();
}

// Decodes a run; where the whole run does not decode, character by
// character, keeping the bytes of those that do not.
void AppendDecoded(wxString& out, const wxString& run, const wxArrayString& chars, size_t first, size_t last,
                   long codePage) {
    wxString text;
    if (run.empty()) return;
    if (ZORPConvertToUnicode(run, codePage, text)) {
        out << text;
        return;
    }
    // Entries first up to, but not including, last must be the very characters that make up run,
    // or the fallback would lose or repeat text.
    for (size_t i = first; i < last; ++i) {
        if (ZORPConvertToUnicode(chars[i], codePage, text) && !text.empty()) {
            out << text;
            continue;
        }
        // Byte 0x81, for instance, is kept as U+F781.
        for (wxUniChar b : chars[i]) out << wxUniChar(kKeptByteBase + (b.GetValue() & 0xFF));
    }
}

}  // namespace

long FieldCodePage(long codePage) { return codePage > 0 ? codePage : MBCS_GetSystemCodePage(); }

long FieldEncodingType(long codePage) { return CodePageToEncodingType(FieldCodePage(codePage)); }

wxString FieldBytesToText(const wxString& bytes, long codePage) {
    codePage = FieldCodePage(codePage);
    const wxArrayString chars = SplitCharacters(bytes, codePage);
    wxString out, run;
    size_t runStart = 0;
    int parens = 0;
    bool comment = false, escaped = false;
    for (size_t i = 0; i < chars.size(); ++i) {
        const wxString& c = chars[i];
        // A stray ")" can take the count below zero, which still counts as outside a string.
        const bool guillemet = !comment && parens <= 0 && (c.length() == 1 && (c[0] == kOpen || c[0] == kClose));
        if (guillemet) {
            AppendDecoded(out, run, chars, runStart, i, codePage);
            run.clear();
            // The guillemet belongs to no run. For A, guillemet, B the first run covers entry 0,
            // runStart becomes 2, and the last call covers entry 2.
            runStart = i + 1;
            out << c[0];
            continue;
        }
        run << c;
        // Tested first, so the character after a backslash has no effect: in "(\))" the first ")"
        // is skipped and the second closes the string.
        if (escaped) {
            escaped = false;
        } else if (c == "\n" || c == "\r") {
            comment = false;
        } else if (!comment && c == "%" && parens <= 0) {
            comment = true;
        } else if (!comment && c == "\\" && parens > 0) {
            escaped = true;
        } else if (!comment && c == "(") {
            ++parens;
        } else if (!comment && c == ")") {
            --parens;
        }
    }
    AppendDecoded(out, run, chars, runStart, chars.size(), codePage);
    return out;
}

wxString FieldTextToBytes(const wxString& text, long codePage) {
    codePage = FieldCodePage(codePage);
    wxString out, run;
    auto flush = [&] {
        if (run.empty()) return;
        wxString bytes;
        if (!ZORPConvertFromUnicode(run, codePage, bytes)) {
            // Unknown code page: characters below 256 as bytes, others '?'.
            for (wxUniChar c : run) bytes << (c.GetValue() < 256 ? c : wxUniChar('?'));
        }
        out << bytes;
        run.clear();
    };
    for (wxUniChar c : text) {
        const unsigned v = c.GetValue();
        if (c == kOpen || c == kClose) {
            flush();
            out << c;
        } else if (v >= kKeptByteBase && v <= kKeptByteBase + 0xFF) {
            // The pending run goes out first, otherwise the kept byte would overtake the
            // characters before it.
            flush();
            out << wxUniChar(v - kKeptByteBase);
        } else {
            run << c;
        }
    }
    flush();
    return out;
}

wxString ToListDisplayText(const wxString& text) {
    if (!MBCS_IsMultiByteSystemCodePage()) return text;
    const wxArrayString chars = SplitCharacters(text, MBCS_GetSystemCodePage());
    size_t cut = chars.size();
    bool open = false, close = false;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] == "%") {
            cut = i;
            break;
        }
        open = open || chars[i] == "(";
        close = close || chars[i] == ")";
    }
    // A lone "(" would hide all guillemets after it, so parentheses count only if both kinds occur
    // before the cut. "( «" thus becomes "( <<".
    const bool trackParens = open && close;
    wxString out;
    bool inParens = false;
    for (size_t i = 0; i < cut; ++i) {
        const wxString& c = chars[i];
        if (trackParens && c == "(") inParens = true;
        if (trackParens && c == ")") inParens = false;
        if (!inParens && c.length() == 1 && c[0] == kOpen)
            out << "<<";
        else if (!inParens && c.length() == 1 && c[0] == kClose)
            out << ">>";
        else
            out << c;
    }
    for (size_t i = cut; i < chars.size(); ++i) out << chars[i];
    return out;
}

wxString FromListDisplayText(const wxString& text) {
    if (!MBCS_IsMultiByteSystemCodePage()) return text;
    const int cut = text.Find('%');
    wxString head = cut == wxNOT_FOUND ? text : text.Left(size_t(cut));
    const wxString tail = cut == wxNOT_FOUND ? wxString() : text.Mid(size_t(cut));
    head.Replace("<<", wxString(kOpen));
    head.Replace(">>", wxString(kClose));
    return head + tail;
}

wxString FieldBytesToStringForm(const wxString& bytes, long codePage) {
    MBCS_Tokenizer tokenizer(bytes, FieldEncodingType(codePage), -1);
    if (tokenizer.Is_PSF()) return bytes;
    // Character by character: a string read with its escapes and then added
    // to holds both kinds, and an escape doubled escapes the byte after it.
    const wxArrayString chars = tokenizer.GetStringArray();
    wxString form;
    for (size_t i = 0; i < chars.size(); ++i) {
        form << chars[i];
        const bool trail = chars[i].length() > 1 && chars[i].Last() == '\\';
        // In Shift-JIS, 0x95 0x5C followed by "A" becomes 0x95 0x5C 0x5C "A", while a text that
        // already has the second 0x5C is left alone. A character at the very end gets its escape
        // too.
        if (trail && (i + 1 >= chars.size() || chars[i + 1] != "\\")) form << '\\';
    }
    return form;
}

wxString TypedStringForm(const wxString& typed, const wxString& read, long codePage) {
    wxString text = typed, before = read;
    text.Trim(true).Trim(false);
    before.Trim(true).Trim(false);
    // The comparison ignores outer blanks, so adding only those returns typed as it is. A string
    // that did change comes back trimmed.
    return text.StartsWith("(") && text != before ? FieldBytesToStringForm(text, codePage) : typed;
}
