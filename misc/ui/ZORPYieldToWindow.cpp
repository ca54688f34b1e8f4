/*
 * Runs YieldFor on the active event loop, testing the thread first so that off the main thread
 * nothing else is touched.
 */
#include "ZORPYieldToWindow.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/thread.h>

void ZORPYieldToWindow(long eventCategories) {
    if (!wxThread::IsMain()) return;
    wxAppConsole* app = wxAppConsole::GetInstance();
    if (!app || !app->IsGUI()) return;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (!loop || loop->IsYielding()) return;
    loop->YieldFor(eventCategories);
}
