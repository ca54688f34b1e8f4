// The toolkit modules of a library loaded after the toolkit started (the help
// viewer's, with the toolkit's HTML library) are started once, and kept with
// the others for the cleanup at the end.
#include "help/LateModules.h"

#include <gtest/gtest.h>
#include <wx/module.h>

namespace {

int earlyStarts = 0;
int lateStarts = 0;

// A module the toolkit started with the program.
class EarlyModule : public wxModule {
public:
    bool OnInit() override { return ++earlyStarts > 0; }
    void OnExit() override {}
    wxDECLARE_DYNAMIC_CLASS(EarlyModule);
};
wxIMPLEMENT_DYNAMIC_CLASS(EarlyModule, wxModule);

// A module whose class becomes known only when Info is first asked for, as a
// library's do when it is loaded.
class LateModule : public wxModule {
public:
    bool OnInit() override { return ++lateStarts > 0; }
    void OnExit() override {}
    wxClassInfo* GetClassInfo() const override { return &Info(); }
    static wxClassInfo& Info() {
        static wxClassInfo info(wxT("ZorpLateTestModule"), wxCLASSINFO(wxModule), nullptr, sizeof(LateModule),
                                []() -> wxObject* { return new LateModule; });
        return info;
    }
};

// Whether the toolkit keeps a module of that class (it keeps those it started).
class ModuleList : public wxModule {
public:
    static bool Has(const wxClassInfo* info) {
        for (const wxModule* module : ms_modules)
            if (module->GetClassInfo() == info) return true;
        return false;
    }
};

TEST(LateModules, AModuleKnownAfterTheToolkitStartedIsStartedOnce) {
    ASSERT_TRUE(wxModule::AreInitialized());
    ASSERT_EQ(1, earlyStarts);
    const wxClassInfo* late = &LateModule::Info();
    EXPECT_FALSE(ModuleList::Has(late));
    EXPECT_EQ(0, lateStarts);

    EXPECT_TRUE(ZORPStartLateModules());
    EXPECT_EQ(1, lateStarts);
    EXPECT_EQ(1, earlyStarts);
    EXPECT_TRUE(ModuleList::Has(late));
    EXPECT_TRUE(ModuleList::Has(wxCLASSINFO(EarlyModule)));

    EXPECT_TRUE(ZORPStartLateModules());  // nothing new
    EXPECT_EQ(1, lateStarts);
}

}  // namespace
