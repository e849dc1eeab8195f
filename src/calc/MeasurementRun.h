#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

#include "calc/AccuracyFormulas.h"
#include "calc/ContourList.h"
#include "calc/MeasurementSources.h"
#include "geometry/DrawingPoint.h"

class ПрогонРасчета;
class TextGrid;
enum class ИтогРасчета;

// The calculation of the six tables of methods and accuracies (the methods of determining
// the coordinates, the accuracy of the points and of the areas of plots and parts, and the
// plots giving access): walks the point tables of the plan's plot and part sections, reads
// each into contours, groups them into plots or parts and writes one row per plot or part,
// and on request one per contour, with the formula of its accuracy.
ИтогРасчета ТаблицыМетодовИТочности(ПрогонРасчета& прогон);

// The notice after a run in which 0.1 stood in for a missing mean square error.
extern const QString ТекстПогрешностиИзмерений;

// The entry of one contour for the rows per contour: its full designation and, by key, the
// area and formula (area keys), the error formula (point keys) or the fixed text.
struct ЗаписьКонтура {
    QString обозначение;
    QString поле1;
    QString поле2;
};

// One run over one target table.
class РасчетИзмерений {
public:
    РасчетИзмерений(ПрогонРасчета& прогон, const QString& key, int element);

    // Asks about a table that holds data, walks every source and ends with the closing pass.
    // False when the question was cancelled (nothing changed).
    bool выполнить();

private:
    using Ячейки = std::vector<std::pair<int, QString>>;

    // The frame (walk over sources, instances and groups).
    bool спроситьОбОчистке();
    void обойтиИсточник(const ИсточникИзмерений& source);
    void обойтиГруппу(СписокКонтуров& group);
    void спроситьСтрокиПоКонтурам();
    // The contour walk.
    void проверитьВнутренниеГраницы(СписокКонтуров& group);
    void обойтиКонтуры(СписокКонтуров& group);
    void погрешностьПоУмолчанию(КонтурТаблицы& contour);
    void добавитьЗапись(const КонтурТаблицы& contour, bool сВнутренними);
    void прочитатьТочки(const КонтурТаблицы& contour, МассивТочек& points) const;
    // The rows.
    void строкаУчастка(ВидСтрокиУчастка вид);
    void строкиПоКонтурам();
    void строкиДоступаИзмененного(int instance);
    void завершить();
    // Writes the cells into the row taken for them, unless a row holds the same texts in the
    // columns it compares; a cell past the grid's last column is left out.
    void записатьСтроку(const Ячейки& cells);
    bool естьТакаяСтрока(const Ячейки& cells);
    int взятьСтроку();
    // The texts a row is compared by (columns 1 .. 4 at most), as one key.
    QStringList ключСтроки(int row) const;
    QStringList ключЯчеек(const Ячейки& cells) const;
    QString участокЧасти() const;

    bool ключПлощади() const;
    bool ключТочек() const;

    ПрогонРасчета& m_прогон;
    QString m_ключ;
    int m_элемент;
    TextGrid* m_таблица = nullptr;
    bool m_таблицаЧастей = false;
    НастройкиФормул m_настройки;

    bool m_строкиПоКонтурам = false;
    bool m_вопросЗадан = false;

    // The point table being walked: its grid, X and Y columns and the parent's text.
    const TextGrid* m_источник = nullptr;
    int m_x = 2;
    int m_y = 3;
    QString m_родитель;

    // The plot or part being summed, and the current contour of the rows per contour.
    QString m_обозначениеУчастка;
    double m_площадьУчастка = 0;
    float m_погрешностьУчастка = 0;
    МассивТочек m_точкиУчастка;
    МассивТочек m_точкиКонтура;
    double m_Mt = 0;
    double m_P = 0;
    std::vector<ЗаписьКонтура> m_записи;
    // The keys of the target's rows, counted; gathered at the first look-up and kept up to date
    // as rows are written, so a look-up does not read the whole table again.
    std::optional<QHash<QStringList, int>> m_ключиСтрок;
};
