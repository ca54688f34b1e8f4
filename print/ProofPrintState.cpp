/*
 * Keeps the process-wide state of proof print in function-local statics and does the text work on
 * job descriptions, paths and titles. AcquireProofPrintObjects has to run before ThePrintPIP,
 * TheParser or TheResourceManagement, since these dereference their pointer unchecked;
 * ReleaseProofPrintObjects counts the users down again. ProofJobList first cuts a description at
 * every separator and then joins the pieces that belonged to one path. TitleText and
 * CutOnCharacter work on raw bytes and keep UTF-8 characters whole.
 */
#include "ProofPrintState.h"

#include "PrintPIP.h"
#include "files/ZORPSafeFile.h"
#include "ZORP_Parser.h"
#include "ZORP_ResourceManagement.h"

#include <vector>

namespace {

// Members are destroyed in reverse order, so at program exit resources goes first and pip last,
// the same order that ReleaseProofPrintObjects uses.
struct WorkingObjects {
    std::unique_ptr<PrintPIP> pip;
    std::unique_ptr<ZORP_Parser> parser;
    std::unique_ptr<ZORP_ResourceManagement> resources;
    int users = 0;
};

WorkingObjects& Objects() {
    static WorkingObjects objects;
    return objects;
}

}  // namespace

ProofPrintSettings& ProofPrint() {
    static ProofPrintSettings settings;
    return settings;
}

PrintPIP& ThePrintPIP() { return *Objects().pip; }
ZORP_Parser& TheParser() { return *Objects().parser; }
ZORP_ResourceManagement& TheResourceManagement() { return *Objects().resources; }

// Each call builds a new set, even while others are in use, so a reference taken earlier from one
// of the accessors is dangling afterwards. Fetch the objects anew instead of keeping them.
void AcquireProofPrintObjects(TraceLog* log, const wxString& resourceFolder, const wxString& interpreterFolder) {
    WorkingObjects& o = Objects();
    o.resources.reset();
    o.parser.reset();
    o.pip.reset(new PrintPIP(log));
    o.parser.reset(new ZORP_Parser(resourceFolder, interpreterFolder));
    o.resources.reset(new ZORP_ResourceManagement(log));
    ++o.users;
}

void ReleaseProofPrintObjects() {
    WorkingObjects& o = Objects();
    // A release without a matching acquire is ignored, which keeps the count from going below
    // zero. With two users the first release leaves 1 and returns; the second reaches 0 and
    // deletes.
    if (o.users == 0 || --o.users > 0) return;
    o.resources.reset();
    o.parser.reset();
    o.pip.reset();
}

namespace {

struct ListItem {
    wxChar separator;  // the separator before the item; 0 for the first
    wxString text;
};

// The items of a print-job description with the separator before each.
std::vector<ListItem> SplitItems(const wxString& printJob) {
    // Starts with one empty item, so the result has at least one element and items[0] exists even
    // for an empty description.
    std::vector<ListItem> items(1, ListItem{0, wxString()});
    for (wxUniChar c : printJob) {
        // Each separator opens a new item, so "\r\n" leaves an empty item between two lines.
        if (c == ',' || c == '\t' || c == '\r' || c == '\n')
            items.push_back(ListItem{wxChar(c), wxString()});
        else
            items.back().text += c;
    }
    return items;
}

// ASCII digits only: an empty text, a sign or a blank makes it no page number.
bool IsPageNumber(const wxString& text) { return !text.empty() && text.find_first_not_of("0123456789") == wxString::npos; }

}  // namespace

