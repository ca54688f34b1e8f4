/*
 * Loads fonts, colour keys, GEP keys and BAT keys from text files under the configured folder into
 * four process-wide arrays and answers lookups by name or index. A collection's Load reads a file
 * through KeyText and passes the text to a reader that appends heap objects to the array.
 * Instances of one class share their array, so a construction or Reset replaces what the others
 * see and ends the life of references handed out earlier. A counter per class tells the last
 * destructor to free the array.
 */
#include "ZORPKeyCollections.h"

#include <wx/config.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <locale>
#include <sstream>

#include "ZORPCustomColors.h"
#include "ZORPFileUtil.h"
#include "ZORPKeyText.h"

wxString RunTimeLatinFontListString;
wxString RunTimeCJKVFontListString;

namespace {

std::vector<ColorKey*>& ColorArray() {
    static std::vector<ColorKey*> keys;
    return keys;
}
std::vector<GEPKey*>& GEPArray() {
    static std::vector<GEPKey*> keys;
    return keys;
}
std::vector<BATKey*>& BATArray() {
    static std::vector<BATKey*> keys;
    return keys;
}
// Loading constructors raise these and destructors lower them; when one falls below 1 its array is
// emptied. Neither counters nor arrays are locked, so callers must keep to one thread at a time.
int g_fontCount = 0, g_colorCount = 0, g_gepCount = 0, g_batCount = 0;
// Position in ColorArray of the first custom colour, -1 while there is none.
long g_firstCustomIndex = -1;

template <typename T>
void Clear(std::vector<T*>& keys) {
    for (T* k : keys) delete k;
    keys.clear();
}

// Read afresh for each load, so Reset follows a changed "qmfdir". "C:\lib\" becomes "C:/lib", a
// lone "/" is kept, and without a config the result is empty.
wxString QmfDir(wxConfigBase* config) {
    wxString dir;
    if (config) config->Read("qmfdir", &dir);
    dir.Replace("\\", "/");
    while (dir.length() > 1 && dir.EndsWith("/")) dir.RemoveLast();
    return dir;
}

// Sort key of a font: its name, or its long name when it has none.
const wxString& FontKey(FontDef& f) { return f.GetShortName().empty() ? f.GetLongName() : f.GetShortName(); }

// Keeps the array sorted and free of duplicate keys. The first font with a key wins and later ones
// are dropped, so the order in which LoadFontArray reads its sources decides between them.
void AddFont(ZORPRenderClient* client, wxString name, wxString longName) {
    std::vector<FontDef*>& fonts = ZORPFontArray();
    FontDef font(client, name, longName);
    const wxString& key = FontKey(font);
    for (FontDef* f : fonts)
        if (FontKey(*f) == key) return;
    auto it = fonts.begin();
    while (it != fonts.end() && FontKey(**it).compare(key) < 0) ++it;
    fonts.insert(it, new FontDef(font));
}

// Takes the first word beginning with "/" as the name and the next word as the long name. Words
// before it are passed over, and a line without both adds no font.
void ReadFontList(const wxString& text, ZORPRenderClient* client) {
    for (const wxString& line : KeyText::Lines(text)) {
        if (line == "/STARTFF" || line == "/ENDFF") continue;
        std::vector<wxString> tokens = KeyText::Tokens(line);
        size_t i = 0;
        while (i < tokens.size() && !tokens[i].StartsWith("/")) ++i;
        if (i >= tokens.size() || tokens[i] == "/STARTFF" || tokens[i] == "/ENDFF") continue;
        const wxString name = tokens[i];
        wxString longName = i + 1 < tokens.size() ? tokens[i + 1] : wxString();
        // The bracket has to go first, as the slash may stand behind it: "[/Foo" turns into "Foo".
        if (longName.StartsWith("[")) longName.Remove(0, 1);
        if (longName.StartsWith("/")) longName.Remove(0, 1);
        if (!name.empty() && !longName.empty()) AddFont(client, name, longName);
    }
}

bool IsTerminator(const wxString& t) { return t == "def" || t == "SETCOL"; }

}  // namespace

// ---------------------------------------------------------------------------
// Fonts

std::vector<FontDef*>& ZORPFontArray() {
    static std::vector<FontDef*> fonts;
    return fonts;
}

