// Requests for the start-mode, form, frame and call dialog tests: the page
// tests' keyword pointer, with the names of a small job (database field
// NAME, integer variable TOTAL, string variable LABEL, patterns FS1 and
// STRIPES, GEP key GEP1).
#pragma once

#include "page/PageFixture.h"

inline void FillCallNames(EditRequest& r) {
    FillPageVariables(r);
    r.m_colorNames = "No Color\nHCOLOR\nBLACK\nRED";
    r.m_patternNames = "No Pattern\nFS1\nSTRIPES";
    r.m_gepNames = "CLIP\nGEP1";
    r.m_jobVariables.Add("var /VARform stringtype");
    r.m_nmpMarker = "%%QMF";
}
