// The project tree's contents: skeleton, synchronisation with the project,
// images, use states, selection by name and opening of elements.
#include "ProjectPanelTreeCtrl.h"

#include "Frame.h"
#include "IDETrace.h"
#include "MBCSPath.h"
#include "ProjectPanel.h"
#include "ProjectTreeImages.h"
#include "files/ZORPFileUtil.h"
#include "images/ZORPImages.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPProject.h"
#include "text/ZORPPsprintf.h"
#include "ZORPResource.h"
#include "ZORPResourceType.h"

#include <wx/bookctrl.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/renderer.h>
#include <wx/tokenzr.h>

// The tree events are matched by ID_PROJECT_TREE, so the control has to be created with that id,
// as ProjectPanel does.
wxBEGIN_EVENT_TABLE(ProjectPanelTreeCtrl, wxTreeCtrl)
    EVT_MOUSE_EVENTS(ProjectPanelTreeCtrl::OnMouseEvent)
    EVT_TREE_SEL_CHANGED(ID_PROJECT_TREE, ProjectPanelTreeCtrl::OnItemSelected)
    EVT_TREE_SEL_CHANGING(ID_PROJECT_TREE, ProjectPanelTreeCtrl::OnSelChanging)
    EVT_KEY_DOWN(ProjectPanelTreeCtrl::OnKeyDown)
    EVT_TREE_BEGIN_DRAG(ID_PROJECT_TREE, ProjectPanelTreeCtrl::OnBeginDrag)
    EVT_TREE_END_DRAG(ID_PROJECT_TREE, ProjectPanelTreeCtrl::OnEndDrag)
    EVT_MENU(ID_PROJECT_PROPS, ProjectPanelTreeCtrl::HandlePopupProps)
    EVT_MENU(ID_PROJECT_DELETE, ProjectPanelTreeCtrl::HandlePopupDelete)
    EVT_MENU(ID_PROJECT_INSERT, ProjectPanelTreeCtrl::HandlePopupInsert)
    EVT_MENU(ID_PROJECT_ACCELERATE_MULTIPLE, ProjectPanelTreeCtrl::HandlePopupAccelerateMultiple)
    EVT_MENU(ID_PROJECT_ACCELERATE, ProjectPanelTreeCtrl::HandlePopupAccelerate)
    EVT_MENU(ID_PROJECT_DECELERATE, ProjectPanelTreeCtrl::HandlePopupDecelerate)
    EVT_MENU(ID_PROJECT_LAUNCH, ProjectPanelTreeCtrl::HandlePopupLaunch)
wxEND_EVENT_TABLE()

namespace {

// Translated once per tree: the keywords that pick a history action's image.
struct HistoryKeywords {
    // The row is the rule number, which GetHistoryActionImageIndex adds to 20; the column holds
    // the capitalised and the lower-case form.
    wxString pairs[6][2];
};

// The words are translated on the first call and kept from then on, so the language must be set
// before the first tree is built.
const HistoryKeywords& Keywords() {
    static HistoryKeywords keywords = [] {
        HistoryKeywords k;
        const char* const words[6][2] = {{"Add", "add"},       {"Remove", "remove"},         {"Modify", "modify"},
                                         {"Moved", "moved"},   {"Accelerate", "accelerate"}, {"Decelerate", "decelerate"}};
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 2; ++j) k.pairs[i][j] = wxGetTranslation(words[i][j]);
        return k;
    }();
    return keywords;
}

// Works on its own copy and turns every break character into a space, so a "\r\n" pair becomes two
// spaces.
wxString OneLine(wxString text) {
    text.Replace("\n", " ");
    text.Replace("\r", " ");
    return text;
}

// Rows are found again by this word: "logo.eps - Company logo" gives "logo.eps". Leading blanks
// are skipped, and a blank label gives an empty string.
wxString FirstToken(const wxString& label) {
    wxStringTokenizer tokens(label, " \t\r\n", wxTOKEN_STRTOK);
    return tokens.HasMoreTokens() ? tokens.GetNextToken() : wxString();
}

ZORPProject* Project() { return ZORPIDE().project; }

}  // namespace

