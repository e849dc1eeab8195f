#pragma once

#include <QString>
#include <QVector>

#include "model/ClassifierTable.h"
#include "model/DescriptionText.h"

// The built-in description texts of the sub-document editor, compiled in at ":/subdoc/"
// (written by tools/make_subdoc_records.py): the catalogue of kinds, the roots of the variant
// kinds, the field and column records and the classifiers. Read once, kept for the program's
// life; every editor window selects its own records from them.
struct ВидПоддокумента {
    QString КодВида;
    QString ЯрлыкВида;
    QString ЗаголовокВида;
    bool настройки = false;  // a tab of the settings dialog, not a kind
};

struct ТекстыПоддокументов {
    static constexpr int ЭлементовЗаписи = 17;
    static constexpr int ЭлементовГрафы = 11;

    QVector<ВидПоддокумента> каталог;       // the 48 kinds, then the two settings tabs
    QVector<QPair<QString, QString>> корни;  // КореньВида: kind code → root code
    ТекстОписания элементы;                  // ТекстЭлементовПоддокументов
    ТекстОписания графы;                     // ТекстГрафПоддокументов
    НаборСправочников справочники;           // ТекстСправочниковПоддокументов
};

const ТекстыПоддокументов& текстыПоддокументов();

// The root code of a kind: a variant kind ("DocumentOwner", "pDocuments08") is written under
// the root of the roots list ("Document", "Documents"); any other kind is its own root.
QString КореньВида(const QString& вид);
