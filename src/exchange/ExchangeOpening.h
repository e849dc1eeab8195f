#pragma once

#include <QString>

#include <array>
#include <functional>
#include <optional>

// What the main window and its send panel need of the exchange window (one modeless window).
class ОкноОбмена {
public:
    virtual ~ОкноОбмена() = default;
    // The one-shot requests of the next activation: the plan file whose node to select, the
    // plan's ZIP package (its field "XMLПутьКФайлуZIP").
    virtual void задатьПоиск(const QString& find, const QString& findZip) = 0;
    // msWQ: the remembered expand state of the groups, applied once.
    virtual void задатьРазвернутость(const std::array<bool, 5>& msWQ) = 0;
    // Shows the window modeless and brings it to the front.
    virtual void показать() = 0;
    virtual void Form_Activate() = 0;
    virtual void Toolbar1_ButtonClick(const QString& key) = 0;
    // The entry selected in the package list: its text and its tag (the full path); nothing
    // when none is selected.
    virtual std::optional<std::pair<QString, QString>> выбранныйПакет() const = 0;
    virtual void датьФокус() = 0;
};

// The current plan as the exchange sees it.
struct ПланОбмена {
    QString путьПлана;  // `ПутьФайлаПлана` of the plan name the main window shows
    QString путьZip;    // the field "XMLПутьКФайлуZIP"
};

// `ОткрытьОбмен` (the main window's keyMail): `окно` loads the window when it is not loaded;
// the requests and the remembered expand state are handed over, the window shown and
// activated.
void ОткрытьОбмен(const std::function<ОкноОбмена&()>& окно, const ПланОбмена& план);

// `КнопкаОтправки`: the send panel's buttons, kind 1 refresh, 2 details, 3 send. `keyMail`
// presses the main window's keyMail (which opens the window) and gives the window.
void КнопкаОтправки(int вид, const std::function<ОкноОбмена&()>& keyMail, const ПланОбмена& план);
