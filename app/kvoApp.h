#pragma once

#include "platform/TApplication.h"

// The application: its main window is the main frame, centred on the
// primary screen, with the file selection as its client. Started without
// arguments, dialogs get the three-dimensional look.
class kvoApp : public TApplication {
public:
    // argumentCount counts the program path too; the arguments themselves
    // are never read.
    explicit kvoApp(int argumentCount, TModule* module = nullptr);

    void InitMainWindow() override;

    // The frame's nominal size, from which its centred corner is computed.
    static constexpr int NominalWidth = 360;
    static constexpr int NominalHeight = 280;

private:
    int argumentCount;
};
