/*
 * Reads the built-in description texts, turns each into a record set and hands the sets to the
 * description tables, some as current tables and some as stored ones. Control runs through small
 * readers that differ in file name and record width, then through steps that work on the current
 * tables just filled. Those later steps look up fields and columns, so they have to follow the
 * installation of set 1.
 */
#include <QDir>

#include "model/DescriptionBuilder.h"

#include "model/DescriptionTables.h"
#include "model/DescriptionText.h"
#include "model/TableSettings.h"
#include "platform/Paths.h"

// The prefix ":/" makes this a path into the Qt resources compiled into the program, not a path on
// disk.
QString ПутьТекстаОписания(const QString& имяФайла) {
    return QStringLiteral(":/model/descriptions/") + имяФайла;
}

namespace {

QStringList items(const QString& file, int width) {
    return ПрочитатьТекстОписания(ПутьТекстаОписания(file), width).элементы;
}

ОписанияЗакладок fields(int set) {
    return ОписанияЗакладок::изЭлементов(
        items(QStringLiteral("fields_%1.txt").arg(set), ОписанияЗакладок::ЭлементовВЗаписи));
}

ОписанияГраф columns(int set) {
    return ОписанияГраф::изЭлементов(
        items(QStringLiteral("columns_%1.txt").arg(set), ОписанияГраф::ЭлементовВЗаписи));
}

НаборПодсказок help(int set) {
    return НаборПодсказок::изЭлементов(
        items(QStringLiteral("help_%1.txt").arg(set), НаборПодсказок::ЭлементовВЗаписи));
}

НаборСправочников classifiers(const QString& file) {
    return НаборСправочников::изЭлементов(items(file, НаборСправочников::ЭлементовВЗаписи));
}

}  // namespace

void ВычислитьПервыеГрафы(bool таблицыН) {
    const int n = ЧислоЗакладок();
    for (int d = 0; d < n; ++d) {
        // "-1" marks a field that is not a table of the wanted kind, while "" marks a table
        // without column records, so the two cases stay distinguishable.
        QString first = QStringLiteral("-1");
        const QString& kind = ЗаклВид(d);
        if (kind == QStringLiteral("Таблица") || (таблицыН && kind == QStringLiteral("ТаблицаН"))) {
            const std::optional<int> c = НомерНачальныйТаблицы(ЗаклИмя(d));
            first = c ? QString::number(*c) : QString();
        }
        УстановитьЗаклПерваяГрафа(d, first);
    }
}

void ЗагрузитьОписанияРазделов(const QString& папкаПрограммы) {
    // Set 1 straight into the current tables and, untouched, into the stored set 1.
    ОписанияЗакладок set1 = fields(1);
    // The stored set takes a copy first, because the next line moves set1 away and leaves nothing
    // to store.
    УстановитьХранимыеЗакладки(1, set1);
    УстановитьТекущиеЗакладки(std::move(set1));
    ВычислитьНачалаРазделов();

    ОписанияГраф columns1 = columns(1);
    УстановитьХранимыеГрафы(1, columns1);
    УстановитьТекущиеГрафы(std::move(columns1));
    НаборПодсказок help1 = help(1);
    УстановитьХранимыеПодсказки(1, help1);
    УстановитьТекущиеПодсказки(std::move(help1));
    УстановитьСправочникиПолные(classifiers(QStringLiteral("classifiers_full.txt")));
    НаборСправочников small = classifiers(QStringLiteral("classifiers_small.txt"));
    УстановитьСправочникиКраткие(small);
    УстановитьТекущиеСправочники(std::move(small));
    for (int set = 2; set <= ЧислоНаборовОписаний; ++set) {
        УстановитьХранимыеЗакладки(set, fields(set));
        УстановитьХранимыеГрафы(set, columns(set));
    }
    // Help has two sets only, so it stays outside the loop over the field and column sets.
    УстановитьХранимыеПодсказки(2, help(2));

    // Without a program folder the sizes from the descriptions stay in force.
    if (!папкаПрограммы.isEmpty())
        ПрименитьРазмерыПолей(QDir(папкаПрограммы).filePath(QStringLiteral("ini.txt")));
    УстановитьlAuto(НомерЗакладки(QStringLiteral("МПАвтоФайл")));
    // Needs both the current field table and the index of the current column table.
    ВычислитьПервыеГрафы(false);
    ЗагрузитьНастройкиТаблиц(папкаПрограммы);
}

void ЗагрузитьОписанияРазделов() { ЗагрузитьОписанияРазделов(Paths::dataRoot()); }
