// The job writers on disk: paths written back into the blocks, the project
// each job makes, the form copy question, refused data names, failure
// messages and the clean-up of a failed run.
#include "TestUtil.h"
#include "text/ZORPByteString.h"
#include "writers/WizJobWriter.h"
#include "WizLibraryFixture.h"

#include "ZORPProjectElement.h"

#include <wx/ffile.h>

#include <cstdlib>

using namespace zorpwiz;
using zorptest::ModalAnswerer;

namespace {

// Wires one JobWriter to blocks that the fixture owns. The writer holds pointers, so a test can
// change master_ or data_ after SetUp() and the next call sees it, and paths that the writers
// store come back the same way.
class WriterFiles : public WizLibraryFixture {
protected:
    // As a member it is in force before SetUp() and for the whole test. With a single-byte code
    // page no encoding declaration is added, which the exact file texts below rely on.
    zorptest::EnvOverride codePage_{"ZORP_CODEPAGE", "1252"};
    void SetUp() override {
        // Has to come first: library_ and project_, used further down, belong to the base fixture.
        WizLibraryFixture::SetUp();
        jobs_ = library_ + "/jobs";
        ASSERT_TRUE(wxMkdir(jobs_));
        settings_.folderName = "Fold";
        settings_.projectName = "Proj";
        settings_.projectFilePath = jobs_ + "/Proj.qpz";
        writer_.master = &master_;
        writer_.data = &data_;
        writer_.projectInfo = &settings_;
        writer_.project = project_.get();
        writer_.newJobPath = &newJobPath_;
        // A marker that lets a test tell whether a writer cleared the path or never touched it.
        newJobPath_ = "stale";
        master_.units = "INCH (inch)";
        master_.orientation = "PORT (portrait)";
        master_.fontChoice = "F1 Courier";
        master_.fontSize = "12";
        master_.fontColor = "/BLACK";
        master_.lineSpacing = "0";
        master_.mediaSize = master_.mediaType = master_.mediaColor = "None";
        // Only the folder at this point. A writer replaces it with the full path of the file it
        // made, so a test that starts another job has to put the folder back first.
        master_.filePath = jobs_;
        data_.dataFilePath = jobs_;
        data_.delimiterChar = data_.delimiterOperand = "|";
    }
    // Reads in binary and maps each byte to one character, so line ends and bytes above 7F can be
    // compared exactly. A file that can't be opened gives an empty text, not a failure.
    static wxString Read(const wxString& path) {
        wxFFile file(path, "rb");
        wxString text;
        if (file.IsOpened()) file.ReadAll(&text, wxConvISO8859_1);
        return text;
    }
    // One row per element: type, name, scope, submission order and description. For example, "sub
    // job.dat 0 0 ..." has scope 0 and order 0, while an order of -1 marks the elements that
    // aren't submitted.
    wxArrayString ElementSummary() {
        wxArrayString rows;
        for (unsigned i = 0; i < project_->GetElementCount(); ++i) {
            ZORPProjectElement& e = project_->ItemElement(i);
            rows.Add(wxString::Format("%s %s %d %d %s", e.GetType(), e.GetName(), e.GetScope(), e.GetSubmissionOrder(),
                                      e.GetDescription()));
        }
        return rows;
    }
    wxString jobs_;
    wxString newJobPath_;
    MasterFileSettings master_;
    // A second master block for the case where a test points writer_.master away from master_.
    MasterFileSettings lnm_;
    DataFileSettings data_;
    JobWriter writer_;
};

}  // namespace

TEST_F(WriterFiles, FormResourceAloneAndInAProject) {
    master_.fileName = "myform.frm";
    // The folder may end in a slash; the path checked below shows that no second slash is added.
    master_.filePath = jobs_ + "/";
    ASSERT_TRUE(WriteFormResourceFile(writer_));
    EXPECT_EQ(master_.filePath, jobs_ + "/myform.frm");
    // The writer emptied the "stale" set in SetUp(), so an old job path can't be taken for the
    // result of this run.
    EXPECT_TRUE(newJobPath_.empty());
    EXPECT_TRUE(Read(master_.filePath).EndsWith("\r\nFSHOW\r\n%%EOF\r\n"));
    // A second run over the same block writes the same file, not myform.frm/myform.frm.
    ASSERT_TRUE(AddFormProjectElements(writer_));
    EXPECT_EQ(master_.filePath, jobs_ + "/myform.frm");
    ASSERT_EQ(ElementSummary(), wxSplit("frm myform.frm 0 -1 Wizard-Created Form Resource File.", '\n'));
    EXPECT_TRUE(wxFileExists(settings_.projectFilePath));
    EXPECT_EQ(project_->GetProjectName(), "Proj");
}

