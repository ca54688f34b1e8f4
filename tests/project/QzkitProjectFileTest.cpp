/*
 * Runs project files through the library's reader and writer, then works on projects in memory,
 * and compares the results mostly as text. Apart from the scanner test, each test builds its own
 * QzkitFixture and holds its projects in a ProjectPtr, which calls Destroy at the end of the
 * scope. The first test reads a project, changes one element, writes it out and reads that output
 * again. The next two feed broken or unusual texts and look for message lines, and the element
 * test follows ownership and history through failed and successful saves.
 */
#include <gtest/gtest.h>

#include <memory>

#include "QzkitFixture.h"
#include "qzkit/QzkitProject.h"
#include "QzkitProjectPtr.h"
#include "qzkit/QzkitProjectFile.h"

using namespace zorptest;

namespace {

// Differs from the layout the library writes: version 1.0, a comment, no project type, the history
// before the resources, and a resource tag in lower case with a double-quoted name. Both &quote;
// and &quot; read as a double quote. kWritten shows what becomes of each of these, so a change
// here needs its counterpart there.
const char* const kInput =
    "<?xml version='1.0' encoding='ISO-8859-1'?>\n"
    "<QPZ Version='1.0'>\n"
    "<!-- written by another tool -->\n"
    "<INFORMATION>\n"
    " <COPYRIGHT>Copyright (c) 2026</COPYRIGHT>\n"
    " <FOLDER_NAME>F</FOLDER_NAME>\n"
    " <PROJECT_NAME>P</PROJECT_NAME>\n"
    " <PROJECT_VERSION>1.0</PROJECT_VERSION>\n"
    " <PROJECT_TITLE>A &lt;b&gt; &amp; &apos;c&apos; &quote;d&quot;</PROJECT_TITLE>\n"
    " <PROJECT_DESCRIPTION>Description</PROJECT_DESCRIPTION>\n"
    " <AUTHOR>Author</AUTHOR>\n"
    " <KEYWORDS>kw</KEYWORDS>\n"
    " <GENERATOR>tests</GENERATOR>\n"
    " <CREATION_DATE>Sun Dec 13 2026, 10:00:00</CREATION_DATE>\n"
    "</INFORMATION>\n"
    "<MODIFICATIONS>\n"
    " <MODIFICATION>\n"
    "  <DATE>d1 &amp; x</DATE>\n"
    "  <USER>u&lt;1</USER>\n"
    "  <ACTIONS>\n"
    "   <ACTION>Add &apos;frm&apos; file &apos;a.frm&apos;</ACTION>\n"
    "  </ACTIONS>\n"
    " </MODIFICATION>\n"
    " <MODIFICATION><DATE>d2</DATE><USER>u2</USER><ACTIONS></ACTIONS></MODIFICATION>\n"
    "</MODIFICATIONS>\n"
    "<RESOURCES>\n"
    " <RESOURCE Name='a.frm' Type='frm' Scope='0'/>\n"
    " <resource name=\"s.sub\" type='sub' Scope='0' SubmissionOrder='1' Description='D &lt;x&gt;'"
    " Mime='text/plain' Precaching='yes' Custom='v'/>\n"
    " <RESOURCE Name='g.enc' Type='enc' Scope='2'/>\n"
    "</RESOURCES>\n"
    "<PRIVATE Identifier='tool'>opaque</PRIVATE>\n"
    "</QPZ>\n";

// Expected text after one change and a save. The version is now 2.0, the comment is gone, the
// absent type is written as ZORP and the resources come before the history. The modification of d2
// had no actions and is dropped, while the one dated "now" is new. The attribute Custom and the
// PRIVATE text are carried over unchanged.
const char* const kWritten =
    "<?xml version='1.0' encoding='ISO-8859-1'?>\n"
    "<QPZ Version='2.0'>\n"
    "\n"
    "<INFORMATION>\n"
    " <COPYRIGHT>Copyright (c) 2026</COPYRIGHT>\n"
    " <PROJECT_TYPE>ZORP</PROJECT_TYPE>\n"
    " <FOLDER_NAME>F</FOLDER_NAME>\n"
    " <PROJECT_NAME>P</PROJECT_NAME>\n"
    " <PROJECT_VERSION>1.0</PROJECT_VERSION>\n"
    " <PROJECT_TITLE>A &lt;b&gt; &amp; &apos;c&apos; &quot;d&quot;</PROJECT_TITLE>\n"
    " <PROJECT_DESCRIPTION>Description</PROJECT_DESCRIPTION>\n"
    " <AUTHOR>Author</AUTHOR>\n"
    " <KEYWORDS>kw</KEYWORDS>\n"
    " <GENERATOR>tests</GENERATOR>\n"
    " <CREATION_DATE>Sun Dec 13 2026, 10:00:00</CREATION_DATE>\n"
    "</INFORMATION>\n"
    "\n"
    "<RESOURCES>\n"
    " <RESOURCE Name='a.frm' Type='frm' Scope='0'/>\n"
    " <RESOURCE Name='s.sub' Type='sub' Scope='0' SubmissionOrder='1' Description='D &lt;x&gt;'"
    " Mime='text/plain' Precaching='yes' Custom='v'/>\n"
    " <RESOURCE Name='g.enc' Type='enc' Scope='2'/>\n"
    "</RESOURCES>\n"
    "\n"
    "<MODIFICATIONS>\n"
    " <MODIFICATION>\n"
    "  <DATE>d1 &amp; x</DATE>\n"
    "  <USER>u&lt;1</USER>\n"
    "  <ACTIONS>\n"
    "   <ACTION>Add &apos;frm&apos; file &apos;a.frm&apos;</ACTION>\n"
    "  </ACTIONS>\n"
    " </MODIFICATION>\n"
    " <MODIFICATION>\n"
    "  <DATE>now</DATE>\n"
    "  <USER>me</USER>\n"
    "  <ACTIONS>\n"
    "   <ACTION>Modify &apos;frm&apos; file &apos;a.frm&apos;</ACTION>\n"
    "  </ACTIONS>\n"
    " </MODIFICATION>\n"
    "</MODIFICATIONS>\n"
    "\n"
    "<PRIVATE Identifier='tool'>opaque</PRIVATE>\n"
    "\n"
    "</QPZ>\n";

}  // namespace

