#pragma once

#include "plan/PlanDocument.h"
#include "plan/PlanFileState.h"

// The program's plan (currentPlan()) lives as long as the test program, and its file with it:
// a test of the main window gives the file back as a program that has opened no plan has it
// (the first name, no path, no folder last used, nothing a reading found).
inline void сброситьФайлПланаПрограммы() { currentPlan().файл() = {}; }
