// Job layer: the job's resources and strings from the interpreter's back channel.
#include "IDETrace.h"
#include "MBCSPath.h"
#include "files/ZORPFileUtil.h"
#include "ZORPJobAbstractionLayer.h"
#include "keys/ZORPKeyCollections.h"
#include "ZORPProject.h"
#include "ZORPProjectElement.h"
#include "ZORPResource.h"
#include "ZORPServiceInterface.h"
#include "ui/ZORPTextCtrl.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/tokenzr.h>
#include <wx/window.h>

namespace {

// With wxTOKEN_STRTOK a run of delimiters counts as one, so CRLF endings and blank lines yield no
// empty entries, and empty text yields an empty array.
wxArrayString Lines(const wxString& text) {
    return wxStringTokenize(text, "\r\n", wxTOKEN_STRTOK);
}

wxArrayString Words(const wxString& line) {
    return wxStringTokenize(line, " \t\r\n", wxTOKEN_STRTOK);
}

// Filters back-channel lines: the channel also carries records such as "enc " or "slm ", and a
// line counts as a resource only if its first word maps to a known type.
bool IsKindName(const wxString& word) {
    return StringToZORPResourceType(word) != ZORP_RESOURCE_UNRECOGNIZED;
}

// Back-channel text is bytes; paths in it are UTF-8 where they decode.
wxString FromBackChannel(const wxString& bytes) {
    // FromUTF8 gives an empty string for bytes that are not valid UTF-8. An empty result from
    // non-empty input therefore means the decoding failed, and the text is handed back unchanged.
    const wxScopedCharBuffer raw = bytes.To8BitData();
    wxString text = wxString::FromUTF8(raw.data(), raw.length());
    return text.empty() && !bytes.empty() ? bytes : text;
}

// Kind and path of an entry "kind|path" (or "kind path").
void SplitEntry(const wxString& entry, wxString& kind, wxString& path) {
    // The kind is taken as three characters and the fourth is dropped unchecked, which is why both
    // separators work: "sub|/a/b.x" gives "sub" and "/a/b.x". An entry of four characters or fewer
    // gives an empty path.
    kind = entry.Left(3);
    path = entry.length() > 4 ? entry.Mid(4) : wxString();
}

}  // namespace

// A true result also proves that the project pointer is not null. Callers rely on this and use the
// project without another check.
bool ZORPJobAbstractionLayer::IsNamedProject() {
    ZORPProject* project = ZORPIDE().project;
    return project && !project->GetProjectName().empty();
}

// Reports a failed creation through the trace and then returns null, so callers must test the
// result before storing it. A resource that was created belongs to the job list once it is pushed
// there.
ZORPResource* ZORPJobAbstractionLayer::NewResource(const wxString& kind, const wxString& path, const char* failure) {
    wxString type = kind;
    ZORPResource* resource = CreateZORPResource(ZORPIDE().notebook && ZORPIDE().notebook->GetParentWindow() ? ZORPIDE().notebook->GetParentWindow() : m_jobWindow, this, m_config,
                                                m_trace, type, path);
    ideTrace::Assert(m_trace, resource != nullptr, failure, kind, path);
    return resource;
}

