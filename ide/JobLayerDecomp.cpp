// Job layer: accelerated copies of project resources. A copy is the resource
// rendered once by the render service into a TIFF next to the resource
// ("<file>_v"); the interpreter reads it from its temporary folder instead
// of the resource.
#include "DecompDriver.h"
#include "IDETrace.h"
#include "MBCSPath.h"
#include "WKIErrorText.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPProject.h"
#include "ZORPProjectElement.h"
#include "ipc/ZORPRenderClient.h"
#include "ZORPResource.h"
#include "ZORPServiceInterface.h"

#include <wx/bitmap.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <memory>

namespace {

// ShowModal runs an event loop, so the project may change while the box is open. Callers should
// look elements up again afterwards rather than keep references across the call.
void AccelerationMessage(const wxString& caption, const wxString& text) {
    wxMessageDialog box(nullptr, text, caption, wxOK);
    box.ShowModal();
}

// Sets the application busy for its lifetime.
class BusyScope {
public:
    // The text is kept as a member so that the destructor ends the busy state with the same text
    // that began it.
    explicit BusyScope(const wxString& text) : m_text(text) { IDEApp().SetBusy(true, m_text); }
    ~BusyScope() { IDEApp().SetBusy(false, m_text); }
    // A copy would end the busy state a second time when it is destroyed.
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    wxString m_text;
};

// True when the first file is at least as new as the second.
bool NotOlder(const wxString& file, const wxString& than) {
    // Equal times count as up to date, since a copy may be made within the same second as its
    // source. Callers test that the first file exists before they compare.
    return wxFileModificationTime(file) >= wxFileModificationTime(than);
}

// Whether the file starts as a TIFF image does (the interposed copies).
bool IsTIFFFile(const wxString& path) {
    wxFFile file;
    char mark[2] = {0, 0};
    // A missing, unreadable or one-byte file counts as not a TIFF. Otherwise the first two bytes
    // decide: "II" or "MM", the two byte-order marks of the format.
    if (!wxFileExists(path) || !file.Open(path, "rb") || file.Read(mark, 2) != 2) return false;
    return (mark[0] == 'I' && mark[1] == 'I') || (mark[0] == 'M' && mark[1] == 'M');
}

// Returns empty text if the file cannot be opened, so callers cannot tell that from an empty file.
wxString ReadWholeFile(const wxString& path) {
    wxFFile file;
    wxString text;
    if (!file.Open(path, "rb")) return text;
    file.ReadAll(&text, wxConvUTF8);
    // No text from a file that has a length means the UTF-8 conversion failed.
    if (text.empty() && file.Length() > 0) {
        // Not UTF-8: the bytes as they are.
        file.Seek(0);
        std::string bytes(static_cast<size_t>(file.Length()), '\0');
        // Cuts the buffer to what was really read, in case that is less than the file's length.
        bytes.resize(file.Read(&bytes[0], bytes.size()));
        text = wxString::From8BitData(bytes.data(), bytes.size());
    }
    return text;
}

}  // namespace

// The copy beside the resource is deleted just for elements of scope 0, while the one in the
// temporary folder goes whatever the scope.
void ZORPJobAbstractionLayer::RemoveAcceleratedCopies(ZORPProjectElement& element) {
    if (element.GetScope() == 0) {
        const wxString acc = GetAccPath(element.GetPath());
        if (wxFileExists(acc) && !wxRemoveFile(acc))
            AccelerationMessage(_("Resource Deceleration Failed"), _("Could not completely unaccelerate resource."));
    }
    // The interposed copy bears the resource's own name, and an editing copy in the temporary
    // folder may bear it too. The TIFF test keeps such a file from being deleted, and the check
    // for an empty folder keeps the path from pointing to the root.
    const wxString interposed = ZORPIDE().tempFolder + "/" + element.GetName();
    if (!ZORPIDE().tempFolder.empty() && IsTIFFFile(interposed)) wxRemoveFile(interposed);
}

// The suffix follows the full name, extension included: "/a/pic.eps" gives "/a/pic.eps_v".
wxString ZORPJobAbstractionLayer::GetAccPath(const wxString& path) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::GetAccPath() ['%s']", path);
    return path + "_v";
}

// For "/a/pic.eps" this is "/a/pic.eps_v_x". Decomp forms the same name by adding "_x" to its
// accPath, so the two must be changed together.
wxString ZORPJobAbstractionLayer::GetBackupPath(const wxString& path) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::GetBackupPath() ['%s']", path);
    return GetAccPath(path) + "_x";
}

