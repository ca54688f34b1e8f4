// The barcode words of the run-time prolog through the service, real
// Ghostscript and the barcode engine: symbols rendered at 300 dpi decode back
// to the job's data with zbarimg; data the engine cannot encode is the
// command's error; each symbol writes its record.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/fileconf.h>
#include <wx/image.h>
#include <wx/tokenzr.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "TestUtil.h"
#include "WKIProxyService.h"
#include "ZORPServiceInterface.h"

namespace {

// Runs argv without a shell and returns what it wrote on standard output.
// Spawned, not forked: the service's threads may hold the allocator's lock;
// the pipe closes on exec, or an interpreter host the service starts meanwhile
// would keep its end open and the read would never end.
std::string Capture(const std::vector<std::string>& argv) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return {};
    std::vector<char*> args;
    // posix_spawnp takes non-const pointers but does not write through them. They point into
    // argv's strings, which outlive the call, and the list must end with a null pointer.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy on descriptor 1 does not inherit close-on-exec, so the child keeps its standard
    // output while both pipe ends are closed. The copy has to be made before fds[1] is closed.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    pid_t pid = 0;
    // Looks the program up in PATH and returns an error number instead of setting errno. On
    // failure nothing is read or waited for, and the result is an empty string.
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's own write end must be closed before reading, or the read would never see the
    // end of the output.
    close(fds[1]);
    std::string out;
    if (spawned == 0) {
        char buf[4096];
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
    }
    close(fds[0]);
    int status = 0;
    // Collects the finished child so that it does not stay behind as a zombie. The exit status is
    // not looked at, so a failing program still gives back whatever it printed.
    if (spawned == 0) waitpid(pid, &status, 0);
    return out;
}

// Capture returns an empty string when the program cannot be started, so any version text at all
// means it is installed.
bool HaveZbar() { return Capture({"zbarimg", "--version"}).size() > 0; }

// Gives each test its own started service and temporary folder. Decode checks a symbol by reading
// it back from the rendered page; Records checks what the command reported about it on the back
// channel.
class BarcodeWordTest : public ::testing::Test {
protected:
    void SetUp() override {
        service.reset(ZORPServiceInterfaceFactory::Create(nullptr, nullptr, nullptr, wxString(), false, false));
        ASSERT_TRUE(service);
        service->Start();
        // Decode needs the PNG handler to save the page.
        wxInitAllImageHandlers();
    }
    // Renders the commands on a 300 x 300 pt page at 300 dpi and returns what
    // zbarimg reads from it ("TYPE:data" lines).
    std::string Decode(const std::string& commands) {
        // The scale is pixels per point, 300 / 72, so the 300 pt page comes to 1250 pixels a side,
        // enough for the bars to be told apart.
        service->SetRenderParameters("mswindll", 300 / 72.0, 72, 300, 300);
        const std::string job = "%!\nQMF\nPOINT SETUNIT ORITL PORT\n" + commands + "\nPAGEBRK\n";
        // EXPECT and not ASSERT, because googletest's fatal checks return without a value and
        // cannot be used in a function that returns a string.
        EXPECT_EQ(0, service->RunCode(job, 1, "unk")) << job;
        const wxImage page = WKIGetPageImage(service.get());
        if (!page.IsOk()) return "(no page)";
        const std::string png = dir.Join("page.png");
        page.SaveFile(png, wxBITMAP_TYPE_PNG);
        return Capture({"zbarimg", "-q", png});
    }
    // The back channel's lines that start with kw and a blank.
    std::vector<std::string> Records(const std::string& kw) {
        std::vector<std::string> out;
        wxStringTokenizer lines(service->GetBackChannel(), "\n", wxTOKEN_STRTOK);
        while (lines.HasMoreTokens()) {
            const std::string line = lines.GetNextToken().ToStdString();
            // A search that may match only at position 0 is a prefix test; the blank after kw
            // keeps a longer keyword from matching. The tests rely on the back channel holding the
            // last run alone: two QRCODE cases run one after the other and each expects one
            // record.
            if (line.rfind(kw + " ", 0) == 0) out.push_back(line);
        }
        return out;
    }
    std::unique_ptr<ZORPServiceInterface> service;
    zorptest::TempDir dir;
};

}  // namespace