// Does not touch g_fontCount, so fonts loaded without a FontCollection stay until the next load or
// until the last collection goes. The list files are read before the run-time lists and therefore
// win when keys clash.
void LoadFontArray(wxConfigBase* config, ZORPRenderClient* client) {
    Clear(ZORPFontArray());
    const wxString qmfdir = QmfDir(config);
    wxString text;
    if (KeyText::ReadText(qmfdir + "/encoding/fontlist", text)) ReadFontList(text, client);
    if (KeyText::ReadText(qmfdir + "/encoding/nullfl", text)) ReadFontList(text, client);
    if (!RunTimeLatinFontListString.empty()) {
        wxStringTokenizer tk(RunTimeLatinFontListString, "|\r\n", wxTOKEN_STRTOK);
        while (tk.HasMoreTokens()) {
            std::vector<wxString> t = KeyText::Tokens(tk.GetNextToken());
            if (t.empty()) continue;
            AddFont(client, t[0], t.size() > 1 ? t[1] : wxString());
        }
    }
    if (!RunTimeCJKVFontListString.empty()) {
        wxStringTokenizer tk(RunTimeCJKVFontListString, "|\r\n", wxTOKEN_STRTOK);
        while (tk.HasMoreTokens()) {
            std::vector<wxString> t = KeyText::Tokens(tk.GetNextToken());
            if (t.empty() || t[0].Contains("/CVS/")) continue;
            AddFont(client, t[0], wxString());
        }
    }
}

FontCollection::FontCollection(wxConfigBase* config, ZORPRenderClient* client) : m_config(config), m_client(client) {
    Load();
    ++g_fontCount;
}

FontCollection::~FontCollection() {
    if (--g_fontCount < 1) {
        Clear(ZORPFontArray());
        g_fontCount = 0;
    }
}

void FontCollection::Load() { LoadFontArray(m_config, m_client); }
void FontCollection::Reset() { Load(); }
unsigned int FontCollection::GetCount() { return unsigned(ZORPFontArray().size()); }
// There is no range check: i must be below GetCount(), and the reference holds until the array is
// next reloaded or emptied. The same goes for the other collections.
FontDef& FontCollection::operator[](unsigned int i) { return *ZORPFontArray()[i]; }

// Matches the short or the long name, and the scan runs on after a hit, so the last match in sort
// order is copied. A null out merely tests for the name; without a match out holds the default
// font.
int FontCollection::GetFont(const wxString& name, FontDef* out) {
    if (out) *out = DefaultFontDef();
    int found = 0;
    for (FontDef* f : ZORPFontArray())
        if (f->GetShortName() == name || f->GetLongName() == name) {
            if (out) *out = *f;
            found = 1;
        }
    return found;
}

void FontCollection::Test() {
    const wxString dir = wxFileName::GetTempDir() + "/";
    wxString text = "Hello, World!";
    for (size_t i = 0; i < ZORPFontArray().size(); ++i) {
        wxBitmap bmp = ZORPFontArray()[i]->Render(text, 36, wxString(), wxString());
        if (bmp.IsOk()) bmp.SaveFile(dir + wxString::Format("afont%02d.bmp", int(i)), wxBITMAP_TYPE_BMP);
    }
}

// ---------------------------------------------------------------------------
// Colour keys

ColorKeyCollection::ColorKeyCollection(wxConfigBase* config, ZORPRenderClient* client)
    : m_config(config), m_client(client), m_customIndex(-1) {
    Clear(ColorArray());
    // Must be reset together with the array, because GetCustomColorKeys writes it only when it has
    // added keys.
    g_firstCustomIndex = -1;
    Load();
    ++g_colorCount;
}

ColorKeyCollection::~ColorKeyCollection() {
    if (--g_colorCount < 1) {
        Clear(ColorArray());
        g_colorCount = 0;
        g_firstCustomIndex = -1;
    }
}

void ColorKeyCollection::Reset() {
    g_firstCustomIndex = -1;
    Clear(ColorArray());
    Load();
}

unsigned int ColorKeyCollection::GetCount() { return unsigned(ColorArray().size()); }
ColorKey& ColorKeyCollection::operator[](unsigned int i) { return *ColorArray()[i]; }

// The last key of that name wins. Custom colours stand behind the library's, so one with the same
// name takes precedence.
bool ColorKeyCollection::GetColorKey(const wxString& name, ColorKey* out) {
    if (out) *out = DefaultColorKey();
    bool found = false;
    for (ColorKey* k : ColorArray())
        if (k->GetName() == name) {
            if (out) *out = *k;
            found = true;
        }
    return found;
}

