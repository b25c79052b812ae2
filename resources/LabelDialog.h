#pragma once

// Dialog 207, a viewer's label list.
inline constexpr int LabelDialog = 207;
inline constexpr int LabelListBox = 101;

// Registers the template of dialog 207.
void RegisterLabelDialog();
