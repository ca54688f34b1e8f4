// libFuzzer target for back-channel records and the page layout's unit
// conversion (not part of the normal build; scripts/fuzz-smoke builds and runs
// it). Each input line is one record; its numbers go through the conversion
// at the zoom and unit the first byte picks.
#include "RHSRecord.h"
#include "RHSUnits.h"

#include <wx/arrstr.h>

#include <cstdint>

using namespace zorprhs;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const double zooms[] = {0.25, 1.0, 3.0, 16.0};
    const double zoom = zooms[data[0] % 4];
    const ZORP_UNIT unit = ZORP_UNIT(data[0] / 4 % 6);
    const ZORP_ORIENTATION orientation = ZORP_ORIENTATION(data[0] / 24 % 4);
    const wxString text = wxString::From8BitData(reinterpret_cast<const char*>(data + 1), size - 1);
    for (const wxString& line : wxSplit(text, '\n', 0)) {
        const RecordFields fields(line);
        double n[6] = {};
        for (size_t i = 0; i < 6; ++i) n[i] = fields.Real(i + 2);
        fields.Int(2);
        const RealRect box(wxRealPoint(n[0], n[1]), wxRealPoint(n[0] + n[2], n[1] + n[3]));
        const wxRect r = VRtoLR(box, unit, orientation, ZORP_ORIGIN(0), ZORP_ROTATION(0), n[4], n[5], zoom, 0, 0);
        LRtoVR(r, unit, orientation, ZORP_ORIGIN(0), ZORP_ROTATION(0), n[4], n[5], zoom, 0, 0);
    }
    return 0;
}