// The library's keys have to be loaded first: custom ones are appended behind them, and the index
// stored at the end marks where they begin.
void ColorKeyCollection::Load() {
    const wxString src = QmfDir(m_config) + "/src";
    wxString text;
    if (KeyText::ReadText(src + "/qmf.gep", text)) ReadColorKeys(text);
    GetCustomColorKeys(src);
    m_customIndex = g_firstCustomIndex;
}

// Picks the kind of key by the place of the first terminator. "/A [0 1 0 0] SETCOL" is split into
// /A 0 1 0 0 SETCOL, so t[6] is the terminator and a CMYK key results.
void ColorKeyCollection::ReadColorKeys(wxString& text) {
    for (wxString line : KeyText::Lines(text)) {
        KeyText::CutComment(line);
        if (!line.Contains("def") && !line.Contains("SETCOL")) continue;
        line.Replace("[", " ");
        line.Replace("]", " ");
        // Without the blank, two parenthesised strings in a row would fuse into one word and shift
        // the terminator's place.
        line.Replace(")(", ") (");
        const std::vector<wxString> tok = KeyText::Tokens(line);
        // Several definitions may follow one another on a line, eight tokens each.
        for (size_t base = 0; base < tok.size(); base += 8) {
            wxString name = tok[base];
            if (name.StartsWith("%")) break;
            wxString t[9];  // t[2] .. t[8]
            // t[j] is word j of the definition, the name being word 1. Places past the end of the
            // line stay empty and match no terminator.
            for (int j = 2; j <= 8; ++j) t[j] = base + j - 1 < tok.size() ? tok[base + j - 1] : wxString();
            auto scs = [](const wxString& s) { return s.StartsWith("/SCS_"); };
            ColorKey* key = nullptr;
            wxString def;
            // The tests run from left to right: one value gives a grey, three an RGB colour, four
            // CMYK and six a gradient.
            if (IsTerminator(t[3])) {
                key = new ColorKey(name, KeyText::CNumber(t[2]));
            } else if (IsTerminator(t[4])) {
                // Two values make a key only if the second is an /SCS_ name; otherwise key stays
                // null and nothing is added.
                if (scs(t[3])) {
                    def = "[" + t[2] + " " + t[3] + "]";
                    key = new ColorKey(m_client, name, def, QZV_COLOR_SCS);
                }
            } else if (IsTerminator(t[5])) {
                if (scs(t[4])) {
                    def = "[" + t[2] + " " + t[3] + " " + t[4] + "]";
                    key = new ColorKey(m_client, name, def, QZV_COLOR_SCS);
                } else {
                    key = new ColorKey(name, KeyText::CNumber(t[2]), KeyText::CNumber(t[3]), KeyText::CNumber(t[4]));
                }
            } else if (IsTerminator(t[6])) {
                if (scs(t[5])) {
                    def = "[" + t[2] + " " + t[3] + " " + t[4] + " " + t[5] + "]";
                    key = new ColorKey(m_client, name, def, QZV_COLOR_SCS);
                } else {
                    key = new ColorKey(name, KeyText::CNumber(t[2]), KeyText::CNumber(t[3]), KeyText::CNumber(t[4]), KeyText::CNumber(t[5]));
                }
            } else if (IsTerminator(t[7])) {
                // no key
            } else if (IsTerminator(t[8])) {
                def = "[" + t[2] + " " + t[3] + " " + t[4] + " " + t[5] + " " + t[6] + " " + t[7] + "]";
                key = new ColorKey(m_client, name, def, QZV_COLOR_GRADIENT);
            }
            if (key) ColorArray().push_back(key);
        }
    }
}

namespace {

void AppendCustomColorKeys(std::vector<CustomColorDef>& defs) {
    for (CustomColorDef& d : defs) {
        const std::vector<double>& v = d.values;
        // The constructors clamp the values, which arrive as read. Whatever is not four values is
        // taken as three, so a definition must hold at least three.
        if (v.size() == 4)
            ColorArray().push_back(new ColorKey(d.name, v[0], v[1], v[2], v[3]));
        else
            ColorArray().push_back(new ColorKey(d.name, v[0], v[1], v[2]));
    }
}

}  // namespace

void ColorKeyCollection::ReadCustomColorKeys(wxString& text) {
    std::vector<CustomColorDef> defs;
    ParseCustomColorKeys(text, defs);
    AppendCustomColorKeys(defs);
}

void ColorKeyCollection::GetCustomColorKeys(wxString folder) {
    const size_t first = ColorArray().size();
    std::vector<CustomColorDef> defs = ReadCustomColorFiles(folder);
    AppendCustomColorKeys(defs);
    // With 12 library keys and 3 custom ones the index is 12; without custom keys it keeps the -1
    // set before loading.
    if (ColorArray().size() > first) g_firstCustomIndex = long(first);
}

