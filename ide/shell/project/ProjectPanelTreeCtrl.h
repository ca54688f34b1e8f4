// The project tree of the project panel: one item per attribute, per element
// (in a folder per scope) and per history entry, its mouse, key and drag
// input, and the element commands of its popup menus.
#pragma once

#include <wx/treectrl.h>

class wxBookCtrlBase;
class wxImageList;
class wxMenu;
class TraceLog;
class ProjectPanel;
class ZORPProjectElement;

// Only element items carry data; it points to an element the project owns.
class ProjectTreeItemData : public wxTreeItemData {
public:
    explicit ProjectTreeItemData(ZORPProjectElement* element) : m_element(element) {}
    ZORPProjectElement* GetElement() const { return m_element; }

private:
    ZORPProjectElement* m_element;
};

// Window ids of the tree, its text pane and its popup commands.
enum {
    ID_PROJECT_TREE = 1000,
    ID_PROJECT_TEXT = 2000,
    ID_PROJECT_PROPS = 300,
    ID_PROJECT_DELETE = 301,
    ID_PROJECT_INSERT = 302,
    ID_PROJECT_ACCELERATE_MULTIPLE = 303,
    ID_PROJECT_ACCELERATE = 304,
    ID_PROJECT_DECELERATE = 306,
    ID_PROJECT_LAUNCH = 307,
};

// The popup menus; the letters name them in the order they are built.
enum ProjectPopupMenu { POPUP_A, POPUP_B, POPUP_C, POPUP_D, POPUP_E, POPUP_F, POPUP_G, POPUP_H, POPUP_NONE };

// The notebook around the window that holds a "Resources" page (the
// layout with "new_notebook_behavior"), or null.
wxBookCtrlBase* FindResourcesNotebook(wxWindow* window);

class ProjectPanelTreeCtrl : public wxTreeCtrl {
public:
    ProjectPanelTreeCtrl(TraceLog* trace, ProjectPanel* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                         long style);
    ~ProjectPanelTreeCtrl() override;

    // Tree contents.
    void Clear();
    void SyncWithProject();
    void UpdateHistory();
    void UpdateElementUseStates(const wxArrayString& usedNow, bool keepFlags);
    void SetSelectionByName(const wxString& name);
    // Selecting scrolls to the item; a tree out of sight puts that off until
    // it is painted.
    void ScrollTo(const wxTreeItemId& item) override;
    void ExecuteElement(ZORPProjectElement& element, bool override);
    void HandleElementWithMissingResource(ZORPProjectElement& element);

    // Input.
    void OnItemSelected(wxTreeEvent& event);
    void OnMouseEvent(wxMouseEvent& event);
    void OnSelChanging(wxTreeEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnBeginDrag(wxTreeEvent& event);
    void OnEndDrag(wxTreeEvent& event);

    // Attributes.
    bool TreeItemIsAttribute(const wxTreeItemId& item);
    bool AttributeIsMultiLine(const wxTreeItemId& item);
    bool GetAttributeNameAndTextFromTreeItem(const wxTreeItemId& item, wxString& name, wxString& text);
    bool SetAttributeTextFromTreeItem(const wxTreeItemId& item, const wxString& text);
    void EditAttribute(const wxTreeItemId& item);

    // Element commands.
    void HandlePopupProps(wxCommandEvent& event);
    void HandlePopupLaunch(wxCommandEvent& event);
    void HandlePopupDelete(wxCommandEvent& event);
    void HandlePopupInsert(wxCommandEvent& event);
    void HandlePopupAccelerate(wxCommandEvent& event);
    void HandlePopupAccelerateMultiple(wxCommandEvent& event);
    void HandlePopupDecelerate(wxCommandEvent& event);
    void HandleDelete(const wxTreeItemId& item);
    void HandleInsert(const wxTreeItemId& item);
    void HandleShiftUp(const wxTreeItemId& item);
    void HandleShiftDown(const wxTreeItemId& item);
    bool ScopeHasAcceleratableElements(int scope);
    // The menu a right-click on the item shows (POPUP_NONE: none); remembers
    // the item and the popup scope as the commands need them.
    ProjectPopupMenu ChoosePopupMenu(const wxTreeItemId& item);
    wxMenu* GetPopupMenu(ProjectPopupMenu which) { return which < POPUP_NONE ? m_menus[which] : nullptr; }

    // The element of an item (null for every item that is no element).
    ZORPProjectElement* GetElement(const wxTreeItemId& item) const;
    // The first item whose label's first token is the name (no selection).
    wxTreeItemId FindItemByName(const wxString& name);
    wxTreeItemId GetAttributesItem() const { return m_attributes; }
    wxTreeItemId GetResourcesItem() const { return m_resources; }
    wxTreeItemId GetHistoryItem() const { return m_history; }
    wxTreeItemId GetScopeFolder(int scope) const;
    wxTreeItemId GetAttributeItem(int index) const { return m_attributeItems[index]; }
    wxTreeItemId GetPopupItem() const { return m_popupItem; }
    int GetPopupScope() const { return m_popupScope; }
    void SetPopupItem(const wxTreeItemId& item) { m_popupItem = item; }
    // Number of images in the list (107 and the system icons added since).
    int GetImageCountForTest() const;

    static int GetResourceImageIndex(int type, bool accelerated, bool usedBefore, bool usedNow);
    static int GetHistoryActionImageIndex(const wxString& action);

    // The size of the last attribute or description dialog opened (tests).
    static wxSize GetLastDialogSize();

private:
    void BuildMenus();
    void BuildImageList();
    void AppendScopeFolders();
    int GetSystemIconImageIndex(ZORPProjectElement& element);
    int ElementImage(ZORPProjectElement& element);
    wxTreeItemId SearchByName(const wxTreeItemId& first, const wxString& name);
    void MarkMissing(const wxTreeItemId& item, ZORPProjectElement& element);
    void SelectQuietly(const wxTreeItemId& item);
    wxString SelectedToken();
    void UpdateUseStatesUnder(const wxTreeItemId& parent, const wxArrayString& usedNow, bool keepFlags);
    int GetSiblingDistance(const wxTreeItemId& a, const wxTreeItemId& b);
    void ShiftElementBy(const wxTreeItemId& item, int delta, bool refresh);
    void ShiftElementToTop(const wxTreeItemId& item, bool refresh);
    void MoveElementToScope(const wxTreeItemId& source, const wxTreeItemId& folder, bool refresh,
                            const wxTreeItemId& target);
    int AttributeIndex(const wxTreeItemId& item) const;
    void EndPopupCommand() { m_popupItem = wxTreeItemId(); }
    void OnPaintScrollPending(wxPaintEvent& event);

    TraceLog* m_trace;
    ProjectPanel* m_panel;
    wxImageList* m_images = nullptr;  // owned by the tree
    wxTreeItemId m_found;
    bool m_selectingProgrammatically = false;
    bool m_keepSelectionAfterPopup = false;
    bool m_scrollPending = false;  // the selection is brought into view once shown
    int m_popupScope = -1;
    wxTreeItemId m_popupItem;
    wxTreeItemId m_dragItem;
    wxString m_rootLabel, m_attributesLabel, m_resourcesLabel, m_historyLabel;
    wxTreeItemId m_root, m_attributes, m_resources, m_history;
    wxTreeItemId m_folders[3];
    wxTreeItemId m_attributeItems[7];
    wxMenu* m_menus[8] = {};
    wxArrayString m_mimeTypes;

    wxDECLARE_EVENT_TABLE();
};
