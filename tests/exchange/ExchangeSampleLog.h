#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <memory>

#include "exchange/ExchangeLog.h"
#include "platform/GostCrypto.h"
#include "platform/SecretStore.h"

// An exchange log for a test: the secrets in memory, the shared log dropped before and after,
// and a log file written sealed as the program writes it, read at the next availability check.
class ОбразецЖурналаОбмена {
public:
    ОбразецЖурналаОбмена() {
        m_secretsInstalled.emplace(m_secrets);
        ЖурналОбмена::общий().сбросить();
    }
    ~ОбразецЖурналаОбмена() {
        ЖурналОбмена::общий().сбросить();
        m_secretsInstalled.reset();
    }
    ОбразецЖурналаОбмена(const ОбразецЖурналаОбмена&) = delete;
    ОбразецЖурналаОбмена& operator=(const ОбразецЖурналаОбмена&) = delete;

    // The log's file holds `text` (the XML of the log); the next check reads it.
    void записать(const QString& text) {
        QFile file(ПутьЖурналаОбмена());
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(Криптография::запечатать(text.toUtf8(), ключ()));
        file.close();
        ЖурналОбмена::общий().сбросить();
    }
    // The log `<root>` + `records` + `</root>`.
    void записи(const QString& records, const QString& rootAttributes = {}) {
        записать(QStringLiteral("<?xml version=\"1.0\"?><root") + rootAttributes + u'>' + records + QStringLiteral("</root>"));
    }
    // The document in memory, as text.
    static QString текст() { return QString::fromUtf8(ЖурналОбмена::общий().текст()); }
    static pugi::xml_document& документ() { return *ЖурналОбмена::общий().документ(); }

private:
    QByteArray ключ() {
        if (const std::optional<QString> stored = m_secrets.прочитать(КлючСекретаЖурнала))
            return QByteArray::fromBase64(stored->toLatin1());
        const QByteArray key = Криптография::случайныйКлюч();
        m_secrets.сохранить(КлючСекретаЖурнала, QString::fromLatin1(key.toBase64()), nullptr);
        return key;
    }

    ПамятьСекретов m_secrets;
    std::optional<Service<ХранилищеСекретов>::Scope> m_secretsInstalled;
};

// The secret store of a session without keyring: the user's secrets file in a temporary folder
// ("config/secrets.json"), installed for as long as this lives.
struct СекретыВФайлеТеста {
    QTemporaryDir папка;
    QString путь = папка.filePath(QStringLiteral("config/secrets.json"));
    СекретыПользователя хранилище{nullptr, std::make_unique<ФайлСекретов>(путь)};
    Service<ХранилищеСекретов>::Scope установлено{хранилище};
};
