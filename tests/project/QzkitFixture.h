// Test fixture for the project library: a resource-library folder (qmfdir)
// with a runtime start file "src/zedoda.run" whose last SETPPATH lists the
// print-and-forget, Local, Folder Shared and Global folders, and helpers that
// write project files and resources.
#pragma once

#include <string>
#include <vector>

#include "TestUtil.h"

namespace zorptest {

struct QzkitResource {
    QzkitResource(const std::string& n, const std::string& t = "frm", int s = 0, const std::string& e = "")
        : name(n), type(t), scope(s), extra(e) {}
    std::string name;
    std::string type;
    int scope;
    std::string extra;  // further attributes, written as they stand
};

class QzkitFixture {
public:
    QzkitFixture();

    const std::string& Root() const { return m_root.Path(); }
    std::string QmfDir() const { return m_root.Join("qmf"); }
    std::string StartFile() const { return m_root.Join("qmf/src/zedoda.run"); }
    // The scope folders for a folder and project name.
    // The print-and-forget folder (its start-file entry adds "$$FOLDER./$$PROJECT.").
    std::string PafFolder() const { return m_root.Join("run/qzcpfd"); }
    std::string LocalFolder(const std::string& folder, const std::string& project) const {
        return m_root.Join("res/" + folder + "/" + project);
    }
    std::string FolderShared(const std::string& folder) const { return m_root.Join("res/" + folder + "/fshared"); }
    std::string Global() const { return m_root.Join("res/global"); }
    // A scratch folder below the root.
    std::string Scratch(const std::string& name) const;

    // Start-file text with the four folders in the PostScript folder form.
    std::string StartFileText(bool withPrintAndForget = true) const;
    void WriteStartFile(const std::string& text) const;

    // A project file as another writer might have written it.
    static std::string ProjectFileText(const std::string& folder, const std::string& project,
                                       const std::vector<QzkitResource>& resources,
                                       const std::string& type = "");

private:
    TempDir m_root;
};

// PostScript folder form of a folder ("%os%/dir/sub/").
std::string PsFolder(const std::string& folder);

}  // namespace zorptest
