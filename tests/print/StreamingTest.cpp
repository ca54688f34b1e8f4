// Streaming a file into a proof job: the three modes, DOS EPS sections, and
// files that cannot be read.
#include "ProofFixture.h"

#include "ModalAnswerer.h"
#include "PrintPIP.h"
#include "ProofPrintState.h"
#include "ZORP_Parser.h"

#include <unistd.h>

#include <memory>

using namespace prooftest;
using zorptest::ModalAnswerer;

namespace {

// Checks the exact bytes that StreamFile adds to a proof job, and how names and print lists are
// turned into text. Streamed carries most of the file cases: it writes a file, opens a job,
// streams the file into it, ends the job and returns what the spooler recorded. Hex builds the
// expected digits independently of the code under test. Later tests break the sequence on purpose,
// with a missing file or one resized in mid-stream, and look at the return values, the messages
// and the shared print state.
std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// A DOS EPS binary file: header, then preview bytes around the PostScript section.
std::string DosEps(const std::string& section, unsigned start, unsigned length) {
    std::string header = "\xC5\xD0\xD3\xC6";
    // Each value goes out low byte first, so 30 becomes 1E 00 00 00. The 4 signature bytes, 24
    // bytes of values and 2 of checksum make a header of 30 bytes, hence the start of 30 in the
    // tests.
    for (unsigned v : {start, length, 0u, 0u, 0u, 0u})
        for (int i = 0; i < 4; ++i) header += char((v >> (8 * i)) & 0xFF);
    header += std::string(2, '\0');  // checksum
    // The preview starts with a null byte, so its length of 14 is given; a plain literal would end
    // at once.
    return header + section + std::string("\x00\x01TIFF-preview", 14);
}

class StreamingTest : public ProofFixture {
protected:
    // What StreamFile sends to a spooler job.
    std::string Streamed(const std::string& bytes, char mode, int lineFeedFirst) {
        const std::string path = root.Join("data.bin");
        zorptest::WriteFile(path, bytes);
        EXPECT_EQ(1, ThePrintPIP().InitPrintPIP_method("proof", wxString::FromUTF8(path)));
        EXPECT_EQ(1, TheParser().StreamFile(wxString::FromUTF8(path), mode, lineFeedFirst));
        EXPECT_EQ(1, ThePrintPIP().EndPrintPIP_method());
        return spooler->jobs.back().data;
    }
};

// 'X' writes hex strings in angle brackets, 'H' bare hex in rows and 'A' the bytes unchanged. The
// last argument puts a newline in front; in 'H' it also adds one at the end, so "A" gives
// "\n41\n\n".
TEST_F(StreamingTest, ModesGiveTheExactBytes) {
    const std::string three("\x01\xA0\xFF", 3);
    // The most bytes one 'X' string holds. Exactly this many give one string and a newline, with
    // no empty string after it; one byte more opens a second, "<01>".
    const std::string s32765(32765, '\x5A');
    // One byte more than an 'H' row of 40, so the last byte gets a row of its own.
    const std::string s41(41, '\x7F');
    struct Case {
        std::string in;
        char mode;
        int lf;
        std::string out;
    } cases[] = {
        {three, 'X', 1, "\n<01A0FF>"},
        {"", 'X', 1, "\n<>"},
        {"", 'X', 0, "<>"},
        {s32765, 'X', 0, "<" + Hex(s32765) + ">\n"},
        {s32765 + "\x01", 'X', 0, "<" + Hex(s32765) + ">\n<01>"},
        {s41, 'H', 0, Hex(s41.substr(0, 40)) + "\n7F\n"},
        {"A", 'H', 1, "\n41\n\n"},
        {"", 'H', 0, "\n"},
        {std::string("a\0b\r\n", 5), 'A', 1, std::string("\na\0b\r\n", 6)},
        {"", 'A', 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.mode) + " of " + std::to_string(c.in.size()) + " bytes");
        EXPECT_EQ(c.out, Streamed(c.in, c.mode, c.lf));
    }
}

