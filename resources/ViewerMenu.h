#pragma once

// Menu 101, the viewer frame's menu bar. Its commands are handled by the
// viewer window.
void RegisterViewerMenu();
