/*
 * Writes data files through DBExtract::CreateDataFile into a temporary folder and compares the
 * resulting bytes, header and rows alike, with literal expectations. A test fills the columns and
 * rows of a Writer, changes the settings it cares about, calls Write and reads the folder back. A
 * failed write is judged by the error text and by what is left in the folder. A Writer holds the
 * one extract object of the process, so each has to go out of scope before the next is made.
 */
#include "DBExtract.h"
#include "FakeLocale.h"
#include "TestUtil.h"

#include <sys/stat.h>
#include <dirent.h>

#include <gtest/gtest.h>

using zorptest::EnvOverride;
using zorptest::ReadFile;
using zorptest::TempDir;

namespace {

Column TextColumn(const char* name) {
    Column c;
    c.m_name = wxString::FromUTF8(name);
    c.m_sqlType = SQL_VARCHAR;
    return c;
}

// Rows of UTF-8 texts; nullptr is a NULL.
void AddRow(ArrayArrayValues& rows, std::initializer_list<const char*> texts) {
    // The row and its values are handed over by pointer and not deleted here, so they must come
    // from the heap.
    ArrayValues* row = new ArrayValues;
    for (const char* t : texts) {
        Value* v = new Value;
        v->m_cType = SQL_C_CHAR;
        if (t) v->SetText(t);
        else v->m_isNull = true;
        row->Add(v);
    }
    rows.Add(row);
}

// Uses the process's one extract object: one Writer at a time.
struct Writer {
    DBExtract* db = DBExtractFactory().Create();
    // Stands before format because members are built in order of declaration: the constructor
    // installs this locale, and format takes its settings from the installed one. Without items,
    // the built-in defaults apply.
    FakeLocale locale;
    DbxFormat format{nullptr, false, ""};
    TempDir dir;
    ArrayColumns columns;
    ArrayArrayValues rows;
    // Left unset, the rows go between STARTDBM and %%EOF of data.dbm; with a name, they go into
    // that file and the header refers to it by SETLMFILE.
    wxString second;
    wxString delimiter = ";", operand = ";", duplex = "DUPLEX_off";
    bool names = true, quote = false, strip = true;
    int minBuffer = 0;

