/*
 * Sets GDK_GL only when the environment lacks it, and removes only a value it set itself.
 */
#include "ToolkitGlProbe.h"

#include <cstdlib>

namespace {

const char kGdkGl[] = "GDK_GL";

}  // namespace

ToolkitGlProbeSkip::ToolkitGlProbeSkip() : m_set(!std::getenv(kGdkGl) && setenv(kGdkGl, "disable", 1) == 0) {}

void ToolkitGlProbeSkip::ToolkitStarted() {
    if (!m_set) return;
    m_set = false;
    unsetenv(kGdkGl);
}
