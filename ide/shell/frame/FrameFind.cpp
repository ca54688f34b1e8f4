// Find in project: the command asks for the text and leaves a request; the
// idle pass runs the search into the result view; a picked result opens its
// resource with the match selected.
#include "Frame.h"

#include "FindInFilesDialog.h"
#include "FindInFilesSearch.h"
#include "ResourceNotebook.h"
#include "text/ZORPByteString.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPResource.h"
#include "ui/ZORPTextCtrl.h"

void Frame::OnFindInFiles(wxCommandEvent&) {
    ViewEnable(0x83);
    wxString initial;
    if (ZORPResource* active = GetActiveTextResource())
        if (ZORPTextCtrl* text = active->GetTextCtrl())
            initial = ZORPBytesToText(text->GetStringSelection(), FindInFilesLineCodePage(text));
    FindInFilesDialog dialog(initial, m_config, this, wxID_ANY, _("Find In Project"), wxDefaultPosition,
                             wxSize(420, 150), wxCAPTION | wxTAB_TRAVERSAL);
    dialog.ShowModal();
    const wxString findText = dialog.GetFindString();
    if (!findText.empty()) m_requests.RequestFind(findText, dialog.GetMatchWholeWord(), dialog.GetMatchCase());
}

void Frame::NotifyFindInFileLookup(const wxString& locator) {
    wxString name;
    long start = 0, end = 0;
    ZORPResource* resource = nullptr;
    if (m_layer && ParseFindInFilesLocator(locator, &name, &start, &end))
        resource = m_layer->GetResourceFromPath(name);
    if (ZORPTextCtrl* text = resource ? resource->GetTextCtrl() : nullptr) {
        if (resource != ZORPIDE().mainResource && m_notebook) m_notebook->SetSelectionByName(name);
        text->SetInsertionPoint(end);
        text->SetSelection(start, end);
        if (wxWindow* window = text->GetWindow()) window->SetFocus();
    }
    ViewEnable(0x83);
}
