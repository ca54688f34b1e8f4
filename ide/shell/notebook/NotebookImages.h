// The resource notebook's tab images ("res_unk", "res_seg", ... "res_sel"),
// drawn in code and registered by name, and the image list made of them.
#pragma once

class wxImageList;

// Registers every image not registered yet.
void RegisterResourceTabImages();
// A new 15x15 image list: image i is the picture of resource type code i
// (0..15); with the selected-tab icon, images 16..31 are that icon. The key
// colour of each picture is painted over with the window background.
wxImageList* CreateResourceTabImageList(bool selectedIcon);
