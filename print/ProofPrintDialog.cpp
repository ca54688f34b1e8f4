#include "ProofPrintDialog.h"

#include "HelpController.h"
#include "PrintPIP.h"
#include "ProofPrintState.h"
#include "TraceLog.h"
#include "ZORP_ResourceManagement.h"

#include <wx/busyinfo.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/valtext.h>

#include <algorithm>
#include <cstdlib>

namespace {

// The strings the From and To fields are bound to.
wxString& FromText() {
    static wxString text = "1";
    return text;
}
wxString& ToText() {
    static wxString text;
    return text;
}

int ToInt(const wxString& text) { return std::atoi(text.utf8_str().data()); }

}  // namespace

MyTextWindow::MyTextWindow(wxWindow* parent, wxWindowID id, const wxString& value, int x, int y, int width,
                           int height, long style, const wxValidator& validator)
    : wxTextCtrl(parent, id, value, wxPoint(x, y), wxSize(width, height), style, validator), m_id(id) {}

ProofPrintDialog::ProofPrintDialog(wxWindow* parent, TraceLog* log, HelpController* help,
                                   const wxString& interpreterFolder, const wxString& resourceFolder,
                                   const wxString& printJob)
    : wxDialog(parent, wxID_ANY, wxString(), wxPoint(50, 50), wxSize(520, 530), wxCAPTION),
      m_log(log),
      m_help(help),
      m_interpreterFolder(interpreterFolder),
      m_resourceFolder(resourceFolder),
      m_printJob(printJob) {
    MethodTrace mt(log, TRACE_METHOD, "ProofPrintDialog::ProofPrintDialog()");
    ProofPrintSettings& s = ProofPrint();
    SetClientSize(520, 530);
    CreateButtons();
    new wxStaticText(this, wxID_ANY, _("Printer:"), wxPoint(10, 22), wxSize(140, -1));
    m_noMis = new wxCheckBox(this, ID_NO_MIS, _("Don't send 'mis' resources (ps, eps)"), wxPoint(90, 72),
                             wxSize(330, 29));
    m_noMis->SetValue(s.dontSendMis);
    m_noImg = new wxCheckBox(this, ID_NO_IMG, _("Don't send 'img' resources (tiff, jpeg)"), wxPoint(90, 94),
                             wxSize(330, 29));
    m_noImg->SetValue(s.dontSendImg);
    new wxStaticBox(this, wxID_ANY, _("Page Range"), wxPoint(70, 130), wxSize(420, 130));
    m_allPages = new wxCheckBox(this, ID_ALL_PAGES, _("All Pages"), wxPoint(90, 150), wxSize(300, 29));
    m_currentPageBox = new wxCheckBox(this, ID_CURRENT_PAGE, _("Current Page"), wxPoint(90, 172), wxSize(300, 29));
    m_selectedPages = new wxCheckBox(this, ID_SELECTED_PAGES, _("Selected Pages"), wxPoint(90, 194), wxSize(300, 29));
    m_currentPageBox->SetValue(true);

    const ProofJobList list(printJob);
    ToText() = list.pageCount;
    FromText() = "1";
    m_from = new MyTextWindow(this, ID_FROM, FromText(), 150, 225, 60, 23, 0,
                              wxTextValidator(wxFILTER_DIGITS, &FromText()));
    m_to = new MyTextWindow(this, ID_TO, ToText(), 320, 225, 60, 23, 0, wxTextValidator(wxFILTER_DIGITS, &ToText()));
    m_fromLabel = new wxStaticText(this, ID_RANGE_LABEL, _("From:"));
    m_toLabel = new wxStaticText(this, ID_RANGE_LABEL, _("To:"));
    for (auto [label, field] : {std::make_pair(m_fromLabel, m_from), std::make_pair(m_toLabel, m_to)}) {
        const wxSize size = label->GetBestSize();
        const wxRect at = field->GetRect();
        label->SetSize(at.x - 10 - size.x, at.y + (at.height - size.y) / 2, size.x, size.y);
    }
    EnableRange(false);

    new wxStaticBox(this, wxID_ANY, _("Select resources for additional printout"), wxPoint(70, 270),
                    wxSize(420, 175));
    m_mainType = list.mainType;
    m_mainPath = list.mainPath;
    SetTitle(wxString::Format(_("Proof Print of  %s"), m_mainPath));
    m_currentPageText = list.currentPage;
    m_currentPage = ToInt(list.currentPage);
    m_pageCount = ToInt(list.pageCount);
    m_resources = new wxListBox(this, ID_RESOURCES, wxPoint(90, 297), wxSize(380, 130), 0, nullptr,
                                wxLB_MULTIPLE | wxLB_NEEDED_SB, wxDefaultValidator, "Resources List");
    s.jobResources.clear();
    m_types.clear();
    for (const wxString& entry : list.entries) {
        s.jobResources.Add(entry);
        const wxString type = EntryType(entry);
        m_types.Add(type);
        if (!type.Contains("def:"))
            m_resources->Append(EntryPath(entry),
                                reinterpret_cast<void*>(static_cast<wxUIntPtr>(s.jobResources.size() - 1)));
    }
    if (m_mainType == "fnt") {
        s.jobResources.Add("fnt|" + m_mainPath);
        m_types.Add("fnt");
    }

    m_printers = new wxComboBox(this, ID_PRINTERS, wxString(), wxPoint(90, 20), wxSize(390, 275), 0, nullptr,
                                wxCB_DROPDOWN | wxCB_READONLY | wxCB_SORT);
    {
        wxBusyInfo busy(_("Finding Installed Printers, please wait..."), this);
        ThePrintPIP().ListAvailablePrinters(m_printers, s.selectedPrinter);
    }
    Layout();
    CentreOnScreen();

    Bind(wxEVT_CHECKBOX, &ProofPrintDialog::OnPageRange, this, ID_CURRENT_PAGE, ID_SELECTED_PAGES);
    Bind(wxEVT_CHECKBOX, &ProofPrintDialog::OnFilter, this, ID_NO_MIS, ID_NO_IMG);
    Bind(wxEVT_BUTTON, &ProofPrintDialog::OnOK, this, ID_OK);
    Bind(wxEVT_BUTTON, &ProofPrintDialog::OnCancel, this, ID_CANCEL);
    Bind(wxEVT_BUTTON, &ProofPrintDialog::OnHelp, this, ID_HELP);
}

