#include "ModalAnswerer.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/msgdlg.h>

namespace zorptest {

ModalAnswerer& ModalAnswerer::Get() {
    static ModalAnswerer* answerer = [] {
        auto* a = new ModalAnswerer;
        a->Register();
        return a;
    }();
    return *answerer;
}

void ModalAnswerer::Expect(int answer) {
    m_handlers.push_back([answer](wxDialog*) { return answer; });
}

void ModalAnswerer::Expect(Handler handler) { m_handlers.push_back(std::move(handler)); }

void ModalAnswerer::Reset() {
    m_handlers.clear();
    m_seen.clear();
}

int ModalAnswerer::Enter(wxDialog* dialog) {
    DialogSeen seen;
    seen.title = dialog->GetTitle();
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
        seen.message = box->GetMessage();
        if (!box->GetExtendedMessage().empty()) seen.message += "\n" + box->GetExtendedMessage();
    }
    m_seen.push_back(seen);
    if (m_handlers.empty()) {
        ADD_FAILURE() << "unexpected dialog \"" << seen.title.utf8_str().data() << "\": "
                      << seen.message.utf8_str().data();
        return wxID_CANCEL;
    }
    Handler handler = std::move(m_handlers.front());
    m_handlers.pop_front();
    int answer = handler(dialog);
    return answer == wxID_NONE ? wxID_CANCEL : answer;
}

void ModalAnswerer::Exit(wxDialog*) {}

void Yield() {
    for (int i = 0; i < 100 && wxTheApp && wxTheApp->Pending(); ++i) wxTheApp->Dispatch();
    if (wxTheApp) wxTheApp->ProcessIdle();
}

}  // namespace zorptest