// Walks up from the parent, so the window itself is not considered. A book without a current page
// is passed over, which lets the caller use the selection of the returned book as a page index
// unchecked.
wxBookCtrlBase* FindResourcesNotebook(wxWindow* window) {
    for (wxWindow* w = window ? window->GetParent() : nullptr; w; w = w->GetParent()) {
        auto* book = dynamic_cast<wxBookCtrlBase*>(w);
        if (!book || book->GetSelection() == wxNOT_FOUND) continue;
        for (size_t i = 0; i < book->GetPageCount(); ++i)
            if (book->GetPageText(i) == _("Resources")) return book;
    }
    return nullptr;
}

// Without an open project the tree stays empty and m_root invalid; Clear, SyncWithProject and the
// searches test for that and do nothing.
ProjectPanelTreeCtrl::ProjectPanelTreeCtrl(TraceLog* trace, ProjectPanel* parent, wxWindowID id, const wxPoint& pos,
                                           const wxSize& size, long style)
    : wxTreeCtrl(parent, id, pos, size, style), m_trace(trace), m_panel(parent) {
    MethodTrace mt(m_trace, ideTrace::General, "ProjectPanelTreeCtrl::ProjectPanelTreeCtrl()");
    Keywords();
    BuildMenus();
    Bind(wxEVT_PAINT, &ProjectPanelTreeCtrl::OnPaintScrollPending, this);
    if (!Project()) return;
    BuildImageList();
    m_rootLabel = wxGetTranslation("Project '%s'");
    m_attributesLabel = _("Attributes");
    m_resourcesLabel = _("Resources");
    m_historyLabel = _("History");
    wxString rootText;
    // Every label one line high: the tree keeps the height of its tallest
    // row for all rows as long as it lives.
    psprintf(rootText, m_rootLabel, OneLine(Project()->GetProjectName()));
    m_root = AddRoot(rootText);
    m_attributes = AppendItem(m_root, m_attributesLabel, 1);
    m_resources = AppendItem(m_root, m_resourcesLabel, 2);
    m_history = AppendItem(m_root, m_historyLabel, 3);
    Expand(m_root);
    // The folders must exist before the first synchronisation: Clear, which runs at its start,
    // deletes them without testing the items.
    AppendScopeFolders();
    SyncWithProject();
}

ProjectPanelTreeCtrl::~ProjectPanelTreeCtrl() {
    MethodTrace mt(m_trace, ideTrace::General, "ProjectPanelTreeCtrl::~ProjectPanelTreeCtrl()");
    for (wxMenu*& menu : m_menus) {
        delete menu;
        menu = nullptr;
    }
}

void ProjectPanelTreeCtrl::BuildImageList() {
    RegisterProjectTreeImages();
    m_images = new wxImageList(30, 17, false, 1);
    // The position in the list is the image index used throughout this code, so the order of the
    // names must not change.
    for (int index = 0; index < ProjectTreeImageCount; ++index)
        m_images->Add(ZORPGetBitmap(ProjectTreeImageName(index)));
    // The tree control takes ownership of the list here; m_images stays valid for adding system
    // icons later and must not be deleted.
    AssignImageList(m_images);
    // As little indent as the expand buttons leave room for: at none, GTK's
    // tree draws the buttons half outside its left edge.
    SetIndent(unsigned(wxRendererNative::Get().GetExpanderSize(this).x));
}

int ProjectPanelTreeCtrl::GetImageCountForTest() const { return m_images ? m_images->GetImageCount() : 0; }

void ProjectPanelTreeCtrl::AppendScopeFolders() {
    // Indexed by scope number, like m_folders.
    static const int images[3] = {4, 6, 8};
    for (int scope = 0; scope < 3; ++scope)
        m_folders[scope] = AppendItem(m_resources, ZORPElementScopeToString(scope), images[scope]);
}

wxTreeItemId ProjectPanelTreeCtrl::GetScopeFolder(int scope) const {
    return scope >= 0 && scope < 3 ? m_folders[scope] : wxTreeItemId();
}

// Gives null for the rows that carry no element: the root, the branches, the attributes and the
// history. Callers use this to tell resource rows from the others.
ZORPProjectElement* ProjectPanelTreeCtrl::GetElement(const wxTreeItemId& item) const {
    if (!item.IsOk()) return nullptr;
    auto* data = dynamic_cast<ProjectTreeItemData*>(GetItemData(item));
    return data ? data->GetElement() : nullptr;
}

