// A wizard with the database extract chain on a placed project
// "projects/myproject", its master answers filled in, and a private SQLite
// data source "zsys" whose table the earlier pages are taken to have chosen.
#pragma once

#include "extract/DbxExtractPages.h"
#include "extract/DbxOutputSettings.h"
#include "DbxRowSpool.h"
#include "stepwise/IdeWizard.h"
#include "ModalAnswerer.h"
#include "OdbcFixture.h"
#include "helpers/WizGlobals.h"
#include "WizLibraryFixture.h"
#include "project/WizProjectPlace.h"
#include "entry/WizardSettings.h"
#include "ZORPProjectElement.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>

#include <cstdlib>

namespace zorpwiz_test {

using namespace zorpwiz;
using zorptest::ModalAnswerer;

// ISO 8859-1 maps each byte to one character, so lengths and positions in the text are those of
// the file. A file that cannot be opened gives an empty string, just as an empty file does.
inline wxString ReadBytes(const wxString& path) {
    wxString text;
    wxFFile file(path, "rb");
    if (file.IsOpened()) file.ReadAll(&text, wxConvISO8859_1);
    return text;
}

// A wizard with the extract chain on a placed project "projects/myproject",
// the master answers filled in, and a SQLite data source "zsys".
class ExtractFinish : public WizLibraryFixture {
protected:
    // A member rather than a local in SetUp: it is in place before SetUp loads the settings and
    // stays until the fixture is destroyed, after TearDown.
    zorptest::EnvOverride codePage_{"ZORP_CODEPAGE", "1252"};
    void SetUp() override {
        WizLibraryFixture::SetUp();
        LoadWizardSettings(nullptr);
        ResetWizardGlobals();
        // The skip returns from SetUp at once, with wizard_ still null and pages_ unfilled;
        // TearDown runs all the same.
        if (!odbc_.HaveSqlite()) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
        wizard_ = new IdeWizard(nullptr, nullptr, config_.get(), nullptr, NextWizardControlId(), "Wizard",
                                wxNullBitmap, wxDefaultPosition, 1, false);
        // The wizard gets plain pointers to a project and settings held by the fixture, so it must
        // be deleted before they go.
        wizard_->project = project_.get();
        wizard_->projectInfo = &settings_;
        ASSERT_EQ(PlaceNewProject(*project_, "projects", "myproject", settings_, replaced_), PlaceResult::Placed);
        ApplyProjectPlace(settings_, &wizard_->dbmSettings, &wizard_->dbmDataSettings);
        MasterFileSettings& m = wizard_->dbmSettings;
        m.fileName = "newjob.dbm";
        m.units = "DOT3 (1/300 inch)";
        m.orientation = "PORT (portrait)";
        m.duplexMode = "None";
        m.mediaSize = m.mediaType = m.mediaColor = "None";
        m.fontChoice = "/NCR Courier";
        m.fontSize = "24";
        m.fontColor = "/BLACK";
        m.lineSpacing = "60";
        // The wizard is the parent window, so deleting it deletes this page as well.
        start_ = new wxWizardPageSimple(wizard_);
        pages_ = BuildDbxExtractPages(wizard_, start_);
        dir_ = settings_.projectDir;
    }
    void TearDown() override {
        // Goes before the base TearDown, while the project and settings it points to still exist.
        // After a skipped SetUp the pointer is null and the delete does nothing.
        delete wizard_;
        ModalAnswerer::Get().Reset();
        WizLibraryFixture::TearDown();
    }

    // Runs the statements on zsys and leaves the state as the earlier pages
    // would: table people, the output columns and every row of the query.
    void UseTable(std::initializer_list<const char*> statements, const char* query,
                  std::initializer_list<const char*> columns) {
        // The data source must be registered before Connect can find it by name. A failed ASSERT
        // here leaves only this function, so callers check HasFatalFailure afterwards.
        odbc_.AddSystemDsn("zsys", odbc_.SqliteKeys(odbc_.Join("zsys.sqlite")));
        DbxExtractState& state = *pages_.state;
        DBExtract* db = state.Extract();
        state.dataSource = DataSource("zsys", DSN_SYSTEM, "", "");
        ASSERT_TRUE(db->Connect(state.dataSource, wxString(), wxString())) << db->GetErrorDetails();
        for (const char* sql : statements) ASSERT_TRUE(db->ExecuteSQL(sql)) << sql << db->GetErrorMessage();
        state.table = Table("", "people", "", "TABLE", "");
        // Read after the statements have run, since they are what creates the table.
        ASSERT_TRUE(db->GetColumns(state.dataSource, state.table, state.tableColumns));
        // The outer loop follows the caller's names, so {"CITY", "NAME"} puts CITY first even if
        // the table has NAME first. The match is case-sensitive, and a name the table lacks adds
        // nothing, which the count check below catches.
        for (const char* name : columns)
            for (size_t i = 0; i < state.tableColumns.GetCount(); ++i)
                if (state.tableColumns[i].m_name == name) state.outputColumns.Add(state.tableColumns[i]);
        ASSERT_EQ(state.outputColumns.GetCount(), columns.size());
        for (size_t i = 0; i < state.outputColumns.GetCount(); ++i) state.formattedColumns.Add(state.outputColumns[i]);
        bool all = false;
        ASSERT_TRUE(db->GetRows(query, state.formattedColumns, -1, *state.rows, &all)) << db->GetErrorMessage();
    }
    void SetOutput(const char* typed, bool quote, bool strip, const char* source = "") {
        DbxOutputSettings& o = pages_.state->output;
        o.delimiterText = typed;
        o.delimiter = DecodeDelimiter(typed);
        o.quoteFields = quote;
        o.stripBlanks = strip;
        o.dataFileName = "newjob.dbf";
        // An empty source name, the default, means no submission; "a.src" would turn it on. The
        // pointer is dereferenced, so it must not be null.
        o.dataSubmission = *source != '\0';
        o.sourceFileName = source;
    }
    wxString Element(unsigned i) {
        // An index past the end gives "none", so a test can also assert that no further element
        // was added.
        if (i >= project_->GetElementCount()) return "none";
        ZORPProjectElement& e = project_->ItemElement(i);
        return wxString::Format("%s %s %d", e.GetName(), e.GetType(), e.GetSubmissionOrder());
    }

    zorptest::OdbcFixture odbc_;
    IdeWizard* wizard_ = nullptr;
    wxWizardPageSimple* start_ = nullptr;
    // Page pointers and the shared extract state; filled at the end of SetUp, and not to be used
    // once the wizard is deleted.
    DbxExtractPages pages_;
    wxString dir_;
};

// The table name has to stay "people", which UseTable looks up. JOINED is the third column, index
// 2 when all three are selected in this order.
constexpr const char* kPeople = "CREATE TABLE people (NAME VARCHAR(20), CITY VARCHAR(20), JOINED TIMESTAMP)";

}  // namespace zorpwiz_test
