// The one unit of a target that only owns a precompiled header.