TEST_F(WriterFiles, DatabaseJobWithGeneratedDataAndACopiedForm) {
    // The form lies outside the job folder and formFolder names that folder, so the job needs its
    // own copy. Afterwards formFilePath points to the copy and the master file calls the form by
    // its bare name.
    const wxString form = library_ + "/res/global/letter.frm";
    Write(form, "%!\r\n{\r\n(x) SHL\r\n}\r\nFSHOW\r\n%%EOF\r\n");
    master_.fileName = "job.dbm";
    master_.formFileName = "letter.frm";
    master_.formFilePath = form;
    master_.formFolder = jobs_;
    master_.formScope = 0;
    master_.duplexMode = "Regular Duplex";
    data_.sampleDataFileName = "job.dat";
    data_.numRecords = 2;
    // With just the record number in the pattern, each field of a record gets the same text: two
    // records of the fields A and B give Rec1|Rec1 and Rec2|Rec2 below the line of names.
    data_.patternRecNumber = true;
    writer_.fieldNames = wxSplit("A|B", '|');
    ASSERT_TRUE(WriteDBMJobWithSampleData(writer_));
    ASSERT_TRUE(AddDBMProjectElements(writer_));
    EXPECT_EQ(master_.formFilePath, jobs_ + "/letter.frm");
    EXPECT_EQ(Read(jobs_ + "/letter.frm"), Read(form));
    EXPECT_NE(Read(jobs_ + "/job.dbm").Find("\r\n(letter.frm) SETFORM\r\n"), wxNOT_FOUND) << Read(jobs_ + "/job.dbm");
    EXPECT_EQ(Read(jobs_ + "/job.dat").ToStdString(),
              "%!\r\nQMF\r\n[(Fold) (Proj)] SETPROJECT\r\n11 SETBUFSIZE\r\n(|) SETDBSEP\r\nDUPLEX_on\r\n"
              "(job.dbm) STARTDBM\r\nA|B\r\nRec1|Rec1\r\nRec2|Rec2\r\n%%EOF\r\n");
    EXPECT_EQ(ElementSummary(), wxSplit("sub job.dat 0 0 Wizard-Created Project Submission File.\n"
                                        "dbm job.dbm 0 -1 Wizard-Created DataBase Master File.\n"
                                        "frm letter.frm 0 -1 Form Resource File.",
                                        '\n'));
}

TEST_F(WriterFiles, FormCopyNeverReplacesADifferentFileUnasked) {
    const wxString form = library_ + "/res/global/letter.frm";
    Write(form, "%!\r\nnew\r\n%%EOF\r\n");
    // Same name as the form to be copied but different content, which is what makes the writer
    // ask.
    Write(jobs_ + "/letter.frm", "%!\r\nmine\r\n%%EOF\r\n");
    master_.fileName = "job.dbm";
    master_.formFileName = "letter.frm";
    master_.formFilePath = form;
    master_.formFolder = jobs_;
    ModalAnswerer& answerer = ModalAnswerer::Get();
    answerer.Expect(wxID_NO);
    // Answering No makes the whole call fail, so callers have to treat a refused copy like a write
    // error and clean up.
    EXPECT_FALSE(WriteDBMMasterFile(writer_));
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].title, "Replace File");
    EXPECT_EQ(Read(jobs_ + "/letter.frm"), "%!\r\nmine\r\n%%EOF\r\n");
    // The failed run takes away what it created; the user's form stays.
    RemoveCreatedFiles(writer_);
    EXPECT_FALSE(wxFileExists(jobs_ + "/job.dbm"));
    EXPECT_TRUE(wxFileExists(jobs_ + "/letter.frm"));

    // Clears the dialogs recorded so far along with the queue, so the second run starts fresh.
    answerer.Reset();
    answerer.Expect(wxID_YES);
    // The writers store target paths in these two fields. Without the folder and the original form
    // put back, the second run would start from the first run's results.
    master_.filePath = jobs_;
    master_.formFilePath = form;
    EXPECT_TRUE(WriteDBMMasterFile(writer_));
    EXPECT_EQ(Read(jobs_ + "/letter.frm"), "%!\r\nnew\r\n%%EOF\r\n");
}

