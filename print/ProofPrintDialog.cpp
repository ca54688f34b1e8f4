/*
 * Lets the user pick a printer, a page range and extra resources, then prints them. The
 * constructor splits the job list into the main item and its resources, fills the controls and
 * asks PrintPIP for the printers. OnOK turns the page choice into a PostScript prefix in the
 * shared ProofPrint() settings and calls the resource management once for the main item and once
 * per selected resource. The printer and filter choices live in those settings, so they carry over
 * to the next dialog.
 */
#include "ProofPrintDialog.h"

#include "ui/CancelOnEscape.h"
#include "ui/HelpController.h"
#include "PrintPIP.h"
#include "ProofPrintState.h"
#include "trace/TraceLog.h"
#include "ZORP_ResourceManagement.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/valtext.h>

#include <algorithm>
#include <cstdlib>

namespace {

// The strings the From and To fields are bound to.
wxString& FromText() {
    // Static because the text validators keep a pointer to the string. The value therefore
    // outlives a dialog, and the constructor resets it.
    static wxString text = "1";
    return text;
}
wxString& ToText() {
    static wxString text;
    return text;
}

// Empty text or text that does not begin with a number gives 0, which OnOK raises to page 1.
int ToInt(const wxString& text) { return std::atoi(text.utf8_str().data()); }

}  // namespace

MyTextWindow::MyTextWindow(wxWindow* parent, wxWindowID id, const wxString& value, int x, int y, int width,
                           int height, long style, const wxValidator& validator)
    : wxTextCtrl(parent, id, value, wxPoint(x, y), wxSize(width, height), style, validator), m_id(id) {}

