#pragma once

#include <QString>

class PlanDocument;

// The file pickers of the fields' browse buttons: each shows the open choice of
// fileChooser() and writes the chosen path into field `p` of the plan (through the model,
// which marks the plan changed). Cancel, an empty name, a forbidden character or a missing
// file leave the field as it was and say why in the status line (and a warning box).
// The dialog starts in the picker's own folder; the process's current directory is left as it is.

// The address classifier database (the field "ПутьККладр"): starts in the folder of the
// field's text, else the program folder; remembers no folder.
void ВыбратьФайлКладр(PlanDocument& plan, int p);

// An XML file: starts in the folder of the field's text, else the last XML folder, else
// `settingsFolder` (the plan's "МППутьXMLПапка": as written, else under the program
// folder), else the program folder's "Экспорт". Remembers the folder chosen.
void ВыбратьФайлXML(PlanDocument& plan, int p, const QString& settingsFolder);

// The plan's ZIP package (the field "XMLПутьКФайлуZIP"): starts in the folder of the field's
// text, else `archiveFolder` (the plan's "XMLПапкаДляАрхива": as written, else under the
// program folder), else the last ZIP folder, else the program folder's "Архив". Remembers the
// folder chosen.
void ВыбратьZIPАрхив(PlanDocument& plan, int p, const QString& archiveFolder);

// A document image (`document`: pdf) or a raster picture of a drawing section. A picture
// field that already holds one asks first whether to replace it. A picture lying in the
// program's "Растры" folder itself is stored by its bare name, any other by its full path.
// Remembers the folder chosen.
void ВыбратьИзображениеПоля(PlanDocument& plan, int p, bool document);

// A document template (the browse button of a field in template mode): the dialog opens on
// the filter of the field's extension, else the stored one (User\iTmpExt), in the last
// template folder, else the templates folder, else the program folder. A name without a
// template extension asks first. A template of the templates folder itself is stored by its
// bare name, any other by its full path; the filter index chosen is stored.
void ВыбратьШаблонПоля(PlanDocument& plan, int p);

// The texts of the pickers.
inline const QString ВопросЗаменыРастра = QStringLiteral(
    "В этот раздел уже было вставлено растровое изображение (картинка). Удалить ранее выбранное изображение и "
    "выбрать другой файл?");
inline const QString ФильтрКладр = QStringLiteral("Все файлы (*.*)|*.*|Файл базы данных *.mdb|*.mdb");
inline const QString ФильтрXML = QStringLiteral("Все файлы (*.*)|*.*|XML-файл|*.xml");
inline const QString ФильтрZIP = QStringLiteral("Все файлы (*.*)|*.*|ZIP-файл|*.zip");
inline const QString ФильтрОбразаДокумента = QStringLiteral("Образ документа (pdf)|*.pdf;|Все файлы (*.*)|*.*");
inline const QString ФильтрРисунков = QStringLiteral(
    "Все файлы (*.*)|*.*|Все изображения|*.jpg;*.jpeg;*.png;*.bmp;*.gif;*.tif;*.tiff;*.cgm;*.pict;*.wmf;|"
    "Формат JPEG|*.jpg;*.jpeg|Формат PNG|*.png|Точечный рисунок Windows (BMP)|*.bmp|Формат GIF|*.gif|"
    "Формат TIFF|*.tif;*.tiff|Формат CGM|*.cgm|Macintosh PICT|*.pict|Метафайл Windows|*.wmf");

// The colour of a field of the kind "Цвет": the colour chooser opens on the field's number
// (0 when it holds none); the choice is written as a decimal number (red in the lowest
// byte); a cancel leaves the field and says "Цвет не был выбран.".
void ВыбратьЦветПоля(PlanDocument& plan, int p);
