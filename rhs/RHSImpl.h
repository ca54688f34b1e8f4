// The page-layout component's implementation: the cycle (logical pages, page
// elements from the back channel, hot spots, reconcile) and the editing on
// the canvas (selection, move, resize, alignment, deletion, drawing).
#pragma once

#include "HotSpotGrid.h"
#include "PageElement.h"
#include "RHS.h"

#include <wx/arrstr.h>

#include <vector>

// The back channel's lines, skipping empty ones; nested readers share one position.
class BackChannelReader {
public:
    void Reset(const wxString& text);
    // The next non-empty line; false at the end of the text.
    bool Next(wxString& line);

private:
    wxString m_text;
    wxString::const_iterator m_pos;
};

class RHSImpl : public RHS {
public:
    RHSImpl(LHS* lhs, RHSEventHandler* handler, TraceLog* trace, HelpController* help, wxConfigBase* config,
            wxWindow* parent);
    ~RHSImpl() override;

    void NotifyCycleStart(const wxString& resourceName, const wxString& backChannel, double pageWidth,
                          double pageHeight, int sheetTurned, double zoom, int currentPage) override;
    void HandleMouseEvent(wxMouseEvent& event, wxWindow* canvas) override;
    void HandleKeyEvent(wxKeyEvent& event, wxWindow* canvas) override;
    void HandlePaintEvent(wxDC* dc) override;
    void HandleVTBCommand(int command) override;
    bool DoSyncFontAndGraphicProps(ZORP_SYNC_PROPS_TYPE kind) override;
    int RestoreSelection() override;
    void NotifyCycleEnd() override;
    void NotifyShowPSSegmentAnchors(bool show) override;

    // Read access for the IDE's diagnostics and for tests.
    const PageElementList& GetPageElements() const { return m_pageElements; }
    const std::vector<HotSpot*>& GetHotSpots() const { return m_hotSpots; }
    const std::vector<PageInfo*>& GetPageInfos() const { return m_pageInfos; }
    HotSpot* GetPrimary() const { return m_primary; }
    int GetCursorId() const { return m_cursorId; }
    const wxString& GetSourcePositionText() const { return m_context.crtText; }
    // True while every cycle uses the older reconcile (process-wide).
    static bool UsesOldReconcile();

private:
    void NotifyCycleRestartRequired(bool previousHotSpotsValid);
    void CollectPageInfo();
    void ParseBackchannel(const wxString& resource, PageElement* outerSegment, bool inSHOWRES);
    void ParseSegmentCall(const wxString& resource, const wxString& line, PageElement* outerSegment,
                          double shiftX, double shiftY);
    // Step 9 of the element pass for one line; false when the level must return.
    bool AddElement(const wxString& resource, const wxString& line, PageElement* outerSegment, double shiftX,
                    double shiftY);
    PageInfo* CurrentPageInfo() const;
    void PrepHotSpots();
    void Reconcile();
    void OldReconcile();

    // Editing.
    int SelectedCount() const;
    HotSpot* NthSelected(int n) const;
    bool HotSpotUnder(double x, double y) const;
    bool SelectedHotSpotUnder(double x, double y) const;
    void DeselectAll();
    void UpdateCursor(wxWindow* canvas);
    void SetPrimaryHandle(HotSpot* h, double x, double y);
    bool SamePageCheck(HotSpot* h);
    void MoveSelectedBy(int dx, int dy);
    void RotationAdjust(int k, bool& allowX, bool& allowY) const;
    bool CommitGeometry();
    void DeleteSelected();
    void SelectByRubberBand();
    void UpdateRubberBand(int x, int y);
    void ShowElementActions(wxMouseEvent& event, wxWindow* canvas);
    void Refresh(wxWindow* canvas);

    wxWindow* m_parent;
    LHS* m_lhs;
    RHSEventHandler* m_handler;
    TraceLog* m_trace;
    HelpController* m_help;
    wxConfigBase* m_config;

    wxString m_resourceName;
    wxString m_backChannel;
    int m_sheetTurned = 0;
    double m_zoom = 1.0;
    double m_pageWidth = 0.0;
    double m_pageHeight = 0.0;
    int m_currentPageIndex = -1;

    PageElementList m_pageElements;       // owned
    std::vector<HotSpot*> m_hotSpots;     // sorted by area, not owned
    // The hot spots by place, for mouse moves with no button held; any other
    // call may change them and drops it.
    mutable HotSpotGrid m_grid;
    bool m_hovering = false;
    std::vector<PageInfo*> m_pageInfos;   // owned
    std::vector<int> m_savedSelection;

    PageLayoutContext m_context;
    PageElementFactory m_factory;

    int m_savedPrimaryId = -1;
    bool m_savedPrimaryHandles = false;

    int m_lastMouseX = 0, m_lastMouseY = 0;
    int m_bandStartX = 0, m_bandStartY = 0;
    int m_bandX = 0, m_bandY = 0, m_bandWidth = 0, m_bandHeight = 0;
    bool m_rubberBand = false;
    bool m_moving = false;
    bool m_resizing = false;
    int m_lastDragX = -1, m_lastDragY = -1;
    bool m_geometryChanged = false;
    int m_cursorId = 1;

    int m_logicalPageCount = 0;
    HotSpot* m_primary = nullptr;
    BackChannelReader m_reader;
    int m_parseDepth = 0;

    bool m_showAnchors = false;
    bool m_diagnostics = false;

    wxArrayString m_reconcileNames;
    std::vector<int> m_reconcilePages;

    int m_currentPage = 0;
    wxWindow* m_canvas = nullptr;
    unsigned m_cycleSerial = 0;  // counts cycle ends
};
