// The page-layout component: lays the elements of the previewed page over it
// as hot spots that the user can select, move, resize and open, and writes
// every edit back into the source through the matched source elements.
#pragma once

#include "SourceElement.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxConfigBase;
class wxDC;
class wxKeyEvent;
class wxMouseEvent;
class wxWindow;
class HelpController;
class LHS;
class TraceLog;

// "7.0".
extern const wxString RHSVersion;

// Call-backs to the IDE.
class RHSEventHandler {
public:
    virtual ~RHSEventHandler() = default;
    // The source was changed: render again and start a new cycle.
    virtual void NotifyCycleRestartRequired(bool previousHotSpotsValid) = 0;
    // The number of logical pages found on the sheet.
    virtual void NotifyNumberLogicalPages(int count) = 0;
    // The user tried to select elements of two logical pages at once.
    virtual void NotifyInvalidSelection() = 0;
    // The resources must be marked for the next run before the restart.
    virtual void NotifyResourceMarkRequired() = 0;
};

class RHS {
public:
    virtual ~RHS() = default;

    virtual void NotifyCycleStart(const wxString& resourceName, const wxString& backChannel, double pageWidth,
                                  double pageHeight, int sheetTurned, double zoom, int currentPage) = 0;
    virtual void HandleMouseEvent(wxMouseEvent& event, wxWindow* canvas) = 0;
    virtual void HandleKeyEvent(wxKeyEvent& event, wxWindow* canvas) = 0;
    virtual void HandlePaintEvent(wxDC* dc) = 0;
    // 0 left, 1 right, 2 top, 3 bottom, 4 vertical centre, 5 horizontal centre.
    virtual void HandleVTBCommand(int command) = 0;
    // True when at least one selected element was asked to change.
    virtual bool DoSyncFontAndGraphicProps(ZORP_SYNC_PROPS_TYPE kind) = 0;
    // Re-selects the hot spots saved by the last restart request; the number of saved ids.
    virtual int RestoreSelection() = 0;
    virtual void NotifyCycleEnd() = 0;
    virtual void NotifyShowPSSegmentAnchors(bool show) = 0;

protected:
    // The window arguments are accepted and not used.
    RHS(wxWindow* parent = nullptr, int id = -1, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = 0);
};

class RHSFactory {
public:
    virtual ~RHSFactory() = default;
    // A new component the caller owns.
    virtual RHS* Create(LHS* lhs, RHSEventHandler* handler, TraceLog* trace, HelpController* help,
                        wxConfigBase* config, wxWindow* parent, int id = -1,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = 0);
};
