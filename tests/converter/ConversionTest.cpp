// Conversions through the real child programs (Ghostscript, the office suite)
// and through stand-in scripts that hang or grow.
#include "ConverterFixture.h"
#include "ConverterLog.h"
#include "DocumentConverter.h"
#include "ProcessUtil.h"
#include "config/QRNConfig.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// One message the converter wanted to show, kept for the test to inspect.
struct Shown {
    wxString text, caption;
};

// The fixture gives each test its own home, configuration, log and two-page PDF. m_home is
// declared first, so the environment is redirected before the other members exist and restored
// after they are gone. Tests that need other settings change m_settings before they call Make.
class ConversionTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_config = std::make_unique<QRNIniConfig>("zorprc", "", "");
        m_log = std::make_unique<ConverterLog>(Path("converter.log"), "IDE");
        m_settings = ConverterSettings::Read(*m_config);
        ASSERT_TRUE(convtest::MakeTwoPagePdf(Path("a.pdf")));
    }
    std::string Path(const std::string& name) const { return m_home.Root().Join(name); }
    DocumentConverter Make() {
        DocumentConverter converter(*m_config, m_log.get(), m_settings);
        // The messages are collected rather than displayed, and answered with wxOK so that no test
        // waits for a user. The lambda captures the fixture, not the local converter, so it stays
        // valid when the converter is returned.
        converter.SetMessageFunction([this](const wxString& text, const wxString& caption, long) {
            m_shown.push_back({text, caption});
            return wxOK;
        });
        return converter;
    }
    std::string LogText() const { return zorptest::ReadFile(Path("converter.log")); }
    // The default makes an absent key differ from an empty one: a comparison with "" passes only
    // if the key exists and is empty.
    wxString Read(const char* key) const { return m_config->Read(key, wxString("<missing>")); }

    zorptest::IsolatedHome m_home;
    std::unique_ptr<QRNIniConfig> m_config;
    std::unique_ptr<ConverterLog> m_log;
    ConverterSettings m_settings;
    std::vector<Shown> m_shown;
};

TEST_F(ConversionTest, PdfBecomesPostScriptAndIsLogged) {
    DocumentConverter converter = Make();
    ASSERT_TRUE(converter.CanConvert());
    ASSERT_TRUE(converter.ConvertResource(Path("a.pdf"), Path("a.ps")));
    EXPECT_TRUE(converter.WaitForFile(Path("a.ps")));
    const std::string ps = zorptest::ReadFile(Path("a.ps"));
    EXPECT_EQ(ps.compare(0, 10, "%!PS-Adobe"), 0);
    // The page count in the PostScript header comments must match the two pages of the fixture's
    // PDF.
    EXPECT_NE(ps.find("%%Pages: 2"), std::string::npos);
    const std::string log = LogText();
    EXPECT_NE(log.find("> Converting from: " + Path("a.pdf")), std::string::npos) << log;
    EXPECT_NE(log.find("> Converting to:   " + Path("a.ps")), std::string::npos);
    EXPECT_NE(log.find("> Conversion succeeded."), std::string::npos);
    EXPECT_EQ(Read("ConversionSource"), wxString::FromUTF8(Path("a.pdf").c_str()));
    EXPECT_EQ(Read("ConversionDestination"), wxString::FromUTF8(Path("a.ps").c_str()));
    EXPECT_EQ(Read("PrintMonitorStart"), "");
    EXPECT_TRUE(m_shown.empty());
}

// Pages rendered at 36 dpi as raw PPM (P6) files, one per page.
std::vector<std::string> RenderPages(const std::string& document, const std::string& prefix) {
    // Ghostscript puts the page number in place of %d, counting from 1. This is an EXPECT because
    // a fatal ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(convtest::Run("gs", {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=ppmraw", "-r36",
                                   "-sOutputFile=" + prefix + "-%d.ppm", document}),
              0);
    std::vector<std::string> pages;
    // The first number without a file ends the list. With the prefix "pdf", pdf-1.ppm and
    // pdf-2.ppm are read, pdf-3.ppm is missing, and two pages are returned.
    for (int i = 1;; ++i) {
        std::string bytes;
        if (!zorptest::ReadFile(prefix + "-" + std::to_string(i) + ".ppm", bytes)) break;
        pages.push_back(bytes);
    }
    return pages;
}

