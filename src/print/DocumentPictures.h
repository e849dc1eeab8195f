#pragma once

#include <QRectF>
#include <QString>

class PlanDescriptions;
class PlanDocument;

// A section's ready drawing picture placed into the frame a printed document reserves for it.

// A frame of a document: left, top, width and height in the document's own units.
struct РамкаРисунка {
    double слева = 0;
    double сверху = 0;
    double ширина = 0;
    double высота = 0;
};

// The place of a picture of natural size pw x ph in the frame. Exact: the frame itself
// (stretched). Otherwise the picture keeps its proportions and is centred: when it is
// relatively taller than the frame it takes the frame's height, else its width.
QRectF ВписатьРисунок(const РамкаРисунка& рамка, double pw, double ph, bool точно = false);

// The picture field of a frame: "КР", the section key, the frame word ("Чертеж" when empty).
QString ПолеРисунка(int раздел, const QString& словоРамки);

// The file a picture field's value names: a bare name lies in "Растры" of the program folder;
// a Windows path of an old plan falls back to its bare name there when it does not exist.
QString ПутьРисункаПоля(const QString& значение);

// The messages of the picture placement.
inline const QString РамкаНулевая = QStringLiteral("Размеры рамки должны быть больше 0.");
inline const QString ФайлРисункаНеНайден = QStringLiteral("Файл изображения не найден.");
inline const QString НеверныйФорматРисунка = QStringLiteral("Неверный формат файла изображения.");
inline const QString РазмерРисункаНулевой = QStringLiteral("Размеры изображения должны быть больше 0.");

// The ready picture of a section instance's frame for a printed document.
struct ГотовыйРисунок {
    enum class Итог { НетПоля, Пусто, Готов, Отказ };
    Итог итог = Итог::НетПоля;
    QString путь;
    QByteArray данные;   // the file's bytes as they are (its own format)
    QString расширение;  // "png", "jpeg", ... (lower case)
    double ширина = 0;   // natural size in pixels
    double высота = 0;
};

// Reads the picture field of the frame of instance n of section s. A field that is missing
// or empty gives НетПоля or Пусто without a word. A frame whose width or height is not
// positive, a missing file and a file that is no image are refused: the status panel and,
// for the last two, a warning box naming the file say why.
ГотовыйРисунок ПрочитатьГотовыйРисунок(const PlanDocument& план, PlanDescriptions& описания, int раздел, int экземпляр,
                                       const QString& словоРамки, const РамкаРисунка& рамка);
