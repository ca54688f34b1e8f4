/*
 * Maps resource types and scopes to text and guesses a resource's type from its path. The guess
 * goes by the lower-cased extension first and by an encoding folder second. File contents are
 * consulted only for .fnt, .ps and .eps, where the extension alone does not settle the type. For
 * the PostScript pair the start of the file is searched for a bounding box, whose four values
 * callers can also ask for directly.
 */
#include "ZORPResourceType.h"

#include <wx/intl.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "MBCSPath.h"
#include "files/ZORPFileUtil.h"
#include "files/ZORPResourceClass.h"

namespace {

// Indexed by the ZORP_RESOURCE_TYPE value, so the order must follow the enum and kTypeCount must
// match the length. The null entries at 12, 13 and 14 are types without a name, and readers have
// to test for them.
const char* const kTypeNames[] = {"unk", "mis", "jdt", "seg", "img", "frm", "dbm", "eps", "dat",
                                  "sub", "acc", "fnt", nullptr, nullptr, nullptr, "enc", "jtk"};
const int kTypeCount = 17;

// Decimal integer with optional sign, ending at the first non-digit.
int LeadingInt(const std::string& s) {
    size_t i = 0;
    bool negative = false;
    // The index moves past either sign, but only a minus negates: "-12.7" gives -12, and text
    // without a leading digit gives 0.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        v = v * 10 + (s[i] - '0');
        if (v > 1000000000L) break;
    }
    return static_cast<int>(negative ? -v : v);
}

std::string ReadHead(const wxString& path) {
    std::ifstream in(path.fn_str(), std::ios::binary);
    if (!in) return std::string();
    std::vector<char> buf(8192);
    in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
    size_t n = static_cast<size_t>(in.gcount());
    if (n >= 8) {
        const unsigned char* b = reinterpret_cast<const unsigned char*>(buf.data());
        // The bytes are put together low byte first, so the result does not depend on the
        // machine's byte order. A DOS EPS file starts with C5 D0 D3 C6, and the next four bytes
        // locate its PostScript section: 20 00 00 00 means offset 32.
        uint32_t magic = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
        if (magic == 0xC6D3D0C5u) {
            uint32_t offset = b[4] | (b[5] << 8) | (b[6] << 16) | (static_cast<uint32_t>(b[7]) << 24);
            // A file shorter than the buffer has left the stream in a failed state, and without
            // clearing it the seek would fail.
            in.clear();
            in.seekg(static_cast<std::streamoff>(offset));
            // If the seek fails, the text stays empty instead of holding the binary header.
            n = 0;
            if (in) {
                in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
                n = static_cast<size_t>(in.gcount());
            }
        }
    }
    if (n > 8191) n = 8191;
    std::string text(buf.data(), n);
    size_t nul = text.find('\0');
    if (nul != std::string::npos) text.resize(nul);
    return text;
}

}  // namespace

wxString ZORPResourceTypeToString(ZORP_RESOURCE_TYPE type) {
    int t = static_cast<int>(type);
    // Unnamed types do not survive a round trip: 12 becomes "unk", which StringToZORPResourceType
    // turns into 0.
    if (t >= 1 && t < kTypeCount && kTypeNames[t]) return kTypeNames[t];
    return "unk";
}

ZORP_RESOURCE_TYPE StringToZORPResourceType(const wxString& name) {
    for (int t = 0; t < kTypeCount; ++t)
        if (kTypeNames[t] && name == kTypeNames[t]) return static_cast<ZORP_RESOURCE_TYPE>(t);
    return ZORP_RESOURCE_UNRECOGNIZED;
}

wxString ZORPElementScopeToString(int scope) {
    switch (scope) {
    case -1: return _("Unresolved");
    case 0: return _("Local");
    case 1: return _("Folder Shared");
    case 2: return _("Global Shared");
    default: return wxString();
    }
}