// Both documents are rendered by the same program at the same resolution, so differences come from
// the conversion. A small share of differing pixels is tolerated, since edges can be rasterised
// slightly differently.
TEST_F(ConversionTest, PostScriptRendersLikeThePdf) {
    DocumentConverter converter = Make();
    ASSERT_TRUE(converter.ConvertResource(Path("a.pdf"), Path("a.ps")));
    const std::vector<std::string> pdf = RenderPages(Path("a.pdf"), Path("pdf"));
    const std::vector<std::string> ps = RenderPages(Path("a.ps"), Path("ps"));
    ASSERT_EQ(pdf.size(), 2u);
    ASSERT_EQ(ps.size(), pdf.size());
    for (size_t page = 0; page < pdf.size(); ++page) {
        // Equal sizes also keep the index into ps within bounds below, since the loop runs over
        // the length of pdf.
        ASSERT_EQ(ps[page].size(), pdf[page].size()) << "page " << page + 1;
        // Same header (size), then pixels within 8 per channel.
        const size_t header = pdf[page].find("255\n") + 4;
        size_t pixels = 0, close = 0, coloured = 0;
        for (size_t i = header; i + 2 < pdf[page].size(); i += 3) {
            ++pixels;
            bool near = true;
            // A pixel is near only if all three channels are: 200 against 208 passes, 200 against
            // 209 does not. The casts matter because char may be signed, which would turn 255 into
            // -1.
            for (int c = 0; c < 3; ++c)
                near = near && std::abs(int((unsigned char)pdf[page][i + c]) - int((unsigned char)ps[page][i + c])) <= 8;
            close += near;
            // Red differing from green marks a pixel as coloured; white, black and grey have equal
            // channels and do not count.
            coloured += (unsigned char)pdf[page][i] != (unsigned char)pdf[page][i + 1];
        }
        // At least 99.5 percent must be near: of 1000 pixels, up to 5 may differ.
        EXPECT_GE(double(close) / double(pixels), 0.995) << "page " << page + 1;
        // More than a twentieth of the page must be coloured, or two blank pages would pass as
        // equal.
        EXPECT_GT(coloured, pixels / 20) << "page " << page + 1;  // the boxes are there to compare
    }
}

TEST_F(ConversionTest, OddNamesAreConvertedAsTheyStand) {
    DocumentConverter converter = Make();
    // The names hold what a shell, a PostScript string or an option parser could misread: blanks,
    // quotes, parentheses, a leading dash and non-ASCII letters. The last one has its extension in
    // capitals.
    const std::string names[] = {"with blank.pdf", "quote\"d'.pdf", "(paren).pdf", "-dash.pdf", "Größe 日本.pdf",
                                 "UPPER.PDF"};
    const std::string pdf = zorptest::ReadFile(Path("a.pdf"));
    // The folder's own leading dash makes every relative path below look like an option.
    ASSERT_TRUE(zorptest::MakeDirs(Path("-odd dir")));
    for (const std::string& name : names) {
        ASSERT_TRUE(zorptest::WriteFile(Path("-odd dir/" + name), pdf));
        // Relative paths starting with "-" as well: they become absolute.
        ASSERT_EQ(chdir(m_home.Root().Path().c_str()), 0);
        const wxString source = wxString::FromUTF8(("-odd dir/" + name).c_str());
        const wxString output = ConverterOutputName("-odd dir/*.ps", source);
        EXPECT_TRUE(converter.ConvertResource(source, output)) << name;
        EXPECT_EQ(zorptest::ReadFile(std::string(output.fn_str())).compare(0, 4, "%!PS"), 0) << name;
    }
}

TEST_F(ConversionTest, OtherTypesAreRefused) {
    DocumentConverter converter = Make();
    // One source has an unsupported extension and the other has none. Neither file is created, so
    // the expected message also shows that the type is judged before the file is looked for.
    for (const char* source : {"x.txt", "README"}) {
        // Emptied each round, so that the count of one below belongs to this source alone.
        m_shown.clear();
        EXPECT_FALSE(converter.ConvertResource(Path(source), Path("x.ps")));
        const wxString extension = DocumentConverter::SourceExtension(source);
        ASSERT_EQ(m_shown.size(), 1u);
        EXPECT_EQ(m_shown[0].text, "Unsupported conversion source type: " + extension);
        EXPECT_EQ(m_shown[0].caption, "ZORP Resource Converter");
        EXPECT_NE(LogText().find("> Unsupported conversion source type: " + std::string(extension.utf8_str())),
                  std::string::npos);
    }
    EXPECT_FALSE(wxFileExists(Path("x.ps")));
    // A refused source must not reach the point where a conversion is logged as begun.
    EXPECT_EQ(LogText().find("Converting from"), std::string::npos);
}

