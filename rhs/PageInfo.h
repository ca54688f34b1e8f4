// One logical page of the rendered sheet: its size and how it is placed on the
// sheet (scale, rotation, offset), from a "mup" back-channel record.
#pragma once

struct PageInfo {
    int m_index = 0;          // position in the cycle's list
    int m_reserved = 0;       // always 0
    double m_width = 612.0;   // points
    double m_height = 792.0;  // points
    double m_xScale = 1.0;
    double m_yScale = 1.0;
    double m_rotation = 0.0;  // degrees
    double m_xOffset = 0.0;   // points
    double m_fifth = 612.0;   // stored, not used
    double m_yOffset = 0.0;   // points
    double m_seventh = 792.0; // stored, not used
};
