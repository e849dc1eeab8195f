/*
 * Finds the target of a copy, collects matching values and passes the user's choice on for
 * editing. копировать drives it: цельПоле or цельТаблица first fixes the kind and the target's
 * place in the member fields, then собрать walks fields and tabs, using the kind to select
 * candidates and the place to leave the target itself out. So the target has to be settled before
 * anything is gathered. A value is a pair, a print text and its XML, held in two fields or in
 * columns of one grid row and tied together by a link that names the partner's key.
 */
#include "records/DocumentDetailsCopier.h"

#include "app/TextHelpers.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"

namespace {

const QString ПолеБезДокумента = QStringLiteral("Поле не содержит сведений электронного документа!");
const QString ТаблицаБезДокумента = QStringLiteral("В таблице не содержится сведений электронного документа!");
const QString Подсказка = QStringLiteral(
    "Если Вы хотите скопировать сведения, содержащиеся на другой вкладке данного раздела, нажмите кнопку "
    "\"Копировать из другой вкладки...\".");

// A cell or value cleaned; with `дефис` a lone "-" counts as empty.
QString очищенный(QString текст, bool дефис) { return ОчиститьТекстЯчейки(текст, дефис); }

// The link matters as much as the editor: it becomes m_вид, and копировать stops when that is
// empty.
bool редакторДокумента(DocumentWindow& окно, int c) {
    return окно.редакторГрафы(c).trimmed() == u"20" && !окно.ссылкаГрафы(c).isEmpty();
}

}  // namespace

DocumentDetailsCopier::DocumentDetailsCopier(DocumentWindow& главное, DocumentWindow* поддокумент)
    : m_главное(главное), m_поддокумент(поддокумент) {}

// Applied to the target's link and to the source links alike, so a "DocumentD" target accepts a
// "DocumentSimple" source. A link outside the four is a kind of its own and pairs only with an
// equal one.
QString DocumentDetailsCopier::ВидСсылки(const QString& ссылка) {
    if (ссылка == u"Input_Data/Documents/Document" || ссылка == u"DocumentD" || ссылка == u"DocumentP"
        || ссылка == u"DocumentSimple")
        return QStringLiteral("Document");
    return ссылка;
}

int DocumentDetailsCopier::НайтиПоСсылке(DocumentWindow& окно, const QString& ключ, bool столбцы) {
    // Every string contains the empty one, so without this test an empty key would match the first
    // column or "Текст" field.
    if (ключ.isEmpty())
        return -1;
    if (столбцы) {
        for (int c = 0; c < окно.числоГраф(); ++c)
            if (окно.ссылкаГрафы(c).contains(ключ))
                return c;
        return -1;
    }
    for (int i = 0; i < окно.числоПолей(); ++i)
        if (окно.видПоля(i) == u"Текст" && окно.ссылкаПоля(i).contains(ключ))
            return i;
    return -1;
}

void DocumentDetailsCopier::сообщить(const QString& текст) {
    QString полный = текст;
    // The hint about other tabs fits only a target in the main window whose selected section can
    // have several instances.
    if (!m_поддокумент && m_главное.выбранныйРазделПовторяемый())
        полный += QStringLiteral("\r\n") + Подсказка;
    prompter().message(полный, MessageButtons::Ok, MessageIcon::Information);
}

// The user may stand on either half of the pair. From the "Исправить" field the partner is the
// "Текст" field whose link contains its key; from the "Текст" field it is the field whose key
// equals the link. Either way m_вид comes from the document field.
bool DocumentDetailsCopier::цельПоле(int n) {
    DocumentWindow& окно = m_поддокумент ? *m_поддокумент : m_главное;
    const int i = ИндексОписания(n);
    // Integer division drops the description index and keeps the instance offset: with 1000
    // elements per instance, n = 2005 gives 2000, and a partner with description 7 is element 2007
    // of the same instance.
    const int база = (n / ЭлементовВЭкземпляре) * ЭлементовВЭкземпляре;
    int документ = -1;
    int текст = -1;
    if (окно.видПоля(i) == u"Исправить" && !окно.ссылкаПоля(i).isEmpty()) {
        m_вид = окно.ссылкаПоля(i);
        документ = n;
        if (const int j = НайтиПоСсылке(окно, окно.ключПоля(i), false); j >= 0)
            текст = база + j;
    } else if (окно.видПоля(i) == u"Текст" && !окно.ссылкаПоля(i).isEmpty()) {
        текст = n;
        for (int k = 0; k < окно.числоПолей(); ++k) {
            if (окно.ключПоля(k) == окно.ссылкаПоля(i)) {
                документ = база + k;
                m_вид = окно.ссылкаПоля(k);
                break;
            }
        }
    }
    if (документ < 0 || текст < 0) {
        сообщить(ПолеБезДокумента);
        return false;
    }
    // The question comes only when both halves hold something. A lone "-" counts as empty here,
    // and a half-filled pair goes on without a question.
    const bool обаЗаполнены = !очищенный(окно.значение(документ), true).isEmpty()
                              && !очищенный(окно.значение(текст), true).isEmpty();
    if (обаЗаполнены
        && prompter().message(QStringLiteral("Поле уже заполнено! Заменять сведения?"), MessageButtons::OkCancel,
                              MessageIcon::Question) == Answer::Cancel)
        return false;
    m_поле = документ;
    m_полеТекста = текст;
    // The place is that of the document field even when the user stood on the text field, because
    // собрать compares it with "Исправить" fields.
    m_целевойИндекс = ИндексОписания(документ);
    m_целевойЭкземпляр = ЭкземплярЭлемента(документ);
    return true;
}

