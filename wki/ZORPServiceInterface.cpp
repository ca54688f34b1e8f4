/*
 * Gives the version text and a factory that returns null whatever its arguments.
 */
#include "ZORPServiceInterface.h"

const char ZORPServiceInterfaceVersion[] = "7.0";

ZORPServiceInterface* ZORPServiceInterfaceFactory::Create(TraceLog*, HelpController*, wxConfigBase*,
                                                          const wxString&, bool, bool) {
    return nullptr;
}
