// Ghostscript's library API, loaded on first use: the IDE's own process never
// runs the interpreter (its host program does), so it must not pay for loading
// libgs and its dependencies at start-up.
#pragma once

#include "files/ZORPSharedLibrary.h"

#include <ghostscript/iapi.h>

struct WKIGhostscript : ZORPSharedLibrary {
    decltype(&gsapi_revision) revision = nullptr;
    decltype(&gsapi_new_instance) new_instance = nullptr;
    decltype(&gsapi_delete_instance) delete_instance = nullptr;
    decltype(&gsapi_set_stdio_with_handle) set_stdio_with_handle = nullptr;
    decltype(&gsapi_register_callout) register_callout = nullptr;
    decltype(&gsapi_set_arg_encoding) set_arg_encoding = nullptr;
    decltype(&gsapi_init_with_args) init_with_args = nullptr;
    decltype(&gsapi_exit) exit = nullptr;
    decltype(&gsapi_purge_control_paths) purge_control_paths = nullptr;
    decltype(&gsapi_add_control_path) add_control_path = nullptr;
    decltype(&gsapi_remove_control_path) remove_control_path = nullptr;
    decltype(&gsapi_run_string_begin) run_string_begin = nullptr;
    decltype(&gsapi_run_string_continue) run_string_continue = nullptr;
    decltype(&gsapi_run_string_end) run_string_end = nullptr;

    // The soname the library is built against.
    static const char* const DefaultFile;

    explicit WKIGhostscript(const char* file = DefaultFile);

    // The process's one instance, loaded on the first call (thread-safe).
    static const WKIGhostscript& Get();

    // For a program that runs the interpreter, before its threads start: the
    // library brings the TLS library in through the print system's, and that
    // one would start itself when loaded (its crypto back ends and the
    // system's trust modules: about a megabyte and some milliseconds). The
    // interpreter speaks no TLS; a caller that does still starts it itself.
    static void SkipTlsStart();
};
