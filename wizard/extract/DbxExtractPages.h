// Builds the database extract pages of the database-mode chain and links
// them; the pages share one extract state.
#pragma once

#include "DbxExtractState.h"

#include <memory>

class wxWizardPage;

namespace zorpwiz {

class IdeWizard;
class DbxSelectDSNWizardPage;
class DbxLoginWizardPage;
class DbxSelectTableWizardPage;
class DbxSelectColumnsWizardPage;
class DbxSelectRowsWizardPage;
class DbxPerColumnFormattingPage;
class DbxOutputParamsWizardPage;
class DbxDataSubmFileWizardPage;
class DbxOutputFilesWizardPage;
class DbxSettingsWizardPage;

struct DbxExtractPages {
    std::shared_ptr<DbxExtractState> state;
    DbxSelectDSNWizardPage* dataSource = nullptr;
    DbxLoginWizardPage* login = nullptr;
    DbxSelectTableWizardPage* table = nullptr;
    DbxSelectColumnsWizardPage* columns = nullptr;
    DbxSelectRowsWizardPage* rows = nullptr;
    DbxPerColumnFormattingPage* format = nullptr;
    DbxOutputParamsWizardPage* outputParams = nullptr;
    DbxDataSubmFileWizardPage* submission = nullptr;
    DbxOutputFilesWizardPage* outputFiles = nullptr;
    DbxSettingsWizardPage* review = nullptr;
};

// Makes the pages after previous (which Back from the first page returns to).
DbxExtractPages BuildDbxExtractPages(IdeWizard* wizard, wxWizardPage* previous);

}  // namespace zorpwiz
