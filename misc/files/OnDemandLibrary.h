// A library of this program loaded when it is first needed rather than at
// start: from the folder of this program's own libraries (they are built and
// installed together), else by name through its run path. Loaded once and
// never unloaded: what it made (windows, classes, static tables) may live as
// long as the program.
#pragma once

#include <wx/string.h>

#include <memory>

class ZORPSharedLibrary;

class OnDemandLibrary {
public:
    // fileName: the library's file name ("libzorpwiz.so").
    explicit OnDemandLibrary(const char* fileName);
    ~OnDemandLibrary();
    OnDemandLibrary(const OnDemandLibrary&) = delete;
    OnDemandLibrary& operator=(const OnDemandLibrary&) = delete;

    // The entry of that name (a function with C linkage), loading the library
    // first; null when the library or the entry is missing (Error says why).
    void* Entry(const char* name);
    const wxString& Error() const { return m_error; }

    // Whether this process has the library loaded (by this class or because
    // something else linked it).
    static bool IsLoaded(const char* fileName);

private:
    bool Load();

    const char* m_fileName;
    std::unique_ptr<ZORPSharedLibrary> m_library;
    bool m_tried = false;
    wxString m_error;
};

// The entry `name` of the library, as a function of type Fn.
template <class Fn>
Fn OnDemandEntry(OnDemandLibrary& library, const char* name) {
    return reinterpret_cast<Fn>(library.Entry(name));
}
