/*
 * Sits in the toolkit's global event filters from construction to destruction, and ends the
 * processing of size events that IsSizeOfNothing recognises before a handler sees them.
 */
#include "FramingSizeFilter.h"

#include <wx/toplevel.h>

FramingSizeFilter::FramingSizeFilter() { wxEvtHandler::AddFilter(this); }

FramingSizeFilter::~FramingSizeFilter() { wxEvtHandler::RemoveFilter(this); }

int FramingSizeFilter::FilterEvent(wxEvent& event) { return IsSizeOfNothing(event) ? Event_Processed : Event_Skip; }

bool FramingSizeFilter::IsSizeOfNothing(const wxEvent& event) {
    if (event.GetEventType() != wxEVT_SIZE) return false;
    auto* window = dynamic_cast<wxTopLevelWindow*>(event.GetEventObject());
    if (!window || !window->IsShown()) return false;
    // No window the user can size has a client area this small.
    const wxSize client = window->GetClientSize();
    // One thin side is enough: 300 x 2 is dropped, 3 x 3 passes.
    return client.x <= 2 || client.y <= 2;
}
