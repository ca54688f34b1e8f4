// Containers and folders of the library project: packing a project into a
// container, unpacking a container or a folder into the scope folders, the
// print-and-forget mode and the project-type tests.
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "QzkitProject.h"

namespace {

std::string FolderOf(const std::string& path) {
    std::string folder;
    QzkitDirectory(folder, path);
    return folder;
}

std::string NameOf(const std::string& path) {
    std::string name;
    QzkitFileName(name, path);
    return name;
}

// realpath() follows symbolic links and gives null for a path that does not exist, so two
// spellings of one file compare equal, while a target still to be created never counts as the same
// file. free() accepts the null results.
bool SameFile(const std::string& a, const std::string& b) {
    char* ra = realpath(a.c_str(), nullptr);
    char* rb = realpath(b.c_str(), nullptr);
    bool same = ra && rb && std::strcmp(ra, rb) == 0;
    std::free(ra);
    std::free(rb);
    return same;
}

}  // namespace

// Packs the project file first and then the elements in list order. An error while collecting the
// files keeps the archiver from running, so no container is made from an incomplete list. The
// container path is made absolute at the start, against the library's working folder as it is on
// entry.
int QzkitProject::WriteContainer(const std::string& containerPath) {
    ResetMessages();
    std::string container = QzkitAbsolutePath(containerPath);
    // A temporary name is not used twice: the end of this method deletes that file and removes its
    // folder, so a later call needs a new name.
    if (m_projectFilePath.empty() || m_tempProjectFile) MakeProjectFileName();
    QzkitStringList files;
    if (m_messages.empty()) {
        WriteProject(m_projectFilePath);
        // Success is judged by the file being there, because the result of WriteProject is not
        // looked at here.
        if (!QzkitExists(m_projectFilePath))
            Report(QZKIT_ERROR, QzkitMsg(3), m_projectFilePath.c_str());
        else
            files.Append(m_projectFilePath);
        if (!(GetStatus() & QZKIT_ERROR)) {
            for (long i = 0; i < m_elements.Count(); ++i) {
                // The first missing element ends the loop, so at most one missing file is reported
                // for each call.
                const std::string& p = m_elements.Item(i)->Path();
                if (!QzkitExists(p)) {
                    Report(QZKIT_ERROR, QzkitMsg(3), p.c_str());
                    break;
                }
                files.Append(p);
            }
        }
    }
    if (!(GetStatus() & QZKIT_ERROR)) {
        QzkitLock lock;
        ReportArchiverMessage(m_archiver->Create(container, files));
    }
    // Runs after errors too, so a failed pack does not leave the temporary project file behind.
    if (m_tempProjectFile && !m_projectFilePath.empty()) {
        QzkitDeleteFile(m_projectFilePath);
        QzkitRemoveFolder(FolderOf(m_projectFilePath));
    }
    return GetStatus();
}

int QzkitProject::OpenContainer(const std::string& path) { return OpenContainerCommon(path, false, false); }

int QzkitProject::OpenContainerPrintAndForget(const std::string& path) {
    return OpenContainerCommon(path, true, false);
}

// Loads the project and works out where its project file would go, then stops: no elements are
// unpacked and the project file is not copied to the local folder, although CreateProjectFolders
// still runs.
int QzkitProject::ReadProjectFromContainer(const std::string& path) {
    return OpenContainerCommon(path, false, true);
}

