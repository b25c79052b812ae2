#pragma once

// kvocount's exit statuses.
constexpr int ExitOk = 0;
// Something could not be read or written, and the rest is complete; or memory
// ran short, and nothing is claimed complete.
constexpr int ExitUnreadable = 1;
constexpr int ExitUsage = 2;
