// One item of the previewed page as the interpreter reported it in the back
// channel: a box, a text line, a chart, a barcode, a move, a record-processing
// key, a segment call. Every kind has the same fields; the kinds differ only
// in how their records are read (PageElementKinds.cpp).
#pragma once

#include "HotSpot.h"
#include "PageInfo.h"

#include <wx/menu.h>
#include <wx/string.h>

#include <functional>
#include <vector>

class PageElement;
class SourceElement;

typedef std::vector<PageElement*> PageElementList;

// What consecutive records share while one back channel is read, and the
// cycle values the elements read (zoom, sheet-turned flag, resource name).
// One per page-layout component.
struct PageLayoutContext {
    double zoom = 1.0;
    int sheetTurned = 0;
    wxString resourceName;
    // The source position in force (the text of the last CRT record); kept across cycles.
    wxString crtText;

    PageElement* lastMoveTo = nullptr;
    PageElement* lastMove = nullptr;
    PageElement* rpk = nullptr;
    PageElement* boxGroup = nullptr;
    bool groupFromBx4 = false;
    PageElement* linkFrame = nullptr;
    bool linkFramePending = false;

    // Cycle start: the four element pointers (the link frame goes with its element).
    void ClearParsePointers() { lastMoveTo = lastMove = rpk = boxGroup = nullptr; }
};

class PageElement {
public:
    PageElement(PageLayoutContext* context, const wxString& resourceName, const wxString& record,
                PageInfo* pageInfo, double shiftX, double shiftY);
    ~PageElement();
    PageElement(const PageElement&) = delete;
    PageElement& operator=(const PageElement&) = delete;

    // m_key from a source-position text, in the PostScript string form of the
    // system code page.
    void SetKeyFromCRT(const wxString& crt);
    // The source element of the top group leader.
    SourceElement* GetSourceElement() const;
    // The elements that move together with this one (may hold one twice).
    void CollectRelated(PageElementList& list) const;
    void CollectSiblings(const PageElement* requester, PageElementList& list) const;

    // Placement on the canvas.
    void ResetBoxes();
    void PrepareScreenBox();
    void RecomputeScreenBox() { PrepareScreenBox(); }
    void PrepareHotSpot();
    void UniteBox(const zorprhs::RealRect& box);
    // Turns the change of the hot spot into DoMoveBy or DoResize on the source element.
    void WriteBackMove(double pageWidth, double pageHeight);

    bool IsAnchored() const { return m_linkFrame && !m_isLinkFrame; }
    PageLayoutContext* GetContext() const { return m_context; }

    wxString m_resourceName;
    wxString m_record;
    PageInfo* m_pageInfo = nullptr;
    SourceElement* m_sourceElement = nullptr;
    PageElementList m_children;
    HotSpot m_hotSpot;
    int m_unit = 0;
    int m_orientation = 0;
    int m_origin = 0;
    int m_commandOrigin = 0;
    double m_x = 0.0, m_y = 0.0, m_width = 0.0, m_height = 0.0;
    double m_angle = 0.0;
    int m_rpeIndex = -1;
    double m_shiftX = 0.0, m_shiftY = 0.0;
    wxString m_description;
    wxString m_key;
    PageElement* m_moveOwner = nullptr;
    PageElement* m_lastMove = nullptr;
    PageElement* m_rpk = nullptr;
    PageElement* m_groupLeader = nullptr;
    PageElement* m_linkFrame = nullptr;
    bool m_isRPE = false;
    bool m_rpeXDisplIsNull = false;
    bool m_rpeYDisplIsNull = false;
    bool m_isGroupLeader = false;
    bool m_isSegmentCall = false;
    bool m_pointMarker = false;
    bool m_isLinkFrame = false;
    bool m_vertical = false;

private:
    PageLayoutContext* m_context;
};

// Builds page elements from records.
class PageElementFactory {
public:
    explicit PageElementFactory(PageLayoutContext* context) : m_context(context) {}

    // The new element (owned by the caller) or null: a keyword outside the
    // table, or an rpk/rpf record equal to one already on the page.
    PageElement* CreatePageElement(const wxString& resourceName, const wxString& record, PageInfo* pageInfo,
                                   double shiftX, double shiftY, PageElement* outerSegment,
                                   const PageElementList& pageElements);

private:
    PageLayoutContext* m_context;
};

// The context menu of one element; m_selection is the chosen id, -1 for none.
class PageElementMenu : public wxMenu {
public:
    PageElementMenu();
    void OnMenuItem(wxCommandEvent& event);
    // Pops the menu up at the position and returns m_selection. While a seam
    // is set (tests), it chooses the item instead of the user: it returns the
    // id to choose, or -1 to close the menu without a choice.
    int Popup(wxWindow* window, const wxPoint& position);
    static void SetPopupSeam(std::function<int(PageElementMenu&)> seam);

    int m_selection = -1;
};