TEST_F(ConversionTest, StaleGoIsResetAndLogged) {
    // Plays the part of a flag left behind by an earlier run. The converter has to clear it, say
    // so in the log before the conversion starts, and still convert.
    m_config->Write("PrintMonitorStart", wxString("Go"));
    DocumentConverter converter = Make();
    EXPECT_TRUE(converter.ConvertResource(Path("a.pdf"), Path("a.ps")));
    const std::string log = LogText();
    const size_t reset = log.find("> Print Monitor Start Flag has been reset.");
    ASSERT_NE(reset, std::string::npos);
    EXPECT_LT(reset, log.find("Converting from"));
    EXPECT_EQ(Read("PrintMonitorStart"), "");
}

TEST_F(ConversionTest, BadDocumentsFailAndLeaveTheDestinationAlone) {
    const std::string pdf = zorptest::ReadFile(Path("a.pdf"));
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {{"garbage.pdf", std::string(5000, 'x')},
                 {"headeronly.pdf", "%PDF-1.4\n%%EOF\n"},
                 {"empty.pdf", ""}};
    DocumentConverter converter = Make();
    // Three kinds of unusable input: no PDF at all, a header without any objects, and zero bytes.
    // The destination is written anew for each, so a change can be traced to one case.
    for (const Case& c : cases) {
        ASSERT_TRUE(zorptest::WriteFile(Path(c.name), c.bytes));
        ASSERT_TRUE(zorptest::WriteFile(Path("keep.ps"), "old contents"));
        EXPECT_FALSE(converter.ConvertResource(Path(c.name), Path("keep.ps"))) << c.name;
        EXPECT_EQ(zorptest::ReadFile(Path("keep.ps")), "old contents") << c.name;
    }
    EXPECT_NE(LogText().find("> Conversion failed."), std::string::npos);
    EXPECT_EQ(Read("PrintMonitorStart"), "");
    // A source that does not exist fails with its own log text, unlike one that exists but cannot
    // be converted.
    EXPECT_FALSE(converter.ConvertResource(Path("missing.pdf"), Path("keep.ps")));
    EXPECT_NE(LogText().find("does not exist"), std::string::npos);

    // A truncated file is repaired by Ghostscript where it can be; its complaints are logged.
    ASSERT_TRUE(zorptest::WriteFile(Path("truncated.pdf"), pdf.substr(0, pdf.size() / 3)));
    ASSERT_TRUE(zorptest::WriteFile(Path("keep.ps"), "old contents"));
    // Either outcome is accepted, because it depends on what Ghostscript can repair. Success must
    // give real PostScript and leave a complaint in the log; failure must leave the old contents.
    if (converter.ConvertResource(Path("truncated.pdf"), Path("keep.ps"))) {
        EXPECT_EQ(zorptest::ReadFile(Path("keep.ps")).compare(0, 4, "%!PS"), 0);
        // The missing first letter lets the search match both "Error" and "error".
        EXPECT_NE(LogText().find("rror"), std::string::npos);
    } else {
        EXPECT_EQ(zorptest::ReadFile(Path("keep.ps")), "old contents");
    }
}

TEST_F(ConversionTest, UnwritableDestinationIsReported) {
    DocumentConverter converter = Make();
    // The source is good and just the destination's folder is missing, so the failure comes from
    // writing the result, and it is shown to the user once.
    EXPECT_FALSE(converter.ConvertResource(Path("a.pdf"), Path("no such folder/a.ps")));
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_TRUE(m_shown[0].text.StartsWith("Could not write the destination file '")) << m_shown[0].text;
    EXPECT_NE(LogText().find("> Conversion failed."), std::string::npos);
}

TEST_F(ConversionTest, HangingProgramIsKilledAtTheTimeLimit) {
    // The stand-in starts a grandchild, which must go with it.
    ASSERT_TRUE(convtest::WriteScript(Path("hang.sh"), "sleep 300 &\necho $! > \"" + Path("grandchild") +
                                                             "\"\nwhile :; do sleep 1; done\n"));
    m_settings.ghostscript = Path("hang.sh");
    m_settings.timeoutSeconds = 2;
    DocumentConverter converter = Make();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(converter.ConvertResource(Path("a.pdf"), Path("a.ps")));
    // Two seconds are the limit itself; the rest is slack for a busy machine. It is still far
    // below the 300 seconds of the sleep.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(wxFileExists(Path("a.ps")));
    const unsigned long grandchild = std::stoul(zorptest::ReadFile(Path("grandchild")));
    // A killed process can take a moment to disappear, so this polls up to 50 times at 20 ms,
    // about one second in all. A zombie already counts as gone.
    for (int i = 0; i < 50 && zorptest::ProcessRunning(grandchild); ++i) usleep(20000);
    EXPECT_FALSE(zorptest::ProcessRunning(grandchild));
    const std::string log = LogText();
    EXPECT_NE(log.find("did not finish within 2 seconds and was stopped."), std::string::npos) << log;
    EXPECT_NE(log.find("> Print Monitor failed to complete."), std::string::npos);
    EXPECT_EQ(Read("PrintMonitorStart"), "");
}

