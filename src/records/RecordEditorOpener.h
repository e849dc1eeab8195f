#pragma once

#include <QString>

#include <functional>

#include "records/RecordEditorSession.h"

class PlanDocument;
class PlanDescriptions;

// Shows one session of the record editor modally (the window frmSD1); returns when the
// window closes or hides itself for a reopening.
class RecordEditorView {
public:
    virtual ~RecordEditorView() = default;
    virtual void показать(RecordEditorSession& сессия) = 0;
};

// Opens the record editor on a place of the plan and runs the showing loop: the window is
// shown again, on a new session, for as long as it closes asking for a reopening (a change
// of the kind of person). What the place held at the first showing is kept across the
// showings, for "Отмена" → "Нет".
class RecordEditorOpener {
public:
    RecordEditorOpener(PlanDocument& план, PlanDescriptions& описания, RecordEditorView& окно);

    // ОпределитьВерсиюСхемы for every loading; none by default.
    void setVersionCheck(std::function<void()> check) { m_определитьВерсию = std::move(check); }
    void setAddressOpener(AddressDialogOpener* opener) { m_адрес = opener; }

    // The engineer field ТЛСведИн (ОбзорПоля): kind 0 when empty or beginning with "Ф",
    // else 1. False when the plan has no such field.
    bool открытьИнженера();
    // A row (from 1) of a parts table (element number of the grid field): kinds 2-4. The
    // record and print cells of the row; when exactly one of them is empty both are cleared.
    // False for a table without its record and print columns (its rows hold sub-documents).
    bool открытьСтрокуЧастей(int таблица, int строка);
    // A record field of kinds 5-7 (ОУСведОбОгрНев and its kin, by element number), with its
    // print field in the same instance.
    bool открытьПолеЗаписи(int поле);

    // Whether an element number is a place the record editor opens: the engineer field, a
    // record field of kinds 5-7, or a parts table with its record and print columns.
    static bool местоЗаписи(PlanDescriptions& описания, int элемент);

    // The section code of a section key: "0" to "3", or "" for another section.
    static QString кодРаздела(const QString& разделКлюч);

private:
    void показыватьПока(МестоЗаписи место, bool отмечатьПовтор);

    PlanDocument& m_план;
    PlanDescriptions& m_описания;
    RecordEditorView& m_окно;
    std::function<void()> m_определитьВерсию;
    AddressDialogOpener* m_адрес = nullptr;
};
