// The PIF dialog (SETPIF, INDEXPIF): one panel per PIF type below the type
// choice, the page-view groups of /PAGE and /XPAGE, and its validator.
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "MarkingDialogCommon.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "PdfBuilders.h"
#include "PdfCommands.h"
#include "PdfPageViews.h"
#include "PdfPif.h"

namespace {

// Slots: moreFields/moreLabels by row; choices 0 type, 1 /PAGE view,
// 2 /XPAGE view, 3 note type; controls 0 colour, 1 optional box, 2 option
// list; panels by type.
enum {
    // Rows 19 to 23 exist as labels alone, with no field beside them. The four view values are
    // reached by adding 0 to 3 to PageValue or XPageValue, so each of the two blocks must stay
    // consecutive.
    IndexRow = 0,
    PagePage = 1,
    PageValue = 2,  // to 5
    DestName = 6,
    XPageFile = 7,
    XPagePage = 8,
    XPageValue = 9,  // to 12
    XDestFile = 13,
    XDestName = 14,
    FileFile = 15,
    UriRow = 16,
    TitleRow = 17,
    ContentsRow = 18,
    PageDescription = 19,
    XPageDescription = 20,
    NoteTypeLabel = 21,
    ColorLabel = 22,
    OptionLabel = 23,
};
// XPageViewChoice has to follow PageViewChoice directly, since the group number 0 or 1 is added to
// PageViewChoice to find a group's choice.
enum { TypeChoice = 0, PageViewChoice = 1, XPageViewChoice = 2, NoteTypeChoice = 3 };
enum { ColorChoice = 0, OptionalBox = 1, OptionList = 2 };

// Rows of labelled controls inside a titled box that fills a type panel.
class PanelRows {
public:
    // The panel takes over the sizers through SetSizer, so a PanelRows can be a short-lived local
    // whose rows outlast it. Make one per panel: a second would replace the sizer of the first.
    PanelRows(wxWindow* panel, const wxString& title)
        : m_box(new wxStaticBoxSizer(wxVERTICAL, panel, title)), m_grid(new wxFlexGridSizer(2, 6, 8)) {
        m_grid->AddGrowableCol(1);
        m_box->Add(m_grid, 0, wxEXPAND | wxALL, 6);
        auto* top = new wxBoxSizer(wxVERTICAL);
        top->Add(m_box, 1, wxEXPAND);
        panel->SetSizer(top);
    }
    wxWindow* Parent() const { return m_box->GetStaticBox(); }
    // Fills the two-column grid a row at a time, label first, so that the control lands in column
    // 1, the one that grows. A flag of 0 keeps a control at its own width.
    wxStaticText* Add(const wxString& label, wxWindow* control, int flag = wxEXPAND) {
        auto* text = new wxStaticText(Parent(), 6399, label);
        m_grid->Add(text, 0, wxALIGN_CENTER_VERTICAL);
        m_grid->Add(control, 0, flag);
        return text;
    }
    MyTextCtrl* Field(const wxString& value, long style = 0) {
        auto* field = new MyTextCtrl(Parent(), 6399, wxString(), wxDefaultPosition, wxDefaultSize, style, 0);
        field->SetValue(value);
        return field;
    }
    wxStaticBoxSizer* Box() const { return m_box; }

private:
    wxStaticBoxSizer* m_box;
    wxFlexGridSizer* m_grid;
};

// Hands the chosen view, the four labels and fields and the description label to
// ShowPageViewParams, then lays out the panel again. Group 0 lives on panel 1 and group 1 on panel
// 3, as the type order has it.
void ShowPifView(MyDialog* d, int group) {
    MarkingDialogSlots& s = d->m_marking;
    const int first = group == 0 ? PageValue : XPageValue;
    wxStaticText* labels[4];
    wxWindow* fields[4];
    for (int i = 0; i < 4; ++i) {
        labels[i] = s.moreLabels[first + i];
        fields[i] = s.moreFields[first + i];
    }
    ShowPageViewParams(s.choices[PageViewChoice + group]->GetSelection(), labels, fields,
                       s.moreLabels[group == 0 ? PageDescription : XPageDescription]);
    s.panels[group == 0 ? 1 : 3]->Layout();
}

// The panels lie on top of one another, so just the one whose number equals the type selection is
// shown. A selection of -1 hides them and skips the layout.
void OnPIFTypeSelect(MyDialog* d) {
    MarkingDialogSlots& s = d->m_marking;
    const int selection = s.choices[TypeChoice]->GetSelection();
    for (int i = 0; i < PifTypeCount; ++i) s.panels[i]->Show(i == selection);
    if (selection >= 0 && selection < PifTypeCount) s.panels[selection]->Layout();
}

// Disabling leaves the values in place, so they are still read after OK and are there again when
// the box is ticked.
void OnPIFNoteOptionsCheck(MyDialog* d) {
    MarkingDialogSlots& s = d->m_marking;
    const bool on = static_cast<wxCheckBox*>(s.controls[OptionalBox])->GetValue();
    wxWindow* windows[] = {s.moreLabels[NoteTypeLabel], s.choices[NoteTypeChoice], s.moreLabels[ColorLabel],
                           s.controls[ColorChoice],     s.moreLabels[OptionLabel],  s.controls[OptionList]};
    for (wxWindow* w : windows) w->Enable(on);
}

// The page number and the page-view group of /PAGE (group 0) or /XPAGE.
void AddPageRows(MyDialog* d, PanelRows& rows, int group, const PifValues& v) {
    MarkingDialogSlots& s = d->m_marking;
    const int pageRow = group == 0 ? PagePage : XPagePage;
    s.moreFields[pageRow] = rows.Field(v.page);
    s.moreLabels[pageRow] = rows.Add(_("Page Number"), s.moreFields[pageRow], 0);
    wxArrayString views;
    for (int i = 0; i < PageViewCount; ++i) views.Add(PageViewName(i));
    // The two ids keep the groups apart: choice events travel up to the dialog, where each handler
    // is bound to one id.
    wxChoice* choice = new wxChoice(rows.Parent(), group == 0 ? 6369 : 6370, wxDefaultPosition, wxDefaultSize, views);
    // A negative index, such as -1 for no match, becomes 0, so the first view is selected instead
    // of none.
    choice->SetSelection(std::max(0, PageViewIndex(v.view)));
    s.choices[PageViewChoice + group] = choice;
    rows.Add(_("Page View"), choice, 0);
    const int first = group == 0 ? PageValue : XPageValue;
    for (int i = 0; i < 4; ++i) {
        s.moreFields[first + i] = rows.Field(v.values[i]);
        s.moreLabels[first + i] = rows.Add(wxString::Format(_("Val %d"), i + 1), s.moreFields[first + i]);
    }
    // The description starts with the text of view 0, whatever view is selected; ShowPifView
    // passes the stored label on later. wxST_NO_AUTORESIZE keeps a new text from resizing it.
    auto* frame = new wxStaticBoxSizer(wxVERTICAL, rows.Parent(), wxString());
    auto* description = new wxStaticText(frame->GetStaticBox(), 6399, PageViewDescription(0), wxDefaultPosition,
                                         wxSize(-1, 60), wxST_NO_AUTORESIZE);
    frame->Add(description, 1, wxEXPAND | wxALL, 4);
    rows.Box()->Add(frame, 0, wxEXPAND | wxALL, 6);
    s.moreLabels[group == 0 ? PageDescription : XPageDescription] = description;
    d->Bind(wxEVT_CHOICE, [d, group](wxCommandEvent&) { ShowPifView(d, group); }, group == 0 ? 6369 : 6370);
}

void AddNoteRows(MyMenu& menu, MyDialog* d, PanelRows& rows, const PifValues& v) {
    MarkingDialogSlots& s = d->m_marking;
    s.moreFields[TitleRow] = rows.Field(v.title);
    s.moreLabels[TitleRow] = rows.Add(_("Title"), s.moreFields[TitleRow]);
    s.moreFields[ContentsRow] = rows.Field(v.contents, wxTE_MULTILINE);
    s.moreFields[ContentsRow]->SetMinSize(wxSize(-1, 60));
    s.moreLabels[ContentsRow] = rows.Add(_("Contents"), s.moreFields[ContentsRow]);
    auto* box = new wxCheckBox(rows.Parent(), 6372, _("Specify optional parameters"));
    box->SetValue(v.noteOptional);
    s.controls[OptionalBox] = box;
    rows.Box()->Add(box, 0, wxALL, 6);
    auto* optional = new wxStaticBoxSizer(wxVERTICAL, rows.Parent(), _("Optional Parameters"));
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    optional->Add(grid, 0, wxEXPAND | wxALL, 6);
    rows.Box()->Add(optional, 0, wxEXPAND | wxALL, 6);
    wxWindow* parent = optional->GetStaticBox();
    wxArrayString noteTypes;
    for (int i = 0; i < PifNoteTypeCount; ++i) noteTypes.Add(PifNoteTypeName(i));
    s.choices[NoteTypeChoice] = new wxChoice(parent, 6399, wxDefaultPosition, wxDefaultSize, noteTypes);
    s.choices[NoteTypeChoice]->SetSelection(std::max(0, noteTypes.Index(v.noteType)));
    int colorIndex = 0;
    const wxString color = v.color == "null" ? _("No Color") : v.color;
    auto* colors = new wxChoice(parent, 6395, wxDefaultPosition, wxDefaultSize,
                                PDFColorEntries(menu, color, &colorIndex));
    colors->SetSelection(colorIndex);
    s.controls[ColorChoice] = colors;
    long bits = 0;
    if (!v.option.ToLong(&bits)) bits = 0;
    wxArrayString options;
    options.Add(_("The note is presented open"));
    options.Add(_("Center note icon on anchor element"));
    auto* list = new wxCheckListBox(parent, 6373, wxDefaultPosition, wxSize(-1, 50), options);
    // Bit 1 is the first entry and bit 4 the second: 4 ticks the second alone, 5 ticks both. Other
    // bits are not kept, so 7 ticks both and is read back as 5.
    list->Check(0, (bits & 1) != 0);
    list->Check(1, (bits & 4) != 0);
    s.controls[OptionList] = list;
    const int labels[] = {NoteTypeLabel, ColorLabel, OptionLabel};
    const char* texts[] = {"Note Type", "Color", "Option"};
    wxWindow* controls[] = {s.choices[NoteTypeChoice], colors, list};
    for (int i = 0; i < 3; ++i) {
        s.moreLabels[labels[i]] = new wxStaticText(parent, 6399, wxGetTranslation(texts[i]));
        grid->Add(s.moreLabels[labels[i]], 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(controls[i], 0, i == 2 ? wxEXPAND : 0);
    }
    grid->AddGrowableCol(1);
    d->Bind(wxEVT_CHECKBOX, [d](wxCommandEvent&) { OnPIFNoteOptionsCheck(d); }, 6372);
}

}  // namespace

// Returns true just when the dialog was closed with OK and the result set. Action 301 starts from
// default values; for other actions the present command is read first, and if that fails no dialog
// opens.
bool ZORPSetPIFCmd(MyMenu& menu, int action, const wxString& keyword) {
    PifValues v;
    menu.m_trailingText.clear();
    if (action != 301 && !ReadPifCommand(menu, keyword, v)) return false;
    const bool indexed = keyword == "INDEXPIF";
    // Half the extra height goes to the panel, and the dialog grows by the full amount. With
    // extras of 0 the panel is 410 high and the dialog 560 wide and 410 + 118 = 528 high, or 570
    // with the index row.
    const int panelHeight = int(menu.m_extraHeight * 0.5 + 410);
    const wxSize size((menu.m_extraWidth + 112) * 5,
                      int(menu.m_extraHeight * 0.5 + panelHeight + 118) + (indexed ? 42 : 0));
    MyDialogPtr owner(new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6199, MarkingDialogTitle(action, keyword),
                                   wxDefaultPosition, size));
    MyDialog* d = owner.get();
    d->CentreOnParent(wxBOTH);
    MarkingDialogSlots& s = d->m_marking;
    // The window the next row goes below. AddMarkingRow returns the new one, so an index row moves
    // the type row and the panels down.
    wxWindow* anchor = d;
    if (indexed) {
        s.moreLabels[IndexRow] = new wxStaticText(d, 6399, _("PIF Index"));
        // This field is made for INDEXPIF alone, and ValidateSetPIF takes its presence as the sign
        // that there is an index to check.
        s.moreFields[IndexRow] = new MyTextCtrl(d, 6399, wxString(), wxDefaultPosition, wxDefaultSize, 0, 0);
        s.moreFields[IndexRow]->SetValue(v.index);
        s.moreFields[IndexRow]->SetToolTip(
            _("If the length of the PIF index string does match the length specified\nby the Set Font Switch "
              "command. Embedding this index inside\na string may not generate the desired result."));
        anchor = AddMarkingRow(menu, d, anchor, s.moreLabels[IndexRow], s.moreFields[IndexRow], wxString());
    }
    wxArrayString types;
    for (int i = 0; i < PifTypeCount; ++i) types.Add(PifTypeName(i));
    s.choices[TypeChoice] = new wxChoice(d, 6371, wxDefaultPosition, wxDefaultSize, types);
    s.choices[TypeChoice]->SetSelection(std::max(0, PifTypeIndex(v.type)));
    anchor =
        AddMarkingRow(menu, d, anchor, new wxStaticText(d, 6399, _("PIF Type")), s.choices[TypeChoice], wxString());
    // Panel numbers are the type selection numbers, so the blocks below depend on the order of the
    // types, from 0 for "null" to 7 for NOTE. The last is a MyPanel, as the colour sample is
    // painted on it. The constraints are the same throughout, hence the shared place.
    for (int i = 0; i < PifTypeCount; ++i) {
        s.panels[i] = i == PifTypeCount - 1 ? new MyPanel(d, d, 6399) : new wxPanel(d, 6399);
        auto* c = new wxLayoutConstraints;
        c->top.Below(anchor, 4);  // clear of the type list at the toolkit's control height
        c->left.SameAs(d, wxLeft, 8);
        c->right.SameAs(d, wxRight, 10);
        c->height.Absolute(panelHeight);
        s.panels[i]->SetConstraints(c);
    }
    {
        PanelRows rows(s.panels[0], "null");
        const wxString text =
            indexed ? _("Defines a PIF index to cancel the current one.\n\n") +
                          _("Note that such an index is only useful when a PIF index is used on a fragment of text "
                            "inside a string printed by SHP or SHMF.\n\n") +
                          _("For all other usages the PIF index is automatically cancelled when it has been "
                            "associated with an element.")
                    : _("Cancels any active PIF definition.\n\n") +
                          _("Note that an active PIF is automatically cancelled when it has been associated with "
                            "any element so most of the time there is no need to use \"null SETPIF\".");
        auto* note = new wxStaticText(rows.Parent(), 6399, text);
        note->Wrap(size.GetWidth() - 60);
        rows.Box()->Add(note, 0, wxALL, 6);
    }
    {
        PanelRows rows(s.panels[1], _("PAGE Parameters"));
        // Page, view and values go into both the /PAGE and the /XPAGE panel, just as file and
        // destination go into each panel that has them. A change of type thus starts from the same
        // values.
        AddPageRows(d, rows, 0, v);
    }
    {
        PanelRows rows(s.panels[2], _("DEST Parameter"));
        s.moreFields[DestName] = rows.Field(v.dest);
        s.moreLabels[DestName] = rows.Add(_("Destination Name"), s.moreFields[DestName]);
    }
    {
        PanelRows rows(s.panels[3], _("XPAGE Parameters"));
        s.moreFields[XPageFile] = rows.Field(v.file);
        s.moreLabels[XPageFile] = rows.Add(_("File Reference"), s.moreFields[XPageFile]);
        AddPageRows(d, rows, 1, v);
    }
    {
        PanelRows rows(s.panels[4], _("XDEST Parameters"));
        s.moreFields[XDestFile] = rows.Field(v.file);
        s.moreLabels[XDestFile] = rows.Add(_("File Reference"), s.moreFields[XDestFile]);
        s.moreFields[XDestName] = rows.Field(v.dest);
        s.moreLabels[XDestName] = rows.Add(_("Destination Name"), s.moreFields[XDestName]);
    }
    {
        PanelRows rows(s.panels[5], _("FILE Parameter"));
        s.moreFields[FileFile] = rows.Field(v.file);
        s.moreLabels[FileFile] = rows.Add(_("File Reference"), s.moreFields[FileFile]);
    }
    {
        PanelRows rows(s.panels[6], _("URI Parameter"));
        s.moreFields[UriRow] = rows.Field(v.uri);
        s.moreLabels[UriRow] = rows.Add(_("URI String"), s.moreFields[UriRow]);
    }
    {
        PanelRows rows(s.panels[7], _("NOTE Parameters"));
        AddNoteRows(menu, d, rows, v);
    }
    // Selections set in code send no event, so these calls bring the labels, the enabled state and
    // the visible panel into line with them. They must come after the panels are built, because
    // they read the slots filled there.
    ShowPifView(d, 0);
    ShowPifView(d, 1);
    OnPIFNoteOptionsCheck(d);
    OnPIFTypeSelect(d);
    d->Bind(wxEVT_CHOICE, [d](wxCommandEvent&) { OnPIFTypeSelect(d); }, 6371);
    d->SetAutoLayout(true);
    d->Layout();
    // Hidden panels are laid out too, because the place of the colour choice is read next,
    // whichever type is showing.
    for (wxWindow* panel : s.panels) panel->Layout();
    wxWindow* colors = s.controls[ColorChoice];
    // The sample paints on the note panel: the choice's place in its coordinates.
    wxPoint colorAt = colors->GetPosition();
    // Positions are relative to the parent, and the choice sits in a box within a box. At (90, 30)
    // in a box at (10, 200) in a box at (0, 0) it is at (100, 230) on the panel.
    for (wxWindow* w = colors->GetParent(); w && w != s.panels[7]; w = w->GetParent()) colorAt += w->GetPosition();
    const wxRect colorRect(colorAt, colors->GetSize());
    d->AddColorSample(6395, 6399, colorRect.GetRight() + 15, colorRect.GetTop(), colorRect.GetHeight(), colors,
                      s.panels[7], -1, -1, 0, -1, -1, 0);
    if (d->ShowModal() != 5100) return false;

