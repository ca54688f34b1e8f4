// Start files, folder templates, project paths and scope look-ups of the
// library project.
#include <algorithm>
#include <cstring>

#include "QzkitProject.h"

namespace {

const char* const kStubMarker = "MORO_PROJECT_PDLTYPE: ";
// The final dot is part of the marker and goes with it: "/r/$$FOLDER./x" for folder A becomes
// "/r/A/x".
const char* const kFolderMarker = "$$FOLDER.";
const char* const kProjectMarker = "$$PROJECT.";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    QzkitSplitter s(text, "\r\n");
    std::string line;
    while (s.Next(line)) lines.push_back(line);
    return lines;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    QzkitString s(text);
    s.ReplaceAll(from.c_str(), to.c_str());
    text = s.Str();
}

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

// The text is read here only to choose the reader: the stub marker anywhere in it selects
// ReadStubFile, otherwise ReadSetppathFile runs. Both read the file again from the path.
int QzkitProject::ReadStartFile(const std::string& path) {
    std::string text;
    if (!QzkitReadWholeFile(path, text)) return Report(QZKIT_ERROR, QzkitMsg(3), path.c_str());
    if (Has(text, kStubMarker)) return ReadStubFile(path);
    return ReadSetppathFile(path);
}

int QzkitProject::ReadSetppathFile(const std::string& path) {
    std::string text;
    if (!QzkitReadWholeFile(path, text)) return Report(QZKIT_ERROR, QzkitMsg(3), path.c_str());
    std::vector<std::string> lines = Lines(text);
    // The search runs from the end of the file upwards, so the last block counts. mark is the
    // SETPPATH line, and start becomes the nearest line above it that holds a '['. Because the
    // bracket is tested before mark is set, a '[' counts only on a line above the SETPPATH line.
    long mark = -1, start = -1;
    for (long i = static_cast<long>(lines.size()) - 1; i >= 0; --i) {
        if (Has(lines[i], "[") && mark >= 0) {
            start = i;
            break;
        }
        if (Has(lines[i], "SETPPATH")) mark = i;
    }
    // Cleared before the early return, so a file without a block leaves no folders from an earlier
    // read, and no message is reported for it.
    m_searchPaths.clear();
    m_pafFolder.clear();
    if (start < 0) return GetStatus();
    std::vector<std::string> folders;
    for (long i = start; i <= mark; ++i) {
        const std::string& line = lines[i];
        if (!Has(line, "(") || !Has(line, ")")) continue;
        std::string folder;
        // Keeps the text before the first ')' without brackets, parentheses and blanks, including
        // blanks inside a name. For example "[ (%os%/jobs/out/)" gives "%os%/jobs/out/", which
        // loses its last character and is normalised to "/jobs/out".
        for (char c : line.substr(0, line.find(')')))
            if (c != '[' && c != ']' && c != ' ' && c != '\t' && c != '(' && c != ')') folder += c;
        ReplaceAll(folder, "\\\\", "\\");
        if (!folder.empty()) folder.pop_back();  // every folder ends with a separator
        NormalisePath(folder);
        // This folder is kept out of the search paths; Candidates uses it in place of the local
        // templates when m_printAndForget is set. The warning is given when ordinary folders came
        // before it, and a later such folder replaces an earlier one.
        if (Has(folder, "qzcpfd")) {
            if (!folders.empty()) Report(QZKIT_WARNING, QzkitMsg(2));
            m_pafFolder = folder;
        } else {
            folders.push_back(folder);
        }
    }
    // Every folder is followed by '|', the separator at which BuildFolderTemplates splits: two
    // folders give "/a|/b|".
    for (const std::string& f : folders) m_searchPaths += f + "|";
    return GetStatus();
}