TEST_F(WriterFiles, DatabaseJobWithUserDataInASeparateFile) {
    const wxString source = library_ + "/source.txt";
    // The last line has no line end. The copy in the job folder gets \r\n added there, while the
    // \n ends inside the data stay as they are.
    Write(source, "NAME|CITY\nAnn|Rome\nBob|Oslo");
    master_.fileName = "job.dbm";
    data_.sampleDataFileName = "job.sub";
    data_.sourceFileName = "people.txt";
    data_.sourceFilePath = source;
    data_.createSubmissionFile = true;
    data_.stripBlanks = true;
    // Tells the writer that NAME|CITY is already a line of names, so no further one is put in
    // front of the data.
    writer_.dataHasFieldNames = true;
    ASSERT_TRUE(WriteDBMJobWithUserData(writer_));
    ASSERT_TRUE(AddDBMProjectElements(writer_));
    EXPECT_EQ(data_.sourceFilePath, jobs_ + "/people.txt");
    EXPECT_EQ(Read(jobs_ + "/people.txt"), "NAME|CITY\nAnn|Rome\nBob|Oslo\r\n");
    // The data stays in its own file: the submission file names people.txt with SETLMFILE before
    // STARTDBM instead of containing the records.
    EXPECT_EQ(Read(jobs_ + "/job.sub"),
              "%!\r\nQMF\r\n[(Fold) (Proj)] SETPROJECT\r\n10 SETBUFSIZE\r\n(|) SETDBSEP\r\n(people.txt) SETLMFILE\r\n"
              "(job.dbm) STARTDBM\r\n%%EOF\r\n");
    // The writer works on a copy, and the user's own file must come through unchanged.
    EXPECT_EQ(Read(source), "NAME|CITY\nAnn|Rome\nBob|Oslo");
    EXPECT_EQ(ElementSummary(), wxSplit("sub job.sub 0 0 Wizard-Created Project Submission File.\n"
                                        "dat people.txt 0 -1 User-Supplied Data File.\n"
                                        "dbm job.dbm 0 -1 Wizard-Created DataBase Master File.",
                                        '\n'));
}

// Japanese field names reach the files in the system code page, which the
// resources declare on their second line; the user's data file stays as it is.
TEST_F(WriterFiles, MultiByteNamesDeclareTheSystemCodePage) {
    const wxString japan = wxString::FromUTF8("\xe6\x97\xa5\xe6\x9c\xac");  // "日本"
    const wxString source = library_ + "/source.txt";
    Write(source, "Ann|Rome\nBob|Oslo");
    struct Case {
        const char* codePage;
        long number;
        const char* declaration;
    } const cases[] = {{"65001", 65001, "UTF-8"}, {"932", 932, "Shift_JIS"}};
    for (const Case& c : cases) {
        // Overrides the fixture's 1252 for one round only. It is declared inside the loop so that
        // each round ends its own override.
        const zorptest::EnvOverride codePage("ZORP_CODEPAGE", c.codePage);
        master_.fileName = "job.dbm";
        // The round before has replaced the folders and the source path with file paths, so they
        // are all set again. Otherwise the second code page would read the first round's copy as
        // its source.
        master_.filePath = jobs_;
        data_.dataFilePath = jobs_;
        data_.sampleDataFileName = "job.sub";
        data_.sourceFileName = "people.txt";
        data_.sourceFilePath = source;
        data_.createSubmissionFile = true;
        // dataHasFieldNames isn't set here, so the writer puts these names as a first line before
        // the user's records. That line is how the Japanese text gets into the data file.
        writer_.fieldNames = wxSplit(japan + "|B", '|');
        ASSERT_TRUE(WriteDBMJobWithUserData(writer_)) << c.codePage;
        const std::string second = std::string("%!\r\n%%<TESK: encoding='") + c.declaration + "'>\r\n";
        // Read as raw bytes, because the expected name is a byte sequence that differs between
        // UTF-8 and Shift_JIS.
        const std::string master = zorptest::ReadFile((jobs_ + "/job.dbm").ToStdString());
        EXPECT_EQ(master.substr(0, second.size()), second) << c.codePage;
        EXPECT_NE(master.find(ZORPStdBytes(ZORPTextToBytes(japan, c.number))), std::string::npos) << c.codePage;
        const std::string data = zorptest::ReadFile((jobs_ + "/people.txt").ToStdString());
        EXPECT_EQ(data, ZORPStdBytes(ZORPTextToBytes(japan + "|B\r\nAnn|Rome\nBob|Oslo\r\n", c.number)))
            << c.codePage;
        // ASCII only: the submission file is as it was without the declaration.
        EXPECT_EQ(Read(jobs_ + "/job.sub").Left(5), "%!\r\nQ") << c.codePage;
    }
}