// Leaves m_поле and m_полеТекста at -1, which tells редактироватьКопию to work on the current grid
// cell.
bool DocumentDetailsCopier::цельТаблица(int n, int строка) {
    DocumentWindow& окно = m_поддокумент ? *m_поддокумент : m_главное;
    const int i = ИндексОписания(n);
    const QString таблица = окно.ключПоля(i);
    QList<int> документы;
    int последняя = -1;
    if (окно.видПоля(i) == u"Таблица" && окно.сПодобъектами(i) == u"1") {
        if (const auto первая = окно.НомерНачальныйТаблицы(таблица)) {
            // Counts on the table's columns lying in one run: the walk ends at the first column of
            // another table.
            for (int c = *первая; c < окно.числоГраф() && окно.таблицаГрафы(c) == таблица; ++c) {
                if (!редакторДокумента(окно, c))
                    continue;
                документы.append(окно.НомерГрафы(таблица, окно.ключГрафы(c)));
                // With several document columns the last one decides both the kind and, below,
                // which column is taken as the XML one.
                m_вид = окно.ссылкаГрафы(c);
                последняя = c;
            }
        }
    }
    const int xml = последняя < 0 ? -1 : НайтиПоСсылке(окно, окно.ключГрафы(последняя), true);
    const int графаXML = xml < 0 ? 0 : окно.НомерГрафы(таблица, окно.ключГрафы(xml));
    const TextGrid* grid = окно.таблица(n);
    if (документы.isEmpty() || графаXML <= 0 || !grid) {
        // The column loop may already have set the kind, so it is taken back when the target
        // fails.
        m_вид.clear();
        сообщить(ТаблицаБезДокумента);
        return false;
    }
    bool документЗаполнен = false;
    // One filled document cell is enough. Unlike in цельПоле, a lone "-" counts as filled.
    for (int графа : документы)
        документЗаполнен = документЗаполнен || !очищенный(grid->text(строка, графа), false).isEmpty();
    if (документЗаполнен && !очищенный(grid->text(строка, графаXML), false).isEmpty()
        && prompter().message(QStringLiteral("Заменять сведения электронного документа в данной строке?"),
                              MessageButtons::OkCancel, MessageIcon::Question) == Answer::Cancel)
        return false;
    m_целевойИндекс = i;
    m_целевойЭкземпляр = ЭкземплярЭлемента(n);
    m_целеваяСтрока = строка;
    return true;
}

