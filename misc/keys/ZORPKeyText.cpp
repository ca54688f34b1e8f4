/*
 * Breaks key files down in steps for the collections' readers: the file into text, the text into
 * lines, a line into words, a word into a number.
 */
#include "ZORPKeyText.h"

#include "ZORPFileRead.h"

#include <wx/tokenzr.h>

#include <locale>
#include <sstream>

namespace KeyText {

double CNumber(const wxString& text) {
    std::istringstream in(std::string(text.To8BitData()));
    // Keeps "." the decimal point whatever the user's locale; reading stops at the first foreign
    // character, so "0.5]" gives 0.5.
    in.imbue(std::locale::classic());
    double v = 0;
    if (!(in >> v)) return 0;
    return v;
}

std::vector<wxString> Lines(const wxString& text) {
    std::vector<wxString> lines;
    wxStringTokenizer tk(text, "\r\n", wxTOKEN_STRTOK);
    while (tk.HasMoreTokens()) {
        wxString line = tk.GetNextToken();
        line.Trim(true).Trim(false);
        if (line.empty() || line[0] == '%') continue;
        lines.push_back(line);
    }
    return lines;
}

std::vector<wxString> Tokens(const wxString& line) {
    std::vector<wxString> tokens;
    wxStringTokenizer tk(line, " \t\r\n", wxTOKEN_STRTOK);
    while (tk.HasMoreTokens()) tokens.push_back(tk.GetNextToken());
    return tokens;
}

bool ReadText(const wxString& path, wxString& text) {
    text.clear();
    return GetFileContents(path, &text, 0) != 0;
}

void CutComment(wxString& line) {
    const int pos = line.Find('%');
    // In "/A 1 def %x" the sign is at 9, so Left(8) keeps "/A 1 def".
    if (pos != wxNOT_FOUND) line = line.Left(pos > 0 ? pos - 1 : 0);
}

}  // namespace KeyText
