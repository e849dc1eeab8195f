#include "exchange/DocumentCurrency.h"

#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "platform/CodePage.h"
#include "platform/Prompter.h"
#include "platform/TextFile.h"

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

// The document's text: its declared Windows-1251, else UTF-8.
QString текстДокумента(const QByteArray& bytes) {
    const QByteArray head = bytes.left(200).toLower();
    if (head.contains("windows-1251"))
        return CodePage::decode(bytes);
    return QString::fromUtf8(bytes);
}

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
    const std::optional<QByteArray> bytes = TextFile::readBytes(xml);
    if (!bytes)
        return {};
    const QByteArray text = текстДокумента(*bytes).toUtf8();
    pugi::xml_document document;
    // Parsed from its text, as UTF-8: no declared encoding, DTD or entity is followed.
    if (!document.load_buffer(text.constData(), size_t(text.size()), pugi::parse_default, pugi::encoding_utf8))
        return {};
    QSet<QString> named;
    for (const pugi::xpath_node& node : document.select_nodes("//*[starts-with(local-name(), 'AppliedFile')]/@Name"))
        named.insert(имяБезПапки(QString::fromUtf8(node.attribute().value())));
    QStringList missing;
    for (const QString& file : files)
        if (!named.contains(QFileInfo(file).fileName().toLower()))
            missing << file;
    return missing;
}