// Takes the tree back to its skeleton. The root and the Attributes and Resources branches survive,
// but the scope folders and History are deleted and made anew, so item ids of those taken before
// the call are stale afterwards.
void ProjectPanelTreeCtrl::Clear() {
    MethodTrace mt(m_trace, ideTrace::General, "ProjectPanelTreeCtrl::Clear()");
    if (!m_root.IsOk()) return;
    for (const wxTreeItemId& item : {m_attributes, m_folders[0], m_folders[1], m_folders[2], m_history}) {
        if (!item.IsOk()) continue;
        Collapse(item);
        DeleteChildren(item);
    }
    Collapse(m_resources);
    for (wxTreeItemId& item : m_folders) {
        Delete(item);
        item = wxTreeItemId();
    }
    Delete(m_history);
    // Elements of unresolved scope stand directly under the root.
    std::vector<wxTreeItemId> loose;
    wxTreeItemIdValue cookie;
    // The items are collected first and deleted afterwards, because deleting a child during the
    // walk would upset the cookie and the item that GetNextChild continues from.
    for (wxTreeItemId child = GetFirstChild(m_root, cookie); child.IsOk(); child = GetNextChild(m_root, cookie))
        if (GetElement(child)) loose.push_back(child);
    for (const wxTreeItemId& item : loose) Delete(item);
    // These ids may refer to rows deleted above, so they are reset before anything can use them.
    for (wxTreeItemId& item : m_attributeItems) item = wxTreeItemId();
    m_found = wxTreeItemId();
    m_popupItem = wxTreeItemId();
    m_dragItem = wxTreeItemId();
    AppendScopeFolders();
    // Appended once the loose elements are gone, so History stands directly after Resources again.
    m_history = AppendItem(m_root, m_historyLabel, 3);
}

// The type gives a base from 37 to 46, and acceleration and use state add fixed offsets to it. DBM
// and ENC share an image, and types without a case of their own get that of the unknown type.
int ProjectPanelTreeCtrl::GetResourceImageIndex(int type, bool accelerated, bool usedBefore, bool usedNow) {
    int index = 37;
    switch (type) {
        case ZORP_RESOURCE_UNK: index = 37; break;
        case ZORP_RESOURCE_MIS: index = 38; break;
        case ZORP_RESOURCE_JDT: index = 39; break;
        case ZORP_RESOURCE_SEG: index = 40; break;
        case ZORP_RESOURCE_IMG: index = 41; break;
        case ZORP_RESOURCE_FRM: index = 42; break;
        case ZORP_RESOURCE_DBM: index = 43; break;
        case ZORP_RESOURCE_EPS: index = 44; break;
        case ZORP_RESOURCE_DAT: index = 45; break;
        case ZORP_RESOURCE_FNT: index = 46; break;
        case ZORP_RESOURCE_ENC: index = 43; break;
        default: index = 37; break;
    }
    // Use now outranks earlier use. An accelerated EPS resource in use gives 44 + 40 + 10 = 94;
    // the highest result is 46 + 40 + 20 = 106, just below the system icons, which are counted
    // from 107.
    if (accelerated) index += 40;
    if (usedNow)
        index += 10;
    else if (usedBefore)
        index += 20;
    return index;
}

// The first matching rule wins, so the order counts: with the English words "Removed logo.eps"
// contains both "Remove" and "moved", and gets 21 from rule 1 before rule 3 could give 23. Text
// that matches no rule gets 19.
int ProjectPanelTreeCtrl::GetHistoryActionImageIndex(const wxString& action) {
    const HistoryKeywords& k = Keywords();
    for (int rule = 0; rule < 6; ++rule)
        if (action.Contains(k.pairs[rule][0]) || action.Contains(k.pairs[rule][1])) return 20 + rule;
    return 19;
}

