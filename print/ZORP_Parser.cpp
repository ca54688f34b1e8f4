/*
 * Copies a file into the proof job block by block, encoding each block as the mode asks and
 * handing it to PrintPIP::WriteData. FindContentRange decides beforehand which bytes count, and
 * StreamFile then measures what it reads against that length, so a file that shrinks in between is
 * reported instead of passing as complete. Counters that live across blocks keep hex lines and
 * strings at their fixed lengths wherever a block happens to end. The working objects have to
 * exist before StreamFile is called.
 */
#include "ZORP_Parser.h"

#include "PrintPIP.h"
#include "ProofPrintState.h"

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

constexpr size_t kBlock = 65536;
// One full string is 65530 hex digits between its angle brackets.
constexpr size_t kStringBytes = 32765;  // bytes of one 'X' hex string
constexpr size_t kHexLineBytes = 40;    // bytes of one 'H' line
const char kDigits[] = "0123456789ABCDEF";

// The two upper-case hex digits of every byte value.
struct HexTable {
    // The pairs have no terminating zero, so they must be copied with an explicit length of 2.
    // Byte 0xC5 gives 'C' and '5'.
    char pair[256][2];
    HexTable() {
        for (int b = 0; b < 256; ++b) {
            pair[b][0] = kDigits[b >> 4];
            pair[b][1] = kDigits[b & 15];
        }
    }
};
const HexTable kHex;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

unsigned long LittleEndian32(const unsigned char* p) {
    // The casts widen the bytes before the shift; without them a high top byte would be shifted
    // into the sign bit of an int.
    return p[0] | (unsigned long)p[1] << 8 | (unsigned long)p[2] << 16 | (unsigned long)p[3] << 24;
}

wxString WithSlash(const wxString& folder) { return folder + "/"; }

}  // namespace

// Expects a file just opened and leaves it rewound to byte 0, so the caller has to seek to
// range.start itself. With a file of 1000 bytes, a section at 30 with a stated length of 2000 is
// cut to 970; a start of 5000 gives start 1000 and length 0.
ContentRange FindContentRange(std::FILE* file) {
    ContentRange range;
    struct stat st;
    if (fstat(fileno(file), &st) != 0) return range;
    range.length = st.st_size;
    unsigned char header[12];
    const size_t got = std::fread(header, 1, sizeof header, file);
    std::fseek(file, 0, SEEK_SET);
    // The test of got comes first, so header bytes that were not read are not compared. A file
    // without the signature keeps its full length and start 0.
    if (got < 4 || header[0] != 0xC5 || header[1] != 0xD0 || header[2] != 0xD3 || header[3] != 0xC6) return range;
    // A section that lies (partly) outside the file is cut to what the file holds.
    if (got < sizeof header) {
        // The signature is there but the section's position is not complete, so nothing counts as
        // content.
        range.length = 0;
        return range;
    }
    const long long start = LittleEndian32(header + 4);
    const long long length = LittleEndian32(header + 8);
    const long long size = st.st_size;
    range.start = start < size ? start : size;
    range.length = length < size - range.start ? length : size - range.start;
    return range;
}

ZORP_Parser::ZORP_Parser(const wxString& resourceFolder, const wxString& interpreterFolder) {
    SetFolders(resourceFolder, interpreterFolder);
}

int ZORP_Parser::SetFolders(const wxString& resourceFolder, const wxString& interpreterFolder) {
    // The slash is added without looking at the end of the folder: "/a/" becomes "/a//", which
    // POSIX paths treat like a single slash.
    m_resourceFolder = WithSlash(resourceFolder);
    m_interpreterFolder = WithSlash(interpreterFolder);
    return 1;
}

// Example: "a\b" becomes "a\\b" with mode 1 and "a/b" with mode 0.
void ZORP_Parser::ConvertBackslashes(wxString& path, int mode) { path.Replace("\\", mode == 1 ? "\\\\" : "/"); }

