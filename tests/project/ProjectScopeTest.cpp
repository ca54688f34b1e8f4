/*
 * Checks how a project maps resources to its Local, Folder Shared and Global Shared folders, and
 * what the user is asked on the way. A fixture supplies a project with those folders on disk; the
 * tests write files there, add, move or copy them through the project, then compare element scope,
 * path and file contents. Dialogs are answered through the shared ModalAnswerer, whose answers
 * must be queued before the call that raises the dialog. The titles it has seen show which
 * questions came and in what order.
 */
#include <gtest/gtest.h>

#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ModalAnswerer.h"
#include "ProjectElementScopeDialog.h"
#include "ProjectModelTestUtil.h"

using namespace zorptest;

namespace {

// Builds an element without description. The scope numbers used below are -1 for unresolved, 0 for
// Local, 1 for Folder Shared and 2 for Global Shared.
ZORPProjectElement Element(const std::string& name, const std::string& path, const std::string& type, int scope) {
    wxString n(name), t(type);
    return ZORPProjectElement(n, wxString(path), t, scope, false, wxString(), 0);
}

}  // namespace

TEST(ProjectScope, FoldersFromTheLastSetppath) {
    ProjectModelFixture f;
    // The final flag false returns the path whether or not the folder is there; the same call with
    // true further down gives an empty list, as /res/F/P was never made.
    wxArrayString local = f.project->GetFolderProjectPaths("F", "P", false);
    ASSERT_EQ(local.size(), 1u);
    EXPECT_EQ(local[0], f.fx.Root() + "/res/F/P");
    wxArrayString shared = f.project->GetFolderPaths("F", false);
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0], f.fx.Root() + "/res/F/fshared");
    wxArrayString global = f.project->GetGlobalPaths(false);
    ASSERT_EQ(global.size(), 1u);
    EXPECT_EQ(global[0], f.Global());
    // Folders that do not exist are left out on request.
    EXPECT_TRUE(f.project->GetFolderProjectPaths("F", "P", true).empty());
    // Without names there are no paths.
    EXPECT_EQ(f.project->GetLocalPath("a.frm", false), "");
    EXPECT_FALSE(f.project->ExistsAtGSharedScope("a.frm"));
}

TEST(ProjectScope, SecondLocalFolderAndConflicts) {
    // Two Local folders: the resource is found in the second one.
    ProjectModelFixture f([](const QzkitFixture& fx) {
        // rfind picks the last SETPPATH, the one that decides the paths. The 10 replaced
        // characters are exactly "] SETPPATH", so the new entry goes in before the bracket, which
        // is then written again. The dot after each variable only ends its name: with folder Fold
        // and project Proj the path becomes /alt/FoldProj.
        std::string text = fx.StartFileText();
        std::string second = "  (" + PsFolder(fx.Root() + "/alt/$$FOLDER.$$PROJECT.") + ")\n] SETPPATH";
        text.replace(text.rfind("] SETPPATH"), 10, second);
        return text;
    });
    ZORPProject* p = f.project.get();
    wxString folder = "Fold", name = "Proj";
    p->SetFolderName(folder);
    p->SetProjectName(name);
    MakeDirs(f.fx.Root() + "/alt/FoldProj");
    WriteFile(f.fx.Root() + "/alt/FoldProj/x.frm", "x");
    // Only the file name of the argument counts; "/any" is dropped. x.frm is found in the second
    // folder, while y.frm exists in neither and so gets its path in the first one.
    EXPECT_EQ(p->GetLocalPath("/any/x.frm", false), f.fx.Root() + "/alt/FoldProj/x.frm");
    EXPECT_EQ(p->GetLocalPath("/any/y.frm", false), f.Local() + "/y.frm");
    EXPECT_EQ(p->ResolveExistingScope("x.frm"), 0);

    WriteFile(f.Global() + "/x.frm", "g");
    WriteFile(f.Global() + "/only.frm", "g");
    EXPECT_EQ(p->TestMultipleScopes("x.frm"), 5);
    // A file lying in a single scope is no conflict, and it resolves to that scope, here 2.
    EXPECT_FALSE(p->HasMultipleScopes("only.frm"));
    EXPECT_EQ(p->ResolveExistingScope("only.frm"), 2);
    ModalAnswerer::Get().Expect(wxID_OK);
    // The path passed in lies in none of the scope folders. The conflict is found through the name
    // x.frm alone, and the message lists the copies that really exist.
    p->DetectAndHandleMultipleScopes("/elsewhere/x.frm");
    ASSERT_EQ(ModalAnswerer::Get().Seen().size(), 1u);
    EXPECT_EQ(ModalAnswerer::Get().Seen()[0].title, "Resource Conflict Detected");
    wxString msg = ModalAnswerer::Get().Seen()[0].message;
    EXPECT_TRUE(msg.Contains("Local scope '" + f.fx.Root() + "/alt/FoldProj/x.frm' hides Global scope '" + f.Global() +
                             "/x.frm'\n"))
        << msg;
    // Folder Shared holds no x.frm, so the message must not mention that scope.
    EXPECT_FALSE(msg.Contains("Folder scope"));

    EXPECT_TRUE(p->CreateBaseFolderProjectDirectories());
    EXPECT_TRUE(wxDirExists(f.FShared()));
}

