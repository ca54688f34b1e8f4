// The IDE's resource converter made on first use: nothing is built until a
// conversion (or the window, or the log's path) is asked for, then the real
// converter is made once, in the folder the IDE started in, and answers
// from then on.
#include "LazyResourceConverter.h"
#include "TestUtil.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <string>
#include <vector>

namespace {

// Records what reaches it; its answers are set by the test.
class RecordingConverter : public ZORPResourceConverter {
public:
    RecordingConverter(std::vector<std::string>& calls, bool usable) : m_calls(calls), m_usable(usable) {}
    ~RecordingConverter() override { m_calls.push_back("deleted"); }
    bool Show() override { return Note("Show"); }
    bool IsRunning() override { return m_usable; }
    bool IsPlatformSupported() override { return true; }
    bool CanConvert() override { return m_usable; }
    bool Convert(const wxString& source, const wxString& destination) override {
        return Note("Convert " + source.ToStdString() + " " + destination.ToStdString()) && m_usable;
    }
    bool ConvertTo(const wxString& source, const wxString& destination, const wxString& printer) override {
        return Note("ConvertTo " + source.ToStdString() + " " + destination.ToStdString() + " " +
                    printer.ToStdString()) &&
               m_usable;
    }

private:
    bool Note(const std::string& call) {
        m_calls.push_back(call);
        return true;
    }
    std::vector<std::string>& m_calls;
    bool m_usable;
};

// Restores the working folder a test changes.
class CwdKeeper {
public:
    CwdKeeper() : m_cwd(wxGetCwd()) {}
    ~CwdKeeper() { wxSetWorkingDirectory(m_cwd); }

private:
    wxString m_cwd;
};

TEST(LazyConverterTest, IsMadeOnceOnFirstUseAndPassesEveryCallOn) {
    std::vector<std::string> calls;
    int made = 0;
    {
        LazyResourceConverter lazy([&]() -> ZORPResourceConverter* {
            ++made;
            calls.push_back("made");
            return new RecordingConverter(calls, true);
        });
        // The questions asked at start-up make nothing.
        EXPECT_TRUE(lazy.IsPlatformSupported());
        EXPECT_TRUE(lazy.CanConvert());
        EXPECT_TRUE(lazy.IsRunning());
        EXPECT_FALSE(lazy.IsMade());
        EXPECT_EQ(0, made);

        EXPECT_TRUE(lazy.Convert("a.pdf", "a.ps"));
        EXPECT_TRUE(lazy.ConvertTo("b.doc", "b.ps", "Ghostscript (ps2write)"));
        EXPECT_TRUE(lazy.Show());
        EXPECT_TRUE(lazy.IsMade());
        EXPECT_EQ(1, made);
    }
    const std::vector<std::string> expected = {"made", "Convert a.pdf a.ps",
                                               "ConvertTo b.doc b.ps Ghostscript (ps2write)", "Show", "deleted"};
    EXPECT_EQ(expected, calls);
}

TEST(LazyConverterTest, AfterItIsMadeItsOwnAnswersCount) {
    std::vector<std::string> calls;
    // A converter that found it cannot work (its conversion program went away).
    LazyResourceConverter unusable([&] { return new RecordingConverter(calls, false); });
    EXPECT_FALSE(unusable.Convert("a.pdf", "a.ps"));
    EXPECT_FALSE(unusable.CanConvert());
    EXPECT_FALSE(unusable.IsRunning());

    // One that could not be made at all.
    LazyResourceConverter none([] { return nullptr; });
    EXPECT_EQ(nullptr, none.Real());
    EXPECT_TRUE(none.IsMade());
    EXPECT_FALSE(none.Convert("a.pdf", "a.ps"));
    EXPECT_FALSE(none.ConvertTo("a.pdf", "a.ps", wxString()));
    EXPECT_FALSE(none.Show());
    EXPECT_FALSE(none.CanConvert());
    EXPECT_FALSE(none.IsPlatformSupported());
}

TEST(LazyConverterTest, IsMadeInTheFolderCurrentWhenItWasPutOff) {
    CwdKeeper keep;
    zorptest::TempDir start, later;
    ASSERT_TRUE(wxSetWorkingDirectory(start.Path()));
    wxString madeIn;
    std::vector<std::string> calls;
    LazyResourceConverter lazy([&] {
        madeIn = wxGetCwd();
        return new RecordingConverter(calls, true);
    });
    // The user's open dialogs and projects move the working folder meanwhile.
    ASSERT_TRUE(wxSetWorkingDirectory(later.Path()));
    ASSERT_NE(nullptr, lazy.Real());
    EXPECT_TRUE(wxFileName(madeIn).SameAs(wxFileName(wxString(start.Path()))));
    EXPECT_TRUE(wxFileName(wxGetCwd()).SameAs(wxFileName(wxString(later.Path()))));
}

}  // namespace
