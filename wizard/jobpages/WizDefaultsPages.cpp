#include "WizDefaultsPages.h"

#include "MBCSPath.h"

#include <wx/intl.h>

#include <algorithm>

namespace zorpwiz {

const char* const WizPageDefaults::fontChoice = "/NCR Courier";
const char* const WizPageDefaults::fontColor = "/BLACK";
const char* const WizPageDefaults::jdtFileName = "myjdt.jdt";
const char* const WizPageDefaults::dbmDataFileName = "mydbm.dat";
const char* const WizPageDefaults::lnmDataFileName = "mylnm.dat";
const char* const WizPageDefaults::delimiter = "|";

namespace {

void SetIfEmpty(wxString& value, const wxString& fallback) {
    if (value.empty()) value = fallback;
}

}  // namespace

WizDefaultsPage::WizDefaultsPage(IdeWizard* wizard, int kind) : IdeWizardPage(wizard, kind) {
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &WizDefaultsPage::OnDefaultsPageChanging, this);
}

wxString WizDefaultsPage::ProjectFolder() const {
    if (!m_projectInfo || m_projectInfo->projectFilePath.empty()) return wxString();
    return MBCS_PathOnly(m_projectInfo->projectFilePath);
}

void WizDefaultsPage::OnDefaultsPageChanging(wxWizardEvent& event) {
    event.Skip();
    if (!event.GetDirection()) return;
    StoreDefaults();
    OnLeaveForward(event);
}

#define ZORP_WIZ_DEFAULTS_CTOR(Name) \
    Name::Name(IdeWizard* wizard, int kind) : WizDefaultsPage(wizard, kind) {}

ZORP_WIZ_DEFAULTS_CTOR(WizFormResBrowse)
ZORP_WIZ_DEFAULTS_CTOR(WizJDTFileName)
ZORP_WIZ_DEFAULTS_CTOR(WizDBFFileName)
ZORP_WIZ_DEFAULTS_CTOR(WizLNMFileName)
ZORP_WIZ_DEFAULTS_CTOR(WizDatFieldNamDefs1)
ZORP_WIZ_DEFAULTS_CTOR(WizDBFSettings)
ZORP_WIZ_DEFAULTS_CTOR(WizLNMDatSettings)

#undef ZORP_WIZ_DEFAULTS_CTOR

// No form resource unless one was chosen.
void WizFormResBrowse::StoreDefaults() {}

void WizJDTFileName::StoreDefaults() {
    if (!m_masterSettings) return;
    SetIfEmpty(m_masterSettings->fileName, WizPageDefaults::jdtFileName);
    SetIfEmpty(m_masterSettings->filePath, ProjectFolder());
}

void WizDBFFileName::StoreDefaults() {
    if (!m_dataSettings) return;
    SetIfEmpty(m_dataSettings->sampleDataFileName, WizPageDefaults::dbmDataFileName);
    SetIfEmpty(m_dataSettings->dataFilePath, ProjectFolder());
}

void WizLNMFileName::StoreDefaults() {
    if (!m_dataSettings) return;
    SetIfEmpty(m_dataSettings->sampleDataFileName, WizPageDefaults::lnmDataFileName);
    SetIfEmpty(m_dataSettings->dataFilePath, ProjectFolder());
}


void WizDatFieldNamDefs1::StoreDefaults() {
    if (!m_fieldNames || !m_fieldNames->empty() || !m_dataSettings) return;
    for (int i = 1; i <= std::max(1, m_dataSettings->numFields); ++i) m_fieldNames->Add(wxString::Format("Field%d", i));
}

void WizDBFSettings::StoreDefaults() {}
void WizLNMDatSettings::StoreDefaults() {}

}  // namespace zorpwiz
