#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

#include "platform/Service.h"

// What a send passes to the portal: the settings of the tab "Отправка" as the check of the
// sending settings handed them back.
struct НастройкиПортала {
    QString адрес;             // "МППортал": the portal's base address (https)
    QString сертификат;        // "МПСертификат": the sender's certificate
    QString логин;             // "МПЛогин"
    QString пароль;            // "МППароль", from the keyring
    QString регион;            // "МПРегионПакет"
    QString окато;             // "МПОКАТОПакет"
    int таймаут = 150;         // "МПТаймаутПортал", seconds
    QString файлСертификатов;  // authorities trusted besides the system's ("" for none)
};

// The state of a package (or a request) as the portal tells it.
struct СостояниеНаПортале {
    QString num;         // the application number
    QString status;      // "Y", "N", "W"
    QString statuscode;  // the portal's code of the state
    QString textst;      // its comment
    QString typereq;     // the kind of application
    QString date;        // when the state was set, ISO 8601
    QStringList документы;  // the identifiers of the documents received for it
};

// One received document: the answer as it came (`ОтветПортала`, XML with name, type, date,
// num, file and binary) and the parts the saver takes from it.
struct ДокументПортала {
    QByteArray ответ;
    QString имяФайла;  // "file": the name to save under (checked by the saver)
    QString binary;    // the base64 text of the document
};

// The outcome of one call: done, or the reason in the user's words.
template <typename T>
struct ИтогПортала {
    bool успех = false;
    QString ошибка;
    T значение{};
};

// The client of the registry's portal. The program's implementation speaks our own small
// protocol over HTTPS (docs/portal-protocol.md); an adapter to the real portal's service
// replaces this one class. Nothing is ever deleted on the server.
class КлиентПортала {
public:
    virtual ~КлиентПортала() = default;
    // Sends the package (a ZIP file's bytes under its file name).
    virtual ИтогПортала<СостояниеНаПортале> отправитьПакет(const QString& имяФайла, const QByteArray& zip,
                                                          const НастройкиПортала& настройки) = 0;
    // Sends an information request of the kind ("requestGRP") with its XML.
    virtual ИтогПортала<СостояниеНаПортале> отправитьЗапрос(const QString& вид, const QByteArray& xml,
                                                           const НастройкиПортала& настройки) = 0;
    // The state of the application of the number, with its received documents.
    virtual ИтогПортала<СостояниеНаПортале> состояние(const QString& num, const НастройкиПортала& настройки) = 0;
    // One received document of the application.
    virtual ИтогПортала<ДокументПортала> документ(const QString& num, const QString& id,
                                                 const НастройкиПортала& настройки) = 0;
};

// The client the commands use, Service<КлиентПортала>: the HTTPS one unless another was
// installed.
template <>
КлиентПортала& Service<КлиентПортала>::fallback();
inline КлиентПортала& клиентПортала() { return Service<КлиентПортала>::get(); }

// The HTTPS client of our protocol.
class КлиентПорталаHttps final : public КлиентПортала {
public:
    ИтогПортала<СостояниеНаПортале> отправитьПакет(const QString& имяФайла, const QByteArray& zip,
                                                  const НастройкиПортала& настройки) override;
    ИтогПортала<СостояниеНаПортале> отправитьЗапрос(const QString& вид, const QByteArray& xml,
                                                   const НастройкиПортала& настройки) override;
    ИтогПортала<СостояниеНаПортале> состояние(const QString& num, const НастройкиПортала& настройки) override;
    ИтогПортала<ДокументПортала> документ(const QString& num, const QString& id,
                                         const НастройкиПортала& настройки) override;

    // The largest answer taken (a package's state, a document with its base64 text).
    static constexpr qint64 НаибольшийОтвет = 64ll * 1024 * 1024;
};

// Reads a state answer ("<package>" with num, status, statuscode, textst, typereq, date and
// "document" elements with "id"); the error in the user's words when it is no such answer.
ИтогПортала<СостояниеНаПортале> РазобратьСостояние(const QByteArray& ответ);
// Reads a document answer (`ОтветПортала`): its file name and base64 text.
ИтогПортала<ДокументПортала> РазобратьДокумент(const QByteArray& ответ);
