#pragma once

#include <QString>
#include <QStringList>

#include "model/SectionTable.h"
#include "print/DrawingScale.h"
#include "print/TemplateFrameSize.h"

// The frame that РазмерНадписи reads from a template for a section, in millimetres.
struct ИзмереннаяРамка {
    double width = 0;
    double height = 0;
};

inline ИзмереннаяРамка ИзмеритьРамку(const QString& path, const QString& section) {
    QStringList sections;
    QStringList words;
    СписокРамок(sections, words);
    ИзмереннаяРамка f;
    РазмерНадписи(path, НомерРаздела(section), f.width, f.height, sections, words);
    return f;
}