// Works out once per description where the kind sits (D for the first matching column, поле for a
// whole field), then visits the tabs of its section, since each tab is an instance with its own
// values.
void DocumentDetailsCopier::собрать(DocumentWindow& окно, bool целеваяЗдесь) {
    const bool главное = окно.главное();
    const QList<DocumentWindow::Вкладка> вкладки = окно.вкладки();
    for (int i = 0; i < окно.числоПолей(); ++i) {
        int D = -1;
        bool поле = false;
        const QString таблица = окно.ключПоля(i);
        if (окно.видПоля(i) == u"Таблица" && окно.сПодобъектами(i) == u"1") {
            if (const auto первая = окно.НомерНачальныйТаблицы(таблица))
                for (int c = *первая; c < окно.числоГраф() && окно.таблицаГрафы(c) == таблица && D < 0; ++c)
                    if (окно.редакторГрафы(c).trimmed() == u"20" && ВидСсылки(окно.ссылкаГрафы(c)) == m_вид)
                        D = c;
        } else if (окно.видПоля(i) == u"Исправить" && ВидСсылки(окно.ссылкаПоля(i)) == m_вид) {
            поле = true;
        }
        if (D < 0 && !поле)
            continue;
        const int X = D < 0 ? -1 : НайтиПоСсылке(окно, окно.ключГрафы(D), true);
        for (int t = 1; t <= вкладки.size(); ++t) {
            const DocumentWindow::Вкладка& вкладка = вкладки[t - 1];
            if (вкладка.ключ != окно.разделПоля(i))
                continue;
            // The instance is read from the caption: "(3)" gives 3, while a caption without digits
            // gives 0 and so means instance 1.
            int m = static_cast<int>(ЧислоИзЦифр(вкладка.подпись));
            if (m == 0)
                m = 1;
            if (главное && !окно.экземплярЕсть(вкладка.ключ, m))
                continue;
            // Checked only in the window that holds the target, as the other window can have the
            // same index and instance.
            const bool цель = целеваяЗдесь && i == m_целевойИндекс && m == m_целевойЭкземпляр;
            const int n = НомерЭлемента(m, i);
            ЗаписьХранилища запись;
            // The sign tells the windows apart: description 4 on tab 2 is stored as 4 and 2 from
            // the main window, as -4 and -2 from a sub-document window.
            запись.НомерЗаписи = главное ? i : -i;
            запись.НомерВкладки = главное ? t : -t;
            if (!главное) {
                запись.ОкноИсточника = окно.заголовок();
                запись.НадписьИсточника = окно.подписьПоля(i);
            }
            if (D >= 0) {
                const TextGrid* grid = окно.таблица(n);
                if (ТаблицаПустая(grid))
                    continue;
                const auto первая = окно.НомерНачальныйТаблицы(таблица);
                const int графаXML = X < 0 ? 0 : окно.НомерГрафы(таблица, окно.ключГрафы(X));
                for (int r = 1; r < grid->rows(); ++r) {
                    // Only the target row drops out; the other rows of the same table remain
                    // candidates.
                    if (цель && r == m_целеваяСтрока)
                        continue;
                    QStringList части;
                    for (int c = 1; c < grid->cols() && первая; ++c) {
                        // Grid column 1 is the table's first description column: with первая at
                        // 12, c = 3 is description column 14. The next test ends the row where the
                        // table's run ends, even if the grid is wider.
                        const int графа = *первая + c - 1;
                        if (графа >= окно.числоГраф() || окно.таблицаГрафы(графа) != таблица)
                            break;
                        if (окно.редакторГрафы(графа).trimmed() == u"20"
                            && ВидСсылки(окно.ссылкаГрафы(графа)) == m_вид
                            && !очищенный(grid->text(r, c), true).isEmpty())
                            части.append(grid->text(r, c));
                    }
                    // Without an XML column the text is empty and the row falls out below, as a
                    // candidate needs both halves.
                    const QString xml = графаXML > 0 ? grid->text(r, графаXML) : QString();
                    if (части.isEmpty() || очищенный(xml, true).isEmpty())
                        continue;
                    запись.ТекстДокумента = части.join(QStringLiteral(", "));
                    запись.НомерСтроки = r;
                    запись.XMLДокумента = QString(xml).remove(QStringLiteral("<ENTER>"));
                    // The list takes a copy, so запись can serve the next row with its text, row
                    // number and XML overwritten.
                    m_хранилище.append(запись);
                }
            } else {
                if (цель)
                    continue;
                const int j = НайтиПоСсылке(окно, окно.ключПоля(i), false);
                if (j < 0)
                    continue;
                const QString документ = окно.значение(n);
                // The text is read from the same instance m as the document, so the halves of two
                // instances never mix.
                const QString текст = окно.значение(НомерЭлемента(m, j));
                if (очищенный(документ, true).isEmpty() || очищенный(текст, true).isEmpty())
                    continue;
                запись.ТекстДокумента = текст;
                запись.НомерСтроки = -1;
                запись.XMLДокумента = документ;
                m_хранилище.append(запись);
            }
        }
    }
}

void DocumentDetailsCopier::копировать(int элемент, int строка) {
    m_хранилище.clear();
    m_вид.clear();
    m_поле = -1;
    m_полеТекста = -1;
    m_целевойИндекс = -1;
    m_целевойЭкземпляр = 0;
    m_целеваяСтрока = -1;
    // A false result needs no message here: the helper has shown one, or the user has declined to
    // replace the data.
    const bool вышло = строка < 0 ? цельПоле(элемент) : цельТаблица(элемент, строка);
    if (!вышло || m_вид.isEmpty())
        return;
    m_вид = ВидСсылки(m_вид);
    // The main window is searched even for a target in a sub-document window, but then nothing in
    // it is left out.
    собрать(m_главное, m_поддокумент == nullptr);
    if (m_поддокумент)
        собрать(*m_поддокумент, true);
    if (m_хранилище.isEmpty()) {
        prompter().message(QStringLiteral("Не найдены документы, подходящие для копирования!"), MessageButtons::Ok,
                           MessageIcon::Information);
        return;
    }
    DocumentWindow& окно = m_поддокумент ? *m_поддокумент : m_главное;
    const std::optional<int> выбор = documentChooser().выбрать(m_хранилище, окно);
    // No choice and an index outside the list both end the copy before the target is touched.
    if (!выбор || *выбор < 0 || *выбор >= m_хранилище.size())
        return;
    окно.редактироватьКопию(m_хранилище[*выбор], m_поле, m_полеТекста);
    // The field numbers are valid only up to the hand-over; хранилище() and вид() keep their
    // contents until the next copy.
    m_поле = -1;
    m_полеТекста = -1;
}

void КопироватьСведенияДокумента(int элемент, int строка, DocumentWindow* поддокумент) {
    DocumentWindow* установленное = mainDocumentWindow();
    if (!установленное) {
        prompter().message(КопированиеСведенийНедоступно, MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    DocumentDetailsCopier(*установленное, поддокумент).копировать(элемент, строка);
}
