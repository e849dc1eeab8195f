/*
 * Hands the current plan's paths to the exchange window, then activates it or presses its toolbar
 * keys. Both functions reach the window only through the callback they are given, which may have
 * to load it first.
 */
#include "exchange/ExchangeOpening.h"

#include "exchange/PlanTree.h"
#include "platform/Prompter.h"

void ОткрытьОбмен(const std::function<ОкноОбмена&()>& окно, const ПланОбмена& план) {
    const std::array<bool, 5> msWQ = ПрочитатьРазвернутостьГрупп();
    ОкноОбмена& window = окно();
    window.задатьПоиск(план.путьПлана, план.путьZip);
    window.задатьРазвернутость(msWQ);
    window.показать();
    window.Form_Activate();
}

void КнопкаОтправки(int вид, const std::function<ОкноОбмена&()>& keyMail, const ПланОбмена& план) {
    ОкноОбмена& window = keyMail();
    // keyMail has just opened the window, which can use up the one-shot requests, so they are set
    // again here. Kind 2 needs only this and the focus at the end.
    window.задатьПоиск(план.путьПлана, план.путьZip);
    if (вид == 1) {
        window.Toolbar1_ButtonClick(QStringLiteral("keyRefresh"));
    } else if (вид == 3) {
        // Activation acts on the requests, so the selected package is read only after it.
        window.Form_Activate();
        const std::optional<std::pair<QString, QString>> package = window.выбранныйПакет();
        // An entry with this text stands for a package that was not formed, so it is refused like
        // an empty selection.
        if (!package || package->first == u"ZIP-архив не сформирован") {
            prompter().message(QStringLiteral("Отправка невозможна, т.к. ZIP-архив не сформирован и/или путь к нему не "
                                              "введен в поле \"Имя файла ZIP-архива\" раздела \"XML\"."),
                               MessageButtons::Ok, MessageIcon::Critical);
        } else if (prompter().message(QStringLiteral("Отправить ZIP-архив \"") + package->first +
                                          QStringLiteral("\", сохраненный в папке \"") + ПапкаФайлаПути(package->second) +
                                          QStringLiteral("\"?"),
                                      MessageButtons::YesNo, MessageIcon::Question) == Answer::Yes) {
            window.Toolbar1_ButtonClick(QStringLiteral("keySend"));
        }
    }
    window.датьФокус();
}
