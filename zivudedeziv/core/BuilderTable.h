// The command-dialog builders, family by family. Each family's table names
// its builders and how the command menu reaches them: the commands whose edit
// opens one and the menu items that insert through one. The request's
// dispatch looks them up in the joined tables, so a new dialog is its
// builder and a row in its family's table.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <vector>

#include "MyMenu.h"

// A builder as the dispatch calls it: true when confirmed and the request's
// result fields are written.
using BuilderFunction = bool (*)(MyMenu& request, const MyMenu::BuilderCall& call);

struct BuilderEntry {
    const char* name;  // the builder's id, e.g. "ZORPSetFontCmd" (traces, the test stand-in)
    BuilderFunction run;
    const char* editKeywords;    // the commands whose edit opens it, blank-separated
    bool anyLetterCase = false;  // those match in any letter case, else exactly
};

struct InsertEntry {
    int menuId;           // the command menu's item
    const char* keyword;  // passed with action 301
    const char* builder;  // a builder's name
    bool marking;         // the page-marking question comes first
};

struct BuilderTable {
    const BuilderEntry* builders = nullptr;
    std::size_t builderCount = 0;
    const InsertEntry* inserts = nullptr;
    std::size_t insertCount = 0;
};

template <std::size_t B>
BuilderTable MakeBuilderTable(const BuilderEntry (&builders)[B]) {
    return {builders, B, nullptr, 0};
}

template <std::size_t B, std::size_t I>
BuilderTable MakeBuilderTable(const BuilderEntry (&builders)[B], const InsertEntry (&inserts)[I]) {
    return {builders, B, inserts, I};
}

// The usual builder shapes as the dispatch calls them.
template <bool (*Builder)(MyMenu&, int, const wxString&)>
bool WithKeyword(MyMenu& request, const MyMenu::BuilderCall& call) {
    return Builder(request, call.action, call.keyword);
}

template <bool (*Builder)(MyMenu&, int)>
bool ActionOnly(MyMenu& request, const MyMenu::BuilderCall& call) {
    return Builder(request, call.action);
}

// Every family's table, in the order the dispatch searches them.
const std::vector<BuilderTable>& BuilderTables();

// The builder of that name; null when there is none.
const BuilderEntry* FindBuilder(const wxString& name);
// The builder that edits the command `keyword`; null when none does.
const BuilderEntry* FindEditBuilder(const wxString& keyword);
// The insert item of that menu id; null when there is none.
const InsertEntry* FindInsertEntry(int menuId);