// Builds the controls first, fills the printer list once the layout is fitted, and binds the
// handlers last.
ProofPrintDialog::ProofPrintDialog(wxWindow* parent, TraceLog* log, HelpController* help,
                                   const wxString& interpreterFolder, const wxString& resourceFolder,
                                   const wxString& printJob)
    : wxDialog(parent, wxID_ANY, wxString(), wxPoint(50, 50), wxDefaultSize, wxCAPTION),
      m_log(log),
      m_help(help),
      m_interpreterFolder(interpreterFolder),
      m_resourceFolder(resourceFolder),
      m_printJob(printJob) {
    MethodTrace mt(log, TRACE_METHOD, "ProofPrintDialog::ProofPrintDialog()");
    ProofPrintSettings& s = ProofPrint();
    // Laid out by sizers at the controls' natural sizes: the toolkit's check
    // boxes, fields and combo boxes are taller than fixed offsets allow for.
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* printerRow = new wxBoxSizer(wxHORIZONTAL);
    printerRow->Add(new wxStaticText(this, wxID_ANY, _("Printer:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    // Read-only combo boxes get their natural height (the drop-down list
    // sizes itself); a list-sized height would cover the controls below.
    m_printers = new wxComboBox(this, ID_PRINTERS, wxString(), wxDefaultPosition, wxSize(390, -1), 0, nullptr,
                                wxCB_DROPDOWN | wxCB_READONLY | wxCB_SORT);
    printerRow->Add(m_printers, 1, wxALIGN_CENTER_VERTICAL);
    top->Add(printerRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 20);

    m_noMis = new wxCheckBox(this, ID_NO_MIS, _("Don't send 'mis' resources (ps, eps)"));
    m_noMis->SetValue(s.dontSendMis);
    m_noImg = new wxCheckBox(this, ID_NO_IMG, _("Don't send 'img' resources (tiff, jpeg)"));
    m_noImg->SetValue(s.dontSendImg);
    top->Add(m_noMis, 0, wxLEFT | wxRIGHT | wxTOP, 20);
    top->Add(m_noImg, 0, wxLEFT | wxRIGHT | wxTOP, 20);
    top->AddSpacer(6);

    auto* range = new wxStaticBoxSizer(wxVERTICAL, this, _("Page Range"));
    wxWindow* rangeBox = range->GetStaticBox();
    m_allPages = new wxCheckBox(rangeBox, ID_ALL_PAGES, _("All Pages"));
    m_currentPageBox = new wxCheckBox(rangeBox, ID_CURRENT_PAGE, _("Current Page"));
    m_selectedPages = new wxCheckBox(rangeBox, ID_SELECTED_PAGES, _("Selected Pages"));
    // The starting choice is the current page, which is why the From and To fields are disabled
    // once they exist.
    m_currentPageBox->SetValue(true);
    for (wxCheckBox* box : {m_allPages, m_currentPageBox, m_selectedPages}) range->Add(box, 0, wxALL, 4);

    const ProofJobList list(printJob);
    // Done before the fields are created, so that neither shows the range typed into an earlier
    // dialog.
    ToText() = list.pageCount;
    FromText() = "1";
    m_from = new MyTextWindow(rangeBox, ID_FROM, FromText(), -1, -1, -1, -1, 0,
                              wxTextValidator(wxFILTER_DIGITS, &FromText()));
    m_to = new MyTextWindow(rangeBox, ID_TO, ToText(), -1, -1, -1, -1, 0, wxTextValidator(wxFILTER_DIGITS, &ToText()));
    // Wide enough for seven digits in the field's own font.
    const wxSize fieldSize = m_from->GetSizeFromTextSize(m_from->GetTextExtent("0000000").x);
    m_fromLabel = new wxStaticText(rangeBox, ID_RANGE_LABEL, _("From:"));
    m_toLabel = new wxStaticText(rangeBox, ID_RANGE_LABEL, _("To:"));
    auto* fields = new wxBoxSizer(wxHORIZONTAL);
    for (auto [label, field] : {std::make_pair(m_fromLabel, m_from), std::make_pair(m_toLabel, m_to)}) {
        field->SetMinSize(fieldSize);
        fields->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 10);
        fields->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 30);
    }
    range->Add(fields, 0, wxLEFT | wxTOP | wxBOTTOM, 4);
    top->Add(range, 0, wxEXPAND | wxALL, 20);
    // Touches both fields and both labels, so it cannot move above their creation.
    EnableRange(false);

    auto* extra = new wxStaticBoxSizer(wxVERTICAL, this, _("Select resources for additional printout"));
    m_mainType = list.mainType;
    m_mainPath = list.mainPath;
    SetTitle(wxString::Format(_("Proof Print of  %s"), m_mainPath));
    // Kept as text as well as a number: OnOK writes the text straight into the page range.
    m_currentPageText = list.currentPage;
    m_currentPage = ToInt(list.currentPage);
    m_pageCount = ToInt(list.pageCount);
    m_resources = new wxListBox(extra->GetStaticBox(), ID_RESOURCES, wxDefaultPosition, wxSize(380, 130), 0, nullptr,
                                wxLB_MULTIPLE | wxLB_NEEDED_SB, wxDefaultValidator, "Resources List");
    extra->Add(m_resources, 1, wxEXPAND | wxALL, 8);
    m_resources->Bind(wxEVT_LEFT_DOWN, &ProofPrintDialog::OnResourceClick, this);
    top->Add(extra, 1, wxEXPAND | wxLEFT | wxRIGHT, 20);
    // jobResources and m_types are emptied together and then grow in step, so one index fits both.
    s.jobResources.clear();
    m_types.clear();
    for (const wxString& entry : list.entries) {
        s.jobResources.Add(entry);
        const wxString type = EntryType(entry);
        // Types containing "def:" are recorded but get no row, so row numbers and entry indexes
        // can differ. Each row carries its entry index as client data: if the second of three
        // entries is a "def:" one, rows 0 and 1 carry 0 and 2.
        m_types.Add(type);
        if (!type.Contains("def:"))
            m_resources->Append(EntryPath(entry),
                                reinterpret_cast<void*>(static_cast<wxUIntPtr>(s.jobResources.size() - 1)));
    }
    // Added after the loop, so the main font is among the job's resources but is not offered as an
    // extra one.
    if (m_mainType == "fnt") {
        s.jobResources.Add("fnt|" + m_mainPath);
        m_types.Add("fnt");
    }

    top->Add(CreateButtons(), 0, wxALIGN_RIGHT | wxALL, 10);
    top->SetMinSize(520, 530);
    SetSizerAndFit(top);

    // Comes after the fitting, and may show a message box if the print service does not answer.
    ThePrintPIP().ListAvailablePrinters(m_printers, s.selectedPrinter);
    Layout();
    CentreOnScreen();

    // Binds a range of ids: clicks on All Pages arrive here just as long as ID_ALL_PAGES lies
    // between these two. An id added in between would be caught too.
    Bind(wxEVT_CHECKBOX, &ProofPrintDialog::OnPageRange, this, ID_CURRENT_PAGE, ID_SELECTED_PAGES);
    Bind(wxEVT_CHECKBOX, &ProofPrintDialog::OnFilter, this, ID_NO_MIS, ID_NO_IMG);
    Bind(wxEVT_BUTTON, &ProofPrintDialog::OnOK, this, ID_OK);
    Bind(wxEVT_BUTTON, &ProofPrintDialog::OnCancel, this, ID_CANCEL);
    PressCancelOnEscape(*this, ID_CANCEL);
    Bind(wxEVT_BUTTON, &ProofPrintDialog::OnHelp, this, ID_HELP);
}

wxSizer* ProofPrintDialog::CreateButtons() {
    // One width for the three: the widest one's natural width, at least 50.
    const wxString labels[] = {_("OK"), _("Help"), _("Cancel")};
    const int ids[] = {ID_OK, ID_HELP, ID_CANCEL};
    wxButton* buttons[3];
    int widest = 0;
    // The buttons are created in a pass of their own because the common width is not known until
    // the last one has been measured.
    for (int i = 0; i < 3; ++i) {
        buttons[i] = new wxButton(this, ids[i], labels[i]);
        widest = std::max(widest, buttons[i]->GetBestSize().x);
    }
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (int i = 0; i < 3; ++i) {
        buttons[i]->SetMinSize(wxSize(std::max(widest, 50), -1));
        row->Add(buttons[i], 0, i ? wxLEFT : 0, 10);
    }
    row->AddSpacer(12);
    // Enter in the page fields prints, as Escape cancels.
    buttons[0]->SetDefault();
    return row;
}

void ProofPrintDialog::OnResourceClick(wxMouseEvent& event) {
    // GTK's multiple selection keeps only the clicked row unless Ctrl is
    // held: a plain click toggles its row, so that each resource clicked is
    // printed. Clicks with Shift or Ctrl keep the toolkit's meaning.
    const int item = m_resources->HitTest(event.GetPosition());
    // Skip passes the click on to the list box; without it the toolkit would not act on the click
    // at all.
    if (item == wxNOT_FOUND || event.HasAnyModifiers()) {
        event.Skip();
        return;
    }
    if (m_resources->IsSelected(item))
        m_resources->Deselect(item);
    else
        m_resources->SetSelection(item);
    // The plain click was not passed on, so the list has to be given the focus here.
    m_resources->SetFocus();
}

void ProofPrintDialog::EnableRange(bool enable) {
    m_from->Enable(enable);
    m_to->Enable(enable);
    m_fromLabel->Enable(enable);
    m_toLabel->Enable(enable);
}

// Makes the three check boxes exclude each other, yet lets the ticked one be cleared. With none
// ticked, OnOK leaves out the main item and prints just the selected resources.
void ProofPrintDialog::OnPageRange(wxCommandEvent& event) {
    wxCheckBox* boxes[] = {m_currentPageBox, m_allPages, m_selectedPages};
    wxCheckBox* clicked = wxDynamicCast(event.GetEventObject(), wxCheckBox);
    // An event that carries no check box as its source is resolved through its id instead.
    if (!clicked) clicked = wxDynamicCast(FindWindow(event.GetId()), wxCheckBox);
    if (!clicked) return;
    if (clicked->GetValue()) {
        // SetValue sends no check box event, so clearing the others does not call this handler
        // again.
        for (wxCheckBox* box : boxes)
            if (box != clicked) box->SetValue(false);
        EnableRange(clicked == m_selectedPages);
        if (clicked == m_selectedPages) m_from->SetFocus();
    } else if (clicked == m_selectedPages) {
        EnableRange(false);
    }
}

// Stores the choice at the click, not at OK, so it stays in the shared settings even if the dialog
// is cancelled.
void ProofPrintDialog::OnFilter(wxCommandEvent& event) {
    ProofPrintSettings& s = ProofPrint();
    if (event.GetId() == ID_NO_MIS)
        s.dontSendMis = m_noMis->GetValue();
    else
        s.dontSendImg = m_noImg->GetValue();
}

void ProofPrintDialog::OnHelp(wxCommandEvent&) {
    // Changes the working directory of the whole process, and is skipped when no folder was
    // configured.
    if (!m_interpreterFolder.empty()) wxSetWorkingDirectory(m_interpreterFolder);
    if (m_help) m_help->SearchUsersGuide("Proof Print");
}

void ProofPrintDialog::OnCancel(wxCommandEvent&) { Finish(wxID_CANCEL); }

// Both OK and Cancel end here; EndModal may be called just for a dialog that is running modally.
void ProofPrintDialog::Finish(int code) {
    // A dialog answered without being shown (tests) only takes the result.
    if (IsModal())
        EndModal(code);
    else
        SetReturnCode(code);
}

void ProofPrintDialog::OnOK(wxCommandEvent&) {
    MethodTrace mt(m_log, TRACE_METHOD, "ProofPrintDialog::OnOK()");
    // Shows the busy cursor until this method returns, which covers the printing below.
    wxBusyCursor busy;
    ProofPrintSettings& s = ProofPrint();
    s.selectedPrinter = m_printers->GetStringSelection();
    // Returning without Finish keeps the dialog open, so a printer can still be chosen.
    if (s.selectedPrinter.empty()) {
        wxMessageDialog box(this, _("Please either select a printer or press Cancel."),
                            _("Moro Designer Printing Information"), wxOK);
        box.ShowModal();
        return;
    }
    // The prefix outlives the dialog, so one left by an earlier job must go; for All Pages it
    // stays empty.
    s.jobPrefix.clear();
    if (m_currentPageBox->GetValue()) {
        // A range of one page: for page 7 the second line reads "7 7 PAGERANGE".
        s.jobPrefix = "[/PageRange 2] SETPARAMS\n" + m_currentPageText + " " + m_currentPageText + " PAGERANGE\n";
    } else if (m_selectedPages->GetValue()) {
        // Read from the fields themselves, so the strings bound to the validators need not be up
        // to date.
        int from = ToInt(m_from->GetValue());
        int to = ToInt(m_to->GetValue());
        from = std::min(std::max(from, 1), m_pageCount);
        to = std::min(std::max(to, 1), m_pageCount);
        // Each end is first brought into 1 to m_pageCount and the two are then put in order: with
        // 12 pages, From 15 and To 3 become 12 and 3, and the job prints 3 to 12.
        if (from > to) std::swap(from, to);
        s.jobPrefix = wxString::Format("[/PageRange 2] SETPARAMS\n%d %d PAGERANGE\n", from, to);
        EnableRange(false);
    }
    ZORP_ResourceManagement& resources = TheResourceManagement();
    if (m_allPages->GetValue() || m_currentPageBox->GetValue() || m_selectedPages->GetValue()) {
        // A main item of type "unk" is printed as a job and "fnt" as a single resource; for other
        // types no main item is sent.
        if (m_mainType == "unk")
            resources.PrintZORPjob(s.selectedPrinter, m_mainPath);
        else if (m_mainType == "fnt")
            resources.PrintZORPresource(s.selectedPrinter, m_mainPath, "fnt");
    }
    for (unsigned i = 0; i < m_resources->GetCount(); ++i) {
        if (!m_resources->IsSelected(int(i))) continue;
        // The entry index stored by the constructor, not the row number, finds the type, since
        // "def:" entries have no row. The row's text is the resource path itself.
        const size_t index = static_cast<size_t>(reinterpret_cast<wxUIntPtr>(m_resources->GetClientData(i)));
        if (index < m_types.size()) resources.PrintZORPresource(s.selectedPrinter, m_resources->GetString(i), m_types[index]);
    }
    Finish(wxID_OK);
}
