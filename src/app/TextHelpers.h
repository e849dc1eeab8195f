#pragma once

#include <QString>
#include <QStringView>

// Small text and number conversions applied to field values and grid cells. A value is a
// text; an empty value is "" or "-". A blank is the space character alone, and trimming
// removes leading and trailing spaces and nothing else.
//
// Several helpers update the variable they are given as well as returning a result; they
// take QString& and say what happens to it. Each of them also has an overload for a
// temporary, for callers that want the result alone.

// Removes leading and trailing spaces (not tabs, line breaks or other characters).
QString ОбрезатьПробелы(const QString& текст);
// The same as a view into the text.
QStringView ОбрезатьПробелыВида(QStringView текст);

// The number of "0" followed by every digit of the text, in order: «н12» gives 12,
// «12а/3» gives 123, "1.5" gives 15, "-7" gives 7, "" gives 0.
double ЧислоИзЦифр(const QString& текст);

// Replaces pairs of blanks by one blank until none is left; stores and returns the text.
QString УбратьДвойныеПробелы(QString& значение);
QString УбратьДвойныеПробелы(QString&& значение);

// "-" when the value (with "," read as ".") is the number 0, else the value unchanged.
QString ДефисЕслиНоль(const QString& значение);

// The number rounded half to even to two decimals, written with the regional separator
// (3.14159 gives «3,14», -0.5 gives «-0,50»), or "-" when that is zero (0.004 gives "-").
QString Число2Знака(double число);

// Line breaks of stored texts: CR LF, then a lone CR, then a lone LF become "<ENTER>"; the
// argument holds that text, and the result has every double quote doubled as well.
QString КодироватьПереносы(QString& текст);
QString КодироватьПереносы(QString&& текст);
// "<ENTER>" becomes CR LF in the argument; the result also has every doubled double quote
// turned into one.
QString ДекодироватьПереносы(QString& текст);
QString ДекодироватьПереносы(QString&& текст);

// Filters a text by mode: 1 drops the numbers (digits, and ",", ".", blank or "-" between
// two digits); 2 keeps the digits alone; any other mode keeps the numbers with their
// punctuation (digits and ". , ; : -", a "." or "," only first, between two digits or after
// "=").
QString ОставитьЦифры(const QString& текст, short режим);

// Keeps the characters of a cadastral number: digits, ":", "(", ")" and "/".
QString СимволыКадНомера(const QString& текст);

// Trims the argument (stored), then writes its number ("," read as ".") with exactly two
// decimals rounded half away from zero and "." as the separator: «1,5» gives «1.50»,
// «-0,125» gives «-0.13», "" and "abc" give "0.00".
QString Формат2(QString& текст);
QString Формат2(QString&& текст);

// The trailing digits of a text: «н12» gives "12", «12а» gives "".
QString ЦифрыВКонце(const QString& текст);

// Moves the last blank-separated word to the front: «Москва г» gives «г Москва ».
QString ПоследнееСловоВперед(const QString& текст);

// Rounds a number text half away from zero by its first decimal digit: «12,5» gives "13",
// «-0,4» gives "0"; a whole number («7,0») gives the text as it came, and so does a text
// that is no number. The argument is left holding the number's text with ".".
QString ОкруглитьДоЦелого(QString& текст);
QString ОкруглитьДоЦелого(QString&& текст);

// "*" becomes a blank, the text is trimmed and runs of blanks become one; stored and
// returned. An empty text stays empty.
QString НормализоватьПробелы(QString& текст);
QString НормализоватьПробелы(QString&& текст);

// The cleaning every cell value goes through: trimmed, trailing LF, CR and NUL dropped
// while more than one character remains, trimmed again, character 30 removed (the argument
// holds this text). With the flag a lone "-" becomes "" in the argument and the result. A
// text of dashes and blanks alone gives "-" ("" with the flag) while the argument keeps it.
QString ОчиститьТекстЯчейки(QString& текст, bool дефисВПустое);
QString ОчиститьТекстЯчейки(QString&& текст, bool дефисВПустое);
