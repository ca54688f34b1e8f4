// A user's line-mode data file repaired into the scratch folder.
#include "classic/ClassicLmFiles.h"
#include "ModalAnswerer.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

namespace {

using namespace zorpwiz;

// A user file whose name has a blank, and a scratch folder beside it. SetUp makes the folder but
// leaves user_ as a mere path until a test writes it, so the unreadable case needs no step of its
// own.
class ClassicLmFiles : public ::testing::Test {
protected:
    void SetUp() override {
        zorptest::ModalAnswerer::Get().Reset();
        scratch_ = home_.Root().Join("scratch");
        zorptest::MakeDirs(scratch_);
        user_ = home_.Root().Join("my data.lm");
    }
    zorptest::IsolatedHome home_;
    std::string scratch_, user_;
};

TEST_F(ClassicLmFiles, CopyIsRepairedAndTheUsersFileKept) {
    const std::string bytes = "Line one\r\nLine two is longer\r\n\f";
    zorptest::WriteFile(user_, bytes);
    wxString path = wxString::FromUTF8(user_);
    DataFileSettings data;
    ASSERT_TRUE(FixLmDataFile(path, wxString::FromUTF8(scratch_), "@@NMP", 0, data));
    EXPECT_EQ(path, wxString::FromUTF8(scratch_ + "/my data.lm"));
    EXPECT_EQ(zorptest::ReadFile(scratch_ + "/my data.lm"),
              "%!\r\nQMF\r\n%%TempWizDataFileMarker:TESK:Wizard%%\r\n19 SETBUFSIZE\r\n(lm-template) STARTLM\r\n"
              "Line one\r\nLine two is longer\r\n\f\r\n%%EOF\r\n");
    EXPECT_EQ(zorptest::ReadFile(user_), bytes);
    // "Line two is longer" has 18 characters and the buffer is one more, 18 + 1 = 19, the number
    // in the SETBUFSIZE line above. The dialog's size of 0 is smaller and does not count.
    EXPECT_EQ(data.charsPerLine, 18);
    EXPECT_EQ(data.linesPerPage, 2);
    EXPECT_EQ(data.bufferSize, 19);
    EXPECT_TRUE(zorptest::ModalAnswerer::Get().Seen().empty());
}

TEST_F(ClassicLmFiles, FailuresLeaveThePathAndSettings) {
    DataFileSettings data;
    // A mark: if a failed call wrote its measurements into data, the 7 would be gone at the end of
    // the test.
    data.charsPerLine = 7;
    // Unreadable: no message.
    wxString path = wxString::FromUTF8(user_);
    EXPECT_FALSE(FixLmDataFile(path, wxString::FromUTF8(scratch_), "@@NMP", 0, data));
    EXPECT_TRUE(zorptest::ModalAnswerer::Get().Seen().empty());
    // A file where the scratch folder should be: nothing can be written there.
    zorptest::WriteFile(user_, "abc\r\n");
    const std::string blocked = home_.Root().Join("blocked");
    zorptest::WriteFile(blocked, "not a folder");
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(FixLmDataFile(path, wxString::FromUTF8(blocked), "@@NMP", 0, data));
    ASSERT_EQ(zorptest::ModalAnswerer::Get().Seen().size(), 1u);
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[0].title, "File Write Error");
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[0].message,
              "Unable to write Temporary Data file: " + wxString::FromUTF8(blocked + "/my data.lm"));
    // path is input and output at once: success points it at the scratch copy, while failure has
    // to leave it on the user's file, or the caller would go on with a copy that was not written.
    EXPECT_EQ(path, wxString::FromUTF8(user_));
    EXPECT_EQ(data.charsPerLine, 7);
    EXPECT_EQ(zorptest::ReadFile(user_), "abc\r\n");
}

}  // namespace
