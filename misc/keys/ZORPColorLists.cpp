/*
 * Keeps named lists of colour names in memory shared by all collections and moves them to and from
 * a settings file. The first instance reads the file, later ones find the lists loaded, and the
 * last one to go frees them. Edits such as AddList or DeleteList change only the shared memory.
 * SaveResults writes the arrays it is given, reads them back over the shared lists and marks every
 * instance out of date; an instance clears its own mark by calling GetCurrent.
 */
#include "ZORPColorLists.h"

#include <vector>

#include "QRNConfig.h"

namespace {

// The longest value written under one key, in characters.
constexpr size_t kPartLength = 1020;

// The lists are owned here through plain pointers and freed by DeleteLists. instanceCounter is one
// less than the number of live instances, so -1 means none. currency has one flag per instance: 1
// for contents not yet fetched, 0 for current.
struct ColorListShared {
    std::vector<ColorList*> lists;
    wxArrayString selected;
    int instanceCounter = -1;
    std::vector<int> currency;
};

ColorListShared& ColorListsShared() {
    static ColorListShared shared;
    return shared;
}

void DeleteLists() {
    for (ColorList* l : ColorListsShared().lists) delete l;
    ColorListsShared().lists.clear();
}

// Splits at "," keeping empty parts; an empty text gives no parts.
wxArrayString SplitCommas(const wxString& text) {
    wxArrayString parts;
    // Without this test an empty text would give one empty part, and so a list without a name.
    if (text.empty()) return parts;
    size_t start = 0;
    for (;;) {
        // "a,,b" gives "a", "" and "b"; "a," gives "a" and "".
        const size_t comma = text.find(',', start);
        if (comma == wxString::npos) {
            parts.Add(text.Mid(start));
            break;
        }
        parts.Add(text.Mid(start, comma - start));
        start = comma + 1;
    }
    return parts;
}

wxString Join(const wxArrayString& parts) {
    wxString out;
    for (size_t i = 0; i < parts.GetCount(); ++i) {
        if (i) out += ",";
        out += parts[i];
    }
    return out;
}

}  // namespace

ColorListCollection::ColorListCollection() : m_config(nullptr), m_index(0), m_user(nullptr) { Open(); }

ColorListCollection::ColorListCollection(void* userPointer) : m_config(nullptr), m_index(0), m_user(nullptr) {
    Open();
    m_user = userPointer;
}

// The settings object must exist before the first instance reads through it. The first instance
// gets index 0 and the next 1, each matching the flag pushed for it. That flag starts at 1, so
// IsCurrent is false until GetCurrent has run.
void ColorListCollection::Open() {
    m_config = new QRNIniConfig("tesk_colorlists", wxEmptyString, wxEmptyString);
    ColorListShared& s = ColorListsShared();
    if (s.instanceCounter == -1) ReadCustomColorINIFile();
    ++s.instanceCounter;
    m_index = s.instanceCounter;
    s.currency.push_back(1);
}

ColorListCollection::~ColorListCollection() {
    ColorListShared& s = ColorListsShared();
    if (!s.currency.empty()) s.currency.pop_back();
    // With the last instance the counter drops from 0 to -1, so the next collection created reads
    // the file again.
    if (--s.instanceCounter < 0) {
        s.selected.Clear();
        DeleteLists();
        s.instanceCounter = -1;
    }
    delete m_config;
}

void ColorListCollection::Initialize() {
    ColorListsShared().selected.Clear();
    DeleteLists();
}

int ColorListCollection::GetCount() { return int(ColorListsShared().lists.size()); }
// The index is not checked. The reference dies when the list is deleted or the file is read again,
// which any instance can cause.
ColorList& ColorListCollection::operator[](unsigned int i) { return *ColorListsShared().lists[i]; }
void ColorListCollection::AddList(ColorList list) { ColorListsShared().lists.push_back(new ColorList(list)); }

void ColorListCollection::RenameList(unsigned int i, wxString name) {
    if (i < ColorListsShared().lists.size()) ColorListsShared().lists[i]->SetName(name);
}

unsigned int ColorListCollection::GetListIndex(wxString name) {
    for (size_t i = 0; i < ColorListsShared().lists.size(); ++i)
        if (ColorListsShared().lists[i]->GetName() == name) return unsigned(i);
    // The largest unsigned value is out of range for any list, so GetList by name returns 0 for an
    // unknown name.
    return unsigned(-1);
}

int ColorListCollection::GetList(unsigned int i, ColorList* out) {
    if (i >= ColorListsShared().lists.size()) return 0;
    // A null out only asks whether the list exists; otherwise the caller gets a copy.
    if (out) *out = *ColorListsShared().lists[i];
    return 1;
}

int ColorListCollection::GetList(wxString name, ColorList* out) { return GetList(GetListIndex(name), out); }

void ColorListCollection::DeleteList(unsigned int i) {
    ColorListShared& s = ColorListsShared();
    if (i >= s.lists.size()) return;
    // The name is copied first because GetName returns a reference into the list that is about to
    // be deleted.
    const wxString name = s.lists[i]->GetName();
    delete s.lists[i];
    s.lists.erase(s.lists.begin() + i);
    const int sel = s.selected.Index(name, true);
    if (sel != wxNOT_FOUND) s.selected.RemoveAt(size_t(sel));
}

