#pragma once

// The exchange log of a busy installation for the benchmarks: a sent package with its received
// document, and the log's sealed file written under a fresh key of the given secret store.

#include <QByteArray>
#include <QFile>
#include <QString>

#include "exchange/ExchangeLog.h"
#include "platform/GostCrypto.h"
#include "platform/SecretStore.h"

// The `zip` element of package `z` of plan `p`, numbered and accepted.
inline QByteArray пакетБенча(int p, int z, const QByteArray& extra = {}) {
    return QStringLiteral("<zip filezip=\"/home/engineer/Архив/План %1 (%2).zip\" status=\"Y\" textst=\"Принято\" "
                          "num=\"Other-%1-%2\" statuscode=\"0042\" typereq=\"Y\" date_o=\"01.02.2024 10:00:00\" "
                          "datet=\"02.02.2024 11:00:00\" sec=\"45\" login=\"engineer\"")
               .arg(p)
               .arg(z)
               .toUtf8() +
           extra +
           QStringLiteral("><receipt sname=\"Выписка\" sdate=\"03.02.2024 12:00:00\" snum=\"%2\" "
                          "sfile=\"/home/engineer/Полученные документы/v%1-%2.pdf\"/></zip>")
               .arg(p)
               .arg(z)
               .toUtf8();
}

// The log file holds `text` sealed under a new key kept in `secrets`.
inline void записатьЖурналБенча(const QByteArray& text, ХранилищеСекретов& secrets) {
    const QByteArray key = Криптография::случайныйКлюч();
    secrets.сохранить(КлючСекретаЖурнала, QString::fromLatin1(key.toBase64()), nullptr);
    QFile file(ПутьЖурналаОбмена());
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(Криптография::запечатать(text, key));
}