// Fills the job list in two passes, project elements first and back-channel lines second. Both
// skip a name that ContainsResource already finds, so the project's entry wins over a back-channel
// line of the same name. Returns true if at least one resource was added.
bool ZORPJobAbstractionLayer::CreateJobResources() {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::CreateJobResources()");
    bool added = false;
    ZORPProject* project = ZORPIDE().project;
    bool named = IsNamedProject();
    if (project) {
        for (unsigned i = 0; i < project->GetElementCount(); ++i) {
            ZORPProjectElement& element = project->ItemElement(i);
            wxString name = element.GetName(), path = element.GetPath(), type = element.GetType();
            // An element is passed over if its type is unknown, its file is missing or its name is
            // already in the job.
            if (!IsKindName(type) || !qrnPathExists(path) || ContainsResource(name)) continue;
            if (ZORPResource* r = NewResource(type, path, "Resource Creation Failed: '%s':'%s'")) {
                // The lock covers just the push; the resource is created before it is taken.
                std::lock_guard<std::recursive_mutex> lock(ZORPResourceListLock());
                m_jobResources.push_back(r);
                added = true;
            }
        }
    }
    // Without a service there is no back channel, so the result rests on the project elements
    // alone.
    if (!m_service) return added;
    for (const wxString& line : Lines(m_service->GetBackChannel())) {
        wxArrayString words = Words(line);
        if (words.size() < 2 || !IsKindName(words[0])) continue;
        wxString path = words[1];
        // Words() also split a path at its spaces, so words are joined again until the path holds
        // a dot. "<kind> my big pic.eps" grows from "my" to "my big" to "my big pic.eps". A run of
        // several spaces comes back as one.
        for (size_t w = 2; !path.Contains(".") && w < words.size(); ++w) path += " " + words[w];
        // Decoding waits until the path is joined, and the name is then taken from the decoded
        // text.
        path = FromBackChannel(path);
        wxString name = MBCS_FileNameFromPath(path, false);
        if (name == "_FCALL.tmp" || ContainsResource(name)) continue;
        ZORPResource* r = NewResource(words[0], path, "Resource Creation Failed: '%s':'%s'");
        if (!r) continue;
        {
            std::lock_guard<std::recursive_mutex> lock(ZORPResourceListLock());
            m_jobResources.push_back(r);
        }
        added = true;
        // "named" implies a project, so the pointer is valid here. Find returns -1 for an unknown
        // name, which keeps a known element from being added twice.
        if (named && project->Find(name) == -1) AddResourceToProject(r);
    }
    return added;
}

// Takes entries of the form "kind|path", adds those whose names are new to the job and returns
// true if at least one was added. A null list is accepted and changes nothing.
bool ZORPJobAbstractionLayer::MergeNewResources(wxArrayString* subResources) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::MergeNewResources()");
    if (!subResources) return false;
    bool added = false;
    ZORPProject* project = ZORPIDE().project;
    // The loop runs over a copy because HandleExternalAccelerate below reaches
    // RightsizeJobResources, which sets the current resource's sub-resource list anew. The list
    // passed in may be that very one.
    wxArrayString entries = *subResources;
    for (const wxString& entry : entries) {
        wxString kind, path;
        SplitEntry(entry, kind, path);
        wxString name = MBCS_FileNameFromPath(path, false);
        if (ContainsResource(name)) continue;
        ZORPResource* r = NewResource(kind, path, "Resource Creation Failed: '%s':'%s'");
        if (!r) continue;
        {
            std::lock_guard<std::recursive_mutex> lock(ZORPResourceListLock());
            m_jobResources.push_back(r);
        }
        added = true;
        // Outside a named project the resource just joins the job; the steps below need a project
        // to search.
        if (!IsNamedProject()) continue;
        int index = project->Find(name);
        if (index == -1) {
            AddResourceToProject(r);
        } else if (project->ItemElement(index).GetDecompAvailable()) {
            // While this flag is set, HandleExternalAccelerate reopens m_lastTarget, if there is
            // one, instead of the resource named in the call. The flag must be cleared again
            // straight afterwards, or later calls would reopen the wrong resource.
            m_reaccelerating = true;
            HandleExternalAccelerate(project->ItemElement(index).GetName(), false);
            m_reaccelerating = false;
        }
    }
    return added;
}