// Checks a chain of files for each path in the project's cache list: the copy must be at least as
// new as the resource, and the interposed file at least as new as the copy. Whatever is missing or
// out of date is made again, and the element's state is then set from the outcome.
void ZORPJobAbstractionLayer::SyncDecompState() {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::SyncDecompState()");
    ZORPProject* project = ZORPIDE().project;
    if (!project) return;
    const wxString failed = _("Resource Acceleration Failed");
    // wxSplit treats a backslash as an escape character by default. Passing '\0' turns that off,
    // so backslashes in paths stay as they are.
    const wxArrayString paths = wxSplit(project->GetResourceCacheList(true), '|', '\0');
    for (const wxString& path : paths) {
        if (path.empty()) continue;
        const wxString name = MBCS_FileNameFromPath(path, false);
        const int index = project->Find(name);
        if (index < 0) continue;
        const wxString acc = GetAccPath(path);
        const wxString interposed = ZORPIDE().tempFolder + "/" + name;
        bool ok = true;
        bool made = false;
        if (!wxFileExists(acc) || !NotOlder(acc, path)) {
            // A stale copy is removed before rendering, so that a failed run does not leave it to
            // be taken for a current one.
            if (wxFileExists(acc) && !wxRemoveFile(acc)) {
                AccelerationMessage(failed, _("Could not remove out-of-date accelerated resource."));
                ok = false;
            }
            if (Decomp(path, acc)) {
                made = true;
                // Decomp can also report success after restoring a backup, so the file itself is
                // checked here.
                if (!wxFileExists(acc)) {
                    AccelerationMessage(failed, _("No output generated."));
                    ok = false;
                }
            } else {
                // The dialog may have run the event loop: find the element again.
                const int at = project->Find(name);
                if (at >= 0) project->ItemElement(static_cast<unsigned>(at)).SetAccPath(wxString());
            }
        }
        if (wxFileExists(acc)) {
            // Copies just when the interposed file is missing or older than the accelerated copy,
            // and overwrites it in that case.
            if ((!wxFileExists(interposed) || !NotOlder(interposed, acc)) && !wxCopyFile(acc, interposed, true)) {
                AccelerationMessage(failed, _("Could not interpose accelerated resource"));
                ok = false;
            }
        } else {
            ok = false;
        }
        // Dialogs may have been shown since the first lookup, so the earlier index is not used
        // again; an element that has gone is skipped.
        const int at = project->Find(name);
        if (at < 0) continue;
        ZORPProjectElement& element = project->ItemElement(static_cast<unsigned>(at));
        // There are three outcomes: a new copy in place accelerates the element, a failure clears
        // its flag, and a copy that was already current leaves the element untouched.
        if (ok && made) {
            element.SetDecompAvailable(false);
            project->AccelerateElement(element, true, -1);
        } else if (!ok) {
            element.SetDecompAvailable(false);
        }
    }
    SetProjectEnvironment(project);
}

