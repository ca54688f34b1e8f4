// Widths of the classic one-dialog wizards, as functions of the measured
// character widths and captions.
#pragma once

#include <wx/dynarray.h>
#include <wx/string.h>

namespace zorpwiz {

// Base width and options-group percentage of the form resource dialog for the
// interface language; wide: the larger kept character width is 8 or more.
wxArrayInt FormDialogSizes(const wxString& languageCode, bool wideCharacters);
// Base width and data-options percentage (42) of the line-mode dialog.
wxArrayInt LmDialogSizes(const wxString& languageCode, bool wideCharacters);
// The width the dialog's content needs: the mean of the two character widths
// times narrowFactor, or wideFactor when either is 8 or more.
int ClassicContentWidth(int wizardCharWidth, int dialogCharWidth, int narrowFactor, int wideFactor);
// The dialog's width: widened until 30 % of it holds the widest file-group
// caption, then until 70 % of it holds the content width.
int ClassicDialogWidth(int baseWidth, int widestCaption, int contentWidth);

}  // namespace zorpwiz
