// TIFF directory and JPEG frame dumps, read straight from the file's bytes so
// that the rows show the directory exactly as stored.
#include "ZORPImageDump.h"

#include <wx/filefn.h>
#include <wx/intl.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>

namespace {

// Lets a File release its handle by itself, so the dump functions can return early at a damaged
// spot without closing anything.
struct FileCloser {
    void operator()(FILE* f) const {
        if (f)
            std::fclose(f);
    }
};
using File = std::unique_ptr<FILE, FileCloser>;

// The result is empty when the file cannot be opened; errno then holds the reason, which the dump
// functions turn into text, so it must be read before other calls can change it.
File OpenRead(const wxString& path) {
    return File(std::fopen(static_cast<const char*>(path.fn_str()), "rb"));
}

wxString SystemErrorText(int err) { return wxString(std::strerror(err), wxConvLocal); }

bool ReadExact(FILE* f, unsigned char* buf, size_t n) { return std::fread(buf, 1, n, f) == n; }

// False when the file cannot be opened or holds fewer than two bytes; the contents of out are then
// not to be used.
bool FirstTwoBytes(const wxString& path, unsigned char out[2]) {
    File f = OpenRead(path);
    return f && ReadExact(f.get(), out, 2);
}

// ---- TIFF ----

uint32_t TIFFBytesToValue(const unsigned char* b, bool little, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) {
        // The most significant byte goes in first: the last one for little-endian data, the first
        // one otherwise. The bytes 02 01 give 0x0102 (258) when little is true and 0x0201 (513)
        // when it is false.
        const int k = little ? n - 1 - i : i;
        v = (v << 8) | b[k];
    }
    return v;
}

// One 12-byte directory entry. The last four bytes are held twice: decoded in value, and in file
// order in raw, from which two SHORTs stored in the entry can be read one by one.
struct TIFFEntry {
    unsigned int tag;
    unsigned int type;
    uint32_t count;
    uint32_t value;
    unsigned char raw[4];
};

// With one or two SHORTs (type 3) the first lands in the low 16 bits of value and the second in
// the high 16, whatever the byte order. In an MM file the bytes 01 00 00 00 give 256, where a
// plain four-byte read would give 16777216. The page count taken in DumpTIFFDirectory depends on
// this layout.
TIFFEntry ParseTIFFEntry(const unsigned char* b, bool little) {
    TIFFEntry e;
    e.tag = TIFFBytesToValue(b, little, 2);
    e.type = TIFFBytesToValue(b + 2, little, 2);
    e.count = TIFFBytesToValue(b + 4, little, 4);
    std::memcpy(e.raw, b + 8, 4);
    // Two SHORTs stand in the entry itself; more are reached through a 32-bit offset.
    if (e.type == 3 && e.count <= 2)
        e.value = TIFFBytesToValue(b + 8, little, 2) + 65536u * TIFFBytesToValue(b + 10, little, 2);
    else
        e.value = TIFFBytesToValue(b + 8, little, 4);
    return e;
}

