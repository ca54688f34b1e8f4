/*
 * Checks the resource type codes, the guessing of a type from a path and file contents, the
 * element classes, and the helpers for temporary files and file dialogs. The guess feeds the
 * dialogs: the type of the chosen file is remembered in the settings and selects the filter the
 * next time. Contents matter for PostScript files, so those tests write real ones to a temporary
 * folder first. Dialog tests queue a handler before the call and read the filter index while the
 * dialog is still alive.
 */
#include <gtest/gtest.h>

#include "ProjectModelTestUtil.h"
#include "ZORPProjectElement.h"
#include <wx/filedlg.h>

#include "ModalAnswerer.h"
#include "config/QRNConfig.h"
#include "ZORPProjectUtil.h"
#include "ZORPResourceType.h"

using namespace zorptest;

TEST(ProjectType, NamesAndCodes) {
    EXPECT_EQ(ZORPResourceTypeToString(ZORP_RESOURCE_FRM), "frm");
    EXPECT_EQ(ZORPResourceTypeToString(ZORP_RESOURCE_JTK), "jtk");
    // These codes have no name of their own, and 12 and 13 are among them although the guess from
    // a path can return both.
    for (int code : {0, 12, 13, 14, 17, -3})
        EXPECT_EQ(ZORPResourceTypeToString(static_cast<ZORP_RESOURCE_TYPE>(code)), "unk") << code;
    EXPECT_EQ(StringToZORPResourceType("unk"), 0);
    EXPECT_EQ(StringToZORPResourceType("enc"), 15);
    // Names are matched with case, so "FRM" is as unknown as an empty string. Both give 14, which
    // turns back into "unk", whereas the literal "unk" gives 0.
    EXPECT_EQ(StringToZORPResourceType("FRM"), 14);
    EXPECT_EQ(StringToZORPResourceType(""), 14);
    EXPECT_EQ(ZORPElementScopeToString(-1), "Unresolved");
    EXPECT_EQ(ZORPElementScopeToString(2), "Global Shared");
    EXPECT_EQ(ZORPElementScopeToString(3), "");
}

TEST(ProjectType, GuessFromPathAndContents) {
    TempDir dir;
    std::string ps = dir.Join("a.ps");
    WriteFile(ps, "%!PS-Adobe-3.0 EPSF-3.0\r\n%%Creator: x\r\n%%BoundingBox: 0 0 612 792\r\n");
    std::string atend = dir.Join("b.eps");
    WriteFile(atend, "%!PS\n%%BoundingBox: (atend)\n%%BoundingBox: 1 2 3 4\n");
    std::string page = dir.Join("c.EPS");
    WriteFile(page, "%!PS\n%%PageBoundingBox: 1 2 3 4 %%BoundingBox: x\n");
    // DOS EPS header: magic, offset of the PostScript section, then junk.
    std::string dos("\xC5\xD0\xD3\xC6", 4);
    // The offset is little-endian: 0x20 is 32, which is 4 bytes of magic, 4 of offset and the 24
    // zeros added next. The explicit length is needed because the literal would otherwise end at
    // its first NUL.
    dos += std::string("\x20\x00\x00\x00", 4);
    dos += std::string(24, '\0');
    dos += "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 10 20 30.7 -40\n";
    std::string dosEps = dir.Join("dos.eps");
    WriteFile(dosEps, dos);
    std::string dosNoBox = dir.Join("dos2.eps");
    // The box before the PostScript section is not the section's.
    std::string dos2("\xC5\xD0\xD3\xC6\x30\x00\x00\x00", 8);
    dos2 += "%%BoundingBox: 0 0 1 1\n";
    // Padding to 0x30, or 48 bytes, puts the section exactly where the header says it starts, with
    // the box before it at byte 8.
    dos2.resize(0x30, ' ');
    dos2 += "%!PS no box\n";
    WriteFile(dosNoBox, dos2);
    std::string fnt = dir.Join("font.fnt");
    WriteFile(fnt, "not a font\n");
    MakeDirs(dir.Join("Encoding"));
    std::string enc = dir.Join("Encoding/README");
    WriteFile(enc, "x");

    struct Case {
        std::string path;
        int type;
    } cases[] = {
        {"/x/Letter.FRM", 5}, {"/x/.profile", 0}, {"/x/README", 0}, {enc, 15}, {dir.Join("Encoding/.profile"), 15},
        {"/x/encoding/latin.afk", 1}, {"/x/list.dbf", 9}, {"/x/a.lm", 9}, {"/x/x.pdf", 0}, {"/x/p.TIFF", 4},
        {"/x/j.kwb", 12}, {"/x/d.xml", 13}, {"/x/f.pfb", 11}, {"/x/t.jtk", 16}, {"/x/s.seg", 3},
        {ps, 7}, {atend, 1}, {page, 7}, {dosEps, 7}, {dosNoBox, 1}, {fnt, 0}, {dir.Join("missing.ps"), 1},
        {"/x/encoding/latin.ps", 1},
    };
    // A name without extension gives 0, or 15 inside an Encoding folder; with a known extension
    // the folder does not count. PostScript files are opened: a usable box gives 7, while none, a
    // first box of "(atend)" or a missing file gives 1.
    for (const Case& c : cases) EXPECT_EQ(BestGuessResourceTypeFromPath(c.path), c.type) << c.path;

    int llx = 0, lly = 0, urx = 0, ury = 0;
    // The numbers are relative to the DOS file's PostScript section. 30.7 is cut to 30, and the
    // negative value keeps its sign.
    ASSERT_TRUE(ZORPFileHasBoundingBox(dosEps, &llx, &lly, &urx, &ury));
    EXPECT_EQ(llx, 10);
    EXPECT_EQ(lly, 20);
    EXPECT_EQ(urx, 30);
    EXPECT_EQ(ury, -40);
    EXPECT_EQ(ZORPResourceNameFromPath("/a/b/c.frm"), "c.frm");
}

