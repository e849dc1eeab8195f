#pragma once

#include <QString>

// Shows a file in the desktop's file manager with the file selected: the file manager's D-Bus
// service (org.freedesktop.FileManager1.ShowItems on the session bus), else the file's folder
// opened through the document opener. False when neither could be done.
bool ПоказатьФайлВПапке(const QString& путь);
