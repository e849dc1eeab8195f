/*
 * Holds the working state of one showing of the record editor and changes it in answer to the
 * events of the row controls. Loading reads the record from a plan field or table cell, splits it
 * into elements, gives element i to row i, lays the rows out in columns and finally picks the kind
 * of person. The events then change the rows and put the change mark in the title; m_загружается
 * keeps the mark off while the rows are being filled. The place and its first-found contents are
 * references owned by the caller, so they outlast the session and carry over to a reopening.
 * загрузить has to run before the events, since it creates the rows they address by index.
 */
#include "records/RecordEditorSession.h"

#include "app/DateText.h"
#include "app/TextHelpers.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "platform/Prompter.h"
#include "records/AddressDialogOpener.h"
#include "records/CompoundRecord.h"
#include "records/RecordLists.h"

using namespace СоставнаяЗапись;

// Only stores the references, so the place and the first-found state must outlive the session.
// Nothing is read from the plan until загрузить.
RecordEditorSession::RecordEditorSession(PlanDocument& план, PlanDescriptions& описания, МестоЗаписи& место,
                                         Исходное& исходное, bool открытаПовторно)
    : m_план(план), m_описания(описания), m_место(место), m_исходное(исходное), m_повторно(открытаПовторно) {}

// --- The plan's fields and cells ---------------------------------------------------------

int RecordEditorSession::элементКлюча(const QString& ключ) const {
    // Title-sheet fields: the description index is the element number of instance 1.
    return ключ.isEmpty() ? НетЭлемента : m_описания.НомерЗакладки(ключ);
}

// A negative number means there is no such field: it reads as empty here, and задатьПоле ignores a
// write to it.
QString RecordEditorSession::значениеПоля(int n) const { return n < 0 ? QString() : m_план.value(n); }

void RecordEditorSession::задатьПоле(int n, const QString& текст) {
    if (n >= 0)
        m_план.setValue(n, текст);
}

QString RecordEditorSession::ячейка(int графа) const {
    const TextGrid* grid = m_план.grid(m_место.таблица);
    return grid && графа > 0 ? grid->text(m_место.строка, графа) : QString();
}

// Needs a grid, a column from 1 and a row from 1; otherwise the write is dropped without a
// message.
void RecordEditorSession::задатьЯчейку(int графа, const QString& текст) {
    TextGrid* grid = m_план.grid(m_место.таблица);
    if (grid && графа > 0 && m_место.строка > 0)
        grid->setText(m_место.строка, графа, текст);
}

// --- Loading -----------------------------------------------------------------------------

void RecordEditorSession::загрузить() {
    // Has to come before ВерсияXML is read, because the layout, the default record and the list
    // contents all depend on the version.
    if (m_определитьВерсию)
        m_определитьВерсию();
    m_версия = m_описания.ВерсияXML();
    m_изменена = false;
    m_переоткрыть = false;
    // Stays set until the end of the loading, so that filling rows and the closing pick do not
    // count as edits by the user.
    m_загружается = true;
    m_разметка = РазметкаВида(m_место.вид, m_версия, m_место.кодРаздела);
    m_заголовок = m_разметка.заголовок;
    if (ВидЗаписи::ВТаблицеЧастей(m_место.вид)) {
        // The column numbers again from the layout; a lookup that fails keeps the opener's.
        bool число = false;
        // An empty section code fails to convert, which skips the whole block. Code "2" takes the
        // third table key and the third record column key, while the print column key is the first
        // row key of the layout.
        const int код = m_место.кодРаздела.toInt(&число);
        if (число && код >= 0 && код < m_разметка.КлючТаблицыЧастей.size()) {
            const QString таблица = m_разметка.КлючТаблицыЧастей[код];
            if (const int графа = m_описания.НомерГрафы(таблица, m_разметка.ключи.value(0)); графа > 0)
                m_место.графаТекста = графа;
            if (const int графа = m_описания.НомерГрафы(таблица, m_разметка.КлючЗаписи.value(код)); графа > 0)
                m_место.графаЗаписи = графа;
        }
    }
    QStringList элементы;
    bool новая = false;
    прочитатьЗапись(элементы, новая);
    // Done before the rows are built, because they take their elements by position.
    if (ВидЗаписи::Обременение(m_место.вид))
        НормализоватьЭлемент10(элементы);
    построитьСтроки(элементы, новая);
    разместить();
    // задатьФлажок does not refresh the availability of rows during loading, so it is set here
    // once the rows exist.
    if (ВидЗаписи::Обременение(m_место.вид))
        посмотретьГалку();
    активировать();
    // A reopened window starts as changed. The flag is set before the call, so a layout title that
    // already has an asterisk gets no second one.
    if (m_повторно) {
        m_изменена = true;
        отметитьИзменение();
    }
    m_загружается = false;
}

