#pragma once

#include "exchange/PortalCommands.h"
#include "exchange/ReceivedDocuments.h"

// The portal client's commands, installed at the program's start in place of the "not
// available yet" ones: keySend, keyRefresh (keyRefreshAll, keyRefreshZ, keyRefreshAll2),
// keyDelete, keyNewReq (newReq) and "путь". They live at the top of the program (shell): they
// join the exchange with the sub-document editor, which itself stands above the exchange.
// The received documents' overwrite question ("Сохранить копию", "Перезаписать", "Перезаписать
// все") is the prompter's; "Перезаписать все" holds for the program's run.
class КомандыКлиентаПортала final : public КомандыПортала {
public:
    bool доступны() const override;
    QString почемуНедоступны() const override;
    bool выполнить(const QString& ключ, const ВыборОбмена& выбор) override;

    // `НовыйЗапрос`: asks the kind (unless a request group is selected, then asks to confirm),
    // opens the sub-document editor on an empty "RequestGRP" document owned by the window, and
    // records and sends the request it confirms. A ГКН request is described by no document
    // kind: the status line says so and nothing opens.
    static bool НовыйЗапрос(const ВыборОбмена& выбор);

private:
    СостояниеПолучения m_получение;
};
