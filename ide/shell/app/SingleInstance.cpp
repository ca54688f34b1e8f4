#include "SingleInstance.h"

#include "Frame.h"
#include "IDEServices.h"

#include "ZORPPsprintf.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

const char ZORPIDEServiceName[] = "ZORP_IDE";
const char ZORPIDEInstanceName[] = "TESK2_INSTANCE_MUTEX";

namespace {
const char kTopic[] = "AssocSupport";
}

ZORPIpcConnection* IDEService::OnAcceptConnection(const wxString& topic) {
    if (topic != kTopic) return nullptr;
    return new IDEServiceConnection;
}

bool IDEServiceConnection::OnExecute(const wxString&, const std::string& data) {
    const std::string text(data.c_str());  // up to the terminating zero
    const wxString path = wxString::FromUTF8(text.data(), text.size());
    ZORPIDEState& ide = ZORPIDE();
    Frame* frame = dynamic_cast<Frame*>(ide.frame);
    if (!ide.app || IDEApp().IsBusy() || !frame || path.empty()) return false;
    // Said plainly, and the open job stays.
    if (!wxFileExists(path)) {
        wxString message;
        psprintf(message, _("The file '%s' was not found"), path);
        wxMessageDialog dialog(frame, message, _("Could Not Open File"), wxOK | wxICON_WARNING);
        dialog.ShowModal();
        return false;
    }
    if (frame->HandleDirtyFiles(true) == 16) return false;
    frame->OpenJob(path, "unk");
    return true;
}

void HandOverToFirstInstance(const wxString& path) {
    wxLogNull noLog;
    static ZORPIpcClient* client = new ZORPIpcClient;  // the process ends right after
    ZORPIpcConnection* connection = client->MakeConnection(wxGetHostName(), ZORPIDEServiceName, kTopic);
    if (!connection) {
        wxMessageDialog dialog(nullptr, _("Failed to make connection to initial instance."), _("DDE Client Error"),
                               wxOK | wxCENTRE);
        dialog.ShowModal();
        return;
    }
    // The first instance works in another folder: a relative path is ours.
    wxFileName absolute(path);
    if (!path.empty()) absolute.MakeAbsolute();
    connection->Execute(absolute.GetFullPath());
}
