/*
 * Adds a line naming the system code page to PostScript text that needs it, then writes the result
 * to disk. A chain of early returns hands the bytes back unchanged as soon as one condition fails;
 * only then is the text cut after its first line and rejoined around the new one.
 */
#include "WizEncodingDeclaration.h"

#include "MBCSCodePage.h"
#include "files/ZORPFileUtil.h"
#include "text/ZORPCodePages.h"
#include "text/ZORPConstants.h"

#include <algorithm>

namespace zorpwiz {

namespace {

// Each character of the string stands for one byte here.
bool HasByteBeyondAscii(const wxString& bytes) {
    for (const wxUniChar c : bytes)
        if (c.GetValue() >= 0x80) return true;
    return false;
}

// The line end of the first line; CR LF, as the wizards write, when there is none.
wxString FirstLineEnd(const wxString& bytes, size_t& end) {
    // Receives where the first line's text stops, before its line end.
    end = bytes.find_first_of("\r\n");
    if (end == wxString::npos) {
        end = bytes.length();
        return "\r\n";
    }
    if (bytes[end] == '\r' && end + 1 < bytes.length() && bytes[end + 1] == '\n') return "\r\n";
    return wxString(bytes[end]);
}

}  // namespace

wxString WithEncodingDeclaration(const wxString& bytes) {
    const long codePage = MBCS_GetSystemCodePage();
    if (codePage != 65001 && !MBCS_IsMultiByteSystemCodePage()) return bytes;
    if (!bytes.StartsWith("%!") || !HasByteBeyondAscii(bytes)) return bytes;
    // The search runs on an upper-cased copy, so a declaration in any letter case is found.
    wxString upper = bytes;
    upper.MakeUpper();
    if (upper.Contains("<TESK: ENCODING=")) return bytes;
    wxString text;
    // Only the success of the conversion matters; the converted text is not used.
    if (!ZORPConvertToUnicode(bytes, codePage, text)) return bytes;
    size_t end = 0;
    const wxString lineEnd = FirstLineEnd(bytes, end);
    const wxString line = "%%" + wxString::Format(TESKEncodingTagFormat, CodePageToEncodingString(codePage));
    wxString declared = bytes.Left(end);
    declared << lineEnd << line << lineEnd;
    // Without a line end, end is already the length and adding 2 would pass it; the limit leaves
    // an empty rest.
    declared << bytes.Mid(std::min(bytes.length(), end + lineEnd.length()));
    return declared;
}

bool WriteWizardFile(const wxString& path, const wxString& bytes) {
    wxString text = WithEncodingDeclaration(bytes);
    return WriteFileContents(path, text);
}

}  // namespace zorpwiz