    ~Writer() { delete db; }
    // The write empties the rows it is given, so a test that writes twice with one Writer does so
    // without rows.
    bool Write(const wxString& dataName = "data.dbm") {
        return db->CreateDataFile("Proj", "Fold(er)", wxString::FromUTF8(dir.Path().c_str()), dataName, second,
                                  "master.frm", columns, names, rows, &format, minBuffer, duplex, delimiter, operand,
                                  quote, strip);
    }
    std::string Data() { return ReadFile(dir.Join("data.dbm")); }
    // Names of every entry of the folder.
    std::string Entries() {
        // The folder is read in no fixed order, so comparing this text is reliable for a single
        // entry.
        std::string all;
        DIR* d = opendir(dir.Path().c_str());
        while (dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") all += std::string(e->d_name) + " ";
        closedir(d);
        return all;
    }
};

}  // namespace

TEST(DbxDataFile, ExactBytesInline) {
    Writer w;
    w.columns.Add(TextColumn("NAME"));
    w.columns.Add(TextColumn("CITY"));
    AddRow(w.rows, {"Smith", "Paris"});
    ASSERT_TRUE(w.Write()) << w.db->GetErrorDetails();
    // The buffer size is the longest line with its line end: "Smith;Paris" has 11 bytes and CR LF
    // adds 2, giving 13, while the line of names comes to 11. Parentheses in the folder name get a
    // backslash, as they would otherwise delimit the string.
    EXPECT_EQ(w.Data(),
              "%!\r\nQMF\r\n[(Proj) (Fold\\(er\\))] SETPROJECT\r\n13 SETBUFSIZE\r\n(;) SETDBSEP\r\n"
              "(master.frm) STARTDBM\r\nNAME;CITY\r\nSmith;Paris\r\n%%EOF\r\n");
    // The rows are consumed.
    ASSERT_EQ(w.rows.GetCount(), 1u);
    EXPECT_TRUE(w.rows[0].IsEmpty());
}

TEST(DbxDataFile, HeaderLinesAndOperands) {
    // Of these operands, 09 comes out in angle brackets, while 9 and 20 stay strings in
    // parentheses.
    struct Case {
        const char* operand;
        const char* line;
    } cases[] = {{"09", "<09> SETDBSEP"}, {"9", "(9) SETDBSEP"}, {"20", "(20) SETDBSEP"}, {"(", "(\\() SETDBSEP"}};
    for (const Case& c : cases) {
        Writer w;
        w.columns.Add(TextColumn("A"));
        w.operand = c.operand;
        // With neither rows nor names there is no line to measure, so this minimum comes out as
        // the buffer size.
        w.minBuffer = 4096;
        w.duplex = "TUMBLEDUPLEX_on";
        w.strip = false;
        w.names = false;
        ASSERT_TRUE(w.Write());
        EXPECT_EQ(w.Data(), std::string("%!\r\nQMF\r\n[(Proj) (Fold\\(er\\))] SETPROJECT\r\n4096 SETBUFSIZE\r\n") +
                                c.line + "\r\nTUMBLEDUPLEX_on\r\nBSTRIP_off\r\n(master.frm) STARTDBM\r\n%%EOF\r\n")
            << c.operand;
    }
}

TEST(DbxDataFile, QuotingSecondFileAndNull) {
  {
    Writer w;
    w.columns.Add(TextColumn("NAME"));
    w.columns.Add(TextColumn("SAYS"));
    AddRow(w.rows, {"Paris", "He said \"hi\""});
    // A NULL is written as the null text of the format, which is empty here, so both cells of this
    // row come out as a pair of quotes.
    AddRow(w.rows, {nullptr, ""});
    w.quote = true;
    w.second = "rows.txt";
    ASSERT_TRUE(w.Write()) << w.db->GetErrorDetails();
    // The size still measures the lines, although they are in the other file: 7 bytes for "Paris"
    // in its quotes, 1 for the delimiter, 14 for the second value in single quotes and 2 for the
    // line end make 24.
    EXPECT_EQ(w.Data(),
              "%!\r\nQMF\r\n[(Proj) (Fold\\(er\\))] SETPROJECT\r\n24 SETBUFSIZE\r\n(;) SETDBSEP\r\nQSTRIP_on\r\n"
              "(rows.txt) SETLMFILE\r\n(master.frm) STARTDBM\r\n%%EOF\r\n");
    EXPECT_EQ(ReadFile(w.dir.Join("rows.txt")), "\"NAME\";\"SAYS\"\r\n\"Paris\";'He said \"hi\"'\r\n\"\";\"\"\r\n");
  }  // one extract object at a time

    Writer empty;
    empty.columns.Add(TextColumn("A"));
    empty.second = "rows.txt";
    ASSERT_TRUE(empty.Write());
    EXPECT_EQ(ReadFile(empty.dir.Join("rows.txt")), "A\r\n");
    // The file of the write before is still there with its line of names, so this also shows that
    // it is replaced.
    empty.names = false;
    ASSERT_TRUE(empty.Write());
    EXPECT_EQ(ReadFile(empty.dir.Join("rows.txt")), "");
}

// The file is in the system code page; lengths are bytes of it.
TEST(DbxDataFile, CodePages) {
    struct Case {
        const char* codePage;
        const char* value;
        const char* bytes;
    } cases[] = {{"65001", "Zo\xc3\xab \xe6\x97\xa5\xe6\x9c\xac", "Zo\xc3\xab \xe6\x97\xa5\xe6\x9c\xac"},
                 {"1252", "Zo\xc3\xab", "Zo\xeb"},
                 {"932", "\xe6\x97\xa5\xe6\x9c\xac", "\x93\xfa\x96\x7b"}};
    for (const Case& c : cases) {
        // Declared ahead of the Writer, so that the code page holds for as long as the Writer
        // lives; locals are destroyed in reverse order.
        EnvOverride cp("ZORP_CODEPAGE", c.codePage);
        Writer w;
        w.columns.Add(TextColumn("N"));
        AddRow(w.rows, {c.value});
        w.names = false;
        ASSERT_TRUE(w.Write()) << w.db->GetErrorDetails();
        // Counting bytes of the target code page gives sizes of 13, 5 and 6 for the three cases;
        // the same two Japanese characters take 6 bytes in UTF-8 but 4 in code page 932.
        const std::string line = std::string(c.bytes) + "\r\n";
        EXPECT_EQ(w.Data(), "%!\r\nQMF\r\n[(Proj) (Fold\\(er\\))] SETPROJECT\r\n" + std::to_string(line.size()) +
                                " SETBUFSIZE\r\n(;) SETDBSEP\r\n(master.frm) STARTDBM\r\n" + line + "%%EOF\r\n")
            << c.codePage;
    }
}

// Values that cannot be written faithfully fail by column and row; nothing
// is left behind and an older file stays as it was.
TEST(DbxDataFile, RefusedValuesLeaveNoFile) {
    struct Case {
        const char* codePage;
        bool quote;
        const char* value;
        const char* words;
    } cases[] = {{"1252", false, "\xe6\x97\xa5\xe6\x9c\xac", "code page 1252"},
                 {"65001", false, "a\r\nb", "line break"},
                 {"65001", true, "it's \"x\"", "both quote characters"},
                 {"65001", false, "", "NUL"}};
    for (const Case& c : cases) {
        EnvOverride cp("ZORP_CODEPAGE", c.codePage);
        Writer w;
        // An earlier file of the same name shows that a failed write neither truncates nor
        // replaces it.
        ASSERT_TRUE(zorptest::WriteFile(w.dir.Join("data.dbm"), "old"));
        w.columns.Add(TextColumn("CITY"));
        // A good row first makes the refused one row 2: rows count from 1, and the line of names
        // is not counted.
        AddRow(w.rows, {"ok"});
        AddRow(w.rows, {c.value});
        // AddRow takes C strings, which end at the first NUL, so a text with a NUL inside is set
        // here with its length.
        if (std::string(c.words) == "NUL") w.rows[1][0].SetText(std::string("a\0b", 3));
        w.quote = c.quote;
        EXPECT_FALSE(w.Write());
        const wxString message = w.db->GetErrorMessage();
        EXPECT_NE(message.Find("'CITY'"), wxNOT_FOUND) << message;
        EXPECT_NE(message.Find("row 2"), wxNOT_FOUND) << message;
        EXPECT_NE(message.Find(c.words), wxNOT_FOUND) << message;
        EXPECT_NE(w.db->GetErrorDetails().Find("DBExtractImpl::CreateDataFile"), wxNOT_FOUND);
        EXPECT_EQ(w.Data(), "old");
        EXPECT_EQ(w.Entries(), "data.dbm ");
    }
}

TEST(DbxDataFile, UnwritableFolderFailsByName) {
    Writer w;
    w.columns.Add(TextColumn("A"));
    AddRow(w.rows, {"x"});
    // Called directly because Write passes the folder of the Writer, which exists.
    ASSERT_TRUE(w.db->CreateDataFile("P", "F", "/nonexistent/folder", "data.dbm", "", "m", w.columns, true, w.rows,
                                     &w.format, 0, "DUPLEX_off", ";", ";", false, true) == false);
    EXPECT_EQ(w.db->GetErrorMessage(), "Can't write file data.dbm");
    EXPECT_NE(w.db->GetErrorDetails().Find("  In function DBExtractImpl::CreateDataFile"), wxNOT_FOUND);
}

// Numbers, times and NULLs go in as the format writes them; a locale's
// non-ASCII separator reaches the file in the file's code page.
TEST(DbxDataFile, FormattedValuesInTheFilesCodePage) {
    const struct {
        const char* codePage;
        const char* space;
    } cases[] = {{"1252", "\xa0"}, {"65001", "\xc2\xa0"}};
    for (const auto& c : cases) {
        EnvOverride cp("ZORP_CODEPAGE", c.codePage);
        Writer w;
        w.locale.m_items = {{LOCALE_STHOUSAND, wxString::FromUTF8("\xc2\xa0")},
                            {LOCALE_SGROUPING, "3;0"},
                            {LOCALE_SDECIMAL, ","}};
        // The first format was built while the locale had no items and keeps what it read then, so
        // it is built again after they are set.
        w.format = DbxFormat(nullptr, false, "-");
        const int16_t types[] = {SQL_DOUBLE, SQL_INTEGER, SQL_TIMESTAMP};
        for (int16_t type : types) {
            Column column = TextColumn("C");
            column.m_sqlType = type;
            w.columns.Add(column);
        }
        for (bool null : {false, true}) {
            ArrayValues* row = new ArrayValues;
            for (size_t i = 0; i < w.columns.GetCount(); ++i) {
                Value* v = new Value;
                v->m_cType = w.columns[i].CType();
                // The null row gets numbers and a time as well, to show that the null mark decides
                // and the cell is the null text.
                v->m_isNull = null;
                row->Add(v);
            }
            (*row)[0].m_data.dbl = 1234567.5;
            (*row)[1].m_data.slong = -42;
            (*row)[2].m_data.timestamp = TIMESTAMP_STRUCT{2009, 2, 10, 9, 30, 0, 0};
            w.rows.Add(row);
        }
        w.names = false;
        w.quote = true;
        ASSERT_TRUE(w.Write()) << w.db->GetErrorDetails();
        const std::string lines = std::string("\"1") + c.space + "234" + c.space +
                                  "567,50\";\"-42\";\"02/10/2009 09:30\"\r\n\"-\";\"-\";\"-\"\r\n%%EOF\r\n";
        const std::string data = w.Data();
        // Guards the subtraction below: with a shorter file it would wrap round and substr would
        // throw instead of the test failing here.
        ASSERT_GE(data.size(), lines.size());
        EXPECT_EQ(data.substr(data.size() - lines.size()), lines) << c.codePage;
    }
}
