#pragma once

#include <QImage>
#include <QString>

#include <QList>
#include <QStringList>

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "drawing/LabelStyles.h"
#include "drawing/ShapedTexts.h"
#include "geometry/DrawingLine.h"
#include "geometry/DrawingPoint.h"
#include "geometry/PlaneGeometry.h"
#include "plan/DrawingStyles.h"
#include "plan/SectionRasters.h"

class ПамятьРасстановки;

// The drawing of a section instance as a picture for a printed document: the model and its
// registered raster at the scale 1:N, in a frame of a paper size, centred on what it draws
// (ГабаритыРисунка: the extents with the symbols and labels on paper; when they do not fit the
// frame, on the extents without the labels, which are placed inside the frame where they find
// room). On paper the symbol unit
// is 50 twips of paper, a line width in millimetres is that width on paper, a one-pixel line
// is 1/96 inch, and the labels take the fonts of the label styles (points, plots, lengths;
// an empty font name or a size of 0 gives DejaVu Sans 8 pt).

struct ПараметрыРисункаЧертежа {
    double знаменательМасштаба = 500;  // N of 1:N
    double ширинаММ = 0;               // the frame on paper
    double высотаММ = 0;
    double точекНаДюйм = 300;
    bool подписи = true;               // point labels and length labels
    bool сокращатьНомера = false;      // `МППечСокКадНомера`
    std::array<СтильПодписи, 3> стилиПодписей{};
    // Where the labels placed at a scale are kept, so that the scale search, the extents and the
    // picture of one frame place them once a scale; each call keeps its own without it.
    std::shared_ptr<ПамятьРасстановки> память;
    // Where the texts are laid out once, for their sizes while the labels are placed and for the
    // picture's letters (a store holds the font engines of one thread: the pictures its owner draws
    // on it); each picture keeps its own without it.
    std::shared_ptr<ShapedTexts> формы;
};

struct РисунокЧертежа {
    QImage изображение;  // null when the picture cannot be made
    QString ошибка;      // why, in the user's words
    // The labels that join names of points at different coordinates («н4 (5, 6)»): points one
    // place at the scale, or with no room to print each name at its own point.
    QStringList соединенныеПодписи;
    // The point labels that found no room free of other texts (points too crowded at the scale):
    // those printed over another label, a caption or a length figure and those under them, which
    // do not read where they meet.
    QStringList подписиПоверх;
    // The point labels that found no room free of the drawing's ink and print over it, its lines
    // kept whole beyond a thin halo around the letters, both readable, by what they print over
    // (РасстановкаПодписейТочек::ПодКонтуром's kinds other than texts), in the order first met.
    std::vector<std::pair<int, QStringList>> подписиПоверхЧернил;
    // The point labels and contour captions the frame's edge cuts (no place inside the frame
    // free for them: a drawing larger than its frame at its scale).
    QStringList подписиЗаРамкой;
    // The contours' captions that found no place free of the points' symbols and the ink and print
    // over them, both readable, by what they print over (ПодКонтуром's kinds other than texts).
    std::vector<std::pair<int, QStringList>> подписиКонтуровПоверх;
    // The captions and the length figures that lie on another text and do not read there.
    QStringList подписиКонтуровНеЧитаются;
    QStringList подписиДлинНеЧитаются;
    // The captions with no free place inside their contours, set beside them with a leader.
    QStringList подписиКонтуровВынесены;
    // The captions with no free place, inside their contours or beside them, over the
    // neighbouring plots (on no text).
    QStringList подписиКонтуровВСоседних;
};

// Ground metres per metre of paper of a drawing of spans dX (north) and dY (east) in a frame of
// width (east) and height (north), in units of which `единицВМетре` make a metre: the width
// limits when height / width > dX / dY, else the height.
double МасштабПоРамке(double dX, double dY, double ширина, double высота, double единицВМетре);
// Rounded up to two significant digits: below 100 the next whole number up (45.2 gives 46), from
// 100 on up at the second digit (1234.5 gives 1300, 995 gives 1000, 1000 stays).
double ОкруглитьМасштаб(double s);

// What the picture draws at the scale of `параметры`, in ground metres: the drawing's extents
// (the points with the radii of their symbols, the registered raster, the free lines) widened by
// what stays the same on paper at any scale: each point's symbol around it and its label to the
// east and south of it, and each contour's label from the centre of its box. The empty box
// (1e15 .. -1e15) when nothing is drawn.
Габариты ГабаритыРисунка(const МассивТочек& точки, const МассивЛиний& линии, const РастрРаздела& растр,
                         const ПараметрыРисункаЧертежа& параметры);
// The scale at which all that is drawn fits into the frame of `параметры` (ширинаММ ×
// высотаММ): the smallest rounded denominator (ОкруглитьМасштаб's steps) from the one at which
// the drawing's extents alone fill the frame at which every label and caption finds a place
// inside the frame, but for those wider or taller than the frame itself, which no scale holds
// (`шире`). When even a drawing shrunk to a point leaves some label cut, the scale it ended at
// and `всеВнутри` clear; when a coarser step cuts no fewer than the fewest so far (the labels'
// crowd cuts them, not the frame), the finest scale that cut the fewest and `всеВнутри` clear. 0
// when nothing is drawn.
struct МасштабВРамку {
    double знаменатель = 0;
    bool всеВнутри = true;
    QStringList шире;
};
МасштабВРамку ПодобратьМасштабВРамку(const МассивТочек& точки, const МассивЛиний& линии, const РастрРаздела& растр,
                                      const ПараметрыРисункаЧертежа& параметры);
double МасштабРисункаВРамку(const МассивТочек& точки, const МассивЛиний& линии, const РастрРаздела& растр,
                            const ПараметрыРисункаЧертежа& параметры);

// The picture: the frame's size in pixels at the resolution (dots per metre set, so a PNG
// carries it). A frame or scale that is not positive, a picture of more than 20,000 pixels a
// side or 150 million pixels, or memory refused give no image and the reason.
РисунокЧертежа НарисоватьРисунокЧертежа(const МассивТочек& точки, const МассивЛиний& линии,
                                        const РастрРаздела& растр, const QImage& изображениеРастра,
                                        const ПараметрыРисункаЧертежа& параметры);

// Writes the picture as PNG atomically (a failed write keeps the previous file); false with the
// reason otherwise.
bool ЗаписатьРисунокЧертежа(const QString& путь, const QImage& рисунок, QString* error = nullptr);
