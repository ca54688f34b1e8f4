// The project tree's popup menus and element commands: description, launch,
// remove, add (with conversion, copy into the scope and the acceleration
// offer), accelerate, decelerate and shift.
#include "ConvertResourceQueryDialog.h"
#include "EditAttributeDialog.h"
#include "ExternalApplication.h"
#include "Frame.h"
#include "IDETrace.h"
#include "MBCSPath.h"
#include "ProjectConversion.h"
#include "ProjectPanel.h"
#include "ProjectPanelTreeCtrl.h"
#include "SelectResourcesDialog.h"
#include "files/ZORPFileUtil.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPProject.h"
#include "ZORPProjectUtil.h"
#include "text/ZORPPsprintf.h"
#include "ZORPResource.h"
#include "ZORPResourceType.h"

#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <deque>

namespace {

// A function-local static is built on first use, so SetProjectConversion can run at any point of
// start-up. Until it does, the callbacks are unset, and HandleInsert tests them before it offers a
// conversion.
ProjectConversion& Conversion() {
    static ProjectConversion conversion;
    return conversion;
}

// Null both when there is no frame and when the frame is of another class, so callers must test
// the result.
Frame* MainFrame() { return dynamic_cast<Frame*>(ZORPIDE().frame); }

// The answer rests on the resource type and the configuration alone. It does not tell whether the
// element is accelerated already; ChoosePopupMenu asks GetDecompAvailable for that.
bool ElementCanAccelerate(ZORPProjectElement& element) {
    return IsAccelerableResourceType(StringToZORPResourceType(element.GetType()), ZORPIDE().config);
}

// Asks the main window about unsaved texts before a reload; false when the
// user cancelled.
bool ReloadAgreed() {
    Frame* frame = MainFrame();
    return frame && frame->HandleDirtyFiles(true) != 16;
}

// The project is saved first because the job layer gets only a file name: what it reloads must
// already hold the change just made. Without a job layer this is just a save.
void ReloadProject(ZORPProject* project) {
    project->Save();
    if (ZORPJobAbstractionLayer* layer = ZORPIDE().jobLayer) layer->ReloadProject(project->GetQPZFilename());
}

// Length of the file in bytes; 0 when it cannot be read.
unsigned long long FileLength(const wxString& path) {
    // A failed query yields wxInvalidSize, a huge number that would pass for a very large file. As
    // 0 it stays below any positive acceleration threshold.
    wxFileName name(path);
    const wxULongLong size = name.GetSize();
    return size == wxInvalidSize ? 0 : size.GetValue();
}

}  // namespace

void SetProjectConversion(ProjectConversion conversion) { Conversion() = std::move(conversion); }
// Hands out the shared object itself, so a later SetProjectConversion shows through a reference
// that was kept.
const ProjectConversion& GetProjectConversion() { return Conversion(); }

// Builds the eight menus once; ChoosePopupMenu later picks one by its letter. A to F are for
// elements, with B, D and F adding the launch command, C and D accelerate, E and F decelerate. G
// and H are for folders and the other items without an element.
void ProjectPanelTreeCtrl::BuildMenus() {
    const wxString props = _("Properties"), remove = _("Remove Resource From Project"),
                   add = _("Add Resource To Project"), accelerateMany = _("Accelerate Resource(s)"),
                   accelerate = _("Accelerate Resource"), decelerate = _("Decelerate Resource"),
                   launch = _("Launch Associated Application");
    // The loop counts through the enum, so POPUP_A to POPUP_F must stay consecutive and in this
    // order.
    for (int which = POPUP_A; which <= POPUP_F; ++which) {
        wxMenu* menu = new wxMenu;
        menu->Append(ID_PROJECT_PROPS, props);
        menu->AppendSeparator();
        if (which == POPUP_B || which == POPUP_D || which == POPUP_F) {
            menu->Append(ID_PROJECT_LAUNCH, launch);
            menu->AppendSeparator();
        }
        menu->Append(ID_PROJECT_DELETE, remove);
        if (which == POPUP_C || which == POPUP_D) {
            menu->AppendSeparator();
            menu->Append(ID_PROJECT_ACCELERATE, accelerate);
        } else if (which == POPUP_E || which == POPUP_F) {
            menu->AppendSeparator();
            menu->Append(ID_PROJECT_DECELERATE, decelerate);
        }
        m_menus[which] = menu;
    }
    m_menus[POPUP_G] = new wxMenu;
    m_menus[POPUP_G]->Append(ID_PROJECT_INSERT, add);
    m_menus[POPUP_H] = new wxMenu;
    m_menus[POPUP_H]->Append(ID_PROJECT_INSERT, add);
    m_menus[POPUP_H]->AppendSeparator();
    m_menus[POPUP_H]->Append(ID_PROJECT_ACCELERATE_MULTIPLE, accelerateMany);
}

