// A text file read and converted to the control's UTF-8 on a worker thread,
// begun while the program starts: the first control that loads the same
// file takes the result instead of reading and converting it again, so that
// the job named at start-up shows as soon as its window can show it.
#pragma once

#include <wx/string.h>

#include <memory>
#include <string>

class wxConfigBase;

namespace textnat {

// What a load of the file gives the control: its text as UTF-8 and what the
// codec found reading it.
struct PreloadedText {
    std::string utf8;
    int encodingIndex = -1;
    int lineEndStyle = 0;
};

class TextPreload {
public:
    // Starts reading `path` (absolute) on a worker thread, unless it is not a
    // regular file or larger than a text may be (the configuration's limit).
    // An earlier preload is dropped.
    static void Begin(const wxString& path, wxConfigBase* config);
    // The text of `path` (waiting for the worker) when the preload was of that
    // path, read it without anything to tell the user (a message, a read-only
    // text), and the file is as it was then. Any preload ends here: a second
    // call, or a call for another path, gives null.
    static std::unique_ptr<PreloadedText> Take(const wxString& path);
    // Ends a preload nobody took (waiting for the worker).
    static void Drop();
};

}  // namespace textnat
