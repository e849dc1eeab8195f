#pragma once

#include "platform/GostCrypto.h"

// Where the engineer's key and certificate are, as the certificate chooser stored them: the
// section "Settings", keys of their own beside the sender's certificate field "МПСертификат".
// Only locations are kept here: never a key, a passphrase or a PIN.
namespace НастройкиКлюча {

inline const QString Раздел = QStringLiteral("Settings");
inline const QString КлючСертификат = QStringLiteral("МПСертификатФайл");
inline const QString КлючКлюч = QStringLiteral("МПСертификатКлюч");
inline const QString КлючМодуль = QStringLiteral("МПСертификатМодуль");

// The configured key; empty locations when none was chosen.
ИсточникКлюча прочитать();
void записать(const ИсточникКлюча& источник);

}  // namespace НастройкиКлюча
