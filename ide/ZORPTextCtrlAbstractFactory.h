// Creates every source text control of the IDE: the own control or the native
// one, chosen by the configuration key "zorptext". Until the native control
// exists both choices give the own control.
#pragma once

#include "ui/ZORPTextCtrl.h"

// Name of the configuration key.
extern const wxString ZORPTextCtrlConfigKey;  // "zorptext"

class ZORPTextCtrlAbstractFactory : public ZORPTextCtrlFactory {
public:
    ZORPTextCtrl* Create(ZORPTextCtrlEventHandler* handler, TraceLog* trace, HelpController* help,
                         wxConfigBase* config, wxWindow* parent, int id, const wxString& value, const wxPoint& pos,
                         const wxSize& size, long style) override;

    // True when the value selects the own control: its leading whole number
    // (blanks and a sign allowed) is not 0. A missing key counts as 0.
    static bool SelectsOwnControl(bool found, const wxString& value);
};