TEST(ProjectElement, ValuesAndOwningArrays) {
    ZORPProjectElement def;
    EXPECT_EQ(def.GetScope(), 0);
    EXPECT_FALSE(def.IsModified() || def.GetUsedBefore() || def.GetUsedNow() || def.GetDecompAvailable());
    wxString name = "a.frm", type = "frm";
    ZORPProjectElement e(name, "/p/a.frm", type, 2, true, "desc", 3);
    EXPECT_EQ(e.GetPath(), "/p/a.frm");
    EXPECT_EQ(e.GetType(), "frm");
    EXPECT_FALSE(e.IsModified());
    e.Modify();
    e.Modify();
    ZORPProjectElement copy(e);
    EXPECT_TRUE(copy.IsModified());

    ZORPProjectModification m("2026-01-01, 10:00:00", "me");
    wxString action = "x";
    m.AddAction(action);
    // Clear drops the actions but keeps who made the modification.
    m.Clear();
    EXPECT_EQ(m.GetActionCount(), 0);
    EXPECT_EQ(m.GetUser(), "me");

    ArrayOfZORPProjectElements arr;
    // Adds two copies of e. With the 100 added below the array holds 102, and removing at 500,
    // past the end, changes nothing.
    arr.Add(e, 2);
    ZORPProjectElement* first = &arr[0];
    for (int i = 0; i < 100; ++i) arr.Add(e);
    EXPECT_EQ(&arr[0], first);  // items do not move
    // Index compares addresses, not values: e itself was only copied into the array, so it is not
    // found, while a reference to an item is.
    EXPECT_EQ(arr.Index(e), -1);
    EXPECT_EQ(arr.Index(arr[1]), 1);
    arr.RemoveAt(500);
    EXPECT_EQ(arr.GetCount(), 102u);
    ArrayOfZORPProjectElements deep(arr);
    EXPECT_NE(&deep[0], &arr[0]);
    // Detach hands the item to the caller, who must delete it; the array is left with 101.
    ZORPProjectElement* detached = arr.Detach(0);
    delete detached;
    EXPECT_EQ(arr.GetCount(), 101u);

    ZORPProjectElement unknown;
    wxString n = "file.zzqqxxunknown";
    unknown.SetName(n);
    EXPECT_FALSE(unknown.HasAssociatedApplication());
}

