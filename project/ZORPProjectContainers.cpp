// Project containers and project copies: export to a container, extraction
// into a temporary folder, opening a container into the scope folders and
// copying a project folder under a new name.
//
// Containers are untrusted: the archive back ends drop entry paths and write
// only into the extraction folder, and every name taken from a container's
// project file must be a plain file name before it becomes part of a path.
// Files are placed by copying to a temporary file beside the target that
// replaces it only when complete, so a failed copy keeps the old file.
#include "ZORPProjectContainer.h"

#include <sys/stat.h>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/config.h>
#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "QzkitProject.h"
#include "ui/RegulatedCallback.h"
#include "trace/TraceLog.h"
#include "files/ZORPFileUtil.h"
#include "files/ZORPFolderTree.h"
#include "text/ZORPPsprintf.h"
#include "ZORPProjectImpl.h"
#include "ZORPProjectInternal.h"
#include "ZORPToken.h"
#include "ZORPTokenIterator.h"

// ---------------------------------------------------------------------------
// Progress state

int ZORPProjectCurrentZIPFileNumber = 0;
wxString ZORPProjectCurrentZIPFileName;

namespace {

bool g_extractionInProgress = false;
bool g_placementInProgress = false;
bool g_archiveInProgress = true;
wxString g_currentTask;
long long g_totalEntries = 0;
long long g_entrySize = 1;
long long g_entryBytes = 0;
unsigned long long g_bytesRead = 0;
std::string g_lastEntryName;
int g_entryCounter = 0;
RegulatedCallback* g_notify = nullptr;
wxWindow* g_questionWindow = nullptr;
// The report's lines for entries the last extraction left out (links, pipes).
std::vector<std::string> g_skippedEntries;

void NotifyNumber(int number) {
    if (g_notify) g_notify->Notify(reinterpret_cast<void*>(static_cast<intptr_t>(number)));
}

bool IsValidating() { return g_currentTask.Contains("Validating archive:"); }

// File names as the file system holds them, and back.
std::string Fs(const wxString& path) {
    wxCharBuffer b = path.fn_str();
    return b.data() ? std::string(b.data()) : std::string();
}

wxString FromFs(const std::string& path) { return wxString(path.c_str(), *wxConvFileName); }

// The runtime start file: <qmfdir>/src/zedoda.run.
wxString StartFilePath(wxConfigBase* config) {
    wxString qmf;
    if (config) config->Read("qmfdir", &qmf);
    if (qmf.empty()) return wxString();
    if (!qmf.EndsWith("/") && !qmf.EndsWith("\\")) qmf += "/";
    return qmf + "src/zedoda.run";
}

// Resource file sizes as 64-bit numbers; a file that cannot be examined counts 0.
long long FileSize64(const wxString& path) {
    struct stat st;
    return stat(Fs(path).c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : 0;
}

struct LibraryProjectDeleter {
    void operator()(QzkitProject* p) const {
        if (p) p->Destroy();
    }
};
using LibraryProject = std::unique_ptr<QzkitProject, LibraryProjectDeleter>;

// A text for a PostScript string literal: parentheses and backslashes escaped.
std::string PsStringBody(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '(' || c == ')' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

// The folder name a container's project file gets for a project without
// one (a single job): the name of the folder holding its first resource,
// else the project name.
wxString ContainerFolderName(ZORPProjectImpl& p) {
    if (p.GetElementCount() > 0) {
        wxFileName path(p.ItemElement(0).GetPath());
        path.MakeAbsolute();
        const wxArrayString folders = path.GetDirs();
        if (!folders.empty() && zorpproj::IsPlainFileName(folders.Last())) return folders.Last();
    }
    return p.GetProjectName();
}

// The library finds resources in the scope folders only. A single job's
// resources are kept beside the job: they are packed from the project's own
// paths. A project's resources are packed from the scope folders, from its
// own paths only where the library finds no file.
void UseElementPaths(ZORPProjectImpl& p, QzkitProject& lib) {
    const bool singleJob = p.GetFolderName().empty();
    for (unsigned i = 0; i < p.GetElementCount(); ++i) {
        const ZORPProjectElement& element = p.ItemElement(i);
        const wxString path = element.GetPath();
        if (path.empty() || !wxFileExists(path)) continue;
        // Same position first: two elements may share a name.
        const std::string name = Fs(element.GetName());
        long at = static_cast<long>(i);
        if (at >= lib.GetElementCount() || lib.GetElement(at)->Name() != name) at = lib.FindElement(name);
        if (at < 0) continue;
        QzkitElement* target = lib.GetElement(at);
        if (singleJob || !QzkitExists(target->Path())) target->SetPath(Fs(path));
    }
}

}  // namespace

bool GetZORPProjectExtractionInProgress() { return g_extractionInProgress; }
bool GetZORPProjectPlacementInProgress() { return g_placementInProgress; }
bool GetZORPProjectArchiveInProgress() { return g_archiveInProgress; }
bool GetZORPProjectValidationInProgress() { return IsValidating(); }
wxString GetZORPProjectCurrentTask() { return g_currentTask; }
unsigned int GetZORPProjectTotalZIPFiles() {
    return g_totalEntries > UINT_MAX ? UINT_MAX : static_cast<unsigned int>(g_totalEntries);
}
int GetZORPProjectCurrentZIPFileNumber() { return ZORPProjectCurrentZIPFileNumber; }
wxString GetZORPProjectCurrentZIPFileName() { return ZORPProjectCurrentZIPFileName; }
unsigned int GetZORPProjectCurrentZIPFileSize() {
    return g_entrySize > UINT_MAX ? UINT_MAX : static_cast<unsigned int>(g_entrySize < 0 ? 0 : g_entrySize);
}
unsigned int GetZORPProjectCurrentZIPFileBytes() {
    if (g_entryBytes <= 0) return 0;
    if (g_entrySize > UINT_MAX)
        return static_cast<unsigned int>(static_cast<double>(g_entryBytes) / static_cast<double>(g_entrySize) *
                                         UINT_MAX);
    return g_entryBytes > UINT_MAX ? UINT_MAX : static_cast<unsigned int>(g_entryBytes);
}
unsigned long long GetZORPProjectArchiveBytesRead() { return g_bytesRead; }

void SetCurrentArchiveMember(int number, const char* name) {
    ZORPProjectCurrentZIPFileNumber = number;
    if (name) ZORPProjectCurrentZIPFileName = FromFs(name);
    NotifyNumber(number);
}

// ---------------------------------------------------------------------------
// Text helpers

int FindLineEnd(const wxString& text, int start) {
    if (start < 0) start = 0;
    for (size_t i = static_cast<size_t>(start); i < text.length(); ++i)
        if (text[i] == '\r' || text[i] == '\n') return static_cast<int>(i);
    return -1;
}

wxString FormatCreationDate(const wxString& language) {
    wxDateTime now = wxDateTime::Now();
    if (language == "en")
        return wxString::Format("%s %s %d %d, %s", wxDateTime::GetEnglishWeekDayName(now.GetWeekDay(),
                                                                                    wxDateTime::Name_Abbr),
                                wxDateTime::GetEnglishMonthName(now.GetMonth(), wxDateTime::Name_Abbr),
                                static_cast<int>(now.GetDay()), now.GetYear(), now.FormatISOTime());
    return wxString::Format("%s, %s", now.FormatISODate(), now.FormatISOTime());
}

// ---------------------------------------------------------------------------
// Overwrite question

ExportOverwriteDialog::ExportOverwriteDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                             const wxString& path, const wxPoint& pos, const wxSize& size,
                                             long style)
    : wxDialog(parent, id, title, pos, size, style), m_path(path) {
    // Laid out by sizers: a long path wraps, and the buttons stay below it.
    wxString text;
    psprintf(text, _("The file '%1$s' already exists.\n\nOverwrite '%2$s'?"), path,
             wxFileName(path).GetFullName());
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* label = new wxStaticText(this, wxID_ANY, text);
    label->Wrap(440);
    top->Add(label, 0, wxALL, 20);
    struct B {
        int id;
        wxString label;
        int width;
    } buttons[] = {{ID_YES, _("&Yes"), -1}, {ID_YES_TO_ALL, _("Yes to &All"), -1}, {ID_NO, _("&No"), -1},
                   {ID_CANCEL, _("Cancel"), 100}};
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (const B& b : buttons) {
        wxButton* button = new wxButton(this, b.id, b.label, wxDefaultPosition, wxSize(b.width, -1));
        if (b.id == ID_YES) button->SetDefault();
        row->Add(button, 0, b.id == ID_YES ? 0 : wxLEFT, 10);
        button->Bind(wxEVT_BUTTON, &ExportOverwriteDialog::OnButton, this);
    }
    top->AddStretchSpacer();
    top->Add(row, 0, wxLEFT | wxRIGHT | wxBOTTOM, 20);
    // 480 x 200 unless the text needs more.
    top->SetMinSize(480, 200);
    SetSizerAndFit(top);
    Bind(wxEVT_CLOSE_WINDOW, &ExportOverwriteDialog::OnClose, this);
    SetEscapeId(ID_CANCEL);
}

void ExportOverwriteDialog::OnButton(wxCommandEvent& event) {
    m_result = event.GetId();
    EndModal(m_result);
}

void ExportOverwriteDialog::OnClose(wxCloseEvent&) {
    m_result = ID_CANCEL;
    EndModal(m_result);
}

char AskOverwriteFile(wxWindow* questionWindow, const wxString& path) {
    if (!questionWindow) return 'C';
    ExportOverwriteDialog dialog(questionWindow, wxID_ANY, _("Confirm File Replace"), path);
    switch (dialog.ShowModal()) {
        case ExportOverwriteDialog::ID_YES:
            return 'Y';
        case ExportOverwriteDialog::ID_YES_TO_ALL:
            return 'A';
        case ExportOverwriteDialog::ID_NO:
            return 'N';
        default:
            return 'C';
    }
}

namespace {

// Whether a copy may write the target: a missing target or one with the same
// bytes is written; an existing, different one only after the user agreed.
// answer holds the scope's earlier answer ('A' Yes to All, 'C' Cancel: the
// rest of the scope is left alone).
bool MayWriteTarget(wxWindow* questionWindow, char& answer, const wxString& from, const wxString& target) {
    if (answer == 'C') return false;
    if (!qrnPathExists(target)) return true;
    std::string a, b;
    if (QzkitReadWholeFile(Fs(target), a) && QzkitReadWholeFile(Fs(from), b) && a == b) return true;
    if (answer != 'A') answer = AskOverwriteFile(questionWindow, target);
    return answer == 'Y' || answer == 'A';
}

}  // namespace

// ---------------------------------------------------------------------------
// The operations

class ZORPProjectContainerOps {
public:
    static int OnArchiveProgress(QzkitProject*, const char* task, long long entries, long long bytes,
                                 long long started, long long bytesDone, const char* entryName, long long entrySize,
                                 long long entryDone);
    static wxString Export(ZORPProjectImpl& p, const wxString& containerPath);
    static wxString Extract(ZORPProjectImpl& p, const wxString& containerPath, wxString& tempDir, bool interactive);
    static wxString Open(ZORPProjectImpl& p, wxString& containerPath);
    static wxString Copy(ZORPProjectImpl& p, const wxString& sourceFolder, const wxString& targetFolder,
                         bool keepInformation);
    static void RewriteSetProject(const wxString& path, const wxString& folder, const wxString& project);
};

int ZORPProjectContainerOps::OnArchiveProgress(QzkitProject*, const char* task, long long entries, long long bytes,
                                               long long /*started*/, long long /*bytesDone*/, const char* entryName,
                                               long long entrySize, long long entryDone) {
    g_currentTask = FromFs(task ? task : "");
    std::string name = entryName ? entryName : "";
    bool validating = IsValidating();
    if (!validating && name != g_lastEntryName) {
        g_lastEntryName = name;
        ++g_entryCounter;
    }
    ZORPProjectCurrentZIPFileName = FromFs(name);
    g_totalEntries = entries;
    g_entryBytes = entryDone;
    g_entrySize = entrySize;
    if (validating && bytes > 0) g_bytesRead += static_cast<unsigned long long>(bytes);
    ZORPProjectCurrentZIPFileNumber = g_entryCounter;
    NotifyNumber(g_entryCounter);
    return 0;
}

wxString ZORPProjectContainerOps::Export(ZORPProjectImpl& p, const wxString& containerPath) {
    // Without a project-file name the project file is written under a fresh
    // temporary folder (never over a "project.qpz" of the working folder).
    wxString qpz = p.m_qpzFilename;
    std::string tempFolder;
    if (qpz.empty()) {
        if (QzkitMakeTempFolder(tempFolder, "_e")) qpz = FromFs(tempFolder) + "/project.qpz";
        else qpz = "project.qpz";
    }
    auto failure = [&p](const wxString& reason) {
        wxString text;
        text.Printf(_("The Moro Project Container could not be created.\nReason: '%s'"), reason);
        wxMessageBox(text, _("Error Creating Container"), wxOK | wxCENTRE, p.m_parent);
    };
    auto cleanUp = [&]() {
        if (!tempFolder.empty()) {
            QzkitDeleteFile(Fs(qpz));
            QzkitRemoveFolder(tempFolder);
        }
    };

    // A single job has no folder name, and a project file without one can
    // be neither packed nor opened again: the container's copy names the
    // folder that holds the job. The project keeps its empty name.
    bool written;
    {
        const wxString folderName = p.m_folderName;
        if (folderName.empty()) p.m_folderName = ContainerFolderName(p);
        written = p.WriteQPZ(qpz);
        p.m_folderName = folderName;
    }
    // An old project file must not be packed in place of one that could not be written.
    if (!written) {
        failure(wxString::Format(_("Could not create file '%s'"), qpz));
        cleanUp();
        return wxString();
    }
    long long total = 0;
    for (unsigned i = 0; i < p.m_elements.GetCount(); ++i) total += FileSize64(p.m_elements.Item(i).GetPath());

    g_notify = p.m_callback;
    wxString startFile = StartFilePath(p.m_config);
    LibraryProject lib(startFile.empty() ? nullptr : QzkitCreateProject(Fs(startFile)));
    if (!lib) {
        // Nothing was written: say so instead of returning as if it had been.
        failure(wxString::Format(_("Could not open file '%s'"), startFile));
    } else {
        bool failed = (lib->ReadProject(Fs(qpz)) & QZKIT_ERROR) != 0;
        if (!failed) {
            UseElementPaths(p, *lib);
            lib->SetUseTar(total >= 2147483648LL);
            lib->SetProgress(&ZORPProjectContainerOps::OnArchiveProgress);
            g_entryCounter = 0;
            g_lastEntryName.clear();
            g_archiveInProgress = true;
            failed = (lib->WriteContainer(Fs(containerPath)) & QZKIT_ERROR) != 0;
            g_archiveInProgress = false;
        }
        if (failed) {
            if (p.m_traceLog) p.m_traceLog->Trace(1, "Export failed: %s", FromFs(lib->GetMessages()));
            failure(FromFs(lib->GetMessages()).Trim());
        }
        lib.reset();
    }
    cleanUp();
    return wxString();
}

wxString ZORPProjectContainerOps::Extract(ZORPProjectImpl& p, const wxString& containerPath, wxString& tempDir,
                                          bool interactive) {
    p.Clear();
    wxWindow* savedQuestionWindow = g_questionWindow;
    if (interactive) {
        g_questionWindow = p.m_parent;
        g_notify = p.m_callback;
    }
    wxString result;
    // mkdtemp reserves and creates the folder in one step; no name file is left behind.
    std::string temp;
    if (!QzkitMakeTempFolder(temp, "_x") || !QzkitIsFolder(temp)) {
        result.Printf(_("Could not create temporary directory '%s'"), FromFs(temp));
        tempDir.clear();
        if (interactive) g_questionWindow = savedQuestionWindow;
        return result;
    }
    tempDir = FromFs(temp);
    g_notify = p.m_callback;
    // Relative container paths keep meaning the caller's folder.
    std::string container = QzkitAbsolutePath(Fs(containerPath));
    wxString startFile = StartFilePath(p.m_config);
    LibraryProject lib(startFile.empty() ? nullptr : QzkitCreateProject(Fs(startFile)));
    if (lib) {
        g_extractionInProgress = true;
        g_totalEntries = 0;
        g_entryBytes = 0;
        g_entrySize = 1;
        g_bytesRead = 0;
        g_entryCounter = 0;
        g_lastEntryName.clear();
        g_skippedEntries.clear();
        lib->SetProgress(&ZORPProjectContainerOps::OnArchiveProgress);
        std::string message;
        {
            // The library extracts into its own working folder; the process's stays.
            QzkitWorkingFolderScope scope(temp);
            if (scope.Ok()) {
                message = lib->GetArchiver()->Extract(container);
                g_skippedEntries = lib->GetArchiver()->SkippedEntries();
            } else
                message = QzkitFormatText(QzkitMsg(20), temp.c_str());
        }
        std::string text = lib->GetMessages();
        if (!message.empty()) text += (text.empty() ? "" : "\n") + message;
        if (!text.empty()) result = FromFs(text);
        lib.reset();
        g_extractionInProgress = false;
    }
    if (interactive) g_questionWindow = savedQuestionWindow;
    return result;
}

wxString ZORPProjectContainerOps::Open(ZORPProjectImpl& p, wxString& containerPath) {
    wxString tempDir;
    wxString result = p.ExtractQZCToTempDir(containerPath, tempDir, true);
    g_placementInProgress = true;
    ZORPProjectCurrentZIPFileNumber = 1;
    wxString errorWord = _("ERROR");
    std::string found;
    std::string temp = Fs(tempDir);
    // One answer per scope (Local, Folder Shared, Global Shared); 0 not asked yet.
    char answers[3] = {0, 0, 0};

    // A warning of the extraction (the library's start file read along) does
    // not stop the opening; it stays in the result.
    const wxString extracted = result.empty() || result.EndsWith("\n") ? result : result + "\n";
    if (!result.Contains(errorWord)) {
        if (temp.empty() || !QzkitFindFirst(found, QzkitJoin(temp, "*.qpz"))) {
            found.clear();
            result.Printf(_("Could not find a file with .qpz extension in archive '%s'\n"), containerPath);
            wxMessageBox(result, _("ZORP Archive Incomplete"), wxOK | wxCENTRE | wxICON_WARNING, p.m_parent);
        } else {
            wxString tempProject = FromFs(QzkitJoin(temp, found));
            p.SetPaths(tempProject);
            result = extracted + p.ReadQPZ(tempProject);
            // Folder and project names become folder names: plain names only.
            if (!result.Contains(errorWord)) {
                for (const wxString& name : {p.m_folderName, p.m_projectName})
                    if (!QzkitIsPlainName(Fs(name)))
                        result += errorWord + ": " +
                                  wxString::Format(_("Folder or project name '%s' is not a plain name"), name) + "\n";
            }
            if (!result.Contains(errorWord)) {
                p.CreateBaseFolderProjectDirectories();
                wxString local = p.GetLocalPath(FromFs(found), false);
                // An existing, different project file is replaced only when the
                // user agrees, like every other Local file.
                std::string a, b;
                if (qrnPathExists(local) && !(QzkitReadWholeFile(Fs(local), a) &&
                                              QzkitReadWholeFile(Fs(tempProject), b) && a == b)) {
                    answers[ZORP_SCOPE_LOCAL] = AskOverwriteFile(p.m_parent, local);
                    if (answers[ZORP_SCOPE_LOCAL] == 'N' || answers[ZORP_SCOPE_LOCAL] == 'C') {
                        QzkitDeleteFile(Fs(tempProject));
                        local.clear();
                    }
                    if (answers[ZORP_SCOPE_LOCAL] == 'N') answers[ZORP_SCOPE_LOCAL] = 0;
                }
                if (!local.empty()) {
                    if (QzkitCopy(Fs(tempProject), Fs(local)))
                        QzkitDeleteFile(Fs(tempProject));
                    else if (p.m_traceLog)
                        p.m_traceLog->Trace(1, "Could not place the project file at '%s'", local);
                }
            } else {
                wxMessageBox(result, _("Error(s) Reading Project"), wxOK | wxCENTRE | wxICON_WARNING, p.m_parent);
            }
        }
    } else if (p.m_parent) {
        // A container that cannot be extracted (damaged, refused) is said so;
        // nothing of it is placed.
        wxMessageBox(result, _("ZORP Archive Incomplete"), wxOK | wxCENTRE | wxICON_WARNING, p.m_parent);
    }

    if (!result.Contains(errorWord) && !found.empty()) {
        for (unsigned i = 0; i < p.m_elements.GetCount(); ++i) {
            ZORPProjectElement& e = p.m_elements.Item(i);
            wxString name = e.GetName();
            int scope = e.GetScope();
            if (scope < ZORP_SCOPE_LOCAL || scope > ZORP_SCOPE_GSHARED) continue;
            // Names from the container's project file are file names only.
            if (!QzkitIsPlainName(Fs(name)) || name == FromFs(found)) continue;
            wxString target = scope == ZORP_SCOPE_LOCAL     ? p.GetLocalPath(name, false)
                              : scope == ZORP_SCOPE_FSHARED ? p.GetFSharedPath(name, false)
                                                            : p.GetGSharedPath(name, false);
            if (target.empty()) continue;
            wxString source = FromFs(QzkitJoin(temp, Fs(name)));
            char answer = answers[scope];
            if (answer == 'C') continue;
            if (!qrnPathExists(target)) {
                if (answer != 'A') answer = 'Y';
            } else if (answer != 'A') {
                answer = AskOverwriteFile(p.m_parent, target);
            }
            answers[scope] = answer;
            if (answer == 'C') continue;
            if (!QzkitExists(Fs(source))) {
                wxString text;
                text.Printf(_("The Project resource: \n'%s'\ncould not be extracted successfully."), name);
                wxMessageBox(text, _("Moro Project Extraction Error"), wxOK | wxCENTRE | wxICON_ERROR, p.m_parent);
                continue;
            }
            if (answer == 'Y' || answer == 'A') {
                ZORPProjectCurrentZIPFileNumber = static_cast<int>(i);
                ZORPProjectCurrentZIPFileName = wxFileName(source).GetFullName();
                NotifyNumber(static_cast<int>(i));
                if (!wxFileName(target).DirExists()) wxFileName::Mkdir(wxFileName(target).GetPath(), 0777,
                                                                       wxPATH_MKDIR_FULL);
                // A move: a rename over the target on the same file system, else a
                // complete copy that replaces the target, then the source goes.
                if (QzkitMove(Fs(source), Fs(target))) {
                    if (p.m_traceLog) p.m_traceLog->Trace(1, "Placed '%s' at '%s'", name, target);
                } else {
                    wxString error = wxSysErrorMsgStr();
                    wxString text;
                    psprintf(text,
                             _("The Project resource: \n'%1$s'\ncould not be extracted to its destination:\n'%2$s'"),
                             name, target);
                    if (p.m_traceLog) p.m_traceLog->Trace(1, "Placing '%s' failed: %s", name, error);
                    wxMessageBox(text, _("Moro Project Extraction Error"), wxOK | wxCENTRE | wxICON_ERROR,
                                 p.m_parent);
                }
            }
        }
    }

    g_placementInProgress = false;
    // What was not placed (answered No or Cancel, or not the project's) is a
    // copy the container still holds: the extraction goes as a whole.
    if (!temp.empty()) RemoveFolderTree(temp);
    if (!found.empty()) p.m_qpzFilename = p.GetLocalPath(FromFs(found), false);
    // Entries of kinds that are never extracted are named, not dropped silently.
    if (!g_skippedEntries.empty() && p.m_parent) {
        wxString text = _("These entries of the container were not extracted:");
        for (const std::string& line : g_skippedEntries) text += "\n" + FromFs(line);
        wxMessageBox(text, _("Moro Project Extraction"), wxOK | wxCENTRE | wxICON_INFORMATION, p.m_parent);
    }
    return result;
}

// Rewrites the first "[ folder project ] SETPROJECT" of a submission file.
void ZORPProjectContainerOps::RewriteSetProject(const wxString& path, const wxString& folder,
                                                const wxString& project) {
    std::string bytes;
    if (!QzkitReadWholeFile(Fs(path), bytes)) return;
    const int mask = 0xFED7FE;
    const std::string keyword = "SETPROJECT";
    for (size_t at = bytes.find(keyword); at != std::string::npos; at = bytes.find(keyword, at + 1)) {
        size_t end = at + keyword.size();
        ZORPTokenIterator it(wxString::From8BitData(bytes.data(), end), ZORPToken::ALL_TYPES);
        std::vector<ZORPToken> significant;
        for (const ZORPToken& t : it.GetTokens())
            if (t.GetType() & mask) significant.push_back(t);
        if (significant.size() < 5) continue;
        const ZORPToken& kw = significant.back();
        size_t n = significant.size() - 1;
        if (kw.GetType() != ZORPToken::KEYWORD || kw.GetLexemeBytes() != keyword || kw.GetStartPos() != at) continue;
        const ZORPToken& close = significant[n - 1];
        const ZORPToken& projectOperand = significant[n - 2];
        const ZORPToken& folderOperand = significant[n - 3];
        const ZORPToken& open = significant[n - 4];
        if (close.GetType() != ZORPToken::RIGHT_BRACKET || open.GetType() != ZORPToken::LEFT_BRACKET) continue;
        std::string middle = folderOperand.GetType() == ZORPToken::STRING
                                 ? "(" + PsStringBody(Fs(folder)) + ")"
                                 : folderOperand.GetLexemeBytes() + " ";
        middle += projectOperand.GetType() == ZORPToken::STRING ? "(" + PsStringBody(Fs(project)) + ")"
                                                                : projectOperand.GetLexemeBytes();
        size_t from = open.GetEndPos() + 1;
        bytes.replace(from, close.GetStartPos() - from, middle);
        break;
    }
    QzkitWriteWholeFile(Fs(path), bytes);
}

wxString ZORPProjectContainerOps::Copy(ZORPProjectImpl& p, const wxString& sourceFolder,
                                       const wxString& targetFolder, bool keepInformation) {
    std::string found;
    if (!QzkitFindFirst(found, QzkitJoin(Fs(sourceFolder), "*.qpz"))) return wxString();
    wxString target = targetFolder;
    while (target.length() > 1 && (target.EndsWith("/") || target.EndsWith("\\"))) target.RemoveLast();
    wxFileName targetName = wxFileName::DirName(target);
    wxArrayString parts = targetName.GetDirs();
    wxString newProject = parts.empty() ? wxString() : parts.Last();
    wxString newFolder = parts.size() < 2 ? wxString() : parts[parts.size() - 2];
    wxString newFile = target + "/" + newProject + ".qpz";
    // An existing project file at the target is replaced only when the user
    // agrees; its answer holds for the Local files as in a container's placement.
    char answers[ZORP_SCOPE_GSHARED + 1] = {0, 0, 0};
    const wxString foundPath = FromFs(QzkitJoin(Fs(sourceFolder), found));
    if (qrnPathExists(newFile)) {
        answers[ZORP_SCOPE_LOCAL] = AskOverwriteFile(p.m_parent, newFile);
        if (answers[ZORP_SCOPE_LOCAL] != 'Y' && answers[ZORP_SCOPE_LOCAL] != 'A') return wxString();
        if (answers[ZORP_SCOPE_LOCAL] == 'Y') answers[ZORP_SCOPE_LOCAL] = 0;
    }
    if (!wxFileName::DirExists(target)) wxFileName::Mkdir(target, 0777, wxPATH_MKDIR_FULL);
    if (!wxFileName(foundPath).SameAs(wxFileName(newFile))) QzkitCopy(Fs(foundPath), Fs(newFile));
    p.SetPaths(newFile);
    p.ReadQPZ(newFile);
    wxString oldFolder = p.m_folderName, oldProject = p.m_projectName;

    if (!keepInformation) {
        wxString copyright;
        psprintf(copyright, _("Copyright (c) %1$d. All Rights Reserved."), wxDateTime::Now().GetYear());
        p.m_copyright = copyright;
        wxString language = "en";
        if (p.m_config) p.m_config->Read("language", &language, "en");
        p.m_projectCreationDate = FormatCreationDate(language);
        p.m_modifications.Clear();
    }
    p.SetFolderName(newFolder);
    p.SetProjectName(newProject);
    wxString action;
    psprintf(action, _("Copied from '%1$s'"), oldFolder + "/" + oldProject);
    bool logging = p.m_logEnabled;
    p.m_logEnabled = true;
    p.LogAction(action);
    p.m_logEnabled = logging;
    p.WriteQPZ(newFile);
    p.Clear();
    p.SetPaths(newFile);
    p.ReadQPZ(newFile);

    wxString sourceParent = wxFileName::DirName(sourceFolder).GetPath();
    {
        wxFileName parent = wxFileName::DirName(sourceFolder);
        parent.RemoveLastDir();
        sourceParent = parent.GetPath();
    }
    bool otherFolder = newFolder.CmpNoCase(oldFolder) != 0;
    for (unsigned i = 0; i < p.m_elements.GetCount(); ++i) {
        ZORPProjectElement& e = p.m_elements.Item(i);
        wxString name = e.GetName();
        if (!QzkitIsPlainName(Fs(name))) continue;
        wxString from;
        if (e.GetScope() == ZORP_SCOPE_LOCAL)
            from = sourceFolder + "/" + name;
        else if (e.GetScope() == ZORP_SCOPE_FSHARED && otherFolder)
            from = sourceParent + "/fshared/" + name;
        else
            continue;
        wxString to = e.GetPath();
        if (to.empty()) continue;
        wxString toFolder = wxFileName(to).GetPath();
        char& answer = answers[e.GetScope()];
        if (!MayWriteTarget(p.m_parent, answer, from, to)) {
            if (answer == 'N') answer = 0;
            continue;
        }
        if (answer == 'Y') answer = 0;
        if (!toFolder.empty() && !wxFileName::DirExists(toFolder)) wxFileName::Mkdir(toFolder, 0777, wxPATH_MKDIR_FULL);
        if (!wxFileName(from).SameAs(wxFileName(to)) && !QzkitCopy(Fs(from), Fs(to))) continue;
        if (e.GetType() == "sub") RewriteSetProject(to, newFolder, newProject);
    }
    return newFile;
}

wxString ZORPProjectImpl::Export(wxString& containerPath) {
    MethodTrace trace(m_traceLog, 512, "ZORPProjectImpl::Export() [%s]", containerPath);
    return ZORPProjectContainerOps::Export(*this, containerPath);
}

wxString ZORPProjectImpl::ExtractQZCToTempDir(wxString& containerPath, wxString& tempDir, bool interactive) {
    MethodTrace trace(m_traceLog, 512, "ZORPProjectImpl::ExtractQZCToTempDir() [%s %s %d]", containerPath, tempDir,
                      interactive ? 1 : 0);
    return ZORPProjectContainerOps::Extract(*this, containerPath, tempDir, interactive);
}

wxString ZORPProjectImpl::OpenArchive(wxString& containerPath) {
    MethodTrace trace(m_traceLog, 512, "ZORPProjectImpl::OpenArchive() [%s]", containerPath);
    return ZORPProjectContainerOps::Open(*this, containerPath);
}

wxString ZORPProjectImpl::CopyProject(wxString& sourceFolder, wxString& targetFolder, bool keepInformation) {
    MethodTrace trace(m_traceLog, 512, "ZORPProjectImpl::CopyProject() [%s %s %d]", sourceFolder, targetFolder,
                      keepInformation ? 1 : 0);
    return ZORPProjectContainerOps::Copy(*this, sourceFolder, targetFolder, keepInformation);
}
