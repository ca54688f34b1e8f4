// Interpreter commands of the preview. Each page, orientation, media or zoom
// command runs on its own detached worker thread so that the window stays
// live while the service renders; only one command runs at a time and a
// request made meanwhile is dropped.
//
// The slot is claimed on the calling (GUI) thread before the worker starts and
// released by the worker when the service returns, so two quick requests can
// never start two commands. The worker touches nothing but the service and
// the process-wide state below: a preview destroyed meanwhile is never called.
#pragma once

#include <wx/thread.h>

class ZORPServiceInterface;

enum CPSICommand {
    CPSI_FIRST_PAGE = 0,
    CPSI_PREVIOUS_PAGE = 1,
    CPSI_NEXT_PAGE = 2,
    CPSI_LAST_PAGE = 3,
    CPSI_GOTO_PAGE = 4,
    CPSI_PORTRAIT = 5,
    CPSI_LANDSCAPE = 6,
    CPSI_SET_MEDIA_SIZE = 7,
    CPSI_SET_ZOOM = 8
};

class CPSIThread : public wxThread {
public:
    CPSIThread(ZORPServiceInterface* service, int command, int page, int width, int height, double zoom, int x,
               int y);

protected:
    ExitCode Entry() override;

private:
    ZORPServiceInterface* m_service;
    int m_command;
    int m_page;
    int m_width;
    int m_height;
    double m_zoom;
    int m_x;
    int m_y;
};

// Starts the command on a new worker when none is running; returns false when
// the request was dropped (a command runs, no service, no thread).
bool StartCPSIThread(ZORPServiceInterface* service, int command, int page, int width, int height, double zoom,
                     int x, int y);

// Process-wide state shared by every preview.
int GetRunningCPSICommands();
// Waits up to `milliseconds` for the running command to end; true when none runs.
// The owner of a service calls it before deleting the service.
bool WaitForCPSICommands(long milliseconds);
// The scroll target of the last command that had one; false when none is
// pending. Taking it clears it.
bool TakePendingScrollPosition(int* x, int* y);

bool IsInterpreterBusy();
void SetInterpreterBusy(bool busy);
bool IsSystemBusy();
void SetSystemBusy(bool busy);
bool IsViewLockedState();
void SetViewLockedState(bool locked);
