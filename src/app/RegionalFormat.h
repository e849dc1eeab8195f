#pragma once

#include <QChar>
#include <QDate>
#include <QString>

// The regional settings the program was written for: Russian (decimal comma, no digit
// grouping in the forms the program writes, dates as ДД.ММ.ГГГГ in day-month-year order).
// Wherever a rule speaks of "the regional settings" or "the system's number format" it goes
// through these helpers; stored numbers use "." (NumberText.h).

inline constexpr QChar РегиональныйДесятичныйРазделитель = u',';

// A number text with "." turned into the regional separator ("12.5" gives «12,5»).
QString ВРегиональныйРазделитель(const QString& текстСТочкой);

// Reads a number written in the regional form, the way a conversion function does: blanks
// around it are allowed, then an optional sign, digits with one decimal separator ("," or,
// since stored numbers use it, "."), and an optional exponent; anything else makes the whole
// text unreadable (*ok false, result 0). "1,5" and "1.5" give 1.5; "1,5 м" is not a number.
double ЧислоИзРегионального(const QString& текст, bool* ok = nullptr);

// A date in the regional form: "dd.MM.yyyy".
QString ДатаРегиональная(const QDate& дата);

// Reads a date in the regional day-month-year order: day, month and year separated by two
// equal separators, each one of ".", "/", blank, "," and "-", blanks around the whole
// allowed. The year has four digits, or two (00 to 29 are 2000 to 2029, 30 to 99 are 1930
// to 1999). An invalid date (31.02.2020) or any other form gives a null QDate.
QDate ПрочитатьДатуРегиональную(const QString& текст);
