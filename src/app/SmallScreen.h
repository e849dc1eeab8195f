#pragma once

// A screen whose work area is lower than 800 pixels (a laptop's 1366×768): the main window
// starts with the exchange panel folded, so that the page keeps its room for the tables.
constexpr int ВысотаМалогоЭкрана = 800;
inline bool МалыйЭкран(int workAreaHeight) { return workAreaHeight > 0 && workAreaHeight < ВысотаМалогоЭкрана; }
