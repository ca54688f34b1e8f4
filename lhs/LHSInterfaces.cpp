// Default bodies of the exported interfaces.
#include "LHS.h"

// The special members are defined out of line, here and for the classes below, so code that
// includes the header links to these instead of generating its own.
SourceElement::SourceElement() = default;
SourceElement::SourceElement(const SourceElement&) = default;
SourceElement& SourceElement::operator=(const SourceElement&) = default;
SourceElement::~SourceElement() = default;

// Neutral answers for an element that overrides nothing: edits do nothing, texts are empty,
// numbers are 0 and the kind is ZORP_SE_NONE. A 0 from here therefore cannot be told from a real
// position 0.
bool SourceElement::HasBeenReconciled() { return false; }
void SourceElement::SetReconciled(bool) {}
void SourceElement::DoViewSource() {}
void SourceElement::DoZivudEdezivProps(wxWindow*, wxPoint&) {}
void SourceElement::DoSyncFontAndGraphicProps(ZORP_SYNC_PROPS_TYPE) {}
void SourceElement::DoMoveBy(double, double) {}
void SourceElement::DoResize(double, double, double, double, bool) {}
void SourceElement::DoDelete() {}
ZORP_SOURCE_ELEMENT_TYPE SourceElement::GetType() { return ZORP_SE_NONE; }
wxString SourceElement::GetFilename() { return wxString(); }
wxString SourceElement::GetPageElementEquivalent() { return wxString(); }
int SourceElement::GetPageNumber() { return 0; }
long SourceElement::GetFilePosition() { return 0; }
int SourceElement::GetRPEEntryIndex() { return 0; }
// True means that there is no displacement, which the numeric defaults above could not express.
bool SourceElement::RPEXDisplIsNull() { return true; }
bool SourceElement::RPEYDisplIsNull() { return true; }
wxString SourceElement::GetCRT() { return wxString(); }
void SourceElement::SetCRT(wxString&) {}

TextResourceProxy::TextResourceProxy() = default;
TextResourceProxy::TextResourceProxy(const TextResourceProxy&) = default;
TextResourceProxy& TextResourceProxy::operator=(const TextResourceProxy&) = default;
TextResourceProxy::~TextResourceProxy() = default;

wxString TextResourceProxy::GetName() { return wxString(); }
ZORP_RESOURCE_TYPE TextResourceProxy::GetType() { return ZORP_RESOURCE_UNRECOGNIZED; }
// A reference cannot be null, so a proxy without text hands out the shared empty iterator, and
// callers can walk it without a check.
ZORPTokenIterator& TextResourceProxy::GetZORPTokenIterator() { return LHSEmptyTokenIterator(); }
void TextResourceProxy::DoViewSource(long, long) {}
void TextResourceProxy::DoZivudEdezivProps(wxWindow*, wxPoint&, long, const wxString&) {}
void TextResourceProxy::SetValue(wxString&) {}
int TextResourceProxy::GetCharEncoding() { return -1; }
int TextResourceProxy::GetCodePage() { return -1; }
wxWindow* TextResourceProxy::GetWindow() { return nullptr; }
// A proxy that does not override this counts as busy, so code that waits for an idle application
// needs an override.
bool TextResourceProxy::AppIsBusy() { return true; }

ZORPTokenIterator& LHSEmptyTokenIterator() {
    // Built at the first call and then shared by every caller. It is not const, so whatever one
    // caller stores in it is seen by the others.
    static ZORPTokenIterator empty;
    return empty;
}

// The base ignores the window arguments; LHSImpl passes them on and keeps only the parent itself.
LHS::LHS(wxWindow*, int, const wxPoint&, const wxSize&, long) {}
LHS::LHS(const LHS&) = default;
LHS& LHS::operator=(const LHS&) = default;
LHS::~LHS() = default;

LHSEventHandler::LHSEventHandler() = default;
LHSEventHandler::LHSEventHandler(const LHSEventHandler&) = default;
LHSEventHandler& LHSEventHandler::operator=(const LHSEventHandler&) = default;
LHSEventHandler::~LHSEventHandler() = default;

// A handler that takes no interest in the cycle reports success.
bool LHSEventHandler::NotifyCycleStart() { return true; }
bool LHSEventHandler::NotifyCycleEnd() { return true; }

LHSFactory::LHSFactory() = default;
LHSFactory::LHSFactory(const LHSFactory&) = default;
LHSFactory& LHSFactory::operator=(const LHSFactory&) = default;
LHSFactory::~LHSFactory() = default;
