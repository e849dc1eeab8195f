#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

// How the program reads numbers out of texts and writes them back. Values in the plan are
// texts; numbers are stored with "." as the decimal separator, while the plain text of a
// number follows the Russian regional form (decimal comma, see RegionalFormat.h).

// The number of a text: blanks, tabs and line feeds anywhere are skipped; then an optional
// sign, digits with at most one "." and an optional exponent ("E" or "D", optional sign,
// digits) are read up to the first other character. "," stops the reading («1,5» is 1).
// "&H" introduces a hexadecimal and "&O" (or "&" alone) an octal number; such a number of
// up to 16 bits is a signed 16-bit value ("&HFFFF" is -1), of up to 32 bits a signed 32-bit
// value. A text without a leading number, or one too large for a double, reads as 0.
double ЧислоТекста(QStringView текст);
// ЧислоТекста with "," read as "." (a cell or setting that may hold either separator).
double ЧислоСЗапятой(QStringView текст);
// A number that must stand alone in its text: blanks at both ends ignored, "." or "," as the
// decimal separator; none when the text is no finite number.
std::optional<double> ЧислоЦеликом(QStringView текст);

// The text of a number: the shortest form with at most 15 significant digits, no digit
// grouping, the regional decimal separator (","); an exponent form ("1,5E+15", "1E-06")
// for magnitudes from 1E15 up and below 1E-5. Zero is "0", never "-0".
QString ТекстЧисла(double число);
// The same written into `место` without a string of its own (for texts made by the million):
// a view of it there.
QStringView ТекстЧисла(double число, std::array<char16_t, 32>& место, char16_t разделитель = u',');
// The same with "." as the separator: the form numbers are stored in.
QString ТекстЧислаСТочкой(double число);
// The text of a single-precision number: at most 7 significant digits, otherwise as above.
QString ТекстЧислаОдинарного(float число);
// The decimal digits of a whole number as QString::number writes them, written into the end of
// `место` without a string of their own (for texts made by the million): a view of them there.
QStringView ЦифрыЦелого(int число, std::array<char16_t, 12>& место);

// Ten to the power n, for n from 0 to 22: the powers of ten that are exact doubles.
double ТочнаяСтепеньДесяти(int n);

// A text that is wholly a plain decimal: an optional "-", then digits with at most one decimal
// separator ("." or, where `сЗапятой`, "," too) anywhere among them, fifteen digits at most.
// Its digits as one whole number and its decimals: the value, the digits divided by ten to the
// power of the decimals, is one division of exact doubles and so rounds as every correct
// reader of the text does. Nothing for any other text (the readers' own rules then apply).
struct ПростаяЗапись {
    std::int64_t цифры = 0;
    int всего = 0;       // digits
    int дробных = 0;     // of them after the separator
    qsizetype разделитель = -1;  // its place in the text, -1 for none
    bool минус = false;
    double значение() const;
};
std::optional<ПростаяЗапись> ПростаяЗаписьЧисла(QStringView текст, bool сЗапятой);

// The plain decimal form of a number with at most 15 significant digits and "." as the
// separator, never an exponent ("0.0000001", "1230000000000000000").
QString ДесятичнаяЗаписьЧисла(double число);

// Rounding to a number of decimals (0 to 15).
// Half to even on the binary value: 0.125 (exact in binary) gives 0.12, 0.375 gives 0.38,
// 2.675 (a little below in binary) gives 2.67.
double ОкруглитьКЧетному(double число, int знаков);
// Half away from zero on the number's 15-digit decimal form: 2.675 gives 2.68,
// -0.125 gives -0.13.
double ОкруглитьОтНуля(double число, int знаков);

// Fixed forms with exactly that many decimals, "." as the separator, a leading zero, no
// grouping and a minus sign for negatives. A result that rounds to zero has no sign.
QString ФиксированныйКЧетному(double число, int знаков);
QString ФиксированныйОтНуля(double число, int знаков);
