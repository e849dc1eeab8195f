#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

#include "app/ComboState.h"
#include "records/EngineerList.h"
#include "records/RecordLayouts.h"

class PlanDocument;
class PlanDescriptions;
class AddressDialogOpener;

// Where a record lives and which kind it is opened as: the contract of the record editor
// with its opener (RecordEditorOpener fills it in).
struct МестоЗаписи {
    int вид = 0;               // ВидСоставнойЗаписи, 0 to 7
    int подвид = 0;            // ПодвидЗаписи of kinds 2-7
    QString кодРаздела;        // КодРазделаУчастка, "0" to "3"
    int таблица = -1;          // kinds 2-4: element number of the parts table (ТекущаяТаблица)
    int строка = -1;           // kinds 2-4: its grid row (СтрокаТаблицыДляДиалога)
    int графаТекста = -1;      // kinds 2-4: ГрафаТекстаЗаписи, as the opener found it
    int графаЗаписи = -1;      // kinds 2-4: ГрафаЗаписи, as the opener found it
    int поле = -1;             // kinds 5-7: the record field (ТекущееПоле)
    int полеТекста = -1;       // kinds 5-7: its print field (ТекущееПолеТекста)
};

// One showing of the record editor frmSD1 without its widgets: the rows of the record kind,
// their values, the change mark, the events of the row controls, the pick handling with its
// kind change, the confirmation and the other ways out. The window mirrors the rows and
// calls the event methods; every write goes through the plan model, every message through
// the prompter.
class RecordEditorSession {
public:
    // What the window keeps of the place between showings (the place as first found, for
    // "Отмена" → "Нет", whatever later showings and kind changes wrote).
    struct Исходное {
        bool взято = false;
        QString запись;
        QString текст;
        QHash<int, QString> поля;  // kinds 0 and 1: title-sheet fields by element number
    };

    struct Строка {
        СтрокаЗаписи описание;
        QString текст;        // text, multi-line and address rows; the shown text of a list
        QString тег;          // Tag: the chosen position, the box value, the address value
        bool флажок = false;  // check box rows
        СостояниеКомбо комбо; // list rows
        bool доступна = true;
        int колонка = 0;      // placement: column 0 or 1
        int ряд = 0;          // placement: row counter within the column
    };

    // How a row answers the Enter key: the row to focus, or the OK button, or nothing.
    static constexpr int КнопкаОК = -1;
    static constexpr int ОстатьсяНаМесте = -2;

    RecordEditorSession(PlanDocument& план, PlanDescriptions& описания, МестоЗаписи& место,
                        Исходное& исходное, bool открытаПовторно);

    // ОпределитьВерсиюСхемы, run first by the loading; none by default (tests).
    void setVersionCheck(std::function<void()> check) { m_определитьВерсию = std::move(check); }
    // The address dialog of the address rows; none: "not available yet".
    void setAddressOpener(AddressDialogOpener* opener) { m_адрес = opener; }

    // The loading sequence, ending with the activation.
    void загрузить();

    // --- State the window shows -----------------------------------------------------
    int вид() const { return m_место.вид; }
    int версия() const { return m_версия; }
    const РазметкаЗаписи& разметка() const { return m_разметка; }
    int числоСтрок() const { return static_cast<int>(m_строки.size()); }
    const Строка& строка(int i) const { return m_строки[i]; }
    // The value of a row as the confirmation reads it ("" for a row without a control).
    QString значение(int i) const;
    QString заголовок() const { return m_заголовок; }
    bool изменена() const { return m_изменена; }
    bool загружается() const { return m_загружается; }
    bool переоткрыть() const { return m_переоткрыть; }
    int колонок() const { return m_колонок; }
    int рядовПервойКолонки() const { return m_рядовПервой; }
    // The row the last refusal or date check wants the focus on; -1 for none.
    int строкаФокуса() const { return m_фокус; }

    // --- Events of the row controls -------------------------------------------------------
    void ввестиТекст(int i, const QString& текст);           // Text1/Text2 Change
    void удалениеВТексте(int i);                                // Backspace or Delete in a text row
    bool покинутьТекст(int i);                                  // Text1 LostFocus: false after a bad date
    void ввестиВСписок(int i, const QString& текст);          // Cm1 Change (typed)
    void задатьВыделение(int i, int начало, int длина);        // the combo's selection as typed
    void возвратВСписке(int i);                                 // Backspace in a list row
    void покинутьСписок(int i);                                 // Cm1 LostFocus
    void выбратьВСписке(int i, int позиция);                   // Cm1 Click: a pick
    void задатьФлажок(int i, bool отмечен);                    // Ch1 Click
    void изменитьАдрес(int i);                                  // Cmd Click
    int следующееПоле(int i) const;                             // Enter in row i

    // --- Ways out: each returns true when the window closes -------------------------------
    bool подтвердить();     // OK, Ctrl+Enter
    bool отменить();        // Отмена, Esc
    bool закрытьОкно();     // the close box
    bool очистить();        // "Очистить "

    // The print text of kinds 2-7 from the current rows.
    QString текстПечати() const;
    // The record the confirmation writes from the current rows.
    QString собратьЗапись() const;

private:
    void прочитатьЗапись(QStringList& элементы, bool& новая);
    void построитьСтроки(const QStringList& элементы, bool новая);
    void разместить();
    void активировать();
    void отметитьИзменение();
    void посмотретьГалку();
    void кодыСписков(int позиция, int строка);
    void выбор(int r);
    void заполнитьИнженера(int k);
    bool проверить();
    void записать();
    void записатьИнженера();
    void вернутьМесто();
    bool даты(int i) const;

    // The plan's fields and cells.
    int элементКлюча(const QString& ключ) const;
    QString значениеПоля(int n) const;
    void задатьПоле(int n, const QString& текст);
    QString ячейка(int графа) const;
    void задатьЯчейку(int графа, const QString& текст);

    PlanDocument& m_план;
    PlanDescriptions& m_описания;
    МестоЗаписи& m_место;
    Исходное& m_исходное;
    bool m_повторно;
    AddressDialogOpener* m_адрес = nullptr;
    std::function<void()> m_определитьВерсию;
    СписокИнженеров m_инженеры;

    РазметкаЗаписи m_разметка;
    QList<Строка> m_строки;
    int m_версия = 8;
    QString m_заголовок;
    bool m_изменена = false;
    bool m_загружается = false;
    bool m_переоткрыть = false;
    bool m_безЗакрытия = false;
    bool m_восстанавливается = false;
    qint32 m_выбранныйВидЛица = 0;
    int m_колонок = 1;
    int m_рядовПервой = 0;
    int m_фокус = -1;
};