// Works in three stages. The project file alone is fetched into a temporary folder and read, which
// tells the scope folders; then the whole container is unpacked into the folder of the local
// project file; last, the elements of the other scopes are taken from there to their own folders.
// Errors of one stage keep the next from starting.
int QzkitProject::OpenContainerCommon(const std::string& path, bool printAndForget, bool projectFileOnly) {
    // Must come before the working folder changes below, or a relative container path would be
    // looked up in the temporary or the local folder.
    std::string container = QzkitAbsolutePath(path);
    // Tested before Clear(), so a mistyped path resets the messages but leaves the loaded project
    // as it is.
    if (!QzkitExists(container)) {
        ResetMessages();
        return Report(QZKIT_ERROR, QzkitMsg(3), path.c_str());
    }
    Clear();
    ResetMessages();
    if (printAndForget && m_pafFolder.empty()) return Report(QZKIT_ERROR, QzkitMsg(1));
    m_printAndForget = printAndForget;

    std::string temp;
    if (!QzkitMakeTempFolder(temp, "_x")) return Report(QZKIT_ERROR, QzkitMsg(18), temp.c_str());
    {
        // The archiver puts the project file into the library's working folder, hence the scope
        // around this single call. The inner block restores the previous folder and gives up the
        // lock at once.
        QzkitWorkingFolderScope scope(temp);
        ReportArchiverMessage(m_archiver->FindProjectFile(container));
    }
    std::string found;
    {
        QzkitLock lock;
        if (!QzkitFindFirst(found, QzkitJoin(temp, "*.qpz")))
            Report(QZKIT_ERROR, QzkitMsg(19), path.c_str());
    }
    // Stays empty when no project file was found; the reading above all, but also the deletion
    // further down, depend on that.
    std::string tempProjectFile = found.empty() ? std::string() : QzkitJoin(temp, found);
    if (!tempProjectFile.empty() && !(GetStatus() & QZKIT_ERROR)) {
        ReadProjectFile(tempProjectFile);
        // Set a second time so that the caller's mode holds whatever ReadProjectFile did to the
        // flag.
        m_printAndForget = printAndForget;
    }
    if (!(GetStatus() & QZKIT_ERROR)) {
        CreateProjectFolders();
        std::string local;
        LocalPath(local, found, true);
        if (local.empty()) LocalPath(local, found, false);
        m_projectFilePath = local;
        // Copied before the temporary folder goes, since that copy is the source. With
        // projectFileOnly the path is remembered but nothing is written there.
        if (!projectFileOnly && !(GetStatus() & QZKIT_ERROR) && !QzkitCopy(tempProjectFile, local))
            Report(QZKIT_ERROR, QzkitMsg(40), local.c_str(), std::strerror(errno));
    }
    // The temporary copy and folder go also after an error.
    if (!tempProjectFile.empty()) QzkitDeleteFile(tempProjectFile);
    QzkitRemoveFolder(temp);

    if (projectFileOnly || (GetStatus() & QZKIT_ERROR)) return GetStatus();
    std::string localFolder = FolderOf(m_projectFilePath);
    {
        // The scope ends before the loop below, so this method does not itself hold the critical
        // section while Question() waits for an answer.
        QzkitWorkingFolderScope scope(localFolder);
        if (!scope.Ok())
            Report(QZKIT_ERROR, QzkitMsg(20), localFolder.c_str());
        else
            ReportArchiverMessage(m_archiver->Extract(container));
        // Links, pipes and devices were left out: the report names them.
        for (const std::string& line : m_archiver->SkippedEntries()) AddMessage(QZKIT_WARNING, line, line);
    }
    if (GetStatus() & QZKIT_ERROR) return GetStatus();
    for (long i = 0; i < m_elements.Count(); ++i) {
        QzkitElement* e = m_elements.Item(i);
        // Elements with a scope outside 0 to 2 stay where they were unpacked, in the local folder.
        if (e->Scope() < 0 || e->Scope() > 2) continue;
        std::string target;
        PathAt(e->Scope(), target, e->Name(), true);
        if (target.empty()) PathAt(e->Scope(), target, e->Name(), false);
        if (target.empty() || e->Scope() == QZKIT_SCOPE_LOCAL) continue;
        // Everything was unpacked into the local folder, so that is where an element of folder or
        // global scope is picked up. When two elements share a name, the second may find its
        // source already gone and is passed over without a message.
        std::string source = QzkitJoin(localFolder, e->Name());
        // An element named like the project file never takes the project file away.
        if (!QzkitExists(source) || SameFile(source, target) || SameFile(source, m_projectFilePath)) continue;
        if (QzkitExists(target)) {
            // Only the answer 1 replaces the existing file. The unpacked file is deleted after a
            // successful copy and not before, so a failed copy still leaves it in the local
            // folder; the loop then goes on with the next element.
            if (Question(target.c_str()) == 1) {
                if (QzkitCopy(source, target))
                    QzkitDeleteFile(source);
                else
                    Report(QZKIT_ERROR, QzkitMsg(40), target.c_str(), std::strerror(errno));
            } else {
                QzkitDeleteFile(source);  // the existing file is kept
            }
        } else if (QzkitCopy(source, target)) {
            QzkitDeleteFile(source);
        } else {
            Report(QZKIT_ERROR, QzkitMsg(40), target.c_str(), std::strerror(errno));
        }
    }
    return GetStatus();
}

int QzkitProject::OpenFolder(const std::string& folder, bool move, bool removeFolder) {
    return OpenFolderCommon(folder, move, removeFolder, false);
}

int QzkitProject::OpenFolderPrintAndForget(const std::string& folder, bool move, bool removeFolder) {
    if (!QzkitIsFolder(QzkitAbsolutePath(folder))) {
        Report(QZKIT_ERROR, QzkitMsg(3), folder.c_str());
        return QZKIT_ERROR;
    }
    // Report() and the status are joined, so severities recorded by earlier calls are returned
    // along with this error.
    if (m_pafFolder.empty()) return Report(QZKIT_ERROR, QzkitMsg(1)) | GetStatus();
    return OpenFolderCommon(folder, move, removeFolder, true);
}

