/*
 * Checks the project file as text: the exact layout written, what comes back when it is read, and
 * the messages for broken input. Expected texts are put together from Header, which follows the
 * system code page, and Info, the information section of an unnamed project. Open reads a file
 * into an existing project and returns the messages, one per line, each starting with its
 * severity. Several tests open file after file with the same project, so they rely on each opening
 * replacing what the one before it loaded.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "MBCSCodePage.h"
#include "ModalAnswerer.h"
#include "ProjectModelTestUtil.h"

using namespace zorptest;

namespace {

// The encoding name is asked for at run time, so the expected text fits whatever code page the
// machine uses.
std::string Header() {
    return "<?xml version='1.0' encoding='" + std::string(GetXMLEncodingStringFromSystemCodePage().utf8_str()) +
           "'?>\n<QPZ Version='1.0'>\n\n<INFORMATION>\n";
}

// Each field is written even when it is empty, and in this fixed order. The generator is the only
// one that a new project fills in by itself.
std::string Info(const std::string& generator = "Moro Project Generator 7.0.1") {
    return " <COPYRIGHT></COPYRIGHT>\n <FOLDER_NAME></FOLDER_NAME>\n <PROJECT_NAME></PROJECT_NAME>\n"
           " <PROJECT_VERSION></PROJECT_VERSION>\n <PROJECT_TITLE></PROJECT_TITLE>\n"
           " <PROJECT_DESCRIPTION></PROJECT_DESCRIPTION>\n <AUTHOR></AUTHOR>\n <KEYWORDS></KEYWORDS>\n"
           " <GENERATOR>" + generator + "</GENERATOR>\n <CREATION_DATE></CREATION_DATE>\n</INFORMATION>\n\n";
}

wxString Open(ZORPProject& p, const std::string& path) {
    wxString w(path);
    return p.OpenProject(w);
}

}  // namespace

TEST(ProjectFile, EmptyProjectWritesExactLayout) {
    ProjectModelFixture f;
    EXPECT_EQ(f.project->GetElementCount(), 0u);
    EXPECT_EQ(f.project->GetQPZVersion(), "1.0");
    EXPECT_FALSE(f.project->HasChanged());
    wxString path(f.fx.Root() + "/empty.qpz");
    ASSERT_TRUE(f.project->WriteQPZ(path));
    // Byte for byte: a project without history gets no MODIFICATIONS section, and the file ends at
    // </QPZ> without a line feed.
    EXPECT_EQ(ReadFile(f.fx.Root() + "/empty.qpz"), Header() + Info() + "<RESOURCES>\n</RESOURCES>\n\n</QPZ>");
}

TEST(ProjectFile, ElementsHistoryAndEscapingAreWrittenAndReadBack) {
    ProjectModelFixture f;
    f.Name();
    // Turned on after the naming, so the first recorded action is the title change that follows.
    f.project->LogEnable(true);
    // Contains all five characters that XML needs escaped, so both directions of the conversion
    // are covered.
    wxString title = "T <a & 'b'> \"q\"";
    f.project->SetProjectTitle(title);
    MakeDirs(f.Local());
    WriteFile(f.Local() + "/a.frm", "x");
    WriteFile(f.Local() + "/print.lm", "x");
    // The bounding box matters when the file is read back: it is what makes the element an eps
    // again, although it is stored with the type mis.
    WriteFile(f.Local() + "/pic.eps", "%!PS\n%%BoundingBox: 0 0 10 10\n");
    WriteFile(f.Global() + "/g.seg", "x");
    struct E {
        const char* name;
        const char* type;
        int scope;
        int order;
    } list[] = {{"print.lm", "sub", 0, 0}, {"a.frm", "frm", 0, 0}, {"pic.eps", "eps", 0, 0}, {"g.seg", "seg", 2, 0}};
    for (const E& e : list) {
        wxString n(e.name), t(e.type);
        wxString dir = e.scope == 2 ? wxString(f.Global()) : wxString(f.Local());
        ZORPProjectElement el(n, dir + "/" + n, t, e.scope, false, wxString(), e.order);
        ASSERT_TRUE(f.project->Add(el, false)) << e.name;
    }
    wxString d = "<a & 'b'>";
    // Added after the submission file: [print.lm, g.seg, a.frm, pic.eps].
    ZORPProjectElement& frm = f.project->ItemElement(2);
    ASSERT_EQ(frm.GetName(), "a.frm");
    f.project->SetElementDescription(frm, d, -1);
    // Does two things that show in the file: the element gets LowRes='1', and an extra element
    // a.frm_v is added at the end. The reference frm is used again afterwards, so it has to stay
    // valid while the list grows.
    f.project->AccelerateElement(frm, true, -1);
    // Written as it stands at the end of the tag. The text must therefore bring its own leading
    // blank and quotes, and both kinds of quote are kept.
    frm.SetOEMAttributes(" Mime='text/plain' Extra=\"1\"");

    wxString path(f.Local() + "/Proj.qpz");
    ASSERT_TRUE(f.project->WriteQPZ(path));
    // Kept for the comparison at the end of the test, after the project has been saved, read and
    // written once more.
    std::string text = ReadFile(f.Local() + "/Proj.qpz");
    EXPECT_NE(text.find(" <PROJECT_TITLE>T &lt;a &amp; &apos;b&apos;&gt; &quot;q&quot;</PROJECT_TITLE>\n"),
              std::string::npos);
    // Two types differ from those in memory: the eps element is stored as mis and the accelerated
    // one as oth. SubmissionOrder appears only for the submission file.
    EXPECT_NE(text.find("<RESOURCES>\n"
                        " <RESOURCE Name='print.lm' Type='sub' Scope='0' SubmissionOrder='0'/>\n"
                        " <RESOURCE Name='g.seg' Type='seg' Scope='2'/>\n"
                        " <RESOURCE Name='a.frm' Type='frm' Scope='0' LowRes='1' Description='&lt;a &amp; "
                        "&apos;b&apos;&gt;' Mime='text/plain' Extra=\"1\"/>\n"
                        " <RESOURCE Name='pic.eps' Type='mis' Scope='0'/>\n"
                        " <RESOURCE Name='a.frm_v' Type='oth' Scope='0' Description='Accelerated version of "
                        "&apos;a.frm&apos;'/>\n"
                        "</RESOURCES>\n\n</QPZ>"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<MODIFICATIONS>\n <MODIFICATION>\n  <DATE>"), std::string::npos);
    EXPECT_NE(text.find("   <ACTION>Add &apos;frm&apos; file &apos;a.frm&apos;</ACTION>\n"), std::string::npos);

    f.project->SetQPZFilename(path);
    ASSERT_TRUE(f.project->Save());
    EXPECT_FALSE(f.project->HasChanged());
    // The actions recorded since logging was turned on become a single modification, not one each.
    EXPECT_EQ(f.project->GetModificationCount(), 1u);

    wxString msg = Open(*f.project, f.Local() + "/Proj.qpz");
    // Fields left empty are reported, some as WARNING and others as INFO. Folder, project name and
    // title were set, so they are not mentioned.
    EXPECT_EQ(msg, "WARNING: Copyright not specified\nWARNING: Project version not specified\n"
                   "INFO: Project description not specified\nINFO: Project author not specified\n"
                   "INFO: Project keywords not specified\nWARNING: Project creation date not specified\n");
    ZORPProject& p = *f.project;
    EXPECT_FALSE(p.HasChanged());
    EXPECT_EQ(p.GetProjectTitle(), title);
    ASSERT_EQ(p.GetElementCount(), 5u);
    EXPECT_EQ(p.ItemElement(0).GetType(), "sub");
    // The file holds no path; it is put together from the scope and the name.
    EXPECT_EQ(p.ItemElement(1).GetPath(), f.Global() + "/g.seg");
    EXPECT_EQ(p.ItemElement(2).GetDescription(), d);
    EXPECT_TRUE(p.ItemElement(2).GetDecompAvailable());
    EXPECT_EQ(p.ItemElement(2).GetMimeType(), "text/plain");
    // The Mime value can be asked for on its own, yet the attribute text also stays whole, so that
    // it can be written again unchanged.
    EXPECT_EQ(p.ItemElement(2).GetOEMAttributes(), " Mime='text/plain' Extra=\"1\"");
    EXPECT_EQ(p.ItemElement(3).GetType(), "eps");  // file with a bounding box
    // Stored as oth; the reader recognises it as an accelerated version again.
    EXPECT_EQ(p.ItemElement(4).GetType(), "acc");
    ASSERT_EQ(p.GetModificationCount(), 1u);
    EXPECT_GE(p.ItemModification(0).GetActionCount(), 6);
    EXPECT_EQ(p.ItemModification(0).ItemAction(0), "Changed attribute 'Project Title'");
    EXPECT_EQ(p.GetQPZFilename(), f.Local() + "/Proj.qpz");

    // Written again unchanged, the file is the same.
    wxString again(f.fx.Root() + "/again.qpz");
    ASSERT_TRUE(p.WriteQPZ(again));
    EXPECT_EQ(ReadFile(f.fx.Root() + "/again.qpz"), text);
}

TEST(ProjectFile, ReaderMessagesForBrokenFiles) {
    ProjectModelFixture f;
    // All fields are filled in, so the only messages left are those caused by the defect of each
    // case.
    const std::string info =
        "<INFORMATION><COPYRIGHT>c</COPYRIGHT><FOLDER_NAME>F</FOLDER_NAME><PROJECT_NAME>P</PROJECT_NAME>"
        "<PROJECT_VERSION>1</PROJECT_VERSION><PROJECT_TITLE>t</PROJECT_TITLE><PROJECT_DESCRIPTION>d"
        "</PROJECT_DESCRIPTION><AUTHOR>a</AUTHOR><KEYWORDS>k</KEYWORDS><GENERATOR>g</GENERATOR>"
        "<CREATION_DATE>x</CREATION_DATE></INFORMATION>\n";
    const std::string head = "<?xml version='1.0'?>\n<QPZ Version='1.0'>\n" + info;
    std::string path = f.fx.Root() + "/t.qpz";
    std::string mods = head + "<MODIFICATIONS>\n<MODIFICATION><ACTIONS>";
    // "<ACTIONS>" has 9 characters, so this is the offset at which that tag starts. It is where
    // the missing date and user are reported.
    size_t actionsPos = mods.size() - 9;
    // A file and the complete text of messages it must give. Defects in one tag are gathered into
    // one line, such as 'Name=', 'SubmissionOrder='. A name with a path in it counts as a
    // malformed field, and a blank line before the XML header is accepted.
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {"\n" + head + "<RESOURCES>\n</RESOURCES>\n</QPZ>", ""},
        {"<QPZ Version='1.0'>\n</QPZ>", "ERROR: '" + path + "' not an XML file\n"},
        {head + "<RESOURCES>\n<RESOURCE Name='a.frm' Type='frm'/></RESOURCES></QPZ>",
         "ERROR: <RESOURCE ... /> tag, malformed or missing field(s): 'Scope='\n"},
        {head + "<RESOURCES>\n<RESOURCE Type='sub' Scope='0'/></RESOURCES></QPZ>",
         "ERROR: <RESOURCE ... /> tag, malformed or missing field(s): 'Name=', 'SubmissionOrder='\n"},
        {head + "<RESOURCES>\n<RESOURCE Name='../../etc/passwd' Type='frm' Scope='0'/></RESOURCES></QPZ>",
         "ERROR: <RESOURCE ... /> tag, malformed or missing field(s): 'Name='\n"},
        {mods, "ERROR: (pos. " + std::to_string(actionsPos) +
                   ") <DATE> missing or improperly specified within <MODIFICATION> section\n"
                   "ERROR: (pos. " + std::to_string(actionsPos) +
                   ") <USER> missing or improperly specified within <MODIFICATION> section\n"},
        {head + "<RESOURCES>\n<RESOURCE Name='a.frm' Type='frm' Scope='0'/>\n",
         "ERROR: Premature end of file (no </RESOURCES> tag?)\nERROR: Premature end of file (no </QPZ> tag?)\n"},
        {head + "</RESOURCES></QPZ>",
         "ERROR: (pos. " + std::to_string(head.size()) + ") Unexpected </RESOURCES> tag encountered\n"},
        {"<?xml version='1.0'?>\n<QPZ>\n" + info + "</QPZ>", "ERROR: QPZ version not specified\n"},
        {"", "ERROR: XML header not present\nWARNING: Copyright not specified\n"},
    };
    for (const Case& c : cases) {
        WriteFile(path, c.text);
        wxString msg = Open(*f.project, path);
        // An empty file leads to more messages than the case lists, so only the beginning is
        // compared.
        if (c.text.empty()) {
            EXPECT_TRUE(msg.StartsWith(c.message)) << msg;
        } else {
            EXPECT_EQ(msg, wxString(c.message)) << c.text;
        }
    }
    // A resource with a missing Scope is still added, with scope 0.
    WriteFile(path, head + "<RESOURCES>\n<RESOURCE Name='a.frm' Type='frm'/></RESOURCES></QPZ>");
    Open(*f.project, path);
    // One element and not more: those of the files opened before are gone.
    ASSERT_EQ(f.project->GetElementCount(), 1u);
    EXPECT_EQ(f.project->ItemElement(0).GetScope(), 0);

    // A value ends at its own quote: the other one belongs to the name.
    WriteFile(path, head + "<RESOURCES>\n<resource  name=\"it's.frm\" Type='frm' Scope='2'/></RESOURCES></QPZ>");
    EXPECT_EQ(Open(*f.project, path), "");
    ASSERT_EQ(f.project->GetElementCount(), 1u);
    EXPECT_EQ(f.project->ItemElement(0).GetName(), "it's.frm");
    EXPECT_EQ(f.project->ItemElement(0).GetScope(), 2);

    // CR counts as one position, as a line feed would.
    std::string crlf = mods;
    // Both texts start from mods and turn each line feed into two characters, CR LF in one and LF
    // LF in the other. With four line feeds, <ACTIONS> starts at actionsPos + 4 in both, so the
    // reported positions must agree.
    std::string lf = mods;
    size_t at = 0;
    while ((at = crlf.find('\n', at)) != std::string::npos) {
        crlf.replace(at, 1, "\r\n");
        // Steps over both characters just inserted. Otherwise the line feed among them would be
        // found again and the loop would not end.
        at += 2;
    }
    at = 0;
    while ((at = lf.find('\n', at)) != std::string::npos) {
        lf.replace(at, 1, "\n\n");
        at += 2;
    }
    WriteFile(path, crlf);
    wxString m1 = Open(*f.project, path);
    WriteFile(path, lf);
    EXPECT_EQ(m1, Open(*f.project, path));
    EXPECT_EQ(Open(*f.project, f.fx.Root() + "/none.qpz"), "ERROR: Could not open file '" + f.fx.Root() + "/none.qpz'\n");
}

TEST(ProjectFile, FailedWriteKeepsTheOldFile) {
    ProjectModelFixture f;
    std::string dir = f.fx.Scratch("ro");
    WriteFile(dir + "/p.qpz", "old");
    // Only the folder loses its write permission; p.qpz itself keeps its own. The write is
    // expected to fail all the same, since a new file cannot be created beside the old one.
    chmod(dir.c_str(), 0555);
    wxString path(dir + "/p.qpz");
    bool ok = f.project->WriteQPZ(path);
    // Given back before the checks, so that the scratch folder can be cleaned up even if one of
    // them fails.
    chmod(dir.c_str(), 0755);
    // Root is not bound by the permission bits, so the write may succeed there and the old content
    // is then rightly replaced.
    if (geteuid() != 0) {
        EXPECT_FALSE(ok);
    }
    if (!ok) {
        EXPECT_EQ(ReadFile(dir + "/p.qpz"), "old");
    }
}

TEST(ProjectFile, TruncatedAndGarbledFilesGiveMessagesOnly) {
    ProjectModelFixture f;
    const std::string good =
        "<?xml version='1.0'?>\n<QPZ Version='1.0'>\n<INFORMATION><COPYRIGHT>c</COPYRIGHT></INFORMATION>\n"
        "<MODIFICATIONS>\n <MODIFICATION>\n  <DATE>d</DATE>\n  <USER>u</USER>\n  <ACTIONS>\n"
        "   <ACTION>a</ACTION>\n  </ACTIONS>\n </MODIFICATION>\n</MODIFICATIONS>\n<RESOURCES>\n"
        " <RESOURCE Name='a.x' Type='sub' Scope='1' SubmissionOrder='2' Mime='text/plain' Precaching=\"1\"/>\n"
        "</RESOURCES>\n<PRIVATE Identifier='p'>data</PRIVATE>\n</QPZ>";
    std::string path = f.fx.Root() + "/g.qpz";
    // A fixed start value gives the same damaged files on every run, so a failure can be repeated.
    unsigned seed = 12345;
    for (size_t cut = 0; cut <= good.size(); cut += 7) {
        std::string text = good.substr(0, cut);
        // Flip a byte now and then, including bytes from 0x80 up and NULs.
        if (!text.empty()) {
            // The unsigned product wraps around by definition. The remainder picks the position
            // and bits 16 to 23 give the new byte, so both come from one step.
            seed = seed * 1103515245u + 12345u;
            text[seed % text.size()] = static_cast<char>(seed >> 16);
        }
        WriteFile(path, text);
        wxString msg = Open(*f.project, path);
        // No message is also accepted. What matters is that the reader returns and that any text
        // it gives has the usual form.
        if (!msg.empty()) {
            EXPECT_TRUE(msg.StartsWith("ERROR:") || msg.StartsWith("WARNING:") || msg.StartsWith("INFO:")) << msg;
            EXPECT_TRUE(msg.EndsWith("\n"));
        }
    }
    // The private section comes back verbatim.
    WriteFile(path, good);
    // Opening the intact file replaces whatever the last damaged one left in the project.
    Open(*f.project, path);
    wxString out(f.fx.Root() + "/out.qpz");
    ASSERT_TRUE(f.project->WriteQPZ(out));
    std::string written = ReadFile(f.fx.Root() + "/out.qpz");
    EXPECT_NE(written.find("</RESOURCES>\n\n<PRIVATE Identifier='p'>data</PRIVATE>\n\n</QPZ>"), std::string::npos)
        << written;
    // Attributes the project does not manage itself, here Mime and Precaching, come back after the
    // known ones with their order and quotes kept.
    EXPECT_NE(written.find(" <RESOURCE Name='a.x' Type='sub' Scope='1' SubmissionOrder='2' Mime='text/plain' "
                           "Precaching=\"1\"/>\n"),
              std::string::npos);
}
