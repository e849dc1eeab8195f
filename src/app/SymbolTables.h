#pragma once

#include <QString>

#include <array>

// Special symbols that texts of the plan write as "<" tag ">" ("<sqrt>", "<delta>", "<2>"):
// the tag, its character (a UTF-16 code unit) and its XML character reference, by index.
// The delta entry keeps two different characters on purpose: the code is U+2206
// (increment), the reference U+0394 (Greek capital delta).
inline const std::array<QString, 8> ТегиСимволов = {
    QStringLiteral("sqrt"),  QStringLiteral("delta"), QStringLiteral("2"),     QStringLiteral("rho"),
    QStringLiteral("alpha"), QStringLiteral("beta"),  QStringLiteral("sigma"), QStringLiteral("pi"),
};
inline constexpr std::array<char16_t, 8> КодыСимволов = {8730, 8710, 178, 961, 945, 946, 963, 960};
inline const std::array<QString, 8> СсылкиXMLСимволов = {
    QStringLiteral("&#x221A;"), QStringLiteral("&#x394;"), QStringLiteral("&#xB2;"),  QStringLiteral("&#x3C1;"),
    QStringLiteral("&#x3B1;"),  QStringLiteral("&#x3B2;"), QStringLiteral("&#x3C3;"), QStringLiteral("&#x3C0;"),
};

// The character an electronic document holds for symbol i: the one its XML reference names
// (for delta the Greek capital letter, not the increment sign of КодыСимволов).
inline QChar СимволДокумента(size_t i) {
    const QString& reference = СсылкиXMLСимволов[i];
    return QChar(reference.mid(3, reference.size() - 4).toUShort(nullptr, 16));
}

// Names of the point symbols of the drawing, in their order. The drawing finds a symbol
// by its name, so the names stay exactly so ("окружн." beside "окруж.").
inline const std::array<QString, 16> СимволыТочек = {
    QStringLiteral("окружн. зал. 3 мм"),   QStringLiteral("окружн. зал."),         QStringLiteral("окружн."),
    QStringLiteral("квадрат 2 мм"),        QStringLiteral("кв.зал. 2 мм"),         QStringLiteral("квадрат 3 мм"),
    QStringLiteral("кв.зал. 3 мм"),        QStringLiteral("точка"),                QStringLiteral("станция"),
    QStringLiteral("квадрат пол."),        QStringLiteral("треуг. вверх"),         QStringLiteral("треуг. вниз"),
    QStringLiteral("треуг. 3 мм с точкой"), QStringLiteral("квадр. 2 мм с точкой"), QStringLiteral("окруж. 1 мм с точкой"),
    QStringLiteral("окруж. 2 мм с точкой"),
};
