// The ZivudEdeziv: edits one command of a ZORP source text through the
// command's dialog. The IDE makes one through the factory at start-up and
// calls Edit on a right-click in a source text (mode 0, a menu of commands)
// or to edit the command at the caret (mode 1).
#pragma once

#include <wx/string.h>

class HelpController;
class TraceLog;
class wxConfigBase;
class wxWindow;
class ZORPProject;

// The part of the text an edit changed: `removed` characters from `start`
// gave way to `inserted` (bytes as the text came in, one wxChar per byte).
// Positions count characters of the text given to the edit, as the cursor
// and the result do.
struct ZivudEdezivChange {
    long start = 0;
    long removed = 0;
    wxString inserted;
};

// Its members are all pure or inline, so that a program can hold one made
// by a library it loads on first use without linking that library.
class ZivudEdeziv {
public:
    virtual ~ZivudEdeziv() = default;

    // The whole text comes in as `text` (bytes of the resource's code page,
    // one wxChar per byte) and, for multi-byte encodings, once more as
    // `systemText`; `cursor` and the result are character positions.
    // Returns -1 when nothing changed (`resultText` is empty), -2 when the
    // custom colour lists dialog was closed with OK, else the new cursor
    // position in the new text written to `resultText`. `popupX`/`popupY`
    // are in the parent window's client coordinates.
    // mode: 0 command menu, 1 edit the command at the caret, 2 the general
    // file properties notice; any other value does nothing.
    virtual int Edit(int eolMode, int encoding, int codePage, wxString* resultText, int popupX, int popupY,
                     int pickX, int pickY, wxString* resourceType, int cursor, wxString* text,
                     wxString* sampleData, wxString* jobInfo, wxString* systemText, ZORPProject* project,
                     int mode) = 0;

    // Edit with the change handed back as the range it replaced instead of
    // the whole new text (argument 4), so that a large text is neither
    // copied nor set whole for one command. The other arguments and the
    // result are Edit's; `change` is written only for a result of 0 or more.
    virtual int EditRange(int eolMode, int encoding, int codePage, ZivudEdezivChange* change, int popupX,
                          int popupY, int pickX, int pickY, wxString* resourceType, int cursor, wxString* text,
                          wxString* sampleData, wxString* jobInfo, wxString* systemText, ZORPProject* project,
                          int mode) = 0;

    // Called by the IDE when it opens a job, with its job-information records.
    virtual void NotifyJobStart(wxString jobInfo) = 0;

protected:
    ZivudEdeziv(TraceLog*, HelpController*, wxConfigBase*, wxWindow*) {}
    ZivudEdeziv(const ZivudEdeziv&) = default;
    ZivudEdeziv& operator=(const ZivudEdeziv&) = default;
};

class ZivudEdezivFactory {
public:
    ZivudEdezivFactory() = default;
    ZivudEdezivFactory(const ZivudEdezivFactory&) = default;
    ZivudEdezivFactory& operator=(const ZivudEdezivFactory&) = default;
    virtual ~ZivudEdezivFactory() = default;

    // A new ZivudEdeziv the caller owns and deletes; null when it cannot be made.
    virtual ZivudEdeziv* Create(TraceLog* trace, HelpController* help, wxConfigBase* config, wxWindow* parent);
};

// The same entry as plain C names, for a program that loads the library when
// the first command is edited (dlsym): the factory's Create, and the version.
extern "C" {
ZivudEdeziv* ZORPZivudEdezivCreate(TraceLog* trace, HelpController* help, wxConfigBase* config, wxWindow* parent);
const char* ZORPZivudEdezivVersion();
}
