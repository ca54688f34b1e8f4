/*
 * Fills a table of Ghostscript API pointers by name from a shared library and hands out one table
 * for the process.
 */
#include "WKIGhostscript.h"

#include <cstdlib>

const char* const WKIGhostscript::DefaultFile = ZORP_GS_SONAME;

WKIGhostscript::WKIGhostscript(const char* file) : ZORPSharedLibrary(file) {
    // The string alone picks the function; the compiler cannot check it against the member.
    Resolve(revision, "gsapi_revision");
    Resolve(new_instance, "gsapi_new_instance");
    Resolve(delete_instance, "gsapi_delete_instance");
    Resolve(set_stdio_with_handle, "gsapi_set_stdio_with_handle");
    Resolve(register_callout, "gsapi_register_callout");
    Resolve(set_arg_encoding, "gsapi_set_arg_encoding");
    Resolve(init_with_args, "gsapi_init_with_args");
    Resolve(exit, "gsapi_exit");
    Resolve(purge_control_paths, "gsapi_purge_control_paths");
    Resolve(add_control_path, "gsapi_add_control_path");
    Resolve(remove_control_path, "gsapi_remove_control_path");
    Resolve(run_string_begin, "gsapi_run_string_begin");
    Resolve(run_string_continue, "gsapi_run_string_continue");
    Resolve(run_string_end, "gsapi_run_string_end");
}

const WKIGhostscript& WKIGhostscript::Get() {
    static const WKIGhostscript library;
    return library;
}

// The final 0 leaves a value already in the environment alone. setenv must not race with threads
// that read the environment.
void WKIGhostscript::SkipTlsStart() { setenv("GNUTLS_NO_IMPLICIT_INIT", "1", 0); }
