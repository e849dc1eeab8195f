#pragma once

#include <QString>
#include <QStringList>

#include "exchange/PackageCheck.h"

namespace pugi {
class xml_node;
}
class ЖурналОбмена;

// The exchange log's questions about a plan's packages: what a formed package is recorded with,
// and whether a package listed or about to be sent should not go.

// The attribute of a formed package in the exchange log ("file") that says why it should not be
// sent: the lines of the choices it was made despite.
inline constexpr const char* АтрибутПредупрежденияПакета = "warning";

// ЗаписатьСформированныйПакет: the plan's record in the exchange log (made when missing, its
// "date_change" the plan file's) gets the archive as its formed package, with `предупреждение`
// (why such an archive should not be sent: its document does not match the plan, or the schema
// finds faults in it) as its mark, none for a sound one; false when the log is not available.
bool ЗаписатьСформированныйПакет(ЖурналОбмена& журнал, const QString& путьПлана, const QString& архив, const QString& предупреждение);

// ОтметкаПакета: why a package of the plan `путьПлана` should not be sent: `выбор`, the mark of
// the choices it was made despite (a formed package's АтрибутПредупрежденияПакета), and `архив`,
// its archive checked entry by entry and against its own document (ПроверитьАрхивПакета), which
// every place that lists or sends a package asks. An archive the check refuses is not sent at all;
// the others go only after the user's «Да».
struct ОтметкаПакета {
    QString выбор;
    ПроверкаАрхива архив;

    bool есть() const { return !выбор.isEmpty() || архив.отказ() || !архив.несоответствия.isEmpty(); }
    bool отказ() const { return архив.отказ(); }
    // The whole reason, a line each: the archive's refusals, the mark, the mismatches.
    QString текст() const;
};
ОтметкаПакета ОтметкаПакетаЖурнала(const pugi::xml_node& element, const QString& архив, const QString& путьПлана);
// The same of the archive's bytes as read to be sent (ПроверитьБайтыПакета).
ОтметкаПакета ОтметкаПакетаЖурнала(const pugi::xml_node& element, const QByteArray& байты, const QString& архив,
                                   const QString& путьПлана);

// What the send panel says of an archive whose document does not match it, after "не отправлено.
// Отправлять не следует: ".
inline const QString АрхивНеСовпадаетСДокументом =
    QStringLiteral("файлы архива не совпадают с его электронным документом.");
