/*
 * Finds the encoding named in a project file's XML header and converts whole files held as byte
 * strings through Unicode. The reader path chains both steps and falls back to the original bytes.
 */
#include "ProjectFileEncoding.h"

#include "MBCSCodePage.h"
#include "text/ZORPCodePages.h"

long ProjectFileDeclaredCodePage(const std::string& bytes) {
    // Only the header counts: "<?xml ... encoding='name' ... ?>" at the start.
    size_t start = 0;
    while (start < bytes.size() && (bytes[start] == ' ' || bytes[start] == '\t' || bytes[start] == '\r' ||
                                    bytes[start] == '\n'))
        ++start;
    if (bytes.compare(start, 5, "<?xml") != 0) return 0;
    // Cutting at the first "?>" keeps an "encoding=" in the body from being taken for the
    // header's.
    const size_t end = bytes.find("?>", start);
    if (end == std::string::npos) return 0;
    const std::string header = bytes.substr(start, end - start);
    const size_t at = header.find("encoding=");
    if (at == std::string::npos || at + 9 >= header.size()) return 0;
    const char quote = header[at + 9];
    if (quote != '\'' && quote != '"') return 0;
    const size_t close = header.find(quote, at + 10);
    if (close == std::string::npos) return 0;
    // With "encoding=" at 20, the quote is at 29, the value starts at 30, and a closing quote at
    // 35 leaves 35 - 20 - 10 = 5 characters.
    return EncodingStringToCodePage(wxString::FromAscii(header.substr(at + 10, close - at - 10).c_str()));
}

bool ProjectFileRecode(std::string& bytes, long fromCodePage, long toCodePage) {
    if (fromCodePage == 0 || toCodePage == 0) return false;
    // Equal code pages succeed without the bytes being checked.
    if (fromCodePage == toCodePage) return true;
    wxString text, out;
    bool unmappable = false;
    if (!ZORPConvertToUnicode(wxString::From8BitData(bytes.data(), bytes.size()), fromCodePage, text)) return false;
    if (!ZORPConvertFromUnicode(text, toCodePage, out, &unmappable) || unmappable) return false;
    const wxScopedCharBuffer converted = out.To8BitData();
    bytes.assign(converted.data(), converted.length());
    return true;
}

std::string ProjectFileBytesToSystem(const std::string& bytes) {
    std::string text = bytes;
    // The result is ignored because a failed conversion leaves text as the plain copy.
    ProjectFileRecode(text, ProjectFileDeclaredCodePage(bytes), MBCS_GetSystemCodePage());
    return text;
}