// The answer 37 means that no system icon is available, and ElementImage then falls back to the
// type's image. Otherwise an icon is added to the list once for a MIME type and shared by later
// elements of that type.
int ProjectPanelTreeCtrl::GetSystemIconImageIndex(ZORPProjectElement& element) {
    if (!m_images || !element.HasAssociatedApplication()) return 37;
    const wxIcon icon = element.GetIcon();
    if (!icon.IsOk()) return 37;
    const wxString mime = element.GetMimeType();
    // m_mimeTypes runs parallel to the images added after the built-in ones: the third type
    // recorded is found at 109. Upper and lower case count as equal.
    for (size_t i = 0; i < m_mimeTypes.size(); ++i)
        if (m_mimeTypes[i].CmpNoCase(mime) == 0) return 107 + static_cast<int>(i);
    m_mimeTypes.Add(mime);
    wxBitmap big(32, 32, 24);
    {
        // The block ends the life of the device context, which releases the bitmap before it is
        // converted to an image below.
        wxMemoryDC dc(big);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.DrawIcon(icon, 0, 0);
    }
    const wxImage small = big.ConvertToImage().Scale(16, 16);
    // The list's cells are 30 by 17, so the scaled icon is set at the left of a white cell of that
    // size instead of being stretched to it.
    wxImage cell(30, 17);
    cell.SetRGB(wxRect(0, 0, 30, 17), 255, 255, 255);
    cell.Paste(small, 0, 0);
    m_images->Add(wxBitmap(cell));
    // The new image is the last in the list. This agrees with the 107 + i lookup above as long as
    // the list started with 107 images.
    return m_images->GetImageCount() - 1;
}

int ProjectPanelTreeCtrl::ElementImage(ZORPProjectElement& element) {
    const int type = StringToZORPResourceType(element.GetType());
    // Submissions show their order instead of a use state, held between 0 and 10: order 3 gives
    // 29, order 14 gives 36 and a negative order 26.
    if (type == ZORP_RESOURCE_SUB) return 26 + std::min(std::max(element.GetSubmissionOrder(), 0), 10);
    if (type == ZORP_RESOURCE_UNK) {
        // A system icon has no variants, so an element shown with one looks the same whether it is
        // used or not.
        const int icon = GetSystemIconImageIndex(element);
        if (icon != 37) return icon;
    }
    return GetResourceImageIndex(type, element.GetDecompAvailable(), element.GetUsedBefore(), element.GetUsedNow());
}

// Sets red but does not take it back; a row gets the normal colour again when SyncWithProject
// builds it anew.
void ProjectPanelTreeCtrl::MarkMissing(const wxTreeItemId& item, ZORPProjectElement& element) {
    if (!qrnPathExists(element.GetPath())) SetItemTextColour(item, *wxRED);
}

