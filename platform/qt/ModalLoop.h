#pragma once

// Platform-internal: every modal loop of the layer starts here, so windows
// get activated (a bare X server activates nothing by itself) and the modal
// hook sees each loop once it runs.

#include "platform/ModalHook.h"

#include <QWidget>

#include <functional>

// Shows nothing itself: exec runs the loop (QDialog::exec, QMenu::exec...)
// and returns its result; window is what the loop shows.
int RunModalLoop(QWidget& window, TModalInfo& info, const std::function<int()>& exec);

// Raises and activates a top-level window that has just been shown.
void ActivateWindow(QWidget& window);
