// The source-element component: parses the open text resources into source
// elements at every cycle and writes their queued edits back.
#pragma once

#include "LHS.h"
#include "LHSParseState.h"

#include <wx/arrstr.h>

#include <memory>

class ColorKeyCollection;
class GEPKeyCollection;
class BATKeyCollection;
class SourceElementImpl;
class ZORPToken;

// A cycle runs in a fixed order: NotifyCycleStart builds the elements, the caller edits them,
// Commit writes the edits back, and NotifyCycleEnd frees the elements.
class LHSImpl : public LHS {
public:
    LHSImpl(LHSEventHandler* handler, TraceLog* trace, HelpController* help, wxConfigBase* config,
            wxWindow* parent = nullptr, int id = -1, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize, long style = 0);
    ~LHSImpl() override;
    // Copying is ruled out because the class owns elements by plain pointer and a global pointer
    // may refer to its m_tables.
    LHSImpl(const LHSImpl&) = delete;
    LHSImpl& operator=(const LHSImpl&) = delete;

    bool NotifyCycleStart() override;
    bool Commit() override;
    bool NotifyCycleEnd() override;
    ArrayOfSourceElement& GetSourceElements() override;

    // The parsing step of NotifyCycleStart. It needs a handler and expects the elements of the
    // last cycle to be freed already.
    bool CreateSourceElementsArray();
    void GetCurrentFontAndGraphicsSettings(wxString& fontName, wxString& fontSize, wxString& textColour,
                                           wxString& textBackground, bool& underline, wxString& graphicKey);

    // Copies of the key-name lists of the resource library.
    wxArrayString GetColourKeyNames() const { return m_colourKeyNames; }
    wxArrayString GetGraphicKeyNames() const { return m_graphicKeyNames; }
    wxArrayString GetBackgroundKeyNames() const { return m_backgroundKeyNames; }
    // These three give the lists without copying. The lists are filled in the constructor and do
    // not change afterwards, so the references hold as long as the component.
    const wxArrayString& ColourKeyNames() const { return m_colourKeyNames; }
    const wxArrayString& GraphicKeyNames() const { return m_graphicKeyNames; }
    const wxArrayString& BackgroundKeyNames() const { return m_backgroundKeyNames; }

    // The state elements (context only, never shown to the page layout).
    ArrayOfSourceElement& GetStateElements() { return m_stateElements; }
    // Null when the definitions file was not read or holds no such command; the same goes for the
    // column width.
    SourceElementImpl* GetDefaultUnit() const { return m_defaultUnit.get(); }
    SourceElementImpl* GetDefaultColumnWidth() const { return m_defaultColumnWidth.get(); }
    const wxString& GetQmfDir() const { return m_qmfDir; }

    // Useful only while a resource is being parsed: ParseResource empties the state before and
    // after each one.
    LHSParseState& State() { return m_state; }
    const LHSTables& Tables() const { return m_tables; }
    ZORP_SOURCE_ELEMENT_TYPE CommandKindFromKeyword(const wxString& text) const;

    // The live component's tables, null while none exists.
    static const LHSTables* LiveTables();

private:
    void LoadDefaultSettings();
    void LoadInsertMarkers();
    void ParseResource(TextResourceProxy* proxy);
    void DispatchKeyword(const ZORPToken& token, ZORPTokenIterator& tokens, TextResourceProxy* proxy);
    void CreateSourceElement(ZORP_SOURCE_ELEMENT_TYPE kind, const ZORPToken& keyword, ZORPTokenIterator& tokens,
                             TextResourceProxy* proxy);
    void ParseRPEBlock(ZORPTokenIterator& tokens, TextResourceProxy* proxy);
    void ParseLinkFrames(const ZORPToken& keyword, ZORPTokenIterator& tokens, TextResourceProxy* proxy);
    void OpenLevel();
    void CloseLevel(ZORPTokenIterator& tokens);
    void SelectIndexedName(const wxString& text);
    void ApplyIndexSelection(const LHSIndexRecord& record);
    void ResetParseState(bool openLevel);
    void DeleteElements();

    // May be null: NotifyCycleStart then refuses to start a cycle.
    LHSEventHandler* m_handler;
    TraceLog* m_trace;
    HelpController* m_help;
    wxConfigBase* m_config;
    wxWindow* m_parent;
    // Both arrays own their elements through plain pointers, which DeleteElements frees.
    ArrayOfSourceElement m_sourceElements;
    ArrayOfSourceElement m_stateElements;
    // Set when a cycle starts and read by Commit. The component never deletes the proxies.
    ArrayOfTextResourceProxy m_proxies;
    std::unique_ptr<ColorKeyCollection> m_colourKeys;
    std::unique_ptr<GEPKeyCollection> m_gepKeys;
    std::unique_ptr<BATKeyCollection> m_batKeys;
    wxArrayString m_colourKeyNames;
    wxArrayString m_graphicKeyNames;
    wxArrayString m_backgroundKeyNames;
    wxString m_qmfDir;
    // Declared before the two default elements, so it is destroyed after them.
    std::unique_ptr<ZORPTokenIterator> m_defaultsText;
    std::unique_ptr<SourceElementImpl> m_defaultUnit;
    std::unique_ptr<SourceElementImpl> m_defaultColumnWidth;
    // Its address is published through LiveTables, so it must stay in place for the life of the
    // component.
    LHSTables m_tables;
    LHSParseState m_state;
};