TEST_F(BarcodeWordTest, SymbolsDecodeToTheJobsData) {
    if (!HaveZbar()) GTEST_SKIP() << "zbarimg is not installed";
    struct Case {
        const char* commands;
        const char* decoded;
    };
    // The check digit is added when it is left out: 9638507 decodes as 96385074, and 400638133393
    // as 4006381333931, the same symbol as when all 13 digits are given. In the second case the
    // /AC and /NC parts are joined in order into ABC12345.
    const Case cases[] = {
        {"40 40 MOVETO\n[/AC (Hello ZORP)] QRCODE", "QR-Code:Hello ZORP"},
        {"150 150 MOVETO\n[/AC (ABC) /NC (12345)]\n[/ELevel 4 /QRver 5] 1.5 90 22 QRCODE", "QR-Code:ABC12345"},
        {"/Helvetica 24 SETFONT 40 100 MOVETO\n(ZORP-128) CODE128 SH", "CODE-128:ZORP-128"},
        {"/Helvetica 24 SETFONT 40 100 MOVETO\n(ZORP39) CODE39 SH", "CODE-39:ZORP39"},
        {"/Helvetica 24 SETFONT 40 100 MOVETO\n(9638507) EAN8 SH", "EAN-8:96385074"},
        {"/Helvetica 24 SETFONT 40 100 MOVETO\n(400638133393) EAN13 SH", "EAN-13:4006381333931"},
        {"/Helvetica 24 SETFONT 40 100 MOVETO\n(4006381333931) EAN13 SH", "EAN-13:4006381333931"},
        {"/Helvetica 24 SETFONT 40 100 MOVETO\n(03600029145) UPCA SH", "EAN-13:0036000291452"},  // zbar reads UPC-A so
        {"/Helvetica 24 SETFONT 40 100 MOVETO\n(12345678) 2OF5 SH", "I2/5:12345678"},
        {"/Helvetica 24 SETFONT 40 100 MOVETO\n(ABC) 2 CODE128 SH", "CODE-128:ABC"},
        // ECI and structured append settings keep the data readable
        {"40 40 MOVETO\n[/AC (Hi^there)] [/QReci 26] QRCODE", "QR-Code:Hi^there"},
        {"40 40 MOVETO\n[/AC (Part one)] [/SAppend [1 2] /ELevel 2] QRCODE", "QR-Code:Part one"},
    };
    for (const Case& c : cases) {
        const std::string out = Decode(c.commands);
        // A search and not an equality, since the output also holds line ends and could hold
        // further lines.
        EXPECT_NE(std::string::npos, out.find(c.decoded)) << c.commands << "\nzbarimg: " << out << "\n"
                                                          << service->GetBackChannel();
    }
}

