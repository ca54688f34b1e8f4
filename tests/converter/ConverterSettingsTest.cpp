// Settings, output names, log entries and child-output tails.
#include "ConverterChild.h"
#include "ConverterLog.h"
#include "ConverterSettings.h"
#include "DdeErrorText.h"
#include "DocumentConverter.h"
#include "config/QRNConfig.h"
#include "ProcessUtil.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <wx/regex.h>

#include <sys/stat.h>

#include <csignal>

// The accepted range is 10 to 600 seconds with both ends included: 9 and 601 are replaced by 60,
// while 10 and 600 are kept. Text that is no number is treated like a missing key.
TEST(ConverterSettingsTest, TimeLimitOutOfRangeOrMissingBecomesSixtyAndIsWrittenBack) {
    struct Case {
        const char* stored;  // nullptr: key missing
        int seconds;
        const char* after;
    } cases[] = {{"9", 60, "60"}, {"601", 60, "60"}, {nullptr, 60, "60"}, {"abc", 60, "60"},
                 {"10", 10, "10"}, {"600", 600, "600"}, {"45", 45, "45"}};
    for (const Case& c : cases) {
        // A new home for each case, because Read stores a value and the missing-key case must not
        // find one left by the case before it.
        zorptest::IsolatedHome home;
        QRNIniConfig config("zorprc", "", "");
        if (c.stored) config.Write(ConverterKeys::ConvertTimeoutSeconds, wxString(c.stored));
        const ConverterSettings settings = ConverterSettings::Read(config);
        EXPECT_EQ(settings.timeoutSeconds, c.seconds) << (c.stored ? c.stored : "(missing)");
        // A second config object shows that the corrected value was really stored by Read and not
        // just returned in the settings.
        QRNIniConfig reread("zorprc", "", "");
        EXPECT_EQ(reread.Read(ConverterKeys::ConvertTimeoutSeconds, wxString()), c.after);
        EXPECT_EQ(settings.ghostscript, "gs");
        EXPECT_EQ(settings.office, "soffice");
        // 1024 shifted left by 20 is 1,073,741,824 bytes, so the default cap is 1 GiB; the shift
        // needs the ull operand to be done in 64 bits.
        EXPECT_EQ(settings.outputCapBytes, 1024ull << 20);
    }
}

// A star takes the source's name up to its last dot, so "rep.v2.PDF" gives "rep.v2"; a destination
// without a star is used whatever the source is called. The blank before the star is dropped, and
// the folder is joined with a forward slash even when the rest of the path has backslashes.
TEST(ConverterSettingsTest, OutputNamesFollowThePattern) {
    struct Case {
        const char* destination;
        const char* source;
        const char* output;
    } cases[] = {
        {"/out/*.ps", "/docs/a.pdf", "/out/a.ps"},
        {"/out/ *.ps", "/docs/b.doc", "/out/b.ps"},
        {"/out/x.ps", "/docs/a.pdf", "/out/x.ps"},
        {"C:\\out\\*.ps", "C:\\docs\\rep.v2.PDF", "C:\\out/rep.v2.ps"},
        {"/out/*.ps", "/docs/README", "/out/README.ps"},
    };
    for (const Case& c : cases) EXPECT_EQ(ConverterOutputName(c.destination, c.source), c.output) << c.destination;
    EXPECT_EQ(DocumentConverter::SourceExtension("/a/b.PDF"), "pdf");
    // With no dot in the file name the whole name comes back in lower case; the dot in the folder
    // "a.d" does not count.
    EXPECT_EQ(DocumentConverter::SourceExtension("/a.d/README"), "readme");
}

TEST(ConverterLogTest, EntriesHaveTheTagAndTimeStamp) {
    zorptest::TempDir dir;
    ConverterLog log(dir.Join("converter.log"), "IDE");
    log.AddLine("first");
    log.AddLine("second\nline");
    const std::string text = zorptest::ReadFile(dir.Join("converter.log"));
    // An entry starts with a line break instead of ending with one, so the file opens with an
    // empty line and has no break at its end. The stamp is 19 characters: four digits, then five
    // groups of a dot and two digits. A line break inside the text is kept and gets no tag of its
    // own.
    wxRegEx entry("^\n<IDE-[0-9]{4}\\.[0-9]{2}\\.[0-9]{2}\\.[0-9]{2}\\.[0-9]{2}\\.[0-9]{2}> first\n"
                  "<IDE-[0-9.]{19}> second\nline$", wxRE_ADVANCED);
    EXPECT_TRUE(entry.Matches(wxString::FromUTF8(text.c_str()))) << text;
}

