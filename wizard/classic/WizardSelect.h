// The classic chooser: a small modal dialog with three large icons (form
// resource, database-mode job, line-mode job). OK or a double click hides it
// and runs the matching classic wizard; its kind-tagged path becomes the
// result. The Wizard button asks for the step-by-step wizard instead.
#pragma once

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>

#include <functional>
#include <memory>

class HelpController;
class TraceLog;
class wxConfigBase;

namespace zorpwiz {

class MyWizard;

enum WizardSelectId { ID_WIZARD_SELECT = 1000, ID_WIZARD_LIST = 1001, ID_WIZARD_BUTTON = 1049 };

struct WizardChoice {
    int kind;
    const char* icon;
    const char* label;
};
// Kinds 1 to 3, ended by kind -1.
extern const WizardChoice WizardChoices[];

// Registers the three 32 x 32 icons with the image registry (once).
void RegisterClassicWizardIcons();

class MyListCtrl : public wxListCtrl {
public:
    MyListCtrl(TraceLog* trace, HelpController* help, wxConfigBase* config, wxWindow* parent,
               const wxString& rootFolder, const wxString& resourceLibraryFolder, wxWindowID id, const wxPoint& pos,
               const wxSize& size, long style);

    void InvokeSelectedWizard();
    wxString GetApplicationPath() const { return newApplicationPath; }
    void OnSelected(wxListEvent& event);
    void OnDeSelected(wxListEvent& event);
    void MouseOnActivated(wxMouseEvent& event);

    wxButton* okButton = nullptr;
    int selection = -1;

    // Makes the classic wizard of a kind; null for a kind not built. Tests
    // may replace it.
    using WizardMaker = std::function<MyWizard*(int kind, TraceLog*, HelpController*, wxConfigBase*, wxWindow*,
                                                const wxString&, const wxString&)>;
    static WizardMaker& Maker();

private:
    TraceLog* m_trace;
    HelpController* m_help;
    wxConfigBase* m_config;
    wxWindow* m_parent;
    wxString m_rootFolder;
    wxString m_resourceLibraryFolder;
    wxString newApplicationPath;
    wxDECLARE_EVENT_TABLE();
};

class WizardSelect : public wxDialog {
public:
    WizardSelect(TraceLog* trace, HelpController* help, wxConfigBase* config, wxWindow* parent,
                 const wxString& rootFolder, const wxString& resourceLibraryFolder, int x, int y);
    ~WizardSelect() override;

    wxString GetNewApplicationPath() const { return newApplicationPath; }
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnWizardButton(wxCommandEvent& event);
    MyListCtrl* GetList() const { return m_list; }

    bool switchToStepByStep = false;

private:
    TraceLog* m_trace;
    HelpController* m_help;
    wxConfigBase* m_config;
    wxWindow* m_parent;
    wxString m_rootFolder;
    wxString m_resourceLibraryFolder;
    MyListCtrl* m_list = nullptr;
    std::unique_ptr<wxImageList> m_images;
    wxString newApplicationPath;
    wxDECLARE_EVENT_TABLE();
};

}  // namespace zorpwiz