// Rebuilds the whole tree from the project instead of looking for differences. What the user sees
// is carried across: which branches are open, by their position in a fixed array, and the
// selection, by the first word of its label.
void ProjectPanelTreeCtrl::SyncWithProject() {
    MethodTrace mt(m_trace, ideTrace::General, "ProjectPanelTreeCtrl::SyncWithProject()");
    ZORPProject* project = Project();
    if (!project || !m_root.IsOk()) return;
    // Has to be read before Clear, which deletes the selected row in most branches.
    const wxString selected = SelectedToken();
    const wxTreeItemId branches[6] = {m_attributes, m_resources, m_history, m_folders[0], m_folders[1], m_folders[2]};
    bool expanded[6];
    for (int i = 0; i < 6; ++i) expanded[i] = branches[i].IsOk() && IsExpanded(branches[i]);

    // Rebuilding moves the selection around: that opens nothing.
    const bool quiet = m_selectingProgrammatically;
    m_selectingProgrammatically = true;
    Clear();
    wxString rootText;
    psprintf(rootText, m_rootLabel, OneLine(project->GetProjectName()));
    SetItemText(m_root, rootText);

    const wxString attributes[7] = {project->GetProjectTitle(),       project->GetProjectAuthor(),
                                    project->GetProjectCreationDate(), project->GetCopyright(),
                                    project->GetProjectDescription(), project->GetProjectVersion(),
                                    project->GetProjectKeywords()};
    // Shares its index with the attributes array above, and m_attributeItems takes the same one; a
    // change of order has to be made in both arrays.
    static const char* const formats[7] = {"Title: %s",       "Author: %s",  "Creation Date: %s", "Copyright: %s",
                                           "Description: %s", "Version: %s", "Keywords: %s"};
    for (int i = 0; i < 7; ++i) {
        wxString label;
        psprintf(label, wxGetTranslation(formats[i]), attributes[i]);
        // Breaks are removed after formatting, so those in a value as well as in a translated
        // format are caught.
        m_attributeItems[i] = AppendItem(m_attributes, OneLine(label), 1);
    }

    for (unsigned i = 0; i < project->GetElementCount(); ++i) {
        ZORPProjectElement& element = project->ItemElement(i);
        // Elements of this type get no row, so they cannot be found or selected by name in the
        // tree.
        if (StringToZORPResourceType(element.GetType()) == ZORP_RESOURCE_ACC) continue;
        const int scope = element.GetScope();
        // A scope outside 0 to 2 puts the element directly under the root, where Clear later
        // recognises it by its item data.
        const wxTreeItemId parent = scope >= 0 && scope < 3 ? m_folders[scope] : m_root;
        wxString label = element.GetName();
        // The name must come first in the label, since selection and search compare the first
        // word.
        if (!element.GetDescription().empty()) label += " - " + OneLine(element.GetDescription());
        const wxTreeItemId item = AppendItem(parent, label, ElementImage(element), -1,
                                             new ProjectTreeItemData(&element));
        MarkMissing(item, element);
    }

    // Runs from the last modification to the first. The test comes before the decrement, so a
    // count of 3 visits 2, 1 and 0, and a count of 0 visits nothing without the unsigned index
    // wrapping.
    for (unsigned m = project->GetModificationCount(); m-- > 0;) {
        ZORPProjectModification& modification = project->ItemModification(m);
        if (modification.GetActionCount() <= 0) continue;
        const wxTreeItemId item =
            AppendItem(m_history, modification.GetDate() + ", " + modification.GetUser(), 17);
        for (int a = 0; a < modification.GetActionCount(); ++a) {
            const wxString action = modification.ItemAction(a);
            AppendItem(item, action, GetHistoryActionImageIndex(action));
        }
    }

    // Read again, because Clear replaced History and the scope folders and the ids in branches no
    // longer hold for them.
    const wxTreeItemId now[6] = {m_attributes, m_resources, m_history, m_folders[0], m_folders[1], m_folders[2]};
    for (int i = 0; i < 6; ++i) {
        // A branch that was open but has become empty is left closed.
        if (expanded[i] && ItemHasChildren(now[i]))
            Expand(now[i]);
        else
            Collapse(now[i]);
    }
    // The flag is still raised here, so this call selects the row and returns before asking for
    // any page.
    if (!selected.empty()) SetSelectionByName(selected);
    // Puts back the former value, not false, so a rebuild inside another quiet operation does not
    // end that one's quiet state.
    m_selectingProgrammatically = quiet;
}

void ProjectPanelTreeCtrl::UpdateHistory() {
    MethodTrace mt(m_trace, ideTrace::General, "ProjectPanelTreeCtrl::UpdateHistory()");
    SyncWithProject();
}

// With keepFlags the images are redrawn from the flags the elements already have, and usedNow is
// not consulted.
void ProjectPanelTreeCtrl::UpdateElementUseStates(const wxArrayString& usedNow, bool keepFlags) {
    MethodTrace mt(m_trace, ideTrace::General, "ProjectPanelTreeCtrl::UpdateElementUseStates()");
    if (m_root.IsOk()) UpdateUseStatesUnder(m_root, usedNow, keepFlags);
}

void ProjectPanelTreeCtrl::UpdateUseStatesUnder(const wxTreeItemId& parent, const wxArrayString& usedNow,
                                                bool keepFlags) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = GetFirstChild(parent, cookie); item.IsOk(); item = GetNextChild(parent, cookie)) {
        if (ZORPProjectElement* element = GetElement(item)) {
            if (!keepFlags) {
                // Names are compared without regard to case, unlike in SearchByName.
                const bool used = usedNow.Index(element->GetName(), false) != wxNOT_FOUND;
                // Earlier use is set but not cleared here, while current use follows the list. An
                // element named in one list and absent from the next goes from offset 10 to offset
                // 20.
                if (used) element->SetUsedBefore(true);
                element->SetUsedNow(used);
            }
            const int image = ElementImage(*element);
            SetItemImage(item, image, wxTreeItemIcon_Normal);
            // Both states get the image, so a selected row does not keep the icon of its former
            // use state.
            SetItemImage(item, image, wxTreeItemIcon_Selected);
            MarkMissing(item, *element);
        }
        // Elements sit at different depths, under a scope folder or the root, so the whole tree is
        // walked.
        UpdateUseStatesUnder(item, usedNow, keepFlags);
    }
}

