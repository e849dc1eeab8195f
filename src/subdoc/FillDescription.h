#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "subdoc/SubdocDescription.h"

class SubdocOwner;

// What the opener of a sub-document editor hands to ЗаполнитьОписание.
struct ПараметрыОписания {
    QString sRVers;           // kind code, any letter case
    bool rejim = false;       // settings mode: the tabs "Настройки" and "Отправка"
    int rowMain = -1;         // the owner's grid row, -1 for a whole field
    int qMain = 0;            // the owner's table field (its description index)
    int kMain = 0;            // the owner's element number of the field or grid
    SubdocOwner* владелец = nullptr;  // the owner; null when none is known
    int выборДиалога = 0;     // ВыборДиалога: 35 leaves "chAddressOwner" out of "Parcel"
    int версияXML = 0;        // ВерсияXML of the program
    // The sizes file; empty: "iniM.txt" in the program folder.
    QString файлРазмеров;
    // ЗагрузитьНастройкиТаблиц: applies the saved column widths; none given, those of the
    // sizes file (ФайлыПоддокумента::ЗагрузитьШириныГраф).
    std::function<void(ОписаниеПоддокумента&, const QString& файлРазмеров)> загрузитьШириныГраф;
};

// The result of a load: the description, or nothing for a kind that is not in the catalogue.
struct РезультатОписания {
    std::unique_ptr<ОписаниеПоддокумента> описание;
    // Lines for the window's status bar (a step that could not run yet).
    QStringList замечания;
    bool найден() const { return описание != nullptr; }
};

// ЗаполнитьОписание: builds the description of the editor window from the built-in texts.
РезультатОписания ЗаполнитьОписание(const ПараметрыОписания& параметры);

// A description made of the given records (17 and 11 items each) for one kind, with the
// built-in classifiers: small descriptions for tests and tools.
std::unique_ptr<ОписаниеПоддокумента> ОписаниеИзЗаписей(const QString& код, const QVector<QStringList>& элементы,
                                                       const QVector<QStringList>& графы, int версияXML = 8);

