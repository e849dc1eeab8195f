#include "exchange/DocumentCurrency.h"

#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "platform/Prompter.h"
#include "xml/XmlDocument.h"

#include <QFileInfo>
#include <QSet>

#include <pugixml.hpp>

namespace {

// The fields the package commands and the export write for themselves, which the document does
// not carry.
constexpr const char* kПоляПакета[] = {
    "XMLДопФайлы",         "XMLДопФайлыР",       "XMLВложПапка",         "XMLПодписьВключать",
    "XMLПапкаДляАрхива",   "XMLПутьКФайлуZIP",   "XMLПутьКФайлу",        "XMLФ",
    "XMLПутьКФайлуЗаявления", "XMLДопФайлыКПТ",  "XMLВложПапкаКПТ",      "XMLПодписьВключатьКПТ",
    "XMLПапкаДляАрхиваКПТ", "XMLПутьКФайлуКПТ",  "МПАрхивЗипВЗип",       "МПДокументыPDFПриложить",
};

QString имяБезПапки(QString name) {
    name.replace(u'\\', u'/');
    return name.section(u'/', -1).trimmed().toLower();
}

}  // namespace

bool ПланИзмененПослеВыгрузки(const PlanDocument& plan, const НомерПоляПлана& номерПоля) {
    QSet<int> пакет;
    for (const char* key : kПоляПакета)
        if (const int d = номерПоля ? номерПоля(QString::fromUtf8(key)) : -1; d >= 0)
            пакет.insert(d);
    for (const int n : plan.ПравкиПослеВыгрузки())
        if (!пакет.contains(ИндексОписания(n)))
            return true;
    return false;
}

bool ДокументПланаАктуален(const PlanDocument& plan, const НомерПоляПлана& номерПоля, const QString& xml,
                           const QString& действие, const std::function<bool()>& выгрузить) {
    if (xml.trimmed().isEmpty() || !ПланИзмененПослеВыгрузки(plan, номерПоля))
        return true;
    const int answer = prompter().choose(
        QStringLiteral("Межевой план изменен после того, как был сформирован электронный документ \"%1\": документ "
                       "может не совпадать с планом (например, называть прежний файл чертежа).\r\n"
                       "Выгрузить межевой план в XML заново перед %2?")
            .arg(xml.trimmed(), действие),
        {{QStringLiteral("Выгрузить в XML заново")},
         {QStringLiteral("Продолжить с прежним документом"), ButtonRole::Destructive},
         {QStringLiteral("Отмена"), ButtonRole::Reject}},
        0, 2, MessageIcon::Warning);
    if (answer == 1)
        return true;
    if (answer != 0 || !выгрузить)
        return false;
    return выгрузить();
}

QStringList ФайлыНеНазванныеДокументом(const QString& xml, const QStringList& files) {
    // Read in its declared encoding; no DTD or entity is followed.
    XmlDocument document;
    if (!document.loadFile(xml))
        return {};
    QSet<QString> named;
    for (const pugi::xpath_node& node :
         document.dom().select_nodes("//*[starts-with(local-name(), 'AppliedFile')]/@Name"))
        named.insert(имяБезПапки(QString::fromUtf8(node.attribute().value())));
    QStringList missing;
    for (const QString& file : files)
        if (!named.contains(QFileInfo(file).fileName().toLower()))
            missing << file;
    return missing;
}
