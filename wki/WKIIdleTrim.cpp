/*
 * Runs the given trim when the timer fires, or WKITrimFreeMemory without one.
 */
#include "WKIIdleTrim.h"

#include "WKIPageMemory.h"

WKIIdleTrim::WKIIdleTrim(int delayMs, std::function<void()> trim)
    : m_delayMs(delayMs), m_trim(trim ? std::move(trim) : std::function<void()>(WKITrimFreeMemory)) {}

void WKIIdleTrim::Notify() {
    m_trim();
}
