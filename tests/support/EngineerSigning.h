#pragma once

#include <QString>

#include "exchange/ExchangeLog.h"
#include "platform/KeySettings.h"
#include "platform/SecretStore.h"
#include "platform/Service.h"
#include "support/GostKeys.h"

// What a window test of signing and packages starts from: the engineer's GOST key and
// certificate made for the test and configured as the program's signing key, the secrets kept
// in memory and the exchange log empty (emptied again at the end). Made after the test's
// temporary settings, so that the key goes into them.
class ПодписьИнженераТеста {
public:
    explicit ПодписьИнженераТеста(const QString& commonName = QStringLiteral("Иванов Иван"))
        : пара(keys.создать(QStringLiteral("engineer"), QStringLiteral("gost2012_256"), commonName)) {
        ЖурналОбмена::общий().сбросить();
        НастройкиКлюча::записать({пара.ключ, пара.сертификат, {}});
    }
    ~ПодписьИнженераТеста() { ЖурналОбмена::общий().сбросить(); }
    ПодписьИнженераТеста(const ПодписьИнженераТеста&) = delete;
    ПодписьИнженераТеста& operator=(const ПодписьИнженераТеста&) = delete;

    // Whether openssl accepts the detached signature of the file, made with the engineer's key.
    bool подписьВерна(const QString& file, const QString& signature) {
        return keys.подписьВерна(file, signature, пара.сертификат);
    }

    ПамятьСекретов secrets;
    Service<ХранилищеСекретов>::Scope secretsInstalled{secrets};
    ГОСТКлючиТеста keys;
    const ГОСТКлючиТеста::Пара пара;
};
