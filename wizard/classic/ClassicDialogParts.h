// Building blocks of the classic one-dialog wizards' layouts: a file group
// (its list with Load, Create and Templates beside the preview), the bottom
// button row and the final sizing. Each wizard arranges its own option groups.
#pragma once

#include <wx/string.h>

class wxButton;
class wxComboBox;
class wxSizer;
class wxTextCtrl;

namespace zorpwiz {

class MyDialog;

struct ClassicFileGroup {
    wxString caption;
    int comboId = 0;
    int loadId = 0;
    int createId = 0;
    int templatesId = 0;
    wxComboBox** combo = nullptr;
    wxButton** load = nullptr;
    wxButton** create = nullptr;
    wxButton** templates = nullptr;
    wxTextCtrl** preview = nullptr;
    // The form wizard's companion list: created first in the box, never shown.
    wxComboBox** hiddenCombo = nullptr;
};

// The group's box takes 30 % of the row, its preview the rest.
void AddClassicFileGroup(MyDialog* dialog, wxSizer* top, const ClassicFileGroup& group, int previewLines,
                         int screenWidth);
// The smallest width of a bottom or browse button.
int ClassicMinButtonWidth(bool wideCharacters);
// About, OK, Help and Cancel, right-aligned.
void AddClassicBottomButtons(MyDialog* dialog, wxSizer* top, int minButton);
// Width as computed, height at least minHeight and fixed; centred on the screen.
void FitClassicDialog(MyDialog* dialog, wxSizer* top, int width, int baseWidth, int minHeight);

}  // namespace zorpwiz
