/*
 * Turns a click on a grid tool into the next origin and the matching show or hide call.
 */
#include "GridTools.h"

#include "ZORPServiceInterface.h"

int ClickGridTool(int origin, int clicked, ZORPServiceInterface* service) {
    // Other ids change nothing.
    if (clicked != GRID_BOTTOM_LEFT && clicked != GRID_TOP_LEFT) return origin;
    if (origin == clicked) {
        if (service) service->HideGrid();
        return GRID_NONE;
    }
    if (service) {
        if (clicked == GRID_BOTTOM_LEFT)
            service->ShowGridBottomLeft();
        else
            service->ShowGridTopLeft();
    }
    return clicked;
}
