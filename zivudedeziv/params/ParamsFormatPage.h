// The Format page of the job-parameter dialog.
#pragma once

class wxWindow;
struct ParamsPages;
struct ParamsValues;

// Creates the page (not yet added to the notebook), filled from `values`.
wxWindow* CreateFormatPage(ParamsPages& pages, const ParamsValues& values);
// "Defaults" on the page: the factory characters, nothing checked, the
// first choice in both boxes.
void ResetFormatPageToFactory(ParamsPages& pages);