// ---------------------------------------------------------------------------
// GEP keys

GEPKeyCollection::GEPKeyCollection(wxConfigBase* config, ZORPRenderClient* client) : m_config(config), m_client(client) {
    Clear(GEPArray());
    Load();
    ++g_gepCount;
}

GEPKeyCollection::~GEPKeyCollection() {
    if (--g_gepCount < 1) {
        Clear(GEPArray());
        g_gepCount = 0;
    }
}

void GEPKeyCollection::Reset() {
    Clear(GEPArray());
    Load();
}

unsigned int GEPKeyCollection::GetCount() { return unsigned(GEPArray().size()); }
GEPKey& GEPKeyCollection::operator[](unsigned int i) { return *GEPArray()[i]; }

// As with colours, a name defined twice yields its last definition, and an unknown name leaves the
// default key in out.
int GEPKeyCollection::GetGEPKey(const wxString& name, GEPKey* out) {
    if (out) *out = DefaultGEPKey();
    int found = 0;
    for (GEPKey* k : GEPArray())
        if (k->GetName() == name) {
            if (out) *out = *k;
            found = 1;
        }
    return found;
}

void GEPKeyCollection::Load() {
    wxString text;
    if (KeyText::ReadText(QmfDir(m_config) + "/src/qmf.gep", text)) ReadGEPKeys(text);
}

void GEPKeyCollection::ReadGEPKeys(wxString& text) {
    for (const wxString& line : KeyText::Lines(text)) {
        if (!line.Contains("SETGEP")) continue;
        std::vector<wxString> tok = KeyText::Tokens(line);
        if (tok.empty() || !tok[0].StartsWith("/")) continue;
        // The line "/G 4 SETGEP" gives the number 4; a second word that is no number, or a missing
        // one, gives 0.
        LineWidth width(0, tok.size() > 1 ? KeyText::CNumber(tok[1]) : 0.0);
        GEPArray().push_back(new GEPKey(m_client, tok[0], width));
    }
}

// ---------------------------------------------------------------------------
// BAT keys

BATKeyCollection::BATKeyCollection(wxConfigBase* config, ZORPRenderClient* client) : m_config(config), m_client(client) {
    Clear(BATArray());
    Load();
    ++g_batCount;
}

BATKeyCollection::~BATKeyCollection() {
    if (--g_batCount < 1) {
        Clear(BATArray());
        g_batCount = 0;
    }
}

void BATKeyCollection::Reset() {
    Clear(BATArray());
    Load();
}

unsigned int BATKeyCollection::GetCount() { return unsigned(BATArray().size()); }
BATKey& BATKeyCollection::operator[](unsigned int i) { return *BATArray()[i]; }

int BATKeyCollection::GetBATKey(const wxString& name, BATKey* out) {
    if (out) *out = DefaultBATKey();
    int found = 0;
    for (BATKey* k : BATArray())
        if (k->GetName() == name) {
            if (out) *out = *k;
            found = 1;
        }
    return found;
}

void BATKeyCollection::Load() {
    // The "(none)" entry goes in before any reading, so index 0 is this placeholder and the count
    // is at least 1 even without the file.
    BATArray().push_back(new BATKey());
    wxString text;
    if (KeyText::ReadText(QmfDir(m_config) + "/src/qmf.bat", text)) ReadBATKeys(text);
}

void BATKeyCollection::ReadBATKeys(wxString& text) {
    for (const wxString& line : KeyText::Lines(text)) {
        std::vector<wxString> tok = KeyText::Tokens(line);
        if (!tok.empty() && tok[0].StartsWith("/")) BATArray().push_back(new BATKey(m_client, tok[0]));
    }
}

// Needs a loaded font array with a "/NCR" font, since BATKey::Render draws through that font.
// Entry 0 has no client, so no file is written for it.
void BATKeyCollection::Test() {
    const wxString dir = wxFileName::GetTempDir() + "/";
    for (size_t i = 0; i < BATArray().size(); ++i) {
        BATKey* k = BATArray()[i];
        wxString text = k->GetName();
        wxBitmap bmp = k->Render(text, 36, "/NCR");
        if (bmp.IsOk()) bmp.SaveFile(dir + wxString::Format("abatkey%03d.bmp", int(i)), wxBITMAP_TYPE_BMP);
    }
}
