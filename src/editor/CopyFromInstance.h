#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

#include "editor/TabList.h"

class PlanDescriptions;
class PlanDocument;

// `CopyFrom`(False): fills the instance on the selected tab from another instance of the
// same repeatable section: one field, one table, or every field and table of the section.
// The user picks the source instance from the other tabs of the section (the choice dialog
// frmInput in the program); questions go to the prompter, cancels to the status sink.
//
// Tables are copied row by row (column 0 not copied; style cells repainted); a filled target
// asks whether to clear it, append, or not copy; an empty target is cleared first, so the
// copy starts at row 1. Values are copied in two groups: "Исправить", "Дата" and a display
// "Текст" (ЗаклРежим "1") are replaced; "Обзор", "ТекстДата", "Комбо" and other "Текст" are
// replaced or appended to (", " between, or nothing after a final comma). A value field and
// its display field bring each other along. Every write goes through the plan, which marks
// it changed.
namespace КопированиеИзВкладки {

// The scope: the whole section, or the field or table of one element number.
struct Область {
    bool всеПоля = false;
    int элемент = -1;
};

struct Среда {
    PlanDocument& план;
    PlanDescriptions& описания;
    QList<SectionTab> вкладки;
    int выбраннаяВкладка = -1;
    // The choice dialog: its window caption and entries (text, instance number), the first
    // preselected; the chosen instance, nothing when cancelled.
    std::function<std::optional<int>(const QString& caption, const QList<QPair<QString, int>>& entries)> выбрать;
    // УбратьКомбо before each field and at the end; ЗаголовокОкна after a change.
    std::function<void()> убратьКомбо;
    std::function<void()> заголовокОкна;
};

void CopyFrom(Среда& среда, const Область& область);

}  // namespace КопированиеИзВкладки