// Takes over a project that lies unpacked in a folder. Unlike opening a container, it does not
// reset the messages first: they must be empty on entry.
int QzkitProject::OpenFolderCommon(const std::string& given, bool move, bool removeFolder, bool printAndForget) {
    std::string folder = QzkitAbsolutePath(given);
    if (!QzkitIsFolder(folder)) {
        Report(QZKIT_ERROR, QzkitMsg(3), given.c_str());
        return QZKIT_ERROR;
    }
    if (m_pafFolder.empty()) Report(QZKIT_ERROR, QzkitMsg(1));
    // A message of whatever severity ends the call here, before Clear() drops the loaded project.
    if (!m_messages.empty()) return GetStatus();
    Clear();
    ResetMessages();
    m_printAndForget = printAndForget;

    std::string found;
    if (!QzkitFindFirst(found, QzkitJoin(folder, "*.qpz"))) return Report(QZKIT_ERROR, QzkitMsg(19), given.c_str());
    ReadProjectFile(QzkitJoin(folder, found));
    if (GetStatus() & QZKIT_ERROR) return GetStatus();

    CreateProjectFolders();
    if (GetStatus() & QZKIT_ERROR) return GetStatus();
    std::string local;
    LocalPath(local, found, true);
    if (local.empty()) LocalPath(local, found, false);
    m_projectFilePath = local;
    std::string sourceProject = QzkitJoin(folder, found);
    // When the given folder already is the local folder, source and target are one file, and
    // copying or moving it onto itself is left out.
    if (!SameFile(sourceProject, local) &&
        !(move ? QzkitMove(sourceProject, local) : QzkitCopy(sourceProject, local)))
        return Report(QZKIT_ERROR, QzkitMsg(40), local.c_str(), std::strerror(errno));

    std::string projectFolder = FolderOf(local);
    for (long i = 0; i < m_elements.Count(); ++i) {
        QzkitElement* e = m_elements.Item(i);
        // In this mode the scopes and paths from the project file are overruled: each element
        // becomes local and lies beside the project file. RemovePrintAndForget relies on this, as
        // it refuses elements of another scope.
        if (printAndForget) {
            e->SetScope(QZKIT_SCOPE_LOCAL);
            e->SetPath(QzkitJoin(projectFolder, e->Name()));
        }
        const std::string target = e->Path();
        std::string source = QzkitJoin(folder, e->Name());
        if (!QzkitExists(source)) {
            Report(QZKIT_ERROR, QzkitMsg(3), source.c_str());
            break;
        }
        // Comparing texts is enough for the project file, because both paths were joined from the
        // same folder. An element with the project file's name is thereby skipped rather than
        // copied over another file.
        if (target.empty() || SameFile(source, target) || source == sourceProject) continue;
        if (QzkitExists(target) && Question(target.c_str()) != 1) continue;  // kept; the source stays
        if (!(move ? QzkitMove(source, target) : QzkitCopy(source, target))) {
            Report(QZKIT_ERROR, QzkitMsg(40), target.c_str(), std::strerror(errno));
            break;
        }
    }
    if (removeFolder && !(GetStatus() & QZKIT_ERROR) && !QzkitRemoveFolder(folder))
        Report(QZKIT_ERROR, QzkitMsg(51), given.c_str());
    return GetStatus();
}

// Deletes in the order elements, project file, folder, parent folder, and each stage starts only
// when no error has been reported so far. A failed deletion does not stop the element loop, but an
// element that is not local does.
int QzkitProject::RemovePrintAndForget() {
    ResetMessages();
    if (!m_printAndForget) Report(QZKIT_ERROR, QzkitMsg(48));
    if (m_pafFolder.empty()) Report(QZKIT_ERROR, QzkitMsg(1));
    if (GetStatus() & QZKIT_ERROR) return GetStatus();
    std::string folder, parent;
    bool remembered = false;
    for (long i = 0; i < m_elements.Count(); ++i) {
        QzkitElement* e = m_elements.Item(i);
        if (e->Scope() != QZKIT_SCOPE_LOCAL) {
            Report(QZKIT_ERROR, QzkitMsg(49), e->Name().c_str());
            break;
        }
        // The folder is taken from the first element whose file still exists, and has to be noted
        // before that file is deleted.
        if (!remembered && QzkitExists(e->Path())) {
            folder = FolderOf(e->Path());
            parent = FolderOf(folder);
            remembered = true;
        }
        if (!QzkitDeleteFile(e->Path())) Report(QZKIT_ERROR, QzkitMsg(50), e->Path().c_str());
    }
    if (!(GetStatus() & QZKIT_ERROR) && !QzkitDeleteFile(m_projectFilePath))
        Report(QZKIT_ERROR, QzkitMsg(50), m_projectFilePath.c_str());
    if (!(GetStatus() & QZKIT_ERROR)) {
        // Without an existing element file no folder was noted, and that is reported as an error.
        // The result of removing the parent is ignored, so a parent that has to stay is no error.
        if (!remembered || !QzkitIsFolder(folder))
            Report(QZKIT_ERROR, QzkitMsg(52), folder.c_str());
        else if (!QzkitRemoveFolder(folder))
            Report(QZKIT_ERROR, QzkitMsg(51), folder.c_str());
        else
            QzkitRemoveFolder(parent);
    }
    return GetStatus();
}

