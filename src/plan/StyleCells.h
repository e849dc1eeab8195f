#pragma once

class TextGrid;

// `ПреобразоватьСтилиТаблицы`: paints one cell of a point or line grid after its text was
// written, by the caption of its column in header row 0. The cell becomes the grid's current
// cell and loses any picture; then
// - "Цвет точки", "Цвет линии": the back colour is the colour the text names (ЦветПоИмени);
//   black is stored as 1, since 0 is what an unpainted cell reports; a colour value that is
//   negative or beyond 16777215 is no colour and paints black too; the text colour is the
//   contrasting black or white;
// - "Тип линии", "Тип точки": the cell gets the picture of the line type or point symbol the
//   text names (its code: the picture index in the style pictures of that kind), shown at the
//   right edge, vertically centred; any other text gets no picture;
// - any other caption: nothing more.
// Header row 0 and cells outside the grid are left alone. ИдетЗагрузка is raised while the
// cell is painted and then given back the state it had.
void ПреобразоватьСтилиТаблицы(TextGrid& таблица, int строка, int графа);

// The painting the plan reader gives a style cell it fills, by the editor of the cell's column
// (item 5 of the column description: 1 point symbol, 2 line type, 3 colour): a symbol or line
// type whose combo item has exactly the cell's text gets that item's picture; a colour cell gets
// its colour as in ПреобразоватьСтилиТаблицы. The cell becomes the current cell; other editors
// leave it unpainted.
void ПокраситьЯчейкуПоРедактору(TextGrid& таблица, int строка, int графа, int редактор);
