// Texts the converter's parts share.
#pragma once

// The caption of the converter's message boxes.
inline constexpr const char* kConverterCaption = "ZORP Resource Converter";
