// Named lists of colour-key names and the choice of lists the colour pickers
// offer, kept in the settings file "tesk_colorlists". All instances share one
// process-wide set of lists; each learns through its currency flag when
// another one saved new contents. GUI thread only.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class QRNIniConfig;

class ColorList {
public:
    wxString& GetName() { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    wxArrayString& GetList() { return m_list; }
    void ClearList() { m_list.Clear(); }
    void AddToList(const wxString& name) { m_list.Add(name); }
    int GetCount() const { return int(m_list.GetCount()); }

private:
    wxString m_name;
    wxArrayString m_list;
};

class ColorListCollection {
public:
    ColorListCollection();
    explicit ColorListCollection(void* userPointer);
    ~ColorListCollection();
    ColorListCollection(const ColorListCollection&) = delete;
    ColorListCollection& operator=(const ColorListCollection&) = delete;

    void Initialize();
    int GetCount();
    ColorList& operator[](unsigned int i);
    void AddList(ColorList list);
    void RenameList(unsigned int i, wxString name);
    unsigned int GetListIndex(wxString name);
    int GetList(unsigned int i, ColorList* out);
    int GetList(wxString name, ColorList* out);
    void DeleteList(unsigned int i);

    int GetSelectedCount();
    wxArrayString& GetSelectedListNames();
    void ClearSelectedListNames();
    void AddSelectedListName(wxString name);

    bool IsCurrent();
    void GetCurrent();
    void SaveResults(wxArrayString names, wxArrayString contents, wxArrayString selected);

    void* GetUserPointer() const { return m_user; }

    // The values written for one list: key N, then N_2, N_3, ... Every part
    // but the last ends with ","; a colour name is never split between parts
    // unless it is longer than a part.
    static wxArrayString SplitListContents(const wxString& contents);

private:
    void Open();
    void ReadCustomColorINIFile();
    void SetIsCurrent();
    void SetHasNewContents();

    QRNIniConfig* m_config;
    int m_index;
    void* m_user;
};
