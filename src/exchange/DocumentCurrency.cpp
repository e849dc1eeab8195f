#include <QByteArray>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <optional>

#include "exchange/DocumentCurrency.h"

#include "export/DocumentOnDisk.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "platform/Prompter.h"
#include "platform/TextFile.h"

namespace {

// The fields the package commands and the export write for themselves, which the document does
// not carry. The folder of the attachments is none of them: the document names its files by it.
constexpr const char* kПоляПакета[] = {
    "XMLДопФайлы",         "XMLДопФайлыР",       "XMLПодписьВключать",
    "XMLПапкаДляАрхива",   "XMLПутьКФайлуZIP",   "XMLПутьКФайлу",        "XMLФ",
    "XMLПутьКФайлуЗаявления", "XMLДопФайлыКПТ",  "XMLПодписьВключатьКПТ",
    "XMLПапкаДляАрхиваКПТ", "XMLПутьКФайлуКПТ",  "МПАрхивЗипВЗип",       "МПДокументыPDFПриложить",
};

}  // namespace

bool ПланИзмененПослеВыгрузки(const PlanDocument& plan, const НомерПоляПлана& номерПоля, int версияXML,
                              const QString& xml) {
    const QString path = xml.trimmed();
    if (!QFileInfo(path).isFile())
        return false;
    QSet<int> пакет;
    for (const char* key : kПоляПакета)
        if (const int d = номерПоля ? номерПоля(QString::fromUtf8(key)) : -1; d >= 0)
            пакет.insert(d);
    const QSet<int>& правки = plan.ПравкиПослеВыгрузки();
    if (std::all_of(правки.begin(), правки.end(), [&](int n) { return пакет.contains(ИндексОписания(n)); })) {
        // The mark vouches for the file this run wrote, as it was written: not for an earlier
        // export the path was set to again, nor for the file written over since.
        const std::optional<QByteArray> bytes = TextFile::readBytes(path);
        if (bytes && plan.ВыгруженныйДокумент(path, *bytes))
            return false;
    }
    // Edited since, another file than the one written, or written before the plan was opened
    // (and saved since, perhaps more than once): the document made now tells.
    return !ДокументСовпадаетСПланом(plan, версияXML, path);
}

bool ДокументПланаАктуален(const PlanDocument& plan, const НомерПоляПлана& номерПоля, int версияXML,
                           const QString& xml, const QString& действие, const std::function<bool()>& выгрузить,
                           QString* принято) {
    if (принято)
        принято->clear();
    if (xml.trimmed().isEmpty() || !ПланИзмененПослеВыгрузки(plan, номерПоля, версияXML, xml))
        return true;
    // The plan edited since the export, the document edited by hand or written from another
    // plan: which of them, the comparison cannot tell; that they differ, it can.
    const int answer = prompter().choose(
        QStringLiteral("%1: план изменен после выгрузки, документ изменен вручную или выгружен из другого плана "
                       "(например, он называет прежний файл чертежа, прежний номер договора или прежнее значение поля "
                       "«Имя вложенной папки в ZIP-архиве»).\r\n"
                       "Выгрузить межевой план в XML заново перед %2?")
            .arg(ДокументНеСовпадаетСПланом(xml), действие),
        {{QStringLiteral("Выгрузить в XML заново")},
         {QStringLiteral("Продолжить с прежним документом"), ButtonRole::Destructive},
         {QStringLiteral("Отмена"), ButtonRole::Reject}},
        0, 2, MessageIcon::Warning);
    if (answer == 1) {
        if (принято)
            *принято = ДокументНеСовпадаетСПланом(QFileInfo(xml.trimmed()).fileName()) +
                       QStringLiteral("; выбрано «Продолжить с прежним документом»");
        return true;
    }
    if (answer != 0 || !выгрузить)
        return false;
    return выгрузить();
}

QString ДокументНеСовпадаетСПланом(const QString& xml) {
    return QStringLiteral("Электронный документ \"%1\" не совпадает с межевым планом").arg(xml.trimmed());
}

bool ДокументСоответствуетСхеме(int версияXML, const QString& xml, const QString& действие, QString* принято) {
    if (принято)
        принято->clear();
    const QString path = xml.trimmed();
    if (!QFileInfo(path).isFile())
        return true;
    const ЗамечанияКДокументу замечания = ПроверитьДокументПоСхеме(версияXML, path);
    if (замечания.число == 0)
        return true;
    const QString name = QFileInfo(path).fileName();
    const Answer answer = prompter().message(
        QStringLiteral("Электронный документ \"%1\" не соответствует схеме: замечаний %2, первое:\r\n%3\r\n"
                       "Такой документ не будет принят. Исправьте межевой план и выгрузите его в XML заново.\r\n"
                       "Все равно %4?")
            .arg(name)
            .arg(замечания.число)
            .arg(замечания.первое, действие),
        MessageButtons::YesNo, MessageIcon::Warning, {}, Answer::No);
    if (answer != Answer::Yes)
        return false;
    if (принято)
        *принято = QStringLiteral("Электронный документ \"%1\" не соответствует схеме (замечаний: %2, первое: %3); "
                                  "архив создан по выбору пользователя")
                       .arg(name)
                       .arg(замечания.число)
                       .arg(замечания.первое);
    return true;
}
