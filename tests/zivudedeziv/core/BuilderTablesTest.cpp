// The families' builder tables, joined: every insert item of the command menu
// reaches a builder, no command is claimed by two builders, and the builders
// the dispatch names itself exist.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/BuilderTable.h"

namespace {

TEST(BuilderTables, EveryInsertItemReachesOneBuilder) {
    // Shared by all the tables, so an id used in two different families is caught as well as one
    // repeated within a family.
    std::set<int> ids;
    for (const BuilderTable& table : BuilderTables())
        for (std::size_t i = 0; i < table.insertCount; ++i) {
            const InsertEntry& row = table.inserts[i];
            EXPECT_TRUE(ids.insert(row.menuId).second) << "menu id twice: " << row.menuId;
            // Rows name their builder as text, so a misspelt name still compiles. This lookup is
            // what finds it.
            EXPECT_NE(FindBuilder(row.builder), nullptr) << row.menuId << " names " << row.builder;
        }
    // The command menu's insert items: 101-233 and Job Data Capture.
    for (int id = 101; id <= 233; ++id) EXPECT_EQ(ids.count(id), 1u) << id;
    EXPECT_EQ(ids.count(244), 1u);
    // 101 to 233 are 133 ids, and 244 makes 134. Together with the checks above, the size shows
    // that there are no ids beyond these. A new insert item changes this number.
    EXPECT_EQ(ids.size(), 134u);

    const InsertEntry* text = FindInsertEntry(119);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->keyword, "SHL");
    EXPECT_STREQ(text->builder, "ZORPShowStringCmd");
    EXPECT_TRUE(text->marking);
    EXPECT_EQ(FindInsertEntry(100), nullptr);  // the edit action
    EXPECT_EQ(FindInsertEntry(245), nullptr);  // custom colour lists
}

TEST(BuilderTables, EachCommandHasOneEditBuilder) {
    std::set<wxString> names;
    // Keywords are put in upper case before they are compared, so two builders also clash if their
    // words differ only in case.
    std::map<wxString, wxString> owner;  // keyword (upper case) -> builder
    for (const BuilderTable& table : BuilderTables())
        for (std::size_t i = 0; i < table.builderCount; ++i) {
            const BuilderEntry& entry = table.builders[i];
            EXPECT_TRUE(names.insert(entry.name).second) << "builder twice: " << entry.name;
            ASSERT_NE(entry.run, nullptr) << entry.name;
            for (const wxString& word : wxSplit(entry.editKeywords, ' ')) {
                // Doubled blanks in a keyword list give empty words, which would be reported as
                // clashing with each other.
                if (word.empty()) continue;
                // When the word is already there, emplace leaves the map alone and returns the
                // existing entry, so the message can name both builders.
                const auto [at, added] = owner.emplace(word.Upper(), entry.name);
                EXPECT_TRUE(added) << word << ": " << at->second << " and " << entry.name;
            }
        }
    EXPECT_EQ(names.size(), 65u);

    struct Case {
        const char* keyword;
        const char* builder;  // null: no builder edits it
    };
    // Case matters in the lookup: shmf finds a builder but setutab does not, though SETUTAB does.
    // The last row joins two keywords with a blank and must not match as a piece of a keyword
    // list.
    const Case cases[] = {
        {"SETUTAB", "ZORPOneValueCmd"}, {"DRAWBRM", "ZORPDrawBoxCmd"},   {"SETDDGPARAMS", "ZORPSetParamsCmd"},
        {"BTS", "ZORPXPDItemCmd"},      {"SHMF", "ZORPShowStringCmd"},   {"shmf", "ZORPShowStringCmd"},
        {"setutab", nullptr},           {"ENDRPE", nullptr},             {"", nullptr},
        {"SETTXC SETTXB", nullptr},
    };
    for (const Case& c : cases) {
        const BuilderEntry* entry = FindEditBuilder(c.keyword);
        if (c.builder) {
            ASSERT_NE(entry, nullptr) << c.keyword;
            EXPECT_STREQ(entry->name, c.builder) << c.keyword;
        } else {
            EXPECT_EQ(entry, nullptr) << c.keyword;
        }
    }
}

TEST(BuilderTables, BuildersTheDispatchNamesExist) {
    // The dispatch asks for these by name, so renaming one in its table would show only when the
    // command is run. The unknown name at the end proves that a failed lookup really gives null.
    for (const char* name : {"ZORPSelectColorKeyCmd", "ZORPSelectGEPColorCmd", "ZORPSelectFontCmd",
                             "ZORPSelectBATKeyCmd", "ZORPSelectFontIndexCmd", "ZORPSelectSystemVariableCmd",
                             "ZORPListedKeywordCmd", "ZORPKeywordOnlyCmd", "ZORPNoDialogCmd",
                             "ZORPCustomColorListsCmd", "ZORPResourcePropertiesCmd"})
        EXPECT_NE(FindBuilder(name), nullptr) << name;
    EXPECT_EQ(FindBuilder("ZORPNoSuchCmd"), nullptr);
}

}  // namespace