// A stub file may hold several blocks, each a marker line naming a type and three path lines after
// it. A bad block is reported and reading goes on with the next, so the outcome shows in the
// status returned at the end.
int QzkitProject::ReadStubFile(const std::string& path) {
    std::string text;
    if (!QzkitReadWholeFile(path, text)) return Report(QZKIT_ERROR, QzkitMsg(3), path.c_str());
    std::vector<std::string> lines = Lines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!Has(lines[i], kStubMarker)) continue;
        if (i + 3 >= lines.size()) {
            Report(QZKIT_ERROR, QzkitMsg(85), static_cast<int>(i + 1));
            continue;
        }
        std::string three[3] = {lines[i + 1], lines[i + 2], lines[i + 3]};
        std::string typeName;
        int type = StubTypeFromLine(lines[i], typeName);
        if (type > 0)
            ReadStubPaths(type, three);
        else if (type < 0)
            Report(QZKIT_ERROR, QzkitMsg(86), typeName.c_str());
        else
            Report(QZKIT_ERROR, QzkitMsg(74));
    }
    return GetStatus();
}

// Takes what follows the marker, without blanks, as the type name. The result is positive for a
// type with stub paths, negative for an unknown name; ReadStubFile reports zero separately.
// typeName is handed back for the message.
int QzkitProject::StubTypeFromLine(const std::string& line, std::string& typeName) {
    typeName.clear();
    size_t at = line.find(kStubMarker);
    if (at != std::string::npos)
        for (char c : line.substr(at + std::strlen(kStubMarker)))
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n') typeName += c;
    return ProjectTypeFromName(typeName);
}

// Fills the list of one type, in the order local, folder, global, from the parenthesised text of
// each line. The list is cleared first, so a later block of the same type replaces an earlier one.
int QzkitProject::ReadStubPaths(int type, const std::string lines[3]) {
    if (type < 1 || type > 3) return Report(QZKIT_ERROR, QzkitMsg(76), type);
    static const char* const names[] = {"ZORP", "PS", "PDF", "PPML-GA"};
    QzkitStringList& paths = m_stubPaths[type - 1];
    paths.Clear();
    bool bad = false;
    for (int k = 0; k < 3 && !bad; ++k) {
        const std::string& line = lines[k];
        const char* missing = nullptr;
        size_t open = line.find('(');
        size_t close = open == std::string::npos ? std::string::npos : line.find(')', open + 1);
        // Only the third line has to carry SETPPATH, as it closes the block. The tests run in this
        // order so that the message names the first thing missing.
        if (k == 2 && !Has(line, "SETPPATH")) missing = "SETPPATH";
        else if (open == std::string::npos) missing = "(";
        else if (close == std::string::npos) missing = ")";
        if (missing) {
            Report(QZKIT_ERROR, QzkitMsg(87), names[type], missing, line.c_str());
            bad = true;
            break;
        }
        std::string folder = line.substr(open + 1, close - open - 1);
        // An empty "()" adds no entry, so the list ends up shorter than three and
        // ReconcileProjectPaths treats the type as having no stub paths.
        if (folder.empty()) continue;
        NormalisePath(folder);
        paths.Append(folder);
    }
    if (bad) {
        // Three empty entries mark a malformed block: the count is 3 but the paths are incomplete,
        // which ReconcileProjectPaths reports as message 91.
        paths.Clear();
        for (int k = 0; k < 3; ++k) paths.Append("");
    }
    return GetStatus();
}

// Brings a path to the form used for comparing and joining: forward slashes and no trailing
// separator, except that a lone "/" stays. Anything before "%os%" is dropped with it, so
// "%os%/jobs/a/" becomes "/jobs/a".
void QzkitProject::NormalisePath(std::string& path) const {
    size_t at = path.find("%os%");
    if (at != std::string::npos && path.size() > 6) {
        // The PostScript folder form: "%os%" and a separator stand for the root.
        path = "/" + path.substr(std::min(path.size(), at + 5));
    }
    ReplaceAll(path, "\\\\", "\\");
    std::replace(path.begin(), path.end(), '\\', '/');
    while (path.size() > 1 && path.back() == '/') path.pop_back();
}