// Kinds 0 and 1 are read from a title-sheet field, kinds 2-4 from the cells of a table row, and
// kinds 5-7 from a pair of plan fields. An old record is converted on the way and written back to
// the plan at once, before the user confirms anything.
void RecordEditorSession::прочитатьЗапись(QStringList& элементы, bool& новая) {
    const int вид = m_место.вид;
    QString запись;
    QString текст;
    if (вид <= 1) {
        запись = значениеПоля(элементКлюча(m_разметка.КлючЗаписи.value(0))).trimmed();
        новая = запись.isEmpty();
        элементы = новая ? QStringList() : Разбить(запись);
    } else {
        const bool вТаблице = ВидЗаписи::ВТаблицеЧастей(вид);
        запись = вТаблице ? ячейка(m_место.графаЗаписи) : значениеПоля(m_место.поле).trimmed();
        текст = вТаблице ? ячейка(m_место.графаТекста) : значениеПоля(m_место.полеТекста);
        // Only an empty table cell counts as new. An empty field of kinds 5-7 does not, so its
        // rows show the texts of the default record.
        новая = вТаблице && запись.isEmpty();
        const QString рабочая = запись.isEmpty() ? ПоУмолчанию(m_версия) : запись;
        элементы = Разбить(рабочая);
        if (Старая(элементы)) {
            int подвид = 0;
            const QString новые = ПреобразоватьСтарую(элементы, подвид);
            m_место.подвид = подвид;
            // The stored record gets the marker as an extra part after an apostrophe, while the
            // rows are built from the text without it.
            запись = новые + u'\'' + Маркер;
            if (вТаблице)
                задатьЯчейку(m_место.графаЗаписи, запись);
            else
                задатьПоле(m_место.поле, запись);
            элементы = Разбить(новые);
        } else if (m_повторно) {
            // The marker is cut from a copy before splitting, so it does not reach the rows; the
            // record in the plan is untouched.
            элементы = Разбить(QString(рабочая).remove(Маркер));
        }
    }
    // True only in the first showing, since the struct is shared by all showings of the place.
    if (!m_исходное.взято) {
        // The place as first found (an old record as converted), for "Отмена" → "Нет".
        m_исходное.взято = true;
        m_исходное.запись = запись;
        m_исходное.текст = текст;
        if (вид <= 1) {
            // 1 - вид is the other of kinds 0 and 1. Their fields are kept too, because a change
            // of the kind of person can lead to a showing that writes them. A key found in both
            // layouts is stored once by its element number.
            QStringList ключи = m_разметка.ключи + РазметкаВида(1 - вид, m_версия, {}).ключи;
            ключи.append(m_разметка.КлючЗаписи.value(0));
            for (const QString& ключ : ключи)
                if (const int n = элементКлюча(ключ); n >= 0)
                    m_исходное.поля.insert(n, значениеПоля(n));
        }
    }
}

