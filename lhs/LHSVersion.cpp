/*
 * Defines the version string once, as a wxString constant.
 */
#include "LHS.h"

const wxString LHSVersion = "7.0.1";
