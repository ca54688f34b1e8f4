/*
 * Exercises the library's low-level pieces, from string editing, path splitting and file writing
 * up to message reporting on a project. The string, path and splitter tests need no set-up and the
 * file test works in a temporary folder. A test that needs a project builds a QzkitFixture first,
 * because a project is created from a start file, and releases it with Destroy at its end. Path
 * helpers hand their text back through an output string, which the tests reuse from call to call.
 */
#include <gtest/gtest.h>

#include "qzkit/QzkitBase.h"
#include "QzkitFixture.h"
#include "qzkit/QzkitProject.h"

using namespace zorptest;

TEST(QzkitString, SearchingAndReplacing) {
    QzkitString s("aabb");
    // The scan meets "ab" at index 1 of "aabb", so one a stays before the x and one b after it.
    s.ReplaceAll("ab", "x");
    EXPECT_STREQ(s.Text(), "axb");
    QzkitString t("ab");
    EXPECT_EQ(t.IndexOf("abc"), -1);
    EXPECT_EQ(t.IndexOf("b"), 1);
    EXPECT_EQ(t.IndexOfChar('z'), -1);
    QzkitString r("xaxa");
    r.ReplaceAll("a", "aa");  // inserted text is not scanned again
    EXPECT_STREQ(r.Text(), "xaaxaa");

    QzkitString out;
    QzkitString h("hello");
    h.Left(out, 2);
    EXPECT_EQ(out.Str(), "he");
    h.Mid(out, 1, 3);
    EXPECT_EQ(out.Str(), "ell");
    h.From(out, 3);
    EXPECT_EQ(out.Str(), "lo");
    // Asking for 10 characters of a 5-character text gives the whole text, not an error.
    h.Right(out, 10);
    EXPECT_EQ(out.Str(), "hello");
    h.Set(static_cast<const char*>(nullptr));
    EXPECT_TRUE(h.IsEmpty());
    std::string big(20000, 'y');
    h.Format("%s!", big.c_str());  // no fixed-size buffer
    EXPECT_EQ(h.Length(), 20001u);
}

TEST(QzkitPaths, FolderAndFileNameParts) {
    std::string out;
    QzkitDirectory(out, "C:\\a\\b.frm");
    EXPECT_EQ(out, "C:/a");
    QzkitFileName(out, "C:\\a/b.frm");
    EXPECT_EQ(out, "b.frm");
    QzkitFileName(out, "plain");
    EXPECT_EQ(out, "plain");
    // The root keeps its slash, unlike "C:/a" above, since cutting it would leave nothing.
    QzkitDirectory(out, "/top");
    EXPECT_EQ(out, "/");
    // Without a separator the name itself comes back, not an empty string, so callers can't take
    // the result as proof of a folder.
    QzkitDirectory(out, "plain");
    EXPECT_EQ(out, "plain");
    for (const char* bad : {"", ".", "..", "a/b", "a\\b"}) EXPECT_FALSE(QzkitIsPlainName(bad)) << bad;
    EXPECT_TRUE(QzkitIsPlainName("a.qpz"));
}

TEST(QzkitSplitter, SkipsEmptyFields) {
    QzkitSplitter s("a||b|", "|");
    std::string f;
    ASSERT_TRUE(s.Next(f));
    EXPECT_EQ(f, "a");
    ASSERT_TRUE(s.Next(f));
    EXPECT_EQ(f, "b");
    // The separator after b is still unread, but no field follows it, so nothing more is
    // announced.
    EXPECT_FALSE(s.HasMore());
}

TEST(QzkitFiles, WholeFileWritesReplaceOnlyWhenComplete) {
    TempDir dir;
    std::string path = dir.Join("f.txt");
    ASSERT_TRUE(QzkitWriteWholeFile(path, "one"));
    ASSERT_TRUE(QzkitWriteWholeFile(path, "two"));
    EXPECT_EQ(ReadFile(path), "two");
    // A folder in the way: the write fails and nothing else changes.
    MakeDirs(dir.Join("sub"));
    EXPECT_FALSE(QzkitWriteWholeFile(dir.Join("sub"), "x"));
    EXPECT_TRUE(QzkitMakeFolders(dir.Join("a/b/c/file.txt")));
    EXPECT_TRUE(QzkitIsFolder(dir.Join("a/b/c")));
    std::string found;
    WriteFile(dir.Join("a/b/c/P.QPZ"), "x");
    EXPECT_TRUE(QzkitFindFirst(found, dir.Join("a/b/c/*.qpz")));
    // The pattern matches without regard to case, and the result is the bare name as stored,
    // without its folder.
    EXPECT_EQ(found, "P.QPZ");
}