void RecordEditorSession::построитьСтроки(const QStringList& элементы, bool новая) {
    const int вид = m_место.вид;
    const bool обременение = ВидЗаписи::Обременение(вид);
    m_строки.clear();
    for (int i = 0; i < m_разметка.числоСтрок(); ++i) {
        Строка с;
        с.описание = m_разметка.строки[i];
        // value(i) gives an empty string past the end, so a record with fewer elements than the
        // layout has rows still loads.
        const QString элемент = элементы.value(i);
        switch (с.описание.вид) {
        case ВидПоля::Текст:
        case ВидПоля::Многострочный:
            // A new record leaves its text rows blank, except row 2 of the encumbrance kinds,
            // which takes its text from the default record.
            if (!новая || (обременение && i == 2 && с.описание.вид == ВидПоля::Текст))
                с.текст = элемент;
            break;
        case ВидПоля::Список: {
            const int фильтр = вид == 0 ? 1 : вид == 1 ? 2 : 0;
            ЗаполнитьСписок(с.комбо, с.описание.длина, false, фильтр, m_версия, &m_инженеры);
            // Row 11 and the lists of kinds 0 and 1 are filled but not positioned here;
            // активировать picks the kind of person afterwards.
            if (!обременение || i == 11)
                break;
            int позиция = -1;
            // This element is a number code, not a text. One that does not convert selects the
            // first entry, or nothing if the list is empty.
            if (i == 0) {
                bool число = false;
                const int код = элемент.toInt(&число);
                позиция = число ? с.комбо.позицияКода(код) : (с.комбо.число() > 0 ? 0 : -1);
            } else if (i == 13 && (вид == 3 || вид == 4 || вид == 6 || вид == 7)) {
                if (!элемент.isEmpty()) {
                    // The shown text is tried first, and only if it is not found is a numeric
                    // element looked up as a code.
                    позиция = с.комбо.позицияТекста(элемент);
                    bool число = false;
                    const int код = элемент.toInt(&число);
                    if (позиция < 0 && число)
                        позиция = с.комбо.позицияКода(код);
                }
            } else if (!элемент.isEmpty()) {
                позиция = с.комбо.позицияТекста(элемент);
            }
            if (позиция >= 0) {
                с.комбо.выбрать(позиция);
                с.тег = QString::number(позиция);
            }
            break;
        }
        case ВидПоля::Флажок: {
            bool число = false;
            // Any nonzero number checks the box; "0", an empty element or a non-number leaves it
            // clear. The tag keeps the element as read, with "0" for an empty one.
            const int v = элемент.toInt(&число);
            с.флажок = число && v != 0;
            с.тег = элемент.isEmpty() ? QStringLiteral("0") : элемент;
            break;
        }
        case ВидПоля::Адрес:
            if (!новая) {
                const АдресСтроки адрес = АдресИзЭлемента(элемент);
                с.текст = адрес.текст;
                с.тег = адрес.тег;
            }
            break;
        default:
            break;
        }
        // The row must be in the list before кодыСписков runs below, because that writes the code
        // into this very row.
        m_строки.append(с);
        // The code rows below the encumbrance kind and the legal form or subject type.
        if (обременение && (i == 1 || (i == 14 && вид != 2 && вид != 5))) {
            Строка& список = m_строки[i - 1];
            // A list left without a choice takes its first entry, so that the code row below has a
            // position to work from.
            if (список.комбо.выбранный < 0 && список.комбо.число() > 0) {
                список.комбо.выбрать(0);
                список.тег = QStringLiteral("0");
            }
            кодыСписков(список.комбо.выбранный, i - 1);
        }
    }
}

// Counts layout rows, a multi-line row taking two. With 20 single rows, the first 15 get rows 0 to
// 14 of column 0; the counter then passes 13 and the other five start at row 0 of column 1. There
// is no third column, however many rows follow. m_рядовПервой ends as the last row number used in
// the first column, here 14, not as a count.
void RecordEditorSession::разместить() {
    int r = -1;
    int колонка = 0;
    bool переход = false;
    for (Строка& с : m_строки) {
        ++r;
        с.колонка = колонка;
        с.ряд = r;
        if (с.описание.вид == ВидПоля::Многострочный)
            ++r;
        if (r > 13 && колонка == 0) {
            m_рядовПервой = r;
            r = -1;
            колонка = 1;
            переход = true;
        }
    }
    if (!переход)
        m_рядовПервой = r;
    m_колонок = колонка + 1;
}

void RecordEditorSession::активировать() {
    m_выбранныйВидЛица = 0;
    const int строка = m_место.вид <= 1 ? 0 : 11;
    // A layout too short to have the row of the person kind ends here, with the chosen kind left
    // at 0.
    if (строка >= числоСтрок())
        return;
    // For kinds 0 and 1 the position equals the kind. For the others it follows the subkind: 0 and
    // 1 map to themselves, and any other value to 2.
    int позиция = m_место.вид <= 1 ? m_место.вид : (m_место.подвид == 0 ? 0 : m_место.подвид == 1 ? 1 : 2);
    Строка& с = m_строки[строка];
    с.комбо.выбрать(позиция);
    с.тег = QString::number(позиция);
    m_выбранныйВидЛица = с.комбо.кодВыбранного();
    выбор(строка);  // the pick event; silent while loading
}

