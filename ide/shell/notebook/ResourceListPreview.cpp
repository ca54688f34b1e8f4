/*
 * Extracts the structured comments from the start of an EPS file. One chunk is read and, if it
 * begins with the binary DOS header, replaced by a chunk from the PostScript section, then scanned
 * line by line.
 */
#include "ResourceListPreview.h"

#include <wx/ffile.h>
#include <wx/log.h>

#include <cstring>
#include <vector>

namespace {

constexpr size_t HeaderBytes = 8192;
const unsigned char DosEpsMagic[4] = {0xC5, 0xD0, 0xD3, 0xC6};

// The buffer shrinks to the bytes read, so its size is the bound for later checks.
size_t ReadChunk(wxFFile& file, std::vector<unsigned char>& buffer) {
    buffer.assign(HeaderBytes, 0);
    const size_t got = file.Read(buffer.data(), buffer.size());
    buffer.resize(got);
    return got;
}

}  // namespace

bool ReadEPSCommentHeader(const wxString& path, wxString* header) {
    header->clear();
    wxFFile file;
    {
        wxLogNull quiet;  // a file that cannot be opened only leaves the preview as it was
        if (!file.Open(path, "rb")) return false;
    }
    std::vector<unsigned char> data;
    ReadChunk(file, data);
    if (data.size() >= 8 && std::memcmp(data.data(), DosEpsMagic, 4) == 0) {
        // Bytes 4 to 7 hold the offset, lowest byte first: 00 02 00 00 means 512. A failed seek
        // leaves an empty header but still returns true.
        const unsigned long offset = data[4] | (data[5] << 8) | (data[6] << 16) | (static_cast<unsigned long>(data[7]) << 24);
        if (file.Seek(static_cast<wxFileOffset>(offset)))
            ReadChunk(file, data);
        else
            data.clear();
    }
    // The text ends at the first zero byte and keeps at most 8191 bytes.
    size_t length = 0;
    while (length < data.size() && length < HeaderBytes - 1 && data[length] != 0) ++length;

    size_t start = 0;
    while (start < length) {
        size_t end = start;
        while (end < length && data[end] != '\r' && data[end] != '\n') ++end;
        if (end - start >= 2 && data[start] == '%' && data[start + 1] == '%') {
            const wxString line = wxString::From8BitData(reinterpret_cast<const char*>(data.data() + start), end - start);
            *header += line + "\n";
            if (line.StartsWith("%%EndComments")) break;
        }
        // With CR LF endings this starts an empty line at the LF, which the length test drops.
        start = end + 1;
    }
    return true;
}
