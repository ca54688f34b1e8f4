/*
 * Passes launches to the stored recorder while one is set, otherwise to
 * wxLaunchDefaultApplication, rejecting an empty path only on that second route.
 */
#include "ZORPLaunch.h"

#include <wx/utils.h>

#include <utility>

namespace {

ZORPLaunchRecorder& Recorder() {
    static ZORPLaunchRecorder recorder;
    return recorder;
}

}  // namespace

bool ZORPLaunchDefaultApplication(const wxString& path) {
    if (Recorder()) return Recorder()(path);
    if (path.empty()) return false;
    return wxLaunchDefaultApplication(path);
}

void ZORPSetLaunchRecorder(ZORPLaunchRecorder recorder) { Recorder() = std::move(recorder); }