TEST(ProjectScope, AddingAnUnresolvedResourceAsksWhereToPlaceIt) {
    ProjectModelFixture f;
    f.Name();
    f.project->LogEnable(true);
    std::string outside = f.fx.Scratch("in") + "/letter.frm";
    WriteFile(outside, "form");
    // This handler runs while the scope dialog is open. The two answers it queues are for the
    // message boxes that OnOK raises, which is why the scope dialog comes first in the seen list
    // and those boxes second and third.
    ModalAnswerer::Get().Expect([](wxDialog* d) {
        auto* dialog = dynamic_cast<ProjectElementScopeDialog*>(d);
        if (!dialog) return wxID_CANCEL;
        EXPECT_EQ(dialog->GetTitle(), "Indicate Resource Destination");
        // Bad names keep the dialog open.
        ModalAnswerer::Get().Expect(wxID_OK);
        ModalAnswerer::Get().Expect(wxID_OK);
        // The colon makes the name invalid, and the three blanks tried next count as no name at
        // all, so each gives its own message.
        dialog->GetNameCtrl()->SetValue("a:b.frm");
        wxCommandEvent ev;
        dialog->OnOK(ev);
        dialog->GetNameCtrl()->SetValue("   ");
        dialog->OnOK(ev);
        // The accepted round: button 1 selects Folder Shared, and the blanks around the name are
        // trimmed to give "report.frm".
        dialog->GetScopeButton(1)->SetValue(true);
        dialog->GetNameCtrl()->SetValue(" report.frm ");
        dialog->OnOK(ev);
        return dialog->GetScope() == 1 && dialog->GetName() == "report.frm" ? wxID_OK : wxID_CANCEL;
    });
    ZORPProjectElement e = Element("letter.frm", outside, "frm", -1);
    ASSERT_TRUE(f.project->Add(e, true));
    ASSERT_EQ(f.project->GetElementCount(), 1u);
    ZORPProjectElement& stored = f.project->ItemElement(0);
    EXPECT_EQ(stored.GetName(), "report.frm");
    EXPECT_EQ(stored.GetScope(), 1);
    EXPECT_EQ(stored.GetPath(), f.FShared() + "/report.frm");
    EXPECT_EQ(ReadFile(f.FShared() + "/report.frm"), "form");
    // The resource is copied to its scope folder under the new name; the source stays where it
    // was.
    EXPECT_EQ(ReadFile(outside), "form");
    auto& seen = ModalAnswerer::Get().Seen();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].title, "Indicate Resource Destination");
    EXPECT_EQ(seen[1].title, "Invalid File Name");
    EXPECT_EQ(seen[2].title, "Missing File Name");

    // A file whose name already lies in the Folder Shared folder goes there
    // without the dialog; only the replace question comes.
    ModalAnswerer::Get().Reset();
    WriteFile(f.FShared() + "/shared.seg", "existing");
    std::string other = f.fx.Scratch("in2") + "/shared.seg";
    WriteFile(other, "newer");
    // No keeps the file already in the folder, yet the Add still succeeds and the element refers
    // to that existing file.
    ModalAnswerer::Get().Expect(wxID_NO);
    ZORPProjectElement e2 = Element("shared.seg", other, "seg", -1);
    ASSERT_TRUE(f.project->Add(e2, true));
    ASSERT_EQ(ModalAnswerer::Get().Seen().size(), 1u);
    EXPECT_EQ(ModalAnswerer::Get().Seen()[0].title, "Confirm File Overwrite");
    EXPECT_EQ(ReadFile(f.FShared() + "/shared.seg"), "existing");
    int i = f.project->Find("shared.seg");
    ASSERT_NE(i, -1);
    EXPECT_EQ(f.project->ItemElement(i).GetScope(), 1);

    // The same name again is refused.
    ModalAnswerer::Get().Reset();
    ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(f.project->Add(e2, true));
    EXPECT_EQ(ModalAnswerer::Get().Seen()[0].title, "Resource Not Added");
}

