/*
 * Turns portal command keys into calls of the exchange layer and builds new information requests
 * through the sub-document editor. Sending and refreshing share the member m_получение, which is
 * handed to each of those calls, while deleting and creating a request work from the selection
 * alone. For a new request a local owner object collects the text the editor writes, and that text
 * goes on to the exchange once the editor is confirmed. Messages go to the selection's own status
 * callback when it has one, otherwise to the common status line.
 */
#include <QWidget>

#include "shell/widgets/PortalClientCommands.h"

#include "app/Globals.h"
#include "app/TextHelpers.h"
#include "exchange/PortalExchange.h"
#include "plan/CurrentDescriptions.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"
#include "subdoc/SubdocOwner.h"
#include "subdoc/SubdocRequest.h"
#include "subdoc/widgets/SubdocEditorOpener.h"

namespace {

// The owner of a new request: no field of a plan holds it; the text the editor's save writes
// (its XML, written last) is kept here.
class ВладелецЗапроса final : public SubdocOwner {
public:
    explicit ВладелецЗапроса(QString заголовок) : m_заголовок(std::move(заголовок)) {}
    bool главноеОкно() const override { return true; }
    QString заголовок() const override { return m_заголовок; }
    PlanDescriptions& описание() override { return currentDescriptions(); }
    // -1 is the single element this owner accepts, the same number НовыйЗапрос puts into qMain; a
    // write to another element is refused by установитьЗначение.
    bool естьПоле(int элемент) const override { return элемент == -1; }
    QString значение(int) const override { return {}; }
    bool установитьЗначение(int элемент, const QString& текст) override {
        if (элемент != -1)
            return false;
        m_текст = текст;
        return true;
    }
    int числоГраф(int) const override { return 0; }
    int числоСтрок(int) const override { return 0; }
    QString ячейка(int, int, int) const override { return {}; }
    bool установитьЯчейку(int, int, int, const QString&) override { return false; }
    const QString& текст() const { return m_текст; }

private:
    QString m_заголовок;
    QString m_текст;
};

void сказать(const ВыборОбмена& выбор, const QString& текст) {
    if (выбор.статус)
        выбор.статус(текст);
    else
        statusSink().showStatus(текст);
}

}  // namespace

bool КомандыКлиентаПортала::доступны() const { return ОбменСПорталом::Доступны(); }

QString КомандыКлиентаПортала::почемуНедоступны() const { return ОбменСПорталом::ПочемуНедоступны(); }

bool КомандыКлиентаПортала::выполнить(const QString& ключ, const ВыборОбмена& выбор) {
    using namespace ОбменСПорталом;
    if (ключ == u"keySend")
        return Отправить(выбор, m_получение);
    if (ключ == u"keyRefresh" || ключ == u"keyRefreshAll")
        return Обновить(Обновление::Все, выбор, m_получение);
    if (ключ == u"keyRefreshZ")
        return Обновить(Обновление::Заявка, выбор, m_получение);
    if (ключ == u"keyRefreshAll2")
        return Обновить(Обновление::ВсеСведения, выбор, m_получение);
    if (ключ == u"keyDelete")
        return Удалить(выбор);
    if (ключ == u"keyNewReq" || ключ == u"newReq")
        return НовыйЗапрос(выбор);
    // The result is false here although the folder has been shown, so false from выполнить does
    // not by itself mean that a command failed.
    if (ключ == u"путь") {
        ПоказатьПолученныйВПапке(выбор.путьДокумента);
        return false;
    }
    сказать(выбор, QStringLiteral("Команда \"%1\" не относится к обмену с порталом Росреестра.").arg(ключ));
    return false;
}

bool КомандыКлиентаПортала::НовыйЗапрос(const ВыборОбмена& выбор) {
    QString вид = выбор.ключУзла;
    if (вид != u"requestGKN" && вид != u"requestGRP") {
        // With no request group selected the kind is still open, so this one question both chooses
        // the kind and lets the user back out.
        const Answer answer = prompter().message(
            QStringLiteral("Выберите тип нового запроса: \"Да\" - запрос сведений из ГКН, \"Нет\" - запрос сведений из ЕГРП."),
            MessageButtons::YesNoCancel, MessageIcon::Question);
        if (answer == Answer::Cancel)
            return false;
        // Cancel has already returned, so an answer other than Yes means the ЕГРП request.
        вид = answer == Answer::Yes ? QStringLiteral("requestGKN") : QStringLiteral("requestGRP");
    } else {
        const QString источник = вид == u"requestGKN" ? QStringLiteral("ГКН?") : QStringLiteral("ЕГРП?");
        if (prompter().message(QStringLiteral("Создать новый запрос сведений из ") + источник, MessageButtons::YesNo,
                               MessageIcon::Question) != Answer::Yes)
            return false;
    }
    // Both branches above can end with requestGKN, so the test stands after them and covers a
    // chosen kind as well as a selected group.
    if (вид == u"requestGKN") {
        сказать(выбор, QStringLiteral("Запрос сведений из ГКН не создан: ни один вид документа программы его не описывает."));
        return false;
    }
    SubdocRequest запрос;
    запрос.sRVers = вид;
    запрос.formname = QStringLiteral("Новый запрос сведений из ЕГРП");
    запрос.qMain = -1;
    запрос.kMain = -1;
    запрос.rejim = false;
    запрос.rowMain = -1;
    запрос.filtrDoc.clear();
    запрос.itsCopy = false;
    // The owner lives on the stack for the whole call of the editor, and its text is read after
    // the editor returns. Without a window the title is an empty string.
    ВладелецЗапроса владелец(НормализоватьПробелы(выбор.окно ? выбор.окно->windowTitle() : QString()));
    const bool подтвержден = SubdocEditorOpener::open(запрос, владелец, выбор.окно);
    // Confirmation alone is not enough: if the editor has written nothing but blanks, nothing is
    // recorded or sent.
    if (!подтвержден || владелец.текст().trimmed().isEmpty())
        return false;
    return ОбменСПорталом::ЗаписатьИОтправитьЗапрос(вид, владелец.текст(), выбор);
}