TEST(QzkitProjectFile, ReadsAndWritesTheLibraryLayout) {
    QzkitFixture fx;
    ProjectPtr p(QzkitCreateProject(fx.StartFile()));
    std::string file = fx.Scratch("in") + "/P.qpz";
    WriteFile(file, kInput);
    EXPECT_EQ(p->ReadProject(file), 0) << p->GetMessages();
    EXPECT_EQ(p->GetProjectFileVersion(), "1.0");
    EXPECT_EQ(p->GetTitle(), "A <b> & 'c' \"d\"");
    ASSERT_EQ(p->GetElementCount(), 3);
    EXPECT_EQ(p->GetElement(1)->Description(), "D <x>");
    // The file stores only name and scope. The reader builds the path from them: Scope 0 leads to
    // the Local folder of F and P, Scope 2 to the Global folder, both taken from the start file.
    EXPECT_EQ(p->GetElement(1)->Path(), fx.LocalFolder("F", "P") + "/s.sub");
    EXPECT_EQ(p->GetElement(2)->Path(), fx.Global() + "/g.enc");
    ASSERT_EQ(p->GetSubmissionFileCount(), 1);
    EXPECT_TRUE(p->IsPlainSubmissionFile(0));
    // The entry without actions still counts after reading; it disappears only when the project is
    // written.
    ASSERT_EQ(p->GetHistoryCount(), 2);
    EXPECT_EQ(p->GetHistoryEntry(0)->Date(), "d1 & x");  // read back as written: no growth per save
    EXPECT_EQ(p->GetHistoryEntry(0)->User(), "u<1");
    EXPECT_EQ(*p->GetPrivate("tool"), "opaque");

    // These three calls prepare the history entry that the change below opens. Its date and user
    // appear in kWritten as "now" and "me".
    p->SetLogging(true);
    p->SetCurrentDate("now");
    p->SetCurrentUser("me");
    p->ModifyElement(p->GetElement(0));
    p->ModifyElement(p->GetElement(0));  // recorded once
    EXPECT_TRUE(p->IsChanged());
    std::string out = fx.Scratch("out") + "/P.qpz";
    EXPECT_EQ(p->WriteProject(out), 0);
    EXPECT_EQ(ReadFile(out), kWritten);

    // What was written reads back to the same text.
    ProjectPtr q(QzkitCreateProject(fx.StartFile()));
    q->ReadProject(out);
    // Tests the error bit alone, so a warning or an information message from the second read would
    // not fail here.
    EXPECT_FALSE(q->GetStatus() & QZKIT_ERROR) << q->GetMessages();
    EXPECT_EQ(q->GetTitle(), p->GetTitle());
    EXPECT_EQ(q->GetHistoryEntry(0)->Date(), "d1 & x");  // an ampersand does not grow per save
    EXPECT_EQ(q->GetElement(1)->Precaching(), "yes");
    q->SetEncoding("");
    std::string again = fx.Scratch("again") + "/P.qpz";
    q->WriteProject(again);
    // The declaration without an encoding has 21 characters, and the newline makes 22.
    EXPECT_EQ(ReadFile(again).substr(0, 22), "<?xml version='1.0'?>\n");
    EXPECT_NE(ReadFile(again).find("  <DATE>d1 &amp; x</DATE>\n"), std::string::npos);
}

