/*
 * Holds the single definition of each variable that the other sources share through extern
 * declarations. Lists and texts start empty and pointers null until other code fills them.
 */
#include "ZivudEdezivShared.h"

#include "EditRequest.h"

wxString VsDir;
wxString QmfDir;
wxArrayString SearchPaths;
wxArrayString DefinitionSettings;
wxImageList* ColorSwatchImages = nullptr;
std::vector<SampleCell> BarSampleCells;
std::vector<SampleCell> CurveSampleCells;
std::vector<SampleCell> PieSampleCells;
std::vector<SampleCell> ParetoSampleCells;
std::vector<SampleCell> RadarSampleCells;
// The vector does not free its images. Code that clears or refills it must delete them first, as
// LoadSampleImages does.
std::vector<wxImage*> SampleImages;

bool SafeMode = true;
HelpController* CurrentHelpController = nullptr;
wxString CurrentNmpMarker;

wxArrayString TransformKeywords;
wxArrayString PredefinedVariables;
wxArrayString OperatorWords;
wxString NoColorText;
wxString NoPatternText;
wxString UnknownText;
wxString CustomColorListsTitle;
wxString CustomColorPaletteTitle;
wxString CustomColorListsCheckLabel;
wxString ColorsInListFormat;
wxString CustomListColorNames;
wxArrayInt OperandPositions;

wxArrayString OneValueCommands;
