// The output pages of the database extract chain (delimiter and quoting,
// data submission, output files, review) and the extract run on Finish, on a
// private SQLite data source through a private ODBC set-up.
#include "extract/DbxOutputFilesWizardPage.h"
#include "extract/DbxOutputParamsWizardPage.h"
#include "extract/DbxSelectDSNWizardPage.h"
#include "extract/DbxSettingsWizardPage.h"
#include "ExtractFinishFixture.h"
#include "extract/FileTextCtrl.h"
#include "GridDialog.h"
#include "jobpages/WizChains.h"
#include "datapages/WizDBMDataFileType.h"
#include "stepwise/WizPageControls.h"
#include "stepwise/WizSummaries.h"

#include <wx/button.h>
#include <wx/fileconf.h>
#include <wx/grid.h>
#include <wx/sstream.h>
#include <wx/textctrl.h>

using namespace zorpwiz_test;
using Step = ModalAnswerer::Step;

namespace {

// Checks the end of the database extract: how a typed delimiter is decoded and named, when the
// data forces quotes or a refusal, and which bytes the run leaves in the project folder. The plain
// functions are called with tables of cases. The run tests set up a table with UseTable and the
// choices with SetOutput, call RunDbxExtractJob, then read back files, message boxes and wizard
// settings. Boxes are modal, so their answers are queued before the call that raises them. Two
// tests at the end work on the wizard's pages instead of calling the run directly.
Column TextColumn(const char* name) {
    Column c;
    c.m_name = name;
    c.m_sqlType = 12;  // VARCHAR
    return c;
}

// A spool of text rows, one vector per row.
std::unique_ptr<DbxRowSpool> SpoolOf(const std::vector<std::vector<std::string>>& rows) {
    auto spool = std::make_unique<DbxRowSpool>();
    for (const auto& texts : rows) {
        ArrayValues row;
        for (const std::string& text : texts) {
            auto* v = new Value;
            v->SetText(text);
            row.Add(v);
        }
        spool->Append(row);
    }
    return spool;
}

}  // namespace

