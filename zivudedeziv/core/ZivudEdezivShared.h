// Process-wide data of the ZivudEdeziv: what the definition files gave, the
// shared word lists and texts of the edit requests, and the state that lives
// from one edit request to the next. GUI thread only; nothing is locked.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

class HelpController;
class wxImage;
class wxImageList;

// One cell of a DDG sample image, in pixels.
struct SampleCell {
    int left;
    int right;
    int top;
    int bottom;
};

// Definition data (filled by TextRightClickHandler::LoadDefinitions).
extern wxString VsDir;
extern wxString QmfDir;
extern wxArrayString SearchPaths;
// Entry 0 native-mode prefix marker, 1 database field separator, 2 font switch.
extern wxArrayString DefinitionSettings;
extern wxImageList* ColorSwatchImages;
extern std::vector<SampleCell> BarSampleCells;
extern std::vector<SampleCell> CurveSampleCells;
extern std::vector<SampleCell> PieSampleCells;
extern std::vector<SampleCell> ParetoSampleCells;
extern std::vector<SampleCell> RadarSampleCells;
// Owned; released by the last handler.
extern std::vector<wxImage*> SampleImages;

// State kept from one edit request to the next.
extern bool SafeMode;
extern HelpController* CurrentHelpController;
extern wxString CurrentNmpMarker;

// Shared word lists and translated texts of the edit requests.
extern wxArrayString TransformKeywords;
extern wxArrayString PredefinedVariables;
extern wxArrayString OperatorWords;
extern wxString NoColorText;
extern wxString NoPatternText;
extern wxString UnknownText;
extern wxString CustomColorListsTitle;
extern wxString CustomColorPaletteTitle;
extern wxString CustomColorListsCheckLabel;
extern wxString ColorsInListFormat;
// ">>name<<" header lines and the defined colours of the selected custom lists.
extern wxString CustomListColorNames;
// Positions of the operands of the last MyMenu::ParseCommandOperands.
extern wxArrayInt OperandPositions;