TEST(QzkitMessages, TableAndCodes) {
    EXPECT_STREQ(QzkitMsg(3), "Could not open file '%s'");
    EXPECT_STREQ(QzkitMsg(100), "ERROR (Minizip): Internal - tag: %d, file: %s, reason: %s");
    EXPECT_EQ(QzkitMessageCode("Could not open file '%s'"), 3);
    EXPECT_EQ(QzkitMessageCode("not a template"), -1);
}

TEST(QzkitReport, RecordsOnceLogsArgumentsAndOrsSeverities) {
    QzkitFixture fx;
    QzkitProject* p = QzkitCreateProject(fx.StartFile());
    ASSERT_NE(p, nullptr);
    p->ResetMessages();
    p->Report(QZKIT_ERROR, QzkitMsg(3), "C:\\a\\b.frm");
    p->Report(QZKIT_ERROR, QzkitMsg(3), "C:\\a\\b.frm");
    EXPECT_EQ(p->GetMessages(), "ERROR: Could not open file 'C:\\a\\b.frm'");
    // A log entry holds severity, message code, argument count, the arguments and the quoted
    // template. The second, identical report adds nothing.
    EXPECT_EQ(p->GetMessageLog(), "ERROR,3,1,C:\\a\\b.frm,\"Could not open file '%s'\"");
    EXPECT_EQ(p->GetStatus(), QZKIT_ERROR);

    p->ResetMessages();
    p->Report(QZKIT_WARNING, "Something odd with %s", "x");
    p->Report(QZKIT_ERROR, QzkitMsg(40), "/a/b", "No such file or directory");
    p->Report(QZKIT_INFO, QzkitMsg(28));
    EXPECT_EQ(p->GetStatus(), QZKIT_WARNING | QZKIT_ERROR | QZKIT_INFO);
    // Entries are joined by a bar. A text that is not in the message table gets code -1, and the
    // argument with spaces is quoted while x and /a/b stand bare.
    EXPECT_EQ(p->GetMessageLog(),
              "WARNING,-1,1,x,\"Something odd with %s\"|"
              "ERROR,40,2,/a/b,\"No such file or directory\",\"Could not create file '%s' (%s)\"|"
              "INFO,28,0,\"Project description not specified\"");
    EXPECT_EQ(p->GetMessages(),
              "WARNING: Something odd with x\nERROR: Could not create file '/a/b' (No such file or directory)\n"
              "INFO: Project description not specified");
    p->ResetMessages();
    EXPECT_EQ(p->GetStatus(), 0);
    p->Destroy();
}

TEST(QzkitProjectObject, CreationNeedsAStartFile) {
    TempDir dir;
    EXPECT_EQ(QzkitCreateProject(dir.Join("missing.run")), nullptr);
    QzkitFixture fx;
    QzkitProject* p = QzkitCreateProject(fx.StartFile());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetIntValue(), 1);
    EXPECT_EQ(p->GetEncoding(), "ISO-8859-1");
    EXPECT_FALSE(p->GetUseTar());
    EXPECT_EQ(p->SetProjectType(7) & QZKIT_ERROR, QZKIT_ERROR);
    EXPECT_NE(p->GetMessages().find("Invalid project type: '7'"), std::string::npos);
    EXPECT_NE(p->SetPathMismatchAction(3) & QZKIT_ERROR, 0);
    std::string v = "value";
    // Setting the same id again replaces its value, and a null pointer removes it.
    p->SetPrivate("id", &v);
    std::string w = "other";
    p->SetPrivate("id", &w);
    ASSERT_NE(p->GetPrivate("id"), nullptr);
    EXPECT_EQ(*p->GetPrivate("id"), "other");
    p->SetPrivate("id", nullptr);
    EXPECT_EQ(p->GetPrivate("id"), nullptr);
    p->Destroy();
}
