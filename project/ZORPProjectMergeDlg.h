// The dialog that maps the fields of a data source to the fields a database
// master uses: two lists of unmapped names, the mapped pairs in two columns
// kept row by row, and the sample value of the selected field.
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxListBox;
class wxTextCtrl;
class wxButton;

class MapDataFieldsDlg : public wxDialog {
public:
    enum {
        ID_DATA_FIELDS = 950,
        ID_DBM_FIELDS = 951,
        ID_MAPPED_DATA = 952,
        ID_MAPPED_DBM = 953,
        ID_MAP = 954,
        ID_UNMAP = 955,
    };

    MapDataFieldsDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                     long style, const wxString& name);

    void SetDataFields(const wxArrayString& fields, const wxArrayString& samples);
    void SetDBMFields(const wxArrayString& fields, const wxArrayString& samples);
    void GetUnmappedDataFields(wxArrayString& fields) const;
    void GetUnmappedDBMFields(wxArrayString& fields) const;
    void GetMappedFields(wxArrayString& dataNames, wxArrayString& dbmNames) const;

private:
    void OnDataSelected(wxCommandEvent& event);
    void OnDBMSelected(wxCommandEvent& event);
    void OnMappedSelected(wxCommandEvent& event);
    void OnMap(wxCommandEvent& event);
    void OnUnmap(wxCommandEvent& event);
    void UpdateButtons();
    static wxString SampleOf(const wxString& name, const wxArrayString& fields, const wxArrayString& samples);
    static void Items(const wxListBox* list, wxArrayString& out);

    wxArrayString m_dataFields, m_dataSamples, m_dbmFields, m_dbmSamples;
    wxListBox* m_dataList;
    wxListBox* m_dbmList;
    wxListBox* m_mappedData;
    wxListBox* m_mappedDbm;
    wxTextCtrl* m_dataSample;
    wxTextCtrl* m_dbmSample;
    wxTextCtrl* m_mappedSample;
    wxButton* m_map;
    wxButton* m_unmap;
    wxString m_dataLabel, m_dbmLabel, m_mappedLabel;
};
