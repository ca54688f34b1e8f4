#include "SingleInstance.h"

#include "App.h"
#include "Frame.h"
#include "IDEServices.h"

#include "text/ZORPElide.h"
#include "text/ZORPPsprintf.h"

#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <climits>
#include <cstring>

const char ZORPIDEServiceName[] = "ZORP_IDE";
const char ZORPIDEInstanceName[] = "TESK2_INSTANCE_MUTEX";

namespace {
const char kTopic[] = "AssocSupport";
}

namespace {

class ModalWaitTimer : public wxTimer {
public:
    explicit ModalWaitTimer(std::function<void()> tick) : m_tick(std::move(tick)) {}
    void Notify() override { m_tick(); }

private:
    std::function<void()> m_tick;
};

// The open of a handed-over path, after the unsaved-changes question.
bool OpenHandedOver(Frame* frame, const wxString& path) {
    if (frame->HandleDirtyFiles(true) == 16) return false;
    frame->OpenJob(path, "unk");
    return true;
}

}  // namespace

ZORPIpcConnection* IDEService::OnAcceptConnection(const wxString& topic) {
    if (topic != kTopic) return nullptr;
    return new IDEServiceConnection(this);
}

void IDEService::OpenAfterModalDialogs(const wxString& path) {
    m_waiting = path;  // the last one handed over wins
    if (!m_wait) m_wait.reset(new ModalWaitTimer([this] { OpenWaitingPath(); }));
    if (!m_wait->IsRunning()) m_wait->Start(100);
}

void IDEService::OpenWaitingPath() {
    Frame* frame = dynamic_cast<Frame*>(ZORPIDE().frame);
    if (IsModalDialogShown() || (frame && (IDEApp().IsBusy() || frame->IsOpening()))) return;
    m_wait->Stop();
    const wxString path = m_waiting;
    m_waiting.clear();
    if (frame) OpenHandedOver(frame, path);
}

bool IDEServiceConnection::OnExecute(const wxString&, const std::string& data) {
    const std::string text(data.c_str());  // up to the terminating zero
    // No file has a longer path: anything longer is refused unread.
    if (text.size() >= PATH_MAX) return false;
    const wxString path = wxString::FromUTF8(text.data(), text.size());
    ZORPIDEState& ide = ZORPIDE();
    // The main window is on screen but still being built: the path waits for
    // it, as a job named on the command line does.
    App* app = dynamic_cast<App*>(ide.app);
    if (app && app->GetFrame() && !app->IsStartupComplete() && !path.empty()) {
        app->GetFrame()->SetPendingOpenRequest(path);
        return true;
    }
    Frame* frame = dynamic_cast<Frame*>(ide.frame);
    if (!ide.app || IDEApp().IsBusy() || !frame || path.empty()) return false;
    // Said plainly, and the open job stays.
    if (!wxFileExists(path)) {
        wxString message;
        psprintf(message, _("The file '%s' was not found"), ZORPElideMiddle(path));
        wxMessageDialog dialog(frame, message, _("Could Not Open File"), wxOK | wxICON_WARNING);
        dialog.ShowModal();
        return false;
    }
    if (IsModalDialogShown() && m_service) {
        m_service->OpenAfterModalDialogs(path);
        return true;
    }
    return OpenHandedOver(frame, path);
}

bool IsModalDialogShown() {
    for (wxWindow* window : wxTopLevelWindows) {
        const auto* dialog = dynamic_cast<const wxDialog*>(window);
        if (dialog && dialog->IsModal()) return true;
    }
    return false;
}

HandOver HandOverToFirstInstance(const wxString& path, const std::function<bool()>& firstRuns, int waitMs) {
    wxLogNull noLog;
    static ZORPIpcClient* client = new ZORPIpcClient;  // the process ends right after
    // A first instance that is closing no longer serves but still holds the
    // instance lock: wait a moment for it to go.
    const wxLongLong deadline = wxGetLocalTimeMillis() + waitMs;
    ZORPIpcConnection* connection = nullptr;
    for (;;) {
        connection = client->MakeConnection(wxGetHostName(), ZORPIDEServiceName, kTopic);
        if (connection) break;
        if (firstRuns && !firstRuns()) return HandOver::FirstGone;
        if (wxGetLocalTimeMillis() >= deadline) {
            wxMessageDialog dialog(nullptr, _("Failed to make connection to initial instance."),
                                   _("DDE Client Error"), wxOK | wxCENTRE);
            dialog.ShowModal();
            return HandOver::Failed;
        }
        wxMilliSleep(100);
    }
    if (path.empty()) return HandOver::Done;
    // The first instance works in another folder: a relative path is ours.
    wxFileName absolute(path);
    absolute.MakeAbsolute();
    const wxString full = absolute.GetFullPath();
    // The first instance refuses what no file name can be.
    if (strlen(full.utf8_str()) >= PATH_MAX) return HandOver::Done;
    connection->Execute(full);
    return HandOver::Done;
}