TEST(ProjectScope, MovesBetweenScopes) {
    ProjectModelFixture f;
    f.Name();
    f.project->LogEnable(true);
    MakeDirs(f.Local());
    WriteFile(f.Local() + "/a.frm", "A");
    WriteFile(f.Local() + "/job.lm", "J");
    ZORPProjectElement a = Element("a.frm", f.Local() + "/a.frm", "frm", 0);
    ZORPProjectElement job = Element("job.lm", f.Local() + "/job.lm", "sub", 0);
    ASSERT_TRUE(f.project->Add(a, false));
    ASSERT_TRUE(f.project->Add(job, false));

    // Submission files stay Local.
    ModalAnswerer::Get().Expect(wxID_OK);
    // The element's type "sub" is what bars the move; job.lm sits at index 1 as the second one
    // added.
    EXPECT_FALSE(f.project->MoveToFShared(f.project->ItemElement(1)));
    EXPECT_EQ(ModalAnswerer::Get().Seen().back().title, "Scope Change Not Allowed");

    // Towards Global: no question.
    ModalAnswerer::Get().Reset();
    ASSERT_TRUE(f.project->MoveToGShared(f.project->ItemElement(0)));
    EXPECT_TRUE(ModalAnswerer::Get().Seen().empty());
    // The element is looked up again after the move instead of being taken to sit at index 0. The
    // capitals show that Find ignores case.
    int i = f.project->Find("A.FRM");
    ASSERT_NE(i, -1);
    EXPECT_EQ(f.project->ItemElement(i).GetScope(), 2);
    EXPECT_EQ(f.project->ItemElement(i).GetPath(), f.Global() + "/a.frm");
    EXPECT_FALSE(wxFileExists(f.Local() + "/a.frm"));
    EXPECT_EQ(ReadFile(f.Global() + "/a.frm"), "A");

    // Back to Local asks; No keeps everything.
    ModalAnswerer::Get().Expect(wxID_NO);
    EXPECT_FALSE(f.project->MoveToLocal(f.project->ItemElement(i)));
    EXPECT_EQ(ModalAnswerer::Get().Seen().back().title, "Confirm Scope Change");
    EXPECT_TRUE(wxFileExists(f.Global() + "/a.frm"));

    // Yes, and an existing Local file that the user keeps (No to replace).
    WriteFile(f.Local() + "/a.frm", "kept");
    // Answers are used up in order: Yes confirms the scope change, then No declines to overwrite.
    // The move still goes through, so Local keeps "kept" and the Global file is gone.
    ModalAnswerer::Get().Reset();
    ModalAnswerer::Get().Expect(wxID_YES);
    ModalAnswerer::Get().Expect(wxID_NO);
    ASSERT_TRUE(f.project->MoveToLocal(f.project->ItemElement(i)));
    EXPECT_EQ(ModalAnswerer::Get().Seen()[1].title, "Confirm File Overwrite");
    EXPECT_EQ(ReadFile(f.Local() + "/a.frm"), "kept");
    EXPECT_FALSE(wxFileExists(f.Global() + "/a.frm"));
    ModalAnswerer::Get().Reset();
    i = f.project->Find("a.frm");
    EXPECT_EQ(f.project->ItemElement(i).GetScope(), 0);
}

TEST(ProjectScope, CopiesStayInsideTheScopeFolders) {
    ProjectModelFixture f;
    f.Name();
    std::string src = f.fx.Scratch("in") + "/a.frm";
    WriteFile(src, "x");
    // Joined to the Global folder this name would land one level up, in /res. The empty result
    // reports the refusal, and ".." as the last part of a path is likewise no file name.
    EXPECT_EQ(f.project->CopyFileToGSharedScope(src, false, "../escaped.frm"), "");
    EXPECT_EQ(f.project->GetLocalPath("/x/..", false), "");
    EXPECT_FALSE(wxFileExists(f.fx.Root() + "/res/escaped.frm"));
    EXPECT_EQ(f.project->CopyFileToGSharedScope(src, false, "b.frm"), f.Global() + "/b.frm");
    EXPECT_EQ(ReadFile(f.Global() + "/b.frm"), "x");
    // Same file: nothing to copy, no question.
    EXPECT_EQ(f.project->CopyFileToGSharedScope(f.Global() + "/b.frm", false, ""), f.Global() + "/b.frm");
}

// A path holding "&" is shown as it is, not as a mnemonic marker.
TEST(ProjectScope, ScopeDialogShowsAPathWithAnAmpersand) {
    const wxString path = wxString::FromUTF8("/tmp/Müller & Co.ps");
    ProjectElementScopeDialog dialog(path, nullptr, wxID_ANY, "Indicate Resource Destination", wxDefaultPosition,
                                     wxSize(480, 300), wxCAPTION);
    // GetLabelText strips mnemonic markers, so a single "&" in the label would be lost here and
    // only an escaped one comes back as "&". The texts are joined because the message may be
    // spread over several controls.
    wxString shown;
    for (wxWindow* child : dialog.GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child)) shown += text->GetLabelText();
    EXPECT_TRUE(shown.Contains("The resource '" + path + "' is referenced")) << shown;
}