TEST(ExtractDelimiter, DecodingAndDisplayNames) {
    // Two hex digits in either case stand for one character: 7C is 124, the bar. The codes 0A, 0D
    // and 00 are not turned into their control characters but stay two-character texts, just like
    // ZZ, which is no hex number at all.
    struct Case {
        const char* typed;
        const char* delimiter;
        const char* display;
    } const cases[] = {
        {";", ";", "';'"},   {"7C", "|", "'7C' ('|')"}, {"7c", "|", "'7c' ('|')"}, {"09", "\t", "'09'"},
        {"22", "\"", "'22' (\")"}, {"27", "'", "'27' (')"},   {"0A", "0A", "'0A'"},       {"0d", "0d", "'0d'"},
        {"00", "00", "'00'"}, {"\"", "\"", "\""},         {"'", "'", "'"},             {"ZZ", "ZZ", "'ZZ'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeDelimiter(c.typed), wxString(c.delimiter)) << c.typed;
        // The name is built from both forms. The typed text comes first and the decoded character
        // follows in brackets where it differs and can be shown, so 7C gives '7C' ('|') while the
        // tab of 09 gives '09' alone. A quote typed as itself is shown bare, without further
        // quotes around it.
        EXPECT_EQ(DelimiterDisplayName(c.typed, DecodeDelimiter(c.typed)), wxString(c.display)) << c.typed;
    }
    // An empty field never needs quotes, so it must not count as holding the delimiter.
    EXPECT_FALSE(ContainsDelimiter("", ","));
    EXPECT_TRUE(ContainsDelimiter("a,b", ","));
    EXPECT_FALSE(ContainsDelimiter("ab", ","));
}

TEST(ExtractDelimiter, OutputPassQuotesOrRefuses) {
    using K = DbxDelimiterVerdict;
    // The cases fix which finding wins. With the rows {a; p,q} and {b,c; r} the comma turns up
    // first in CITY, yet NAME is reported because the lower column goes before the earlier row. A
    // column name is reported ahead of the data: "x,y" wins over the value "a,b". Quoting turns
    // into a refusal when some other value holds both kinds of quote, and the message still names
    // the column with the delimiter. A line break is refused even where no delimiter is found.
    struct Case {
        const char* what;
        std::vector<const char*> names;
        std::vector<std::vector<std::string>> rows;
        const char* typed;
        // Names count only when they are to be written: the same "x,y" that asks for quotes with
        // this set is Clean without it.
        bool includeNames;
        K::Kind kind;
        // A Clean verdict leaves the caption and the message empty.
        const char* caption;
        const char* message;
    } const cases[] = {
        {"bar in a value", {"NAME", "CITY"}, {{"Smith", "Paris"}, {"a|b", "x|y"}}, "7C", true, K::Quote,
         "Data Contains Delimiter",
         "'7C' ('|') is contained in the output data for Column NAME: a|b - the output fields will be enclosed in "
         "quotes in the output file."},
        {"lowest column wins over the earlier row", {"NAME", "CITY"}, {{"a", "p,q"}, {"b,c", "r"}}, ",", true,
         K::Quote, "Data Contains Delimiter",
         "',' is contained in the output data for Column NAME: b,c - the output fields will be enclosed in quotes "
         "in the output file."},
        {"comma in a name", {"x,y", "CITY"}, {{"a,b", "b"}}, ",", true, K::Quote, "Column Name Contains Delimiter",
         "',' is contained in the column name: x,y - the output fields will be enclosed in quotes in the output "
         "file."},
        {"names not written", {"x,y", "CITY"}, {{"a", "b"}}, ",", false, K::Clean, "", ""},
        {"both quotes elsewhere", {"NAME", "CITY"}, {{"a,b", "x"}, {"c", "O'Neil \"Jr\""}}, ",", true, K::Refuse,
         "Bad Delimiter Character",
         "',' is contained in the output data for Column NAME: a,b - it can't be used as the field delimiter."},
        {"quote as delimiter", {"NAME"}, {{"say \"hi\""}}, "\"", true, K::Refuse, "Bad Delimiter Character",
         "\" is contained in the output data for Column NAME: say \"hi\" - it can't be used as the field "
         "delimiter."},
        {"nothing found", {"NAME"}, {{"a;b"}}, ",", true, K::Clean, "", ""},
        {"line break", {"NAME", "CITY"}, {{"a", "two\r\nlines"}}, ",", true, K::Refuse, "Bad Output Data",
         "The output data for Column CITY contains a line break or a NUL character, which a line of the sample "
         "file cannot hold."},
    };
    // An empty stream gives a config without entries, so the format does not depend on settings of
    // the machine. The config is declared before the format that points to it and therefore
    // outlives it.
    wxStringInputStream in("");
    wxFileConfig config(in);
    DbxFormat format(&config, false, wxString());
    for (const Case& c : cases) {
        ArrayColumns columns;
        for (const char* name : c.names) columns.Add(TextColumn(name));
        auto spool = SpoolOf(c.rows);
        // Both forms of the delimiter go in: the decoded one is what the values are searched for,
        // the typed one is what the message shows. For 7C the bar is found in "a|b" and reported
        // as '7C' ('|').
        const DbxDelimiterVerdict verdict =
            CheckOutputDelimiter(columns, c.includeNames, spool.get(), format, c.typed, DecodeDelimiter(c.typed));
        EXPECT_EQ(verdict.kind, c.kind) << c.what;
        EXPECT_EQ(verdict.caption, wxString(c.caption)) << c.what;
        EXPECT_EQ(verdict.message, wxString::FromUTF8(c.message)) << c.what;
    }
}

TEST(ExtractDelimiter, ReviewSummary) {
    DbxSummaryFacts facts;
    facts.dataFileName = "newjob.dbf";
    facts.dataSubmission = true;
    facts.sourceFileName = "newsource.dbf";
    facts.folderName = "projects";
    facts.projectName = "myproject";
    facts.dataSourceName = "zsys";
    facts.tableName = "people";
    facts.rowCount = 2;
    // The summary gets the typed text, not the decoded character. Two characters are set in angle
    // brackets, giving <7C>, and a single one in round brackets, giving (,).
    facts.delimiterText = "7C";
    facts.stripBlanks = false;
    facts.columnNames.Add("NAME");
    facts.columnNames.Add("CITY");
    // The whole text is compared, line breaks included. The column heading follows the strip
    // answer after a single line break, while the other sections are set apart by an empty line,
    // and the text ends without a line break.
    EXPECT_EQ(DbxExtractSummaryText(facts),
              "SAMPLE DATA FILENAME:\n     newjob.dbf\n\nCREATE A DATA SUBMISSION FILE:\n     Yes\n\n"
              "SAMPLE DATA SOURCE FILE:\n     newsource.dbf\n\nFOLDER NAME:\n     projects\n\n"
              "PROJECT NAME:\n     myproject\n\nODBC DATA SOURCE:\n     zsys\n\nDATABASE TABLE:\n     people\n\n"
              "NUMBER OF OUTPUT ROWS:\n     2\n\nFIELD DELIMITER:\n     <7C>\n\n"
              "STRIP LEADING AND TRAILING BLANKS:\n     No\nCOLUMN (FIELD) NAMES:\n     NAME\n     CITY");
    // The source file name is still filled in, so the section has to vanish because of this flag
    // and not because the name is empty.
    facts.dataSubmission = false;
    facts.delimiterText = ",";
    const wxString text = DbxExtractSummaryText(facts);
    EXPECT_FALSE(text.Contains("SOURCE FILE")) << text;
    EXPECT_TRUE(text.Contains("FIELD DELIMITER:\n     (,)\n")) << text;
    facts.delimiterText = "0A";  // the summary names control codes in brackets too
    EXPECT_TRUE(DbxExtractSummaryText(facts).Contains("FIELD DELIMITER:\n     <0A>\n"));
}


TEST_F(ExtractFinish, DataInTheSampleFileExactBytes) {
    // The table has three columns but the query reads two, so JOINED must not show up in the files
    // checked below.
    UseTable({kPeople, "INSERT INTO people VALUES ('Smith', 'Paris', '2001-01-15 00:00:00')"},
             "SELECT NAME, CITY FROM people", {"NAME", "CITY"});
    // A fatal assertion inside a helper returns from the helper only. Without this check the test
    // would go on with a table that was not set up.
    if (HasFatalFailure()) return;
    SetOutput(";", false, true);
    pages_.state->output.sourceFileName = "stale.dbf";  // left from a visit with the option on
    EXPECT_TRUE(RunDbxExtractJob(*wizard_, *pages_.state, nullptr));
    EXPECT_TRUE(ModalAnswerer::Get().Seen().empty());
    // With the submission option off the leftover name has to be ignored: no such file may be
    // made.
    EXPECT_FALSE(wxFileExists(dir_ + "/stale.dbf"));
    // The path is set when the run succeeds. The failure tests below expect it to stay empty.
    EXPECT_EQ(wizard_->GetNewApplicationPath(), "qpz|" + dir_ + "/myproject.qpz");
    // Without a submission file the rows stand in the data file itself, between the STARTDBM line
    // and %%EOF, with the column names as their first line. The comparison is byte for byte, so
    // the CR LF line ends count too. No value holds the semicolon and the fields stay unquoted.
    EXPECT_EQ(ReadBytes(dir_ + "/newjob.dbf"),
              "%!\r\nQMF\r\n[(projects) (myproject)] SETPROJECT\r\n200 SETBUFSIZE\r\n(;) SETDBSEP\r\n"
              "(newjob.dbm) STARTDBM\r\nNAME;CITY\r\nSmith;Paris\r\n%%EOF\r\n");
    EXPECT_TRUE(ReadBytes(dir_ + "/newjob.dbm").Contains("\r\n%%WIZVAR NAME, CITY\r\n"));
    EXPECT_TRUE(wxFileExists(dir_ + "/myproject.qpz"));
    // The data file goes into the project before the master. With a submission file the count is
    // three and the source file takes index 1.
    EXPECT_EQ(project_->GetElementCount(), 2u);
    EXPECT_EQ(Element(0), "newjob.dbf sub 0");
    EXPECT_EQ(Element(1), "newjob.dbm dbm -1");
    // The run also writes its results back into the wizard's settings, including the buffer size
    // of 200 that stands in the data file.
    const DataFileSettings& data = wizard_->dbmDataSettings;
    EXPECT_EQ(data.dataFilePath, dir_ + "/newjob.dbf");
    EXPECT_EQ(data.bufferSize, 200);
    EXPECT_FALSE(data.createSubmissionFile);
}

TEST_F(ExtractFinish, SubmissionFileRefersToTheRows) {
    // Descending order puts 'a|b' before 'Smith', since SQLite compares bytes by default and 'a'
    // (97) is above 'S' (83).
    UseTable({kPeople, "INSERT INTO people VALUES ('Smith', 'Paris', NULL)",
              "INSERT INTO people VALUES ('a|b', NULL, NULL)"},
             "SELECT NAME, CITY FROM people ORDER BY NAME DESC", {"NAME", "CITY"});
    if (HasFatalFailure()) return;
    SetOutput("7C", true, false, "newsource.dbf");
    pages_.state->output.sourceFileName = "newsource.dbf";
    // The duplex choice must come out as the TUMBLEDUPLEX_on line of the data file.
    wizard_->dbmSettings.duplexMode = "Tumble Duplex";
    wizard_->dbmDataSettings.bufferSize = -5;  // not positive: the default
    EXPECT_TRUE(RunDbxExtractJob(*wizard_, *pages_.state, nullptr));
    EXPECT_TRUE(ModalAnswerer::Get().Seen().empty());
    // With a submission file no rows stand here; the SETLMFILE line names the file that has them.
    // The delimiter is written in its typed form <7C>, while the rows themselves are parted by the
    // bar. The 200 in the SETBUFSIZE line replaces the -5 set above.
    EXPECT_EQ(ReadBytes(dir_ + "/newjob.dbf"),
              "%!\r\nQMF\r\n[(projects) (myproject)] SETPROJECT\r\n200 SETBUFSIZE\r\n<7C> SETDBSEP\r\n"
              "TUMBLEDUPLEX_on\r\nBSTRIP_off\r\nQSTRIP_on\r\n(newsource.dbf) SETLMFILE\r\n(newjob.dbm) STARTDBM\r\n"
              "%%EOF\r\n");
    // A null value is written empty.
    EXPECT_EQ(ReadBytes(dir_ + "/newsource.dbf"), "\"NAME\"|\"CITY\"\r\n\"a|b\"|\"\"\r\n\"Smith\"|\"Paris\"\r\n");
    const DataFileSettings& data = wizard_->dbmDataSettings;
    EXPECT_TRUE(data.createSubmissionFile);
    EXPECT_EQ(data.sourceFilePath, dir_ + "/newsource.dbf");
    EXPECT_EQ(project_->GetElementCount(), 3u);
    EXPECT_EQ(Element(1), "newsource.dbf dat -1");
    EXPECT_EQ(wizard_->GetNewApplicationPath(), "qpz|" + dir_ + "/myproject.qpz");
}

TEST_F(ExtractFinish, FailedDataFileTakesBackWhatTheRunMade) {
    // A line break in a value cannot be written into a line of the data file.
    UseTable({kPeople, "INSERT INTO people VALUES ('Smith', 'Pa' || char(10) || 'ris', NULL)"},
             "SELECT NAME, CITY FROM people", {"NAME", "CITY"});
    if (HasFatalFailure()) return;
    SetOutput(";", false, true);
    // The temporary file object closes at the end of the statement, so the old content is on disk
    // before the run starts.
    ASSERT_TRUE(wxFFile(dir_ + "/newjob.dbf", "wb").Write(wxString("old")));
    ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(RunDbxExtractJob(*wizard_, *pages_.state, nullptr));
    // Fatal, because the next lines index the first box. A count of one also shows that the
    // failure is reported once.
    ASSERT_EQ(ModalAnswerer::Get().Seen().size(), 1u);
    EXPECT_EQ(ModalAnswerer::Get().Seen()[0].title, "Project Creation Error");
    EXPECT_TRUE(ModalAnswerer::Get().Seen()[0].message.Contains("CITY")) << ModalAnswerer::Get().Seen()[0].message;
    EXPECT_EQ(wizard_->GetNewApplicationPath(), "");
    // Neither the master nor the project file may remain after the failure, or the folder would
    // hold half a project.
    EXPECT_FALSE(wxFileExists(dir_ + "/newjob.dbm"));
    EXPECT_FALSE(wxFileExists(dir_ + "/myproject.qpz"));
    EXPECT_EQ(ReadBytes(dir_ + "/newjob.dbf"), "old");  // what was there before stays
}

TEST_F(ExtractFinish, MasterNotWrittenStopsTheRun) {
    UseTable({kPeople, "INSERT INTO people VALUES ('Smith', 'Paris', NULL)"}, "SELECT NAME, CITY FROM people",
             {"NAME", "CITY"});
    if (HasFatalFailure()) return;
    SetOutput(";", false, true);
    // The project folder vanished before Finish.
    ASSERT_TRUE(wxFileName::Rmdir(dir_, wxPATH_RMDIR_RECURSIVE));
    // Two boxes come up one after the other, first for the file that could not be written and then
    // for the project as a whole. Each needs an answer of its own.
    ModalAnswerer::Get().Expect(wxID_OK);
    ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(RunDbxExtractJob(*wizard_, *pages_.state, nullptr));
    ASSERT_EQ(ModalAnswerer::Get().Seen().size(), 2u);
    EXPECT_EQ(ModalAnswerer::Get().Seen()[0].title, "File Write Error");
    EXPECT_EQ(ModalAnswerer::Get().Seen()[1].title, "Project Creation Error");
    EXPECT_EQ(ModalAnswerer::Get().Seen()[1].message, "Unable to Create DataBase Mode Project");
    EXPECT_EQ(wizard_->GetNewApplicationPath(), "");
    // The run must not bring the missing folder back by itself.
    EXPECT_FALSE(wxDirExists(dir_));
}

TEST_F(ExtractFinish, OutputPagesRefuseQuoteAndAskThenFinish) {
    UseTable({kPeople, "INSERT INTO people VALUES ('Smith', 'Paris', NULL)",
              "INSERT INTO people VALUES ('a|b', 'x', NULL)"},
             "SELECT NAME, CITY FROM people ORDER BY NAME DESC", {"NAME", "CITY"});
    if (HasFatalFailure()) return;
    // An existing data file is what makes the files page ask about overwriting later on.
    ASSERT_TRUE(wxFFile(dir_ + "/newjob.dbf", "wb").Write(wxString("old")));
    // The wizard is started on the parameters page, as the table and the columns have been set up
    // without going through the earlier pages.
    wizard_->GetPageAreaSizer()->Add(pages_.outputParams);
    DbxOutputParamsWizardPage* params = pages_.outputParams;
    DbxOutputFilesWizardPage* files = pages_.outputFiles;
    // The boxes in the order the steps below raise them. The duplicate message comes twice: first
    // the data file has the master's name newjob.dbm, then both fields hold newjob.dbf. The
    // overwrite question comes twice as well, because the first answer is No.
    std::vector<std::pair<wxString, wxString>> expected = {
        {"Invalid Field Delimiter", "Field Delimiter CANNOT be empty"},
        {"Data Contains Delimiter",
         "'7C' ('|') is contained in the output data for Column NAME: a|b - the output fields will be enclosed in "
         "quotes in the output file."},
        {"Missing File Name", "You haven't entered a name for the Sample Data File"},
        {"Duplicate File Name", "The two files can't have the same name"},
        {"Duplicate File Name", "The two files can't have the same name"},
        {"Data File Already Exists", "Overwrite existing data file 'newjob.dbf'?"},
        {"Data File Already Exists", "Overwrite existing data file 'newjob.dbf'?"},
    };
    // Both helpers only build a step, which runs later inside the modal loop. They capture their
    // arguments by value because those are gone by then.
    const auto click = [](int id) { return Step([id](wxDialog* d) { zorptest::ClickButton(d, id); }); };
    const auto onPage = [this](wxWizardPage* page, const char* what) {
        return Step([this, page, what](wxDialog*) { EXPECT_EQ(wizard_->GetCurrentPage(), page) << what; });
    };
    // The steps belong to the wizard's own window, which opens first, so they are queued ahead of
    // the box answers. They refer to locals of this test, which stay alive because RunWizard
    // returns before the test ends.
    ModalAnswerer::Get().ExpectRunning(
        {
            [&](wxDialog*) { params->DelimiterField()->ChangeValue(""); },
            click(wxID_FORWARD),
            onPage(params, "the parameters page after the refusal"),
            // A control code's two digits are kept as a two-character delimiter.
            [&](wxDialog*) { params->DelimiterField()->SetValue("0A"); },
            click(wxID_FORWARD),
            onPage(pages_.submission, "the submission page after 0A"),
            [&](wxDialog*) { EXPECT_EQ(pages_.state->output.delimiter, "0A"); },
            click(wxID_BACKWARD),
            [&](wxDialog*) { params->DelimiterField()->SetValue("7C"); },
            click(wxID_FORWARD),
            onPage(pages_.submission, "the submission page"),
            [&](wxDialog*) {
                // The bar in "a|b" led to the quoting message, and its OK lets the page be left
                // with quoting on. The state holds the decoded bar, not the typed 7C.
                EXPECT_TRUE(pages_.state->output.quoteFields);
                EXPECT_EQ(pages_.state->output.delimiter, "|");
            },
            click(wxID_BACKWARD),
            [&](wxDialog*) { params->DelimiterField()->SetValue(";"); },
            click(wxID_FORWARD),
            [&](wxDialog*) {
                // Nothing holds ";": no quotes, whatever the visit before said.
                EXPECT_FALSE(pages_.state->output.quoteFields);
                // Ticking the box is what makes the source file field appear on the next page.
                pages_.submission->SubmissionCheckBox()->SetValue(true);
            },
            click(wxID_FORWARD),
            onPage(files, "the output files page"),
            [&](wxDialog*) {
                EXPECT_EQ(files->Heading()->GetLabel(), "Enter the Output File Names");
                EXPECT_TRUE(files->SourceField()->IsShown());
                // "." passes the character check but names the project folder.
                files->DataField()->SetValue(".");
            },
            click(wxID_FORWARD),
            onPage(files, "the output files page after '.'"),
            [&](wxDialog*) {
                // The master file's name would be written over on Finish.
                files->DataField()->SetValue("newjob.dbm");
            },
            click(wxID_FORWARD),
            [&](wxDialog*) {
                // The same name in both fields would let one file replace the other, so Forward is
                // refused again.
                files->DataField()->SetValue("newjob.dbf");
                files->SourceField()->SetValue("newjob.dbf");
            },
            click(wxID_FORWARD),
            [&](wxDialog*) { files->SourceField()->SetValue("newsource.dbf"); },
            click(wxID_FORWARD),  // No to replacing the data file
            onPage(files, "the output files page after No"),
            click(wxID_FORWARD),  // Yes
            onPage(pages_.review, "the review page"),
            [&](wxDialog*) {
                const wxString summary = pages_.review->SummaryField()->GetValue();
                EXPECT_TRUE(summary.Contains("FIELD DELIMITER:\n     (;)\n")) << summary;
                EXPECT_TRUE(summary.Contains("NUMBER OF OUTPUT ROWS:\n     2\n")) << summary;
                EXPECT_TRUE(summary.Contains("SAMPLE DATA SOURCE FILE:\n     newsource.dbf\n")) << summary;
                // The click is sent straight to the button's handler, so no mouse or focus is
                // needed. The event object is set as a real click would do.
                wxCommandEvent view(wxEVT_BUTTON, pages_.review->ViewButton()->GetId());
                view.SetEventObject(pages_.review->ViewButton());
                pages_.review->ViewButton()->GetEventHandler()->ProcessEvent(view);
                // The grid opens without blocking, and the page hands back no pointer to it, so it
                // is looked up among the top-level windows.
                GridDialog* grid = nullptr;
                for (wxWindow* window : wxTopLevelWindows)
                    if (auto* g = dynamic_cast<GridDialog*>(window)) grid = g;
                ASSERT_TRUE(grid);
                EXPECT_EQ(grid->GetTitle(), "Output Data");
                EXPECT_EQ(grid->GetGrid()->GetNumberRows(), 2);
                // The first row follows the query's descending order, as it does in the written
                // file.
                EXPECT_EQ(grid->GetGrid()->GetCellValue(0, 0), "a|b");
                grid->Destroy();
            },
            click(wxID_FORWARD),  // Finish
        },
        60000);
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto e = expected[i];
        // Box 5 is the first overwrite question and gets No, which must keep the wizard on the
        // files page. Box 6 is the same question after another Forward and gets Yes.
        const int answer = i == 5 ? wxID_NO : (i == 6 ? wxID_YES : wxID_OK);
        ModalAnswerer::Get().Expect([e, answer](wxDialog* d) {
            EXPECT_EQ(d->GetTitle(), e.first);
            auto* box = dynamic_cast<wxMessageDialog*>(d);
            // The cast gives null for a dialog of another kind; the test then fails with "not a
            // box" instead of reading through a null pointer.
            EXPECT_TRUE(box && box->GetMessage() == e.second) << (box ? box->GetMessage() : "not a box");
            return answer;
        });
    }
    // Blocks until the last step has pressed Finish, so what follows sees the outcome of the whole
    // run.
    wizard_->RunWizard(params);
    // Nothing pending means that each expected box did come up.
    EXPECT_EQ(ModalAnswerer::Get().Pending(), 0u);
    EXPECT_EQ(wizard_->GetNewApplicationPath(), "qpz|" + dir_ + "/myproject.qpz");
    // The fields are unquoted although the earlier visit with 7C had turned quoting on: the last
    // check of the delimiter decides.
    EXPECT_EQ(ReadBytes(dir_ + "/newsource.dbf"), "NAME;CITY\r\na|b;x\r\nSmith;Paris\r\n");
    // The Yes answer let the run replace the "old" content.
    EXPECT_TRUE(ReadBytes(dir_ + "/newjob.dbf").Contains("(newsource.dbf) SETLMFILE\r\n"));
}

TEST_F(ExtractFinish, DatabaseChoiceLeadsToTheDataSourcePage) {
    // One extract chain per wizard: the fixture's goes first.
    delete wizard_;
    wizard_ = new IdeWizard(nullptr, nullptr, config_.get(), nullptr, NextWizardControlId(), "Wizard", wxNullBitmap,
                            wxDefaultPosition, 1, false);
    wxWizardPage* page = CreateWizDBMPages(wizard_);
    WizDBMDataFileType* type = nullptr;
    // Walks the chain until a page of the wanted type turns up. If there is none the loop ends on
    // a null page and the assertion below fails.
    for (; page && !type; page = page->GetNext()) type = dynamic_cast<WizDBMDataFileType*>(page);
    ASSERT_TRUE(type);
    EXPECT_TRUE(type->DatabasePagesPresent());
    // Set before the next page is asked for, since the choice of the database decides which page
    // follows.
    wizard_->dbmDataSettings.sampleDataSource = 2;
    auto* dsn = dynamic_cast<DbxSelectDSNWizardPage*>(type->GetNext());
    ASSERT_TRUE(dsn);
    // The link has to hold both ways, so that Back from the data source page returns to the
    // choice.
    EXPECT_EQ(dsn->GetPrev(), type);
}
