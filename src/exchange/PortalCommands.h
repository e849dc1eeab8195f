#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "platform/Service.h"

class QWidget;

// What the exchange window (and the main window's send panel) hands to a portal command: the
// selection it was given on, and where the command reports.
struct ВыборОбмена {
    // The window that asks: owner of the command's questions and windows.
    QWidget* окно = nullptr;
    // Full path of the selected plan file; empty when no plan is selected.
    QString путьПлана;
    // The selected plan's record: its index among the log's plan records as the window lists
    // them (the number its node's key starts with); -1 when the selection names only the path.
    // The record is addressed by it, never by a path that differs only in letter case.
    int номерЗаписи = -1;
    // The selected package: the position of its container among the children of the plan's
    // record in the log ("send", "request", ...), and of the element inside it; -1 when none.
    int позицияКонтейнера = -1;
    int позицияЭлемента = -1;
    // The plan's package archive (its field `XMLПутьКФайлуZIP`); empty when none.
    QString путьZip;
    // The status line of the asking window.
    std::function<void(const QString&)> статус;
    // The key of the node selected in the plan tree ("requestGRP", "requestGKN", a plan's
    // key...); empty when none. A new request asks for its kind unless a request group is
    // selected.
    QString ключУзла;
    // The received document whose entry was last right-clicked ("Показать в папке").
    QString путьДокумента;
};

// The commands that speak to the registry's portal, by their toolbar keys: "keySend",
// "keyRefresh" (the button itself refreshes all), "keyRefreshAll", "keyRefreshZ",
// "keyRefreshAll2", "keyDelete", "keyNewReq" (and the pop-up item "newReq"), and "путь" (a
// received document shown in its folder). The window only dispatches; the portal client installs
// the implementation at start. Until then each command says in one line that it is not
// available yet.
class КомандыПортала {
public:
    virtual ~КомандыПортала() = default;
    // Whether the portal commands can run (the common enabled state of their toolbar buttons).
    virtual bool доступны() const = 0;
    // Why they cannot run for a reason of their own (the portal's address), as the exchange
    // window's status line says it; "" when nothing stands in their way but the log.
    virtual QString почемуНедоступны() const { return {}; }
    // Runs the command of `ключ` on `выбор`; true when the exchange log changed, so the trees
    // are to be listed again.
    virtual bool выполнить(const QString& ключ, const ВыборОбмена& выбор) = 0;
};

// The installed commands, Service<КомандыПортала> (the "not available yet" ones until the
// program installs the portal client's).
template <>
КомандыПортала& Service<КомандыПортала>::fallback();
inline КомандыПортала& командыПортала() { return Service<КомандыПортала>::get(); }
