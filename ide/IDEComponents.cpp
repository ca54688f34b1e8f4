#include "IDEComponents.h"

#include "IDEServices.h"
#include "exTIFFHandler.h"

#include <wx/image.h>
#include <wx/imagjpeg.h>

#ifdef ZORP_HAVE_ZORPLHS
#include "ComponentAdapters.h"
#include "LHS.h"
#endif

#if __has_include("RHS.h") && defined(ZORP_HAVE_ZORPRHS)
#include "RHS.h"
#define ZORP_PAGE_LAYOUT 1
#endif

#if __has_include("ZivudEdeziv.h") && defined(ZORP_HAVE_ZORPSMED)
#include "ZivudEdeziv.h"
#define ZORP_ZIVUDEDEZIV 1
#endif

#ifdef ZORP_HAVE_ZORPPRN
#include "PrintUtil.h"
#endif

#ifdef ZORP_HAVE_ZORPCONV
#include "ResourceConverter.h"
#endif

#ifdef ZORP_HAVE_ZORPWIZ
#include "Wizard.h"
#endif

#if __has_include("ZORPView.h") && defined(ZORP_HAVE_ZORPVIEW)
#include "ZORPView.h"
#define ZORP_PREVIEW 1
#endif

bool ZORPHaveSourceElements() {
#ifdef ZORP_HAVE_ZORPLHS
    return true;
#else
    return false;
#endif
}

bool ZORPHavePageLayout() {
#ifdef ZORP_PAGE_LAYOUT
    return true;
#else
    return false;
#endif
}

bool ZORPHaveZivudEdeziv() {
#ifdef ZORP_ZIVUDEDEZIV
    return true;
#else
    return false;
#endif
}

bool ZORPHaveProofPrint() {
#ifdef ZORP_HAVE_ZORPPRN
    return true;
#else
    return false;
#endif
}

bool ZORPHaveResourceConverter() {
#ifdef ZORP_HAVE_ZORPCONV
    return true;
#else
    return false;
#endif
}

bool ZORPHaveWizard() {
#ifdef ZORP_HAVE_ZORPWIZ
    return true;
#else
    return false;
#endif
}

Wizard* ZORPCreateWizard([[maybe_unused]] TraceLog* trace, [[maybe_unused]] HelpController* help,
                         [[maybe_unused]] wxConfigBase* config, [[maybe_unused]] wxWindow* parent) {
#ifdef ZORP_HAVE_ZORPWIZ
    // Its step-by-step wizards may start the render service for samples.
    return WizardFactory().Create(trace, help, config, parent, true);
#else
    return nullptr;
#endif
}

void ZORPDeleteWizard([[maybe_unused]] Wizard* wizard) {
#ifdef ZORP_HAVE_ZORPWIZ
    delete wizard;
#endif
}

wxString ZORPWizardNewApplicationPath([[maybe_unused]] Wizard* wizard) {
#ifdef ZORP_HAVE_ZORPWIZ
    if (wizard) return wizard->GetNewApplicationPath();
#endif
    return wxString();
}

wxString ZORPWizardFinishProject([[maybe_unused]] Wizard* wizard, [[maybe_unused]] ZORPProject* project) {
#ifdef ZORP_HAVE_ZORPWIZ
    if (wizard) return wizard->FinishProjectConstruction(project);
#endif
    return wxString();
}

ZORPResourceConverter* ZORPCreateResourceConverter() {
#ifdef ZORP_HAVE_ZORPCONV
    ZORPResourceConverterFactory factory;
    return factory.Create(true, wxString());
#else
    return nullptr;
#endif
}

void ZORPDeleteResourceConverter([[maybe_unused]] ZORPResourceConverter* converter) {
#ifdef ZORP_HAVE_ZORPCONV
    delete converter;
#endif
}

bool ZORPResourceConverterIsPlatformSupported([[maybe_unused]] ZORPResourceConverter* converter) {
#ifdef ZORP_HAVE_ZORPCONV
    return converter && converter->IsPlatformSupported();
#else
    return false;
#endif
}

bool ZORPResourceConverterCanConvert([[maybe_unused]] ZORPResourceConverter* converter) {
#ifdef ZORP_HAVE_ZORPCONV
    return converter && converter->CanConvert();
#else
    return false;
#endif
}

bool ZORPResourceConverterConvert([[maybe_unused]] ZORPResourceConverter* converter,
                                  [[maybe_unused]] const wxString& source,
                                  [[maybe_unused]] const wxString& destination) {
#ifdef ZORP_HAVE_ZORPCONV
    return converter && converter->Convert(source, destination);
#else
    return false;
#endif
}