// The failure is not remembered after the first box: two entries give two boxes.
TEST(ConverterLogTest, UnwritableLogShowsOneBoxPerEntry) {
    int boxes = 0;
    ConverterLog log("/nonexistent-folder/converter.log", "NMT");
    log.SetMessageFunction([&](const wxString& text, const wxString& caption, long) {
        EXPECT_EQ(text, "Could not open logfile name: /nonexistent-folder/converter.log");
        EXPECT_EQ(caption, "Tidewake ZORP Resource Converter");
        ++boxes;
        return wxOK;
    });
    log.AddLine("a");
    log.AddLine("b");
    EXPECT_EQ(boxes, 2);
}

TEST(ConverterLogTest, WindowTextIsCutTo250LinesPast1000) {
    wxString text;
    for (int i = 1; i <= 1001; ++i) text += wxString::Format(i == 1 ? "%d" : "\n%d", i);
    const wxString cut = ConverterLog::CutWindowText(text);
    EXPECT_EQ(cut.Freq('\n'), 249);
    EXPECT_TRUE(cut.StartsWith("752\n"));
    EXPECT_TRUE(cut.EndsWith("\n1001"));
    wxString short1000 = text.BeforeLast('\n');
    EXPECT_EQ(ConverterLog::CutWindowText(short1000), short1000);
}

TEST(ConverterChildTest, LastLinesKeepsTheTail) {
    // The break at the end of the text does not count as an empty last line, and it is not part of
    // the result.
    EXPECT_EQ(LastLines("a\nb\nc\nd\n", 2), "c\nd");
    EXPECT_EQ(LastLines("a\nb", 5), "a\nb");
    EXPECT_EQ(LastLines("", 3), "");
    EXPECT_EQ(FindConverterProgram("/nonexistent/gs"), "");
    EXPECT_NE(FindConverterProgram("sh"), "");
}

// Whatever the program started is ended with it, at its end or at the time
// limit: a helper in its group and one that made a session of its own.
TEST(ConverterChildTest, NoDescendantOutlivesTheProgram) {
    struct Case {
        const char* what;
        const char* end;
        ConverterChildResult::Outcome outcome;
    } cases[] = {{"ends by itself", "exit 0\n", ConverterChildResult::Exited},
                 {"hangs", "while :; do sleep 1; done\n", ConverterChildResult::TimedOut}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zorptest::TempDir dir;
        const std::string script = dir.Join("program.sh"), session = dir.Join("session"), group = dir.Join("group");
        // The first helper leaves the script's process group through setsid; the second stays in
        // it. The session PID is written to a ".new" file and renamed, so the waiting loop cannot
        // read half a number, and exec lets the sleep keep the PID that $$ gave. The loop holds
        // the script until both PIDs are on disk, since the group file is written before it
        // starts.
        ASSERT_TRUE(zorptest::WriteFile(script, "#!/bin/sh\n"
                                                "setsid sh -c 'echo $$ > \"" + session + ".new\"; mv \"" + session +
                                                    ".new\" \"" + session + "\"; exec sleep 300' &\n"
                                                    "sleep 300 &\necho $! > \"" + group + "\"\n"
                                                    "while [ ! -s \"" + session + "\" ]; do sleep 0.01; done\n" +
                                                    c.end));
        ASSERT_EQ(0, chmod(script.c_str(), 0755));
        ConverterChildOptions options;
        options.argv = {script};
        // The hanging case has to reach this limit, while the other must get both helpers started
        // and exit within it.
        options.timeoutSeconds = 1;
        const ConverterChildResult result = RunConverterChild(options);
        EXPECT_EQ(c.outcome, result.outcome);
        const unsigned long sessionPid = std::stoul(zorptest::ReadFile(session));
        const unsigned long groupPid = std::stoul(zorptest::ReadFile(group));
        EXPECT_FALSE(zorptest::ProcessRunning(sessionPid));
        EXPECT_FALSE(zorptest::ProcessRunning(groupPid));
        // Reached with a live process just when the check above failed; without it the sleep could
        // stay for up to 300 seconds after the test.
        if (zorptest::ProcessRunning(sessionPid)) kill(pid_t(sessionPid), SIGKILL);
    }
}

TEST(DdeErrorTextTest, KnownAndUnknownCodes) {
    // The second argument selects the form of the answer: true gives the constant's name, false a
    // readable sentence, which for an unknown code includes its hexadecimal value.
    EXPECT_EQ(DdeErrorText(0, false), "No DDE error.");
    EXPECT_EQ(DdeErrorText(0x400A, true), "DMLERR_NO_CONV_ESTABLISHED");
    EXPECT_EQ(DdeErrorText(0x4012, false), "Unknown DDE error code (0x4012).");
    EXPECT_EQ(DdeErrorText(0x4012, true), "DMLERR_UNKNOWN_ERROR");
}
