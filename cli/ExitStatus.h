#pragma once

// kvocount's exit statuses.
constexpr int ExitOk = 0;
constexpr int ExitUnreadable = 1; // something could not be read or written; the rest is complete
constexpr int ExitUsage = 2;
