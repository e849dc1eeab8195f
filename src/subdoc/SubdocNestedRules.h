#pragma once

#include <QString>

#include <optional>

#include "app/AddressRecord.h"
#include "subdoc/SubdocReader.h"
#include "subdoc/SubdocRequest.h"

class ОписаниеПоддокумента;
class PlanDocument;

// The rules of the sub-document editor's `Редактирование` and of its browse buttons
// (`ОбзорЗначения`) as decisions over the window's description and values; the
// window opens the dialog that a decision names and writes the result back.

// --- Редактирование --------------------------------------------------------------------------

struct ВходВложенногоРедактирования {
    int текущееПоле = -1;        // ТекущееПоле: the field of kind "Исправить", -1 none
    int текущееПолеТекста = -1;  // ТекущееПолеТекста: its display field, -1 none
    // The grid: FGIndexM while a floating cell editor (or no control) is active, else 0.
    int таблица = 0;
    int строка = 1;              // the grid's current row
    QString подписьВкладки;      // the caption of the selected tab
    QString filtrDoc;            // this window's document-code filter
    int версияXML = 8;
    bool itsCopy = false;
    // With itsCopy: the row of ХранилищеПоддокументов the copy command chose.
    std::optional<ИсточникПоддокумента::Копия> копия;
};

struct РешениеВложенногоРедактирования {
    enum class Вид {
        Нет,          // "Извините, но для данного показателя редактирование не предусмотрено."
        Поддокумент,  // a nested frmMDMulti with `запрос`
        Адрес,        // frmAdres in `режимАдреса` with `адресИсходный`
    };
    Вид вид = Вид::Нет;
    bool строкаТаблицы = false;  // the grid path (else the field path)
    SubdocRequest запрос;
    // ВыборДиалога for a nested "Parcel": 0 for a cadastral-error correction, else 35.
    std::optional<int> выборДиалога;
    int режимАдреса = -1;
    QString адресИсходный;
    QString префиксLocation;     // mode 3: the prefix put back on the result's Location tags
    // The field path's targets: the address XML and the address text.
    int поле = -1;
    int полеТекста = -1;
    // The grid path's targets: the grid, its row and the grid columns (from 1) of the holder
    // (the XML) and of the nested-editor column (the text).
    int таблица = -1;
    int строка = -1;
    int графаДержателя = 0;
    int графаВидимая = 0;
};

inline const QString НетРедактированияПоддокумента =
    QStringLiteral("Извините, но для данного показателя редактирование не предусмотрено.");

// `Редактирование`'s choice between the field path and the grid path, and what it hands over.
// `названиеРегиона` turns a region code into its name for the old address record (mode 0).
РешениеВложенногоРедактирования РешитьВложенноеРедактирование(ОписаниеПоддокумента& описание,
                                                             const PlanDocument& документ,
                                                             const ВходВложенногоРедактирования& вход,
                                                             const НазваниеРегиона& названиеРегиона = {});

// --- ОбзорЗначения -----------------------------------------------------------------------------

struct ДействиеОбзораПоддокумента {
    // ФайлСертификатов: a file of certificates (PEM) whose path the field keeps as chosen.
    enum class Вид { Ничего, Папка, Шаблон, ОбразДокумента, Файл, ФайлСертификатов, Редактирование, Шрифт, Цвет, Сертификат };
    Вид вид = Вид::Ничего;
    // Редактирование: ТекущееПоле and ТекущееПолеТекста.
    int поле = -1;
    int полеТекста = -1;

    bool operator==(const ДействиеОбзораПоддокумента&) const = default;
};

// What the browse button of element n does, by the field's kind and browse mode; a field of
// kind "Исправить" needs a later record that names it (its display field), else nothing; the
// choice field of the sender's certificate ("Выбор") opens the certificate chooser.
// `подписьВкладки`: the selected tab's caption, whose digits give the instance (none: 1).
ДействиеОбзораПоддокумента РешитьОбзорЗначения(ОписаниеПоддокумента& описание, int n,
                                                const QString& подписьВкладки);