// Renders the source into accPath and returns true if a copy is in place there, be it newly made
// or restored from the backup. The size comes from the page, then the bounding box, then a trial
// rendering for images, and for other types the user's answer has the last word.
bool ZORPJobAbstractionLayer::Decomp(const wxString& source, const wxString& accPath) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::Decomp() [%s -> %s]", source, accPath);
    // Must come before the BusyScope, which itself makes the application busy. This early return
    // shows no message and leaves a backup where it is.
    if (IDEApp().IsBusy()) return false;
    BusyScope busy("Decomp");
    ZORPIDEState& ide = ZORPIDE();

    int width = m_service ? static_cast<int>(m_service->GetPageWidth()) : 0;
    int height = m_service ? static_cast<int>(m_service->GetPageHeight()) : 0;
    bool segment = false;

    const wxString fileName = MBCS_FileNameFromPath(source, false);
    int type = 0;
    wxString path;
    if (ZORPResource* resource = GetResourceFromPath(fileName)) {
        type = resource->GetType();
        // The resource's own file: its current path may be the editing copy
        // in the temporary folder.
        path = resource->GetOriginalPath();
    }
    // Reached when the resource is not in the job or has no original path; type and path then both
    // come from the source argument.
    if (path.empty()) {
        type = BestGuessResourceTypeFromPath(source);
        path = source;
    }
    const wxString backup = accPath + "_x";
    if (type == ZORP_RESOURCE_SEG) segment = true;

    int llx = 0, lly = 0, urx = 0, ury = 0;
    const bool sizeKnown = GetEPSBoundingBox(path, &llx, &lly, &urx, &ury);
    if (sizeKnown) {
        // A box of 10 20 210 120 gives a width of 200 and a height of 100, replacing the page
        // size.
        width = urx - llx;
        height = ury - lly;
    }

    ZORPRenderClient* client = ide.renderClient;
    ZORPProject* project = ide.project;
    const wxString folder = project ? project->GetFolderName() : wxString();
    const wxString projectName = project ? project->GetProjectName() : wxString();
    const wxString header = m_service ? m_service->GetJobHeader() : wxString();

    bool made = false;
    if (type == ZORP_RESOURCE_IMG && client) {
        wxString probe = AccelerationDriver(folder, projectName, header, fileName, segment, true);
        client->Reset();
        // The bitmap is thrown away: this run serves to learn the page device size, read just
        // below. If either value is 0, the earlier size stands.
        delete client->RenderToBitmap(probe, width, height);
        int w = 0, h = 0;
        client->GetLastPagedeviceWidthHeight(&w, &h);
        if (w != 0 && h != 0) {
            width = w;
            height = h;
        }
    }

    // An empty refusal means the size is accepted.
    const wxString refusal = AccelerationSizeRefusal(width, height);
    bool proceed = refusal.empty();
    if (!proceed) AccelerationMessage(_("Resource Dimension Too Small for Acceleration"), refusal);

    bool form = false;
    if (proceed && type != ZORP_RESOURCE_IMG) {
        AccelerationQuestion question;
        question.type = type;
        question.sizeKnown = sizeKnown;
        question.width = width;
        question.height = height;
        question.resolution = 72;
        question.title = wxString::Format(_("Acceleration Parameters: '%s'"), fileName);
        question.help = m_help;
        question.config = m_config;
        question.parent = IDEHasMainWindow() ? IDEFrame().GetWindow() : nullptr;
        // The question goes both ways: it carries the proposed size in and the chosen size and
        // form out. If no query is set or the user declines, nothing is rendered, and the code
        // goes on to the backup step at the end.
        proceed = m_accelerationQuery && m_accelerationQuery(question);
        if (proceed) {
            width = question.width;
            height = question.height;
            form = question.form;
        }
    }

    if (proceed) {
        // "segment" stays false just when the user chose a form and the resource is not of the
        // segment type. Images are not asked, so for them it is set here.
        if (!form) segment = true;
        wxString driver = AccelerationDriver(folder, projectName, header, fileName, segment, false);
        const wxString activity = wxString::Format(_("Accelerating: '%s'..."), fileName);
        IDEFrame().StartActivityIndicator(activity, 10);
        IDEApp().SetBusy(true, "Starting Activity Indicator Timer");
        const wxString temp = ide.tempFolder;
        // The bitmap reaches TIFF by way of a BMP scratch file, which is loaded as a wxImage and
        // saved again. "made" is set only if both the load and the save succeed.
        const wxString scratch = temp + "/_acc.tmp";
        if (client) {
            client->Reset();
            std::unique_ptr<wxBitmap> bitmap(client->RenderToBitmap(driver, width, height));
            if (bitmap && bitmap->IsOk()) {
                bitmap->SaveFile(scratch, wxBITMAP_TYPE_BMP);
                bitmap.reset();
                if (wxFileExists(scratch)) {
                    wxImage image;
                    if (image.LoadFile(scratch, wxBITMAP_TYPE_BMP) && image.SaveFile(accPath, wxBITMAP_TYPE_TIFF))
                        made = true;
                    else if (wxFileExists(accPath))
                        wxRemoveFile(accPath);  // a partial copy must not pass for one
                    wxRemoveFile(scratch);
                }
            } else {
                // Without a usable bitmap, the report file in the temporary folder is read for the
                // cause. The bounded text goes into m_errorText before the error handler is
                // called.
                const wxString report = temp + "/_rsverr.txt";
                if (wxFileExists(report)) {
                    const wxString text = ReadWholeFile(report);
                    if (!text.empty()) {
                        m_errorText = WKIBoundErrorText(text);
                        DetectAndHandleWKIErrors();
                    }
                }
            }
        }
        IDEFrame().StopActivityIndicator(wxString::Format(_("Accelerating: '%s'... Done."), fileName));
        IDEApp().SetBusy(false, "Stopping Activity Indicator Timer");
        if (made) {
            // The new copy replaces the backup, which would otherwise be restored by a later
            // failed run.
            if (wxFileExists(backup)) wxRemoveFile(backup);
            return true;
        }
        AccelerationMessage(_("Resource Acceleration Failed"),
                                _("A PostScript error was encountered during acceleration.\n\nAutomatic recovery to "
                                  "the previous version of the resource will now be attempted."));
    }

    // Failure: the previous copy, if one was kept, is in use again.
    bool result = false;
    // A refused size, a declined question, a missing client and a failed rendering all end up
    // here. A backup exists if HandleExternalAccelerate set the former copy aside; renaming it
    // back counts as success.
    if (wxFileExists(backup)) {
        if (wxRenameFile(backup, accPath, true))
            result = true;
        else
            AccelerationMessage(_("Resource ReAcceleration Failed"), _("Could not restore accelerated resource."));
    }
    return result;
}