TEST_F(StreamingTest, LongStreamsSplitAcrossReadBlocksStayExact) {
    std::string big;
    // Steps of 7 run through all 256 byte values before repeating, so a lost, doubled or swapped
    // block would show.
    for (int i = 0; i < 200000; ++i) big += char(i * 7);
    const std::string x = Streamed(big, 'X', 0);
    // Rounded up: 200000 bytes need 7 strings, six full ones and one of 3410 bytes.
    EXPECT_EQ(Count(x, "<"), (big.size() + 32764) / 32765);
    EXPECT_EQ(x.substr(0, 1 + 65530), "<" + Hex(big.substr(0, 32765)));
    const std::string h = Streamed(big, 'H', 0);
    // 200000 bytes fill 5000 rows exactly, and the closing newline makes 5001.
    EXPECT_EQ(Count(h, "\n"), big.size() / 40 + 1);
    EXPECT_EQ(big, Streamed(big, 'A', 0));
}

TEST_F(StreamingTest, DosEpsGivesOnlyItsPostScriptSection) {
    const std::string section = "%!PS-Adobe-3.0 EPSF-3.0\nshowpage\n";
    const std::string eps = DosEps(section, 30, unsigned(section.size()));
    // The section has 33 bytes, less than a row of 40, so its hex stays on one line.
    EXPECT_EQ(Hex(section) + "\n", Streamed(eps, 'H', 0));
    EXPECT_EQ("\n" + section, Streamed(eps, 'A', 1));
    EXPECT_EQ("\n<" + Hex(section) + ">", Streamed(eps, 'X', 1));
}

