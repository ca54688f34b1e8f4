// Watches the system clipboard for the main window: every change of the
// clipboard's owner makes the code page recorded for our own last copy
// invalid (another program's text carries no code page of ours), and is
// counted, so that what the clipboard offers need only be asked again after
// a change.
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
    // Whether every owner change is told, other programs' too (the display
    // notifies of them); without it only this program's own copies are.
    bool SeesEveryChange() const { return m_handler != 0 && m_everyChange; }
    // Owner changes seen so far.
    unsigned long Changes() const { return m_changes; }

private:
    static void OnOwnerChange(void* clipboard, void* event, void* self);

    void* m_clipboard = nullptr;
    unsigned long m_handler = 0;
    bool m_everyChange = false;
    unsigned long m_changes = 0;
};
