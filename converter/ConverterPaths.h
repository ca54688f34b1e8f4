// Paths between the toolkit's strings and the file system's bytes, and the
// converter's private working folders.
#pragma once

#include <wx/string.h>

#include <string>

std::string ConverterNativePath(const wxString& path);
wxString ConverterFromNativePath(const char* path);
// A new folder of our own (0700) below the system's temporary folder, named
// prefix + a unique suffix; empty when it cannot be made.
std::string ConverterMakePrivateFolder(const char* prefix);