TEST_F(ConversionTest, GrowingOutputIsStoppedAtTheCap) {
    // The script ignores its arguments and writes to a file of its own choosing, so the cap has to
    // notice output the converter did not name. With exec, head takes the place of the shell and
    // is the process to be stopped.
    ASSERT_TRUE(convtest::WriteScript(Path("grow.sh"), "exec head -c 50000000 /dev/zero > big.out\n"));
    m_settings.ghostscript = Path("grow.sh");
    // The cap is 1048576 bytes, which the log gives as 1 MB; the script tries to write 50000000.
    m_settings.outputCapBytes = 1 << 20;
    DocumentConverter converter = Make();
    EXPECT_FALSE(converter.ConvertResource(Path("a.pdf"), Path("a.ps")));
    EXPECT_FALSE(wxFileExists(Path("a.ps")));
    EXPECT_NE(LogText().find("wrote more than 1 MB and was stopped."), std::string::npos) << LogText();
}

TEST_F(ConversionTest, ProgramSettingMayBeARelativePath) {
    // The wrapper passes its arguments on unchanged to the real Ghostscript, so a full conversion
    // proves that the relative path was resolved.
    ASSERT_TRUE(convtest::WriteScript(Path("my-gs"), "exec gs \"$@\"\n"));
    ASSERT_EQ(chdir(m_home.Root().Path().c_str()), 0);
    m_settings.ghostscript = "./my-gs";
    DocumentConverter converter = Make();
    EXPECT_TRUE(converter.CanConvert());
    EXPECT_TRUE(converter.ConvertResource(Path("a.pdf"), Path("a.ps"))) << LogText();
}

TEST_F(ConversionTest, MissingGhostscriptMeansNoConversion) {
    m_settings.ghostscript = "/nonexistent/gs";
    DocumentConverter converter = Make();
    EXPECT_FALSE(converter.CanConvert());
    EXPECT_FALSE(converter.ConvertResource(Path("a.pdf"), Path("a.ps")));
    ASSERT_EQ(m_shown.size(), 1u);
    // Error code 2 is ENOENT. Only the start of the text is compared, as the system's own message
    // follows and its wording can vary.
    EXPECT_TRUE(m_shown[0].text.StartsWith("Failed to launch /nonexistent/gs.\nError code: 2\nMessage: "));
    EXPECT_FALSE(wxFileExists(Path("a.ps")));
}

TEST_F(ConversionTest, MissingOfficeProgramFailsADocWithItsName) {
    // The contents do not matter: the missing program is expected to be reported before anything
    // could read them.
    ASSERT_TRUE(zorptest::WriteFile(Path("b.doc"), "not really a document"));
    m_settings.office = "/nonexistent/soffice";
    DocumentConverter converter = Make();
    EXPECT_FALSE(converter.ConvertResource(Path("b.doc"), Path("b.ps")));
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].text, "Please install /nonexistent/soffice.");
    EXPECT_NE(LogText().find("> Please install /nonexistent/soffice."), std::string::npos);
    EXPECT_NE(m_config->Read("PrintMonitorStart", wxString()), "Go");  // never set for a ".doc"
}

TEST_F(ConversionTest, DocGoesThroughTheOfficeSuite) {
    // The office suite is optional on a test machine, so its absence skips the test instead of
    // failing it.
    if (!convtest::HaveOffice()) GTEST_SKIP() << "soffice is not installed (package libreoffice-writer-nogui)";
    // The blank in the name checks that the path reaches the office suite in one piece.
    ASSERT_TRUE(convtest::MakeDoc(Path("b c.doc")));
    // Starting an office suite can take long, above all for the first time in a fresh home, so the
    // limit is generous.
    m_settings.timeoutSeconds = 180;
    DocumentConverter converter = Make();
    ASSERT_TRUE(converter.ConvertResource(Path("b c.doc"), Path("b c.ps"))) << LogText();
    const std::string ps = zorptest::ReadFile(Path("b c.ps"));
    EXPECT_EQ(ps.compare(0, 10, "%!PS-Adobe"), 0);
    EXPECT_NE(LogText().find("> Conversion succeeded."), std::string::npos);
}

}  // namespace
