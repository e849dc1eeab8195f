#pragma once

// What an OpenDocument the program writes is made of: `РазметкаСтраницы` (the page),
// `РамкаДокумента` (a frame placed on it) and `БлокДокументаODF` (a heading, a paragraph, a
// table or a frame, in the order the document holds them).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>

// The page of a document: its size and margins in millimetres (A4 portrait by default).
struct РазметкаСтраницы {
    double ширина = 210;
    double высота = 297;
    double слева = 20;
    double справа = 10;
    double сверху = 10;
    double снизу = 10;
};

// A frame placed in millimetres: a text box (its text, and a title and description that the
// office suite shows as its alternative text) or a PNG picture.
struct РамкаДокумента {
    QString имя;
    QString текст;
    QString заголовок;
    QString описание;
    QByteArray png;  // a picture when not empty
    double x = 0;
    double y = 0;
    double ширина = 0;
    double высота = 0;
    bool безКонтура = false;  // a text box without its border (a caption)
};

// One block of a document's content.
struct БлокДокументаODF {
    enum class Вид { Заголовок, Абзац, Таблица, Рамка } вид = Вид::Абзац;
    QString текст;
    int уровень = 1;
    QStringList шапка;
    QList<QStringList> строки;
    QList<double> ширины;
    bool вместе = false;
    РамкаДокумента рамка;

    // A table's columns: as many as its header or its first row has.
    int графы() const {
        return static_cast<int>(std::max(шапка.size(), строки.isEmpty() ? 0 : строки.front().size()));
    }
    // A table's column widths in millimetres: those given, the rest sharing `ширинаТекста` equally.
    QList<double> ширинаГраф(double ширинаТекста) const {
        const int columns = графы();
        QList<double> w;
        for (int c = 0; c < columns; ++c)
            w.append(c < ширины.size() ? ширины[c] : ширинаТекста / std::max(columns, 1));
        return w;
    }
};

// Whether any block is a frame.
inline bool естьРамки(const QList<БлокДокументаODF>& блоки) {
    return std::any_of(блоки.begin(), блоки.end(),
                       [](const БлокДокументаODF& b) { return b.вид == БлокДокументаODF::Вид::Рамка; });
}
