/*
 * Keeps one project in memory and edits it: descriptive fields, an ordered list of elements and a
 * history of modifications. OpenProject resets this state, derives the file name and then reads
 * the file. Edits change the element list and describe themselves through LogAction, which
 * collects them in the current modification while logging is enabled. Save writes everything and,
 * once that has worked, moves the current modification into the history. Elements are looked up by
 * name, so the name acts as their key.
 */
#include "ZORPProjectImpl.h"

#include <wx/config.h>
#include <wx/datetime.h>
#include <wx/dirdlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "MBCSCodePage.h"
#include "QzkitArchiver.h"
#include "QzkitBase.h"
#include "trace/TraceLog.h"
#include "files/ZORPFileUtil.h"
#include "ZORPProjectContainer.h"
#include "ZORPProjectInternal.h"
#include "ZORPProjectUtil.h"
#include "text/ZORPPsprintf.h"
#include "ZORPTokenIterator.h"

namespace zorpproj {

// One list shared by all projects in the process. It is created on first use and then kept, so
// InitState fills it only while it is empty.
ZORPTokenIterator& StartFileTokens() {
    static ZORPTokenIterator tokens;
    return tokens;
}

wxString GeneratorName() { return wxString("Moro Project Generator ") + ZORPProjectVersion; }

}  // namespace zorpproj

using namespace zorpproj;

// The caller gets a plain pointer to an object made with new.
ZORPProject* ZORPProjectFactory::Create(TraceLog* traceLog, HelpController* helpController, wxConfigBase* config,
                                        wxWindow* parent, RegulatedCallback* callback) {
    MethodTrace trace(traceLog, 512, "ZORPProjectFactory::Create()");
    return new ZORPProjectImpl(traceLog, helpController, config, parent, callback);
}

ZORPProjectImpl::ZORPProjectImpl(TraceLog* traceLog, HelpController* helpController, wxConfigBase* config,
                                 wxWindow* parent, RegulatedCallback* callback)
    : ZORPProject(traceLog, helpController, config, parent, callback), m_traceLog(traceLog),
      m_helpController(helpController), m_config(config), m_parent(parent), m_callback(callback) {
    MethodTrace trace(m_traceLog, 512, "ZORPProjectImpl::ZORPProjectImpl()");
    m_changed = false;
    // Set once here and not in InitState, so the encoding survives Clear and the opening of other
    // projects.
    m_xmlEncoding = GetXMLEncodingStringFromSystemCodePage();
    m_qpzVersion = kQPZFormatVersion;
    InitState();
}

// Copies share the trace log, configuration, parent window and callback, as these are plain
// pointers.
ZORPProjectImpl::ZORPProjectImpl(const ZORPProjectImpl& other) = default;
ZORPProjectImpl& ZORPProjectImpl::operator=(const ZORPProjectImpl& other) = default;
ZORPProjectImpl::~ZORPProjectImpl() = default;

// Brings the per-project state back to that of a new project; used by the constructor and by
// Clear. The service pointers and the encoding are left as they are.
void ZORPProjectImpl::InitState() {
    MethodTrace trace(m_traceLog, 512, "ZORPProjectImpl::InitState()");
    m_qpzFilename.clear();
    m_qpzVersion = kQPZFormatVersion;
    m_copyright.clear();
    m_folderName.clear();
    m_projectName.clear();
    m_projectVersion.clear();
    m_projectTitle.clear();
    m_projectDescription.clear();
    m_projectAuthor.clear();
    m_projectKeywords.clear();
    m_projectGenerator = GeneratorName();
    m_projectCreationDate.clear();
    m_inModifications = m_inModification = m_hasDate = m_hasUser = m_inActions = false;
    m_hasAction = m_inResources = m_hasResource = m_hasXmlHeader = m_hasEndTag = false;
    // Opening a project passes through here, so logging must be enabled again afterwards for edits
    // to be recorded.
    m_logEnabled = false;
    m_changed = false;
    m_private.clear();
    // The entry gets its date now, so it tells when the project was reset or last saved, not when
    // a later action took place.
    m_currentModification = ZORPProjectModification(GetCurrentDate(), GetUserName());
    m_modifications.Clear();
    m_elements.Clear();

    m_startFileTokens = &StartFileTokens();
    // If the file cannot be read, the list stays empty and the next InitState tries again.
    if (m_startFileTokens->GetTokens().empty()) {
        wxString qmfdir;
        if (m_config) m_config->Read("qmfdir", &qmfdir);
        wxString startFile = qmfdir + "/src/zedoda.run";
        wxString text;
        if (GetFileContents(startFile, &text, 0)) m_startFileTokens->SetString(text, 0xFFFFFF, nullptr);
    }
}

