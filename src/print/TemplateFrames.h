#pragma once

#include <QList>
#include <QString>

#include <optional>

// A box of an office document that holds text: a text frame (draw:frame with a draw:text-box)
// or a drawing shape with text in it, with its size in millimetres.
struct НадписьДокумента {
    QString текст;      // its paragraphs, one after another, trimmed of nothing
    QString заголовок;  // the alternative text the suite keeps as title and description
    QString описание;
    double ширинаМм = 0;
    double высотаМм = 0;
};

// Reads the boxes of an OpenDocument file (text, spreadsheet or a template of either) from its
// content, in document order, boxes inside groups included. Nothing, with a Russian message,
// when the file is no OpenDocument file or its content cannot be read.
std::optional<QList<НадписьДокумента>> ПрочитатьНадписи(const QString& путь, QString* error = nullptr,
                                                         bool* электроннаяТаблица = nullptr);
// The same over the bytes of content.xml.
std::optional<QList<НадписьДокумента>> НадписиСодержимого(const QByteArray& content, QString* error = nullptr);

// An OpenDocument length ("17cm", "170mm", "6.69in", "300pt", "2pc", "96px") in millimetres;
// 0 for a text that is no length.
double ДлинаВМм(const QString& length);