bool ZORPFileHasBoundingBox(const wxString& path, int* llx, int* lly, int* urx, int* ury) {
    static const std::string kPage = "%%PageBoundingBox:";
    static const std::string kBox = "%%BoundingBox:";
    std::string text = ReadHead(path);
    if (text.empty() || (text.find(kBox) == std::string::npos && text.find(kPage) == std::string::npos))
        return false;
    size_t pos = 0;
    while (pos < text.size()) {
        // Either line-end character ends a line, so CR LF yields an extra empty line, which is
        // skipped below.
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (line.empty()) continue;
        std::string keyword;
        if (line.find(kPage) != std::string::npos)
            keyword = kPage;
        else if (line.find(kBox) != std::string::npos)
            keyword = kBox;
        else
            continue;
        std::vector<std::string> pieces;
        size_t p = 0;
        while (p < line.size()) {
            size_t s = line.find_first_not_of(" \t\r\n", p);
            if (s == std::string::npos) break;
            size_t e = line.find_first_of(" \t\r\n", s);
            if (e == std::string::npos) e = line.size();
            pieces.push_back(line.substr(s, e - s));
            p = e;
        }
        // The first line that mentions a keyword decides, and later ones are not tried.
        // "%%BoundingBox: 0 0 612 792" splits into five pieces and passes; "%%BoundingBox:
        // (atend)" has two and fails, as does a value written against the colon. On failure the
        // caller's variables stay untouched.
        if (pieces.size() < 5 || pieces[0] != keyword) return false;
        if (llx) *llx = LeadingInt(pieces[1]);
        if (lly) *lly = LeadingInt(pieces[2]);
        if (urx) *urx = LeadingInt(pieces[3]);
        if (ury) *ury = LeadingInt(pieces[4]);
        return true;
    }
    return false;
}

ZORP_RESOURCE_TYPE BestGuessResourceTypeFromPath(const wxString& path) {
    wxString name = MBCS_FileNameFromPath(path);
    wxString lowerPath = path.Lower();
    lowerPath.Replace("\\", "/");
    int dot = name.Find('.', true);
    wxString ext;
    // The last dot counts, so a.b.frm gives .frm, while a name whose only dot comes first, such as
    // .frm, has no extension.
    if (dot != wxNOT_FOUND && dot != 0) ext = name.Mid(static_cast<size_t>(dot)).Lower();
    int type = -1;
    if (!ext.empty()) {
        if (ext == ".afk") type = ZORP_RESOURCE_MIS;
        else if (ext == ".jdt") type = ZORP_RESOURCE_JDT;
        else if (ext == ".kwb") type = ZORP_RESOURCE_KWB;
        else if (ext == ".xml") type = ZORP_RESOURCE_XML;
        else if (ext == ".seg") type = ZORP_RESOURCE_SEG;
        else if (ext == ".tif" || ext == ".tiff" || ext == ".jpg" || ext == ".jpeg") type = ZORP_RESOURCE_IMG;
        else if (ext == ".frm") type = ZORP_RESOURCE_FRM;
        else if (ext == ".dbm") type = ZORP_RESOURCE_DBM;
        else if (ext == ".ps" || ext == ".eps") type = ZORP_RESOURCE_EPS;
        else if (ext == ".pfa" || ext == ".pfb") type = ZORP_RESOURCE_FNT;
        else if (ext == ".fnt" && IsFONT(path)) type = ZORP_RESOURCE_FNT;
        else if (ext == ".dat") type = ZORP_RESOURCE_DAT;
        else if (ext == ".jtk") type = ZORP_RESOURCE_JTK;
        else if (ext == ".lm" || ext == ".nm" || ext == ".dbf" || ext == ".sub") return ZORP_RESOURCE_SUB;
    }
    // Reached by unknown extensions and by a .fnt file that IsFONT rejects. A known extension wins
    // over the folder, so /encoding/a.seg remains a segment.
    if (type < 0) {
        // Stored paths may use either separator.
        if (lowerPath.Contains("/encoding/") && ext != ".afk") return ZORP_RESOURCE_ENC;
        return ZORP_RESOURCE_UNK;
    }
    // This also applies when the file cannot be read, since no box is found then.
    if (type == ZORP_RESOURCE_EPS && !ZORPFileHasBoundingBox(path)) type = ZORP_RESOURCE_MIS;
    return static_cast<ZORP_RESOURCE_TYPE>(type);
}

wxString ZORPResourceNameFromPath(const wxString& path) { return MBCS_FileNameFromPath(path); }

wxString ZORPResourceDirectoryFromPath(const wxString& path) { return MBCS_PathOnly(path); }
