// A project made by the factory in a scratch folder, published as the IDE's
// project, and a project panel that records its observers' requests.
#pragma once

#include "IDEServices.h"
#include "ModalAnswerer.h"
#include "project/ProjectPanel.h"
#include "project/ProjectPanelTreeCtrl.h"
#include "TestUtil.h"
#include "ui/ZORPPopupMenu.h"
#include "ZORPProject.h"
#include "ZORPProjectElement.h"

#include <gtest/gtest.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/frame.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

// Inline classes: both test files share them.
class RecordingPanel : public ProjectPanel {
public:
    using ProjectPanel::ProjectPanel;
    // Records the name of the element to be viewed, with "!" added when override is set: "a.eps"
    // becomes "a.eps!". Returning true without calling the base class keeps any observer from
    // acting on it.
    bool NotifyObservers(ZORPProjectElement& element, bool override) override {
        views.push_back(element.GetName() + (override ? "!" : ""));
        return true;
    }
    // The overload without a flag is the request for an element's source, kept in its own list so
    // that tests can tell the two apart.
    bool NotifyObservers(ZORPProjectElement& element) override {
        sources.push_back(element.GetName());
        return true;
    }
    std::vector<wxString> views, sources;
};

class ProjectTreeTest : public testing::Test {
protected:
    void SetUp() override {
        ZORPIDE() = ZORPIDEState();
        zorptest::ModalAnswerer::Get().Reset();
        // The settings live in the scratch folder and must exist before the factory runs, since
        // Create is handed this config.
        config.reset(new wxFileConfig("zorptest", wxEmptyString, wxString(dir.Join("test.ini")), wxEmptyString,
                                      wxCONFIG_USE_LOCAL_FILE));
        config->Write("qmfdir", wxString(dir.Join("qmf")));
        // The runtime start file names the scope folders.
        for (const char* folder : {"qmf", "qmf/src", "res", "res/Fold", "res/Fold/Proj", "res/Fold/fshared", "global"})
            wxMkdir(wxString(dir.Join(folder)));
        // With folder Fold and project Proj, the first two entries stand for res/Fold/Proj and
        // res/Fold/fshared, which were made above.
        std::ofstream(dir.Join("qmf/src/zedoda.run"))
            << "%!PS-Adobe-3.0 runtime start file\n[\n  (%os%" << dir.Join("res/$$FOLDER./$$PROJECT.") << "/)\n  (%os%"
            << dir.Join("res/$$FOLDER./fshared") << "/)\n  (%os%" << dir.Join("global") << "/)\n] SETPPATH\n";
        ZORPProjectFactory factory;
        project.reset(factory.Create(nullptr, nullptr, config.get(), nullptr, nullptr));
        wxString folder("Fold"), name("Proj");
        project->SetFolderName(folder);
        project->SetProjectName(name);
        ZORPIDE().project = project.get();
        ZORPIDE().config = config.get();
        frame = new wxFrame(nullptr, wxID_ANY, "project tree", wxDefaultPosition, wxSize(400, 600));
    }
    // The chooser goes first, as it may refer to locals of the finished test. Destroy only
    // schedules the frame's deletion, so the Yield lets it happen while the project still exists,
    // and the global pointers are cleared before the project is freed. The last check fails a test
    // whose expected dialog never came.
    void TearDown() override {
        ZORPSetPopupMenuChooser(nullptr);
        frame->Destroy();
        zorptest::Yield();
        ZORPIDE() = ZORPIDEState();
        project.reset();
        EXPECT_EQ(zorptest::ModalAnswerer::Get().Pending(), 0u);
    }

    // An element whose file (of size bytes) lies in the scratch folder.
    ZORPProjectElement& Add(const std::string& name, const std::string& type, int scope,
                            const std::string& description = "", int order = 0, size_t size = 1) {
        // The file starts in the scratch root, outside the scope folders, so a later move into a
        // scope can be seen on disk.
        const std::string path = dir.Join(name);
        std::ofstream(path) << std::string(size, 'x');
        wxString n(name), t(type);
        ZORPProjectElement element(n, wxString(path), t, scope, false, wxString(description), order);
        EXPECT_TRUE(project->Add(element, false)) << name;
        // Looks the element up again to return the project's own entry, not the local one.
        return project->ItemElement(static_cast<unsigned>(project->Find(wxString(name))));
    }
    // Tests call this once their first elements are added. Everything is expanded because an item
    // inside a collapsed branch has no rectangle to click.
    ProjectPanelTreeCtrl* Build() {
        panel = new RecordingPanel(nullptr, frame, wxID_ANY, wxDefaultPosition, wxSize(400, 600), 0.75, "p", 0);
        frame->Show();
        tree = panel->GetTree();
        tree->ExpandAll();
        return tree;
    }
    // Lists direct children only, in the order the tree shows them.
    std::vector<std::string> Children(const wxTreeItemId& parent) {
        std::vector<std::string> labels;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk();
             item = tree->GetNextChild(parent, cookie))
            labels.push_back(tree->GetItemText(item).ToStdString());
        return labels;
    }
    // Gives the project's own order, not the tree's, as in "b.eps a.eps c.eps".
    std::string Order() {
        std::string names;
        for (unsigned i = 0; i < project->GetElementCount(); ++i)
            names += (names.empty() ? "" : " ") + project->ItemElement(i).GetName().ToStdString();
        return names;
    }
    wxTreeItemId Item(const std::string& name) { return tree->FindItemByName(wxString(name)); }

    // Declared first and so destroyed last: wxFileConfig may still write its file when it is
    // destroyed.
    zorptest::TempDir dir;
    std::unique_ptr<wxFileConfig> config;
    std::unique_ptr<ZORPProject> project;
    wxFrame* frame = nullptr;
    RecordingPanel* panel = nullptr;
    ProjectPanelTreeCtrl* tree = nullptr;
};
