// The three page chains of the step-by-step wizard (form resource, database
// mode, line mode): the numbered pages, the pages that pick a branch, the
// last pages that write the job on Finish, and the builders that link them.
#pragma once

#include "datapages/WizDBFFileName.h"
#include "datapages/WizDBFSettings.h"
#include "datapages/WizDatFieldNamDefs1.h"
#include "WizDefaultsPages.h"
#include "datapages/WizFormResBrowse.h"
#include "datapages/WizJDTFileName.h"
#include "datapages/WizLNMDatSettings.h"
#include "datapages/WizLNMFileName.h"
#include "WizFontProps.h"
#include "WizFileNamePages.h"
#include "project/WizGetFoldrProjt.h"
#include "WizJobSettingPages.h"
#include "writers/WizJobWriter.h"
#include "project/WizProjctAttrib.h"
#include "WizSummaryPages.h"

#include <functional>

namespace zorpwiz {

// A chain page whose next or previous page may be decided by an answer;
// without a decider the stored link holds.
template <class Base>
class WizBranchPage : public Base {
public:
    using Base::Base;
    wxWizardPage* GetNext() const override { return nextPage ? nextPage() : Base::GetNext(); }
    wxWizardPage* GetPrev() const override { return prevPage ? prevPage() : Base::GetPrev(); }

    std::function<wxWizardPage*()> nextPage;
    std::function<wxWizardPage*()> prevPage;
};

// How a chain's last page finishes: the writer, the result it gives and the
// message of a failure.
struct WizFinishAction {
    std::function<bool(JobWriter&)> write;
    bool projectResult = true;  // "qpz|" + project file, else "frm|" + form file
    wxString failureMessage;
    wxString failureCaption;
};

// A chain's last page: Finish writes the job. A failure shows its message
// once, takes away the files the run created and leaves the result empty;
// the wizard closes either way. What the pages could have caught is checked
// before (ready) and keeps the wizard open.
template <class Base>
class WizFinishPage : public WizBranchPage<Base> {
public:
    using WizBranchPage<Base>::WizBranchPage;
    std::function<WizFinishAction()> action;
    // Checks that run right before anything is written; false vetoes the
    // Finish, so the wizard stays open with every answer.
    std::function<bool()> ready;

protected:
    void OnLeaveForward(wxWizardEvent& event) override {
        if (this->GetNext() || !action) return;
        if (ready && !ready()) {
            event.Veto();
            return;
        }
        FinishJob(*this->GetWizard(), this->GetKind(), action());
    }
};

// The writer over the wizard's blocks of a page kind.
JobWriter MakeJobWriter(IdeWizard& wizard, int kind);
// Runs the finish action and sets the wizard's result.
void FinishJob(IdeWizard& wizard, int kind, const WizFinishAction& action);

// Form resource chain.
using WizFRMPage01 = WizBranchPage<WizFoldrProjtChkBx>;
using WizFRMPage02 = WizGetFoldrProjt;
using WizFRMPage03 = WizProjctAttrib1;
using WizFRMPage04 = WizProjctAttrib2;
using WizFRMPage05 = WizProjctAttrib3;
using WizFRMPage10 = WizDestination;
using WizFRMPage11 = WizBranchPage<WizGraphUnits>;
using WizFRMPage12 = WizOrientation;
using WizFRMPage13 = WizFontProps;
using WizFRMPage14 = WizFRMFileName;
using WizFRMPage15 = WizFinishPage<WizFRMSettings>;

// Database-mode chain.
using WizDBMPage01 = WizGetFoldrProjt;
using WizDBMPage02 = WizProjctAttrib1;
using WizDBMPage03 = WizProjctAttrib2;
using WizDBMPage04 = WizProjctAttrib3;
using WizDBMPage10 = WizGraphUnits;
using WizDBMPage11 = WizOrientDuplex;
using WizDBMPage12 = WizBranchPage<WizMediaProps>;
using WizDBMPage13 = WizCustomPageSize;
using WizDBMPage14 = WizBranchPage<WizFontProps>;
using WizDBMPage15 = WizFormResBrowse;
using WizDBMPage16 = WizDBMFileName;
using WizDBMPage17 = WizDBMSettings;
using WizDBMPage18 = WizBranchPage<WizDBMDataFileType>;
using WizDBMPage20 = WizDBMNumDataInfo;
using WizDBMPage21 = WizDBMDataPattern;
using WizDBMPage22 = WizDatFieldNamDefs1;
using WizDBMPage23 = WizDBFFileName;
using WizDBMPage24 = WizFinishPage<WizDBFSettings>;
using WizDBMPage30 = WizSrcDataFBrowse;
using WizDBMPage31 = WizBranchPage<WizDataFirstRowCheck>;
using WizDBMPage32 = WizDatFieldNamDefs1;
using WizDBMPage33 = WizBranchPage<WizDataSubmFileCheck>;
using WizDBMPage34 = WizStripBkQtCheck;
using WizDBMPage35 = WizDBFFileName;
using WizDBMPage36 = WizFinishPage<WizDBFSettings>;

// Line-mode chain.
using WizLNMPage01 = WizGetFoldrProjt;
using WizLNMPage02 = WizProjctAttrib1;
using WizLNMPage03 = WizProjctAttrib2;
using WizLNMPage04 = WizProjctAttrib3;
using WizLNMPage10 = WizGraphUnits;
using WizLNMPage11 = WizOrientDuplex;
using WizLNMPage12 = WizBranchPage<WizMediaProps>;
using WizLNMPage13 = WizCustomPageSize;
using WizLNMPage14 = WizBranchPage<WizFontProps>;
using WizLNMPage15 = WizFormResBrowse;
using WizLNMPage16 = WizJDT_CpL_LpP;
using WizLNMPage17 = WizJDTFileName;
using WizLNMPage18 = WizJDTSettings;
using WizLNMPage19 = WizBranchPage<WizLNMDataFileType>;
using WizLNMPage20 = WizLNMNumDataInfo;
using WizLNMPage21 = WizLNMDataPattern;
using WizLNMPage22 = WizLNMFileName;
using WizLNMPage23 = WizFinishPage<WizLNMDatSettings>;
using WizLNMPage30 = WizSrcDataFBrowse;
using WizLNMPage31 = WizDataSubmFileCheck;
using WizLNMPage32 = WizLNMFileName;
using WizLNMPage33 = WizFinishPage<WizLNMDatSettings>;

// Each builder makes its chain's pages, links them and returns the first.
wxWizardPage* CreateWizFRMPages(IdeWizard* wizard);
wxWizardPage* CreateWizDBMPages(IdeWizard* wizard);
wxWizardPage* CreateWizLNMPages(IdeWizard* wizard);
// The database extract pages after previous; returns their first page.
wxWizardPage* CreateWizDBXPages(IdeWizard* wizard, wxWizardPage* previous);
// The interpreter's defaults (units, orientation, margins, ...) from the
// qmf folder's defaults file into the wizard.
void LoadTemplateDefaults(IdeWizard* wizard);
// Start page, job option page and the three chains, linked; returns the start page.
wxWizardPage* BuildStepwisePages(IdeWizard* wizard, bool classicAlways);

}  // namespace zorpwiz
