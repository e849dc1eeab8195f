#pragma once

class CommandWindow;
class QWidget;
struct МестоИмпорта;

// The coordinate import in the main window: "ImpToch" ("Импорт координат...") runs ИмпортТочек
// from the place the engineer stands, and the import's dialogs ("Параметры вставки",
// "Параметры импорта", "Импорт сведений", "Параметры импорта из MapInfo", the table import
// window) are the run's, shown over the window; the readers of the files are the import's own,
// and the window's wait of the program (ProgramWait.h) shows while an office table is converted.

// The selected tab and the field under the focus (the grid under a floating cell editor).
МестоИмпорта МестоИмпортаОкна(CommandWindow& window, const QWidget* focus);

// Registers the commands "ImpToch" and "ImpMI" (the MapInfo import, over the system's MapBasic
// session; without one it says in one line why it does nothing).
void ЗарегистрироватьИмпортКоординат(CommandWindow& window);