// Besides choosing, this sets the state the commands work on: m_popupItem for the item and
// m_popupScope for the accelerate-many dialog. An accelerable element without an associated
// application gets POPUP_C while GetDecompAvailable is false and POPUP_E once it is true.
ProjectPopupMenu ProjectPanelTreeCtrl::ChoosePopupMenu(const wxTreeItemId& item) {
    // Cleared first, so that a scope from an earlier click cannot linger; only POPUP_H sets it
    // again.
    m_popupScope = -1;
    if (!item.IsOk()) return POPUP_NONE;
    if (ZORPProjectElement* element = GetElement(item)) {
        m_popupItem = item;
        const bool launch = IsAssociatedApplicationElement(*element);
        if (!ElementCanAccelerate(*element)) return launch ? POPUP_B : POPUP_A;
        if (!element->GetDecompAvailable()) return launch ? POPUP_D : POPUP_C;
        return launch ? POPUP_F : POPUP_E;
    }
    if (item == m_attributes || item == m_history) return POPUP_NONE;
    m_popupItem = item;
    // 3 stands for all scopes and remains when the item is none of the three scope folders, as
    // with the resources item. The folders give 0, 1 or 2, the same numbers that GetScope returns.
    int scope = 3;
    for (int i = 0; i < 3; ++i)
        if (item == m_folders[i]) scope = i;
    if (ScopeHasAcceleratableElements(scope)) {
        m_popupScope = scope;
        return POPUP_H;
    }
    return POPUP_G;
}

// Uses the same filter as the list in HandlePopupAccelerateMultiple. The two must stay alike, or
// POPUP_H could be offered for a scope whose dialog then has nothing to choose.
bool ProjectPanelTreeCtrl::ScopeHasAcceleratableElements(int scope) {
    ZORPProject* project = ZORPIDE().project;
    if (!project) return false;
    for (unsigned i = 0; i < project->GetElementCount(); ++i) {
        ZORPProjectElement& element = project->ItemElement(i);
        if (ElementCanAccelerate(element) && (scope == 3 || element.GetScope() == scope)) return true;
    }
    return false;
}

void ProjectPanelTreeCtrl::HandlePopupProps(wxCommandEvent&) {
    MethodTrace mt(m_trace, ideTrace::General, "ProjectPanelTreeCtrl::HandlePopupProps()");
    ZORPProjectElement* element = GetElement(m_popupItem);
    ZORPProject* project = ZORPIDE().project;
    if (element && project) {
        project->LogEnable(true);
        EditAttributeDialog dialog(element->GetDescription(), true,
                                   ZORPIDE().frame ? ZORPIDE().frame->GetWindow() : nullptr, wxID_ANY,
                                   _("Resource Description:"), wxDefaultPosition, wxSize(420, 300),
                                   wxCAPTION | wxTAB_TRAVERSAL);
        dialog.ShowModal();
        wxString value = dialog.GetValue();
        // Cancelling is recognised by the dialog's special value, not by the result of ShowModal.
        // An emptied text is therefore a real edit and clears the description.
        if (value != EditAttributeDialog::Cancelled) {
            project->SetElementDescription(*element, value, -1);
            SyncWithProject();
        }
    }
    // Runs on every path, also when nothing was done, so that no later command finds this item
    // still remembered.
    EndPopupCommand();
}