TEST_F(WriterFiles, RefusalsAndFailureMessages) {
    ModalAnswerer& answerer = ModalAnswerer::Get();
    // One OK for each of the four failures below. They are queued in advance since the message
    // boxes open inside the calls.
    for (int i = 0; i < 4; ++i) answerer.Expect(wxID_OK);
    // A sample file named like the user's data would overwrite it.
    master_.fileName = "job.dbm";
    data_.sampleDataFileName = "people.txt";
    data_.sourceFileName = "people.txt";
    data_.sourceFilePath = jobs_ + "/people.txt";
    Write(data_.sourceFilePath, "a|b\n");
    EXPECT_FALSE(WriteDBMUserDataFiles(writer_));
    // The refusal has to come before anything is written, or the user's data would already be
    // lost.
    EXPECT_EQ(Read(jobs_ + "/people.txt"), "a|b\n");
    // Unreadable user data.
    data_.sampleDataFileName = "job.sub";
    data_.dataFilePath = jobs_;
    data_.sourceFilePath = jobs_ + "/missing.txt";
    EXPECT_FALSE(WriteDBMUserDataFiles(writer_));
    // A destination folder that vanished.
    master_.filePath = jobs_ + "/gone";
    EXPECT_FALSE(WriteFormResourceFile(writer_));
    lnm_.fileName = "job.jdt";
    lnm_.filePath = jobs_ + "/gone";
    // Switches the writer to the second block, which has its own file name and a missing folder.
    // The message from the form writer, which used master_, still names job.dbm.
    writer_.master = &lnm_;
    EXPECT_FALSE(CreateLNMProjectWithSampleData(writer_));
    // Ends the test on a different count, because the loop below reads Seen() at 0 to 3.
    ASSERT_EQ(answerer.Seen().size(), 4u);
    const char* expected[][2] = {
        {"Duplicate File Name", "The two files can't have the same name"},
        {"Data File Read Error", "Unable to read file: "},
        {"File Write Error", "Unable to create Form Resource file: "},
        {"File Write Error", "Unable to create Master file: "},
    };
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(answerer.Seen()[i].title, expected[i][0]);
        // Only the start is compared, since the message goes on with a path that depends on the
        // test folder.
        EXPECT_TRUE(answerer.Seen()[i].message.StartsWith(expected[i][1])) << answerer.Seen()[i].message;
    }
    EXPECT_TRUE(answerer.Seen()[2].message.EndsWith("/gone/job.dbm"));
}

TEST_F(WriterFiles, LineModeProjects) {
    master_.fileName = "job.jdt";
    master_.duplexMode = "Tumble Duplex";
    writer_.templateMargins.Add(1);
    data_.sampleDataFileName = "job.dat";
    data_.numPages = 12;
    data_.charsPerLine = 5;
    data_.patternPageNumber = true;
    wxArrayString busy;
    // The lambda keeps a reference to busy and stays installed for the second job, so busy is
    // compared before that job can add to it.
    writer_.busyMessage = [&busy](const wxString& text) { busy.Add(text); };
    ASSERT_TRUE(CreateLNMProjectWithSampleData(writer_));
    // Splitting at the final line break gives two entries, the text and an empty string. The
    // writer therefore calls back twice, the second time to clear the message.
    EXPECT_EQ(busy, wxSplit("Creating Data File...\n", '\n'));
    EXPECT_NE(Read(jobs_ + "/job.jdt").Find("TUMBLEDUPLEX_on\r\n0 0 0 1 SETMARGIN\r\n"), wxNOT_FOUND);
    EXPECT_NE(Read(jobs_ + "/job.dat").Find("(job.jdt) STARTLM\r\nPage0"), wxNOT_FOUND);
    EXPECT_EQ(ElementSummary(), wxSplit("sub job.dat 0 0 Wizard-Created Project Submission File.\n"
                                        "jdt job.jdt 0 -1 Wizard-Created JDT Master File.",
                                        '\n'));

    // User data inside the submission file: no data element.
    const wxString source = library_ + "/lines.txt";
    Write(source, "one\r\n\ftwo\r\n");
    // The first job left file paths in both fields, so the folders are put back before the second
    // one starts.
    master_.filePath = jobs_;
    data_.dataFilePath = jobs_;
    data_.sampleDataFileName = "user.dat";
    data_.sourceFileName = "lines.txt";
    data_.sourceFilePath = source;
    ASSERT_TRUE(CreateLNMProjectWithUserData(writer_));
    // The user's lines, form feed included, stand unchanged between STARTLM and the closing %%EOF.
    // createSubmissionFile was not set, so the data goes inside the job.
    EXPECT_EQ(Read(jobs_ + "/user.dat"), "%!\r\nQMF\r\n[(Fold) (Proj)] SETPROJECT\r\n4 SETBUFSIZE\r\n(job.jdt) STARTLM\r\n"
                                         "one\r\n\ftwo\r\n%%EOF\r\n");
    // The first job already left two elements. A count of 2 after the second shows that the list
    // was rebuilt and not added to.
    EXPECT_EQ(project_->GetElementCount(), 2u);
}
