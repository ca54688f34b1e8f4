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
using DisplayGetDefaultFn = void* (*)();
using SupportsSelectionNotificationFn = int (*)(void* display);

// GDK_SELECTION_CLIPBOARD: a predefined atom.
void* const SelectionClipboard = reinterpret_cast<void*>(69);

template <typename Fn>
Fn Lookup(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, name));
}

// Whether the display tells of every owner change (on X, through XFIXES).
bool DisplayNotifiesSelections() {
    auto getDefault = Lookup<DisplayGetDefaultFn>("gdk_display_get_default");
    auto supports = Lookup<SupportsSelectionNotificationFn>("gdk_display_supports_selection_notification");
    void* display = getDefault ? getDefault() : nullptr;
    return display && supports && supports(display) != 0;
}

}  // namespace

void ClipboardListener::OnOwnerChange(void*, void*, void* self) {
    ++static_cast<ClipboardListener*>(self)->m_changes;
    InvalidateClipboardCodepage();
}

ClipboardListener::ClipboardListener() {
    auto clipboardGet = Lookup<GtkClipboardGetFn>("gtk_clipboard_get");
    auto connect = Lookup<SignalConnectDataFn>("g_signal_connect_data");
    if (!clipboardGet || !connect) return;
    m_clipboard = clipboardGet(SelectionClipboard);
    if (!m_clipboard) return;
    m_handler = connect(m_clipboard, "owner-change", reinterpret_cast<void (*)()>(&OnOwnerChange), this, nullptr, 0);
    m_everyChange = m_handler != 0 && DisplayNotifiesSelections();
}

ClipboardListener::~ClipboardListener() {
    if (!m_handler) return;
    if (auto disconnect = Lookup<SignalHandlerDisconnectFn>("g_signal_handler_disconnect"))
        disconnect(m_clipboard, m_handler);
}