void ProjectPanelTreeCtrl::HandlePopupLaunch(wxCommandEvent&) {
    MethodTrace mt(m_trace, ideTrace::General, "ProjectPanelTreeCtrl::HandlePopupLaunch()");
    ZORPProjectElement* element = GetElement(m_popupItem);
    if (element) LaunchElementApplication(*element);
    EndPopupCommand();
}

void ProjectPanelTreeCtrl::HandlePopupDelete(wxCommandEvent&) {
    MethodTrace mt(m_trace, ideTrace::General, "ProjectPanelTreeCtrl::HandlePopupDelete()");
    HandleDelete(m_popupItem);
    EndPopupCommand();
}

void ProjectPanelTreeCtrl::HandlePopupInsert(wxCommandEvent&) {
    MethodTrace mt(m_trace, ideTrace::General, "ProjectPanelTreeCtrl::HandlePopupInsert()");
    HandleInsert(m_popupItem);
    EndPopupCommand();
}

void ProjectPanelTreeCtrl::HandlePopupAccelerate(wxCommandEvent&) {
    MethodTrace mt(m_trace, ideTrace::General, "ProjectPanelTreeCtrl::HandlePopupAccelerate()");
    ZORPProjectElement* element = GetElement(m_popupItem);
    ZORPProject* project = ZORPIDE().project;
    if (element && project) {
        // Set before the tree is synchronised, so that the flag already holds while
        // SyncWithProject runs.
        m_keepSelectionAfterPopup = true;
        project->LogEnable(true);
        // The name is copied up front, so the notice to the job layer does not need the element
        // after the project and the tree have changed.
        const wxString name = element->GetName();
        project->AccelerateElement(*element, true, -1);
        SyncWithProject();
        if (ZORPJobAbstractionLayer* layer = ZORPIDE().jobLayer) layer->HandleExternalAccelerate(name, false);
    }
    EndPopupCommand();
}

// Offers the accelerable elements of the remembered scope by name and accelerates the chosen ones
// one at a time, with a tree update and a notice to the job layer after each.
void ProjectPanelTreeCtrl::HandlePopupAccelerateMultiple(wxCommandEvent&) {
    ZORPProject* project = ZORPIDE().project;
    if (!project) return;
    wxArrayString choices;
    for (unsigned i = 0; i < project->GetElementCount(); ++i) {
        ZORPProjectElement& element = project->ItemElement(i);
        // m_popupScope comes from ChoosePopupMenu: 0 to 2 limit the list to one scope, while 3
        // lets every accelerable element in.
        if (ElementCanAccelerate(element) && (m_popupScope == 3 || element.GetScope() == m_popupScope))
            choices.Add(element.GetName());
    }
    SelectResourcesDialog dialog(choices, this, wxID_ANY, _("Select Resource(s) to Accelerate"), wxDefaultPosition,
                                 wxSize(400, 400), wxCAPTION | wxTAB_TRAVERSAL);
    // Cancel accelerates nothing.
    if (dialog.ShowModal() != wxID_OK) return;
    wxArrayString selected;
    dialog.GetSelections(selected);
    for (const wxString& name : selected) {
        // The dialog returns only names, so each is looked up in the project again. The count is
        // read anew on each pass, since the project is being changed inside the loop.
        for (unsigned i = 0; i < project->GetElementCount(); ++i) {
            ZORPProjectElement& element = project->ItemElement(i);
            if (element.GetName() != name) continue;
            project->AccelerateElement(element, true, -1);
            SyncWithProject();
            if (ZORPJobAbstractionLayer* layer = ZORPIDE().jobLayer) layer->HandleExternalAccelerate(name, false);
        }
    }
}

