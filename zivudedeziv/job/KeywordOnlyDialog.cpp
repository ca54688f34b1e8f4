// The keyword-only command dialog: one check box confirms inserting the
// command, or deleting the command under the cursor.
#include <wx/checkbox.h>
#include <wx/intl.h>

#include "JobBuilders.h"
#include "KeywordOnlyCommand.h"
#include "MyDialog.h"
#include "MyMenu.h"

bool ReadKeywordOnlyLine(EditRequest& r, const wxString& keyword, wxString& prefix) {
    wxString line = r.m_line;
    wxArrayString items;
    const int n = r.ParseCommandOperands(line, items, true);
    if (n < 1) {
        r.ShowParamsNotOnSameLineError(keyword);
        return false;
    }
    prefix.clear();
    // The last item, n - 1, is the command itself, so joining ends at n - 2. When the command
    // stands alone this is -1 and the prefix stays empty.
    r.AppendStrings(n - 2, prefix, items);
    return true;
}

void WriteKeywordOnlyLine(EditRequest& r, const wxString& keyword, const wxString& prefix, bool deleted) {
    wxString rest = r.m_trailingText;
    wxString text = prefix;
    if (deleted) {
        // Blanks that stood after the deleted command go too, so the rest of the line follows the
        // prefix directly.
        rest.Trim(false);
    } else {
        text << keyword;
    }
    // The splice starts at the line's first operand; the cursor goes to the
    // start of the command's place in the new line.
    const int spliceStart = r.m_cursorPos - r.m_column + r.m_operandsColumn;
    r.m_replaceStart = -1;
    // Example: cursor 120 in column 20 with operands at column 4 puts the splice at 104. A prefix
    // of 10 places the command at 114; if the keyword was at 116, the delta is 2.
    r.m_lengthDelta = r.m_keywordPos - (spliceStart + int(prefix.length()));
    r.m_commandText = text + rest;
}

bool ZORPKeywordOnlyCmd(MyMenu& menu, int action, const wxString& keyword) {
    const bool insert = action == 301;
    const wxString label = insert ? _("Insert This Command") : _("Delete This Command");
    const wxString title = wxString::Format(insert ? _("Insert %s Command ") : _("Delete %s Command "), keyword);
    wxString prefix;
    // The line is read before the dialog is built, so a refused line shows only its message.
    if (!insert && !ReadKeywordOnlyLine(menu, keyword, prefix)) return false;

    MyDialog* dialog = new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6399, title, wxDefaultPosition,
                                    wxSize(3 * (menu.m_extraWidth + 110), 130));
    const MyDialogPtr owner(dialog);
    auto* box = new wxCheckBox(dialog, 6399, label);
    box->SetValue(true);
    dialog->m_job.controls[0] = box;
    auto* c = new wxLayoutConstraints;
    c->centreX.SameAs(dialog, wxCentreX);
    c->centreY.SameAs(dialog, wxCentreY, -10);
    c->width.PercentOf(dialog, wxWidth, 60);
    c->height.AsIs();
    box->SetConstraints(c);
    dialog->SetAutoLayout(true);
    dialog->Layout();
    if (dialog->ShowModal() != 5100) return false;

    if (insert) {
        // Confirming an insert with the box cleared counts as a cancel.
        if (!box->GetValue()) return false;
        menu.m_commandText = keyword;
        return true;
    }
    // In an edit a ticked box deletes the command; a cleared one writes the line back with it.
    WriteKeywordOnlyLine(menu, keyword, prefix, box->GetValue());
    return true;
}
