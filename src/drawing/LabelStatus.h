#pragma once

#include <QString>
#include <QStringList>

#include "drawing/LabelSizes.h"

// LabelStatus: what the viewer's status line and its tooltip say of a picture's labels that do
// not stand where they usually would: the texts that lie on another and do not read, the captions
// over the neighbouring plots, the captions beside their plots with a leader. The line gives the
// counts first and the names after, so that however long the names (a pile's label of ten
// names) the counts are read; the tooltip names them all.

struct ПодписиВСостоянии {
    QStringList нечитаемые;  // labels, captions and length figures, each text once
    QStringList вСоседних;   // captions over the neighbouring plots
    QStringList вынесены;    // captions beside their plots with a leader
    bool operator==(const ПодписиВСостоянии&) const = default;
    bool пусто() const { return нечитаемые.isEmpty() && вСоседних.isEmpty() && вынесены.isEmpty(); }
};

// What a placement says: every text that lies on another (the points' labels, the captions, the
// length figures; two figures of one text named once), the captions over the neighbours and
// beside their plots.
ПодписиВСостоянии ПодписиДляСостояния(const РасстановкаПодписейТочек& р);

// The status line's sentences, empty when there is nothing to say: «2 подписи легли одна на
// другую и не читаются в этом масштабе; 1 подпись контура не поместилась ни в своем контуре, ни
// рядом и стоит в соседних контурах; 8 подписей контуров не поместились внутри своих контуров и
// стоят рядом, с выноской — увеличьте чертеж. Не читаются: «20,00», «20,50». В соседних контурах:
// «:ЗУ99». С выноской: «:ЗУ1», «:ЗУ2», «:ЗУ3» и еще 5. Список — в подсказке.». Without
// `нечитаемые` (the labels not placed yet) only what the captions say.
QString СостояниеПодписей(const ПодписиВСостоянии& п, bool нечитаемые = true);

// The tooltip's lines: each list under its heading, ten names a line, the first three hundred of
// each and how many more.
QStringList ПодсказкаПодписей(const ПодписиВСостоянии& п);
