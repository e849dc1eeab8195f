#pragma once

#include <QString>
#include <QStringList>

#include "print/TemplateFrames.h"

// The size of the frame that marks where a section's drawing goes in an office template.
// The frame-word lists are parallel: entry j says that in a template of section
// `РазделыРамок`(j) a box whose text begins with `СловаРамок`(j) is a drawing frame.

// `ПутьВURL`: a file path as a file URL, "file:///" and the path with every "\" turned into
// "/"; a path that already begins with "file:///" only has its backslashes turned. Nothing is
// percent-encoded (blanks and Cyrillic letters pass unchanged).
QString ПутьВURL(const QString& путь);

// The text a box is matched on: upper-cased, trimmed of blanks, line breaks removed.
QString ТекстНадписиДляСравнения(const QString& текст);

// Whether a box is a drawing frame of the section (key): its text (in a spreadsheet, when it
// has none, its title or its description) begins with a frame word of one of the section's
// entries, letter case ignored.
bool НадписьПодходит(const НадписьДокумента& надпись, bool электроннаяТаблица, const QString& ключРаздела,
                     const QStringList& РазделыРамок, const QStringList& СловаРамок);

// Takes one matching box into the size: each of width and height is replaced when it is 0 or
// larger than the box's, on its own; so several boxes give the smallest width and the smallest
// height, which may come from different boxes.
void УчестьНадпись(double& ширина, double& высота, double ширинаНадписи, double высотаНадписи);

// `РазмерНадписи`: the frame of a template, in millimetres, into width and height (passed in
// at 0). OpenDocument files (.ott, .odt, .ots, .ods) are read directly; .dot, .doc, .xlt and
// .xls are first converted by LibreOffice into a temporary folder that is removed afterwards.
// A template that cannot be read or converted is told in one message box with an information
// icon, and width and height stay as they were.
void РазмерНадписи(const QString& путьШаблона, int раздел, double& ширина, double& высота,
                   const QStringList& РазделыРамок, const QStringList& СловаРамок);

// Millimetres of paper in a metre: the unit РазмерНадписи gives.
inline constexpr double ЕдиницРамкиВМетре = 1000;
