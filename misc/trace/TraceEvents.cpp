// The traces of the toolkit's GUI events: apart from the trace log itself,
// which programs without the GUI toolkit (the interpreter host) use too.
#include "TraceLog.h"

#include <wx/event.h>

namespace {

wxString DescribeMouse(wxMouseEvent& event) {
    // The chain names button events; the separate tests after it replace that name for motion and
    // for entering or leaving the window.
    wxString action = "unknown";
    if (event.LeftDown()) action = "LeftDown";
    else if (event.MiddleDown()) action = "MiddleDown";
    else if (event.RightDown()) action = "RightDown";
    else if (event.LeftUp()) action = "LeftUp";
    else if (event.MiddleUp()) action = "MiddleUp";
    else if (event.RightUp()) action = "RightUp";
    else if (event.LeftDClick()) action = "LeftDClick";
    else if (event.MiddleDClick()) action = "MiddleDClick";
    else if (event.RightDClick()) action = "RightDClick";
    if (event.Moving()) action = "Moving";
    if (event.Dragging()) action = "Dragging";
    if (event.Entering()) action = "Entering";
    // Only one modifier is reported and the last test that holds wins, so Ctrl with Shift gives
    // ShiftKeyDown.
    wxString keys = "NoKeyDown";
    if (event.ControlDown()) keys = "CtrlKeyDown";
    if (event.MetaDown()) keys = "MetaKeyDown";
    if (event.AltDown()) keys = "AltKeyDown";
    if (event.ShiftDown()) keys = "ShiftKeyDown";
    // Comes last because it overrides both the action and the modifier found above.
    if (event.Leaving()) {
        action = "Leaving";
        keys = "NoKeyData";
    }
    // A drag with the left button held reads "@(10,20), LMR:100, Dragging, NoKeyDown".
    return zorpfmt::FormatString("@(%d,%d), LMR:%d%d%d, %s, %s",
                                 {event.GetX(), event.GetY(), event.LeftIsDown() ? 1 : 0,
                                  event.MiddleIsDown() ? 1 : 0, event.RightIsDown() ? 1 : 0, action, keys});
}

}  // namespace

MethodTrace::MethodTrace(TraceLog* log, wxMouseEvent& event, const char* name) : m_type(TRACE_MOUSE_EVENT) {
    // IsOn does not look at the type mask; Begin does. With mouse events masked out the text is
    // still built and GetText returns it, but no line is sent.
    if (IsOn(log)) BeginEvent(log, name, DescribeMouse(event));
}

MethodTrace::MethodTrace(TraceLog* log, wxSizeEvent&, const char* name) : m_type(TRACE_SIZE_EVENT) {
    // The event's data is not read; the dots only fill the brackets that BeginEvent adds.
    if (IsOn(log)) BeginEvent(log, name, "...");
}

MethodTrace::MethodTrace(TraceLog* log, wxPaintEvent&, const char* name) : m_type(TRACE_PAINT_EVENT) {
    if (IsOn(log)) BeginEvent(log, name, "...");
}

MethodTrace::MethodTrace(TraceLog* log, wxKeyEvent& event, const char* name) : m_type(TRACE_KEY_EVENT) {
    if (!IsOn(log)) return;
    int code = event.GetKeyCode();
    // The same code is shown as a character and in hexadecimal: 65 gives "A, 41".
    BeginEvent(log, name, zorpfmt::FormatString("%c, %x", {code, code}));
}

MethodTrace::MethodTrace(TraceLog* log, wxEraseEvent&, const char* name) : m_type(TRACE_ERASE_EVENT) {
    if (IsOn(log)) BeginEvent(log, name, "...");
}

// Command events have no type bit of their own and are switched together with TRACE_METHOD.
MethodTrace::MethodTrace(TraceLog* log, wxCommandEvent&, const char* name) : m_type(TRACE_METHOD) {
    if (IsOn(log)) BeginEvent(log, name, "...");
}

// Scroll events share the mouse bit, so masking out mouse events silences them too.
MethodTrace::MethodTrace(TraceLog* log, wxScrollWinEvent& event, const char* name) : m_type(TRACE_MOUSE_EVENT) {
    if (!IsOn(log)) return;
    BeginEvent(log, name, zorpfmt::FormatString("(%d,%d)", {event.GetPosition(), event.GetOrientation()}));
}
