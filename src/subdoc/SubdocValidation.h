#pragma once

#include <QString>

class ОписаниеПоддокумента;
class ЗначенияПоддокумента;

// What the validation of one save needs besides the description and the values.
struct КонтекстПроверки {
    QString filtrDoc;                       // the document filter the opener handed over
    int версияXML = 0;
    bool нетСведенийПредставителя = true;   // no representative field of a declarant is filled
};

// ПроверитьДокумент: checks the field (or every filled cell of the table) of element n
// against its records and the field rules, and writes each finding into the save protocol
// (errors and warnings with their running counts). Raises the required item of partner
// fields where a rule says so. Sets КодРазделаУчастка to the tab caption.
void ПроверитьДокумент(ОписаниеПоддокумента& описание, const ЗначенияПоддокумента& значения, int n,
                       const КонтекстПроверки& контекст);

// ПроверитьФорматСНИЛС: "NNN-NNN-NNN NN".
bool ПроверитьФорматСНИЛС(const QString& текст);
// ПроверитьАдресПочты: one "@", neither first nor last, and a "." after it that is not last.
bool ПроверитьАдресПочты(const QString& текст);

// The sample of the e-mail message.
inline const QString ОбразецАдресаПочты = QStringLiteral("\"имя@домен.зона\" (например, ivanov@example.ru)");
