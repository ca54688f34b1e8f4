// The two grid tools of the tool palette: which grid the service shows.
#pragma once

class ZORPServiceInterface;

enum { GRID_NONE = 0, GRID_BOTTOM_LEFT = 1, GRID_TOP_LEFT = 2 };

// A click on the grid tool of clicked (GRID_BOTTOM_LEFT or GRID_TOP_LEFT) with
// the grid at origin: a second click on the shown grid hides it, any other
// shows the clicked one at once. Returns the new origin; service may be null.
int ClickGridTool(int origin, int clicked, ZORPServiceInterface* service);
