// Reading back-channel records: untrusted text, split into fields at spaces
// and tabs, numbers read in the C locale and kept finite.
#pragma once

#include <wx/string.h>

#include <vector>

class RecordFields {
public:
    explicit RecordFields(const wxString& line);
    // Field n, counted from 1 (1 is the keyword); empty when missing.
    const wxString& Text(size_t n) const;
    // The field's leading decimal integer, clamped to int; 0 when none.
    int Int(size_t n) const;
    // The field's leading decimal number; 0.0 when none; never infinite or NaN.
    double Real(size_t n) const;
    size_t Count() const { return m_fields.size(); }

private:
    std::vector<wxString> m_fields;
};

int RecordInt(const wxString& text);
// Reals beyond +-kMaxRecordReal read as that bound.
extern const double kMaxRecordReal;
double RecordReal(const wxString& text);
// The ZORP_UNIT named by a unit-size text ("0.24", "28.3465", ...), by substring.
int UnitFromScaleText(const wxString& text);
