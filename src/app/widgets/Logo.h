#pragma once

#include <QByteArray>
#include <QPixmap>

// The product logo: a small mosaic of plots, drawn rather than loaded.
QPixmap ЛоготипПрограммы(int size);
// The logo as PNG bytes (the desktop icon of the plan file type).
QByteArray ЛоготипPng(int size);