// The normalised path with exactly one separator added at its end; "/" stays as it is and an empty
// path also gives "/".
std::string QzkitProject::FolderForm(const std::string& path) const {
    std::string out = path;
    NormalisePath(out);
    std::replace(out.begin(), out.end(), '\\', '/');
    if (out.empty() || out.back() != '/') out += "/";
    return out;
}

// Sorts m_searchPaths into the templates of scope 0 (local), 1 (folder) and 2 (global). By
// position, the first three folders are taken in that order and further ones ignored. Otherwise
// the markers decide: both make a folder local, the folder marker alone makes it folder scope, and
// the rest are global.
void QzkitProject::BuildFolderTemplates(bool byPosition) {
    for (auto& t : m_templates) t.Clear();
    QzkitSplitter s(m_searchPaths, "|");
    std::string folder;
    int position = 0;
    while (s.Next(folder)) {
        if (byPosition) {
            if (position < 3) m_templates[position].Append(folder);
            ++position;
        } else if (Has(folder, kFolderMarker) && Has(folder, kProjectMarker)) {
            m_templates[0].Append(folder);
        } else if (Has(folder, kFolderMarker)) {
            m_templates[1].Append(folder);
        } else {
            m_templates[2].Append(folder);
        }
    }
}

// Takes all three paths or none: if one is null or empty, the list gets three empty entries and
// message 80 is reported. Either way it holds three entries afterwards.
int QzkitProject::SetProjectPaths(const char* local, const char* folder, const char* global) {
    m_effectivePaths.Clear();
    if (local && *local && folder && *folder && global && *global) {
        for (const char* p : {local, folder, global}) {
            std::string s = p;
            NormalisePath(s);
            m_effectivePaths.Append(s);
        }
        return 0;
    }
    for (int i = 0; i < 3; ++i) m_effectivePaths.Append("");
    Report(QZKIT_ERROR, QzkitMsg(80));
    return QZKIT_ERROR;
}

// Accepts no project paths at all, or all three for a type other than QZKIT_TYPE_ZORP. The list is
// first brought to three entries so that the loops can index it.
bool QzkitProject::CheckProjectPaths() {
    if (m_effectivePaths.Count() != 3) {
        m_effectivePaths.Clear();
        for (int i = 0; i < 3; ++i) m_effectivePaths.Append("");
    }
    int set = 0;
    for (int i = 0; i < 3; ++i)
        if (!m_effectivePaths.Item(i).empty()) ++set;
    if (set == 0) return true;
    if (m_projectType == QZKIT_TYPE_ZORP) {
        Report(QZKIT_ERROR, QzkitMsg(78));
        return false;
    }
    if (set < 3) {
        Report(QZKIT_ERROR, QzkitMsg(79));
        // Message 80 stands for the local path, 81 for folder and 82 for global. With only the
        // folder path set, 79, 80 and 82 are reported.
        for (int i = 0; i < 3; ++i)
            if (m_effectivePaths.Item(i).empty()) Report(QZKIT_ERROR, QzkitMsg(80 + i));
        return false;
    }
    return true;
}

bool QzkitProject::HasProjectPaths() const {
    if (m_effectivePaths.Count() != 3) return false;
    for (int i = 0; i < 3; ++i)
        if (m_effectivePaths.Item(i).empty()) return false;
    return true;
}

// Goes by position because project paths may hold no markers, and sorting by marker would then
// make all three global.
void QzkitProject::InstallPaths(const std::string& local, const std::string& folder, const std::string& global) {
    m_searchPaths = local + "|" + folder + "|" + global + "|";
    BuildFolderTemplates(true);
}

