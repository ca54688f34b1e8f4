// The main window's tool images ("cmd_*"), drawn in code on the command
// images' background colour and registered once.
#pragma once

void RegisterCommandImages();