TEST_F(StreamingTest, DosEpsPointingPastTheEndReadsNothingOutsideTheFile) {
    const std::string section = "%!PS\n";
    // The file has 30 + 5 + 14 = 49 bytes, so at most 19 can follow offset 30. A start of
    // 4000000000 does not fit a signed 32-bit number, and 30 + 0xFFFFFFFF wraps to 29 in 32 bits,
    // so a check on such a sum would let it through.
    struct Case {
        unsigned start, length;
        std::string out;
    } cases[] = {
        {30, 1000000, section + std::string("\x00\x01TIFF-preview", 14)},  // length cut at the end
        {4000000000u, 10, ""},                                                 // start past the end
        {30, 0xFFFFFFFFu, section + std::string("\x00\x01TIFF-preview", 14)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.out, Streamed(DosEps(section, c.start, c.length), 'A', 0));
    // The signature is there but the file ends after five bytes, so there is no section to find.
    EXPECT_EQ("", Streamed(std::string("\xC5\xD0\xD3\xC6\x20", 5), 'A', 0));  // header cut short
}

// StreamFile returns -1 both times; what differs is the print state. With status 1 the user may
// answer No and the job goes on, with status 0 the job is given up.
TEST_F(StreamingTest, AMissingFileAsksWhileComposingAndAbortsOtherwise) {
    ModalAnswerer& answers = ModalAnswerer::Get();
    const wxString missing = wxString::FromUTF8(root.Join("gone.jdt"));
    ASSERT_EQ(1, ThePrintPIP().InitPrintPIP_method("proof", missing));
    ProofPrint().status = 1;
    answers.Expect(wxID_NO);
    EXPECT_EQ(-1, TheParser().StreamFile(missing, 'A', 1));
    EXPECT_EQ(missing + " not found. Do you want to abort ?", answers.Seen().back().message);
    EXPECT_EQ(0, ProofPrint().abortFlag);
    // After No the job is still open and takes more data.
    EXPECT_EQ(1, ThePrintPIP().WriteData("more"));

    ProofPrint().status = 0;
    answers.Expect(wxID_OK);
    EXPECT_EQ(-1, TheParser().StreamFile(missing, 'X', 1));
    EXPECT_EQ(missing + " not found. Printing aborted", answers.Seen().back().message);
    EXPECT_EQ(1, ProofPrint().abortFlag);
    EXPECT_EQ(-2, ProofPrint().status);
    // Once the abort flag is set, writing and ending both fail, and the spooler's job ends up
    // cancelled.
    EXPECT_EQ(-1, ThePrintPIP().WriteData("after"));
    EXPECT_EQ(-1, ThePrintPIP().EndPrintPIP_method());
    EXPECT_TRUE(spooler->jobs.back().cancelled);
    EXPECT_EQ(0u, answers.Pending());
}

TEST(PrinterNames, NetworkNamesAreShownWithTheirServer) {
    // Names in the two server forms, with backslashes or commas, are turned round to printer
    // first; others, even with a slash, come back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"\\\\srv\\p", "p on srv"}, {",,srv,p", "p on srv"}, {"proof", "proof"}, {"lab/duplex", "lab/duplex"}};
    for (const auto& c : cases) EXPECT_EQ(c.second, PrintPIP::FormatPrinterName(c.first));
}

// A file name may hold commas, which also separate the list's items.
TEST(PrintJobLists, PathsMayHoldCommas) {
    struct Case {
        const char* list;
        const char* type;
        const char* path;
        const char* page;
        const char* count;
        std::vector<std::string> entries;
    };
    // After the main path come the current page and the page count, then entries of the form
    // type|path. A comma ends a path only where such a field follows: in "/j/x, y.seg,enc|cp1252"
    // the first stays in the path and the second starts a new entry. Tabs and line ends separate
    // too, and empty items at the end are dropped.
    const Case cases[] = {
        {"unk|/j/a.zrp,3,12,frm|/j/f.frm,img|/j/p.jpg", "unk", "/j/a.zrp", "3", "12", {"frm|/j/f.frm", "img|/j/p.jpg"}},
        {"unk|/j/Invoice, March.zrp,1,2", "unk", "/j/Invoice, March.zrp", "1", "2", {}},
        {"unk|/j/a,b,c.zrp,2,5,seg|/j/x, y.seg,enc|cp1252", "unk", "/j/a,b,c.zrp", "2", "5",
         {"seg|/j/x, y.seg", "enc|cp1252"}},
        // Lists whose paths hold none read as they are split.
        {"unk|/j/a.zrp,,,jdt|/j/d.jdt,,", "unk", "/j/a.zrp", "", "", {"jdt|/j/d.jdt"}},
        {"unk|/j/a.zrp\t4\n9\rjdt|/j/d.jdt", "unk", "/j/a.zrp", "4", "9", {"jdt|/j/d.jdt"}},
        {"fnt|/f/x.pfa", "fnt", "/f/x.pfa", "", "", {}},
    };
    for (const Case& c : cases) {
        const ProofJobList list(wxString::FromUTF8(c.list));
        EXPECT_EQ(c.type, list.mainType) << c.list;
        EXPECT_EQ(c.path, list.mainPath) << c.list;
        EXPECT_EQ(c.page, list.currentPage) << c.list;
        EXPECT_EQ(c.count, list.pageCount) << c.list;
        std::vector<std::string> entries;
        for (const wxString& e : list.entries) entries.push_back(e.ToStdString());
        EXPECT_EQ(c.entries, entries) << c.list;
    }
}

TEST(DocumentNames, AreCutOnACharacterBoundary) {
    // The first two-byte character takes bytes 126 and 127. A limit of 126 would split it, so 125
    // bytes remain; a limit of 127 keeps it whole.
    std::string name(125, 'a');
    name += "\xC3\xA9\xC3\xA9";  // two two-byte characters
    EXPECT_EQ(name.substr(0, 125), CutOnCharacter(name, 126));
    EXPECT_EQ(name.substr(0, 127), CutOnCharacter(name, 127));
    EXPECT_EQ("short", CutOnCharacter("short", 126));
}

TEST(DocumentNames, ControlCharactersAndStrayBytesBecomeQuestionMarks) {
    // A control character becomes one question mark even when UTF-8 writes it in two bytes, while
    // invalid input gets one for each byte. Some literals are split because a hex escape would
    // otherwise swallow the digits after it.
    const std::pair<std::string, std::string> cases[] = {
        {"job.zrp", "job.zrp"},
        {"Gr\xC3\xBC\xC3\x9F" "e.zrp", "Gr\xC3\xBC\xC3\x9F" "e.zrp"},      // UTF-8 kept
        {"\xE6\x97\xA5\xE6\x9C\xAC.zrp", "\xE6\x97\xA5\xE6\x9C\xAC.zrp"},  // Japanese kept
        {"a\x1B[2Jb\nc\rd\te\x7F", "a?[2Jb?c?d?e?"},                      // C0 and DEL
        {"x\xC2\x9B" "31my", "x?31my"},                                 // C1 (CSI) in UTF-8
        {"x\x9B" "31my", "x?31my"},                                      // a lone 8-bit CSI
        {std::string("a\0b", 3), "a?b"},
        {"\x93\xFA\x96{.zrp", "???{.zrp"},                             // Shift_JIS bytes
        {"\xE6\x97", "??"},                                             // cut short
        {"\xED\xA0\x80", "???"},                                       // a surrogate
    };
    for (const auto& c : cases) EXPECT_EQ(c.second, TitleText(c.first)) << c.first;
}

// The queue's job title is the job's file name without its control characters.
TEST_F(StreamingTest, TheQueuesJobTitleCarriesNoControlCharacters) {
    const std::string path = root.Join("red\x1B[31m\nline.zrp");
    zorptest::WriteFile(path, kJob);
    ASSERT_EQ(1, ThePrintPIP().InitPrintPIP_method("proof", wxString::FromUTF8(path)));
    EXPECT_EQ(1, ThePrintPIP().EndPrintPIP_method());
    // The folder is gone, and the escape and the newline are each replaced by one question mark;
    // the harmless "[31m" stays.
    EXPECT_EQ("red?[31m?line.zrp", spooler->jobs.back().title);
}

// A spooler that changes the streamed file's size when it takes its first bytes.
class ResizingSpooler : public MemorySpooler {
public:
    std::string path;
    // A value above the present size makes truncate extend the file with zero bytes.
    off_t newSize = 0;
    // Resizes once, before the first bytes are recorded, and then lets the base class store them,
    // so jobs can be examined as usual.
    bool Write(const char* data, size_t size) override {
        if (!resized) {
            resized = true;
            EXPECT_EQ(0, truncate(path.c_str(), newSize));
        }
        return MemorySpooler::Write(data, size);
    }

private:
    bool resized = false;
};

// A file that shrinks while it streams cancels the job with a message naming
// it; one that grows goes out with the size it had.
TEST_F(StreamingTest, AFileCutShortWhileStreamingCancelsTheJob) {
    const size_t size = 200000;  // several read blocks
    // The sizes run from an emptied file to one a single byte short, 199999, across all three
    // modes; the last case grows by 5000 bytes instead.
    struct Case {
        off_t newSize;
        char mode;
    } cases[] = {{0, 'A'}, {65536, 'A'}, {131080, 'X'}, {off_t(size) - 1, 'H'}, {off_t(size) + 5000, 'A'}};
    ModalAnswerer& answers = ModalAnswerer::Get();
    for (const Case& c : cases) {
        SCOPED_TRACE("resized to " + std::to_string(c.newSize));
        const std::string path = root.Join("shrinking.eps");
        // Written anew for each case, since the one before left the file resized.
        zorptest::WriteFile(path, std::string(size, 'e'));
        auto owned = std::make_unique<ResizingSpooler>();
        ResizingSpooler* resizing = owned.get();
        resizing->queues = {{"proof", true, true}};
        resizing->path = path;
        resizing->newSize = c.newSize;
        // Replaces the fixture's spooler, so from here on only resizing may be used to look at
        // jobs.
        SetProofSpooler(std::move(owned));
        const wxString name = wxString::FromUTF8(path);
        ASSERT_EQ(1, ThePrintPIP().InitPrintPIP_method("proof", name));
        const bool cut = c.newSize < off_t(size);
        // Only a shortened file brings up a message; an answer queued for the growing one would
        // still be pending at the end.
        if (cut) answers.Expect(wxID_OK);
        EXPECT_EQ(cut ? -1 : 1, TheParser().StreamFile(name, c.mode, 0));
        EXPECT_EQ(cut ? -1 : 1, ThePrintPIP().EndPrintPIP_method());
        ASSERT_EQ(1u, resizing->jobs.size());
        EXPECT_EQ(cut, resizing->jobs.back().cancelled);
        EXPECT_EQ(!cut, resizing->jobs.back().finished);
        if (cut) {
            ASSERT_FALSE(answers.Seen().empty());
            EXPECT_EQ("File Read Error", answers.Seen().back().title);
            EXPECT_TRUE(answers.Seen().back().message.StartsWith(name + " changed while it was printed"))
                << answers.Seen().back().message;
            EXPECT_EQ(1, ProofPrint().abortFlag);
        } else {
            // Exactly the first 200000 bytes, with none of the zeros added while streaming.
            EXPECT_EQ(std::string(size, 'e'), resizing->jobs.back().data);
        }
        EXPECT_EQ(0u, answers.Pending());
    }
}

}  // namespace