    const int type = s.choices[TypeChoice]->GetSelection();
    PifValues typed;
    typed.type = PifTypeName(std::max(0, type));
    typed.index = indexed ? s.moreFields[IndexRow]->GetValue() : wxString();
    // Type 3 reads row 8 and rows 9 to 12; each other type reads row 1 and rows 2 to 5, even when
    // it has no page.
    const bool xpage = type == 3;
    typed.page = s.moreFields[xpage ? XPagePage : PagePage]->GetValue();
    for (int i = 0; i < 4; ++i) typed.values[i] = s.moreFields[(xpage ? XPageValue : PageValue) + i]->GetValue();
    typed.dest = s.moreFields[type == 4 ? XDestName : DestName]->GetValue();
    // The three file fields start out equal but are edited separately, so the one on the chosen
    // panel must win: row 13 for XDEST, 15 for FILE, otherwise 7.
    typed.file = s.moreFields[type == 4 ? XDestFile : type == 5 ? FileFile : XPageFile]->GetValue();
    typed.uri = s.moreFields[UriRow]->GetValue();
    typed.title = s.moreFields[TitleRow]->GetValue();
    typed.contents = s.moreFields[ContentsRow]->GetValue();
    typed.noteOptional = static_cast<wxCheckBox*>(s.controls[OptionalBox])->GetValue();
    typed.noteType = s.choices[NoteTypeChoice]->GetStringSelection();
    typed.color = static_cast<wxChoice*>(s.controls[ColorChoice])->GetStringSelection();
    auto* list = static_cast<wxCheckListBox*>(s.controls[OptionList]);
    typed.option = wxString::Format("%d", (list->IsChecked(0) ? 1 : 0) + (list->IsChecked(1) ? 4 : 0));
    const int view = s.choices[xpage ? XPageViewChoice : PageViewChoice]->GetSelection();
    SetMarkingResult(menu, WritePifCommand(menu, typed, view, v, keyword), keyword);
    return true;
}

