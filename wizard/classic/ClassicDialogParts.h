// Building blocks of the classic one-dialog wizards' layouts: a file group
// (its list with Load, Create and Templates beside the preview), the bottom
// button row and the final sizing. Each wizard arranges its own option groups.
#pragma once

#include <wx/string.h>

#include <functional>
#include <vector>

class wxButton;
class wxComboBox;
class wxSizer;
class wxTextCtrl;

namespace zorpwiz {

class WizDialogBox;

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

// The data and master groups with the dialog's standard ids and members.
ClassicFileGroup ClassicDataFileGroup(WizDialogBox* dialog, const wxString& caption);
ClassicFileGroup ClassicMasterFileGroup(WizDialogBox* dialog, const wxString& caption);
// The group's box takes 30 % of the row, its preview the rest.
void AddClassicFileGroup(WizDialogBox* dialog, wxSizer* top, const ClassicFileGroup& group, int previewLines,
                         int screenWidth);
// The smallest width of a bottom or browse button.
int ClassicMinButtonWidth(bool wideCharacters);
// About, OK, Help and Cancel, right-aligned.
void AddClassicBottomButtons(WizDialogBox* dialog, wxSizer* top, int minButton);
// Width as computed, height at least minHeight and fixed; centred on the screen.
void FitClassicDialog(WizDialogBox* dialog, wxSizer* top, int width, int baseWidth, int minHeight);

// A template master and its partner file (data file or companion).
struct ClassicTemplatePair {
    wxString masterName, masterPath, partnerName, partnerPath;
};
// The masters matching the pattern in the direct subfolders of the template
// folder, each with the file of its base name and the partner extension;
// noPartner fills the partner of a master without one. Sorted by name, then
// path, so that the lists and their paths stay together.
std::vector<ClassicTemplatePair> FindClassicTemplates(const wxString& templateFolder, const wxString& masterPattern,
                                                      const wxString& partnerExtension,
                                                      const std::function<void(ClassicTemplatePair&)>& noPartner);
// The dialog's two lists, their paths and pairs; the first entries selected.
void FillClassicTemplateLists(WizDialogBox* dialog, const std::vector<ClassicTemplatePair>& found);

}  // namespace zorpwiz
