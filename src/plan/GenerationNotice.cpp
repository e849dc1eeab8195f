/*
 * Shows an information message about the new plan generation and remembers in the settings store
 * when the user declines to see it again.
 */
#include <QString>

#include "plan/GenerationNotice.h"

#include "platform/Prompter.h"
#include "platform/SettingsStore.h"

namespace СменаВерсии {

void ПредупредитьОНовойВерсииXML() {
    const QString settings = QStringLiteral("Settings");
    // A missing key reads as "1", so the message appears until "0" is stored; any answer but
    // Cancel stores nothing.
    if (SettingsStore::value(settings, QStringLiteral("NewVersionMsgBox"), QStringLiteral("1")) == u"0")
        return;
    const Answer answer = prompter().message(
        QStringLiteral("С 1 января 2017 года необходимо формировать межевой план по новым требованиям. Для изменения "
                       "версии электронной формы необходимо нажать на панели инструментов кнопку \"Изменить версию "
                       "XML-схемы\"->\"Версия 08\". \"Отмена\" - больше не показывать данное сообщение."),
        MessageButtons::OkCancel, MessageIcon::Information);
    if (answer == Answer::Cancel)
        SettingsStore::setValue(settings, QStringLiteral("NewVersionMsgBox"), QStringLiteral("0"));
}

}  // namespace СменаВерсии