// Each case pairs a file text with one message line that must appear and the number of elements
// left afterwards. An error doesn't empty the project: a resource with a missing field still
// counts as one element. After the duplicate submission order 3 the count stays at 1, so even s3
// with the free order 4 is not added.
TEST(QzkitProjectFile, ReaderErrors) {
    QzkitFixture fx;
    // The positions in the expected messages are zero-based offsets into the file, so a change to
    // head or names shifts them. head has 22 + 20 = 42 characters; with the 11 of "<RESOURCES>"
    // the first resource tag starts at 53.
    const std::string head = "<?xml version='1.0'?>\n<QPZ Version='1.0'>\n";
    // Adds 59 characters, so text after head and names starts at 101. The nested section then lies
    // at 101 + 15 = 116, and the <ACTIONS> tag at 101 + 15 + 14 = 130.
    const std::string names = "<FOLDER_NAME>F</FOLDER_NAME><PROJECT_NAME>P</PROJECT_NAME>\n";
    struct Case {
        std::string text;
        std::string expected;  // a line of the messages
        long elements;
    } cases[] = {
        {"\n" + head + "</QPZ>", "ERROR: 'FILE' not an XML file", 0},
        {head + names + "<RESOURCES><RESOURCE Name='s' Type='sub' Scope='0'/></RESOURCES></QPZ>",
         "ERROR: <RESOURCE ... /> tag, malformed or missing field(s): 'SubmissionOrder='", 1},
        {head + names +
             "<RESOURCES><RESOURCE Name='s1' Type='sub' Scope='0' SubmissionOrder='3'/>"
             "<RESOURCE Name='s2' Type='sub' Scope='0' SubmissionOrder='3'/>"
             "<RESOURCE Name='s3' Type='sub' Scope='0' SubmissionOrder='4'/></RESOURCES></QPZ>",
         "ERROR: Could not add submission file 's2' - submission order '3' already exists", 1},
        {head + names + "<RESOURCES></RESOURCES>\n", "ERROR: Premature end of file (no </QPZ> tag?)", 0},
        {head + names + "<RESOURCES><PROJECT_PATH Scope='0'>/x</PROJECT_PATH>"
             "<RESOURCE Name='a' Type='frm' Scope='0'/></RESOURCES></QPZ>",
         "ERROR: Project paths may not be specified for projects of type 'ZORP'", 1},
        {head + "<RESOURCES><RESOURCE Name='a' Type='frm' Scope='0'/></RESOURCES></QPZ>",
         "ERROR: (pos. 53) <RESOURCE> tag encountered before <FOLDER_NAME> or <PROJECT_NAME>", 0},
        {head + names + "<MODIFICATIONS><MODIFICATIONS></MODIFICATIONS></QPZ>",
         "ERROR: (pos. 116) Nested <MODIFICATIONS> sections not allowed", 0},
        {head + names + "<MODIFICATIONS><MODIFICATION><ACTIONS>",
         "ERROR: (pos. 130) <DATE> missing or improperly specfied within <MODIFICATION> section", 0},
        {head + names + "<PROJECT_TYPE>XPS</PROJECT_TYPE></QPZ>", "ERROR: Invalid project type: 'XPS'", 0},
        {head + names + "<PRIVATE >x</PRIVATE></QPZ>",
         "ERROR: (pos. 101) <PRIVATE Identifier='...'> tag, malformed or missing fields(s)", 0},
        // Stored names lead nowhere but to plain files.
        {head + names + "<RESOURCES><RESOURCE Name='../../etc/x' Type='frm' Scope='0'/></RESOURCES></QPZ>",
         "ERROR: <RESOURCE ... /> tag, malformed or missing field(s): 'Name='", 1},
        {head + "<FOLDER_NAME>..</FOLDER_NAME><PROJECT_NAME>P</PROJECT_NAME></QPZ>",
         "ERROR: Folder or project name '..' is not a plain name", 0},
    };
    for (Case& c : cases) {
        std::string file = fx.Scratch("r") + "/t.qpz";
        WriteFile(file, c.text);
        // A new project for each case keeps messages and elements from carrying over, while the
        // file is simply overwritten.
        ProjectPtr p(QzkitCreateProject(fx.StartFile()));
        int status = p->ReadProject(file);
        EXPECT_TRUE(status & QZKIT_ERROR) << c.text;
        std::string expected = c.expected;
        // FILE in an expected line stands for the path of the test file, which is known only at
        // run time.
        size_t at = expected.find("FILE");
        if (at != std::string::npos) expected.replace(at, 4, file);
        // The newlines around both texts force a match on a whole line, including the first and
        // the last one. Without them a longer message that merely contains the expected text would
        // pass.
        EXPECT_NE(("\n" + p->GetMessages() + "\n").find("\n" + expected + "\n"), std::string::npos)
            << c.text << "\n--- got:\n" << p->GetMessages();
        EXPECT_EQ(p->GetElementCount(), c.elements) << c.text;
        if (c.elements) {
            // A refused name such as ../../etc/x must not survive in the element: the element
            // stays in the list, but its name is plain or empty.
            EXPECT_TRUE(QzkitIsPlainName(p->GetElement(0)->Name()) || p->GetElement(0)->Name().empty());
        }
    }
}

