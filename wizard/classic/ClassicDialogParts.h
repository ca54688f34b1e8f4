// Building blocks of the classic one-dialog wizards' layouts: a file group
// (its list with Load, Create and Templates beside the preview), the bottom
// button row and the final sizing. Each wizard arranges its own option groups.
#pragma once

#include <wx/dynarray.h>
#include <wx/string.h>

#include <functional>
#include <initializer_list>
#include <vector>

class wxButton;
class wxChoice;
class wxComboBox;
class wxCommandEvent;
class wxFlexGridSizer;
class wxSizer;
class wxSpinButton;
class wxSpinEvent;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

namespace zorpwiz {

class WizDialogBox;

// What a classic dialog's layout starts from: the dialog's character
// measures, the kind's base width and options percentage (the wizard's
// layout sizes) and the smallest width of a bottom or browse button.
struct ClassicDialogMeasures {
    int charWidth = 0;
    int charHeight = 0;
    int baseWidth = 0;
    int optionsPercent = 0;
    int minButton = 0;
};
ClassicDialogMeasures MeasureClassicDialog(WizDialogBox* dialog, const wxArrayInt& layoutSizes);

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
// The form file's Browse button on parent: at least minButton wide and as
// wide as its caption with room on either side.
wxButton* NewClassicBrowseButton(WizDialogBox* dialog, wxWindow* parent, int minButton);
// The box of the two new files' names: "Save Data File As:" and masterLabel,
// each with a name field fieldWidth wide.
void AddClassicSaveAsGroup(WizDialogBox* dialog, wxSizer* top, const wxString& masterLabel, int fieldWidth);
// A number row of an options grid: the label, a field widthTenths tenths of a
// character wide and its spin button.
void AddClassicNumberRow(WizDialogBox* dialog, wxWindow* parent, wxFlexGridSizer* grid, const wxString& label,
                         wxStaticText*& labelCtrl, int textId, long textStyle, int widthTenths, wxTextCtrl*& text,
                         int spinId, wxSpinButton*& spin);
// The orientation entries (PORT, LAND, IPORT, ILAND), in the order of the
// master's commands.
void FillClassicOrientationChoice(wxChoice* choice);
// The duplex entries: none, regular and tumble.
void FillClassicDuplexChoice(wxChoice* choice);
// The spin event a file choice sends the option fields: position -1 when no
// file is chosen (a negative choice), else 0.
wxSpinEvent ClassicChoiceSpinEvent(const wxCommandEvent& event);
// About, OK, Help and Cancel, right-aligned.
void AddClassicBottomButtons(WizDialogBox* dialog, wxSizer* top, int minButton);
// Width as computed, height at least minHeight and fixed; centred on the screen.
void FitClassicDialog(WizDialogBox* dialog, wxSizer* top, int width, int baseWidth, int minHeight);
// FitClassicDialog at the width where the file boxes hold the widest of
// their captions and the rest the content width of the two factors
// (ClassicContentWidth).
void FitClassicDialogToContent(WizDialogBox* dialog, wxSizer* top, int baseWidth,
                               std::initializer_list<wxString> fileCaptions, int narrowFactor, int wideFactor,
                               int minHeight);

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