wxString ZORPResourceConverterLogPath([[maybe_unused]] ZORPResourceConverter* converter) {
#ifdef ZORP_HAVE_ZORPCONV
    return ZORPResourceConverterLogFilePath(converter);
#else
    return wxString();
#endif
}

PrintUtil* ZORPCreatePrintUtil([[maybe_unused]] TraceLog* trace, [[maybe_unused]] HelpController* help,
                               [[maybe_unused]] wxConfigBase* config, [[maybe_unused]] wxWindow* parent) {
#ifdef ZORP_HAVE_ZORPPRN
    PrintUtilFactory factory;
    return factory.Create(trace, help, config, parent);
#else
    return nullptr;
#endif
}

void ZORPDeletePrintUtil([[maybe_unused]] PrintUtil* printUtil) {
#ifdef ZORP_HAVE_ZORPPRN
    delete printUtil;
#endif
}

LHS* ZORPCreateLHS([[maybe_unused]] LHSEventHandler* handler, [[maybe_unused]] TraceLog* trace,
                   [[maybe_unused]] HelpController* help, [[maybe_unused]] wxConfigBase* config,
                   [[maybe_unused]] wxWindow* parent) {
#ifdef ZORP_HAVE_ZORPLHS
    LHSFactory factory;
    return factory.Create(handler, trace, help, config, parent, -1, wxDefaultPosition, wxDefaultSize, 0);
#else
    return nullptr;
#endif
}

RHS* ZORPCreateRHS([[maybe_unused]] LHS* lhs, [[maybe_unused]] RHSEventHandler* handler,
                   [[maybe_unused]] TraceLog* trace, [[maybe_unused]] HelpController* help,
                   [[maybe_unused]] wxConfigBase* config, [[maybe_unused]] wxWindow* parent) {
#ifdef ZORP_PAGE_LAYOUT
    RHSFactory factory;
    return factory.Create(lhs, handler, trace, help, config, parent, -1, wxDefaultPosition, wxDefaultSize, 0);
#else
    return nullptr;
#endif
}

ZivudEdeziv* ZORPCreateZivudEdeziv([[maybe_unused]] TraceLog* trace, [[maybe_unused]] HelpController* help,
                                   [[maybe_unused]] wxConfigBase* config, [[maybe_unused]] wxWindow* parent) {
#ifdef ZORP_ZIVUDEDEZIV
    ZivudEdezivFactory factory;
    return factory.Create(trace, help, config, parent);
#else
    return nullptr;
#endif
}

LHSEventHandler* ZORPCreateLHSEventHandler([[maybe_unused]] TraceLog* trace) {
#ifdef ZORP_HAVE_ZORPLHS
    return new LHSEventHandlerImpl(trace);
#else
    return nullptr;
#endif
}

RHSEventHandler* ZORPCreateRHSEventHandler([[maybe_unused]] TraceLog* trace,
                                           [[maybe_unused]] ZORPJobAbstractionLayer* layer) {
#if defined(ZORP_PAGE_LAYOUT) && defined(ZORP_HAVE_ZORPLHS)
    return new RHSEventHandlerImpl(trace, layer);
#else
    return nullptr;
#endif
}

void ZORPDeleteLHSEventHandler([[maybe_unused]] LHSEventHandler* handler) {
#ifdef ZORP_HAVE_ZORPLHS
    delete handler;
#endif
}

void ZORPDeleteRHSEventHandler([[maybe_unused]] RHSEventHandler* handler) {
#ifdef ZORP_PAGE_LAYOUT
    delete handler;
#endif
}

void ZORPDeleteLHS([[maybe_unused]] LHS* lhs) {
#ifdef ZORP_HAVE_ZORPLHS
    if (!lhs) return;
    lhs->NotifyCycleEnd();
    delete lhs;
#endif
}

void ZORPDeleteRHS([[maybe_unused]] RHS* rhs) {
#ifdef ZORP_PAGE_LAYOUT
    if (!rhs) return;
    rhs->NotifyCycleEnd();
    delete rhs;
#endif
}

void ZORPDeleteZivudEdeziv([[maybe_unused]] ZivudEdeziv* zivudEdeziv) {
#ifdef ZORP_ZIVUDEDEZIV
    delete zivudEdeziv;
#endif
}

wxString ZORPViewVersionString() {
#ifdef ZORP_PREVIEW
    return ZORPViewVersion;
#else
    return wxString();
#endif
}

