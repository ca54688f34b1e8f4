// The clickable area of a page element on the preview canvas, in canvas
// pixels (y grows downward): a box, or a four-cornered polygon when the
// element is drawn rotated. Hit tests, the eight resize handles, moving,
// rotation, the mapping onto the sheet of a placed logical page, and drawing.
#pragma once

#include "RHSUnits.h"

#include <wx/pen.h>

class wxDC;
class PageElement;

// Even-odd crossing test with integer arithmetic.
bool PointInPolygon(int count, const int xs[], const int ys[], int x, int y);

class HotSpot {
public:
    enum { HANDLE_NONE = 8 };
    enum { PIVOT_CENTRE = 22 };

    HotSpot() = default;
    // All three boxes set to the box.
    HotSpot(double x, double y, double width, double height);

    bool HitTest(double px, double py, double tolerance) const;
    // Handle 0-7 under the point (tolerance 1.5 pixels), 8 for none.
    int HandleAt(double px, double py) const;
    // Stores the handle and fixes the resize anchor on the reference box.
    void SetActiveHandle(int handle);
    int GetActiveHandle() const { return m_activeHandle; }
    // Resizes the working box towards the point; a drag past the anchor flips it.
    void ResizeByHandle(double px, double py);
    void MoveBy(double dx, double dy);

    // Selection is refused while the owner has no source element.
    void Select(bool selected);
    bool IsSelected() const { return m_selected; }
    // Off whatever is asked while the owner is anchored to a link frame.
    void SetResizable(bool resizable);
    bool IsResizable() const { return m_resizable; }
    void ShowHandles(bool show) { m_handlesShown = show; }
    bool HandlesShown() const { return m_handlesShown; }

    void SetOwner(PageElement* owner) { m_owner = owner; }
    PageElement* GetOwner() const { return m_owner; }
    // The owner's logical-page index; 0 without owner.
    int GetPageIndex() const;
    void SetId(int id) { m_id = id; }
    int GetId() const { return m_id; }

    bool IsChartOrGlyph() const;
    // The working box's size differs from the reference box's.
    bool SizeChanged() const;
    // Both corners of the other hot spot hit with tolerance 2.
    bool Contains(const HotSpot& other) const;
    // Makes the hot spot a polygon turned by the angle about the pivot code.
    void Rotate(int pivotCode, double degrees);

    // Places a box of an unscaled, unrotated logical page onto the sheet, and back.
    void MapToSheet(int sheetTurned, double pageHeight, double zoom, double xOffset, double yOffset,
                    double rotation, double xScale, double yScale);
    void MapFromSheet(int sheetTurned, double pageHeight, double zoom, double xOffset, double yOffset,
                      double rotation, double xScale, double yScale);

    // Draws a selected hot spot: handles for a resizable primary, else an outline.
    void Draw(wxDC& dc, const wxPen& pen, bool moving, bool resizing, const HotSpot* outline) const;
    static void DrawHandles(wxDC& dc, double x, double y, double w, double h, int gap, int offset);

    void SaveReferenceBox() { m_ref = m_box; }
    void SetAllBoxes(const zorprhs::RealRect& box) { m_box = m_ref = m_third = box; }

    // Working box, reference box and the box whose size holds a resize result.
    zorprhs::RealRect m_box;
    zorprhs::RealRect m_ref;
    zorprhs::RealRect m_third;
    bool m_isPolygon = false;
    wxRealPoint m_points[5];  // corners TL, TR, BR, BL, then the pivot

private:
    PageElement* m_owner = nullptr;
    bool m_selected = false;
    bool m_resizable = false;
    bool m_handlesShown = false;
    wxRealPoint m_anchor;
    wxRealPoint m_resizeOrigin;
    int m_id = 0;
    int m_activeHandle = HANDLE_NONE;
};
