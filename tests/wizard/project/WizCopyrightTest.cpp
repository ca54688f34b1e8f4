#include "project/WizCopyright.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/filename.h>

#include <cstdlib>

using namespace zorpwiz;

namespace {

// Takes the length from the string, so NUL bytes reach the file. The file is closed when the
// function returns, before the caller reads it; the caller removes it.
wxString WriteTemp(const std::string& bytes) {
    const wxString path = wxFileName::CreateTempFileName("wizcopy");
    wxFFile file(path, "wb");
    file.Write(bytes.data(), bytes.size());
    return path;
}

}  // namespace

TEST(WizCopyright, DefaultLine) { EXPECT_EQ(DefaultCopyrightText(2026), "Copyright (c) 2026. All Rights Reserved."); }

TEST(WizCopyright, TemplatesAreCutToTheFieldAndNulRefused) {
    const zorptest::EnvOverride codePage("ZORP_CODEPAGE", "1252");
    struct Case {
        std::string bytes;
        bool ok;
        size_t length;
    } cases[] = {
        {"(c) Tidewake \xa9 2026\r\n", true, 21},
        {std::string(10 * 1024 * 1024, 'x'), true, 512},  // a 10 MB file: only the field's share
        {std::string("ab\0cd", 5), false, 0},
        {"", true, 0},
    };
    for (const Case& c : cases) {
        const wxString path = WriteTemp(c.bytes);
        // A marker text shows that a refused file leaves the caller's string as it was.
        wxString text = "unchanged";
        EXPECT_EQ(ReadCopyrightTemplate(path, text), c.ok) << c.bytes.size();
        if (c.ok) EXPECT_EQ(text.length(), c.length);
        else EXPECT_EQ(text, "unchanged");
        wxRemoveFile(path);
    }
    wxString text;
    const wxString path = WriteTemp("\xa9 Tidewake");
    ASSERT_TRUE(ReadCopyrightTemplate(path, text));
    EXPECT_EQ(text, wxString::FromUTF8("\xc2\xa9 Tidewake"));  // read in the system code page
    wxRemoveFile(path);
    EXPECT_FALSE(ReadCopyrightTemplate("/nonexistent/copyright.txt", text));
}
