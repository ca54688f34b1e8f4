// Builders of the text placement and drawing dialogs.
#include "MyMenu.h"