// For an attribute row this gives the caption, such as "Title:", which is enough to find the row
// again after a rebuild.
wxString ProjectPanelTreeCtrl::SelectedToken() {
    const wxTreeItemId selected = GetSelection();
    return selected.IsOk() ? FirstToken(GetItemText(selected)) : wxString();
}

// Looks at a row before its children and at those before its next sibling, with exact case. If a
// name stands in several scope folders, the row in the lowest scope is returned.
wxTreeItemId ProjectPanelTreeCtrl::SearchByName(const wxTreeItemId& parent, const wxString& name) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = GetFirstChild(parent, cookie); item.IsOk(); item = GetNextChild(parent, cookie)) {
        if (FirstToken(GetItemText(item)) == name) return item;
        const wxTreeItemId found = SearchByName(item, name);
        if (found.IsOk()) return found;
    }
    return wxTreeItemId();
}

wxTreeItemId ProjectPanelTreeCtrl::FindItemByName(const wxString& name) {
    return m_root.IsOk() ? SearchByName(m_root, name) : wxTreeItemId();
}

// SelectItem raises the selection event, and OnItemSelected opens nothing while the flag is set.
// The former value is restored so that calls may nest.
void ProjectPanelTreeCtrl::SelectQuietly(const wxTreeItemId& item) {
    const bool before = m_selectingProgrammatically;
    m_selectingProgrammatically = true;
    SelectItem(item);
    m_selectingProgrammatically = before;
}

void ProjectPanelTreeCtrl::ScrollTo(const wxTreeItemId& item) {
    // Out of sight (its pane hidden, or its page out of the resource notebook
    // while that is refilled) the tree is not mapped: moving its scrollbars
    // then makes GTK report criticals.
    if (!IsShownOnScreen()) {
        // Only the wish to scroll is kept, not the item: the item may be deleted by a rebuild
        // before the tree is seen again. An invalid item cancels a pending scroll.
        m_scrollPending = item.IsOk();
        return;
    }
    m_scrollPending = false;
    wxTreeCtrl::ScrollTo(item);
}

void ProjectPanelTreeCtrl::OnPaintScrollPending(wxPaintEvent& event) {
    // Lets the tree go on to paint itself.
    event.Skip();
    if (!m_scrollPending) return;
    // Cleared before the call is queued, so further paints do not queue more. If the tree is
    // hidden again by then, ScrollTo sets the flag once more.
    m_scrollPending = false;
    // After this paint: scrolling from inside it would leave the paint stale.
    CallAfter([this] {
        const wxTreeItemId selected = GetSelection();
        if (selected.IsOk()) ScrollTo(selected);
    });
}

void ProjectPanelTreeCtrl::SetSelectionByName(const wxString& name) {
    MethodTrace mt(m_trace, ideTrace::General, "ProjectPanelTreeCtrl::SetSelectionByName() [%s]", name);
    // The tree's own restores (after a rebuild or a popup) view nothing.
    const bool restoring = m_selectingProgrammatically;
    // If no row has the name, the present selection stays and m_found is left invalid.
    m_found = FindItemByName(name);
    if (!m_found.IsOk()) return;
    SelectQuietly(m_found);
    if (restoring) return;
    // The idle pass brings the notebook's "Resources" page forward with that
    // resource. It selects the resource by name again, which comes back here:
    // with "Resources" already in front nothing is asked a second time.
    wxBookCtrlBase* outer = FindResourcesNotebook(this);
    if (!outer || outer->GetPageText(static_cast<size_t>(outer->GetSelection())) == _("Resources")) return;
    if (auto* frame = dynamic_cast<Frame*>(ZORPIDE().frame)) frame->SetViewResourceRequest(name);
}

