/*
 * Connects the main window's commands to the exchange window. The plan's path and ZIP package are
 * read afresh whenever a command runs or the send panel is refreshed, so switching plans needs no
 * notification here. The panel's three buttons go through keyMail before they act, and the
 * returned function looks up the sending state by the same plan path. The closures hold the window
 * by reference, so it must outlive them.
 */
#include <QLabel>
#include <QPushButton>

#include "mainwindow/widgets/ExchangeInWindow.h"

#include "app/ShellServices.h"
#include "editor/CommandRegistry.h"
#include "mainwindow/widgets/EditCommand.h"
#include "editor/widgets/CommandWindow.h"
#include "mainwindow/widgets/PortalPanel.h"
#include "exchange/ExchangeLookups.h"
#include "exchange/ExchangeOpening.h"
#include "exchange/PortalCommands.h"
#include "exchange/SendingState.h"
#include "exchange/widgets/ExchangeWindow.h"
#include "model/XmlVersion.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/PlanFileState.h"

namespace {

// The current plan as the exchange sees it: the path that keys its record, its ZIP package.
ПланОбмена планОкна(CommandWindow& window) {
    СредаПлана& env = window.planEnvironment();
    ПланОбмена plan;
    plan.путьПлана = ПутьФайлаПлана(env.план().файл().TextFile, ПоляПутиИзПлана(env));
    // A negative number means the current descriptions have no such field, and путьZip then keeps
    // its default. Otherwise the value of instance 1 is taken.
    if (const int d = env.описания().НомерЗакладки(QStringLiteral("XMLПутьКФайлуZIP")); d >= 0)
        plan.путьZip = env.план().value(НомерЭлемента(1, d));
    return plan;
}

ОкноОбмена& окноОбмена(CommandWindow& window) {
    СвязиОкнаОбмена links;
    links.открытьПлан = [&window](const QString& path) { window.открытьПланСоСтороны(path); };
    links.настройки = [&window] { window.editCommand().Редактирование(false, true); };
    links.руководство = [] {
        ОткрытьРуководство(ВерсияXML(), QStringLiteral("ExchangeWindow"),
                           QStringLiteral("Окно «Обмен информацией с Росреестром»"));
    };
    return ExchangeWindow::load(window.окно(), links);
}

}  // namespace

std::function<QString(PortalPanel&)> ЗарегистрироватьОбмен(CommandWindow& window) {
    CommandRegistry& commands = window.commands();
    const auto open = [&window]() -> ОкноОбмена& { return окноОбмена(window); };
    commands.зарегистрировать(QStringLiteral("keyMail"), [&window, open] { ОткрытьОбмен(open, планОкна(window)); });
    // The panel's buttons press keyMail first, which opens the window.
    const auto keyMail = [&window]() -> ОкноОбмена& {
        window.commands().выполнить(QStringLiteral("keyMail"));
        return окноОбмена(window);
    };
    const std::pair<const char*, int> buttons[] = {{"btnRefresh", 1}, {"btnInfo", 2}, {"btnSend", 3}};
    // Each closure keeps its own copy of kind, because the loop's bindings end with the iteration:
    // btnSend, for example, goes on passing 3.
    for (const auto& [key, kind] : buttons)
        commands.зарегистрировать(QString::fromLatin1(key),
                                  [&window, keyMail, kind] { КнопкаОтправки(kind, keyMail, планОкна(window)); });

    return [&window](PortalPanel& portal) {
        const СостояниеОтправки state = СостояниеОтправкиПлана(планОкна(window).путьПлана);
        PortalPanel* panel = &portal;
        panel->countsLabel()->setText(state.счетчики());
        // The label's own font is copied and put back, so only its weight changes.
        QFont font = panel->countsLabel()->font();
        font.setBold(state.жирный());
        panel->countsLabel()->setFont(font);
        // Sending and refreshing need both a package and available portal commands; btnInfo is
        // left as it is.
        const bool enabled = state.естьПакет && командыПортала().доступны();
        panel->sendButton()->setEnabled(enabled);
        panel->refreshButton()->setEnabled(enabled);
        return state.текст;
    };
}