// Symbols zbarimg cannot read: drawn, with their records.
TEST_F(BarcodeWordTest, TwoDimensionalSymbolsWriteTheirRecords) {
    struct Case {
        const char* commands;
        const char* kw;
        const char* head;  // the record's first fields
    };
    // After the first three values come x, y, width and height. The smallest QR symbol has 21
    // modules a side, so 42 means 2 points each. In the second case the operands 1 90 10 lower y
    // from 50 to 8, by the symbol's own 42, and the 90 appears after the dash. Heads that stop
    // early leave position or size open.
    const Case cases[] = {
        {"100 50 MOVETO [/AC (Hello)] QRCODE", "qrc", "qrc 1.0 11 0 100 50 42 42 - 0 0 -1 0"},
        {"100 50 MOVETO [/AC (Hello)] 1 90 10 QRCODE", "qrc", "qrc 1.0 11 0 100 8 42 42 - 90 0 -1 0"},
        {"100 50 MOVETO (Hello World) DATAMATRIX", "dmx", "dmx 1.0 11 0 100 50 "},
        {"100 50 MOVETO (Hello) [/Rect 1 /Encod /Base256] 1.5 90 22 DATAMATRIX", "dmx", "dmx 1.0 11 0 "},
        {"100 50 MOVETO [/TC (Hello) /NC (12345)]\n[/Rows 6 /ELevel 3] 22 PDF417", "pd4", "pd4 1.0 11 0 "},
        {"100 50 MOVETO [/TC (Hello)] PDF417", "pd4", "pd4 1.0 11 0 100 50 "},
        {"100 50 MOVETO (Hello) 4 MAXICODE", "mxc", "mxc 1.0 11 0 100 50 "},
        {"100 50 MOVETO (Hello) 4 [2 3] 22 MAXICODE", "mxc", "mxc 1.0 11 0 "},
    };
    for (const Case& c : cases) {
        const std::string job = std::string("%!\nQMF\nPOINT SETUNIT ORITL PORT\n") + c.commands + "\nPAGEBRK\n";
        ASSERT_EQ(0, service->RunCode(job, 1, "unk")) << job;
        const std::vector<std::string> recs = Records(c.kw);
        // Fatal, because recs[0] is read next.
        ASSERT_EQ(1u, recs.size()) << c.commands << "\n" << service->GetBackChannel();
        EXPECT_EQ(0u, recs[0].rfind(c.head, 0)) << c.commands << "\n" << recs[0];
        // ink on the page
        const wxImage page = WKIGetPageImage(service.get());
        ASSERT_TRUE(page.IsOk());
        int dark = 0;
        for (int y = 0; y < page.GetHeight(); ++y)
            for (int x = 0; x < page.GetWidth(); ++x) dark += page.GetRed(x, y) < 128;
        // A record alone does not prove that anything was drawn, so the page must also hold a fair
        // number of dark pixels.
        EXPECT_GT(dark, 100) << c.commands;
    }
}

TEST_F(BarcodeWordTest, SymbolOptionsShapeTheSymbol) {
    // The record's width and height of a PDF417 symbol.
    auto size = [this](const std::string& options) {
        const std::string job = "%!\nQMF\nPOINT SETUNIT ORITL PORT\n40 40 MOVETO [/TC (Hello World 12345 abcdefgh)] " +
                                options + " PDF417\nPAGEBRK\n";
        EXPECT_EQ(0, service->RunCode(job, 1, "unk")) << job;
        const std::vector<std::string> recs = Records("pd4");
        std::vector<double> wh;
        // An empty result stands for a missing or repeated record; the callers check for two
        // values before they use them.
        if (recs.size() != 1) return wh;
        wxStringTokenizer f(recs[0], " ", wxTOKEN_STRTOK);
        for (int i = 0; f.HasMoreTokens(); ++i) {
            const std::string t = f.GetNextToken().ToStdString();
            // Counting the keyword as field 0, x and y are fields 4 and 5, and width and height
            // fields 6 and 7.
            if (i == 6 || i == 7) wh.push_back(std::atof(t.c_str()));
        }
        return wh;
    };
    // The pair is height to width: [1 4] must come out more than three times as wide as high, and
    // [4 1] much narrower. The bounds are loose because a symbol grows by whole rows and columns.
    const std::vector<double> wide = size("[/ARatio [1 4]]"), tall = size("[/ARatio [4 1]]");
    ASSERT_EQ(2u, wide.size());
    ASSERT_EQ(2u, tall.size());
    EXPECT_GT(wide[0] / wide[1], 3.0);
    EXPECT_LT(tall[0] / tall[1], 1.5);
    // columns win over rows: the width of two columns (17 modules each and 69 more)
    const std::vector<double> both = size("[/Rows 20 /Columns 2]"), cols = size("[/Columns 2]");
    ASSERT_EQ(2u, both.size());
    EXPECT_EQ(cols, both);
    // Rows alone must give another size; otherwise the equality above would not show that columns
    // took over.
    EXPECT_NE(size("[/Rows 20]"), both);

    // A MaxiCode symbol of a structured append set differs from the single symbol.
    auto maxi = [this](const std::string& options) {
        // All three symbols are rendered with the same parameters, so their pages can be compared
        // pixel by pixel.
        service->SetRenderParameters("mswindll", 1.0, 72, 200, 200);
        EXPECT_EQ(0, service->RunCode("%!\nQMF\nPOINT SETUNIT ORITL PORT\n40 40 MOVETO (Hello) 4 " + options +
                                          " MAXICODE\nPAGEBRK\n",
                                      1, "unk"));
        return WKIGetPageImage(service.get());
    };
    const wxImage single = maxi(""), second = maxi("[2 3]"), third = maxi("[3 3]");
    ASSERT_TRUE(single.IsOk() && second.IsOk() && third.IsOk());
    // Runs over the size of a and reads b at the same places, so b must be at least as large.
    auto differ = [](const wxImage& a, const wxImage& b) {
        int n = 0;
        for (int y = 0; y < a.GetHeight(); ++y)
            for (int x = 0; x < a.GetWidth(); ++x) n += (a.GetRed(x, y) < 128) != (b.GetRed(x, y) < 128);
        return n;
    };
    EXPECT_GT(differ(single, second), 0);
    // The second and third of three must differ too, which shows that the position is encoded and
    // not just membership of a set.
    EXPECT_GT(differ(second, third), 0);
}

