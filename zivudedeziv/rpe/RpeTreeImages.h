// The four images of the RPE and XPD trees, in the order the trees use:
// parent, child, parent selected, child selected ("IC_PARENT", "IC_CHILD",
// "IC_PARENTSEL", "IC_CHILDSEL" of the image registry).
#pragma once

class wxImageList;

enum RpeTreeImage { RpeParentImage = 0, RpeChildImage = 1, RpeParentSelImage = 2, RpeChildSelImage = 3 };

// A new 16 by 16 image list holding the four images (the caller owns it).
wxImageList* MakeRpeTreeImages();