// Chooses between the stub paths of the project's type and the project's own paths. When both are
// complete but differ, action 1 installs the stub's, action 2 the project's, and any other action
// reports errors and leaves the templates unchanged. Project paths without complete stub paths are
// installed only for action 2. The result is that of the last report, or 0 when nothing was
// reported.
int QzkitProject::ReconcileProjectPaths(int action) {
    int last = 0;
    bool stubComplete = false;
    const QzkitStringList* stub = nullptr;
    if (m_projectType >= 1 && m_projectType <= 3) {
        stub = &m_stubPaths[m_projectType - 1];
        if (stub->Count() == 3) {
            stubComplete = !stub->Item(0).empty() && !stub->Item(1).empty() && !stub->Item(2).empty();
            if (!stubComplete) last = Report(QZKIT_ERROR, QzkitMsg(91), TypeName().c_str());
        }
    }
    bool projectComplete = HasProjectPaths();
    int severity = (action == 1 || action == 2) ? QZKIT_WARNING : QZKIT_ERROR;
    if (stubComplete && projectComplete) {
        bool differ = false;
        for (int i = 0; i < 3; ++i) {
            std::string expected = stub->Item(i);
            // Only the copy being compared has its markers filled in. The stub paths are installed
            // with their markers, so the templates still serve other folder and project names.
            ReplaceAll(expected, kFolderMarker, m_folderName);
            ReplaceAll(expected, kProjectMarker, m_projectName);
            if (expected != m_effectivePaths.Item(i)) {
                differ = true;
                last = Report(severity, QzkitMsg(88 + i), expected.c_str(), m_effectivePaths.Item(i).c_str());
            }
        }
        if (!differ) InstallPaths(stub->Item(0), stub->Item(1), stub->Item(2));
        if (action == 1) InstallPaths(stub->Item(0), stub->Item(1), stub->Item(2));
        if (action == 2)
            InstallPaths(m_effectivePaths.Item(0), m_effectivePaths.Item(1), m_effectivePaths.Item(2));
    } else if (stubComplete) {
        InstallPaths(stub->Item(0), stub->Item(1), stub->Item(2));
    } else if (action == 2 && projectComplete) {
        InstallPaths(m_effectivePaths.Item(0), m_effectivePaths.Item(1), m_effectivePaths.Item(2));
    }
    return last;
}

// Lists the folders of a scope in template order, with the markers filled in. Empty entries are
// dropped, as are folders that do not exist when mustExist is set. The caller owns the returned
// list and must delete it.
QzkitStringList* QzkitProject::Candidates(int scope, const std::string& folder, const std::string& project,
                                          bool mustExist) {
    QzkitStringList* out = new QzkitStringList();
    std::vector<std::string> list;
    if (scope == 0 && m_printAndForget) {
        std::string f = m_pafFolder;
        ReplaceAll(f, kFolderMarker, folder);
        ReplaceAll(f, kProjectMarker, project);
        list.push_back(f);
    } else {
        const QzkitStringList& t = m_templates[scope];
        for (long i = 0; i < t.Count(); ++i) {
            std::string f = t.Item(i);
            // Global templates are used as written, and folder templates have only the folder
            // marker replaced.
            if (scope <= 1) ReplaceAll(f, kFolderMarker, folder);
            if (scope == 0) ReplaceAll(f, kProjectMarker, project);
            list.push_back(f);
        }
    }
    for (const std::string& f : list)
        if (!f.empty() && (!mustExist || QzkitIsFolder(f))) out->Append(f);
    return out;
}

QzkitStringList* QzkitProject::LocalCandidates(const std::string& f, const std::string& p, bool m) {
    return Candidates(0, f, p, m);
}
QzkitStringList* QzkitProject::FolderCandidates(const std::string& f, const std::string& p, bool m) {
    return Candidates(1, f, p, m);
}
QzkitStringList* QzkitProject::GlobalCandidates(const std::string& f, const std::string& p, bool m) {
    return Candidates(2, f, p, m);
}

