/*
 * Defines the version string during static initialization, so globals elsewhere may be initialized
 * before it.
 */
#include "ZORPLexerVersion.h"

const wxString ZORPLexerVersion = "7.0.1";
