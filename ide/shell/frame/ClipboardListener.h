// Watches the system clipboard for the main window: every change of the
// clipboard's owner makes the code page recorded for our own last copy
// invalid (another program's text carries no code page of ours).
#pragma once

class ClipboardListener {
public:
    // Connects to GTK's "owner-change" signal of the CLIPBOARD selection.
    ClipboardListener();
    // Disconnects.
    ~ClipboardListener();
    ClipboardListener(const ClipboardListener&) = delete;
    ClipboardListener& operator=(const ClipboardListener&) = delete;

    // False when the toolkit offers no clipboard to watch.
    bool IsConnected() const { return m_handler != 0; }

private:
    void* m_clipboard = nullptr;
    unsigned long m_handler = 0;
};