// Index 0 is the project file and 1 to Count() are the elements. With three elements, 3 means
// Item(2), while 4 returns 0 and leaves the earlier messages alone.
int QzkitProject::ExtractEntry(const std::string& containerPath, long i) {
    if (i < 0 || i > m_elements.Count()) return 0;
    std::string container = QzkitAbsolutePath(containerPath);
    std::string folder, member;
    if (i == 0) {
        folder = FolderOf(m_projectFilePath);
    } else {
        QzkitElement* e = m_elements.Item(i - 1);
        folder = FolderOf(e->Path());
        member = e->Name();
    }
    m_messages.clear();
    m_log.clear();
    QzkitWorkingFolderScope scope(folder);
    if (!scope.Ok()) return Report(QZKIT_ERROR, QzkitMsg(20), folder.c_str());
    std::string result = i == 0 ? m_archiver->FindProjectFile(container)
                                : m_archiver->ExtractMember(container, member);
    ReportArchiverMessage(result);
    return GetStatus();
}

// ---------------------------------------------------------------------------

void QzkitExtractProjectFile(std::string& message, std::string& path, const std::string& folder,
                             const std::string& container) {
    // Resolved before the scope below makes the target folder the working folder. On return, an
    // empty path means that no project file was found or the folder could not be entered.
    std::string archive = QzkitAbsolutePath(container);
    QzkitWorkingFolderScope scope(folder);
    path.clear();
    if (!scope.Ok()) {
        message = QzkitFormatText(QzkitMsg(20), folder.c_str());
        return;
    }
    QzkitArchiver archiver(nullptr);
    message = archiver.FindProjectFile(archive);
    // The name in the container may carry folders, so only its last part is joined. The working
    // folder is still the scope's at this point.
    if (!archiver.ProjectFileFound().empty())
        path = QzkitJoin(QzkitGetWorkingFolder(), NameOf(archiver.ProjectFileFound()));
}

// Returns -1 both for an unreadable file and for an unknown type name, but only the unreadable
// file sets a message. A project file without the tag counts as ZORP.
int QzkitReadProjectType(std::string& message, const std::string& projectFile) {
    std::string text;
    if (!QzkitReadWholeFile(projectFile, text)) {
        message = QzkitFormatText(QzkitMsg(3), projectFile.c_str());
        return -1;
    }
    size_t at = text.find("<PROJECT_TYPE>");
    if (at == std::string::npos) return QZKIT_TYPE_ZORP;
    at += std::strlen("<PROJECT_TYPE>");
    // For "<PROJECT_TYPE>PS</PROJECT_TYPE>" the name starts at 14 and the next '<' is at 16, so
    // two characters are taken. Without a further '<' the count becomes huge and substr() takes
    // the rest of the text. The comparisons are exact, so a blank or another case gives -1.
    std::string name = text.substr(at, text.find('<', at) - at);
    if (name == "ZORP") return QZKIT_TYPE_ZORP;
    if (name == "PS") return QZKIT_TYPE_PS;
    if (name == "PDF") return QZKIT_TYPE_PDF;
    if (name == "PPML-GA") return QZKIT_TYPE_PPML_GA;
    return -1;
}

int QzkitContainerProjectType(std::string& message, const std::string& container) {
    std::string folder;
    message.clear();
    if (!QzkitMakeTempFolder(folder, "_y")) {
        message = QzkitFormatText(QzkitMsg(18), folder.c_str());
        return -1;
    }
    std::string path;
    QzkitExtractProjectFile(message, path, folder, container);
    int type = -1;
    // Whatever comes of the reading, the extracted file and the temporary folder are removed
    // afterwards.
    if (message.empty() && !path.empty() && QzkitExists(path)) type = QzkitReadProjectType(message, path);
    if (!path.empty()) QzkitDeleteFile(path);
    QzkitRemoveFolder(folder);
    return type;
}

// The message is dropped, so false can mean another type, an unreadable file or a null path.
bool IsProjectTypeZORPFromQPZ(const char* path) {
    if (!path) return false;
    std::string message;
    return QzkitReadProjectType(message, path) == QZKIT_TYPE_ZORP;
}

bool IsProjectTypeZORPFromQZC(const char* path) {
    if (!path) return false;
    std::string message;
    return QzkitContainerProjectType(message, path) == QZKIT_TYPE_ZORP;
}
