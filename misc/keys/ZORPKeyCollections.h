// The fonts, colour keys, GEP keys and BAT keys of the interpreter's resource
// library (the folder named by "qmfdir"). Each collection class is a view on
// one process-wide array: every construction (and Reset) reloads it from the
// files, the last instance to go empties it. The files are untrusted input:
// missing files and lines that do not parse contribute nothing.
#pragma once

#include <wx/string.h>

#include <vector>

#include "ZORPCustomColors.h"
#include "ZORPResourceKeys.h"

class wxConfigBase;
class ZORPRenderClient;

// Fonts the interpreter reports at run time, filled by the IDE: lines of
// "name longname" (Latin) and "name" (CJKV), separated by "|" or line ends.
extern wxString RunTimeLatinFontListString;
extern wxString RunTimeCJKVFontListString;

// The process-wide font array, sorted by key.
std::vector<FontDef*>& ZORPFontArray();
void LoadFontArray(wxConfigBase* config, ZORPRenderClient* client);

class FontCollection {
public:
    FontCollection(wxConfigBase* config, ZORPRenderClient* client);
    ~FontCollection();
    FontCollection(const FontCollection&) = default;
    FontCollection& operator=(const FontCollection&) = default;

    void Reset();
    unsigned int GetCount();
    FontDef& operator[](unsigned int i);
    int GetFont(const wxString& name, FontDef* out);
    void Test();

private:
    void Load();
    wxConfigBase* m_config;
    ZORPRenderClient* m_client;
};

class ColorKeyCollection {
public:
    ColorKeyCollection(wxConfigBase* config, ZORPRenderClient* client);
    ~ColorKeyCollection();
    ColorKeyCollection(const ColorKeyCollection&) = default;
    ColorKeyCollection& operator=(const ColorKeyCollection&) = default;

    void Reset();
    unsigned int GetCount();
    ColorKey& operator[](unsigned int i);
    bool GetColorKey(const wxString& name, ColorKey* out);
    long GetCustomColorKeysIndex() const { return m_customIndex; }

private:
    void Load();
    void ReadColorKeys(wxString& text);
    void ReadCustomColorKeys(wxString& text);
    void GetCustomColorKeys(wxString folder);

    wxConfigBase* m_config;
    ZORPRenderClient* m_client;
    long m_customIndex;
};

class GEPKeyCollection {
public:
    GEPKeyCollection(wxConfigBase* config, ZORPRenderClient* client);
    ~GEPKeyCollection();
    GEPKeyCollection(const GEPKeyCollection&) = default;
    GEPKeyCollection& operator=(const GEPKeyCollection&) = default;

    void Reset();
    unsigned int GetCount();
    GEPKey& operator[](unsigned int i);
    int GetGEPKey(const wxString& name, GEPKey* out);

private:
    void Load();
    void ReadGEPKeys(wxString& text);
    wxConfigBase* m_config;
    ZORPRenderClient* m_client;
};

class BATKeyCollection {
public:
    BATKeyCollection(wxConfigBase* config, ZORPRenderClient* client);
    ~BATKeyCollection();
    BATKeyCollection(const BATKeyCollection&) = default;
    BATKeyCollection& operator=(const BATKeyCollection&) = default;

    void Reset();
    unsigned int GetCount();
    BATKey& operator[](unsigned int i);
    int GetBATKey(const wxString& name, BATKey* out);
    void Test();

private:
    void Load();
    void ReadBATKeys(wxString& text);
    wxConfigBase* m_config;
    ZORPRenderClient* m_client;
};