// Reacts to the user's selections of resource rows. Whether the element's file exists decides
// between opening it and offering to locate it.
void ProjectPanelTreeCtrl::OnItemSelected(wxTreeEvent& event) {
    MethodTrace mt(m_trace, ideTrace::General, "ProjectPanelTreeCtrl::OnItemSelected");
    ZORPProjectElement* element = GetElement(event.GetItem());
    if (!element || m_selectingProgrammatically) return;
    if (qrnPathExists(element->GetPath()))
        ExecuteElement(*element, false);
    else
        HandleElementWithMissingResource(*element);
    Refresh();
}

// Asks the panel's observers to view the element, then brings the resource combo box in line. A
// refusal by the observers does not stop the later steps.
void ProjectPanelTreeCtrl::ExecuteElement(ZORPProjectElement& element, bool override) {
    MethodTrace mt(m_trace, ideTrace::General, "ProjectPanelTreeCtrl::ExecuteElement");
    const wxString name = element.GetName();
    m_panel->NotifyObservers(element, override);
    if (auto* frame = dynamic_cast<Frame*>(ZORPIDE().frame)) {
        if (wxComboBox* combo = frame->GetResourceCombo()) {
            // The search respects case; a name missing from the box leaves its selection as it
            // was.
            const int index = combo->FindString(name, true);
            if (index != wxNOT_FOUND) combo->SetSelection(index);
        }
    }
    if (ZORPJobAbstractionLayer* layer = ZORPIDE().jobLayer) {
        ZORPResource* resource = layer->GetResourceFromPath(name);
        if (resource && resource->GetTextCtrl() && resource->GetWindow()) resource->GetWindow()->SetFocus();
    }
    // Comes last so that the tree ends up with the keyboard focus, even after the resource's
    // window was given it above.
    SetFocus();
}

// Offers to copy the file in from a folder the user picks. Until the copy has succeeded each way
// out leaves the element as it was, whether the user cancels, the name is unsuitable or the file
// is not in that folder.
void ProjectPanelTreeCtrl::HandleElementWithMissingResource(ZORPProjectElement& element) {
    MethodTrace mt(m_trace, ideTrace::General, "ProjectPanelTreeCtrl::HandleElementWithMissingResource");
    const wxString name = element.GetName();
    wxString text;
    psprintf(text,
             _("The resource '%1$s' is specified within your Project at %2$s scope, but the corresponding file "
               "'%3$s' does not exist.\n\nYou should either add the file to the correct location, or delete the "
               "resource from your Project.\n\nAdd '%4$s'?"),
             name, ZORPElementScopeToString(element.GetScope()), element.GetPath(), name);
    wxMessageDialog question(this, text, _("Resource Not Found"), wxOK | wxCANCEL);
    if (question.ShowModal() != wxID_OK) return;
    wxString prompt;
    psprintf(prompt, _("Please locate directory containing '%s'"), name);
    MBCS_DirDialog chooser(ZORPIDE().frame ? ZORPIDE().frame->GetWindow() : nullptr, prompt, wxEmptyString);
    if (chooser.ShowModal() != wxID_OK) return;
    // The element's own name only: a name that leaves the chosen folder is
    // never joined to it.
    if (name.empty() || name.Contains("/") || name == "." || name == "..") return;
    const wxString candidate = chooser.GetPath() + "/" + name;
    if (!qrnPathExists(candidate)) return;
    ZORPProject* project = Project();
    if (!project) return;
    wxString copied;
    // The copy goes to the element's own scope. For an unresolved scope nothing is copied, and the
    // empty result ends the operation below.
    switch (element.GetScope()) {
        case 0: copied = project->CopyFileToLocalScope(candidate, false, wxString()); break;
        case 1: copied = project->CopyFileToFSharedScope(candidate, false, wxString()); break;
        case 2: copied = project->CopyFileToGSharedScope(candidate, false, wxString()); break;
        default: break;
    }
    if (copied.empty()) return;
    // The path has to be set before the rebuild, which tests it to decide whether the row is red;
    // the element is opened once its row is up to date.
    element.SetPath(copied);
    SyncWithProject();
    ExecuteElement(element, false);
    if (ZORPJobAbstractionLayer* layer = ZORPIDE().jobLayer) layer->HandleExternalInsert(name);
}
