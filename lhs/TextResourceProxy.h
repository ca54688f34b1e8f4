// The source-element component's view of one open text resource; the IDE
// implements it. Positions handed to DoViewSource and DoZivudEdezivProps
// count characters as the resource's editor does.
#pragma once

#include "ZORPResourceType.h"
#include "ZORPTokenIterator.h"

#include <wx/dynarray.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxWindow;

class TextResourceProxy {
public:
    TextResourceProxy();
    TextResourceProxy(const TextResourceProxy& other);
    TextResourceProxy& operator=(const TextResourceProxy& other);
    virtual ~TextResourceProxy();

    // The resource's name, its path as the job knows it.
    virtual wxString GetName();                                  // empty
    virtual ZORP_RESOURCE_TYPE GetType();                        // ZORP_RESOURCE_UNRECOGNIZED (14)
    // The iterator over the resource's current text.
    virtual ZORPTokenIterator& GetZORPTokenIterator();           // LHSEmptyTokenIterator()
    // Shows the resource and selects from..to in its editor.
    virtual void DoViewSource(long from, long to);               // nothing
    // Opens the ZivudEdeziv on the command ending at position; text is empty,
    // or the decimal entry slot of a record-processing entry.
    virtual void DoZivudEdezivProps(wxWindow* parent, wxPoint& where, long position, const wxString& text);
    // Replaces the resource's whole text.
    virtual void SetValue(wxString& text);                       // nothing
    virtual int GetCharEncoding();                               // -1
    // Windows code page number.
    virtual int GetCodePage();                                   // -1
    virtual wxWindow* GetWindow();                               // null
    virtual bool AppIsBusy();                                    // true
};

WX_DEFINE_ARRAY_PTR(TextResourceProxy*, ArrayOfTextResourceProxy);

// The library's one empty iterator (no text), for proxies without a resource.
ZORPTokenIterator& LHSEmptyTokenIterator();
