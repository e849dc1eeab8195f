#pragma once

#include <QString>
#include <QStringView>

// The XML text editor's line ends: a file that mixes LF and CR LF, or holds a CR alone or U+2029
// (where the text box starts a new line too), keeps each line's own.
namespace ТекстРедактора {

// The text has lines ending in CR LF and lines ending in LF alone, or a line ending in a CR
// alone or in U+2029.
bool СмешанныеКонцыСтрок(QStringView текст);

// A text as the editor's window shows it: without its byte-order mark, its lines ended by "\n"
// (each by its own end when they are mixed).
struct Показ {
    QString текст;
    bool метка = false;         // the text started with U+FEFF
    QString переводСтроки;      // "\r\n" when the text had one, else "\n"
    bool смешанныеКонцы = false;  // as СмешанныеКонцыСтрок says (the text then keeps its CR LF)
};
Показ ПоказТекста(const QString& текст);

// The text shown (its lines ended by "\n") with every line ended by `перевод` instead, built in
// one pass (a file of 20 MB has hundreds of thousands of lines).
QString СПереводомСтрок(QStringView показанный, QStringView перевод);

// The text shown (its lines ended by "\n") with the line ends of `исходный`, the text as the
// file held it (its lines ended by CR LF, LF, a CR alone or U+2029): the lines the two share at
// their start and at their end keep their own ends there; a line between them (typed, changed)
// takes the end of the line that stood at its place, or of the last line before it that stood
// there. The last line ends as the text shown does.
QString СКонцамиСтрок(QStringView показанный, QStringView исходный);

}  // namespace ТекстРедактора
