#pragma once

#include "platform/TDC.h"

// A context for measuring fonts; what is drawn into it is not shown.
class TScreenDC : public TDC {
public:
    TScreenDC();
};
