#pragma once

#include "app/WindowPlacement.h"

class QWidget;

// The work area (pixels) of the primary monitor, or, unless `primaryOnly`, of the
// monitor nearest to the window.
Область ОбластьЭкрана(const QWidget* window, bool primaryOnly);

// Gives the window its stored place (prefix "Main", "View", ...) before it is shown; a
// place that no longer fits a monitor becomes the default place of the nearest monitor.
void ВосстановитьПоложениеОкна(QWidget* window, const QString& prefix);

// Stores the window's place: a maximised window stores its normal place and state 2,
// a minimised one only its state. `alwaysNormal` stores the state as 0 whatever it is.
void СохранитьПоложениеОкна(const QWidget* window, const QString& prefix, bool alwaysNormal = false);
