// GDK loads the OpenGL driver as it starts, to choose its visuals from what
// the driver offers. A program that draws nothing through OpenGL starts
// sooner without that probe, and looks the same.
#pragma once

// Made before the toolkit starts: leaves the probe out (GDK_GL=disable)
// unless the user's environment sets GDK_GL.
class ToolkitGlProbeSkip {
public:
    ToolkitGlProbeSkip();
    ToolkitGlProbeSkip(const ToolkitGlProbeSkip&) = delete;
    ToolkitGlProbeSkip& operator=(const ToolkitGlProbeSkip&) = delete;

    // Once the toolkit has started: programs started later get the
    // environment the user had.
    void ToolkitStarted();

private:
    bool m_set;  // GDK_GL is ours
};
