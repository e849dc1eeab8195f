#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include "exchange/PortalClient.h"

// `ПроверитьНастройкиОтправки`: reads the sending settings of section "Settings" in key order
// and hands back, in `значения`, one value per included key and per empty key (an empty key
// stands for its default and is never looked up). "МПТаймаутПортал" is reduced to the number
// its text begins with ("" for none or 0); "МППароль" comes from the secret store, never from
// the settings file; "МПЛогин" is also handed back in `логин`. The result is "" when every
// required value is there, else the refusal naming the first empty one's caption (the values
// appended before it stay). Included values lose their carriage returns; an empty one gives
// its default.
QString ПроверитьНастройкиОтправки(const QStringList& ключи, const QStringList& надписи, const QVector<int>& обязательные,
                                  const QStringList& поУмолчанию, const QVector<int>& включить,
                                  QStringList& значения, QString& логин);

// The number a timeout text begins with ("150abc" gives "150"); "" for a text without a
// leading number and for 0.
QString ЧислоТаймаута(const QString& текст);

// What a send checks and passes: the portal's address ("МППортал", else the program's
// services file), the certificate, login, password, region and OKATO (all required) and the
// timeout (150 when empty or 0), with the captions of the settings dialog.
struct ПроверкаОтправки {
    QString отказ;  // "" when the send may go on
    НастройкиПортала настройки;
};
ПроверкаОтправки НастройкиОтправкиПакета();

// The portal's base address as the settings give it (the user's own, else the services
// file's); "" when there is none.
QString АдресПортала();

// The extra authorities' file for the portal's certificate (section "Settings", key
// "МПФайлСертификатовПортала"; "" for the system's store alone).
inline const QString КлючФайлаСертификатовПортала = QStringLiteral("МПФайлСертификатовПортала");
