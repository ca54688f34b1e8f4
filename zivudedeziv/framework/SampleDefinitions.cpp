/*
 * Routes requests for sample definitions to replaceable functions held in one shared set. Each
 * text function passes its maker to a common helper, which gives an empty text for an unset maker
 * or a null request. The gradient test instead falls back to the request's colour keys.
 */
#include "SampleDefinitions.h"

#include "EditRequest.h"
#include "keys/ZORPKeyCollections.h"
#include "keys/ZORPResourceKeys.h"

namespace {

wxString Call(const std::function<wxString(EditRequest&, const wxString&)>& maker, EditRequest* request,
              const wxString& name) {
    return maker && request ? maker(*request, name) : wxString();
}

}  // namespace

SampleDefinitionMakers& SampleDefinitions() {
    // Created at the first call, so makers can be installed even during static initialisation.
    static SampleDefinitionMakers makers;
    return makers;
}

wxString SampleBATText(EditRequest* r, const wxString& n) { return Call(SampleDefinitions().batText, r, n); }
wxString SampleGEPText(EditRequest* r, const wxString& n) { return Call(SampleDefinitions().gepText, r, n); }
wxString SamplePatternText(EditRequest* r, const wxString& n) { return Call(SampleDefinitions().patternText, r, n); }
wxString SampleColorText(EditRequest* r, const wxString& n) { return Call(SampleDefinitions().colorText, r, n); }
wxString SampleColorOperands(EditRequest* r, const wxString& v) {
    return Call(SampleDefinitions().colorOperands, r, v);
}

bool SampleIsGradientColor(EditRequest* request, const wxString& name) {
    if (!request) return false;
    // An installed function has the last word; the key collection is then not asked.
    if (SampleDefinitions().isGradientColor) return SampleDefinitions().isGradientColor(*request, name);
    if (!request->m_colorKeys || name.empty()) return false;
    ColorKey key;
    return request->m_colorKeys->GetColorKey(name, &key) && key.IsGradientFillColor();
}
