#include "WKIRunText.h"

#include "keys/ZORPCustomColors.h"

#include <wx/filename.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <vector>

// The interpreter refuses the rest with an ioerror.
const char WKIFileGuards[] =
    "/WKIinside { WKItempfolder anchorsearch { pop (..) search { pop pop pop false } { pop true } ifelse }\n"
    "  { pop false } ifelse } bind def\n"
    "/deletefile { mark 1 index { //deletefile } stopped\n"
    "  { cleartomark dup WKIinside { $error /errorname get } { /invalidfileaccess } ifelse\n"
    "    /deletefile cvx exch signalerror } { pop pop } ifelse } bind def\n"
    "/renamefile { mark 2 index 2 index { //renamefile } stopped\n"
    "  { cleartomark 2 copy WKIinside exch WKIinside and { $error /errorname get } { /invalidfileaccess } ifelse\n"
    "    /renamefile cvx exch signalerror } { pop pop pop } ifelse } bind def\n";

std::string WKIPSString(const std::string& bytes) {
    std::string s = "(";
    for (unsigned char c : bytes) {
        if (c == '(' || c == ')' || c == '\\') {
            s += '\\';
            s += char(c);
        } else if (c < 32 || c >= 127) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", unsigned(c));
            s += buf;
        } else {
            s += char(c);
        }
    }
    return s + ")";
}

std::string WKIPSNumber(double v) {
    char buf[64];
    if (std::fabs(v - std::round(v)) < 1e-9 && std::fabs(v) < 1e9)
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(std::llround(v)));
    else
        std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string s = buf;  // a decimal comma of a foreign locale becomes a point
    std::replace(s.begin(), s.end(), ',', '.');
    return s;
}

std::string WKITextBytes(const wxString& text) {
    std::string out;
    out.reserve(text.length());
    for (wxUniChar c : text) {
        if (c.GetValue() > 255) {
            wxScopedCharBuffer utf8 = text.utf8_str();
            return std::string(utf8.data(), utf8.length());
        }
        out += char(c.GetValue());
    }
    return out;
}

std::string WKIPathBytes(const wxString& path) {
    wxFileName name(path);
    name.MakeAbsolute();
    const wxString full = name.GetFullPath();
    const wxScopedCharBuffer buf = full.fn_str();
    return std::string(buf.data(), buf.length());
}

namespace {

// The resource library's font lists (encoding/fontlist, then encoding/nullfl
// below qmfdir) as PostScript: key name -> long name, the first entry of a
// key winning. Per line: the first token beginning with "/" is the key
// ("/STARTFF" and "/ENDFF" mark no font); the next token, without one leading
// "[" and then one leading "/", is the long name.
std::string FontListDefinitions(const wxString& qmfdir) {
    std::string entries;
    std::set<std::string> seen;
    for (const char* list : {"fontlist", "nullfl"}) {
        const wxString path = wxFileName(wxFileName(qmfdir, "encoding").GetFullPath(), list).GetFullPath();
        std::ifstream in(std::string(path.fn_str()), std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            std::vector<std::string> tokens;
            size_t i = 0;
            while (i < line.size()) {
                while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
                size_t j = i;
                while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
                if (j > i) tokens.push_back(line.substr(i, j - i));
                i = j;
            }
            size_t k = 0;
            while (k < tokens.size() && tokens[k][0] != '/') ++k;
            if (k + 1 >= tokens.size() || tokens[k] == "/STARTFF" || tokens[k] == "/ENDFF") continue;
            const std::string key = tokens[k].substr(1);
            std::string name = tokens[k + 1];
            if (!name.empty() && name[0] == '[') name.erase(0, 1);
            if (!name.empty() && name[0] == '/') name.erase(0, 1);
            while (!name.empty() && name.back() == ']') name.pop_back();
            if (key.empty() || name.empty() || !seen.insert(key).second) continue;
            entries += WKIPSString(key) + " cvn " + WKIPSString(name) + " cvn\n";
        }
    }
    return entries.empty() ? std::string() : "/IDE_fontlist <<\n" + entries + ">> def\n";
}

// The custom colour keys of the library's src folder, as the key
// collections read them: one SETCOL each, read after qmf.gep's keys so that
// a custom key of the same name wins. Names and values are quoted, never
// run as the files' own text.
std::string CustomColorDefinitions(const wxString& qmfdir) {
    wxString src = qmfdir;
    src.Replace("\\", "/");
    while (src.length() > 1 && src.EndsWith("/")) src.RemoveLast();
    std::string out;
    for (const CustomColorDef& d : ReadCustomColorFiles(src + "/src")) {
        wxString name = d.name;
        if (name.StartsWith("/")) name.Remove(0, 1);
        const wxScopedCharBuffer bytes = name.To8BitData();
        if (bytes.length() == 0 || bytes.length() > 127) continue;
        std::string values;
        for (double v : d.values) {
            if (!values.empty()) values += ' ';
            values += wxString::FromCDouble(std::clamp(std::isfinite(v) ? v : 0.0, 0.0, 1.0)).ToStdString();
        }
        out += WKIPSString(std::string(bytes.data(), bytes.length())) + " cvn [" + values + "] SETCOL\n";
    }
    return out;
}

}  // namespace

std::string WKIResourceLibraryDefinitions(const wxString& qmfdir) {
    if (qmfdir.empty()) return std::string();
    const wxScopedCharBuffer folder = qmfdir.fn_str();
    return "/IDE_qmfdir " + WKIPSString(std::string(folder.data(), folder.length())) + " def\n" +
           FontListDefinitions(qmfdir) + "WKIloadlib\n" + CustomColorDefinitions(qmfdir);
}