TEST(ProjectUtil, EnvironmentPrefixTempFileAndFilters) {
    EnvOverride env("PROGFILES", "C:\\Program Files");
    // The first path part is replaced when it names an environment variable, without any percent
    // signs, and a leading quote is kept. Paths starting with a drive or a slash come back
    // unchanged.
    EXPECT_EQ(ExpandLeadingEnvironmentVariable("PROGFILES\\Viewer\\view.exe"), "C:\\Program Files\\Viewer\\view.exe");
    EXPECT_EQ(ExpandLeadingEnvironmentVariable("\"PROGFILES\\Viewer\\view.exe\" %1"),
              "\"C:\\Program Files\\Viewer\\view.exe\" %1");
    EXPECT_EQ(ExpandLeadingEnvironmentVariable("C:\\x\\y.exe"), "C:\\x\\y.exe");
    EXPECT_EQ(ExpandLeadingEnvironmentVariable("/usr/bin/x"), "/usr/bin/x");

    TempDir dir;
    wxFileConfig config("t", wxEmptyString, wxString(dir.Join("c.ini")), wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    config.Write("vsdir", wxString(dir.Path()));
    // The path is returned even though nothing was written: the temp folder is not created by the
    // call, so it has to exist beforehand.
    EXPECT_EQ(SaveStringAsTempFile(&config, "abc", "x.txt"), dir.Path() + "/temp/x.txt");
    EXPECT_FALSE(wxFileExists(dir.Join("temp/x.txt")));
    MakeDirs(dir.Join("temp"));
    SaveStringAsTempFile(&config, "abc", "x.txt");
    EXPECT_EQ(ReadFile(dir.Join("temp/x.txt")), "abc");

    EXPECT_EQ(ZORPResourceFilterIndex(9), 5);
    EXPECT_EQ(ZORPResourceFilterIndex(15), 4);
    EXPECT_EQ(ZORPResourceFilterIndex(0), 8);
    EXPECT_TRUE(ZORPResourceFileFilter(true).Contains("Data (*.dat; *.xml)|*.dat;*.xml|"));
    EXPECT_TRUE(ZORPResourceFileFilter(false).Contains("Data (*.dat)|*.dat|"));
}

TEST(ProjectUtil, BrowseForResourceFilterAndRememberedChoice) {
    // The choice is read back below from the default settings file, so the test needs a home of
    // its own.
    IsolatedHome home;
    TempDir dir;
    std::string ps = dir.Join("a.ps");
    WriteFile(ps, "%!PS\n%%BoundingBox: 0 0 612 792\n");
    int filter = -1;
    ModalAnswerer::Get().Expect([&](wxDialog* d) {
        auto* fd = static_cast<wxFileDialog*>(d);
        filter = fd->GetFilterIndex();
        EXPECT_EQ(fd->GetMessage(), "Please choose the file to add");
        return int(wxID_CANCEL);
    });
    EXPECT_EQ(BrowseForResource(nullptr, ZORP_RESOURCE_SUB), "");
    EXPECT_EQ(filter, 5);

    ModalAnswerer::Get().Expect([&](wxDialog* d) {
        static_cast<wxFileDialog*>(d)->SetPath(wxString(ps));
        return int(wxID_OK);
    });
    EXPECT_EQ(BrowseForResource(nullptr, ZORP_RESOURCE_UNK), ps);
    QRNIniConfig config("tesk", wxEmptyString, wxEmptyString);
    // a.ps has a bounding box, so its guessed type 7 is stored, not the unknown type that was
    // asked for. That 7 is also what leads to filter 3 below.
    EXPECT_EQ(config.Read("lastrestype", ""), "7");
    EXPECT_EQ(config.Read("lastresdir", ""), dir.Path());

    // Type 0 follows the remembered type.
    ModalAnswerer::Get().Expect([&](wxDialog* d) {
        filter = static_cast<wxFileDialog*>(d)->GetFilterIndex();
        return int(wxID_CANCEL);
    });
    wxArrayString paths;
    BrowseForResources(nullptr, paths);
    EXPECT_EQ(filter, 3);
    EXPECT_TRUE(paths.empty());
}
