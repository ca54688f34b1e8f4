// The libraries the IDE loads on first use (Ghostscript, CUPS, unixODBC): a
// library that cannot be loaded, or lacks an entry point, gives an error that
// names it where the feature is used, and nothing crashes.
#include "CupsLibrary.h"
#include "DBExtractImpl.h"
#include "DbxOdbcLibrary.h"
#include "ProofSpooler.h"
#include "WKIEngine.h"
#include "WKIGhostscript.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// What the user sees when the feature is used over a library; empty when it worked.
using UseFn = std::function<wxString(const ZORPSharedLibrary& library)>;

struct LazyLibraryCase {
    const char* what;
    const char* realFile;
    std::function<std::unique_ptr<ZORPSharedLibrary>(const char* file)> make;
    const char* firstEntryPoint;  // the first one resolved
    UseFn use;
};

wxString RenderOver(const ZORPSharedLibrary& library) {
    WKIEngine engine(&static_cast<const WKIGhostscript&>(library));
    std::string error;
    bool opened = false;
    engine.Call([&] { opened = engine.Open(error); }, {});
    if (opened) return wxString();
    EXPECT_FALSE(engine.IsOpen());
    return wxString::FromUTF8(error);
}

wxString PrintOver(const ZORPSharedLibrary& library) {
    std::unique_ptr<ProofSpooler> spooler = CreateCupsSpooler(&static_cast<const CupsLibrary&>(library));
    std::vector<ProofQueue> queues;
    if (spooler->ListQueues(queues)) return wxString();
    const wxString listed = spooler->LastErrorText();
    EXPECT_NE(spooler->LastErrorCode(), 0);
    // Opening a queue for a job fails the same way, and a job never starts.
    EXPECT_FALSE(spooler->Open("proof"));
    EXPECT_EQ(spooler->LastErrorText(), listed);
    EXPECT_EQ(spooler->StartJob("title"), 0);
    EXPECT_FALSE(spooler->Write("x", 1));
    EXPECT_FALSE(spooler->Finish());
    spooler->Cancel();
    return listed;
}

wxString ExtractOver(const ZORPSharedLibrary& library) {
    DBExtractImpl db(static_cast<const DbxOdbcLibrary&>(library));
    ArrayDataSources sources;
    if (db.GetDataSources(sources)) return wxString();
    const wxString message = db.GetErrorMessage();
    EXPECT_TRUE(db.GetErrorDetails().StartsWith("Error allocating the ODBC environment\n")) << db.GetErrorDetails();
    DataSource ds("any", DSN_SYSTEM, "", "");
    EXPECT_FALSE(db.Connect(ds, "user", "password"));
    EXPECT_FALSE(db.ExecuteSQL("SELECT 1"));
    return message;
}

const LazyLibraryCase kCases[] = {
    {"Ghostscript", WKIGhostscript::DefaultFile,
     [](const char* file) { return std::make_unique<WKIGhostscript>(file); }, "gsapi_revision", RenderOver},
    {"CUPS", CupsLibrary::DefaultFile, [](const char* file) { return std::make_unique<CupsLibrary>(file); },
     "cupsGetDests2", PrintOver},
    {"unixODBC", DbxOdbcLibrary::DefaultFile, [](const char* file) { return std::make_unique<DbxOdbcLibrary>(file); },
     "SQLAllocEnv", ExtractOver},
};

}  // namespace

TEST(LazyLibrary, MissingOrWrongLibraryGivesAnErrorNamingIt) {
    for (const LazyLibraryCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const char* missing = "libzorp-no-such-library.so.7";
        std::unique_ptr<ZORPSharedLibrary> absent = c.make(missing);
        EXPECT_FALSE(absent->IsOk());
        EXPECT_TRUE(absent->GetError().StartsWith(wxString(missing) + " could not be loaded: ")) << absent->GetError();
        const wxString shown = c.use(*absent);
        EXPECT_NE(shown.Find(missing), wxNOT_FOUND) << shown;

        // A library that loads but is not the one expected (zlib).
        std::unique_ptr<ZORPSharedLibrary> wrong = c.make("libz.so.1");
        EXPECT_FALSE(wrong->IsOk());
        EXPECT_EQ(wrong->GetError(),
                  wxString("libz.so.1 could not be used: it has no entry point ") + c.firstEntryPoint);
        EXPECT_NE(c.use(*wrong).Find("no entry point"), wxNOT_FOUND);
    }
}

TEST(LazyLibrary, RealLibrariesLoadWithEveryEntryPoint) {
    for (const LazyLibraryCase& c : kCases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<ZORPSharedLibrary> real = c.make(c.realFile);
        EXPECT_TRUE(real->IsOk()) << real->GetError();
        EXPECT_EQ(real->GetFileName(), c.realFile);
    }
    // The installer library of unixODBC is a library of its own, checked too.
    const DbxOdbcLibrary odbc(DbxOdbcLibrary::DefaultFile, "libzorp-no-such-installer.so.2");
    EXPECT_TRUE(odbc.IsOk());
    EXPECT_TRUE(odbc.Problem().StartsWith("libzorp-no-such-installer.so.2 could not be loaded")) << odbc.Problem();
    DBExtractImpl db(odbc);
    ArrayDataSources sources;
    EXPECT_FALSE(db.GetDataSources(sources));
    EXPECT_NE(db.GetErrorMessage().Find("libzorp-no-such-installer.so.2"), wxNOT_FOUND);
}
