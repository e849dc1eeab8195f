#pragma once

#include <QImage>
#include <QtCore/qnamespace.h>
#include <QString>

#include <optional>

#include "plan/DrawingStyles.h"

class QComboBox;
class QWidget;

// The style pickers: combos whose items carry a style's text and picture, as the section
// editor lays them over a grid cell and the viewer and option dialogs show them. Each item
// keeps its picture index (0 for none) in the role below.
inline constexpr int РольНомераКартинки = Qt::UserRole + 1;

// Append the items of their lists (DrawingStyles.h) with their pictures; they neither clear the
// combo nor select an item.
void ЗаполнитьСимволыТочек(QComboBox* combo);
void ЗаполнитьТипыЛиний(QComboBox* combo);
void ЗаполнитьЦвета(QComboBox* combo);

// The picture index of an item; 0 when it has none or there is no such item.
int НомерКартинкиЭлемента(const QComboBox* combo, int index);
// The kind's picture of the first item whose text equals the text, both upper-cased; a null
// image when that item has no picture or none matches.
QImage КартинкаПоТексту(ВидСтиля вид, const QComboBox* combo, const QString& текст);
// True when the chosen item is the combo's last one: the command item ("палитра...",
// "другая...", "радиус...").
bool ВыбранаКомандаСтиля(const QComboBox* combo);

// "палитра...": the colour dialog, starting from the colour of the current text; the chosen
// colour as a decimal colour value, nothing when cancelled.
std::optional<QString> ВыбратьЦветИзПалитры(QWidget* parent, const QString& текущий);