void ProofPrintDialog::CreateButtons() {
    const wxString labels[] = {_("OK"), _("Help"), _("Cancel")};
    const int ids[] = {ID_OK, ID_HELP, ID_CANCEL};
    wxButton* buttons[3];
    int widest = 0;
    for (int i = 0; i < 3; ++i) {
        buttons[i] = new wxButton(this, ids[i], labels[i]);
        widest = std::max(widest, GetTextExtent(labels[i]).x);
    }
    const int width = widest > 40 ? widest + 10 : 50;
    const wxSize client = GetClientSize();
    int right = client.x - 22;
    for (int i = 2; i >= 0; --i) {
        const int height = buttons[i]->GetBestSize().y;
        buttons[i]->SetSize(right - width, client.y - 10 - height, width, height);
        right -= width + 10;
    }
}

void ProofPrintDialog::EnableRange(bool enable) {
    m_from->Enable(enable);
    m_to->Enable(enable);
    m_fromLabel->Enable(enable);
    m_toLabel->Enable(enable);
}

void ProofPrintDialog::OnPageRange(wxCommandEvent& event) {
    wxCheckBox* boxes[] = {m_currentPageBox, m_allPages, m_selectedPages};
    wxCheckBox* clicked = wxDynamicCast(event.GetEventObject(), wxCheckBox);
    if (!clicked) clicked = wxDynamicCast(FindWindow(event.GetId()), wxCheckBox);
    if (!clicked) return;
    if (clicked->GetValue()) {
        for (wxCheckBox* box : boxes)
            if (box != clicked) box->SetValue(false);
        EnableRange(clicked == m_selectedPages);
        if (clicked == m_selectedPages) m_from->SetFocus();
    } else if (clicked == m_selectedPages) {
        EnableRange(false);
    }
}

void ProofPrintDialog::OnFilter(wxCommandEvent& event) {
    ProofPrintSettings& s = ProofPrint();
    if (event.GetId() == ID_NO_MIS)
        s.dontSendMis = m_noMis->GetValue();
    else
        s.dontSendImg = m_noImg->GetValue();
}

void ProofPrintDialog::OnHelp(wxCommandEvent&) {
    if (!m_interpreterFolder.empty()) wxSetWorkingDirectory(m_interpreterFolder);
    if (m_help) m_help->SearchUsersGuide("Proof Print");
}

void ProofPrintDialog::OnCancel(wxCommandEvent&) { Finish(wxID_CANCEL); }

void ProofPrintDialog::Finish(int code) {
    // A dialog answered without being shown (tests) only takes the result.
    if (IsModal())
        EndModal(code);
    else
        SetReturnCode(code);
}

void ProofPrintDialog::OnOK(wxCommandEvent&) {
    MethodTrace mt(m_log, TRACE_METHOD, "ProofPrintDialog::OnOK()");
    wxBusyCursor busy;
    ProofPrintSettings& s = ProofPrint();
    s.selectedPrinter = m_printers->GetStringSelection();
    if (s.selectedPrinter.empty()) {
        wxMessageDialog box(this, _("Please either select a printer or press Cancel."),
                            _("Moro Designer Printing Information"), wxOK);
        box.ShowModal();
        return;
    }
    s.jobPrefix.clear();
    if (m_currentPageBox->GetValue()) {
        s.jobPrefix = "[/PageRange 2] SETPARAMS\n" + m_currentPageText + " " + m_currentPageText + " PAGERANGE\n";
    } else if (m_selectedPages->GetValue()) {
        int from = ToInt(m_from->GetValue());
        int to = ToInt(m_to->GetValue());
        from = std::min(std::max(from, 1), m_pageCount);
        to = std::min(std::max(to, 1), m_pageCount);
        if (from > to) std::swap(from, to);
        s.jobPrefix = wxString::Format("[/PageRange 2] SETPARAMS\n%d %d PAGERANGE\n", from, to);
        EnableRange(false);
    }
    ZORP_ResourceManagement& resources = TheResourceManagement();
    if (m_allPages->GetValue() || m_currentPageBox->GetValue() || m_selectedPages->GetValue()) {
        if (m_mainType == "unk")
            resources.PrintZORPjob(s.selectedPrinter, m_mainPath);
        else if (m_mainType == "fnt")
            resources.PrintZORPresource(s.selectedPrinter, m_mainPath, "fnt");
    }
    for (unsigned i = 0; i < m_resources->GetCount(); ++i) {
        if (!m_resources->IsSelected(int(i))) continue;
        const size_t index = static_cast<size_t>(reinterpret_cast<wxUIntPtr>(m_resources->GetClientData(i)));
        if (index < m_types.size()) resources.PrintZORPresource(s.selectedPrinter, m_resources->GetString(i), m_types[index]);
    }
    Finish(wxID_OK);
}
