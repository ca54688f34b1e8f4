// The IDE's main, in a library of its own: zorpide's launcher loads it once
// it has started the interpreter host (the test programs, which link the
// shell, make their own application object).
#include "app/App.h"

#include "app/ScrollBarLook.h"

#include <wx/app.h>

wxIMPLEMENT_APP_NO_MAIN(App);

extern "C" __attribute__((visibility("default"))) int ZorpideMain(int argc, char** argv) {
    ZORPShowScrollBarsAlways();
    return wxEntry(argc, argv);
}
