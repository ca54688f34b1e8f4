// The factory of the own source text control.
#pragma once

#include "ui/ZORPTextCtrl.h"

class ZORPTextCtrlFactory_QRN : public ZORPTextCtrlFactory {
public:
    ZORPTextCtrlFactory_QRN() = default;
    ZORPTextCtrlFactory_QRN(const ZORPTextCtrlFactory_QRN&) = default;
    // id, pos, size and style are not used: the view takes the place the
    // parent's layout gives it. Null when the control cannot be made.
    ZORPTextCtrl* Create(ZORPTextCtrlEventHandler* handler, TraceLog* trace, HelpController* help,
                         wxConfigBase* config, wxWindow* parent, int id, const wxString& value, const wxPoint& pos,
                         const wxSize& size, long style) override;
};
