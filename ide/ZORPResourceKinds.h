// The ten kinds of resources: how each runs, what it shows, what it prints and
// where its auto-insertion point starts.
#pragma once

#include "ZORPResource.h"

// The kinds share one interface and differ in their method bodies, so the macro declares the same
// constructor, destructor and four overrides for each. Lines are joined before comments are
// removed: a // comment inside the macro would swallow the rest of the class.
#define ZORP_DECLARE_RESOURCE_KIND(Kind)                                                                \
    class Kind : public ZORPResource {                                                                  \
    public:                                                                                             \
        Kind(wxWindow* parent, ZORPJobAbstractionLayer* jobLayer, wxConfigBase* config, TraceLog* trace, \
             const wxString& typeString, const wxString& path);                                         \
        ~Kind() override;                                                                               \
        int Execute(ZORPServiceInterface* service, ZORPResource* mainResource, ZORPResource** target,   \
                    int page) override;                                                                 \
        void Print(ZORPResource* mainResource, ZORPServiceInterface* service, PrintUtil* printer) override; \
        ZORPResource* GetExecuteTarget(ZORPResource* mainResource) override;                            \
        void SetAutoInsertPoint() override;                                                             \
    };

// The macro supplies the closing semicolon, so these lines carry none. A kind added here also
// needs its own definitions of all six members, or the program does not link.
ZORP_DECLARE_RESOURCE_KIND(ZORPResource_UNK)
ZORP_DECLARE_RESOURCE_KIND(ZORPResource_MIS)
ZORP_DECLARE_RESOURCE_KIND(ZORPResource_JDT)
ZORP_DECLARE_RESOURCE_KIND(ZORPResource_SEG)
ZORP_DECLARE_RESOURCE_KIND(ZORPResource_IMG)
ZORP_DECLARE_RESOURCE_KIND(ZORPResource_FRM)
ZORP_DECLARE_RESOURCE_KIND(ZORPResource_DBM)
ZORP_DECLARE_RESOURCE_KIND(ZORPResource_EPS)
ZORP_DECLARE_RESOURCE_KIND(ZORPResource_FNT)
ZORP_DECLARE_RESOURCE_KIND(ZORPResource_ENC)

#undef ZORP_DECLARE_RESOURCE_KIND

// Driver-job templates (printf formats).
extern const char ZORPShowResTemplate[];   // "%%!\nQMF\n(%s) %s SHOWRES\n"
// The argument lands between PostScript string parentheses, so it must come already escaped: A(B
// would leave the string open. Abc gives three lines: %!, QMF and (Abc) SHOWFONT.
extern const char ZORPShowFontTemplate[];  // "%%!\nQMF\n(%s) SHOWFONT\n"
extern const char ZORPSCallTemplate[];     // image run, segment/image/EPS print
extern const char ZORPSetFormTemplate[];   // form print
