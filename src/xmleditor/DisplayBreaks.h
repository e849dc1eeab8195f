#pragma once

#include <QStringView>

#include <vector>

// Where the XML editor's text box shows a long line in display blocks (XmlTextBox): on opening
// (the filling of its document, TextLoading.h) and on a paste alike.
namespace загрузка_текста {

// Where the display blocks of long lines start: a line longer than kДлиннаяСтрока characters is
// shown in blocks of at most kБлокСтроки, each ending after a ">" where one stands in its second
// half (never between the two halves of a surrogate pair). Positions in `текст`, ascending.
inline constexpr qsizetype kДлиннаяСтрока = 2000;
// (A block shown is laid out and drawn whole, however little of it the window's width shows: a
// quarter of a thousand characters keeps a screen of them quick.)
inline constexpr qsizetype kБлокСтроки = 250;
std::vector<qsizetype> разрывыПоказа(QStringView текст);
// Where the display block that starts at `начало` of a long line ends, the line ending at `конец`
// (its line break, or the text's end): `конец` when the rest of the line fits in one block.
qsizetype конецБлока(QStringView текст, qsizetype начало, qsizetype конец);

}  // namespace загрузка_текста
