/*
 * Tests turning a job text into one that belongs to a project: missing parts are supplied, a stale
 * project line is swapped for the current one, and the result is written in the code page set in
 * ZORP_CODEPAGE. The first test works on strings alone. The second goes through real files, then
 * through a failed read and a failed write, each of which shows one message and returns false.
 */
#include "ModalAnswerer.h"
#include "project/WizSubmissionFile.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/filename.h>

#include <cstdlib>

using namespace zorpwiz;

// Inserted lines end in CR LF while existing line ends stay, so the second case ends up with both.
// In the fourth case %%EOF is itself a comment line, so QMF goes in behind it and no second %%EOF
// is added; an empty source ends up as the same text.
TEST(WizSubmissionFile, TextsGetHeaderQmfProjectLineAndEof) {
    struct Case {
        const char* source;
        const char* expected;
    } cases[] = {
        // Everything missing; the last line without a line break.
        {"1 2 add", "%!\r\nQMF\r\n[(f) (p)] SETPROJECT\r\n1 2 add\r\n%%EOF\r\n"},
        // Everything present: only the old project line goes, the new one follows QMF.
        {"%!\n% job\nQMF\n  [(old) (one)] SETPROJECT\nbody\n%%EOF\n",
         "%!\n% job\nQMF\n[(f) (p)] SETPROJECT\r\nbody\n%%EOF\n"},
        // Already the project's own line: nothing inserted twice.
        {"%!\r\nQMF\r\n[(f) (p)] SETPROJECT\r\n%%EOF\r\n", "%!\r\nQMF\r\n[(f) (p)] SETPROJECT\r\n%%EOF\r\n"},
        // Comment lines only, the last without a line end: the comment skip ends.
        {"%!\r\n%%EOF", "%!\r\n%%EOF\r\nQMF\r\n[(f) (p)] SETPROJECT\r\n"},
        {"", "%!\r\n%%EOF\r\nQMF\r\n[(f) (p)] SETPROJECT\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeProjectSubmissionText(c.source, "f", "p").ToStdString(), c.expected) << c.source;
}

TEST(WizSubmissionFile, WritesThroughTheCodePageAndReportsFailures) {
    const zorptest::EnvOverride codePage("ZORP_CODEPAGE", "1252");
    const wxString folder = wxFileName::CreateTempFileName("wizsub");
    // CreateTempFileName leaves an empty file behind, which has to go before a folder can take its
    // name.
    wxRemoveFile(folder);
    ASSERT_TRUE(wxMkdir(folder));
    const wxString source = folder + "/job.zorp";
    {
        // The inner block closes the file, so its bytes are flushed before the source is read.
        wxFFile file(source, "wb");
        file.Write(std::string("%!\nQMF\n(x) SH\n"));
    }
    const wxString destination = folder + "/out.zorp";
    // In code page 1252 the UTF-8 bytes C3 A9 become the single byte E9.
    ASSERT_TRUE(WriteProjectSubmissionFile(source, destination, wxString::FromUTF8("Fold\xc3\xa9r"), "Proj"));
    wxFFile in(destination, "rb");
    std::string bytes(size_t(in.Length()), '\0');
    ASSERT_EQ(in.Read(&bytes[0], bytes.size()), bytes.size());
    EXPECT_EQ(bytes, "%!\nQMF\n[(Fold\xe9r) (Proj)] SETPROJECT\r\n(x) SH\n%%EOF\r\n");
    {
        // A multi-byte code page is declared, so the names read back as typed.
        const zorptest::EnvOverride utf8("ZORP_CODEPAGE", "65001");
        ASSERT_TRUE(WriteProjectSubmissionFile(source, destination, wxString::FromUTF8("Fold\xc3\xa9r"), "Proj"));
        EXPECT_EQ(zorptest::ReadFile(destination.ToStdString()),
                  "%!\n%%<TESK: encoding='UTF-8'>\nQMF\n[(Fold\xc3\xa9r) (Proj)] SETPROJECT\r\n(x) SH\n%%EOF\r\n");
    }

    zorptest::ModalAnswerer& answerer = zorptest::ModalAnswerer::Get();
    answerer.Reset();
    answerer.Expect(wxID_OK);
    answerer.Expect(wxID_OK);
    EXPECT_FALSE(WriteProjectSubmissionFile(folder + "/missing.zorp", destination, "f", "p"));
    EXPECT_FALSE(WriteProjectSubmissionFile(source, folder + "/no/dir/out.zorp", "f", "p"));
    ASSERT_EQ(answerer.Seen().size(), 2u);
    EXPECT_EQ(answerer.Seen()[0].title, "Data File Read Error");
    EXPECT_EQ(answerer.Seen()[1].title, "File Write Error");
    EXPECT_EQ(answerer.Seen()[1].message, "Unable to write file: " + folder + "/no/dir/out.zorp");
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}
