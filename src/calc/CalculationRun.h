#pragma once

#include <QString>

#include "calc/CalculationContext.h"
#include "calc/ContourList.h"

class PlanDescriptions;
class PlanDocument;
class TextGrid;
class СредаПлана;

// How a calculation ended: through the command's common end (the caption refreshed when the
// plan changed) or at once, skipping it (a Cancel answer and the other early ends).
enum class ИтогРасчета { ОбщийКонец, Прервать };

// One run of the calculate command: the plan environment, the context read at the start and
// what the calculations of this run share (the default-error flag, the contours read last).
class ПрогонРасчета {
public:
    ПрогонРасчета(СредаПлана& среда, КонтекстРасчета контекст);

    СредаПлана& среда() { return m_среда; }
    PlanDocument& план();
    PlanDescriptions& описания();
    const КонтекстРасчета& контекст() const { return m_контекст; }
    int версия() const { return m_контекст.версияXML; }

    // The element number of a field of the current section instance (instance base +
    // НомерЗакладки(key)); -1 when the description set has no such field.
    int поле(const QString& key);
    // Its text ("" when missing) and its grid (nullptr when missing or no table).
    QString значение(const QString& key);
    TextGrid* таблица(const QString& key);
    // The same in instance `instance` (from 1) of the field's section.
    int полеЭкземпляра(const QString& key, int instance);
    QString значениеЭкземпляра(const QString& key, int instance);
    TextGrid* таблицаЭкземпляра(const QString& key, int instance);
    // The instance of the current field (from 1).
    int экземпляр() const { return m_контекст.базаЭкземпляра / 1000 + 1; }
    // Writes a field and marks the plan changed; false for a field that does not exist.
    bool записать(int n, const QString& text);
    // Renumbers the rows of the grid of element n (row numbers and required-cell marks).
    void пронумеровать(int n);
    // A check box of the settings (first instance) read as a Boolean.
    bool флаг(const QString& key);
    // The caption of a field record (as stored).
    QString надпись(int n);

    // The first panel of the status bar.
    void статус(const QString& text);
    // The calculation reaches a subsystem that is not there yet: one line says so.
    ИтогРасчета недоступно();

    // ПогрешностьПоУмолчанию: 0.1 stood in for a contour whose points give no error.
    bool ПогрешностьПоУмолчанию = false;
    // The contours of the point table read last, as the calculations left them.
    СписокКонтуров контуры;

private:
    СредаПлана& m_среда;
    КонтекстРасчета m_контекст;
};

// The row a calculation writes next: the last row when it is empty (every cell from column 1
// on "" or "-"), else a row appended after it.
int СтрокаДляЗаписи(TextGrid& grid);

// The notice after a run that used the default error 0.1.
extern const QString ТекстПогрешностиПоУмолчанию;