// Brings the job list in line with what is wanted now: it collects old and new names, deletes,
// creates, then rebuilds the list in the new order. The lock is held throughout, even while
// dialogs are open; being recursive, it lets the same thread enter again. Returns false without a
// current resource, and true when names were to be added or a named project had resources left
// over.
bool ZORPJobAbstractionLayer::RightsizeJobResources() {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::RightsizeJobResources()");
    std::lock_guard<std::recursive_mutex> lock(ZORPResourceListLock());
    if (!m_currentResource) return false;
    bool result = false;
    // Without a service the sub-resource list stays as it was last set.
    if (m_service) m_currentResource->SetSubResourceList(m_service->GetBackChannel());
    ZORPProject* project = ZORPIDE().project;
    bool named = IsNamedProject();

    wxArrayString oldNames;
    for (size_t i = 0; i < m_jobResources.size(); ++i) {
        oldNames.Add(m_jobResources[i]->GetName());
        ideTrace::Line(m_trace, ideTrace::General, "oldResourceListByName[%d]: '%s'", static_cast<int>(i), oldNames.Last());
    }
    // These two arrays run in parallel: newEntries[i] is the "kind|path" entry for newNames[i].
    // Anything added to one must be added to the other, since the additions below are looked up by
    // index.
    wxArrayString newNames, newEntries;
    if (named) {
        for (unsigned i = 0; i < project->GetElementCount(); ++i) {
            ZORPProjectElement& e = project->ItemElement(i);
            if (!qrnPathExists(e.GetPath())) continue;
            // A "sub" element with submission order 0 is not wanted in the job on the project's
            // account, though the sub-resource list below can still bring it in.
            if (e.GetType() == "sub" && e.GetSubmissionOrder() == 0) continue;
            newNames.Add(e.GetName());
            newEntries.Add(e.GetType() + "|" + e.GetPath());
        }
    }
    // Sub-resources follow the project's elements, and one whose name is already listed is
    // dropped, so the project's type and path take precedence.
    for (const wxString& entry : *m_currentResource->GetSubResourceList()) {
        wxString kind, path;
        SplitEntry(entry, kind, path);
        wxString name = MBCS_FileNameFromPath(path, false);
        if (ContainsNoCase(name, newNames)) continue;
        newNames.Add(name);
        newEntries.Add(entry);
    }
    for (size_t i = 0; i < newNames.size(); ++i) {
        ideTrace::Line(m_trace, ideTrace::General, "newResourceListByName[%d]:        '%s'", static_cast<int>(i), newNames[i]);
        ideTrace::Line(m_trace, ideTrace::General, "newResourceListByTypeAndPath[%d]: '%s'", static_cast<int>(i),
                       newEntries[i]);
    }
    wxArrayString toDelete;
    // Deletion by name applies just to jobs without a named project. In a named project, resources
    // no longer wanted stay in the list for now and turn up as left-overs in the stash further
    // down.
    if (!named)
        for (const wxString& name : oldNames)
            if (!ContainsNoCase(name, newNames)) {
                toDelete.Add(name);
                ideTrace::Line(m_trace, ideTrace::General, "resourcesToDeleteByName[x], adding: '%s'", name);
            }
    wxArrayString toAdd;
    for (size_t i = 0; i < newNames.size(); ++i)
        if (!ContainsNoCase(newNames[i], oldNames)) {
            toAdd.Add(newEntries[i]);
            ideTrace::Line(m_trace, ideTrace::General, "resourceToAddByName[x], adding '%s'", newNames[i]);
            ideTrace::Line(m_trace, ideTrace::General, "resourceToAddByTypeAndPath[x], adding: '%s'", newEntries[i]);
            result = true;
        }

    // Keeps the warning to one per call, while the save prompt still comes for each modified
    // resource.
    bool warned = false;
    for (const wxString& name : toDelete) {
        ZORPResource* r = GetResourceFromPath(name);
        if (!r) continue;
        ideTrace::Line(m_trace, ideTrace::General, "Deleting '%s'", name);
        if (r->m_modified) {
            if (!warned) {
                warned = true;
                wxMessageDialog box(
                    IDEFrame().GetWindow(),
                    _("The change you have just made to your application has caused\none or more resources with "
                      "unsaved changes to be no longer\nreferenced from within your application.\n\nSince these "
                      "resources are no longer a part of your application,\nthey will be removed from the Notebook "
                      "display.  You will be\ngiven an opportunity to save your changes before they are removed."),
                    _("Resource(s) No Longer Referenced"), wxOK | wxICON_EXCLAMATION);
                box.ShowModal();
            }
            InteractiveResourceSave(r);
        }
        // The pointer leaves the list before the object is deleted, so that the list never holds a
        // dangling entry.
        m_jobResources.erase(std::remove(m_jobResources.begin(), m_jobResources.end(), r), m_jobResources.end());
        delete r;  // deletes its text control and window
    }

    // Holds new and old resources together while the list is rebuilt in the order of newNames.
    // With old resources a, b, c and wanted names d, b, a, the stash is d, a, b, c, the list
    // becomes d, b, a, and c is left over.
    ArrayOfZORPResource stash;
    for (const wxString& entry : toAdd) {
        wxString kind, path;
        SplitEntry(entry, kind, path);
        // The name of a missing file remains in newNames, so the rebuild below reports it as not
        // created and goes on.
        if (!qrnPathExists(path)) {
            ideTrace::Line(m_trace, ideTrace::General, "Resource creation not attempted, '%s' does not exist.", path);
            continue;
        }
        ideTrace::Line(m_trace, ideTrace::General, "Creating '%s'", path);
        if (ZORPResource* r = NewResource(kind, path, "Create failed for '%s|%s'")) {
            ideTrace::Line(m_trace, ideTrace::General, "tempStash[x], adding: '%s'", r->GetName());
            stash.push_back(r);
        }
    }
    for (ZORPResource* r : m_jobResources) {
        ideTrace::Line(m_trace, ideTrace::General, "Adding to tempStash: '%s'", r->GetName());
        stash.push_back(r);
    }
    m_jobResources.clear();
    for (const wxString& name : newNames) {
        auto found = std::find_if(stash.begin(), stash.end(), [&](ZORPResource* r) { return r->GetName() == name; });
        if (found == stash.end()) {
            ideTrace::Assert(m_trace, false, "Resource expected but not created: '%s'", name);
            continue;
        }
        ideTrace::Line(m_trace, ideTrace::General, "Removing from tempStash: '%s'", name);
        m_jobResources.push_back(*found);
        // Taking the resource out of the stash ensures that it is placed once, and that whatever
        // remains at the end is a true left-over.
        stash.erase(found);
    }
    if (!stash.empty()) {
        if (named) {
            for (ZORPResource* r : stash) {
                // The project element is built from the resource's name, path and type, so it has
                // to be made before the resource is deleted.
                AddResourceToProject(r);
                // The layer keeps no reference to a left-over resource: free it.
                delete r;
            }
            result = true;
        } else {
            wxString paths;
            for (ZORPResource* r : stash) paths += " " + r->GetPath();
            ideTrace::Assert(m_trace, false, "Resources created but not expected (adding anyway...):%s", paths);
            // Without a named project there is nowhere else to record the left-overs, so they are
            // kept at the end of the list.
            for (ZORPResource* r : stash) m_jobResources.push_back(r);
        }
    }
    // Comes after the list is rebuilt, because this can run Decomp, which looks up resources by
    // name.
    if (named) SyncDecompState();
    return result;
}

