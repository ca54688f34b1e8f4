// Building and tearing down the component's wizard windows: the measures
// and side image every wizard starts from, and the project wizard's pages.
#include "WizardImpl.h"

#include "IdeWizard.h"
#include "trace/TraceLog.h"
#include "WizGetFoldrProjt.h"
#include "WizGlobals.h"
#include "WizProjctAttrib.h"
#include "WizProjctResrcProps.h"
#include "WizScratchFolder.h"
#include "WizSideImages.h"
#include "WizardSettings.h"
#include "ZORPProject.h"

#include <algorithm>

#include <wx/confbase.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/intl.h>
#include <wx/settings.h>

namespace zorpwiz {

namespace {

// Average character width and height (with leading) of a font on a window.
wxSize WizardFontCharSize(wxWindow* window, const wxFont& font) {
    // Text metrics depend on the device, so the font is measured on the window it is meant for.
    wxClientDC dc(window);
    dc.SetFont(font);
    wxFontMetrics metrics = dc.GetFontMetrics();
    return wxSize(metrics.averageWidth, metrics.height + metrics.externalLeading);
}

}  // namespace

// Measures the system, parent, title and bold fonts on the parent window. Only the system
// character size and the two large-font flags are stored; the other sizes go to the trace line.
// Without a parent it returns early and leaves the globals as they were. wizardCharWidth must
// already be set, because it helps to choose the title size.
void WizardImpl::FindFontSetting() {
    MethodTrace trace(m_traceLog, 512, "WizardImpl::FindFontSetting()");
    if (!m_parent) return;
    WizardGlobals& g = GetWizardGlobals();
    const wxSize system = WizardFontCharSize(m_parent, wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    g.systemCharWidth = system.x;
    g.systemCharHeight = system.y;
    const wxSize own = WizardFontCharSize(m_parent, m_parent->GetFont());
    const wxFont normal = *wxNORMAL_FONT;
    // The wider of the two averages decides: widths 6 and 7 give 16 points, while 6 and 8 give 14.
    const int titlePoints = std::max(g.wizardCharWidth, g.systemCharWidth) <= 7 ? 16 : 14;
    const wxFont title = g.useNormalFontFace
                             ? wxFont(titlePoints, wxFONTFAMILY_ROMAN, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD, false,
                                      normal.GetFaceName(), normal.GetEncoding())
                             : wxFont(titlePoints, wxFONTFAMILY_ROMAN, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD);
    const wxSize titleSize = WizardFontCharSize(m_parent, title);
    const wxSize bold = WizardFontCharSize(m_parent, wxFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD,
                                                      false, normal.GetFaceName(), normal.GetEncoding()));
    // Both limits are exclusive: a bold font 7 wide and 16 high sets neither flag, one 8 wide and
    // 17 high sets both.
    g.largeFontWidth = bold.x > 7;
    g.largeFontHeight = bold.y > 16;
    if (m_traceLog)
        m_traceLog->Trace(1,
                          "WizardImpl::FindFontSetting(), defWidth=%d, defHeight=%d, x1Width=%d, y1Height=%d, "
                          "x2Width=%d, y2Height=%d, x3Width=%d, y3Height=%d",
                          system.x, system.y, own.x, own.y, titleSize.x, titleSize.y, bold.x, bold.y);
}

// The order matters here. The globals are reset before new measures go in, the parent's character
// size is stored before FindFontSetting reads it, and the side image is picked last from all the
// heights. m_rootFolder must be set by the caller, since the scratch folder is derived from it.
void WizardImpl::PrepareWizardWindow() {
    ResetWizardGlobals();
    WizardGlobals& g = GetWizardGlobals();
    int screenWidth = 0, screenHeight = 0;
    wxDisplaySize(&screenWidth, &screenHeight);
    if (m_parent) {
        g.wizardCharWidth = m_parent->GetCharWidth();
        g.wizardCharHeight = m_parent->GetCharHeight();
    }
    FindFontSetting();
    // One tall font is enough: heights 16 and 16 with a bold height of 16 count as small, but 17
    // in place of one of them selects the large image.
    const bool large = std::max(g.wizardCharHeight, g.systemCharHeight) > 16 || g.largeFontHeight;
    m_sideBitmap = LoadWizardSideBitmap(SideImageName(g.clientType, large, g.imageType));
    if (m_traceLog)
        m_traceLog->Trace(1,
                          "WizardImpl::CreateWizard(), ScreenX=%d, ScreenY=%d, curWidth=%d, curHeight=%d, "
                          "defWidth=%d, defHeight=%d",
                          screenWidth, screenHeight, g.wizardCharWidth, g.wizardCharHeight, g.systemCharWidth,
                          g.systemCharHeight);
    m_scratchFolder = WizardScratchFolder(m_rootFolder);
    EnsureScratchFolder(m_scratchFolder);
}

// Builds the project wizard and its five pages but does not run it. The three folders are read
// first because PrepareWizardWindow needs the root folder, and the window comes after that call
// because its title and side image use the results.
void WizardImpl::CreateMiniWizard() {
    MethodTrace trace(m_traceLog, 512, "WizardImpl::CreateMiniWizard()");
    m_rootFolder = ReadWizardConfigValue(m_config, "vsdir");
    m_resourceLibraryFolder = ReadWizardConfigValue(m_config, "qmfdir");
    m_resourceLibraryCommonFolder = ReadWizardConfigValue(m_config, "qmfcdir");
    PrepareWizardWindow();
    m_miniWizard = new IdeWizard(m_traceLog, m_helpController, m_config, nullptr, NextWizardControlId(),
                                 wxString::Format(_("%s Wizard"), GetWizardGlobals().productName), m_sideBitmap,
                                 wxDefaultPosition, 2, m_useRenderService);
    m_miniWizard->SetAutoLayout(true);
    // The window is filled in before the pages are built on it. The project and settings pointers
    // are borrowed from this object, which must therefore outlive the window.
    m_miniWizard->scratchFolder = m_scratchFolder;
    m_miniWizard->project = m_project.get();
    m_miniWizard->projectInfo = &m_projectSettings;
    // The own project holds the imported copy; sourceProject is the caller's.
    auto* folderPage = new WizGetFoldrProjt(m_miniWizard, WizKindProject);
    auto* attributes1 = new WizProjctAttrib1(m_miniWizard, WizKindProject);
    auto* attributes2 = new WizProjctAttrib2(m_miniWizard, WizKindProject);
    auto* attributes3 = new WizProjctAttrib3(m_miniWizard, WizKindProject);
    auto* resources = new WizProjctResrcProps(m_miniWizard, WizKindProject);
    // Chain links two pages in both directions and returns the second one, so each call continues
    // from the page just added.
    folderPage->Chain(attributes1).Chain(attributes2).Chain(attributes3).Chain(resources);
    // Adding the first page lets the wizard size its page area for the pages that follow it in the
    // chain.
    m_miniWizard->GetPageAreaSizer()->Add(folderPage);
    m_miniWizard->miniStartPage = folderPage;
}

// Deleting the window also destroys its child pages. The pointer is cleared afterwards, so a
// second call deletes null and has no effect.
void WizardImpl::DestroyMiniWizard() {
    MethodTrace trace(m_traceLog, 512, "WizardImpl::DestroyMiniWizard()");
    m_sideBitmap = wxBitmap();
    // Its modal run is over: nothing of it is pending any more.
    delete m_miniWizard;
    m_miniWizard = nullptr;
}

}  // namespace zorpwiz