TEST_F(BarcodeWordTest, DataTheSymbolCannotHoldIsTheCommandsError) {
    struct Case {
        const char* commands;
        const char* error;
    };
    // An operand of the wrong type, such as a number for a string or a string for an array, is a
    // typecheck; one of the right type with an unusable value is a rangecheck. EAN13 4006381333932
    // fails because its check digit should be 1. Append positions count from 1, and the total may
    // reach 16 for QR but only 8 for MaxiCode.
    const Case cases[] = {
        {"(4006381333932) EAN13 SH", "BeginError: rangecheck in EAN13"},  // bad check digit
        {"(12345) EAN8 SH", "BeginError: rangecheck in EAN8"},           // wrong length
        {"(12A45) UPCA SH", "BeginError: rangecheck in UPCA"},
        {"42 CODE128 SH", "BeginError: typecheck in CODE128"},
        {"[/AC ()] QRCODE", "BeginError: rangecheck in QRCODE"},
        {"(abc) QRCODE", "BeginError: typecheck in QRCODE"},
        {"[/TC (a) (b)] PDF417", "BeginError: rangecheck in PDF417"},  // a value without its key
        {"[42 (a)] PDF417", "BeginError: typecheck in PDF417"},
        {"42 DATAMATRIX", "BeginError: typecheck in DATAMATRIX"},
        {"(Hello) 7 MAXICODE", "BeginError: rangecheck in MAXICODE"},
        {"(Hello) 4 [3 2] MAXICODE", "BeginError: rangecheck in MAXICODE"},  // position past the total
        {"(Hello) 4 [1 9] MAXICODE", "BeginError: rangecheck in MAXICODE"},  // more than eight symbols
        {"[/AC (a)] [/QReci 0] QRCODE", "BeginError: rangecheck in QRCODE"},
        {"[/AC (a)] [/SAppend [0 2]] QRCODE", "BeginError: rangecheck in QRCODE"},
        {"[/AC (a)] [/SAppend [2 17]] QRCODE", "BeginError: rangecheck in QRCODE"},
        {"[/TC (a)] [/ARatio [0 1]] PDF417", "BeginError: rangecheck in PDF417"},
        {"(01234) USPS4CB", "BeginError: rangecheck in USPS4CB"},
        {"42 FILLOMR", "BeginError: typecheck in FILLOMR"},
        {"(AB) [/OMRMap] FILLOMR", "BeginError: rangecheck in FILLOMR"},
    };
    for (const Case& c : cases) {
        wxString error;
        struct Catch : WKIObserver {
            wxString* out;
            void NotifyWKIError(wxString& e) override { *out = e; }
        } observer;
        // Must be set before registering, since the callback writes through this pointer. A later
        // error overwrites an earlier one.
        observer.out = &error;
        service->RegisterObserver(&observer);
        const std::string job = std::string("%!\nQMF\nPOINT SETUNIT ORITL PORT\n40 40 MOVETO\n") + c.commands +
                                "\nPAGEBRK\n";
        service->RunCode(job, 1, "unk");
        // The observer is local to this pass of the loop, so it has to be taken off the service
        // before it is destroyed.
        service->UnregisterObserver(&observer);
        EXPECT_NE(wxNOT_FOUND, error.Find(c.error)) << c.commands << "\n" << error;
    }
}

