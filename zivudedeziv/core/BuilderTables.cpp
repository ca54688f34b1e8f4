// The joined builder tables and their look-ups; the core's own builder (the
// note for a command without a dialog) is its table.
#include "BuilderTable.h"

#include "BarcodeBuilders.h"
#include "ColorBuilders.h"
#include "DrawingBuilders.h"
#include "FrameworkBuilders.h"
#include "JobBuilders.h"
#include "NoDialogNote.h"
#include "PageBuilders.h"
#include "ParamsBuilders.h"
#include "PdfBuilders.h"
#include "RpeBuilders.h"
#include "TextBuilders.h"
#include "XpdBuilders.h"

namespace {

// The empty edit list matches no keyword, so FindEditBuilder never returns this entry; FindBuilder
// reaches it by name.
const BuilderEntry kCoreBuilders[] = {
    {"ZORPNoDialogCmd", WithKeyword<ZORPNoDialogCmd>, ""},
};

// Whether the blank-separated list holds the word (exactly).
bool InWordList(const char* list, const wxString& word) {
    // The blanks added at both ends let the first and last words match like the middle ones: "AB
    // CD" becomes " AB CD ", which holds " CD " but not " C ".
    wxString padded = wxString(" ") + list + " ";
    // An empty word would search for two blanks, which a padded empty list contains, and a word
    // with a blank in it could match two neighbours, so both are refused first.
    return !word.empty() && !word.Contains(" ") && padded.Contains(" " + word + " ");
}

}  // namespace

const std::vector<BuilderTable>& BuilderTables() {
    // Joined on the first call and kept from then on. When two families share a name, keyword or
    // menu id, the earlier table here wins.
    static const std::vector<BuilderTable> tables = {
        MakeBuilderTable(kCoreBuilders), FrameworkBuilderTable(), ColorBuilderTable(), TextBuilderTable(),
        DrawingBuilderTable(),           BarcodeBuilderTable(),   PdfBuilderTable(),   PageBuilderTable(),
        JobBuilderTable(),               ParamsBuilderTable(),    RpeBuilderTable(),   XpdBuilderTable()};
    return tables;
}

const BuilderEntry* FindBuilder(const wxString& name) {
    for (const BuilderTable& table : BuilderTables())
        for (std::size_t i = 0; i < table.builderCount; ++i)
            if (name == table.builders[i].name) return &table.builders[i];
    return nullptr;
}

const BuilderEntry* FindEditBuilder(const wxString& keyword) {
    for (const BuilderTable& table : BuilderTables())
        for (std::size_t i = 0; i < table.builderCount; ++i) {
            const BuilderEntry& entry = table.builders[i];
            // Only the keyword is raised to upper case, so the list of an entry with anyLetterCase
            // must be written in capitals to match.
            if (InWordList(entry.editKeywords, entry.anyLetterCase ? keyword.Upper() : keyword)) return &entry;
        }
    return nullptr;
}

const InsertEntry* FindInsertEntry(int menuId) {
    for (const BuilderTable& table : BuilderTables())
        for (std::size_t i = 0; i < table.insertCount; ++i)
            if (table.inserts[i].menuId == menuId) return &table.inserts[i];
    return nullptr;
}
