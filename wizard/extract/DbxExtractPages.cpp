#include "DbxExtractPages.h"

#include "DbxLoginWizardPage.h"
#include "DbxOutputFilesWizardPage.h"
#include "DbxOutputParamsWizardPage.h"
#include "DbxSettingsWizardPage.h"
#include "DbxPerColumnFormattingPage.h"
#include "DbxSelectColumnsWizardPage.h"
#include "DbxSelectDSNWizardPage.h"
#include "DbxSelectRowsWizardPage.h"
#include "DbxSelectTableWizardPage.h"

namespace zorpwiz {

DbxExtractPages BuildDbxExtractPages(IdeWizard* wizard, wxWizardPage* previous) {
    DbxExtractPages pages;
    pages.state = std::make_shared<DbxExtractState>(wizard->config);
    pages.dataSource = new DbxSelectDSNWizardPage(wizard, pages.state);
    pages.login = new DbxLoginWizardPage(wizard, pages.state);
    pages.table = new DbxSelectTableWizardPage(wizard, pages.state);
    pages.columns = new DbxSelectColumnsWizardPage(wizard, pages.state);
    pages.rows = new DbxSelectRowsWizardPage(wizard, pages.state);
    pages.format = new DbxPerColumnFormattingPage(wizard, pages.state);
    pages.state->dataSourcePage = pages.dataSource;
    pages.state->loginPage = pages.login;
    pages.state->tablePage = pages.table;
    pages.state->rowsPage = pages.rows;
    pages.state->formatPage = pages.format;
    // Fixed links; the data source page's next and the table page's
    // previous page follow the login answer.
    pages.dataSource->SetPrev(previous);
    pages.login->SetPrev(pages.dataSource);
    pages.login->SetNext(pages.table);
    wxWizardPageSimple::Chain(pages.table, pages.columns);
    // The rows page's next and the output parameters page's previous skip
    // the formatting page when it has nothing to show.
    pages.rows->SetPrev(pages.columns);
    pages.columns->SetNext(pages.rows);
    pages.format->SetPrev(pages.rows);
    // The output pages end the chain; the review page's Finish writes the job.
    pages.outputParams = new DbxOutputParamsWizardPage(wizard, pages.state);
    pages.submission = new DbxDataSubmFileWizardPage(wizard, pages.state);
    pages.outputFiles = new DbxOutputFilesWizardPage(wizard, pages.state);
    pages.review = new DbxSettingsWizardPage(wizard, pages.state);
    pages.state->outputParametersPage = pages.outputParams;
    pages.format->SetNext(pages.outputParams);
    pages.outputParams->SetPrev(pages.format);
    wxWizardPageSimple::Chain(pages.outputParams, pages.submission);
    wxWizardPageSimple::Chain(pages.submission, pages.outputFiles);
    wxWizardPageSimple::Chain(pages.outputFiles, pages.review);
    return pages;
}

}  // namespace zorpwiz
