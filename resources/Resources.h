#pragma once

// Resource ids of the program's menus.
inline constexpr int ViewerMenu = 101;

// Registers every menu and dialog template with the windowing layer; later calls do
// nothing.
void RegisterResources();
