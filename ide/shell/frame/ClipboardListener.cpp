#include "ClipboardListener.h"

#include "text/ZORPEncodings.h"

#include <dlfcn.h>

// The build has no GTK development headers, so the few GTK and GObject calls
// are looked up in the toolkit's libraries, already loaded by wxGTK.
namespace {

using GtkClipboardGetFn = void* (*)(void* selection);
using SignalConnectDataFn = unsigned long (*)(void* instance, const char* signal, void (*handler)(), void* data,
                                              void* destroy, int flags);
using SignalHandlerDisconnectFn = void (*)(void* instance, unsigned long id);

// GDK_SELECTION_CLIPBOARD: a predefined atom.
void* const SelectionClipboard = reinterpret_cast<void*>(69);

template <typename Fn>
Fn Lookup(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, name));
}

void OnOwnerChange(void*, void*, void*) { InvalidateClipboardCodepage(); }

}  // namespace

ClipboardListener::ClipboardListener() {
    auto clipboardGet = Lookup<GtkClipboardGetFn>("gtk_clipboard_get");
    auto connect = Lookup<SignalConnectDataFn>("g_signal_connect_data");
    if (!clipboardGet || !connect) return;
    m_clipboard = clipboardGet(SelectionClipboard);
    if (!m_clipboard) return;
    m_handler = connect(m_clipboard, "owner-change", reinterpret_cast<void (*)()>(&OnOwnerChange), nullptr, nullptr, 0);
}

ClipboardListener::~ClipboardListener() {
    if (!m_handler) return;
    if (auto disconnect = Lookup<SignalHandlerDisconnectFn>("g_signal_handler_disconnect"))
        disconnect(m_clipboard, m_handler);
}
