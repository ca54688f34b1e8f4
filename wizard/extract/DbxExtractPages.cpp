#include "DbxExtractPages.h"

#include "DbxLoginWizardPage.h"
#include "DbxOutputFilesWizardPage.h"
#include "DbxOutputParamsWizardPage.h"
#include "DbxSettingsWizardPage.h"
#include "DbxSelectColumnsWizardPage.h"
#include "DbxSelectDSNWizardPage.h"
#include "DbxSelectTableWizardPage.h"

namespace zorpwiz {

DbxExtractPages BuildDbxExtractPages(IdeWizard* wizard, wxWizardPage* previous) {
    DbxExtractPages pages;
    pages.state = std::make_shared<DbxExtractState>(wizard->config);
    pages.dataSource = new DbxSelectDSNWizardPage(wizard, pages.state);
    pages.login = new DbxLoginWizardPage(wizard, pages.state);
    pages.table = new DbxSelectTableWizardPage(wizard, pages.state);
    pages.columns = new DbxSelectColumnsWizardPage(wizard, pages.state);
    pages.state->dataSourcePage = pages.dataSource;
    pages.state->loginPage = pages.login;
    pages.state->tablePage = pages.table;
    // Fixed links; the data source page's next and the table page's
    // previous page follow the login answer.
    pages.dataSource->SetPrev(previous);
    pages.login->SetPrev(pages.dataSource);
    pages.login->SetNext(pages.table);
    wxWizardPageSimple::Chain(pages.table, pages.columns);
    // The output pages end the chain; the review page's Finish writes the job.
    pages.outputParams = new DbxOutputParamsWizardPage(wizard, pages.state);
    pages.submission = new DbxDataSubmFileWizardPage(wizard, pages.state);
    pages.outputFiles = new DbxOutputFilesWizardPage(wizard, pages.state);
    pages.review = new DbxSettingsWizardPage(wizard, pages.state);
    pages.state->outputParametersPage = pages.outputParams;
    wxWizardPageSimple::Chain(pages.columns, pages.outputParams);
    wxWizardPageSimple::Chain(pages.outputParams, pages.submission);
    wxWizardPageSimple::Chain(pages.submission, pages.outputFiles);
    wxWizardPageSimple::Chain(pages.outputFiles, pages.review);
    return pages;
}

}  // namespace zorpwiz
