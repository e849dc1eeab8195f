/*
 * Loads sub-document descriptions for the tests and reaches their values, grids and written text
 * by field id instead of record number. The loaders return an owned description; idOf turns an id
 * into its record number, and set and gridOf go through it before touching the values.
 */
#pragma once

#include <QDir>

#include <gtest/gtest.h>

#include "subdoc/FillDescription.h"
#include "subdoc/SubdocReader.h"
#include "subdoc/SubdocValues.h"
#include "subdoc/SubdocWriter.h"

// Small helpers of the sub-document tests: a kind loaded without an owner, values by id.
inline std::unique_ptr<ОписаниеПоддокумента> loadKind(const QString& kind, int version = 8,
                                                      SubdocOwner* owner = nullptr, int rowMain = -1,
                                                      int qMain = 0, int kMain = 0) {
    ПараметрыОписания p;
    p.sRVers = kind;
    p.версияXML = version;
    p.владелец = owner;
    p.rowMain = rowMain;
    p.qMain = qMain;
    p.kMain = kMain;
    p.файлРазмеров = QDir::tempPath() + "/tessera-no-such-sizes-file.txt";
    p.загрузитьШириныГраф = [](ОписаниеПоддокумента&, const QString&) {};
    return ЗаполнитьОписание(p).описание;
}

// The settings dialog's description (its two tabs), without a sizes file.
inline std::unique_ptr<ОписаниеПоддокумента> loadSettings() {
    ПараметрыОписания p;
    p.rejim = true;
    p.файлРазмеров = QDir::tempPath() + "/tessera-no-such-sizes-file.txt";
    return ЗаполнитьОписание(p).описание;
}

inline int idOf(ОписаниеПоддокумента& d, const QString& id) {
    const int n = d.НомерЗакладки(id);
    // A missing id fails the test without stopping it: the negative number is still returned to
    // the caller.
    EXPECT_GE(n, 0) << id.toStdString();
    return n;
}

inline void set(ЗначенияПоддокумента& v, ОписаниеПоддокумента& d, const QString& id, const QString& text) {
    v.установить(idOf(d, id), text);
}

inline TextGrid& gridOf(ЗначенияПоддокумента& v, ОписаниеПоддокумента& d, const QString& id) {
    TextGrid* grid = v.таблица(idOf(d, id));
    EXPECT_NE(grid, nullptr) << id.toStdString();
    // A reference must be returned even after the failed expectation, so a missing grid yields one
    // static grid shared by later calls, with whatever was written into it.
    static TextGrid none;
    return grid ? *grid : none;
}

inline QString writeText(ОписаниеПоддокумента& d, const ЗначенияПоддокумента& v) {
    return ЗаписатьПоддокумент(d, v).текст;
}
