/*
 * Makes and deletes the IDE's components through free functions, so callers need only the class
 * names, and passes page cycles and canvas events on to them. Wizard, proof print and ZivudEdeziv
 * come back as lazy objects, and so does the converter once its conversion program has been found.
 * The cycle and event functions take no component: they read lhs or rhs from ZORPIDE() at each
 * call and do nothing while it is null. Creating a component does not enter it there and deleting
 * one does not clear it, so the owner must keep those pointers in step.
 */
#include "IDEComponents.h"

#include "IDEServices.h"
#include "exTIFFHandler.h"

#include <wx/image.h>
#include <wx/imagjpeg.h>

#include "ComponentAdapters.h"
#include "ConverterSettings.h"
#include "DocumentConverter.h"
#include "LHS.h"
#include "LazyResourceConverter.h"
#include "LazyPrintUtil.h"
#include "LazyWizard.h"
#include "LazyZivudEdeziv.h"
#include "RHS.h"
#include "ResourceConverter.h"
#include "ZORPView.h"
#include "config/QRNConfig.h"

#include <new>

// Running out of memory for the lazy object gives null instead of an exception; the wizard
// functions below accept that null.
Wizard* ZORPCreateWizard(TraceLog* trace, HelpController* help,
                         wxConfigBase* config, wxWindow* parent) {
    // The library is loaded when a wizard is first asked for.
    return new (std::nothrow) LazyWizard(trace, help, config, parent);
}

void ZORPDeleteWizard(Wizard* wizard) {
    delete wizard;
}

wxString ZORPWizardNewApplicationPath(Wizard* wizard) {
    if (wizard) return wizard->GetNewApplicationPath();
    return wxString();
}

wxString ZORPWizardFinishProject(Wizard* wizard, ZORPProject* project) {
    if (wizard) return wizard->FinishProjectConstruction(project);
    return wxString();
}

namespace {

// The converter's own test for its conversion program, without its window.
bool ConversionProgramFound() {
    // Config and converter live only for this call and just the answer leaves. The config is a
    // named local because the converter is built from it and must not outlast it.
    QRNIniConfig config("zorprc", "", "");
    return DocumentConverter(config, nullptr, ConverterSettings::Read(config)).CanConvert();
}

}  // namespace

ZORPResourceConverter* ZORPCreateResourceConverter() {
    // The lambda captures nothing, so the lazy converter can keep it and run it long after this
    // function has returned.
    const auto make = [] { return ZORPResourceConverterFactory().Create(true, wxString()); };
    // Without a conversion program the converter says so at start-up, as the
    // main window does after it: that one is made now.
    if (!ConversionProgramFound()) return make();
    return new (std::nothrow) LazyResourceConverter(make);
}

void ZORPDeleteResourceConverter(ZORPResourceConverter* converter) {
    delete converter;
}

// Null is tested first, so a converter that could not be made answers false like one that refuses;
// the next two functions work the same way.
bool ZORPResourceConverterIsPlatformSupported(ZORPResourceConverter* converter) {
    return converter && converter->IsPlatformSupported();
}

bool ZORPResourceConverterCanConvert(ZORPResourceConverter* converter) {
    return converter && converter->CanConvert();
}

bool ZORPResourceConverterConvert(ZORPResourceConverter* converter,
                                  const wxString& source,
                                  const wxString& destination) {
    return converter && converter->Convert(source, destination);
}

wxString ZORPResourceConverterLogPath(ZORPResourceConverter* converter) {
    // The path is the made converter's: asking makes it.
    if (auto* lazy = dynamic_cast<LazyResourceConverter*>(converter)) converter = lazy->Real();
    // A converter that is not lazy, or is null, fails the cast above and arrives here unchanged.
    return ZORPResourceConverterLogFilePath(converter);
}

PrintUtil* ZORPCreatePrintUtil(TraceLog* trace, HelpController* help,
                               wxConfigBase* config, wxWindow* parent) {
    // The library is loaded when proof printing is first asked for.
    return new (std::nothrow) LazyPrintUtil(trace, help, config, parent);
}

void ZORPDeletePrintUtil(PrintUtil* printUtil) {
    delete printUtil;
}

LHS* ZORPCreateLHS(LHSEventHandler* handler, TraceLog* trace,
                   HelpController* help, wxConfigBase* config,
                   wxWindow* parent) {
    // The factory is a local and ends with this call; only the component leaves. The id -1 lets
    // the toolkit choose a window id.
    LHSFactory factory;
    return factory.Create(handler, trace, help, config, parent, -1, wxDefaultPosition, wxDefaultSize, 0);
}

// Takes the LHS as an argument, so a caller that wants the two connected has to create that one
// first.
RHS* ZORPCreateRHS(LHS* lhs, RHSEventHandler* handler,
                   TraceLog* trace, HelpController* help,
                   wxConfigBase* config, wxWindow* parent) {
    RHSFactory factory;
    return factory.Create(lhs, handler, trace, help, config, parent, -1, wxDefaultPosition, wxDefaultSize, 0);
}

