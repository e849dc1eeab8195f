#pragma once

class MainWindow;
class QWidget;
struct МестоИмпорта;

// The coordinate import in the main window: "ImpToch" ("Импорт координат...") runs ИмпортТочек
// from the place the engineer stands, and the import's dialogs ("Параметры вставки",
// "Параметры импорта", "Импорт сведений") are shown over the window while it lives.

// The selected tab and the field under the focus (the grid under a floating cell editor).
МестоИмпорта МестоИмпортаОкна(MainWindow& window, const QWidget* focus);

// Installs the dialogs and registers the command.
void ЗарегистрироватьИмпортКоординат(MainWindow& window);
