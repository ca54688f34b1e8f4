// The running main window over a scratch resource library: a start file that
// names the Local, Folder Shared and Global folders, and a project Fold/Proj
// whose print file uses a Local form; a Folder Shared segment is listed too.
#pragma once

#include "AppFixture.h"
#include "frame/ShellIds.h"
#include "project/ProjectPanelTreeCtrl.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPProject.h"
#include "ZORPProjectInternal.h"
#include "ZORPResource.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <wx/config.h>
#include <wx/filedlg.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class ProjectOpenFixture : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // A program reads the start file once, with its first project: each
        // test's projects read its own library's, as a program started on it.
        zorpproj::StartFileTokens().SetString(wxString());
        library = files.Join("lib");
        zorptest::MakeDirs(library + "/qmf/src");
        zorptest::MakeDirs(Local());
        zorptest::MakeDirs(FShared());
        zorptest::MakeDirs(library + "/res/global");
        zorptest::WriteFile(library + "/qmf/src/zedoda.run",
                            "%!PS-Adobe-3.0 runtime start file\n[\n  (%os%" + library +
                                "/res/$$FOLDER./$$PROJECT./)\n  (%os%" + library + "/res/$$FOLDER./fshared/)\n  (%os%" +
                                library + "/res/global/)\n] SETPPATH\n");
        root.SetValue("qmfdir", library + "/qmf");
        root.SetValue("qmfcdir", library + "/res");
    }

    std::string Local() const { return library + "/res/Fold/Proj"; }
    std::string FShared() const { return library + "/res/Fold/fshared"; }
    std::string ProjectFile() const { return Local() + "/Proj.qpz"; }
    static std::string Title() { return "Tidewake Moro Designer - Folder: Fold / Project: Proj"; }

    // The project's files; complete false adds a resource without a scope,
    // which the reader reports as an error while it reads the others.
    void WriteProject(bool complete = true) {
        resources = {
            {Local() + "/job.sub",
             "%!\n[(Fold)(Proj)] SETPROJECT\nQMF\nPOINT SETUNIT ORITL PORT\n72 100 MOVETO (A project job) SHL\n"
             "PAGEBRK\n"},
            {Local() + "/a.frm", "%!\nPOINT SETUNIT ORITL PORT\n36 36 MOVETO (Project form) SHL\n"},
            {FShared() + "/b.seg", "%!\n%%BoundingBox: 0 0 100 20\n%%EndComments\nPOINT SETUNIT\n0 0 MOVETO (seg) SHL\n"},
        };
        for (const auto& file : resources) zorptest::WriteFile(file.first, file.second);
        std::string text =
            "<?xml version='1.0' encoding='ISO-8859-1'?>\n<QPZ Version='1.0'>\n<INFORMATION>\n"
            " <PROJECT_TYPE>ZORP</PROJECT_TYPE>\n"
            " <FOLDER_NAME>Fold</FOLDER_NAME>\n <PROJECT_NAME>Proj</PROJECT_NAME>\n</INFORMATION>\n<RESOURCES>\n"
            " <RESOURCE Name='job.sub' Type='sub' Scope='0' SubmissionOrder='0'/>\n"
            " <RESOURCE Name='a.frm' Type='frm' Scope='0'/>\n"
            " <RESOURCE Name='b.seg' Type='seg' Scope='1'/>\n";
        if (!complete) text += " <RESOURCE Name='c.frm' Type='frm'/>\n";
        text += "</RESOURCES>\n</QPZ>\n";
        zorptest::WriteFile(ProjectFile(), text);
    }
    // The project's files as a container of plain entries, written without
    // the project library.
    void WriteContainer(const std::string& path) {
        std::vector<std::pair<std::string, std::string>> entries = {
            {"Proj.qpz", zorptest::ReadFile(ProjectFile())}};
        for (const auto& file : resources)
            entries.push_back({file.first.substr(file.first.rfind('/') + 1), file.second});
        zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
        ASSERT_NE(nullptr, zip);
        for (const auto& entry : entries) {
            zip_fileinfo info = {};
            info.external_fa = 0100644u << 16;
            ASSERT_EQ(ZIP_OK, zipOpenNewFileInZip(zip, entry.first.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                                  Z_DEFLATED, Z_DEFAULT_COMPRESSION));
            zipWriteInFileInZip(zip, entry.second.data(), static_cast<unsigned>(entry.second.size()));
            zipCloseFileInZip(zip);
        }
        ASSERT_EQ(ZIP_OK, zipClose(zip, nullptr));
    }
    void RemoveProjectFiles() {
        for (const auto& file : resources) wxRemoveFile(file.first);
        wxRemoveFile(ProjectFile());
    }
    void ExpectProjectFilesAsWritten() {
        for (const auto& file : resources) EXPECT_EQ(file.second, zorptest::ReadFile(file.first)) << file.first;
    }

    void Command(Frame* frame, int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
    }
    // The next file dialog is answered with this path.
    void AnswerFileDialog(const std::string& path) {
        zorptest::ModalAnswerer::Get().Expect([path](wxDialog* dialog) {
            static_cast<wxFileDialog*>(dialog)->SetPath(wxString(path));
            return int(wxID_OK);
        });
    }
    // The project tree somewhere under window (nullptr when none).
    static ProjectPanelTreeCtrl* FindTree(wxWindow* window) {
        if (auto* tree = dynamic_cast<ProjectPanelTreeCtrl*>(window)) return tree;
        for (wxWindow* child : window->GetChildren())
            if (ProjectPanelTreeCtrl* tree = FindTree(child)) return tree;
        return nullptr;
    }
    wxString Read(const char* key) {
        wxString value;
        app->GetConfig()->Read(key, &value);
        return value;
    }
    std::vector<std::string> ResourceNames() {
        std::vector<std::string> names;
        for (ZORPResource* resource : ZORPIDE().jobLayer->GetJobResources())
            if (resource) names.push_back(resource->GetName().ToStdString());
        return names;
    }

    std::string library;
    std::vector<std::pair<std::string, std::string>> resources;
};

// File names of a container's entries (the archiver stores whole paths), and
// the bytes of the entry of one file name ("" when missing).
inline std::vector<std::string> ContainerNames(const std::string& path) {
    std::vector<std::string> names;
    unzFile zip = unzOpen(path.c_str());
    if (!zip) return names;
    for (int more = unzGoToFirstFile(zip); more == UNZ_OK; more = unzGoToNextFile(zip)) {
        char name[512];
        unz_file_info info;
        if (unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) == UNZ_OK)
            names.push_back(std::string(name).substr(std::string(name).rfind('/') + 1));
    }
    unzClose(zip);
    return names;
}

inline std::string ContainerEntry(const std::string& path, const std::string& entry) {
    std::string data;
    unzFile zip = unzOpen(path.c_str());
    if (!zip) return data;
    for (int more = unzGoToFirstFile(zip); more == UNZ_OK; more = unzGoToNextFile(zip)) {
        char name[512];
        unz_file_info info;
        if (unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) continue;
        const std::string path = name;
        if (path.substr(path.rfind('/') + 1) != entry || unzOpenCurrentFile(zip) != UNZ_OK) continue;
        char buffer[4096];
        for (int n; (n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0;) data.append(buffer, n);
        unzCloseCurrentFile(zip);
        break;
    }
    unzClose(zip);
    return data;
}

}  // namespace