ZivudEdeziv* ZORPCreateZivudEdeziv(TraceLog* trace, HelpController* help,
                                   wxConfigBase* config, wxWindow* parent) {
    // The library is loaded when the first command is edited.
    return new (std::nothrow) LazyZivudEdeziv(trace, help, config, parent);
}

// Plain new: unlike the lazy components above, a failed allocation throws here and does not return
// null.
LHSEventHandler* ZORPCreateLHSEventHandler(TraceLog* trace) {
    return new LHSEventHandlerImpl(trace);
}

RHSEventHandler* ZORPCreateRHSEventHandler(TraceLog* trace,
                                           ZORPJobAbstractionLayer* layer) {
    return new RHSEventHandlerImpl(trace, layer);
}

void ZORPDeleteLHSEventHandler(LHSEventHandler* handler) {
    delete handler;
}

void ZORPDeleteRHSEventHandler(RHSEventHandler* handler) {
    delete handler;
}

// The null test is for the cycle call, as delete alone would accept null. ZORPIDE().lhs is not
// reset here: if it points to this object, the caller must clear it before the next cycle or
// canvas event.
void ZORPDeleteLHS(LHS* lhs) {
    if (!lhs) return;
    lhs->NotifyCycleEnd();
    delete lhs;
}

void ZORPDeleteRHS(RHS* rhs) {
    if (!rhs) return;
    rhs->NotifyCycleEnd();
    delete rhs;
}

void ZORPDeleteZivudEdeziv(ZivudEdeziv* zivudEdeziv) {
    delete zivudEdeziv;
}

wxString ZORPViewVersionString() {
    return ZORPViewVersion;
}

// Asked of a free function and not of an object, so the version is available before any proof
// print component is created.
wxString ZORPPrintUtilVersionString() {
    return LazyPrintUtilVersion();
}

wxString ZORPWizardVersionString() {
    return LazyWizardVersion();
}

wxString ZORPZivudEdezivVersionString() {
    return LazyZivudEdezivVersion();
}

wxString ZORPResourceConverterVersionString() {
    return NMTVersion;
}

namespace {

// One string shared by the getter and the setter below, built at first use; it is empty until the
// setter has run.
wxString& TextCtrlVersion() {
    static wxString version;
    return version;
}

}  // namespace

wxString ZORPTextCtrlVersionString() { return TextCtrlVersion(); }

void ZORPSetTextCtrlVersionString(const wxString& version) { TextCtrlVersion() = version; }

// The two guards differ: any JPEG handler already present is enough, but a TIFF handler counts
// only if it is an exTIFFHandler, so the toolkit's own does not stop the registration. wxImage
// owns a handler once it is added.
void ZORPRegisterImageHandlers() {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) wxImage::AddHandler(new wxJPEGHandler);
    if (!ZORPTIFFHandler()) exTIFFHandler::Register();
}

// The cast gives null both when no TIFF handler is found and when the one found is of another
// class.
exTIFFHandler* ZORPTIFFHandler() { return dynamic_cast<exTIFFHandler*>(wxImage::FindHandler(wxBITMAP_TYPE_TIFF)); }

// Each pointer is tested by itself, since one component may exist without the other.
void ZORPEndComponentCycles() {
    if (LHS* lhs = ZORPIDE().lhs) lhs->NotifyCycleEnd();
    if (RHS* rhs = ZORPIDE().rhs) rhs->NotifyCycleEnd();
}

void ZORPStartSourceElementCycle() {
    if (LHS* lhs = ZORPIDE().lhs) lhs->NotifyCycleStart();
}

void ZORPStartPageLayoutCycle(const wxString& targetName,
                              const wxString& backChannel, double pageWidth,
                              double pageHeight, int rotation,
                              double zoom, int currentPage) {
    if (RHS* rhs = ZORPIDE().rhs)
        rhs->NotifyCycleStart(targetName, backChannel, pageWidth, pageHeight, rotation, zoom, currentPage);
}

void ZORPPageLayoutReselect() {
    if (RHS* rhs = ZORPIDE().rhs) rhs->RestoreSelection();
}

void ZORPPageLayoutPaint(wxDC& dc) {
    if (RHS* rhs = ZORPIDE().rhs) rhs->HandlePaintEvent(&dc);
}

void ZORPPageLayoutMouse(wxMouseEvent& event, wxWindow* canvas) {
    if (RHS* rhs = ZORPIDE().rhs) rhs->HandleMouseEvent(event, canvas);
}

void ZORPPageLayoutKey(wxKeyEvent& event, wxWindow* canvas) {
    if (RHS* rhs = ZORPIDE().rhs) rhs->HandleKeyEvent(event, canvas);
}