// Job tickets are matched to submission files by order or by ID. By order, both the counts and the
// numbers must agree, so order 1 against ticket order 2 is an error. By ID, a ticket with the
// wanted ID must exist, so 7 against 8 fails. Tickets that use both ways side by side are refused.
// A ticket without an order shows up as '-1' in messages.
TEST(QzkitProjectFile, JobTicketChecks) {
    QzkitFixture fx;
    const std::string head =
        "<?xml version='1.0'?>\n<QPZ Version='1.0'><FOLDER_NAME>F</FOLDER_NAME><PROJECT_NAME>P</PROJECT_NAME>"
        "<RESOURCES>";
    struct Case {
        std::string resources;
        // All error lines of the read, in order and joined by newlines; empty when the case must
        // be accepted.
        std::string expected;
    } cases[] = {
        {"<RESOURCE Name='s1' Type='sub' Scope='0' SubmissionOrder='1'/>"
         "<RESOURCE Name='j1' Type='jtk' Scope='0' JobTicketOrder='1' Mime='x/y'/>",
         ""},
        {"<RESOURCE Name='s1' Type='sub' Scope='0' SubmissionOrder='1'/>"
         "<RESOURCE Name='s2' Type='sub' Scope='0' SubmissionOrder='2'/>"
         "<RESOURCE Name='j1' Type='jtk' Scope='0' JobTicketOrder='1' Mime='x/y'/>",
         "ERROR: QPZ has at least one job ticket, but job ticket count does not equal submission file count: '1' vs '2'"},
        {"<RESOURCE Name='s1' Type='sub' Scope='0' SubmissionOrder='1'/>"
         "<RESOURCE Name='j1' Type='jtk' Scope='0' JobTicketOrder='2' Mime='x/y'/>",
         "ERROR: Submission file order out of sync with job ticket order: '1' vs '2'"},
        {"<RESOURCE Name='s1' Type='sub' Scope='0' SubmissionOrder='1' JobTicketID='7'/>"
         "<RESOURCE Name='j1' Type='jtk' Scope='0' JobTicketID='8'/>",
         "ERROR: Job ticket element has no mime type, order: '-1'\n"
         "ERROR: Submission file of order '1' specifies a job ticket with ID '7', but no job ticket with that ID is "
         "present"},
        {"<RESOURCE Name='j1' Type='jtk' Scope='0' JobTicketID='8' Mime='a'/>"
         "<RESOURCE Name='j2' Type='jtk' Scope='0' JobTicketOrder='1' Mime='a'/>",
         "ERROR: Job ticket definitions contain a mix of JobTicketOrder and JobTicketID"},
    };
    for (Case& c : cases) {
        std::string file = fx.Scratch("j") + "/t.qpz";
        WriteFile(file, head + c.resources + "</RESOURCES></QPZ>");
        ProjectPtr p(QzkitCreateProject(fx.StartFile()));
        p->ReadProject(file);
        std::string errors;
        QzkitSplitter lines(p->GetMessages(), "\n");
        std::string line;
        // Collects the error lines only, so messages of other severities don't disturb the
        // comparison. The newline goes in front of each line but the first, which leaves none at
        // the end.
        while (lines.Next(line))
            if (line.rfind("ERROR", 0) == 0) errors += (errors.empty() ? "" : "\n") + line;
        EXPECT_EQ(errors, c.expected) << c.resources;
        if (c.expected.empty()) {
            EXPECT_EQ(p->GetSubmissionFileJobTicket(0), "j1");
        }
    }
}