int ColorListCollection::GetSelectedCount() { return int(ColorListsShared().selected.GetCount()); }
wxArrayString& ColorListCollection::GetSelectedListNames() { return ColorListsShared().selected; }
void ColorListCollection::ClearSelectedListNames() { ColorListsShared().selected.Clear(); }
void ColorListCollection::AddSelectedListName(wxString name) { ColorListsShared().selected.Add(name); }

bool ColorListCollection::IsCurrent() {
    const std::vector<int>& c = ColorListsShared().currency;
    return m_index >= 0 && size_t(m_index) < c.size() && c[size_t(m_index)] == 0;
}

// Reloads the shared lists for all instances but marks only this one as current.
void ColorListCollection::GetCurrent() {
    ReadCustomColorINIFile();
    SetIsCurrent();
}

void ColorListCollection::SetIsCurrent() {
    std::vector<int>& c = ColorListsShared().currency;
    if (m_index >= 0 && size_t(m_index) < c.size()) c[size_t(m_index)] = 0;
}

void ColorListCollection::SetHasNewContents() {
    for (int& f : ColorListsShared().currency) f = 1;
}

void ColorListCollection::ReadCustomColorINIFile() {
    ColorListShared& s = ColorListsShared();
    s.selected.Clear();
    DeleteLists();
    wxString names, selected;
    m_config->SetPath("/");
    m_config->Read("ListNames", &names, wxEmptyString);
    m_config->Read("SelectedLists", &selected, wxEmptyString);
    for (const wxString& n : SplitCommas(selected)) s.selected.Add(n);
    for (const wxString& n : SplitCommas(names)) {
        ColorList list;
        list.SetName(n);
        wxString all, key = n;
        // Reads key N, then N_2, N_3 and so on until one is missing or empty. The parts are joined
        // without a separator, since the commas were saved within them.
        for (int part = 2;; ++part) {
            wxString value;
            // A list name that is no usable key has no contents.
            if (key.empty() || key.Contains("/") || key.Contains("=")) break;
            m_config->Read(key, &value, wxEmptyString);
            if (value.empty()) break;
            all += value;
            key = wxString::Format("%s_%d", n, part);
        }
        for (const wxString& c : SplitCommas(all)) list.AddToList(c);
        s.lists.push_back(new ColorList(list));
    }
}

// Cuts long contents after the last comma that fits. For 1500 characters with that comma at index
// 1009, the tail has 10 characters, the first part keeps 1010 and the second takes the other 490.
// A cut part still holds its comma, so pos moves on in every round. Empty contents give no parts.
wxArrayString ColorListCollection::SplitListContents(const wxString& contents) {
    wxArrayString parts;
    size_t pos = 0;
    while (pos < contents.length()) {
        wxString part = contents.Mid(pos, kPartLength);
        size_t advance = part.length();
        // Only a full part with text after it needs a cut at a name boundary.
        if (part.length() == kPartLength && pos + kPartLength < contents.length()) {
            const int comma = part.Find(',', true);
            const wxString tail = comma == wxNOT_FOUND ? part : part.Mid(size_t(comma) + 1);
            const bool bracketed = tail.StartsWith("(") && tail.EndsWith(")");
            if (!bracketed && tail.length() < part.length()) {
                part = part.Left(kPartLength - tail.length());
                advance = part.length();
            }
            // A name longer than a part is split: the text is still read back whole.
        }
        parts.Add(part);
        pos += advance;
    }
    return parts;
}

// names and contents are matched by index; a name without contents is saved as an empty list.
void ColorListCollection::SaveResults(wxArrayString names, wxArrayString contents, wxArrayString selected) {
    m_config->SetPath("/");
    // Empty the root section, which holds every entry written before.
    wxArrayString old;
    wxString entry;
    long cookie = 0;
    // The entries are collected first, because deleting during the enumeration would upset its
    // cookie.
    for (bool more = m_config->GetFirstEntry(entry, cookie); more; more = m_config->GetNextEntry(entry, cookie))
        old.Add(entry);
    for (const wxString& e : old) m_config->DeleteEntry(e, false);
    if (m_config->HasGroup("_")) m_config->DeleteGroup("_");

    m_config->Write("ListNames", Join(names));
    m_config->Write("SelectedLists", Join(selected));
    for (size_t i = 0; i < names.GetCount(); ++i) {
        const wxString name = names[i];
        // Such a name still stands in ListNames; the reader makes the same test and returns the
        // list empty.
        if (name.empty() || name.Contains("/") || name.Contains("=")) continue;
        const wxArrayString parts = SplitListContents(i < contents.GetCount() ? contents[i] : wxString());
        // Part 0 goes under the plain name and part 1 under name_2, the numbering the reader
        // follows.
        for (size_t n = 0; n < parts.GetCount(); ++n)
            m_config->Write(n == 0 ? name : wxString::Format("%s_%d", name, int(n + 1)), parts[n]);
    }
    m_config->Flush();
    ReadCustomColorINIFile();
    SetHasNewContents();
}
