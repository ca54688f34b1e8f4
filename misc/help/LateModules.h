// The toolkit starts the modules (wxModule) of the libraries loaded when it
// starts. A library loaded later, this one with the toolkit's HTML library,
// brings modules nobody would start: the HTML reader's tag handlers among
// them, without which a page shows as bare text.
#pragma once

// Starts, the toolkit's own way, every module of the loaded libraries that it
// has not started; they are cleaned up with the others when the program ends.
// False (the toolkit says why) when one fails to start.
bool ZORPStartLateModules();