const char* TIFFTagName(unsigned int tag) {
    static const struct { unsigned int tag; const char* name; } kNames[] = {
        {254, "NewSubfileType"},   {255, "SubfileType"},      {256, "ImageWidth"},       {257, "ImageLength"},
        {258, "BitsPerSample"},    {259, "Compression"},      {262, "Photo. Interp."},   {263, "Threshholding"},
        {264, "CellWidth"},        {265, "CellLength"},       {266, "FillOrder"},        {269, "DocumentName"},
        {270, "Image Desc."},      {271, "Make"},             {272, "Model"},            {273, "StripOffsets"},
        {274, "Orientation"},      {277, "SamplesPerPixel"},  {278, "RowsPerStrip"},     {279, "StripByteCounts"},
        {280, "MinSampleValue"},   {281, "MaxSampleValue"},   {282, "XResolution"},      {283, "YResolution"},
        {284, "PlanarConfig"},     {285, "PageName"},         {286, "XPosition"},        {287, "YPosition"},
        {288, "FreeOffsets"},      {289, "FreeByteCounts"},   {290, "GrayRespUnit"},     {291, "GrayRespCurve"},
        {292, "T4Options"},        {293, "T6Options"},        {296, "ResolutionUnit"},   {297, "PageNumber"},
        {301, "TransferFunc"},     {305, "Software"},         {306, "DateTime"},         {315, "Artist"},
        {316, "HostComputer"},     {317, "Predictor"},        {318, "WhitePoint"},       {319, "PrimaryChrom."},
        {320, "ColorMap"},         {321, "HalftoneHints"},    {322, "TileWidth"},        {323, "TileLength"},
        {324, "TileOffsets"},      {325, "TileByteCounts"},   {332, "InkSet"},           {333, "InkNames"},
        {334, "NumberOfInks"},     {336, "DotRange"},         {337, "TargetPrinter"},    {338, "ExtraSamples"},
        {339, "SampleFormat"},     {340, "SMinSampleValue"},  {341, "SMaxSampleValue"},  {342, "TransferRange"},
        {512, "JPEGProc"},         {513, "JPEGIntFormat"},    {514, "JPEGIntFmtLngth"},  {515, "JPEGRestartInt."},
        {517, "JPEGLosslssPre."},  {518, "JPEGPointTrans."},  {519, "JPEGQTables"},      {520, "JPEGDCTables"},
        {521, "JPEGACTables"},     {529, "YCbCrCoeffs"},      {530, "YCbCrSubSampl."},   {531, "YCbCrPosition."},
        {532, "RefBlackWhite"},    {33432, "Copyright"},
    };
    // The table is searched before the range is tested, so 33432 gets its own name although it
    // lies in the private range. Other tags from 32768 up are labelled private, and unknown lower
    // ones get an empty description.
    for (const auto& n : kNames)
        if (n.tag == tag)
            return n.name;
    return tag >= 32768 ? "'Private-Tag'" : "";
}

// Shared by GetTIFFDump and the directory rows: the growing text, the lengths of the translated
// headings, from which the column widths follow, and pageTotal, the number of directories still to
// be shown, which stays 0 until a page number entry sets it.
struct TIFFDumpState {
    wxString out;
    int lTag, lDesc, lType, lCount, lValue;
    unsigned int pageTotal = 0;
};

// Expects f at the first entry and, unless the file ends early, leaves it just behind the last
// one, where GetTIFFDump reads the offset of the next directory. Values stored elsewhere are
// therefore fetched by seeking away and back.
void DumpTIFFDirectory(FILE* f, bool little, unsigned int entries, TIFFDumpState& st) {
    const int padW = std::max(st.lTag - 5, 0);
    const int descW = std::max(st.lDesc, 15);
    const int h = st.lType / 2;
    int typeW = h > 3 ? h + 1 : st.lType - 1;
    // Before the minimums are applied, the type and count widths add up to lType + lCount - 1, so
    // a narrower type column widens the count column. The headings "Type" and "Count" give 3 and
    // 5, and the count is then raised to 6.
    int countW = st.lCount - typeW + st.lType - 1;
    typeW = std::max(typeW, 3);
    countW = std::max(countW, 6);
    for (unsigned int i = 0; i < entries; ++i) {
        unsigned char b[12];
        if (!ReadExact(f, b, 12))
            return;
        const TIFFEntry e = ParseTIFFEntry(b, little);
        // An entry with tag 0 gets no row, but its 12 bytes have been read, so the next entry
        // still starts at the right place.
        if (e.tag == 0)
            continue;
        const wxString name = TIFFTagName(e.tag);
        uint32_t value = e.value;
        wxString list;
        bool isList = false;
        // Bits per sample may differ by channel, so several values are listed, four at most: an
        // RGB image shows "8 8 8" instead of the offset of its list. A single value takes the
        // ordinary numeric row.
        if (e.tag == 258 && e.count > 1) {
            isList = true;
            const uint32_t n = std::min<uint32_t>(e.count, 4);
            if (e.type == 3 && e.count <= 2) {
                // Two SHORTs fit into the entry itself: there is no offset to follow.
                for (uint32_t k = 0; k < n; ++k)
                    list += wxString::Format(k ? " %u" : "%u", TIFFBytesToValue(e.raw + 2 * k, little, 2));
            } else {
                // The list lies elsewhere in the file. The position of the next entry is kept and
                // restored below even when the seek or a read fails, in which case the row shows
                // the values read so far.
                const long here = std::ftell(f);
                if (std::fseek(f, static_cast<long>(e.value), SEEK_SET) == 0) {
                    for (uint32_t k = 0; k < n; ++k) {
                        unsigned char s[2];
                        if (!ReadExact(f, s, 2))
                            break;
                        list += wxString::Format(k ? " %u" : "%u", TIFFBytesToValue(s, little, 2));
                    }
                }
                std::fseek(f, here, SEEK_SET);
            }
        } else if (e.tag == 282 || e.tag == 283) {
            const long here = std::ftell(f);
            unsigned char r[8];
            value = 0; // an unreadable ratio or a zero denominator shows 0
            if (std::fseek(f, static_cast<long>(e.value), SEEK_SET) == 0 && ReadExact(f, r, 8)) {
                // A resolution is a numerator followed by a denominator, four bytes each. The
                // division drops the fraction: 300/1 shows 300, and 725/10 shows 72.
                const uint32_t num = TIFFBytesToValue(r, little, 4);
                const uint32_t den = TIFFBytesToValue(r + 4, little, 4);
                if (den != 0)
                    value = num / den;
            }
            std::fseek(f, here, SEEK_SET);
        } else if (e.tag == 297 && st.pageTotal == 0) {
            // The second SHORT of the page number entry is the total number of pages. The pair 0,
            // 3 is held as 196608, and shifting it by 16 gives 3. Once set, the total is not taken
            // again from later directories, as that would restart the countdown in GetTIFFDump.
            st.pageTotal = e.value >> 16;
        }
        if (isList) {
            const int valueW = std::max(static_cast<int>(list.length()), 8);
            st.out += wxString::Format(" %*u %*s %-*s  %*u  %*u  %*s\n", 5, e.tag, padW, "", descW, name, typeW,
                                       e.type, countW, e.count, valueW, list);
        } else {
            const int valueW = std::max(st.lValue, 8);
            st.out += wxString::Format(" %*u %*s %-*s  %*u  %*u  %*u\n", 5, e.tag, padW, "", descW, name, typeW,
                                       e.type, countW, e.count, valueW, value);
        }
    }
}

