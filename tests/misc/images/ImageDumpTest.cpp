/*
 * Checks the text dump of TIFF and JPEG headers, mostly against files put together byte by byte.
 * TiffBuilder and JpegSegment produce the bytes, the fixture's File writes them into a temporary
 * folder, and GetIMGDump turns them into text that is compared whole or by rows. Offsets inside a
 * TIFF are worked out by the tests, so the order of the builder calls has to match them. Damaged
 * and shortened files must still end in a message or a partial dump.
 */
#include "images/ZORPImageDump.h"

#include "TestUtil.h"

#include <wx/image.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using zorptest::TempDir;

namespace {

wxString ImageDumpP(const std::string& s) { return wxString::FromUTF8(s); }

// Builds a TIFF byte by byte in either byte order.
class TiffBuilder {
public:
    // Writes the byte order mark and the check number 42. The offset of the first directory is
    // left to the caller, who must add it next.
    explicit TiffBuilder(bool little) : m_little(little) {
        m_bytes = little ? "II" : "MM";
        U16(42);
    }
    void U16(uint32_t v) { Put(v, 2); }
    void U32(uint32_t v) { Put(v, 4); }
    // Appends one directory entry of 12 bytes. A single SHORT fills the first two bytes of the
    // value field in either byte order, so a big-endian 480 is 01 E0 00 00. Written as a U32 it
    // would be 00 00 01 E0 and read as 0. Other entries take the value or an offset as four bytes.
    void Entry(uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
        U16(tag);
        U16(type);
        U32(count);
        if (type == 3 && count == 1) {
            U16(value);
            U16(0);
        } else {
            U32(value);
        }
    }
    // A SHORT entry with two values in the entry itself.
    void Shorts(uint16_t tag, uint16_t first, uint16_t second) {
        U16(tag);
        U16(3);
        U32(2);
        U16(first);
        U16(second);
    }
    const std::string& Bytes() const { return m_bytes; }

private:
    void Put(uint32_t v, int n) {
        for (int i = 0; i < n; ++i) {
            // For 42 in two bytes the shifts are 0 and 8 in little-endian, giving 2A 00, and 8 and
            // 0 in big-endian, giving 00 2A.
            const int shift = m_little ? 8 * i : 8 * (n - 1 - i);
            m_bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
        }
    }
    bool m_little;
    std::string m_bytes;
};

const char* const kHeader =
    " Tag    Description      Type  Count     Value\n"
    " -----  ---------------  ----  ------    -----\n";

class ImageDump : public ::testing::Test {
protected:
    TempDir dir;
    wxString File(const std::string& name, const std::string& content) {
        // An EXPECT, because the ASSERT macros cannot be used in a function that returns a value.
        EXPECT_TRUE(zorptest::WriteFile(dir.Join(name), content));
        return ImageDumpP(dir.Join(name));
    }
};

TEST_F(ImageDump, TiffDirectoryRows) {
    TiffBuilder t(true);
    t.U32(8);
    const uint32_t entries = 8;
    // Header 8, entry count 2, eight entries of 12 and the next offset 4 make 110, where the data
    // behind the directory begins.
    const uint32_t dataAt = 8 + 2 + entries * 12 + 4;
    t.U16(entries);
    t.Entry(256, 4, 1, 1728);
    t.Entry(258, 3, 3, dataAt);      // BitsPerSample 8 8 8 at an offset
    t.Entry(282, 5, 1, dataAt + 6);  // XResolution 300/1
    t.Entry(0, 3, 1, 5);             // no row
    t.Entry(260, 3, 1, 7);           // unknown tag: empty name
    t.Entry(33432, 2, 5, 0);
    t.Entry(34665, 4, 1, 99);
    t.Entry(259, 3, 1, 4);
    t.U32(0);
    // These follow the order of the offsets above: three SHORTs fill 110 to 115, so the fraction
    // starts at 116.
    t.U16(8); t.U16(8); t.U16(8);
    t.U32(300); t.U32(1);
    const wxString path = File("a.tif", t.Bytes());
    EXPECT_TRUE(IsTIFF(path));
    EXPECT_FALSE(IsJPEG(path));
    // The heading counts eight entries although tag 0 gets no row. Rows keep the order of the
    // file, so 259 comes last, and the text entry shows its value field and not a text.
    const wxString expected = "TIFF Image: '" + path + "'\n\n" +
        " Byte Order Format: II\n"
        " Check number: 42\n"
        " IFD offset: 8\n"
        " Image File Directories: 8\n\n" + kHeader +
        "   256  ImageWidth         4       1      1728\n"
        "   258  BitsPerSample      3       3     8 8 8\n"
        "   282  XResolution        5       1       300\n"
        "   260                     3       1         7\n"
        " 33432  Copyright          2       5         0\n"
        " 34665  'Private-Tag'      4       1        99\n"
        "   259  Compression        3       1         4\n";
    EXPECT_EQ(GetIMGDump(path), expected);
}

TEST_F(ImageDump, TiffPagesBigEndianAndLists) {
    TiffBuilder t(false);
    t.U32(8);
    // Three directories chained; PageNumber 0 of 3 in the first.
    const uint32_t d1 = 8, d2 = d1 + 2 + 3 * 12 + 4, d3 = d2 + 2 + 12 + 4, list = d3 + 2 + 12 + 4;
    t.U16(3);
    t.Shorts(297, 0, 3);
    t.Entry(258, 3, 6, list);  // only four values are shown
    t.Shorts(258, 8, 16); // two values stand in the entry itself
    t.U32(d2);
    t.U16(1);
    t.Entry(257, 3, 1, 480);
    t.U32(d3);
    t.U16(1);
    t.Entry(256, 3, 1, 640);
    t.U32(0);
    for (int i = 0; i < 6; ++i)
        t.U16(static_cast<uint32_t>(i + 1));
    const wxString dump = GetIMGDump(File("mm.tif", t.Bytes()));
    EXPECT_TRUE(dump.Contains(" Byte Order Format: MM\n")) << dump;
    // The two values 0 and 3 are shown as one number with the second in the upper half: 0 + 3 *
    // 65536 = 196608.
    EXPECT_TRUE(dump.Contains("   297  PageNumber         3       2    196608\n")) << dump;
    EXPECT_TRUE(dump.Contains("   258  BitsPerSample      3       6   1 2 3 4\n")) << dump;
    EXPECT_TRUE(dump.Contains("   258  BitsPerSample      3       2      8 16\n")) << dump;
    EXPECT_TRUE(dump.Contains(" IFD offset: 50\n")) << dump;
    EXPECT_TRUE(dump.Contains("   257  ImageLength        3       1       480\n")) << dump;
    EXPECT_TRUE(dump.Contains("   256  ImageWidth         3       1       640\n")) << dump;
    size_t dirs = 0;
    for (size_t pos = dump.find("Image File Directories"); pos != wxString::npos;
         pos = dump.find("Image File Directories", pos + 1))
        ++dirs;
    EXPECT_EQ(dirs, 3u);
}

TEST_F(ImageDump, TiffWithoutPageNumberShowsFirstDirectoryOnly) {
    TiffBuilder t(true);
    t.U32(8);
    t.U16(1);
    t.Entry(256, 3, 1, 10);
    // The offset leads to a second directory that is well formed, so only the absent PageNumber
    // entry keeps it out of the dump.
    t.U32(8 + 2 + 12 + 4);
    t.U16(1);
    t.Entry(257, 3, 1, 20);
    t.U32(0);
    const wxString dump = GetIMGDump(File("one.tif", t.Bytes()));
    EXPECT_TRUE(dump.Contains("ImageWidth")) << dump;
    EXPECT_FALSE(dump.Contains("ImageLength")) << dump;
}

TEST_F(ImageDump, TiffEntryCountIsLittleEndian) {
    TiffBuilder t(true);
    t.U32(8);
    // A reader that took only the first byte would see 0 entries.
    t.U16(256); // bytes 00 01
    t.Entry(256, 3, 1, 1);
    const wxString dump = GetIMGDump(File("count.tif", t.Bytes()));
    EXPECT_TRUE(dump.Contains(" Image File Directories: 256\n")) << dump;
    EXPECT_TRUE(dump.EndsWith("   256  ImageWidth         3       1         1\n")) << dump; // short read ends it
}

TEST_F(ImageDump, BadAndTruncatedFiles) {
    // Loops in the directory chain end the dump.
    TiffBuilder loop(true);
    loop.U32(8);
    loop.U16(1);
    // The entry promises 100 pages while the next offset leads back to this same directory, so the
    // page count alone would not end the walk soon.
    loop.Shorts(297, 0, 100);
    loop.U32(8);
    const wxString l = GetIMGDump(File("loop.tif", loop.Bytes()));
    // Two line ends after the title, one each for byte order, check number and offset, two after
    // the entry count, two in the table head and one for the row make 10.
    EXPECT_EQ(l.Freq('\n'), 10u) << l; // one directory, one row

    // The first two bytes alone make this a TIFF for the dump, whatever follows them.
    EXPECT_EQ(GetIMGDump(File("mm.txt", "MM is not a TIFF")).BeforeFirst('\n'),
              "TIFF Image: '" + ImageDumpP(dir.Join("mm.txt")) + "'");
    EXPECT_EQ(GetIMGDump(File("short", "I")), "Unknown data format.");
    EXPECT_EQ(GetIMGDump(File("empty", "")), "Unknown data format.");
    EXPECT_EQ(GetIMGDump(File("junk", "\x01\x02\x03 junk")), "Unknown data format.");
    const wxString missing = ImageDumpP(dir.Join("none.tif"));
    EXPECT_EQ(GetIMGDump(missing), "'" + missing + "' not found...");
    // The segment announces 16 bytes but the file ends after 7 of them. The next two files have no
    // segment at all and one with length 1, less than the length field itself takes.
    EXPECT_EQ(GetIMGDump(File("t.jpg", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\0", 11))), "Error: Not a JPEG file");
    EXPECT_EQ(GetIMGDump(File("t2.jpg", std::string("\xFF\xD8", 2))), "Error: Not a JPEG file");
    EXPECT_EQ(GetIMGDump(File("t3.jpg", std::string("\xFF\xD8\xFF\xC0\x00\x01", 6))), "Error: Not a JPEG file");
    // One byte of the check number is not enough to read it, so the dump stops after the byte
    // order.
    EXPECT_EQ(GetIMGDump(File("t4.tif", "II*")), "TIFF Image: '" + ImageDumpP(dir.Join("t4.tif")) +
                                                    "'\n\n Byte Order Format: II\n");
}

// Builds one JPEG segment. The length has its high byte first and counts its own two bytes, so a
// body of 5 gets 00 07.
std::string JpegSegment(int marker, const std::string& body) {
    std::string s;
    s += '\xFF';
    s += static_cast<char>(marker);
    const size_t len = body.size() + 2;
    s += static_cast<char>(len >> 8);
    s += static_cast<char>(len & 0xFF);
    return s + body;
}

TEST_F(ImageDump, JpegFrameBeforeDensity) {
    // After the name and version come the unit 1 for inches and the two densities 00 48, which is
    // 72.
    const std::string app0 = JpegSegment(0xE0, std::string("JFIF\0\x01\x01\x01\x00\x48\x00\x48\0\0", 14));
    // Height stands before width: 01 E0 is 480 and 02 80 is 640, followed by 3 components.
    const std::string sof = JpegSegment(0xC0, std::string("\x08\x01\xE0\x02\x80\x03\x01\x11\x00\x02\x11\x01\x03\x11\x01", 15));
    const std::string other = JpegSegment(0xDB, std::string(5, '\x01'));
    // The segment of type DB has to be skipped by its length, and the extra FF bytes are padding
    // allowed before a marker. The density comes first in the file but last in the dump.
    const wxString path = File("a.jpg", "\xFF\xD8" + app0 + other + "\xFF\xFF" + sof + "\xFF\xDA");
    EXPECT_TRUE(IsJPEG(path));
    const wxString expected = "JPEG Image: " + path + "\n\n" +
                              " Width:                  640\n"
                              " Height:                 480\n"
                              " Number of Components:   3\n"
                              " Density Units:          Dots Per Inch\n"
                              " Horizontal (X) Density: 72\n"
                              " Vertical (Y) Density:   72\n";
    EXPECT_EQ(GetIMGDump(path), expected);

    // The same marker with another name in the body is no JFIF header, so the density lines must
    // be left out and not filled from its bytes.
    const std::string exif = JpegSegment(0xE0, std::string("JFXX\0\x10\x00\x00\x00\x00\x00\x00\x00", 13));
    const wxString noDensity = GetIMGDump(File("b.jpg", "\xFF\xD8" + exif + sof + "\xFF\xD9"));
    EXPECT_TRUE(noDensity.EndsWith(" Number of Components:   3\n")) << noDensity;
    EXPECT_FALSE(noDensity.Contains("Density")) << noDensity;
}

TEST_F(ImageDump, RealFilesFromTheToolkit) {
    // Registers the handlers only if an earlier test has not done so.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_TIFF))
        wxInitAllImageHandlers();
    wxImage img(64, 48);
    img.SetRGB(wxRect(0, 0, 64, 48), 200, 20, 20);
    // Without the unit and both resolutions the files would not carry the 300 that the dumps are
    // checked for.
    img.SetOption(wxIMAGE_OPTION_RESOLUTIONUNIT, wxIMAGE_RESOLUTION_INCHES);
    img.SetOption(wxIMAGE_OPTION_RESOLUTIONX, 300);
    img.SetOption(wxIMAGE_OPTION_RESOLUTIONY, 300);
    const wxString tif = ImageDumpP(dir.Join("real.tif"));
    const wxString jpg = ImageDumpP(dir.Join("real.jpg"));
    ASSERT_TRUE(img.SaveFile(tif, wxBITMAP_TYPE_TIFF));
    ASSERT_TRUE(img.SaveFile(jpg, wxBITMAP_TYPE_JPEG));

    const wxString t = GetIMGDump(tif);
    EXPECT_TRUE(IsTIFF(tif));
    EXPECT_TRUE(t.Contains("  ImageWidth  ")) << t;
    EXPECT_TRUE(t.Contains("       64\n")) << t;
    EXPECT_TRUE(t.Contains("  XResolution        5       1       300\n")) << t;
    EXPECT_TRUE(t.Contains("BitsPerSample      3       3     8 8 8\n")) << t;

    const wxString j = GetIMGDump(jpg);
    EXPECT_TRUE(IsJPEG(jpg));
    EXPECT_TRUE(j.Contains(" Width:                  64\n")) << j;
    EXPECT_TRUE(j.Contains(" Height:                 48\n")) << j;
    EXPECT_TRUE(j.Contains(" Density Units:          Dots Per Inch\n")) << j;
    EXPECT_TRUE(j.Contains(" Horizontal (X) Density: 300\n")) << j;

    // Cut short: neither dump crashes, the JPEG one says why.
    std::string bytes = zorptest::ReadFile(dir.Join("real.jpg"));
    // Fifteen bytes end before any frame segment, so there is no size to show.
    const wxString cut = File("cut.jpg", bytes.substr(0, 15));
    EXPECT_EQ(GetIMGDump(cut), "Error: Not a JPEG file");
    bytes = zorptest::ReadFile(dir.Join("real.tif"));
    // The cuts fall after the check number, one byte past the 8-byte header, a little further on
    // and in the middle. The title must appear each time.
    for (size_t n : {size_t(4), size_t(9), size_t(30), bytes.size() / 2}) {
        const wxString part = File("cut.tif", bytes.substr(0, n));
        EXPECT_TRUE(GetIMGDump(part).StartsWith("TIFF Image: '")) << n;
    }
}

} // namespace
