// The IDE's one door to the factory-made components (source elements, page
// layout, preview, ZivudEdeziv, proof print, converter, wizard): their
// factories, their deletion and the page cycle on the program-wide ones.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxConfigBase;
class wxWindow;
class wxDC;
class wxMouseEvent;
class wxKeyEvent;
class HelpController;
class TraceLog;
class ZivudEdeziv;
class ZORPProject;
class LHS;
class RHS;
class LHSEventHandler;
class RHSEventHandler;
class exTIFFHandler;
class ZORPJobAbstractionLayer;
class PrintUtil;
class ZORPResourceConverter;
class Wizard;

// Factories. The caller owns the results.
LHS* ZORPCreateLHS(LHSEventHandler* handler, TraceLog* trace, HelpController* help, wxConfigBase* config,
                   wxWindow* parent);
RHS* ZORPCreateRHS(LHS* lhs, RHSEventHandler* handler, TraceLog* trace, HelpController* help,
                   wxConfigBase* config, wxWindow* parent);
ZivudEdeziv* ZORPCreateZivudEdeziv(TraceLog* trace, HelpController* help, wxConfigBase* config,
                                   wxWindow* parent);
// The program-wide wizard.
Wizard* ZORPCreateWizard(TraceLog* trace, HelpController* help, wxConfigBase* config, wxWindow* parent);
void ZORPDeleteWizard(Wizard* wizard);
// GetNewApplicationPath / FinishProjectConstruction, "" without a wizard.
wxString ZORPWizardNewApplicationPath(Wizard* wizard);
wxString ZORPWizardFinishProject(Wizard* wizard, ZORPProject* project);

PrintUtil* ZORPCreatePrintUtil(TraceLog* trace, HelpController* help, wxConfigBase* config, wxWindow* parent);
void ZORPDeletePrintUtil(PrintUtil* printUtil);
// The hosted resource converter (null when it cannot be made).
ZORPResourceConverter* ZORPCreateResourceConverter();
void ZORPDeleteResourceConverter(ZORPResourceConverter* converter);
// Its queries and conversion; false or empty without a converter.
bool ZORPResourceConverterIsPlatformSupported(ZORPResourceConverter* converter);
bool ZORPResourceConverterCanConvert(ZORPResourceConverter* converter);
bool ZORPResourceConverterConvert(ZORPResourceConverter* converter, const wxString& source,
                                  const wxString& destination);
// The full path of its log file (empty when unknown).
wxString ZORPResourceConverterLogPath(ZORPResourceConverter* converter);
// The IDE's event handlers of the two components.
LHSEventHandler* ZORPCreateLHSEventHandler(TraceLog* trace);
RHSEventHandler* ZORPCreateRHSEventHandler(TraceLog* trace, ZORPJobAbstractionLayer* layer);
void ZORPDeleteLHSEventHandler(LHSEventHandler* handler);
void ZORPDeleteRHSEventHandler(RHSEventHandler* handler);
// Each ends its component's cycle first.
void ZORPDeleteLHS(LHS* lhs);
void ZORPDeleteRHS(RHS* rhs);
void ZORPDeleteZivudEdeziv(ZivudEdeziv* zivudEdeziv);
// Version strings of the components.
wxString ZORPViewVersionString();
wxString ZORPPrintUtilVersionString();
wxString ZORPWizardVersionString();
wxString ZORPZivudEdezivVersionString();
wxString ZORPResourceConverterVersionString();
// The text control's version, read once by the main window at start-up.
wxString ZORPTextCtrlVersionString();
void ZORPSetTextCtrlVersionString(const wxString& version);

// The toolkit's JPEG handler and the IDE's TIFF handler, each registered once
// however many main windows are made.
void ZORPRegisterImageHandlers();
// The registered TIFF handler when it is the IDE's (null otherwise).
exTIFFHandler* ZORPTIFFHandler();

// The page cycle on the program-wide components (nothing for one not made).
void ZORPEndComponentCycles();
void ZORPStartSourceElementCycle();
void ZORPStartPageLayoutCycle(const wxString& targetName, const wxString& backChannel, double pageWidth,
                              double pageHeight, int rotation, double zoom, int currentPage);
void ZORPPageLayoutReselect();
// The preview canvas's events for the page layout (nothing without one).
void ZORPPageLayoutPaint(wxDC& dc);
void ZORPPageLayoutMouse(wxMouseEvent& event, wxWindow* canvas);
void ZORPPageLayoutKey(wxKeyEvent& event, wxWindow* canvas);