// ---- JPEG ----

int ReadByte(FILE* f) { return std::fgetc(f); }

// JPEG stores its numbers high byte first, so no byte order is passed. On a short read v stays
// unset.
bool Read16(FILE* f, unsigned int& v) {
    unsigned char b[2];
    if (!ReadExact(f, b, 2))
        return false;
    v = (static_cast<unsigned int>(b[0]) << 8) | b[1];
    return true;
}

bool Skip(FILE* f, long n) {
    if (n < 0)
        return false;
    // Seeking past the end succeeds; the next read then finds the end.
    return std::fseek(f, n, SEEK_CUR) == 0;
}

// The gaps in the ranges matter: C4, C8 and CC lie among the frame markers but do not start a
// frame, and reading a size from such a segment would give nonsense.
bool IsSOF(int m) {
    return (m >= 0xC0 && m <= 0xC3) || (m >= 0xC5 && m <= 0xC7) || (m >= 0xC9 && m <= 0xCB) ||
           (m >= 0xCD && m <= 0xCF);
}

} // namespace

bool IsJPEG(wxString path) {
    unsigned char b[2];
    return FirstTwoBytes(path, b) && b[0] == 0xFF && b[1] == 0xD8;
}

// The byte-order mark alone decides; the check number behind it is printed by GetTIFFDump, not
// tested.
bool IsTIFF(wxString path) {
    unsigned char b[2];
    return FirstTwoBytes(path, b) && ((b[0] == 'I' && b[1] == 'I') || (b[0] == 'M' && b[1] == 'M'));
}

// The missing and unreadable cases come first because IsTIFF and IsJPEG return a plain false for
// them, which would end as an unknown format. The file opened for the test is closed again at
// once, and the later steps open it anew by path.
wxString GetIMGDump(wxString path) {
    if (!wxFileExists(path))
        return wxString::Format(_("'%s' not found..."), path);
    if (!OpenRead(path))
        return wxString::Format(_("Could not open '%s'..."), path);
    if (IsTIFF(path))
        return GetTIFFDump(path);
    if (IsJPEG(path))
        return GetJPEGDump(path);
    return _("Unknown data format.");
}

