// The system's own source text control inside a command dialog.
#pragma once

#include <wx/string.h>

#include <memory>

class EditRequest;
class wxWindow;
class ZORPTextCtrl;
class ZORPTextCtrlEventHandler;

// Made through ZORPTextCtrlFactory_QRN with the request's trace log, help
// controller and configuration, id 6399 and an empty text. When it cannot be
// made the user is told and the result is null: the caller opens no dialog.
std::unique_ptr<ZORPTextCtrl> CreateSourceEditor(EditRequest& request, ZORPTextCtrlEventHandler* handler,
                                                 wxWindow* parent, long style);