// Follows who owns an element. A successful add or insert hands it to the project; after a refused
// add or a detach it belongs to the test again, which deletes it.
TEST(QzkitElements, AddRemoveDetachSaveAndClear) {
    QzkitFixture fx;
    ProjectPtr p(QzkitCreateProject(fx.StartFile()));
    p->SetFolderProjectNames("F", "P");
    p->CreateProjectFolders();
    std::string local = fx.LocalFolder("F", "P");
    WriteFile(local + "/a.frm", "a");
    WriteFile(local + "/b.frm", "b");
    // Builds the path whether or not the file exists, which the c.frm case relies on.
    auto element = [&](const std::string& name) {
        QzkitElement* e = new QzkitElement();
        e->SetName(name);
        e->SetType("frm");
        e->SetPath(local + "/" + name);
        return e;
    };
    p->SetLogging(true);
    QzkitElement* missing = element("c.frm");
    EXPECT_EQ(p->AddElement(missing), QZKIT_ERROR);
    EXPECT_EQ(p->GetMessages(), "ERROR: Could not find the resource '" + local + "/c.frm'");
    delete missing;
    p->SetCurrentDate("today");
    p->SetCurrentUser("me");
    EXPECT_EQ(p->AddElement(element("a.frm")), 0);
    EXPECT_EQ(p->InsertElement(element("b.frm"), 0), 0);
    // The file exists, so this add is refused for its name, which the project already holds.
    QzkitElement* dup = element("a.frm");
    EXPECT_EQ(p->AddElement(dup), QZKIT_ERROR);
    delete dup;
    EXPECT_EQ(p->GetElement(0)->Name(), "b.frm");
    // Only the two successful calls left an action; the refused adds of c.frm and the second a.frm
    // recorded nothing.
    EXPECT_EQ(p->GetCurrentModification()->ActionCount(), 2);

    // A save that cannot write keeps the history entry open and the project changed.
    MakeDirs(local + "/P.qpz");
    // The path now names the folder just made, so the write is bound to fail.
    p->SetProjectFilePath(local + "/P.qpz");
    EXPECT_EQ(p->Save() & QZKIT_ERROR, QZKIT_ERROR);
    EXPECT_TRUE(p->IsChanged());
    EXPECT_EQ(p->GetCurrentModification()->ActionCount(), 2);
    // Counts closed entries only. It is 0 after the failed save and becomes 1 after the good one,
    // which closes the open entry with its two actions.
    EXPECT_EQ(p->GetHistoryCount(), 0);
    p->SetProjectFilePath(local + "/Q.qpz");
    EXPECT_EQ(p->Save(), 0) << p->GetMessages();
    EXPECT_FALSE(p->IsChanged());
    EXPECT_EQ(p->GetHistoryCount(), 1);

    // Detaching keeps the file, removing a Local element deletes it.
    QzkitElement* b = p->GetElement(0);
    EXPECT_EQ(p->DetachElement(b), 0);
    delete b;
    EXPECT_TRUE(QzkitExists(local + "/b.frm"));
    // With b.frm detached, a.frm has moved up from index 1 to 0.
    EXPECT_EQ(p->RemoveElement(p->GetElement(0)), 0);
    EXPECT_FALSE(QzkitExists(local + "/a.frm"));
    EXPECT_EQ(p->GetElementCount(), 0);

    // Without a project name no file name can be made.
    p->Clear();
    EXPECT_EQ(p->Save(), QZKIT_ERROR);
    EXPECT_NE(p->GetMessages().find("Project not yet initialized"), std::string::npos);
}

TEST(QzkitScanner, LongestMatchAndNamedAttributes) {
    QzkitTokenList t;
    t.Scan("<RESOURCES><RESOURCE name='x'\r\nOther=\"y\"/>word");
    std::vector<int> kinds;
    while (QzkitToken* k = t.Next()) kinds.push_back(k->Kind());
    // "<RESOURCES" is not cut short to "<RESOURCE", although that matches too. The lower-case name
    // still gets its own kind, while Other falls back to the general attribute kind. The line
    // break gives a single blank token, and the space before name gives none.
    EXPECT_EQ(kinds, (std::vector<int>{QZT_RESOURCES, QZT_RESOURCE, QZT_ATTR_NAME, QZT_BLANK, QZT_ATTRIBUTE,
                                       QZT_EMPTY_END, QZT_WORD}));
}
