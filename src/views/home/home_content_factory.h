#pragma once

#include "enums/home_screen_type.h"

class QWidget;

// The home shell's content for a selection, built afresh (parent: the content area, so the screen finds the
// provided objects at once). Add each feature screen to the switch in the .cpp.
QWidget* buildHomeContent(HomeScreenType type, bool isSuperAdmin, QWidget* parent);
