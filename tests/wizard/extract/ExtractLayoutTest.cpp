// The layout table over every database extract page: each page shown the
// first time in the running wizard, on a table that needs the per-column
// format page, and measured.
#include "extract/DbxLoginWizardPage.h"
#include "extract/DbxOutputFilesWizardPage.h"
#include "extract/DbxOutputParamsWizardPage.h"
#include "extract/DbxPerColumnFormattingPage.h"
#include "extract/DbxSelectColumnsWizardPage.h"
#include "extract/DbxSelectDSNWizardPage.h"
#include "extract/DbxSelectRowsWizardPage.h"
#include "extract/DbxSelectTableWizardPage.h"
#include "extract/DbxSettingsWizardPage.h"
#include "ExtractFinishFixture.h"
#include "ToolkitMessages.h"
#include "WizLayoutCheck.h"

using namespace zorpwiz_test;

TEST_F(ExtractFinish, EveryExtractPageFitsTheFirstTimeItIsShown) {
    UseTable({kPeople, "INSERT INTO people VALUES ('Smith', 'Paris', '2001-01-15 00:00:00')"},
             "SELECT NAME, CITY, JOINED FROM people", {"NAME", "CITY", "JOINED"});
    if (HasFatalFailure()) return;
    zorptest::ToolkitMessages messages(std::string(library_.utf8_str()) + "/stderr.txt");
    DbxExtractState& state = *pages_.state;
    state.dateTimeColumns.push_back(2);  // JOINED: the format page is on the way
    const std::vector<wxWizardPage*> pages = {pages_.dataSource, pages_.login,       pages_.table,
                                              pages_.columns,    pages_.rows,        pages_.format,
                                              pages_.outputParams, pages_.submission, pages_.outputFiles,
                                              pages_.review};
    wizard_->GetPageAreaSizer()->Add(pages_.dataSource);
    ModalAnswerer::Get().ExpectRunning(
        {[&](wxDialog*) { zorptest_layout::ShowAndMeasurePages(wizard_, pages); },
         [](wxDialog* d) { d->EndModal(wxID_CANCEL); }},
        60000);
    wizard_->RunWizard(pages_.dataSource);
    for (const std::string& line : messages.Restore()) ADD_FAILURE() << line;
}