// Apart from the index, it checks just the fields of the selected type, so text on a hidden panel
// does not hold the user up. The first failure ends the check with the focus on its field.
bool MyDialog::ValidateSetPIF() {
    MarkingDialogSlots& s = m_marking;
    if (!m_menu || !s.choices[TypeChoice]) return true;
    // The result is false in each case, so a check can end by returning it. An empty message shows
    // no box and just moves the focus, as the number checks below use it.
    auto refuse = [&](int row, const wxString& message, const wxString& caption) {
        if (!message.empty()) m_menu->ShowMessage(message, caption, wxOK | wxICON_ERROR);
        s.moreFields[row]->SetFocus();
        return false;
    };
    auto name = [&](int row) {
        return CheckPDFName(s.moreFields[row]->GetValue(), s.moreLabels[row]->GetLabel());
    };
    auto text = [&](int row, bool fileName) {
        wxString caption;
        const wxString typed = s.moreFields[row]->GetValue();
        const wxString value = fileName ? PifFileNameText(*m_menu, typed) : typed;
        wxString message = CheckPDFStringField(*m_menu, value, s.moreLabels[row]->GetLabel(), caption);
        // The message quotes the text as typed, not with its "\" doubled.
        if (value != typed) message.Replace("'" + value + "'", "'" + typed + "'");
        return message.empty() || refuse(row, message, caption);
    };
    auto page = [&](int pageRow, int firstValue, int group) {
        if (!m_menu->CheckIntegerValue(s.moreFields[pageRow]->GetValue(), nullptr,
                                       s.moreLabels[pageRow]->GetLabel(), 0, 0, '+'))
            return refuse(pageRow, wxString(), wxString());
        // The chosen view decides which rows are checked, and a negative entry ends the list. For
        // group 1 an order of 0, 2, -1 would check rows 9 and 11.
        for (const int* row = PageViewCheckOrder(s.choices[PageViewChoice + group]->GetSelection()); *row >= 0;
             ++row) {
            const int r = firstValue + *row;
            if (!m_menu->CheckNumberValue(s.moreFields[r]->GetValue(), nullptr, s.moreLabels[r]->GetLabel()))
                return refuse(r, wxString(), wxString());
        }
        return true;
    };
    // Names are written as literals: a "(" would open a string over the rest.
    if (s.moreFields[IndexRow]) {
        // Runs for whatever type is selected, "null" included, before that type's own checks.
        const wxString message = name(IndexRow);
        if (!message.empty()) return refuse(IndexRow, message, _("Invalid Parameter"));
    }
    switch (s.choices[TypeChoice]->GetSelection()) {
        case 1: return page(PagePage, PageValue, 0);
        case 2:
        case 4: {
            // For XDEST the file comes before the name, so with both wrong one message appears and
            // the file gets the focus.
            if (s.choices[TypeChoice]->GetSelection() == 4 && !text(XDestFile, true)) return false;
            const int row = s.choices[TypeChoice]->GetSelection() == 2 ? DestName : XDestName;
            const wxString message = name(row);
            return message.empty() || refuse(row, message, _("Invalid Parameter"));
        }
        case 3: return text(XPageFile, true) && page(XPagePage, XPageValue, 1);
        case 5: return text(FileFile, true);
        case 6: return text(UriRow, false);
        case 7: return text(TitleRow, false) && text(ContentsRow, false);
        // Reached for "null", which has no fields, and when no type is selected.
        default: return true;
    }
}
