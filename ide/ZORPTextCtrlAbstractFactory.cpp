/*
 * Picks the factory that builds a text control: the configuration is read again at each creation,
 * so a changed setting takes effect with the next control, and the arguments go on unchanged to
 * the chosen factory.
 */
#include "ZORPTextCtrlAbstractFactory.h"

#include "ZORPTextCtrlFactory.h"
#include "ZORPTextCtrlFactory_MSW.h"

#include <wx/config.h>

#include <cstdlib>

const wxString ZORPTextCtrlConfigKey = "zorptext";

bool ZORPTextCtrlAbstractFactory::SelectsOwnControl(bool found, const wxString& value) {
    if (!found) return false;
    std::string s(value.utf8_str());
    // Parsing stops at the first character that is no digit: "12x" reads as 12 and selects the own
    // control, while "yes" or an empty value reads as 0 and does not.
    return std::strtol(s.c_str(), nullptr, 10) != 0;
}

ZORPTextCtrl* ZORPTextCtrlAbstractFactory::Create(ZORPTextCtrlEventHandler* handler, TraceLog* trace,
                                                  HelpController* help, wxConfigBase* config, wxWindow* parent,
                                                  int id, const wxString& value, const wxPoint& pos,
                                                  const wxSize& size, long style) {
    wxString setting;
    // A null configuration counts as a missing key.
    bool found = config && config->Read(ZORPTextCtrlConfigKey, &setting);
    ZORPTextCtrlFactory_QRN own;
    if (SelectsOwnControl(found, setting))
        return own.Create(handler, trace, help, config, parent, id, value, pos, size, style);
    ZORPTextCtrlFactory_MSW native;
    return native.Create(handler, trace, help, config, parent, id, value, pos, size, style);
}
