// The project tree's 107 images, drawn in code and registered by name
// ("node_project", "node_cat_att", ... "node_res_fnt_110").
#pragma once

#include <wx/string.h>

// Number of images the tree's list starts with.
constexpr int ProjectTreeImageCount = 107;

// The registered name of image index (0 .. 106).
wxString ProjectTreeImageName(int index);
// Registers every image not registered yet.
void RegisterProjectTreeImages();