// A path ending in .qpz, in any letter case, is kept as it is. Otherwise the part after the last
// dot is replaced, so "job.run" gives "job.qpz". A path without a dot leaves the file name
// unchanged.
void ZORPProjectImpl::SetPaths(const wxString& path) {
    MethodTrace trace(m_traceLog, 512, "ZORPProjectImpl::SetPaths() [path: %s]", path);
    if (path.Lower().EndsWith(".qpz")) {
        m_qpzFilename = path;
    } else {
        int dot = path.Find('.', true);
        if (dot != wxNOT_FOUND) m_qpzFilename = path.Left(static_cast<size_t>(dot)) + ".qpz";
    }
    if (m_traceLog) m_traceLog->Trace(1, "m_qpzFilename: '%s'", m_qpzFilename);
}

// Information setters log their change.
#define ZORP_LOGGED_SETTER(Method, member, text)                       \
    void ZORPProjectImpl::Method(wxString& value) {                    \
        MethodTrace trace(m_traceLog, 512, "ZORPProjectImpl::" #Method "() [%s]", value); \
        member = value;                                                \
        LogAction(_(text));                                            \
    }
// These setters do not compare old and new values, so setting the same text again is logged as
// well. They mark the project as changed only through LogAction, and therefore only while logging
// is enabled.
ZORP_LOGGED_SETTER(SetCopyright, m_copyright, "Changed attribute 'Copyright'")
ZORP_LOGGED_SETTER(SetFolderName, m_folderName, "Changed attribute 'Folder Name'")
ZORP_LOGGED_SETTER(SetProjectName, m_projectName, "Changed attribute 'Project Name'")
ZORP_LOGGED_SETTER(SetProjectVersion, m_projectVersion, "Changed attribute 'Project Version'")
ZORP_LOGGED_SETTER(SetProjectTitle, m_projectTitle, "Changed attribute 'Project Title'")
ZORP_LOGGED_SETTER(SetProjectDescription, m_projectDescription, "Changed attribute 'Project Description'")
ZORP_LOGGED_SETTER(SetProjectAuthor, m_projectAuthor, "Changed attribute 'Project Author'")
ZORP_LOGGED_SETTER(SetProjectKeywords, m_projectKeywords, "Changed attribute 'Project Keywords'")
#undef ZORP_LOGGED_SETTER

wxString ZORPProjectImpl::GetPrintfilePath() {
    // The print file is the first "sub" element with submission order 0; the result is empty if
    // there is none.
    MethodTrace trace(m_traceLog, 512, "ZORPProjectImpl::GetPrintfilePath()");
    wxString result;
    for (unsigned i = 0; i < m_elements.GetCount(); ++i) {
        ZORPProjectElement& e = m_elements[i];
        if (e.GetType() == "sub" && e.GetSubmissionOrder() == 0) {
            result = e.GetPath();
            break;
        }
    }
    if (m_traceLog) m_traceLog->Trace(1, "Returned: '%s'", result);
    return result;
}

// A missing configuration or entry means no, and so does text that is not a number, because n
// stays 0.
bool ZORPProjectImpl::GetAllowAccelerateFRM() {
    wxString value;
    if (!m_config || !m_config->Read("allow_acc_form", &value)) return false;
    long n = 0;
    value.Trim().Trim(false).ToCLong(&n);
    return n > 0;
}

unsigned long ZORPProjectImpl::GetAccelerationPromptThresholdSize() {
    wxString value;
    // The result is in bytes. The default of 262144 equals 0.25 megabytes; a setting of "0.5"
    // gives 524288, and negative settings count as 0.
    if (!m_config || !m_config->Read("acc_threshold_megs", &value)) return 262144;
    double megs = 0;
    value.Trim().Trim(false).ToCDouble(&megs);
    if (megs < 0) megs = 0;
    return static_cast<unsigned long>(megs * 1048576.0);
}

void ZORPProjectImpl::Test() {
    wxMessageBox("Test!", "ZORPProjectImpl", wxOK | wxCENTRE, m_parent);
    // Exercise the zip writer end to end, reporting members like a container export.
    const char* const argv[] = {"this", "test.zip", "-o", "foo.txt", "bar.txt"};
    // Held to the end of the method, so the hook is set, used and removed under the same lock.
    QzkitLock lock;
    QzkitSetSelfTestMemberHook(SetCurrentArchiveMember);
    QzkitSelfTestZip(5, argv);
    QzkitSetSelfTestMemberHook(nullptr);
}

// ---- history ----

void ZORPProjectImpl::LogEnable(bool enable) { m_logEnabled = enable; }

bool ZORPProjectImpl::HasChanged() { return m_changed; }

// With logging off, the action is dropped and the project is not marked as changed. Methods whose
// edit must count regardless set m_changed themselves.
void ZORPProjectImpl::LogAction(const wxString& action) {
    if (!m_logEnabled) return;
    m_currentModification.AddAction(action);
    m_changed = true;
}

// Limits the name to 1023 characters.
wxString ZORPProjectImpl::GetUserName() {
    wxString user = wxGetUserId();
    if (user.size() > 1023) user.Truncate(1023);
    return user;
}

wxString ZORPProjectImpl::GetCurrentDate() { return wxDateTime::Now().Format("%Y-%m-%d, %H:%M:%S"); }

// The current modification is still separate during the write, and BuildQPZText adds it at the end
// of the history. Moving it into m_modifications beforehand would write it twice. If the write
// fails, the entry and the changed flag stay as they are, so a later attempt saves the same
// content.
bool ZORPProjectImpl::Save() {
    MethodTrace trace(m_traceLog, 512, "ZORPProjectImpl::Save()");
    wxString path = GetLocalPath(m_qpzFilename, true);
    if (path.empty()) return false;
    bool ok = WriteQPZ(path);
    if (ok) {
        m_changed = false;
        m_modifications.Add(m_currentModification);
        m_currentModification = ZORPProjectModification(GetCurrentDate(), GetUserName());
    }
    return ok;
}

// Unsaved changes are dropped without asking.
void ZORPProjectImpl::Clear() { InitState(); }

// The order matters: Clear also empties the file name, so SetPaths has to follow it. The file read
// is the given path itself, while Save uses the .qpz name derived from it. The returned text is
// the message from ReadQPZ.
wxString ZORPProjectImpl::OpenProject(wxString& path) {
    MethodTrace trace(m_traceLog, 512, "ZORPProjectImpl::OpenProject() [%s]", path);
    Clear();
    SetPaths(path);
    return ReadQPZ(path);
}

// Lists only elements flagged for acceleration, separated by bars and without one at the end, as
// in "a.ps|b.ps".
wxString ZORPProjectImpl::GetResourceCacheList(bool paths) {
    wxString result;
    for (unsigned i = 0; i < m_elements.GetCount(); ++i) {
        ZORPProjectElement& e = m_elements[i];
        if (!e.GetDecompAvailable()) continue;
        if (!result.empty()) result += "|";
        result += paths ? e.GetPath() : e.GetName();
    }
    return result;
}

// ---- elements ----

int ZORPProjectImpl::Find(const wxString& name) {
    int result = -1;
    for (unsigned i = 0; i < m_elements.GetCount(); ++i) {
        // Names the user typed match without regard to case.
        if (m_elements[i].GetName().CmpNoCase(name) == 0) {
            result = static_cast<int>(i);
            break;
        }
    }
    if (m_traceLog) m_traceLog->Trace(1, "Returning: %d", result);
    return result;
}

int ZORPProjectImpl::Find(ZORPProjectElement& element) { return Find(element.GetName()); }

// Compares names exactly, unlike Find, which ignores case.
bool ZORPProjectImpl::Contains(ZORPProjectElement& element) {
    for (unsigned i = 0; i < m_elements.GetCount(); ++i)
        if (m_elements[i].GetName() == element.GetName()) return true;
    return false;
}

// An index of -1 asks for a lookup by name. Other values outside the list also end as -1, so
// callers need to test for that one value only.
int ZORPProjectImpl::ResolveIndex(ZORPProjectElement& element, int index) {
    if (index == -1) index = Find(element);
    if (index < 0 || index >= static_cast<int>(m_elements.GetCount())) return -1;
    return index;
}

// Aims to keep submitted files together by looking for the "sub" element with the highest order.
// The search starts at -1 so that the print file with order 0 counts too, and on a tie the first
// element wins.
void ZORPProjectImpl::SmartAdd(ZORPProjectElement& element) {
    int best = -1;
    int bestOrder = -1;
    for (unsigned i = 0; i < m_elements.GetCount(); ++i) {
        ZORPProjectElement& e = m_elements[i];
        if (e.GetType() == "sub" && e.GetSubmissionOrder() > bestOrder) {
            bestOrder = e.GetSubmissionOrder();
            best = static_cast<int>(i);
        }
    }
    if (best >= 0 && best + 1 < static_cast<int>(m_elements.GetCount()) - 1)
        m_elements.Insert(element, static_cast<unsigned>(best + 1));
    else
        m_elements.Add(element);
    m_changed = true;
}

// Returns false without touching the list if the name is taken, the file is not found or no place
// for it results. The caller's element may still have a new path by then.
bool ZORPProjectImpl::Add(ZORPProjectElement& element, bool allowCancel) {
    MethodTrace trace(m_traceLog, 512, "ZORPProjectImpl::Add() [element: %s, allowCancel: %d]", element.GetName(),
                      allowCancel);
    if (Contains(element)) {
        wxString message;
        psprintf(message, _("The Project already contains a resource named '%s'."), element.GetName());
        wxMessageBox(message, _("Resource Not Added"), wxOK | wxICON_EXCLAMATION, m_parent);
        return false;
    }
    if (!wxFileExists(element.GetPath())) {
        wxString message;
        psprintf(message, _("The resource '%s' is required by your Project, but it cannot be found."),
                 element.GetName());
        wxMessageBox(message, _("Resource Required But Not Found"), wxOK | wxCENTRE, m_parent);
        wxString title;
        psprintf(title, _("Please locate directory containing '%s'"), element.GetName());
        wxDirDialog chooser(m_parent, title, wxEmptyString, wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
        chooser.CentreOnScreen();
        if (chooser.ShowModal() == wxID_OK && !chooser.GetPath().empty())
            element.SetPath(JoinPath(chooser.GetPath(), element.GetName()));
    }
    // Covers both a cancelled dialog and a chosen folder that does not contain the file.
    if (!wxFileExists(element.GetPath())) return false;
    // The original path must be saved before SetPath replaces it, because the scope check at the
    // end needs it.
    wxString before = element.GetPath();
    // Only an undecided scope of -1 leads to resolving and copying. With any other scope the file
    // is used where it is.
    wxString placed = element.GetScope() == -1 ? ResolveScopeAndCopy(element, allowCancel) : element.GetPath();
    if (placed.empty()) return false;
    element.SetPath(placed);
    SmartAdd(element);
    wxString action;
    psprintf(action, _("Add '%1$s' file '%2$s'"), element.GetType(), element.GetName());
    LogAction(action);
    DetectAndHandleMultipleScopes(before);
    return true;
}

// Unlike Add, this checks neither for a duplicate name nor for the file, and it resolves the scope
// in every case. A negative index becomes 0, and one past the end appends.
bool ZORPProjectImpl::Insert(ZORPProjectElement& element, int index, bool allowCancel) {
    MethodTrace trace(m_traceLog, 512, "ZORPProjectImpl::Insert() [element: %s, index: %d, allowCancel: %d]",
                      element.GetName(), index, allowCancel);
    wxString before = element.GetPath();
    wxString placed = ResolveScopeAndCopy(element, allowCancel);
    if (placed.empty()) return false;
    element.SetPath(placed);
    if (index < 0) index = 0;
    m_elements.Insert(element, static_cast<unsigned>(index));
    wxString action;
    psprintf(action, _("Add '%1$s' file '%2$s'"), element.GetType(), element.GetName());
    LogAction(action);
    DetectAndHandleMultipleScopes(before);
    return true;
}

bool ZORPProjectImpl::Remove(ZORPProjectElement& element, bool allowCancel) {
    MethodTrace trace(m_traceLog, 512, "ZORPProjectImpl::Remove() [element: %s, allowCancel: %d]",
                      element.GetName(), allowCancel);
    int index = Find(element);
    if (index == -1) return false;
    // The caller may pass the stored element itself: work on a copy.
    ZORPProjectElement e(element);
    // Starts as true, so a local element whose file no longer exists is removed without a
    // question.
    bool remove = true;
    bool deleteFile = false;
    if (e.GetScope() != 0) {
        wxString message;
        psprintf(message,
                 _("The resource '%1$s' is shared, so removing it from your Project will not remove the physical "
                   "file '%2$s'.\n\nAre you sure you want to remove '%3$s' from your Project?"),
                 e.GetName(), e.GetPath(), e.GetName());
        remove = wxMessageBox(message, _("Confirm Removal"), wxYES_NO, m_parent) == wxYES;
    } else if (wxFileExists(e.GetPath())) {
        wxString message;
        psprintf(message,
                 _("Removing '%1$s' from your Project will cause the file '%2$s' to be permanently deleted.  Are "
                   "you sure you want to remove '%3$s' from your Project?"),
                 e.GetName(), e.GetPath(), e.GetName());
        remove = wxMessageBox(message, _("Confirm Removal and Deletion"), wxYES_NO | wxICON_EXCLAMATION, m_parent) ==
                 wxYES;
        // Files are deleted for local elements only, and only after the user has agreed. An
        // accelerated companion is deleted along with its original.
        deleteFile = remove;
    }
    if (!remove) return false;
    if (deleteFile) {
        if (!e.GetAccPath().empty() && wxFileExists(e.GetAccPath())) wxRemoveFile(e.GetAccPath());
        wxRemoveFile(e.GetPath());
        DetectAndHandleMultipleScopes(e.GetPath());
    }
    wxString action;
    psprintf(action, _("Remove '%1$s' file '%2$s'"), e.GetType(), e.GetName());
    LogAction(action);
    // Destroys the stored element. If the caller passed that very object, its reference is no
    // longer valid from here on, which is why the rest uses the copy.
    m_elements.RemoveAt(static_cast<unsigned>(index));
    if (!e.GetAccPath().empty()) {
        // Looked up only now, because the removal above may have shifted the companion's position.
        int acc = Find(FileNameOf(e.GetAccPath()));
        if (acc != -1) m_elements.RemoveAt(static_cast<unsigned>(acc));
    }
    return true;
}

bool ZORPProjectImpl::Replace(ZORPProjectElement& element, int index) {
    // -1 stands for the element of the same name, as for Modify.
    index = ResolveIndex(element, index);
    if (index == -1) return false;
    ZORPProjectElement copy(element);
    // Assigns into the existing object, so references to the stored element stay valid and show
    // the new values. With an explicit index, the new name may differ from the old one.
    m_elements[static_cast<unsigned>(index)] = copy;
    wxString action;
    psprintf(action, _("Replace '%1$s' file '%2$s'"), copy.GetType(), copy.GetName());
    LogAction(action);
    return true;
}

// Only the first call for an element is logged. Nothing clears its modified mark, not even Save,
// so later calls just mark the project as changed.
void ZORPProjectImpl::Modify(ZORPProjectElement& element, int index) {
    index = ResolveIndex(element, index);
    if (index == -1) return;
    ZORPProjectElement& stored = m_elements[static_cast<unsigned>(index)];
    if (!stored.IsModified()) {
        stored.Modify();
        wxString action;
        psprintf(action, _("Modify '%1$s' file '%2$s'"), stored.GetType(), stored.GetName());
        LogAction(action);
    }
    m_changed = true;
}

// Changes the stored element without an entry in the history, so the changed flag is set directly.
void ZORPProjectImpl::SetElementDescription(ZORPProjectElement& element, wxString& description, int index) {
    index = ResolveIndex(element, index);
    if (index == -1) return;
    m_elements[static_cast<unsigned>(index)].SetDescription(description);
    m_changed = true;
}

void ZORPProjectImpl::AccelerateElement(ZORPProjectElement& element, bool accelerate, int index) {
    MethodTrace trace(m_traceLog, 512, "ZORPProjectImpl::AccelerateElement() [element: %s, accelerate: %d]",
                      element.GetName(), accelerate);
    index = ResolveIndex(element, index);
    if (index == -1) return;
    // A copy keeps the old flag, name and path available even when the caller passed the stored
    // element, which is altered below.
    ZORPProjectElement stored(m_elements[static_cast<unsigned>(index)]);
    if (accelerate != stored.GetDecompAvailable()) {
        element.SetDecompAvailable(accelerate);
        // The companion lies beside the original: "form.ps" gets "form.ps_v". ExtractResource
        // relies on the same suffix to recognize it when the project is read again.
        wxString accName = stored.GetName() + "_v";
        wxString accPath = JoinPath(FolderOf(stored.GetPath()), accName);
        wxString action;
        if (accelerate) {
            if (element.GetAccPath().empty()) {
                psprintf(action, _("Accelerate '%1$s' file '%2$s'"), element.GetType(), element.GetName());
                LogAction(action);
            }
            element.SetAccPath(accPath);
            // An existing companion is kept, so accelerating again does not list it twice. Only
            // the list entry is made here, not the file.
            if (Find(accName) == -1) {
                wxString description;
                psprintf(description, _("Accelerated version of '%s'"), stored.GetName());
                wxString type = "acc";
                m_elements.Add(ZORPProjectElement(accName, accPath, type, stored.GetScope(), false, description, 0));
            }
        } else {
            psprintf(action, _("Decelerate '%1$s' file '%2$s'"), element.GetType(), element.GetName());
            LogAction(action);
            int acc = Find(accName);
            // Takes the companion off the list but leaves its file on disk.
            if (acc != -1) m_elements.RemoveAt(static_cast<unsigned>(acc));
            element.SetAccPath(wxString());
        }
        // A caller holding a copy: the stored element follows it.
        int again = Find(stored.GetName());
        // The index is looked up again because removing the companion may have moved the element.
        // Comparing addresses shows whether the caller holds the stored element or a copy whose
        // values must be carried over.
        if (again != -1 && &m_elements[static_cast<unsigned>(again)] != &element) {
            m_elements[static_cast<unsigned>(again)].SetDecompAvailable(accelerate);
            m_elements[static_cast<unsigned>(again)].SetAccPath(element.GetAccPath());
        }
    }
    m_changed = true;
}

// Moves the element in front of the nearest earlier one of the same scope, or to the top if there
// is none. With scopes 0, 1, 1, 0, moving the last element passes both 1s and puts it first.
void ZORPProjectImpl::ShiftUp(ZORPProjectElement& element) {
    int index = Find(element);
    if (index <= 0) return;
    int scope = element.GetScope();
    // Detach does not delete, so the object keeps its address and the caller's reference stays
    // valid during the move.
    ZORPProjectElement* item = m_elements.Detach(static_cast<unsigned>(index));
    int pos = index - 1;
    while (pos > 0 && m_elements[static_cast<unsigned>(pos)].GetScope() != scope) --pos;
    m_elements.Insert(item, static_cast<unsigned>(pos));
    ReassignSubmissionOrders();
    m_changed = true;
}

void ZORPProjectImpl::ShiftDown(ZORPProjectElement& element) {
    int index = Find(element);
    if (index == -1 || index >= static_cast<int>(m_elements.GetCount()) - 1) return;
    int scope = element.GetScope();
    ZORPProjectElement* item = m_elements.Detach(static_cast<unsigned>(index));
    int end = static_cast<int>(m_elements.GetCount());
    // After Detach the former next element sits at index, so index + 1 is the place just behind
    // it. In a list A, B, C of one scope, moving A gives B, A, C. Reaching the end appends.
    int pos = index + 1;
    while (pos < end && m_elements[static_cast<unsigned>(pos)].GetScope() != scope) ++pos;
    m_elements.Insert(item, static_cast<unsigned>(pos));
    ReassignSubmissionOrders();
    m_changed = true;
}

// Renumbers by list position and closes gaps: "sub" elements with orders 0, 3, 1 become 0, 1, 2.
// Order 0 is left alone because it marks the print file.
void ZORPProjectImpl::ReassignSubmissionOrders() {
    int next = 1;
    for (unsigned i = 0; i < m_elements.GetCount(); ++i) {
        ZORPProjectElement& e = m_elements[i];
        if (e.GetType() == "sub" && e.GetSubmissionOrder() > 0) e.SetSubmissionOrder(next++);
    }
}