void ProjectPanelTreeCtrl::HandlePopupDecelerate(wxCommandEvent&) {
    MethodTrace mt(m_trace, ideTrace::General, "ProjectPanelTreeCtrl::HandlePopupDecelerate()");
    ZORPProjectElement* element = GetElement(m_popupItem);
    ZORPProject* project = ZORPIDE().project;
    if (element && project) {
        project->LogEnable(true);
        m_keepSelectionAfterPopup = true;
        // With a job layer the whole change is left to it, and the project is not touched from
        // here. Only without one is the element decelerated directly, so the two branches must not
        // both run.
        if (ZORPJobAbstractionLayer* layer = ZORPIDE().jobLayer)
            layer->HandleExternalDecelerate(element->GetName(), true);
        else
            project->AccelerateElement(*element, false, -1);
        SyncWithProject();
    }
    EndPopupCommand();
}

// Works on the item it is given and not on m_popupItem, so it needs no popup. An item without an
// element, or no open project, is ignored.
void ProjectPanelTreeCtrl::HandleShiftUp(const wxTreeItemId& item) {
    MethodTrace mt(m_trace, ideTrace::General, "ProjectPanelTreeCtrl::HandleShiftUp()");
    ZORPProjectElement* element = GetElement(item);
    if (!element || !ZORPIDE().project) return;
    ZORPIDE().project->ShiftUp(*element);
    SyncWithProject();
}

void ProjectPanelTreeCtrl::HandleShiftDown(const wxTreeItemId& item) {
    MethodTrace mt(m_trace, ideTrace::General, "ProjectPanelTreeCtrl::HandleShiftDown()");
    ZORPProjectElement* element = GetElement(item);
    if (!element || !ZORPIDE().project) return;
    ZORPIDE().project->ShiftDown(*element);
    SyncWithProject();
}

// Removes the element from the project, then from the job layer, then from the tree, and last
// either reloads the project or reports the deletion. If the user declines or the project refuses
// the removal, the later steps are left out.
void ProjectPanelTreeCtrl::HandleDelete(const wxTreeItemId& item) {
    MethodTrace mt(m_trace, ideTrace::General, "ProjectPanelTreeCtrl::HandleDelete()");
    ZORPProject* project = ZORPIDE().project;
    if (!project) return;
    project->LogEnable(true);
    ZORPProjectElement* element = GetElement(item);
    if (!element) return;
    // Copied now because the element may no longer be used once Remove has succeeded, while the
    // job layer still needs the name twice.
    const wxString name = element->GetName();
    bool reload = false;
    // The submission file with order 0 feeds the designer's sample data, so taking it away needs
    // the user's consent. A submission file of order 1 or higher goes without a question.
    if (StringToZORPResourceType(element->GetType()) == ZORP_RESOURCE_SUB && element->GetSubmissionOrder() == 0) {
        wxString text;
        psprintf(text,
                 _("The resource '%1$s' supplies the sample data required by the Moro Designer.  Removing it will "
                   "cause your Project to be reloaded in resource-only mode.\n\nDelete '%2$s'?"),
                 name, name);
        wxMessageDialog question(this, text, _("Resource Deletion Requires Reload"), wxOK | wxCANCEL);
        if (question.ShowModal() != wxID_OK) return;
        reload = ReloadAgreed();
    }
    if (!project->Remove(*element, true)) return;
    if (ZORPJobAbstractionLayer* layer = ZORPIDE().jobLayer) layer->RemoveResourceFromProject(name);
    // The parent must be fetched and selected while the item is still in the tree, before
    // SyncWithProject brings the tree in line with the project.
    const wxTreeItemId parent = GetItemParent(item);
    if (parent.IsOk()) SelectQuietly(parent);
    SyncWithProject();
    if (reload)
        ReloadProject(project);
    else if (ZORPJobAbstractionLayer* layer = ZORPIDE().jobLayer)
        layer->HandleExternalDelete(name);
}

