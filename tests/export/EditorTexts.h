#pragma once

// Texts written by the program's own editors for the export tests: a sub-document kind loaded
// as its editor loads it, its values set by id and its text written by the sub-document
// writer.

#include "model/AddressTypes.h"
#include "subdoc/FillDescription.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocValues.h"
#include "subdoc/SubdocWriter.h"

#include <gtest/gtest.h>

#include <QDir>

#include <memory>

namespace editortexts {

// The address types as the main window fills them for a generation (its load, then the
// generation switch).
inline void addressTypesOf(int version) {
    ТипыАдреса() = ТипыАдресаПоколения(2);
    ЗаполнитьТипыАдресаНовые(version);
}

inline std::unique_ptr<ОписаниеПоддокумента> kindFor(const QString& kind, int version, SubdocOwner* owner = nullptr,
                                              int rowMain = -1, int qMain = 0, int kMain = 0) {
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

inline void put(ЗначенияПоддокумента& v, ОписаниеПоддокумента& d, const QString& id, const QString& text) {
    const int n = d.НомерЗакладки(id);
    ASSERT_GE(n, 0) << id.toStdString();
    v.установить(n, text);
}

inline TextGrid* tableOf(ЗначенияПоддокумента& v, ОписаниеПоддокумента& d, const QString& id) {
    const int n = d.НомерЗакладки(id);
    EXPECT_GE(n, 0) << id.toStdString();
    return n < 0 ? nullptr : v.таблица(n);
}

// The text the sub-document writer makes of a kind filled by `fill`.
template <typename Fill>
QString written(const QString& kind, int version, Fill fill) {
    auto d = kindFor(kind, version);
    EXPECT_TRUE(d) << kind.toStdString();
    if (!d)
        return {};
    auto v = ЗначенияПоддокумента::дляОписания(*d);
    fill(*d, v);
    return ЗаписатьПоддокумент(*d, v).текст;
}

}  // namespace editortexts
