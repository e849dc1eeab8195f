#pragma once

// Texts written by the program's own editors for the export tests: a sub-document kind loaded
// as its editor loads it, its values set by id and its text written by the sub-document
// writer.

#include <gtest/gtest.h>

#include "address/AddressFields.h"
#include "address/AddressXmlWriters.h"
#include "model/AddressTypes.h"
#include "subdoc/SubdocKit.h"

namespace editortexts {

// The address types as the main window fills them for a generation (its load, then the
// generation switch).
inline void addressTypesOf(int version) {
    ТипыАдреса() = ТипыАдресаПоколения(2);
    ЗаполнитьТипыАдресаНовые(version);
}

// A kind loaded as its editor loads it, without a sizes file (the sub-document tests' own).
using ::loadKind;

// A value by id (the fixtures' own set() takes plan fields).
inline void put(ЗначенияПоддокумента& v, ОписаниеПоддокумента& d, const QString& id, const QString& text) {
    ::set(v, d, id, text);
}

inline TextGrid* tableOf(ЗначенияПоддокумента& v, ОписаниеПоддокумента& d, const QString& id) {
    const int n = d.НомерЗакладки(id);
    EXPECT_GE(n, 0) << id.toStdString();
    return n < 0 ? nullptr : v.таблица(n);
}

// The address of a formed plot as the address dialog writes it (mode 4: no note).
inline QString plotAddress(int version) {
    ПоляАдреса fields;
    fields.Txt2 = "50000000000000000";
    fields.Com[0] = "Московская обл";
    fields.Com[5] = "Ивановка д";
    fields.Com[7] = "5 д";
    fields.Other = "участок 5";
    fields.chkRFShown = version == 8;
    return АдресXML(fields, 4, version);
}

// The text the sub-document writer makes of a kind filled by `fill`.
template <typename Fill>
QString written(const QString& kind, int version, Fill fill) {
    auto d = loadKind(kind, version);
    EXPECT_TRUE(d) << kind.toStdString();
    if (!d)
        return {};
    auto v = ЗначенияПоддокумента::дляОписания(*d);
    fill(*d, v);
    return ЗаписатьПоддокумент(*d, v).текст;
}

}  // namespace editortexts
