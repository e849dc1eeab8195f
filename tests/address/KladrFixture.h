#pragma once

#include <QByteArray>
#include <QString>

#include "address/KladrDatabaseWriter.h"

// A small classifier in the layout of the KLADR tables, written through the conversion's
// import step: regions (one with «Ё»), districts (one not current), cities under a region
// and under a district, localities of a city, of a district and of a region, streets with
// a "ДОМ" row and a row that is not current, and house lists.
namespace KladrFixture {

inline const QByteArray kladr =
    "CODE,NAME,SOCR,INDEX,OCATD\n"
    "\"7700000000000\",\"Москва\",\"г\",\"101000\",\"45000000000\"\n"
    "\"5000000000000\",\"Московская\",\"обл\",\"140000\",\"46000000000\"\n"
    "\"0100000000000\",\"Адыгея\",\"Респ\",\"385000\",\"79000000000\"\n"
    "\"7500000000000\",\"Забайкальский\",\"край\",,\"76000000000\"\n"
    "\"9900000000000\",\"Ёлочная\",\"обл\",,\n"
    "\"0500000000000\",\"Дагестан\",\"Респ\",,\n"
    "\"5000100000000\",\"Пушкинский\",\"р-н\",\"141200\",\"46247000000\"\n"
    "\"5000200000000\",\"Балашихинский\",\"р-н\",,\n"
    "\"5000300000051\",\"Старый\",\"р-н\",,\n"
    "\"5000000100000\",\"Балашиха\",\"г\",\"143900\",\"46404000000\"\n"
    "\"5000100100000\",\"Пушкино\",\"г\",\"141200\",\"46458000000\"\n"
    "\"5000100200000\",\"Ивантеевка\",\"г\",,\n"
    "\"5000100100100\",\"Заветы Ильича\",\"мкр\",\"141206\",\"46458000001\"\n"
    "\"5000100000200\",\"Ельдигино\",\"с\",\"141240\",\"46247000002\"\n"
    "\"5000100000451\",\"Бывшее\",\"с\",,\n"
    "\"5000000000300\",\"Звездный городок\",\"п\",\"141160\",\"46000000003\"\n";

inline const QByteArray street =
    "CODE,NAME,SOCR,INDEX,OCATD\n"
    "\"77000000000000200\",\"Тверская\",\"ул\",\"125009\",\"45286000000\"\n"
    "\"77000000000000100\",\"Ленина\",\"ул\",\"101100\",\"45286000001\"\n"
    "\"77000000000000300\",\"Дом 5\",\"ДОМ\",,\n"
    "\"77000000000000151\",\"Ленина\",\"ул\",\"999999\",\n"
    "\"50001001001000100\",\"Школьная\",\"ул\",\"141207\",\n"
    "\"50001001000000100\",\"Московский\",\"пр-кт\",\"141201\",\n"
    "\"50001000000000100\",\"Полевая\",\"ул\",\"141241\",\n"
    "\"50000000000000100\",\"Кольцевая\",\"ул\",,\n";

inline const QByteArray doma =
    "CODE,NAME,SOCR,INDEX,OCATD\n"
    "\"7700000000000010001\",\"Н(1-9),Ч(2-20),25к1\",\"ДОМ\",\"101101\",\"45286000011\"\n"
    "\"7700000000000010002\",\"двлд5, литерА ,к2,стр3\",\"ДОМ\",\"101102\",\"45286000012\"\n"
    "\"7700000000000000001\",\"1-99\",\"ДОМ\",\"101000\",\n";

// Writes the fixture to the path; empty on success, else the writer's error.
inline QString write(const QString& path) {
    KladrDatabaseWriter writer;
    if (!writer.create(path) || !writer.addCsv("KLADR", kladr) || !writer.addCsv("STREET", street) ||
        !writer.addCsv("DOMA", doma) || !writer.finish("kladr.mdb", 1, 1))
        return writer.error().isEmpty() ? QStringLiteral("failed") : writer.error();
    return {};
}

}  // namespace KladrFixture