TEST_F(BarcodeWordTest, IntelligentMailAndOmrMarksWriteTheirRecords) {
    struct Case {
        const char* commands;
        const char* record;
    };
    // A column or row is 12 points unless a displacement per inch is given; 8 makes it 72 / 8 = 9.
    // So YNNY over YN is 4 x 12 by 2 x 12, or 48 24; BA across ABC is 3 x 9 by 2 x 12, or 27 24;
    // and XYX over XY is 3 x 12 by 2 x 9, or 36 18.
    const Case cases[] = {
        {"100 50 MOVETO (0123456709498765432101234567891) USPS4CB", "4cb 1.0 11 0 100 50 "},
        // a column per answer, the map running down: 4 columns of 1/6 inch, 2 rows
        {"100 50 MOVETO (YNNY) [/OMRMap (YN) /OMRDir /V] FILLOMR", "omr 1.0 11 0 100 50 48 24 -1 0"},
        {"100 50 MOVETO (BA) [/OMRMap (ABC) /OMRDir /H /OMRHdisp 8 /OMRSlugChar (A)] FILLOMR",
         "omr 1.0 11 0 100 50 27 24 -1 0"},
        {"[/OMRMap (XY) /OMRVdisp 8] OMRINIT 100 50 MOVETO (XYX) OMRSHOW", "omr 1.0 11 0 100 50 36 18 -1 0"},
    };
    for (const Case& c : cases) {
        const std::string job = std::string("%!\nQMF\nPOINT SETUNIT ORITL PORT\n") + c.commands + "\nPAGEBRK\n";
        ASSERT_EQ(0, service->RunCode(job, 1, "unk")) << job << service->GetBackChannel();
        // The first three characters of the expected record are its keyword, 4cb or omr.
        const std::string kw(c.record, 3);
        const std::vector<std::string> recs = Records(kw);
        ASSERT_EQ(1u, recs.size()) << c.commands << "\n" << service->GetBackChannel();
        EXPECT_EQ(0u, recs[0].rfind(c.record, 0)) << c.commands << "\n" << recs[0];
        const wxImage page = WKIGetPageImage(service.get());
        ASSERT_TRUE(page.IsOk());
        int dark = 0;
        for (int y = 0; y < page.GetHeight(); ++y)
            for (int x = 0; x < page.GetWidth(); ++x) dark += page.GetRed(x, y) < 128;
        EXPECT_GT(dark, 20) << c.commands;
    }
}

// The setting names the engine's file: a missing one is the barcode command's error.
TEST(BarcodeEngineSetting, AMissingEngineFileIsTheCommandsError) {
    // Declared first and so destroyed last: wxFileConfig may still write zorp.ini into this folder
    // when it is destroyed.
    zorptest::TempDir dir;
    wxFileConfig config(wxEmptyString, wxEmptyString, wxString::FromUTF8(dir.Join("zorp.ini")), wxEmptyString,
                        wxCONFIG_USE_LOCAL_FILE);
    // The folder "none" is never created, so the path cannot exist.
    config.Write("barcode_engine", wxString::FromUTF8(dir.Join("none/barcode.ps")));
    std::unique_ptr<ZORPServiceInterface> service(
        ZORPServiceInterfaceFactory::Create(nullptr, nullptr, &config, wxString(), false, false));
    // The service was given the address of config, which is declared before it and therefore
    // outlives it.
    ASSERT_TRUE(service);
    service->Start();
    wxString error;
    struct Catch : WKIObserver {
        wxString* out = nullptr;
        void NotifyWKIError(wxString& e) override { *out = e; }
    } observer;
    observer.out = &error;
    service->RegisterObserver(&observer);
    service->RunCode("%!\nQMF\n40 40 MOVETO [/AC (Hello)] QRCODE\nPAGEBRK\n", 1, "unk");
    service->UnregisterObserver(&observer);
    // undefinedfilename is PostScript's error for a file that cannot be found. It has to be
    // reported against QRCODE, the word the job used.
    EXPECT_NE(wxNOT_FOUND, error.Find("BeginError: undefinedfilename in QRCODE")) << error;
}
