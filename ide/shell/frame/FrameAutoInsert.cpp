/*
 * Turns an insert tool's rectangle into a block in the resource named by the resource combo: the
 * job layer looks the path up, and GenerateAutoInsert gets the resource with the unchanged mouse
 * and box values.
 */
#include "AutoInsert.h"
#include "Frame.h"
#include "IDETrace.h"
#include "ZORPJobAbstractionLayer.h"

#include <wx/combobox.h>

void Frame::HandleAutoInsert(int toolMode, int mouseX, int mouseY, int x, int y, int width, int height) {
    TraceLog* trace = ZORPIDE().ideTrace;
    ideTrace::Line(trace, TRACE_METHOD, "Frame::HandleAutoInsert() [%s @ (%d, %d), %d x %d]",
                   GetToolModeName(toolMode), x, y, width, height);
    ZORPJobAbstractionLayer* layer = ZORPIDE().jobLayer;
    const wxString path = m_resourceCombo ? m_resourceCombo->GetValue() : wxString();
    ZORPResource* target = layer ? layer->GetResourceFromPath(path) : nullptr;
    ideTrace::Assert(trace, target != nullptr, "No zorpResource corresponds to '%s'", path);
    // A missing job layer or an unmatched path ends here, before anything is inserted.
    if (!target) return;
    GenerateAutoInsert(target, toolMode, mouseX, mouseY, x, y, width, height);
}
