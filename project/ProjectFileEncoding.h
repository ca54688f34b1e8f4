// The encoding of project files: both readers take a file's bytes in the
// encoding its XML header declares and hold the text in the system code page;
// both writers write the bytes of the encoding they declare.
#pragma once

#include <string>

// The code page the XML header at the start of the bytes declares; 0 when it
// declares none or one that is unknown.
long ProjectFileDeclaredCodePage(const std::string& bytes);

// The bytes re-encoded from one code page into another when every character
// converts; false (bytes unchanged) when one does not, or a code page is 0.
bool ProjectFileRecode(std::string& bytes, long fromCodePage, long toCodePage);

// Reader side: the file's bytes in the system code page (unchanged when they
// declare no known encoding or do not convert).
std::string ProjectFileBytesToSystem(const std::string& bytes);