// -1 stands for trouble with the file: it cannot be opened, is a directory, or holds fewer bytes
// than its size promised. 1 also comes back when WriteData turns a block down, so the result says
// nothing about the output.
int ZORP_Parser::StreamFile(const wxString& path, char mode, int lineFeedFirst) {
    if (path.empty()) return 1;
    PrintPIP& pip = ThePrintPIP();
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(PathBytes(path).c_str(), "rb"));
    struct stat st;
    // On Linux fopen can open a directory for reading, and only the later reads fail, hence the
    // check of the file type.
    if (!file || fstat(fileno(file.get()), &st) != 0 || S_ISDIR(st.st_mode)) {
        pip.ReportFileError(path);
        return -1;
    }
    const ContentRange range = FindContentRange(file.get());
    if (range.start > 0 && std::fseek(file.get(), long(range.start), SEEK_SET) != 0) return 1;
    // The size taken now is what goes out: a file cut short meanwhile must
    // not pass as printed.
    long long remaining = range.length;

    std::string in(kBlock, '\0');
    std::string out;
    // The line feed waits in out and leaves with the first block, or with the final write when the
    // content is empty.
    if (lineFeedFirst == 1) out += '\n';
    unsigned long long hexCount = 0;  // bytes written in 'H' mode
    // A block is no multiple of a string: the first 65536 bytes fill two strings of 32765 and
    // leave 6 bytes in a third, which the next block continues.
    size_t inString = 0;              // bytes in the open 'X' string
    bool opened = false;              // an 'X' string was ever opened
    while (remaining > 0) {
        const size_t want = remaining < (long long)kBlock ? size_t(remaining) : kBlock;
        const size_t got = std::fread(&in[0], 1, want, file.get());
        // Leaves remaining above zero, which the check after the loop reports as a short file.
        if (got == 0) break;  // end of file or a read error
        remaining -= (long long)got;
        const unsigned char* p = reinterpret_cast<const unsigned char*>(in.data());
        switch (mode) {
        case 'H':
            out.reserve(out.size() + got * 2 + got / kHexLineBytes + 1);
            for (size_t i = 0; i < got; ++i) {
                out.append(kHex.pair[p[i]], 2);
                if (++hexCount % kHexLineBytes == 0) out += '\n';
            }
            break;
        case 'X':
            out.reserve(out.size() + got * 2 + got / kStringBytes * 3 + 2);
            for (size_t i = 0; i < got;) {
                if (inString == 0) {
                    out += '<';
                    opened = true;
                }
                // The run of bytes that fits into the open string.
                const size_t run = std::min(got - i, kStringBytes - inString);
                const size_t at = out.size();
                out.resize(at + run * 2);
                char* digits = &out[at];
                for (size_t k = 0; k < run; ++k, digits += 2) {
                    digits[0] = kHex.pair[p[i + k]][0];
                    digits[1] = kHex.pair[p[i + k]][1];
                }
                i += run;
                inString += run;
                // A full string is closed at once and the next opens only when another byte
                // follows, so exactly 32765 bytes give one string and no empty one behind it.
                if (inString == kStringBytes) {
                    out += ">\n";
                    inString = 0;
                }
            }
            break;
        default: out.append(in.data(), got);
        }
        if (pip.WriteData(out) != 1) return 1;
        out.clear();
    }
    if (remaining > 0) {
        pip.ReportShortFile(path, range.length - remaining, range.length);
        return -1;
    }
    // Only white space is added here; the ">" that ends hex data for the filter is up to the
    // caller.
    if (mode == 'H') {
        out += '\n';
        if (lineFeedFirst == 1) out += '\n';
    } else if (mode == 'X') {
        if (inString > 0)
            out += '>';
        else if (!opened)
            out += "<>";  // an empty file is one empty string
    }
    pip.WriteData(out);
    return 1;
}
