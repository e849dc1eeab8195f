#pragma once

#include <QString>

#include <utility>
#include <vector>

class CommandWindow;
class ЧтениеФайлаКоординат;
class QWidget;
struct МестоИмпорта;

// The coordinate import in the main window: "ImpToch" ("Импорт координат...") runs ИмпортТочек
// from the place the engineer stands, and the import's dialogs ("Параметры вставки",
// "Параметры импорта", "Импорт сведений", "Параметры импорта из MapInfo", the table import
// window) are the run's, shown over the window; the readers of MIF and DXF drawings, office
// tables (.doc, .docx, .odt, .xls, .xlsx, .ods) and object files (.kzv) live as long as the
// window, which installs them (MainWindow::installServices).

// The readers of the coordinate files by their extension keys (".mif", "docx"...).
using ЧтенияКоординатОкна = std::vector<std::pair<QString, ЧтениеФайлаКоординат*>>;

// The selected tab and the field under the focus (the grid under a floating cell editor).
МестоИмпорта МестоИмпортаОкна(CommandWindow& window, const QWidget* focus);

// Registers the commands "ImpToch" and "ImpMI" (the MapInfo import, over the system's MapBasic
// session; without one it says in one line why it does nothing) and gives back the readers for
// the window to install.
ЧтенияКоординатОкна ЗарегистрироватьИмпортКоординат(CommandWindow& window);
