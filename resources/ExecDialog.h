#pragma once

// Dialog 206, the results of a count.
inline constexpr int ExecDialog = 206;
inline constexpr int ExecClipButton = 2;
inline constexpr int ExecList = 101;
inline constexpr int ExecHeader = 400;
inline constexpr int ExecTotalsLabel = 402;
inline constexpr int ExecTotals = 403;

void RegisterExecDialog();