// Finds a file in the folders of a scope, the first folder that has it winning. If none has it,
// out is empty when mustExist is set; otherwise it is the path in the first folder, where a new
// file would go. out also stays empty without a folder or project name, or when the name is not a
// plain one.
void QzkitProject::PathAt(int scope, std::string& out, const std::string& name, bool mustExist) {
    out.clear();
    if (m_folderName.empty() || m_projectName.empty()) return;
    std::string file;
    QzkitFileName(file, name);
    if (!QzkitIsPlainName(file)) return;
    QzkitStringList* folders = Candidates(scope, m_folderName, m_projectName, mustExist);
    for (long i = 0; i < folders->Count(); ++i) {
        std::string candidate = QzkitJoin(folders->Item(i), file);
        if (QzkitExists(candidate)) {
            out = candidate;
            break;
        }
    }
    if (out.empty() && !mustExist && folders->Count() > 0) out = QzkitJoin(folders->Item(0), file);
    delete folders;
}

void QzkitProject::LocalPath(std::string& out, const std::string& name, bool m) { PathAt(0, out, name, m); }
void QzkitProject::FolderPath(std::string& out, const std::string& name, bool m) { PathAt(1, out, name, m); }
void QzkitProject::GlobalPath(std::string& out, const std::string& name, bool m) { PathAt(2, out, name, m); }

// Relies on PathAt with mustExist leaving the path empty unless the file was found.
bool QzkitProject::ExistsLocal(const std::string& name) {
    std::string p;
    PathAt(0, p, name, true);
    return !p.empty();
}
bool QzkitProject::ExistsFolder(const std::string& name) {
    std::string p;
    PathAt(1, p, name, true);
    return !p.empty();
}
bool QzkitProject::ExistsGlobal(const std::string& name) {
    std::string p;
    PathAt(2, p, name, true);
    return !p.empty();
}

int QzkitProject::ScopeBits(const std::string& name) {
    return (ExistsLocal(name) ? 1 : 0) | (ExistsFolder(name) ? 2 : 0) | (ExistsGlobal(name) ? 4 : 0);
}

bool QzkitProject::ExistsAtSeveralScopes(const std::string& name) {
    int bits = ScopeBits(name);
    // 0, 1, 2 and 4 mean no scope or a single one. A file found locally and globally gives 1 + 4 =
    // 5, so the result is true.
    return bits != 0 && bits != 1 && bits != 2 && bits != 4;
}

int QzkitProject::CreateProjectFolders() {
    if (m_folderName.empty() || m_projectName.empty()) return GetStatus();
    for (int scope = 0; scope < 3; ++scope) {
        // With m_printAndForget only the local folder is made.
        if (scope > 0 && m_printAndForget) break;
        std::string path;
        // "foo.bar" only serves to get a path out of PathAt. The second call, without mustExist,
        // yields the first folder of the scope even if it is not there yet. A scope without
        // folders is skipped.
        PathAt(scope, path, "foo.bar", true);
        if (path.empty()) PathAt(scope, path, "foo.bar", false);
        if (path.empty()) continue;
        if (!QzkitMakeFolders(path)) return Report(QZKIT_ERROR, QzkitMsg(20), path.c_str());
    }
    return GetStatus();
}

// Warns for each pair of scopes that both hold the file, so a file present in all three gives
// three warnings.
int QzkitProject::ReportHiddenScopes(const std::string& name) {
    std::string l, f, g;
    PathAt(0, l, name, true);
    PathAt(1, f, name, true);
    PathAt(2, g, name, true);
    if (!l.empty() && !f.empty()) Report(QZKIT_WARNING, QzkitMsg(45), l.c_str(), f.c_str());
    if (!l.empty() && !g.empty()) Report(QZKIT_WARNING, QzkitMsg(46), l.c_str(), g.c_str());
    if (!f.empty() && !g.empty()) Report(QZKIT_WARNING, QzkitMsg(47), f.c_str(), g.c_str());
    return GetStatus();
}