// --- Row values and events ----------------------------------------------------------------

QString RecordEditorSession::значение(int i) const {
    if (i < 0 || i >= числоСтрок())
        return {};
    const Строка& с = m_строки[i];
    switch (с.описание.вид) {
    case ВидПоля::Текст:
    case ВидПоля::Многострочный:
    case ВидПоля::Адрес:
        return с.текст;
    case ВидПоля::Список:
        // This is the shown text, so typed text that matches no entry is returned as well.
        return с.комбо.текст;
    case ВидПоля::Флажок:
        return с.флажок ? QStringLiteral("1") : QStringLiteral("0");
    case ВидПоля::Заголовок:
        return с.описание.подпись;
    default:
        return {};
    }
}

void RecordEditorSession::отметитьИзменение() {
    // The mark is added if the title has no asterisk, or on the first change even if the layout
    // title has one of its own. Repeated changes therefore add nothing more. The flag must be set
    // after this test.
    if (!(m_заголовок + u' ').contains(u'*') || !m_изменена)
        m_заголовок += QStringLiteral(" *");
    m_изменена = true;
}

void RecordEditorSession::ввестиТекст(int i, const QString& текст) {
    if (i < 0 || i >= числоСтрок())
        return;
    m_строки[i].текст = текст;
    // Plain text rows are loaded without a tag, so any nonempty text counts as a change here,
    // while a row emptied completely does not.
    if (!m_загружается && текст != m_строки[i].тег)
        отметитьИзменение();
}

void RecordEditorSession::удалениеВТексте(int i) {
    // Looks at the text the row holds at the moment of the call. Called before the deletion
    // reaches ввестиТекст, it still sees the old text and marks the change.
    if (i >= 0 && i < числоСтрок() && !m_загружается && m_строки[i].текст != m_строки[i].тег)
        отметитьИзменение();
}

// Rows 3, 4 and 7 are dates in all encumbrance kinds. Each subkind adds one more: row 15 for 0,
// row 23 for 1 and row 16 for 2.
bool RecordEditorSession::даты(int i) const {
    if (!ВидЗаписи::Обременение(m_место.вид))
        return false;
    if (i == 3 || i == 4 || i == 7)
        return true;
    const int подвид = ВидЗаписи::Подвид(m_место.вид);
    return (подвид == 0 && i == 15) || (подвид == 1 && i == 23) || (подвид == 2 && i == 16);
}

bool RecordEditorSession::покинутьТекст(int i) {
    if (i < 0 || i >= числоСтрок())
        return true;
    QString& текст = m_строки[i].текст;
    // A blank date is accepted. A bad one stays in the row, trimmed, and the row number goes to
    // m_фокус so that the window can return there.
    if (даты(i) && !текст.trimmed().isEmpty()) {
        // Valid when it converts to an ISO date, so that it exports.
        if (!ДатаISO(текст.trimmed()).isEmpty())
            return true;
        текст = текст.trimmed();
        prompter().message(QStringLiteral("Введите дату. Здесь можно вводить только дату (например, 01.01.2012)!"),
                           MessageButtons::Ok, MessageIcon::Warning);
        m_фокус = i;
        return false;
    }
    // The apostrophe separates the elements of a record, so one typed inside a text would split it
    // and shift the rows after it. О'Нил becomes О"Нил.
    текст.replace(u'\'', u'"');
    return true;
}

void RecordEditorSession::ввестиВСписок(int i, const QString& текст) {
    if (i < 0 || i >= числоСтрок())
        return;
    СостояниеКомбо& комбо = m_строки[i].комбо;
    комбо.текст = текст;
    комбо.выбранный = -1;
    // Puts the caret at the end with nothing selected, which replaces what задатьВыделение stored
    // earlier; a selection to be kept must be reported after this call.
    комбо.началоВыделения = static_cast<int>(текст.size());
    комбо.длинаВыделения = 0;
    if (m_загружается)
        return;
    отметитьИзменение();  // typed text chooses no entry
    // When the completion finds an entry, the typing is handled like a pick from the list.
    if (АвтоподборКомбо(комбо))
        выбор(i);
}

