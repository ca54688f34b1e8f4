/*
 * Builds the page graph of the step-by-step wizard and runs the job writing at its end.
 * BuildStepwisePages loads the defaults, makes the start and option pages and hangs the form,
 * database-mode and line-mode chains behind them. Within a chain the stored links give the fixed
 * order, while nextPage and prevPage callbacks read the wizard's answers at the moment of moving,
 * so a changed answer changes the route. The last page of a branch supplies a WizFinishAction,
 * which FinishJob runs over a JobWriter made from the wizard's settings, leaving the result in
 * newJobPath.
 */
#include "WizChains.h"

#include "DbxExtractPages.h"
#include "DbxSelectDSNWizardPage.h"

#include "MBCSPath.h"
#include "trace/TraceLog.h"
#include "WizTemplateScanner.h"
#include "WizTemplateStore.h"
#include "WizStartPages.h"
#include "WizWidgets.h"

#include <wx/confbase.h>
#include <wx/intl.h>

namespace zorpwiz {

namespace {

// Links each page to the next; a page that was not made is left out.
void LinkPages(std::initializer_list<wxWizardPageSimple*> pages) {
    // Remembers the last page that exists, so a null in the middle joins its two neighbours. The
    // first page's previous link and the last page's next link are left as they were, which lets
    // several calls build one chain piece by piece.
    wxWizardPageSimple* previous = nullptr;
    for (wxWizardPageSimple* page : pages) {
        if (!page) continue;
        if (previous) wxWizardPageSimple::Chain(previous, page);
        previous = page;
    }
}

// A branch's first page goes back to the page that chose it.
void LinkBranch(wxWizardPage* chooser, std::initializer_list<wxWizardPageSimple*> pages) {
    // Only the way back is set here. The chooser's next link stays untouched, because several
    // branches can share one chooser, and its nextPage callback picks among them.
    LinkPages(pages);
    if (pages.size() > 0 && *pages.begin()) (*pages.begin())->SetPrev(chooser);
}

// Gives both choices the common base type, which a conditional expression over two different page
// classes could not deduce.
wxWizardPage* Pick(bool first, wxWizardPage* a, wxWizardPage* b) { return first ? a : b; }

// Media page and font page show the custom page size page only for "Custom".
template <class Media, class Font>
void LinkCustomSize(IdeWizard* wizard, Media* media, WizCustomPageSize* custom, Font* font) {
    // The custom page sits between the two in the stored links, and the callbacks step over it by
    // asking for its neighbours. Without "Custom", the media page's next is custom->GetNext(), the
    // font page, and the font page's previous is custom->GetPrev(), the media page.
    wxWizardPageSimple::Chain(media, custom);
    wxWizardPageSimple::Chain(custom, font);
    media->nextPage = [wizard, custom]() { return Pick(wizard->customMediaSize, custom, custom->GetNext()); };
    font->prevPage = [wizard, custom]() { return Pick(wizard->customMediaSize, custom, custom->GetPrev()); };
}



}  // namespace

// The writer points into the wizard's own settings blocks and its callbacks hold a reference to
// the wizard, so it must not outlive the wizard. A kind other than database or line mode is
// treated as a form, which gets no data settings.
JobWriter MakeJobWriter(IdeWizard& wizard, int kind) {
    JobWriter w;
    switch (kind) {
    case WizKindDbm:
        w.master = &wizard.dbmSettings;
        w.data = &wizard.dbmDataSettings;
        break;
    case WizKindLineMode:
        w.master = &wizard.lnmSettings;
        w.data = &wizard.lnmDataSettings;
        break;
    default:
        w.master = &wizard.formSettings;
        break;
    }
    w.fieldNames = wizard.fieldNames;
    w.dataHasFieldNames = wizard.dataHasFieldNames;
    w.projectInfo = wizard.projectInfo;
    w.project = wizard.project;
    w.templateMargins = wizard.templateDefaults.margins;
    w.newJobPath = &wizard.newJobPath;
    w.setFormCommand = [&wizard](const wxString& path) { return wizard.MakeSetFormCommand(path); };
    // The busy window is looked up at each call, so a message sent while there is none is dropped.
    w.busyMessage = [&wizard](const wxString& text) {
        if (wizard.busyWindow) wizard.ShowBusyMessage(text);
    };
    return w;
}

// Called by WizFinishPage once its ready check has passed. The result is empty unless the write
// succeeds; an action without a writer counts as a failure.
void FinishJob(IdeWizard& wizard, int kind, const WizFinishAction& action) {
    wizard.newJobPath.clear();
    JobWriter writer = MakeJobWriter(wizard, kind);
    if (action.write && action.write(writer)) {
        // The prefix tells the kind of result: "qpz|" goes before a project file and "frm|" before
        // a form file. A project result without project information stays empty.
        if (action.projectResult)
            wizard.newJobPath = wizard.projectInfo ? "qpz|" + wizard.projectInfo->projectFilePath : wxString();
        else
            wizard.newJobPath = "frm|" + writer.master->filePath;
        return;
    }
    // Nothing half-made stays behind; files that were there before are kept.
    RemoveCreatedFiles(writer);
    // Cleared again because the writer holds a pointer to this path and may have set it before
    // failing.
    wizard.newJobPath.clear();
    ShowWizardError(action.failureMessage, action.failureCaption);
}

// Two routes meet at p11: p01, p02 to p05 when a project is created, and p01, p10 when only a form
// is. From there p11 to p15 are common to both.
wxWizardPage* CreateWizFRMPages(IdeWizard* wizard) {
    MethodTrace trace(wizard->trace, 512, "WizardImpl::CreateWizFRMPages()");
    const int k = WizKindForm;
    auto* p01 = new WizFRMPage01(wizard, k);
    auto* p02 = new WizFRMPage02(wizard, k);
    auto* p03 = new WizFRMPage03(wizard, k);
    auto* p04 = new WizFRMPage04(wizard, k);
    auto* p05 = new WizFRMPage05(wizard, k);
    auto* p10 = new WizFRMPage10(wizard, k);
    auto* p11 = new WizFRMPage11(wizard, k);
    auto* p12 = new WizFRMPage12(wizard, k);
    auto* p13 = new WizFRMPage13(wizard, k);
    auto* p14 = new WizFRMPage14(wizard, k);
    auto* p15 = new WizFRMPage15(wizard, k);
    // Both calls end at p11, so the second one overwrites its stored previous page with p05. That
    // is why p11 needs a prevPage callback to lead back to p10 on the short route.
    LinkPages({p01, p10, p11});
    LinkPages({p02, p03, p04, p05, p11});
    // p02 heads its own list, so LinkPages gives it no way back.
    p02->SetPrev(p01);
    LinkPages({p11, p12, p13, p14, p15});
    p01->nextPage = [wizard, p02, p10]() -> wxWizardPage* { return Pick(wizard->createProject, p02, p10); };
    p11->prevPage = [wizard, p05, p10]() -> wxWizardPage* { return Pick(wizard->createProject, p05, p10); };
    // The form goes where the answers point when Finish is pressed.
    p14->libraryFolder = [p10]() { return p10->SelectedFolder(); };
    // A false answer keeps the wizard open on this last page, before FinishJob has touched
    // anything.
    p15->ready = [p14]() { return p14->ReadyToWrite(); };
    // The summary is rebuilt whenever the page is reached going forward.
    p15->Bind(wxEVT_WIZARD_PAGE_CHANGED, [p15](wxWizardEvent& event) {
        // Skip lets the other handlers of this event run too.
        event.Skip();
        if (event.GetDirection()) p15->ShowFormSummary();
    });
    // The action is made when Finish is pressed, so it follows the final answer on creating a
    // project. The project case keeps the default projectResult of true; the form case turns it
    // off to get a "frm|" result.
    p15->action = [wizard]() {
        WizFinishAction a;
        if (wizard->createProject) {
            a.write = AddFormProjectElements;
            a.failureMessage = _("Unable to Create Form Resource Project");
            a.failureCaption = _("Project Creation Error");
        } else {
            a.write = WriteFormResourceFile;
            a.projectResult = false;
            a.failureMessage = _("Unable to Create Form Resource Job");
            a.failureCaption = _("Job Creation Error");
        }
        return a;
    };
    return p01;
}

// The pages up to p18 are common. There the data source chooses between generated data (p20 on), a
// file (p30 on) and the database extract pages, and each of these routes leads back to p18.
wxWizardPage* CreateWizDBMPages(IdeWizard* wizard) {
    MethodTrace trace(wizard->trace, 512, "WizardImpl::CreateWizDBMPages()");
    const int k = WizKindDbm;
    auto* p01 = new WizDBMPage01(wizard, k);
    auto* p02 = new WizDBMPage02(wizard, k);
    auto* p03 = new WizDBMPage03(wizard, k);
    auto* p04 = new WizDBMPage04(wizard, k);
    auto* p10 = new WizDBMPage10(wizard, k);
    auto* p11 = new WizDBMPage11(wizard, k);
    auto* p12 = new WizDBMPage12(wizard, k);
    auto* p13 = new WizDBMPage13(wizard, k);
    auto* p14 = new WizDBMPage14(wizard, k);
    auto* p15 = new WizDBMPage15(wizard, k);
    auto* p16 = new WizDBMPage16(wizard, k);
    auto* p17 = new WizDBMPage17(wizard, k);
    auto* p18 = new WizDBMPage18(wizard, k);
    // The list stops at p12 and starts again at p14, because LinkCustomSize links the pages from
    // p12 to p14 itself.
    LinkPages({p01, p02, p03, p04, p10, p11, p12});
    LinkCustomSize(wizard, p12, p13, p14);
    LinkPages({p14, p15, p16, p17, p18});

    // Generated data.
    auto* p20 = new WizDBMPage20(wizard, k);
    auto* p21 = new WizDBMPage21(wizard, k);
    auto* p22 = new WizDBMPage22(wizard, 1);  // names only
    auto* p23 = new WizDBMPage23(wizard, k);
    auto* p24 = new WizDBMPage24(wizard, k);
    LinkBranch(p18, {p20, p21, p22, p23, p24});
    p24->action = []() {
        WizFinishAction a;
        a.write = [](JobWriter& w) {
            // Switched off at Finish, so a value left by another branch cannot reach this job. The
            // project elements are added only after the job itself was written.
            w.data->createSubmissionFile = false;
            return WriteDBMJobWithSampleData(w) && AddDBMProjectElements(w);
        };
        a.failureMessage = _("Unable to Create DataBase Mode Project");
        a.failureCaption = _("Project Creation Error");
        return a;
    };

    // Data from a file.
    auto* p30 = new WizDBMPage30(wizard, k);
    auto* p31 = new WizDBMPage31(wizard, k);
    auto* p32 = new WizDBMPage32(wizard, 2);  // names beside the first record's values
    auto* p33 = new WizDBMPage33(wizard, k);
    auto* p34 = new WizDBMPage34(wizard, k);
    auto* p35 = new WizDBMPage35(wizard, k);
    auto* p36 = new WizDBMPage36(wizard, k);
    LinkBranch(p18, {p30, p31, p32, p33, p34, p35, p36});
    p36->showSummary = &IdeWizardPage::ShowDBMSubmissionSummary;
    // Names found in the data make the naming page p32 needless, so both directions pass over it:
    // p31 leads to p33, and p33 back to p31. Changing one callback without the other would make
    // Back and Next disagree.
    p31->nextPage = [wizard, p32, p33]() -> wxWizardPage* { return Pick(wizard->dataHasFieldNames, p33, p32); };
    p33->prevPage = [wizard, p31, p32]() -> wxWizardPage* { return Pick(wizard->dataHasFieldNames, p31, p32); };
    p36->action = []() {
        WizFinishAction a;
        a.write = [](JobWriter& w) { return WriteDBMJobWithUserData(w) && AddDBMProjectElements(w); };
        a.failureMessage = _("Unable to Create DataBase Mode Project");
        a.failureCaption = _("Project Creation Error");
        return a;
    };

    // Data from a database.
    wxWizardPage* extract = CreateWizDBXPages(wizard, p18);
    // The stored link only serves while no nextPage callback is set; the callback below takes
    // precedence over it.
    p18->SetNext(p20);
    p18->nextPage = [wizard, p20, p30, extract]() -> wxWizardPage* {
        switch (wizard->dbmDataSettings.sampleDataSource) {
        case 0: return p20;
        case 1: return p30;
        case 2: return extract;
        // Without a next page the wizard treats p18 as the end of the chain.
        default: return nullptr;
        }
    };
    return p01;
}

// Built like the database-mode chain, but with two sources at p19: generated data (p20 to p23) and
// a file (p30 to p33).
wxWizardPage* CreateWizLNMPages(IdeWizard* wizard) {
    MethodTrace trace(wizard->trace, 512, "WizardImpl::CreateWizLNMPages()");
    const int k = WizKindLineMode;
    auto* p01 = new WizLNMPage01(wizard, k);
    auto* p02 = new WizLNMPage02(wizard, k);
    auto* p03 = new WizLNMPage03(wizard, k);
    auto* p04 = new WizLNMPage04(wizard, k);
    auto* p10 = new WizLNMPage10(wizard, k);
    auto* p11 = new WizLNMPage11(wizard, k);
    auto* p12 = new WizLNMPage12(wizard, k);
    auto* p13 = new WizLNMPage13(wizard, k);
    auto* p14 = new WizLNMPage14(wizard, k);
    auto* p15 = new WizLNMPage15(wizard, k);
    auto* p16 = new WizLNMPage16(wizard, k);
    auto* p17 = new WizLNMPage17(wizard, k);
    auto* p18 = new WizLNMPage18(wizard, k);
    auto* p19 = new WizLNMPage19(wizard, k);
    LinkPages({p01, p02, p03, p04, p10, p11, p12});
    LinkCustomSize(wizard, p12, p13, p14);
    LinkPages({p14, p15, p16, p17, p18, p19});

    auto* p20 = new WizLNMPage20(wizard, k);
    auto* p21 = new WizLNMPage21(wizard, k);
    auto* p22 = new WizLNMPage22(wizard, k);
    auto* p23 = new WizLNMPage23(wizard, k);
    LinkBranch(p19, {p20, p21, p22, p23});
    auto* p30 = new WizLNMPage30(wizard, k);
    auto* p31 = new WizLNMPage31(wizard, k);
    auto* p32 = new WizLNMPage32(wizard, k);
    auto* p33 = new WizLNMPage33(wizard, k);
    LinkBranch(p19, {p30, p31, p32, p33});
    p19->SetNext(p20);
    p19->nextPage = [wizard, p20, p30]() -> wxWizardPage* {
        const int source = wizard->lnmDataSettings.sampleDataSource;
        // The cast gives the inner conditional a common type for p30 and null. A source other than
        // 0 or 1 has no next page.
        return source == 0 ? p20 : (source == 1 ? static_cast<wxWizardPage*>(p30) : nullptr);
    };
    // Makes the action callback for either branch. The inner lambda copies userData, since it runs
    // long after this function has returned, and the messages are translated only then.
    const auto lineModeFinish = [](bool userData) {
        return [userData]() {
            WizFinishAction a;
            a.write = userData ? CreateLNMProjectWithUserData : CreateLNMProjectWithSampleData;
            a.failureMessage = _("Unable to Create Line Mode Project");
            a.failureCaption = _("Project Creation Error");
            return a;
        };
    };
    p33->showSummary = &IdeWizardPage::ShowLNMSubmissionSummary;
    p23->action = lineModeFinish(false);
    p33->action = lineModeFinish(true);
    return p01;
}

wxWizardPage* CreateWizDBXPages(IdeWizard* wizard, wxWizardPage* previous) {
    // The pages hold their shared state; they live and die with the wizard.
    return BuildDbxExtractPages(wizard, previous).dataSource;
}

void LoadTemplateDefaults(IdeWizard* wizard) {
    wxString qmf;
    if (wizard->config) wizard->config->Read("qmfdir", &qmf);
    // Without a configuration or a folder entry the defaults already in the wizard stay.
    if (qmf.empty()) return;
    // The '\0' turns off wxSplit's escape character, so the list is cut at every comma.
    wxArrayString signatures = wxSplit("SETUNIT:1,SETBUFSIZE:1,SETDBSEP:1,SETGRID:2,SETMARGIN:4,SETNMP:1,PORT:0,LAND:0,"
                                       "IPORT:0,ILAND:0",
                                       ',', '\0');
    wxArrayString found;
    // A missing defaults file leaves the built-in defaults.
    if (ScanFileForTemplateCommands(MBCS_JoinPath(qmf, "src/qmf.def"), signatures, found))
        StoreSettingCommands(found, wizard->templateDefaults);
}

// The defaults are loaded before any page is made, so page constructors already find them in the
// wizard. MakeJobWriter later takes its margins from the same place.
wxWizardPage* BuildStepwisePages(IdeWizard* wizard, bool classicAlways) {
    LoadTemplateDefaults(wizard);
    WizInitPage* start = CreateWizInitPage(wizard, classicAlways);
    WizJobOptPage* options = CreateWizJobOptPage(wizard, JobOptionLabels());
    wxWizardPageSimple::Chain(start, options);
    wxWizardPage* form = CreateWizFRMPages(wizard);
    wxWizardPage* dbm = CreateWizDBMPages(wizard);
    wxWizardPage* lnm = CreateWizLNMPages(wizard);
    // All three chains lead back to the option page. The cast is needed because the builders
    // return the base class, which has no SetPrev.
    for (wxWizardPage* first : {form, dbm, lnm})
        if (auto* simple = dynamic_cast<wxWizardPageSimple*>(first)) simple->SetPrev(options);
    // The way forward from the option page is not a stored link; it gets the three first pages to
    // choose from.
    options->SetChainStarts(form, dbm, lnm);
    // Adding the first page to this sizer makes the wizard take the pages' sizes into account for
    // its page area.
    wizard->GetPageAreaSizer()->Add(start);
    return start;
}

}  // namespace zorpwiz
