// The job start-mode dialog: STARTLM, STARTDBM, STARTXML, STARTTPM, SETJDT,
// SETLMFILE, SETDLFILE and SETPROJECT.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>

#include "CallControls.h"
#include "CallResourceButtons.h"
#include "JobBuilders.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "PageTokens.h"
#include "StartModeCommand.h"
#include "ZORPProject.h"
#include "text/ZORPPsprintf.h"

namespace {

// String system and SETVAR variables, database fields, picked names with blanks around.
const int kNameKinds = 4 | 64 | 256 | 4096;
// Integer SETVAR variables.
const int kCountKinds = 16;

// The last branch serves ProjectError, the one result for which the reader fills badToken.
void ShowStartModeRefusal(MyMenu& menu, StartModeRead result, const wxString& keyword, const wxString& badToken) {
    if (result == StartModeRead::NotEnough) {
        menu.ShowNotEnoughParamsError(keyword);
    } else if (result == StartModeRead::ParamsError) {
        menu.ShowParamsError(keyword);
    } else {
        wxString text;
        psprintf(text, wxGetTranslation("Invalid parameter: %s"), badToken);
        menu.ShowMessage(text, _("SETPROJECT command error"), wxOK | wxICON_ERROR);
    }
}

}  // namespace

// Action 301 inserts a new command; other actions edit the one at the keyword. The result is false
// for an unknown keyword, operands that cannot be read or a dialog not accepted, and true once the
// command and its replace range are left in the menu object.
bool ZORPStartModeCmd(MyMenu& menu, int action, const wxString& keyword) {
    const StartModeRowSet* rows = FindStartModeRows(keyword);
    if (!rows) return false;
    const bool edit = action != 301;
    StartModeValues v = DefaultStartModeValues(*rows);
    menu.m_trailingText.clear();
    if (edit) {
        wxString badToken;
        const StartModeRead result = ReadStartModeCommand(menu, *rows, v, badToken);
        if (result != StartModeRead::Ok) {
            ShowStartModeRefusal(menu, result, keyword, badToken);
            return false;
        }
        // Ok implies at least one token was read, so this is never -1 and the old operands are
        // replaced along with the keyword.
        menu.m_replaceStart = v.replaceStart;
        menu.CollectRestOfLine();
    }
    wxString title;
    psprintf(title, edit ? wxGetTranslation("Edit %s Command") : wxGetTranslation("Insert %s Command"), keyword);
    // The additions are per keyword: with m_extraWidth at 10, SETLMFILE gets 500 + 50 + 30 = 580.
    const int width = 500 + 5 * menu.m_extraWidth + (keyword == "SETLMFILE" ? 30 : keyword == "STARTTPM" ? 40 : 0);
    const int height = 200 + (keyword == "STARTLM" || keyword == "STARTTPM" ? 40 : keyword == "SETJDT" ? 30 : 0);
    MyDialog* d = new MyDialog(&menu, keyword, wxString(), menu.m_parent, rows->dialogId, title, wxDefaultPosition,
                               wxSize(width, height));
    const MyDialogPtr owner(d);
    d->CentreOnParent(wxBOTH);
    PageDialogSlots& s = d->m_page;
    // Only a new command offers the library's default file as a candidate; an edited one already
    // names its own.
    if (!edit && rows->subfolder) s.candidatePaths.Add(LibraryPath(menu.m_qmfDir, rows->subfolder, rows->firstDefault));

    // Rows are chained: the first hangs from the dialog's top edge, each later one from the bottom
    // of the field before it. addRow moves this pointer on, so the order of its calls is the order
    // on screen.
    wxWindow* above = d;
    struct Row {
        wxStaticText* label = nullptr;
        MyTextCtrl* field = nullptr;
        wxButton* browse = nullptr;
        wxButton* view = nullptr;
    };
    auto addRow = [&](const char* label, const wxString& value, long style, int kinds, int browseId, int viewId) {
        Row row;
        row.label = new wxStaticText(d, 6399, wxGetTranslation(label));
        row.field = new MyTextCtrl(d, 6399, value, wxDefaultPosition, wxDefaultSize, style, kinds);
        menu.PlaceControlBelow(d, above, above == d ? wxTop : wxBottom, row.label, row.field, 45, 10, 0, 0, 60);
        if (browseId) {
            row.browse = new wxButton(d, browseId, _("Browse"));
            menu.PlaceControlBeside(d, row.field, wxRight, row.browse, 12, 0);
            row.view = new wxButton(d, viewId, _("View File"));
            menu.PlaceControlBeside(d, row.browse, wxRight, row.view, 14, 0);
        }
        above = row.field;
        return row;
    };
    const Row first = addRow(rows->firstLabel, v.first, keyword == "SETJDT" ? wxTE_MULTILINE : 0, kNameKinds,
                             rows->firstBrowse, 6034);
    // Keywords without these rows leave the pointers null. The slots below take the nulls as they
    // are, and the values are read only after a check.
    Row second, count;
    if (rows->secondLabel)
        second = addRow(rows->secondLabel, v.second, 0, kNameKinds, rows->secondBrowse, 6035);
    wxCheckBox* twoJdts = nullptr;
    if (rows->countLabel) {
        count = addRow(rows->countLabel, v.count, 0, kCountKinds, 0, 0);
        if (keyword == "STARTLM") {
            twoJdts = new wxCheckBox(d, 6038, _("Use 2 JDTs"));
            // In an edited STARTLM a count is present exactly when there are two JDTs, so
            // countRead decides the box. A new command opens with it unchecked.
            twoJdts->SetValue(v.countRead);
            menu.PlaceControlBeside(d, count.field, wxRight, twoJdts, 25, 0);
        }
    }
    s.nameFields[0] = first.field;
    s.nameFields[1] = second.field;
    d->m_rows.resource.fileFields[0] = first.field;
    d->m_rows.resource.fileFields[1] = second.field;
    if (twoJdts) {
        SecondJDTRows& r = d->m_rows.secondJDT;
        r.fileField = second.field;
        r.fileLabel = second.label;
        r.browseButton = second.browse;
        r.viewButton = second.view;
        r.pageCountField = count.field;
        r.pageCountLabel = count.label;
        wxCommandEvent empty;
        // SetValue sends no event, so the handler is called by hand to bring the rows in line with
        // the box. It has to come after the assignments above, which give it the controls.
        d->OnTwoJDTsCheck(empty);
    }
    d->m_call.controls[StartFirstField] = first.field;
    d->m_call.controls[StartSecondField] = second.field;
    d->m_call.controls[StartCountField] = count.field;
    d->Layout();
    BindBrowseCandidates(d);

    // Only the result 5100 accepts the dialog; otherwise no command is written.
    if (d->ShowModal() != 5100) return false;
    StartModeEntries e;
    e.first = first.field->GetValue();
    if (second.field) e.second = second.field->GetValue();
    if (count.field) e.count = count.field->GetValue();
    e.twoJdts = twoJdts && twoJdts->GetValue();
    const wxString command = WriteStartModeCommand(menu, *rows, e);
    if (!edit && StartsJob(keyword) && !menu.m_text.StartsWith("%!")) {
        // A new job's start goes on its own line ahead of the whole text.
        menu.m_commandText = "%!" + menu.m_eol + command + menu.m_eol;
        menu.m_replaceStart = 0;
        menu.m_replaceEnd = 0;
        // The delta is the old length minus the new one. Nothing is replaced here, so (a.jdt)
        // STARTLM with a one-character line end makes 2 + 1 + 15 + 1 = 19 characters and a delta
        // of -19.
        menu.m_lengthDelta = -int(menu.m_commandText.length());
        return true;
    }
    SetPageCommandResult(menu, command, keyword);
    return true;
}