// Does not render anything itself: RightsizeJobResources calls SyncDecompState in a named project,
// and that makes the missing copies.
void ZORPJobAbstractionLayer::HandleExternalAccelerate(const wxString& name, bool reaccelerate) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::HandleExternalAccelerate() [resource: '%s']",
                   name);
    ZORPResource* resource = GetResourceFromPath(name);
    if (resource && reaccelerate) {
        resource->Decelerate();
        const wxString acc = GetAccPath(resource->GetOriginalPath());
        // Moving the current copy aside makes SyncDecompState find none and render again, while
        // Decomp can still bring the old one back if that fails.
        if (wxFileExists(acc) && !wxRenameFile(acc, GetBackupPath(resource->GetOriginalPath()), true))
            AccelerationMessage(_("Resource ReAcceleration Failed"), _("Could not rename accelerated resource."));
    }
    RightsizeJobResources();
    if (ZORPIDE().notebook) ZORPIDE().notebook->Populate(m_jobResources, true, m_resourcesUsedNow);
    // The resource may have gone with the rightsizing.
    resource = GetResourceFromPath(name);
    if (resource) {
        SetProjectEnvironment(ZORPIDE().project);
        OpenResource(m_reaccelerating && m_lastTarget ? m_lastTarget : resource, true);
    }
}

// Rightsizes first, so that the job list is current before the name is looked up, and then removes
// the copies and opens the resource again. The project environment is set at the start and once
// more after the element has changed.
void ZORPJobAbstractionLayer::HandleExternalDecelerate(const wxString& name, bool override) {
    MethodTrace mt(m_trace, TRACE_METHOD,
                   "ZORPJobAbstractionLayer::HandleExternalDecelerate() [resource: '%s', override: %d]", name,
                   override ? 1 : 0);
    ZORPProject* project = ZORPIDE().project;
    SetProjectEnvironment(project);
    RightsizeJobResources();
    if (ZORPIDE().notebook) ZORPIDE().notebook->Populate(m_jobResources, false, m_resourcesUsedNow);
    ZORPResource* resource = GetResourceFromPath(name);
    if (!resource) {
        // Not in the job: the project's element is decelerated all the same,
        // else the command would leave it accelerated.
        const int index = project ? project->Find(name) : -1;
        if (index < 0) return;
        ZORPProjectElement& element = project->ItemElement(static_cast<unsigned>(index));
        // With no resource object to decelerate, the files are removed here directly, before the
        // project records the change.
        RemoveAcceleratedCopies(element);
        project->AccelerateElement(element, false, -1);
        SetProjectEnvironment(project);
        return;
    }
    const int index = project ? project->Find(resource->GetName()) : -1;
    // A resource outside the project has no element to update, so just the resource itself is
    // decelerated.
    if (index < 0) {
        resource->Decelerate();
    } else {
        ZORPProjectElement& element = project->ItemElement(static_cast<unsigned>(index));
        // As in RemoveAcceleratedCopies, the copy beside the resource is deleted for scope 0
        // alone.
        if (element.GetScope() == 0) {
            const wxString acc = GetAccPath(resource->GetOriginalPath());
            if (wxFileExists(acc) && !wxRemoveFile(acc))
                AccelerationMessage(_("Resource Deceleration Failed"),
                                    _("Could not completely unaccelerate resource."));
        }
        resource->Decelerate();
        project->AccelerateElement(element, false, -1);
    }
    SetProjectEnvironment(project);
    // Comes last, so that the resource is opened with its decelerated state and the updated
    // environment.
    OpenResource(resource, override);
}
