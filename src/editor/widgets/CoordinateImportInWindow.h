#pragma once

class MainWindow;
class QWidget;
struct МестоИмпорта;

// The coordinate import in the main window: "ImpToch" ("Импорт координат...") runs ИмпортТочек
// from the place the engineer stands, and the import's dialogs ("Параметры вставки",
// "Параметры импорта", "Импорт сведений", "Параметры импорта из MapInfo", the table import
// window) are the run's, shown over the window; the readers of MIF and DXF drawings, office
// tables (.doc, .docx, .odt, .xls, .xlsx, .ods) and object files (.kzv) are installed while the
// window lives.

// The selected tab and the field under the focus (the grid under a floating cell editor).
МестоИмпорта МестоИмпортаОкна(MainWindow& window, const QWidget* focus);

// Installs the readers and registers the commands "ImpToch" and "ImpMI" (the MapInfo import,
// over the system's MapBasic session; without one it says in one line why it does nothing).
void ЗарегистрироватьИмпортКоординат(MainWindow& window);
