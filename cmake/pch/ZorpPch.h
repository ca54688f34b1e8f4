// Headers nearly every unit includes, compiled once per kind of target
// (see zorp_use_pch in Zorp.cmake). Only system and toolkit headers: a
// header of this tree here would rebuild everything on each of its edits.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/wx.h>
#include <wx/arrstr.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/fileconf.h>
#include <wx/intl.h>
#include <wx/string.h>
#include <wx/tokenzr.h>
