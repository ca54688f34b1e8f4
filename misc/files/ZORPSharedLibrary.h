// A shared library loaded when a feature first needs it, so that a program
// that never prints, renders or opens a database does not load the library
// (and all it pulls in) at start-up. A subclass lists the entry points it calls,
// typed by the library's own header:
//
//   struct FooApi : ZORPSharedLibrary {
//       decltype(&foo_open) open = nullptr;
//       explicit FooApi(const char* file = "libfoo.so.1") : ZORPSharedLibrary(file) { Resolve(open, "foo_open"); }
//   };
//
// Once loaded, a library stays loaded for the life of the process: objects it
// made (connections, interpreter instances) may outlive whoever loaded it.
#pragma once

#include <wx/string.h>

#include <string>

// The path of fileName in the folder of this program's own libraries (they
// are built and installed together); empty when that folder is unknown.
std::string ZORPBesideOwnLibraries(const char* fileName);

class ZORPSharedLibrary {
public:
    // Loads file (a name the dynamic loader searches for, or a path).
    explicit ZORPSharedLibrary(const char* file);
    ZORPSharedLibrary(const ZORPSharedLibrary&) = delete;
    ZORPSharedLibrary& operator=(const ZORPSharedLibrary&) = delete;
    virtual ~ZORPSharedLibrary() = default;

    // True when the library was loaded and every entry point resolved.
    bool IsOk() const { return m_error.empty(); }
    // Why not, naming the library: "libfoo.so.1 could not be loaded: ...".
    const wxString& GetError() const { return m_error; }
    const wxString& GetFileName() const { return m_file; }

    // The entry point name; null, with the error noted, when missing.
    void* Symbol(const char* name);

protected:
    // Sets fn to the entry point name; null, with the error noted, when missing.
    template <typename Fn>
    void Resolve(Fn& fn, const char* name) {
        fn = reinterpret_cast<Fn>(Symbol(name));
    }

private:
    wxString m_file;
    wxString m_error;
    void* m_handle = nullptr;
};