wxString ZORPPrintUtilVersionString() {
#ifdef ZORP_HAVE_ZORPPRN
    return PrintUtilVersion;
#else
    return wxString();
#endif
}

wxString ZORPWizardVersionString() {
#ifdef ZORP_HAVE_ZORPWIZ
    return WizardVersion;
#else
    return wxString();
#endif
}

wxString ZORPResourceConverterVersionString() {
#ifdef ZORP_HAVE_ZORPCONV
    return NMTVersion;
#else
    return wxString();
#endif
}

namespace {

wxString& TextCtrlVersion() {
    static wxString version;
    return version;
}

}  // namespace

wxString ZORPTextCtrlVersionString() { return TextCtrlVersion(); }

void ZORPSetTextCtrlVersionString(const wxString& version) { TextCtrlVersion() = version; }

void ZORPRegisterImageHandlers() {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) wxImage::AddHandler(new wxJPEGHandler);
    if (!ZORPTIFFHandler()) exTIFFHandler::Register();
}

exTIFFHandler* ZORPTIFFHandler() { return dynamic_cast<exTIFFHandler*>(wxImage::FindHandler(wxBITMAP_TYPE_TIFF)); }

void ZORPEndComponentCycles() {
#ifdef ZORP_HAVE_ZORPLHS
    if (LHS* lhs = ZORPIDE().lhs) lhs->NotifyCycleEnd();
#endif
#ifdef ZORP_PAGE_LAYOUT
    if (RHS* rhs = ZORPIDE().rhs) rhs->NotifyCycleEnd();
#endif
}

void ZORPStartSourceElementCycle() {
#ifdef ZORP_HAVE_ZORPLHS
    if (LHS* lhs = ZORPIDE().lhs) lhs->NotifyCycleStart();
#endif
}

void ZORPStartPageLayoutCycle([[maybe_unused]] const wxString& targetName,
                              [[maybe_unused]] const wxString& backChannel, [[maybe_unused]] double pageWidth,
                              [[maybe_unused]] double pageHeight, [[maybe_unused]] int rotation,
                              [[maybe_unused]] double zoom, [[maybe_unused]] int currentPage) {
#ifdef ZORP_PAGE_LAYOUT
    if (RHS* rhs = ZORPIDE().rhs)
        rhs->NotifyCycleStart(targetName, backChannel, pageWidth, pageHeight, rotation, zoom, currentPage);
#endif
}

void ZORPPageLayoutReselect() {
#ifdef ZORP_PAGE_LAYOUT
    if (RHS* rhs = ZORPIDE().rhs) rhs->RestoreSelection();
#endif
}

void ZORPPageLayoutPaint([[maybe_unused]] wxDC& dc) {
#ifdef ZORP_PAGE_LAYOUT
    if (RHS* rhs = ZORPIDE().rhs) rhs->HandlePaintEvent(&dc);
#endif
}

void ZORPPageLayoutMouse([[maybe_unused]] wxMouseEvent& event, [[maybe_unused]] wxWindow* canvas) {
#ifdef ZORP_PAGE_LAYOUT
    if (RHS* rhs = ZORPIDE().rhs) rhs->HandleMouseEvent(event, canvas);
#endif
}

void ZORPPageLayoutKey([[maybe_unused]] wxKeyEvent& event, [[maybe_unused]] wxWindow* canvas) {
#ifdef ZORP_PAGE_LAYOUT
    if (RHS* rhs = ZORPIDE().rhs) rhs->HandleKeyEvent(event, canvas);
#endif
}

int ZORPZivudEdezivEdit([[maybe_unused]] ZivudEdeziv* zivudEdeziv, [[maybe_unused]] int lineEnd,
                        [[maybe_unused]] int encoding, [[maybe_unused]] int codePage,
                        [[maybe_unused]] wxString* newText, [[maybe_unused]] int x, [[maybe_unused]] int y,
                        [[maybe_unused]] int pickX, [[maybe_unused]] int pickY,
                        [[maybe_unused]] wxString* typeName, [[maybe_unused]] int position,
                        [[maybe_unused]] wxString* text, [[maybe_unused]] wxString* jobList,
                        [[maybe_unused]] wxString* rpe, [[maybe_unused]] wxString* textWithCodes,
                        [[maybe_unused]] ZORPProject* project, [[maybe_unused]] int last) {
#ifdef ZORP_ZIVUDEDEZIV
    if (zivudEdeziv)
        return zivudEdeziv->Edit(lineEnd, encoding, codePage, newText, x, y, pickX, pickY, typeName, position, text,
                                 jobList, rpe, textWithCodes, project, last);
#endif
    return -1;
}