// Writes the header facts, then follows the chain of directories, adding a table for each one
// reached. When the data ends early, the text gathered so far is returned, without an error line.
wxString GetTIFFDump(const wxString& path) {
    TIFFDumpState st;
    const wxString tag = _("Tag"), desc = _("Description"), type = _("Type"), count = _("Count"), value = _("Value");
    st.lTag = static_cast<int>(tag.length());
    st.lDesc = static_cast<int>(desc.length());
    st.lType = static_cast<int>(type.length());
    st.lCount = static_cast<int>(count.length());
    st.lValue = static_cast<int>(value.length());
    // Widths for the heading and dash lines; DumpTIFFDirectory works out its own for the rows, and
    // the two must agree. With the English headings, type, count and value take 4, 6 and 7 here
    // and 3, 6 and 8 there, so both lines end in the same column.
    const int wTag = std::max(st.lTag, 5);
    const int wDesc = std::max(st.lDesc, 15);
    const int wType = st.lType > 3 ? st.lType : 4;
    const int wCount = st.lCount > 5 ? st.lCount : 6;
    const int wValue = st.lValue > 6 ? st.lValue : 7;
    const wxString dTag('-', std::max(st.lTag, 5)), dDesc('-', std::max(st.lDesc, 15)),
        dType('-', std::max(st.lType, 4)), dCount('-', std::max(st.lCount, 6)), dValue('-', st.lValue);

    st.out = _("TIFF Image:") + " '" + path + "'\n\n";
    File f = OpenRead(path);
    if (!f)
        return wxString::Format(_("Error: %s"), SystemErrorText(errno));
    unsigned char b[4];
    if (!ReadExact(f.get(), b, 2))
        return st.out;
    bool little;
    if (b[0] == 'I' && b[1] == 'I')
        little = true;
    else if (b[0] == 'M' && b[1] == 'M')
        little = false;
    else
        return st.out;
    st.out += wxString::Format(_(" Byte Order Format: %s\n"), little ? "II" : "MM");
    if (!ReadExact(f.get(), b, 2))
        return st.out;
    // A standard TIFF file has 42 here; another number is shown and the dump goes on.
    st.out += wxString::Format(_(" Check number: %d\n"), static_cast<int>(TIFFBytesToValue(b, little, 2)));

    std::set<uint32_t> visited; // a directory chain that loops back ends the dump
    for (;;) {
        // The offset is read from the current position: behind the header on the first pass,
        // behind the last entry of the previous directory afterwards.
        if (!ReadExact(f.get(), b, 4))
            break;
        const uint32_t offset = TIFFBytesToValue(b, little, 4);
        if (!visited.insert(offset).second)
            break;
        if (std::fseek(f.get(), static_cast<long>(offset), SEEK_SET) != 0)
            break;
        st.out += wxString::Format(_(" IFD offset: %ld\n"), static_cast<long>(offset));
        if (!ReadExact(f.get(), b, 2))
            break;
        const unsigned int entries = TIFFBytesToValue(b, little, 2);
        st.out += wxString::Format(_(" Image File Directories: %d\n\n"), static_cast<int>(entries));
        const char* fmt = " %-*s  %-*s  %-*s  %-*s  %*s\n";
        st.out += wxString::Format(fmt, wTag, tag, wDesc, desc, wType, type, wCount, count, wValue, value);
        st.out += wxString::Format(fmt, wTag, dTag, wDesc, dDesc, wType, dType, wCount, dCount, wValue, dValue);
        DumpTIFFDirectory(f.get(), little, entries, st);
        // Without a page total the dump ends after the first directory. A total of 3 found there
        // becomes 2, then 1, then 0 after successive directories, so three are shown.
        if (!(st.pageTotal > 0 && --st.pageTotal > 0))
            break;
    }
    return st.out;
}