// Rebuilds the list from nothing: first the given name, if there is one, then the resources named
// in the back channel. Entries are bare file names, and repeated ones are not filtered out.
void ZORPJobAbstractionLayer::UpdateResourcesUsedNow(const wxString& name) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::UpdateResourcesUsedNow()");
    m_resourcesUsedNow.Empty();
    if (!name.empty()) m_resourcesUsedNow.Add(MBCS_FileNameFromPath(name, false));
    if (!m_service) return;
    for (const wxString& line : Lines(m_service->GetBackChannel())) {
        wxArrayString words = Words(line);
        if (words.size() >= 2 && IsKindName(words[0]))
            m_resourcesUsedNow.Add(MBCS_FileNameFromPath(FromBackChannel(words[1]), false));
    }
}

void ZORPJobAbstractionLayer::UpdateBCVarString(const wxString& backChannel) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::UpdateBCVarString()");
    // Empty back-channel text leaves the three strings as they were; the loop below then has
    // nothing to add either.
    if (!backChannel.empty()) {
        m_variableString.clear();
        RunTimeLatinFontListString.clear();
        RunTimeCJKVFontListString.clear();
    }
    for (const wxString& line : Lines(backChannel)) {
        // One line can feed two strings: "pse ftl Foo" adds "ftl Foo" and a newline to
        // m_variableString and "Foo|" to the Latin font list. A bare "ftl Foo" line goes into
        // m_variableString whole and adds nothing to the font list.
        if (line.StartsWith("pse ") || line.StartsWith("def ")) m_variableString += line.Mid(4) + "\n";
        if (line.StartsWith("ftl ") || line.StartsWith("ftc ")) m_variableString += line + "\n";
        if (line.StartsWith("pse ftl ")) RunTimeLatinFontListString += line.Mid(8) + "|";
        if (line.StartsWith("pse ftc ")) RunTimeCJKVFontListString += line.Mid(8) + "|";
    }
    UpdateBCPString(backChannel);
    // Both font list strings are complete by now, and the font array is loaded before the frame
    // fills its combobox.
    LoadFontArray(m_config, ZORPIDE().renderClient);
    IDEFrame().PopulateFontCombobox();
}

