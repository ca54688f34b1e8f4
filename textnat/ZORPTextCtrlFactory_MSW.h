// The factory of the native source text control.
#pragma once

#include "ui/ZORPTextCtrl.h"

class ZORPTextCtrlFactory_MSW : public ZORPTextCtrlFactory {
public:
    // Null when the control cannot be made.
    ZORPTextCtrl* Create(ZORPTextCtrlEventHandler* handler, TraceLog* trace, HelpController* help,
                         wxConfigBase* config, wxWindow* parent, int id, const wxString& value, const wxPoint& pos,
                         const wxSize& size, long style) override;
};