void RecordEditorSession::задатьВыделение(int i, int начало, int длина) {
    if (i < 0 || i >= числоСтрок())
        return;
    m_строки[i].комбо.началоВыделения = начало;
    m_строки[i].комбо.длинаВыделения = длина;
}

void RecordEditorSession::возвратВСписке(int i) {
    if (i >= 0 && i < числоСтрок())
        ВозвратКомбо(m_строки[i].комбо);
}

void RecordEditorSession::покинутьСписок(int i) {
    if (i < 0 || i >= числоСтрок())
        return;
    if (ПодтвердитьКомбо(m_строки[i].комбо, 0))
        выбор(i);
    // The bounds are checked again because выбор ran in between; the row is then addressed anew by
    // its index. The apostrophe is replaced for the same reason as in text rows.
    if (i < числоСтрок())
        m_строки[i].комбо.текст.replace(u'\'', u'"');
}

void RecordEditorSession::выбратьВСписке(int i, int позиция) {
    if (i < 0 || i >= числоСтрок())
        return;
    m_строки[i].комбо.выбрать(позиция);
    выбор(i);
}

void RecordEditorSession::задатьФлажок(int i, bool отмечен) {
    if (i < 0 || i >= числоСтрок())
        return;
    m_строки[i].флажок = отмечен;
    if (m_загружается)
        return;
    отметитьИзменение();
    посмотретьГалку();
}

// Rows from 11 on follow the check box in row 10. If row 10 is not a check box, or does not exist,
// it counts as unchecked and those rows become unavailable.
void RecordEditorSession::посмотретьГалку() {
    const bool есть = числоСтрок() > 10 && m_строки[10].описание.вид == ВидПоля::Флажок;
    const bool доступны = есть && m_строки[10].флажок;
    for (int i = 11; i < числоСтрок(); ++i)
        m_строки[i].доступна = доступны;
}

void RecordEditorSession::изменитьАдрес(int i) {
    if (i < 0 || i >= числоСтрок() || m_строки[i].описание.вид != ВидПоля::Адрес)
        return;
    Строка& с = m_строки[i];
    QString исходный = с.тег;
    // A row can have a text without an address value. The dialog then starts from a record made
    // out of that text instead of an empty one.
    if (исходный.isEmpty() && !с.текст.trimmed().isEmpty())
        исходный = ЗаписьИзТекстаАдреса(с.текст);
    AddressDialogOpener& opener = m_адрес ? *m_адрес : addressDialogOpener();
    const auto результат = opener.открыть(исходный, m_заголовок);
    // Without a result the row and the change mark stay as they were.
    if (!результат)
        return;
    отметитьИзменение();
    QString текст = результат->текст;
    // Drops a trailing separator, so "Москва, " becomes "Москва". Texts of three characters or
    // fewer are left as they are.
    if (текст.size() > 3 && текст.endsWith(QStringLiteral(", ")))
        текст.chop(2);
    m_строки[i].текст = текст;
    m_строки[i].тег = результат->значение;
}

int RecordEditorSession::следующееПоле(int i) const {
    int j = i + 1;
    auto безПоля = [&](int k) {
        if (k >= числоСтрок())
            return false;
        const int вид = m_строки[k].описание.вид;
        return вид == ВидПоля::Заголовок || вид == ВидПоля::Флажок || вид == 5 || вид == 9;
    };
    // Steps over at most one row without an input field. From row 9, with a check box in row 10,
    // Enter goes to row 11 if the box is checked; if not, row 11 is unavailable and the focus
    // stays put. Past the last row it goes to the OK button.
    if (безПоля(j))
        ++j;
    if (j >= числоСтрок())
        return КнопкаОК;
    return m_строки[j].доступна ? j : ОстатьсяНаМесте;
}

void RecordEditorSession::кодыСписков(int позиция, int строка) {
    const auto код = КодСписка(строка, m_место.вид, позиция, m_версия);
    // Without a code for the position, the row below keeps its text. The bound matters for a list
    // in the last row.
    if (код && строка + 1 < числоСтрок())
        m_строки[строка + 1].текст = *код;
}