void ZORPJobAbstractionLayer::UpdateBCPString(const wxString& backChannel) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::UpdateBCPString()");
    if (!backChannel.empty()) m_bcpString.clear();
    for (const wxString& line : Lines(backChannel))
        if (line.StartsWith("enc ")) m_bcpString += ",enc|" + line.Mid(4);
    if (m_service) m_bcpString += m_service->GetBCPSuffix();
}

// Looks for the "mis " file whose text names fileName just before STARTLM, and leaves that file's
// text in m_slmString. The argument is changed in place: the caller gets back the part after the
// last backslash.
void ZORPJobAbstractionLayer::UpdateSLMString(wxString& fileName) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::UpdateSLMString()");
    int slash = fileName.Find('\\', true);
    if (slash != wxNOT_FOUND) fileName = fileName.Mid(slash + 1);
    m_slmString.clear();
    if (!m_service) return;
    wxArrayString lines = Lines(m_service->GetBackChannel());
    for (const wxString& line : lines) {
        if (!line.StartsWith("slm ")) continue;
        // Strips the parentheses: "slm (a.x)" becomes "(a.x" and then "a.x".
        wxString slm = line.Mid(4).BeforeFirst(')');
        slm.Replace("(", "");
        slm.Replace(")", "");
        for (const wxString& mis : lines) {
            if (!mis.StartsWith("mis ") || !mis.Mid(4).Contains(slm)) continue;
            // Cleared for each candidate so that text from the file tried before cannot be taken
            // for this one's.
            m_slmString.clear();
            GetFileContents(FromBackChannel(mis.Mid(4)), &m_slmString, 0x80000);
            int startlm = m_slmString.Find("STARTLM");
            if (startlm == wxNOT_FOUND) continue;
            // Searches backwards from STARTLM for the nearest opening parenthesis. In "(b.x)
            // STARTLM" that is position 0, and the text up to the closing one is "b.x", which must
            // equal fileName exactly.
            int open = m_slmString.Left(startlm).Find('(', true);
            if (open == wxNOT_FOUND) continue;
            wxString named = m_slmString.Mid(open + 1).BeforeFirst(')');
            named.Replace("(", "");
            if (named == fileName) return;
        }
    }
}

// Does nothing without a project or a resource, and keeps "_FCALL.tmp" out of the project. It
// makes no duplicate check itself; CreateJobResources and MergeNewResources call Find beforehand.
void ZORPJobAbstractionLayer::AddResourceToProject(ZORPResource* resource) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::AddResourceToProject() ['%s']",
                   resource ? resource->GetPath() : wxString());
    ZORPProject* project = ZORPIDE().project;
    if (!project || !resource || resource->GetName() == "_FCALL.tmp") return;
    wxString name = resource->GetName();
    wxString type = ZORPResourceTypeToString(static_cast<ZORP_RESOURCE_TYPE>(resource->GetType()));
    ZORPProjectElement element(name, resource->GetPath(), type, -1, false, wxString(), -1);
    project->Add(element, false);
}

// Shows m_resourcesUsedNow as it stands, so UpdateResourcesUsedNow has to run first if the job has
// changed.
void ZORPJobAbstractionLayer::RepopulateNotebook() {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::RepopulateNotebook()");
    if (JobNotebook* notebook = ZORPIDE().notebook) notebook->Populate(m_jobResources, false, m_resourcesUsedNow);
}