// Takes each chosen file through the same steps: refuse job tickets, give submission files an
// order, offer a conversion, copy into the scope, offer acceleration, add to the project. Only
// when all files are done is the tree updated or the project reloaded, so a batch costs one reload
// at most.
void ProjectPanelTreeCtrl::HandleInsert(const wxTreeItemId& item) {
    MethodTrace mt(m_trace, ideTrace::General, "ProjectPanelTreeCtrl::HandleInsert()");
    ZORPProject* project = ZORPIDE().project;
    if (!project) return;
    project->LogEnable(true);
    // -1 means no scope: the file is not copied and the element keeps the path as chosen. An
    // element passes on its own scope and a folder its index; any other item leaves -1. This
    // differs from ChoosePopupMenu, where 3 stands for all scopes.
    int scope = -1;
    if (ZORPProjectElement* element = GetElement(item))
        scope = element->GetScope();
    else
        for (int i = 0; i < 3; ++i)
            if (item.IsOk() && item == m_folders[i]) scope = i;

    wxArrayString paths;
    BrowseForResources(ZORPIDE().frame ? ZORPIDE().frame->GetWindow() : nullptr, paths);
    // Nothing chosen, so the project and tree stay as they are.
    if (paths.empty()) return;

    bool reload = false;
    int rememberedResult = -1;  // set when a file asked to use its option for all
    const ProjectConversion& conversion = Conversion();
    for (const wxString& path : paths) {
        const ZORP_RESOURCE_TYPE type = BestGuessResourceTypeFromPath(path);
        const wxString name = MBCS_FileNameFromPath(path, false);
        if (type == ZORP_RESOURCE_JTK) {
            wxString text;
            psprintf(text,
                     _("The file '%s' cannot be added to the Project.\nAdding resources of type 'jtk' (Job Ticket) "
                       "is not currently supported."),
                     name);
            wxMessageDialog error(nullptr, text, _("Error Adding Resource"), wxOK);
            error.ShowModal();
            continue;
        }
        int order = 0;
        if (type == ZORP_RESOURCE_SUB) {
            // Starting from -1 makes the first submission file order 0. With orders 0, 1 and 4
            // present the next is 5: gaps are not filled. Files added earlier in this batch count
            // too, so of two submission files added to an empty project the second gets 1 and
            // raises no question.
            int highest = -1;
            for (unsigned i = 0; i < project->GetElementCount(); ++i) {
                ZORPProjectElement& element = project->ItemElement(i);
                if (StringToZORPResourceType(element.GetType()) == ZORP_RESOURCE_SUB)
                    highest = std::max(highest, element.GetSubmissionOrder());
            }
            order = highest + 1;
            // Order 0 makes this file the source of the sample data, hence the question. Declining
            // skips this file only; the rest of the batch goes on.
            if (order == 0) {
                wxString text;
                psprintf(text,
                         _("The resource '%1$s' you are inserting will become the source of the sample data used by "
                           "the Moro Designer when loading this Project.  Adding it will cause your Project to be "
                           "reloaded and the sample data submitted.\n\nInsert '%2$s'?"),
                         name, name);
                wxMessageDialog question(this, text, _("Resource Insertion Requires Reload"), wxOK | wxCANCEL);
                if (question.ShowModal() != wxID_OK) continue;
                if (ReloadAgreed()) reload = true;
            }
        }

        // One chosen file can lead to no, one or two elements, so the files to add are queued
        // first and then handled alike.
        std::deque<wxString> queue;
        wxString converted;
        const wxString extension = wxFileName(path).GetExt().Lower();
        // All the callbacks used here must be set and a converter must be ready. Otherwise a pdf
        // or doc file is queued unconverted, without asking.
        if ((extension == "pdf" || extension == "doc") && conversion.canConvert && conversion.convert &&
            conversion.canConvert()) {
            int result = rememberedResult;
            if (result < 0) {
                ConvertResourceQueryDialog dialog(path, GetParent(), wxID_ANY, _("Add Resource Options"),
                                                  wxDefaultPosition, wxSize(410, 320), wxCAPTION | wxSYSTEM_MENU);
                dialog.ShowModal();
                result = dialog.GetResult();
                // Bit 256 says to use the option for all, the low bits hold the option itself. A
                // result of 257 is remembered whole, gives option 1 here, and spares the later pdf
                // and doc files of this batch the dialog.
                if (result & 256) rememberedResult = result;
            }
            const int option = result & ~256;
            bool convert = false;
            // Option 0 adds the file as it is, 1 only the converted one, 2 both, with the original
            // first. Any other value queues nothing, so the file is left out.
            if (option == 0) queue.push_back(path);
            if (option == 2) {
                queue.push_back(path);
                convert = true;
            }
            if (option == 1) convert = true;
            if (convert) {
                // Only the last extension is replaced: report.v2.pdf becomes report.v2.ps in the
                // temporary folder.
                const wxString destination =
                    ZORPIDE().tempFolder + "/" + wxFileName(name).GetName() + ".ps";
                if (!conversion.convert(path, destination)) {
                    wxString log = conversion.logPath ? conversion.logPath() : wxString();
                    if (log.empty()) log = "converter.log";
                    wxString text;
                    psprintf(text, "Error converting file:\n%s\n\nSee '%s' for error details.", path, log);
                    wxMessageDialog error(nullptr, text, _("Resource Conversion Failed"), wxOK);
                    error.ShowModal();
                }
                // Only an output file that exists is queued, so a conversion that left nothing
                // behind adds no converted element.
                if (qrnPathExists(destination)) {
                    queue.push_back(destination);
                    converted = destination;
                }
            }
        } else {
            queue.push_back(path);
        }

        for (const wxString& queued : queue) {
            const wxString qname = MBCS_FileNameFromPath(queued, false);
            wxString status;
            psprintf(status, _("Copying '%s'..."), qname);
            IDEFrame().StartActivityIndicator(status, 10);
            wxString elementPath = queued;
            // The scope picks the copy function, and the element then refers to the copy it
            // returns. An empty result means that the copy failed.
            if (scope == 0) elementPath = project->CopyFileToLocalScope(queued, false, wxString());
            if (scope == 1) elementPath = project->CopyFileToFSharedScope(queued, false, wxString());
            if (scope == 2) elementPath = project->CopyFileToGSharedScope(queued, false, wxString());
            psprintf(status, _("Copying '%s'... Done."), qname);
            // Stopped before the check for a failed copy, so that the indicator started above ends
            // on that path too.
            IDEFrame().StopActivityIndicator(status);
            // A failed copy (already reported by the project) adds nothing.
            if (elementPath.empty()) continue;
            const unsigned long long size = FileLength(elementPath);
            bool accelerate = false;
            // The size is that of the file the element will refer to, and a file exactly at the
            // threshold is asked about as well. An unreadable file counts as 0 bytes.
            if (IsAccelerableResourceType(type, ZORPIDE().config) && size >= project->GetAccelerationPromptThresholdSize()) {
                wxString text;
                psprintf(text,
                         _("The resource '%s' is a large file and may degrade the Moro Designer performance.\n\n"
                           "Would you like to accelerate this resource?"),
                         qname);
                wxMessageDialog question(this, text, _("Candidate For Acceleration"), wxYES_NO);
                accelerate = question.ShowModal() == wxID_YES;
            }
            wxString elementName = qname;
            // The type is guessed again from the queued file, because a converted file is
            // PostScript and no longer of its source's type.
            wxString typeName = ZORPResourceTypeToString(BestGuessResourceTypeFromPath(queued));
            ZORPProjectElement element(elementName, elementPath, typeName, scope, accelerate, wxString(), order);
            project->Add(element, false);
        }
        if (!converted.empty() && qrnPathExists(converted)) wxRemoveFile(converted);
    }

    // The reload covers the whole batch and takes the place of the tree update and the notices to
    // the job layer that follow.
    if (reload) {
        ReloadProject(project);
        return;
    }
    SyncWithProject();
    if (ZORPJobAbstractionLayer* layer = ZORPIDE().jobLayer)
        for (const wxString& path : paths) layer->HandleExternalInsert(MBCS_FileNameFromPath(path, false));
}
