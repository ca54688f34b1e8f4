/*
 * Builds a resource-library folder in a temporary directory and makes start-file and project-file
 * text for the tests. The constructor empties the shared start-file tokens, creates the folders
 * and last writes the start file, so a project can be created as soon as the fixture exists. A
 * test that needs other start-file text calls WriteStartFile before it creates its project.
 */
#include "QzkitFixture.h"

#include "ZORPProjectInternal.h"
#include "ZORPTokenIterator.h"

namespace zorptest {

// Both "/a/b" and "/a/b/" give "%os%/a/b/". The empty test must come first, because back() on an
// empty string is undefined.
std::string PsFolder(const std::string& folder) {
    std::string f = folder;
    if (f.empty() || f.back() != '/') f += "/";
    return "%os%" + f;
}

QzkitFixture::QzkitFixture() {
    // A program reads the start file once, with its first project: the
    // projects of each test read the start file of its own fixture, as a
    // program started on it would.
    zorpproj::StartFileTokens().SetString(wxString());
    MakeDirs(m_root.Join("qmf/src"));
    MakeDirs(PafFolder());
    MakeDirs(Global());
    WriteStartFile(StartFileText());
}

std::string QzkitFixture::Scratch(const std::string& name) const {
    std::string path = m_root.Join("scratch/" + name);
    MakeDirs(path);
    return path;
}

// Holds two SETPPATH definitions; the old path in the first one must not show up in a project,
// because the last definition counts.
std::string QzkitFixture::StartFileText(bool withPrintAndForget) const {
    std::string text =
        "%!PS-Adobe-3.0 runtime start file\n"
        "/SETPPATH where { pop } if\n"
        "[ (%os%/old/path/) ] SETPPATH\n"
        "(qmf.gep) run\n";
    text += "[\n";
    // This entry has to lead the list, since a project warns when it finds the print-and-forget
    // path further down.
    if (withPrintAndForget) text += "  (" + PsFolder(PafFolder() + "/$$FOLDER./$$PROJECT.") + ")\n";
    text += "  (" + PsFolder(m_root.Join("res/$$FOLDER./$$PROJECT.")) + ")\n";
    text += "  (" + PsFolder(m_root.Join("res/$$FOLDER./fshared")) + ")\n";
    text += "  (" + PsFolder(Global()) + ")\n";
    text += "] SETPPATH\n";
    text += "(fontlist) run\n";
    return text;
}

void QzkitFixture::WriteStartFile(const std::string& text) const { WriteFile(StartFile(), text); }

// Values go in without escaping, so callers must pass text that is already valid XML.
std::string QzkitFixture::ProjectFileText(const std::string& folder, const std::string& project,
                                          const std::vector<QzkitResource>& resources,
                                          const std::string& type) {
    std::string t = "<?xml version='1.0' encoding='ISO-8859-1'?>\n<QPZ Version='1.0'>\n<INFORMATION>\n";
    t += " <COPYRIGHT>Copyright (c) 2026</COPYRIGHT>\n";
    if (!type.empty()) t += " <PROJECT_TYPE>" + type + "</PROJECT_TYPE>\n";
    t += " <FOLDER_NAME>" + folder + "</FOLDER_NAME>\n";
    t += " <PROJECT_NAME>" + project + "</PROJECT_NAME>\n";
    t += " <PROJECT_VERSION>1.0</PROJECT_VERSION>\n";
    t += " <PROJECT_TITLE>Title</PROJECT_TITLE>\n";
    t += " <PROJECT_DESCRIPTION>Description</PROJECT_DESCRIPTION>\n";
    t += " <AUTHOR>Author</AUTHOR>\n";
    t += " <KEYWORDS>kw</KEYWORDS>\n";
    t += " <GENERATOR>tests</GENERATOR>\n";
    t += " <CREATION_DATE>Sun Dec 13 2026, 10:00:00</CREATION_DATE>\n";
    t += "</INFORMATION>\n<RESOURCES>\n";
    for (const QzkitResource& r : resources) {
        t += " <RESOURCE Name='" + r.name + "' Type='" + r.type + "' Scope='" + std::to_string(r.scope) + "'";
        if (!r.extra.empty()) t += " " + r.extra;
        t += "/>\n";
    }
    t += "</RESOURCES>\n</QPZ>\n";
    return t;
}

}  // namespace zorptest
