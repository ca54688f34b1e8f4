/*
 * Checks how the interface language is found, stored and applied, and how a help file is replaced
 * by a newer one. The locale tests build a temporary folder tree and a config file that points to
 * it through "vsdir", then let the factory create a locale from that config. A selection travels
 * through the config's "language" entry, so a second locale object is needed to see it take
 * effect. The last test works on plain files and needs no locale.
 */
#include "QRNLocale.h"
#include "TestUtil.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include <memory>

namespace {

// The member order matters: dir must exist before config, whose file path is built from it, and it
// is destroyed after config.
struct LocaleFixture {
    LocaleFixture() : config("t", "", dir.Join("t.ini"), "", wxCONFIG_USE_LOCAL_FILE) {
        config.Write("vsdir", wxString(dir.Path()));
        // Only de and fr add a language. The unknown name and en_GB do not, which is why the test
        // below counts 3 with English.
        for (const char* name : {"de", "fr", "xx_nonsense", "en_GB"}) zorptest::MakeDirs(dir.Join("locale/") + name);
    }
    zorptest::TempDir dir;
    wxFileConfig config;
};

wxString g_changedFolder;
// Only the first test passes RecordChange, so its count can start from 0 there.
int g_changes = 0;
bool RecordChange(wxString& folder) {
    g_changedFolder = folder;
    ++g_changes;
    return true;
}

}  // namespace

// English first, then the known languages found as folders; the choice is
// stored and reported to the callback; the next start uses it.
TEST(QRNLocale, LanguagesFromFoldersAndTheStoredChoice) {
    LocaleFixture f;
    std::unique_ptr<QRNLocale> locale(QRNLocaleFactory().Create(&f.config, RecordChange, false));
    ASSERT_EQ(3, locale->GetLanguageCount());
    EXPECT_EQ("English", locale->GetLanguageName(0));
    EXPECT_EQ("English", locale->GetLanguageName());
    // The names are sorted before comparing because the order in which folders are found is not
    // fixed.
    wxArrayString names;
    for (int i = 1; i < 3; ++i) names.Add(locale->GetLanguageName(i));
    names.Sort();
    EXPECT_EQ("French", names[0]);
    EXPECT_EQ("German", names[1]);
    EXPECT_EQ("", locale->GetLanguageName(3));
    EXPECT_FALSE(locale->AddCatalog("zorpide"));  // English needs none

    const int german = locale->GetLanguageName(1) == "German" ? 1 : 2;
    // With three languages the valid indexes are 0 to 2, so 3 is refused and the callback must not
    // run.
    EXPECT_FALSE(locale->SelectLanguage(3));
    EXPECT_EQ(0, g_changes);
    EXPECT_TRUE(locale->SelectLanguage(german));
    EXPECT_EQ(1, g_changes);
    EXPECT_EQ(wxString(f.dir.Join("locale/de")), g_changedFolder);
    wxString stored;
    f.config.Read("language", &stored);
    EXPECT_EQ("de", stored);
    EXPECT_EQ("English", locale->GetLanguageName());  // takes effect at the next start
    std::unique_ptr<QRNLocale> next(QRNLocaleFactory().Create(&f.config, nullptr, false));
    EXPECT_EQ("German", next->GetLanguageName());
}

#ifdef MSGFMT_PROGRAM
// A catalog of the chosen language translates; numbers keep the C format.
TEST(QRNLocale, CatalogOfTheStoredLanguageTranslates) {
    LocaleFixture f;
    f.config.Write("language", "de");
    zorptest::MakeDirs(f.dir.Join("locale/de/LC_MESSAGES"));
    const std::string po = f.dir.Join("zorpide.po");
    zorptest::WriteFile(po,
                        "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                        "msgid \"&File\"\nmsgstr \"&Datei\"\n");
    const wxString command = wxString::Format("%s -o %s %s", MSGFMT_PROGRAM,
                                              f.dir.Join("locale/de/LC_MESSAGES/zorpide.mo"), po);
    // The synchronous call returns the exit code of the program, so the compiled catalog is in
    // place before AddCatalog looks for it.
    ASSERT_EQ(0, wxExecute(command, wxEXEC_SYNC));
    std::unique_ptr<QRNLocale> locale(QRNLocaleFactory().Create(&f.config, nullptr, true));
    EXPECT_EQ("German", locale->GetLanguageName());
    EXPECT_TRUE(locale->AddCatalog("zorpide"));
    EXPECT_EQ("&Datei", wxGetTranslation("&File"));
    // A German number format would give "1,5" here.
    EXPECT_EQ("1.5", wxString::Format("%.1f", 1.5));
    // The translations object is global to the process; clearing it keeps later tests from seeing
    // German texts.
    wxTranslations::Set(nullptr);
}
#endif

TEST(QRNLocale, UpdateLangSupportFile) {
    zorptest::TempDir dir;
    wxString source = dir.Join("src.chm"), destination = dir.Join("dst.chm"), temporary = dir.Join("tmp");
    EXPECT_FALSE(UpdateLangSupportFile(source, destination, temporary));  // no source
    zorptest::WriteFile(source.ToStdString(), "new help");
    // The old content is longer than the new, so any bytes left over from it would show in the
    // comparison.
    zorptest::WriteFile(destination.ToStdString(), "old help, longer");
    EXPECT_TRUE(UpdateLangSupportFile(source, destination, temporary));
    EXPECT_EQ("new help", zorptest::ReadFile(destination.ToStdString()));
    EXPECT_FALSE(wxFileExists(temporary));
    EXPECT_TRUE(UpdateLangSupportFile(source, destination, temporary));  // already in place
    // The folder "none" is never created, so neither the temporary file nor the destination can be
    // written.
    wxString intoMissingFolder = dir.Join("none/dst.chm"), temp2 = dir.Join("none/tmp");
    EXPECT_FALSE(UpdateLangSupportFile(source, intoMissingFolder, temp2));
}