// Walks the segments from marker to marker up to the image data and picks out the frame header and
// the JFIF header. If the file ends or a length is impossible before that, the text gathered is
// dropped and the error is returned instead.
wxString GetJPEGDump(const wxString& path) {
    const wxString labels[6] = {_("Width:"),          _("Height:"),
                                _("Number of Components:"), _("Density Units:"),
                                _("Horizontal (X) Density:"), _("Vertical (Y) Density:")};
    size_t longest = 0;
    for (const wxString& l : labels)
        longest = std::max(longest, l.length());
    // Pads the label so that the values line up, also in translation. In English the longest label
    // has 23 characters, so "Width:" with its 6 is followed by 18 spaces.
    auto line = [&](int i, const wxString& v) {
        return " " + labels[i] + wxString(' ', longest - labels[i].length() + 1) + v + "\n";
    };
    const wxString notJpeg = _("Error: Not a JPEG file");

    File f = OpenRead(path);
    if (!f)
        return _("Error: ") + SystemErrorText(errno);
    unsigned char head[2];
    if (!ReadExact(f.get(), head, 2) || head[1] != 0xD8)
        return notJpeg;
    const wxString out = _("JPEG Image:") + " " + path + "\n\n";
    // Kept apart because the JFIF segment normally precedes the frame header in the file, while
    // the dump shows the size lines first.
    wxString frame, jfif;
    for (;;) {
        int c = ReadByte(f.get());
        if (c == EOF)
            return notJpeg;
        if (c != 0xFF)
            continue;
        // A marker may be preceded by any number of FF fill bytes; the first other byte is its
        // code.
        do
            c = ReadByte(f.get());
        while (c == 0xFF);
        if (c == EOF)
            return notJpeg;
        const int marker = c;
        // End of image or start of scan: compressed data follows the latter, so the header
        // segments are over. Lines for a header that was not met are simply absent.
        if (marker == 0xD9 || marker == 0xDA)
            return out + frame + jfif;
        unsigned int length;
        // The length counts its own two bytes, so less than 2 is impossible, and the subtractions
        // below cannot go negative.
        if (!Read16(f.get(), length) || length < 2)
            return notJpeg;
        if (IsSOF(marker)) {
            unsigned char p[6];
            if (length < 8 || !ReadExact(f.get(), p, 6))
                return notJpeg;
            // The six bytes are the sample precision, the height, the width and the number of
            // components. 08 02 58 03 20 03 gives a height of 600 and a width of 800 with 3
            // components; the width is printed first although it is stored second.
            const unsigned int y = (p[1] << 8) | p[2];
            const unsigned int x = (p[3] << 8) | p[4];
            frame += line(0, wxString::Format("%d", static_cast<int>(x)));
            frame += line(1, wxString::Format("%d", static_cast<int>(y)));
            frame += line(2, wxString::Format("%d", static_cast<int>(p[5])));
            // Two length bytes and six data bytes are used up; the component descriptions are
            // passed over, 9 bytes for a length of 17.
            if (!Skip(f.get(), static_cast<long>(length) - 8))
                return notJpeg;
        } else if (marker == 0xE0) {
            long remaining = static_cast<long>(length) - 2;
            // Twelve bytes are the 5-byte identifier and the 7 bytes of version, units and
            // densities. A shorter segment, or one with another identifier, is skipped without
            // being an error.
            if (remaining >= 12) {
                unsigned char id[5];
                if (!ReadExact(f.get(), id, 5))
                    return notJpeg;
                remaining -= 5;
                if (std::memcmp(id, "JFIF\0", 5) == 0) {
                    unsigned char d[7];
                    if (!ReadExact(f.get(), d, 7))
                        return notJpeg;
                    remaining -= 7;
                    // Stays empty for a unit code other than 0, 1 or 2; the line is still printed.
                    wxString units;
                    if (d[2] == 0)
                        units = _("None");
                    else if (d[2] == 1)
                        units = _("Dots Per Inch");
                    else if (d[2] == 2)
                        units = _("Dots Per Centimeter");
                    jfif += line(3, units);
                    // The densities follow two version bytes and the unit byte, high byte first:
                    // 00 48 is 72.
                    jfif += line(4, wxString::Format("%d", (d[3] << 8) | d[4]));
                    jfif += line(5, wxString::Format("%d", (d[5] << 8) | d[6]));
                }
            }
            // Only what has not been read yet is skipped: a JFIF segment of length 16 leaves 14 -
            // 5 - 7 = 2 bytes, one with another identifier 9.
            if (!Skip(f.get(), remaining))
                return notJpeg;
        } else if (!Skip(f.get(), static_cast<long>(length) - 2)) {
            return notJpeg;
        }
    }
}