// Example: "img|/a,b.x,3,12,fnt|/c,d" splits into six items. "3" and "12" are the first two
// numbers followed by an item with "|", so pages is 2. The main path becomes "/a,b.x", the current
// page "3", the count "12", and the one entry is "fnt|/c,d".
ProofJobList::ProofJobList(const wxString& printJob) {
    std::vector<ListItem> items = SplitItems(printJob);
    // A path may hold commas. The main path runs up to the two page numbers
    // that are followed by the end or by an entry; a later item without a
    // "|" goes on the path of the entry before it. A list without commas in
    // its paths reads as it is split.
    size_t pages = 1;
    // The first match wins. Without one, pages stays 1 and the second and third items are taken as
    // page and count, whatever they hold.
    for (size_t i = 1; i + 1 < items.size(); ++i)
        if (IsPageNumber(items[i].text) && IsPageNumber(items[i + 1].text) &&
            (i + 2 == items.size() || items[i + 2].text.Contains("|"))) {
            pages = i;
            break;
        }
    wxString main = items[0].text;
    // The original separator is put back, so a tab inside the path stays a tab.
    for (size_t i = 1; i < pages; ++i) main += wxString(items[i].separator) + items[i].text;
    mainType = EntryType(main);
    mainPath = EntryPath(main);
    // Empty items count in the first three places; later empty items carry nothing.
    if (pages < items.size()) currentPage = items[pages].text;
    if (pages + 1 < items.size()) pageCount = items[pages + 1].text;
    for (size_t i = pages + 2; i < items.size(); ++i) {
        const ListItem& item = items[i];
        if (item.text.empty()) continue;
        // Only a comma can continue a path; an item after a tab or line break starts an entry of
        // its own, as does an item without "|" when there is no entry yet.
        if (item.separator == ',' && !item.text.Contains("|") && !entries.empty())
            entries.Last() += "," + item.text;
        else
            entries.Add(item.text);
    }
}

// Without a "|" the whole text is the type and the path is empty.
wxString EntryType(const wxString& entry) { return entry.BeforeFirst('|'); }
wxString EntryPath(const wxString& entry) { return entry.AfterFirst('|'); }

std::string PathBytes(const wxString& path) {
    const wxCharBuffer bytes = path.fn_str();
    // A path that cannot be converted to the file-system encoding gives an empty string, as the
    // buffer then holds no data.
    return bytes.data() ? std::string(bytes.data()) : std::string();
}

wxString PathFromBytes(const std::string& bytes) { return wxString(bytes.c_str(), *wxConvFileName); }

wxString FileNamePart(const wxString& path) {
    const size_t slash = path.find_last_of("/\\");
    // A path that ends in a separator gives an empty name.
    return slash == wxString::npos ? path : path.substr(slash + 1);
}

std::string TitleText(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    const size_t n = bytes.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            out += c < 0x20 || c == 0x7F ? '?' : char(c);
            ++i;
            continue;
        }
        // The length and first continuation range of a well-formed sequence.
        size_t length = 0;
        // The second byte has narrower limits after four lead bytes: E0 and F0 exclude overlong
        // forms, ED excludes surrogates, and F4 excludes values above U+10FFFF. C0, C1 and F5 to
        // FF get no length and so count as invalid.
        unsigned char low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) length = 2;
        else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        }
        bool valid = length > 0 && i + length <= n;
        for (size_t k = 1; valid && k < length; ++k) {
            const unsigned char d = static_cast<unsigned char>(bytes[i + k]);
            valid = k == 1 ? d >= low && d <= high : d >= 0x80 && d <= 0xBF;
        }
        // U+0080 to U+009F are encoded as C2 80 to C2 9F; such a pair is valid UTF-8 but still a
        // control character, and gives a single "?".
        const bool c1 = valid && c == 0xC2 && static_cast<unsigned char>(bytes[i + 1]) <= 0x9F;
        if (!valid || c1) {
            out += '?';
            // After an invalid byte only that byte is skipped, so the next one is judged afresh:
            // E2 41 becomes "?A" and the "A" is not lost.
            i += valid ? length : 1;
            continue;
        }
        out.append(bytes, i, length);
        i += length;
    }
    return out;
}

std::string CutOnCharacter(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // text[end] exists because the text is longer than maxBytes. Example: for the bytes 61 C3 A9
    // and a limit of 2, text[2] is a continuation byte, so end moves back to 1 and only "a"
    // remains.
    size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}
