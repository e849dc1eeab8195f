// The record editor session: the pick handling with its change of kind, the confirmation
// and the other ways out of the window.
#include "records/RecordEditorSession.h"

#include "app/TextHelpers.h"
#include "plan/PlanDocument.h"
#include "platform/Prompter.h"
#include "records/CompoundRecord.h"

using namespace СоставнаяЗапись;

namespace {

// Accepts two digits, a dash, two digits, a dash and at least one more digit: "12-34-5" has the
// minimum of 7 characters and passes, "12-34-" is too short. The text is not trimmed here, so a
// space at either end makes it fail.
bool форматАттестата(const QString& текст) {
    if (текст.size() < 7)
        return false;
    for (int i = 0; i < текст.size(); ++i) {
        const QChar c = текст[i];
        if (i == 2 || i == 5) {
            if (c != u'-')
                return false;
        } else if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

QString вКавычках(const QString& подпись) { return u'"' + подпись + u'"'; }

}  // namespace

// --- Pick handling ------------------------------------------------------------------------

void RecordEditorSession::выбор(int r) {
    // While m_загружается is set a pick has no effect, and a row number outside the session's rows
    // is ignored.
    if (m_загружается || r < 0 || r >= числоСтрок())
        return;
    // Taken before m_место.вид is overwritten below, because the rest of the method needs the kind
    // whose rows are still shown. The row that decides the kind is 0 for kinds 0 and 1, and 11 for
    // the others.
    const int вид = m_место.вид;
    const int решающая = вид <= 1 ? 0 : 11;
    if (r == 1 && вид <= 1) {
        // Item codes count from 1 and records from 0, so code 3 fills from record 2. Code 0, or a
        // code past the end of the list, fills nothing.
        const qint32 d = m_строки[1].комбо.кодВыбранного();
        if (d >= 1 && d - 1 < m_инженеры.записи().size())
            заполнитьИнженера(d - 1);
    }
    const qint32 d = m_строки[r].комбо.кодВыбранного();
    if (d != m_выбранныйВидЛица && m_выбранныйВидЛица != 0 && !m_восстанавливается)
        отметитьИзменение();
    if (r != решающая) {
        отметитьИзменение();
    } else {
        const int позиция = m_строки[r].комбо.выбранный;
        if (вид <= 1) {
            m_место.вид = позиция == 0 ? 0 : 1;
        } else {
            // The rows are written under the old kind before m_место.вид changes. With
            // m_безЗакрытия set, подтвердить() leaves m_изменена as it was, and the question and
            // the reopening below depend on that flag.
            m_безЗакрытия = true;
            подтвердить();
            m_безЗакрытия = false;
            const int подвид = позиция == 0 ? 0 : позиция == 1 ? 1 : 2;
            // The new kind stays in the same group, so the place of the record does not move: kind
            // 3 with position 2 becomes 2 + 2 = 4, and kind 6 with position 0 becomes 5 + 0 = 5.
            m_место.вид = (ВидЗаписи::ВТаблицеЧастей(вид) ? 2 : 5) + подвид;
            m_место.подвид = подвид;
        }
        // Kinds 2 to 7 count as filled without a look at their rows. For an engineer one non-empty
        // value after row 0 is enough, since row 0 holds the choice of form itself.
        bool заполнена = вид > 1;
        for (int i = 1; вид <= 1 && i < m_разметка.ключи.size() && !заполнена; ++i)
            заполнена = !значение(i).isEmpty();
        if (заполнена && m_изменена && !m_восстанавливается) {
            const Answer ответ = prompter().message(
                QStringLiteral("Необходимо для смены формы ОПФ очистить заполненные данные? \"Да\" - очистить "
                               "данные, \"Нет\" - сохранить данные, \"Отмена\" - оставить прежнюю форму ОПФ."),
                MessageButtons::YesNoCancel, MessageIcon::Warning);
            if (ответ == Answer::Yes) {
                if (вид <= 1) {
                    // Row 0 is left alone because it holds the new choice. The bound on the rows
                    // is tested separately, as there may be more keys than rows.
                    for (int i = 1; i < m_разметка.ключи.size(); ++i) {
                        if (i < числоСтрок()) {
                            m_строки[i].текст.clear();
                            m_строки[i].комбо.текст.clear();
                            m_строки[i].комбо.выбранный = -1;
                        }
                        задатьПоле(элементКлюча(m_разметка.ключи[i]), {});
                    }
                    задатьПоле(элементКлюча(m_разметка.КлючЗаписи.value(0)), {});
                } else {
                    QString v;
                    QString t;
                    // Only rows 0 to 9, which do not depend on the beneficiary, are carried over.
                    // Row 0 goes into the record as its list position and into the printed text as
                    // its value. Both strings start with a separator that mid(1) drops: position 2
                    // and value A give "'2'A", then "2'A", a quote and the marker.
                    for (int i = 0; i <= 9 && i < числоСтрок(); ++i) {
                        v += u'\'' + (i == 0 ? QString::number(m_строки[0].комбо.выбранный) : значение(i));
                        t += u',' + значение(i);
                    }
                    const QString запись = v.mid(1) + u'\'' + Маркер;
                    if (ВидЗаписи::ВТаблицеЧастей(вид)) {
                        задатьЯчейку(m_место.графаЗаписи, {});
                        задатьЯчейку(m_место.графаТекста, {});
                        задатьЯчейку(m_место.графаЗаписи, запись);
                        задатьЯчейку(m_место.графаТекста, t.mid(1));
                    } else {
                        задатьПоле(m_место.поле, {});
                        задатьПоле(m_место.полеТекста, {});
                        задатьПоле(m_место.поле, запись);
                        задатьПоле(m_место.полеТекста, t.mid(1));
                    }
                }
            } else if (ответ == Answer::No) {
                // For an engineer only the choice in row 1 is dropped and the other rows keep
                // their values. Kinds 2 to 7 need nothing here, because their record was handled
                // by the confirmation above.
                if (вид <= 1 && числоСтрок() > 1) {
                    m_строки[1].комбо.текст.clear();
                    m_строки[1].комбо.выбранный = -1;
                }
            } else {
                // Keep the previous form: the entry is put back, and its pick handling run,
                // as the list control would not report a choice made in code.
                m_восстанавливается = true;
                int прежняя = -1;
                // Kinds 0 and 1 have two choices, so the previous one is simply the other. For
                // kinds 2 to 7 the layout still describes the old kind, and its 1-based
                // beneficiary gives the position: 3 means position 2.
                if (вид <= 1)
                    прежняя = m_строки[r].комбо.выбранный == 0 ? 1 : 0;
                else if (m_разметка.ВидЛицаВПользу >= 1 && m_разметка.ВидЛицаВПользу <= 3)
                    прежняя = m_разметка.ВидЛицаВПользу - 1;
                if (прежняя >= 0)
                    выбратьВСписке(r, прежняя);
            }
        }
        // Asks the window to close and be shown again with the rows of the new kind. The change
        // mark is dropped with it, so that the old rows do not count as unsaved.
        if (m_изменена && !m_восстанавливается) {
            m_переоткрыть = true;
            m_изменена = false;
            return;
        }
    }
    if (вид > 1 && r == 0)
        кодыСписков(m_строки[0].комбо.выбранный, 0);
    // Row 13 has registry codes only for legal entities (3, 6) and public-law subjects (4, 7); for
    // kinds 2 and 5 КодСписка finds no table for it.
    if (r == 13 && (вид == 3 || вид == 4 || вид == 6 || вид == 7))
        кодыСписков(m_строки[13].комбо.выбранный, 13);
    // The flag covers a single pick; left set, it would silence the question at the next change of
    // kind.
    m_восстанавливается = false;
}

// Offers to copy record k of the engineers' list, counted from 0, into the rows. A refusal also
// empties row 1, so no engineer stays chosen whose data were not taken.
void RecordEditorSession::заполнитьИнженера(int k) {
    const Answer ответ = prompter().message(
        QStringLiteral("Заполнить данные о кадастровом инженере ") + вКавычках(m_строки[1].комбо.текст) + u'?',
        MessageButtons::YesNo, MessageIcon::Question);
    if (ответ != Answer::Yes) {
        m_строки[1].комбо.текст.clear();
        m_строки[1].комбо.выбранный = -1;
        return;
    }
    if (k >= m_инженеры.записи().size())
        return;
    const QStringList элементы = Разбить(m_инженеры.записи()[k]);
    // Item j belongs to row j from 2 on: записатьИнженера puts a kind letter in front and leaves
    // out row 1, and the two shifts cancel out. Rows that are not text fields are passed over.
    for (int j = 2; j < элементы.size() && j < числоСтрок(); ++j) {
        Строка& с = m_строки[j];
        if (с.описание.вид == ВидПоля::Текст || с.описание.вид == ВидПоля::Многострочный)
            ввестиТекст(j, элементы[j]);
    }
}

// --- Confirmation -------------------------------------------------------------------------

bool RecordEditorSession::проверить() {
    const int вид = m_место.вид;
    const auto& строки = m_разметка.строки;
    // Reset on each run, so that after a refusal the window finds the row to focus here, and -1
    // means there is none.
    m_фокус = -1;
    // Shows the message, remembers the row and returns false, so that a check can refuse and leave
    // in one statement.
    auto отказ = [&](int строка, const QString& текст, MessageIcon значок = MessageIcon::Warning) {
        prompter().message(текст, MessageButtons::Ok, значок);
        m_фокус = строка;
        return false;
    };
    // Yes goes back to row 0 to change the form; No accepts the legal entity and carries on with
    // the remaining checks.
    if (m_версия >= 4 && вид == 1) {
        const QString m1 = QStringLiteral("В версии 0") + QString::number(m_версия)
                           + QStringLiteral(" XML-схемы межевого плана не предусмотрено внесение сведений о "
                                            "кадастровом инженере как о юридическом лице.\r\nДля корректной "
                                            "выгрузки в XML в поле \"ОПФ\" измените значение на \"Физическое лицо\" "
                                            "- \"Да\", все равно сохранить - \"Нет\".");
        if (prompter().message(m1, MessageButtons::YesNo, MessageIcon::Question) == Answer::Yes) {
            m_фокус = 0;
            return false;
        }
    }
    const bool физЛицо = вид == 0 && числоСтрок() > 0 && m_строки[0].комбо.выбранный == 0;
    if (m_версия >= 4) {
        // The first failing row ends the check, so one message is shown at a time. Required rows
        // of other control kinds, such as check boxes and addresses, are not tested here.
        for (int i = 0; i < строки.size() && i < числоСтрок(); ++i) {
            if (!строки[i].обязательное)
                continue;
            const QString& подпись = строки[i].подпись;
            if (строки[i].вид == ВидПоля::Список) {
                const СостояниеКомбо& комбо = m_строки[i].комбо;
                // Text typed without choosing an entry leaves the position at -1 and is refused,
                // even though the row looks filled.
                if (комбо.выбранный < 0 || комбо.текст.trimmed().isEmpty())
                    return отказ(i, QStringLiteral("Необходимо обязательно выбрать строку в списке ") + вКавычках(подпись) + u'.');
            } else if (строки[i].вид == ВидПоля::Текст || строки[i].вид == ВидПоля::Многострочный) {
                const QString текст = m_строки[i].текст.trimmed();
                if (текст.isEmpty())
                    return отказ(i, QStringLiteral("Необходимо обязательно заполнить поле ") + вКавычках(подпись) + u'.');
                // Generation 8 is left out because it has its own check further down. The
                // untrimmed text is tested, so spaces around a correct number are refused.
                if (физЛицо && m_разметка.ключи.value(i) == u"КИАттестат" && m_версия > 4 && m_версия != 8
                    && !форматАттестата(m_строки[i].текст))
                    return отказ(i, QStringLiteral("Необходимо обязательно заполнить поле ") + вКавычках(подпись)
                                        + QStringLiteral(" в формате \"ХХ-ХХ-N\"."));
            }
        }
    }
    if (физЛицо && m_версия >= 5) {
        // The paired rows are found from the end of the key list: with 12 keys U is 11, a is 8 and
        // b is 7. A change in the number or order of the last keys of an engineer block has to be
        // matched here.
        const int U = static_cast<int>(m_разметка.ключи.size()) - 1;
        const int a = U - 3;
        const int b = U - 4;
        const bool естьA = !значение(a).isEmpty();
        const bool естьB = !значение(b).isEmpty();
        auto m5 = [&](int заполнена, int пустая) {
            return отказ(пустая, QStringLiteral("Если заполнено поле ") + вКавычках(строки.value(заполнена).подпись)
                                      + QStringLiteral(", необходимо обязательно заполнить поле ")
                                      + вКавычках(строки.value(пустая).подпись) + u'.');
        };
        // The two rows must be both filled or both empty. The focus goes to the empty one, which
        // is the second argument of m5.
        if (естьA && !естьB)
            return m5(a, b);
        if (!естьA && естьB)
            return m5(b, a);
        // In generation 8 the number sits in the last row and may stay empty; only a non-empty one
        // must match the format. The cleaning works on a local copy, so the row itself keeps its
        // text.
        if (m_версия == 8) {
            const int последняя = числоСтрок() - 1;
            QString текст = значение(последняя);
            ОчиститьТекстЯчейки(текст, false);
            if (!текст.isEmpty() && !форматАттестата(текст))
                return отказ(последняя, QStringLiteral("Необходимо обязательно заполнить поле ")
                                             + вКавычках(строки.value(последняя).подпись)
                                             + QStringLiteral(" в формате \"ХХ-ХХ-N\"."));
        }
    }
    return true;
}

QString RecordEditorSession::собратьЗапись() const {
    const int вид = m_разметка.вид;  // the rows shown, also while a kind change runs
    const int подвид = ВидЗаписи::Подвид(вид);
    const int адрес = подвид == 0 ? 17 : подвид == 1 ? 16 : -1;
    QStringList элементы;
    // Writes one item per key, not per row, because readers find items by index. Keys past the
    // last row give empty items: 28 keys over 20 rows would add 8.
    for (int i = 0; i < m_разметка.ключи.size(); ++i) {
        if (i >= числоСтрок()) {
            элементы.append(QString());
        } else if (i == 0 || i == 11 || (i == 13 && подвид != 0)) {
            элементы.append(QString::number(m_строки[i].комбо.выбранный));
        } else if (i == адрес) {
            элементы.append(ЭлементИзАдреса(m_строки[i].тег, m_строки[i].текст));
        } else {
            элементы.append(Элемент(значение(i)));
        }
    }
    элементы.append(Маркер);
    return Соединить(элементы);
}

QString RecordEditorSession::текстПечати() const {
    // Row 10 is a check box that is itself not printed; unless it is ticked, the rows after it are
    // left out of the text too.
    const bool получатель = числоСтрок() > 10 && m_строки[10].флажок;
    QString текст;
    for (int i = 0; i < m_разметка.ключи.size() && i < числоСтрок(); ++i) {
        if (i == 10 || (i > 10 && !получатель))
            continue;
        const QString v = значение(i).trimmed();
        // Blank rows leave no gap: values A, blank and B give ", A, B", and the first two
        // characters are cut off below.
        if (!v.isEmpty())
            текст += QStringLiteral(", ") + v;
    }
    if (текст.startsWith(QStringLiteral(", ")))
        текст.remove(0, 2);
    return Элемент(текст.trimmed());
}

// Works in two passes. The first blanks the field of each key and builds the record; the second
// writes the values. The blanking has to be finished first, because several keys can share a field
// and the second pass appends to what it finds there.
void RecordEditorSession::записатьИнженера() {
    QString запись = m_строки.value(0).комбо.выбранный == 0 ? QStringLiteral("Ф") : QStringLiteral("Ю");
    for (int i = 0; i < m_разметка.ключи.size(); ++i) {
        задатьПоле(элементКлюча(m_разметка.ключи[i]), {});
        // Row 1 is left out to make up for the leading letter, which keeps items 2 and up level
        // with their rows for заполнитьИнженера.
        if (i != 1)
            запись += u'\'' + Элемент(значение(i));
    }
    задатьПоле(элементКлюча(m_разметка.КлючЗаписи.value(0)), запись);
    QString ошибка;
    // A failure here is only reported: the record is already in its field, and the separate fields
    // are still filled below.
    if (!СписокИнженеров::добавить(запись, m_версия, &ошибка))
        prompter().message(QStringLiteral("Не удалось дополнить список кадастровых инженеров: ") + ошибка,
                           MessageButtons::Ok, MessageIcon::Warning);
    for (int i = 0; i < m_разметка.ключи.size(); ++i) {
        const QString& ключ = m_разметка.ключи[i];
        const int n = элементКлюча(ключ);
        if (n < 0)
            continue;
        const QString v = значение(i);
        QString поле = значениеПоля(n);
        // The parts of a name gather in one field: index 0 or 1 starts it, and later non-blank
        // parts are added after a space, so A and B become "A B".
        if (ключ.endsWith(QStringLiteral("ФИО"))) {
            if (i <= 1)
                поле = v;
            else if (!v.trimmed().isEmpty())
                поле += u' ' + v;
            поле = поле.trimmed();
        } else if (ключ == u"КИЮрЛицо") {
            const QString w = Элемент(v);
            if (!w.isEmpty())
                поле = поле.isEmpty() ? w : поле + QStringLiteral(", ") + w;
        } else {
            поле = Элемент(v);
        }
        задатьПоле(n, поле);
    }
}

void RecordEditorSession::записать() {
    if (m_место.вид <= 1) {
        записатьИнженера();
        return;
    }
    // Both strings are built from the rows before the first write to the plan.
    const QString запись = собратьЗапись();
    const QString текст = текстПечати();
    if (ВидЗаписи::ВТаблицеЧастей(m_место.вид)) {
        задатьЯчейку(m_место.графаТекста, {});
        задатьЯчейку(m_место.графаТекста, текст);
        задатьЯчейку(m_место.графаЗаписи, запись);
    } else {
        задатьПоле(m_место.поле, {});
        задатьПоле(m_место.полеТекста, текст);
        задатьПоле(m_место.поле, запись);
    }
}

// Returns true only when the record was written and the window may close. A failed check returns
// false, and so does a write made during a change of kind; neither touches m_изменена.
bool RecordEditorSession::подтвердить() {
    if (!проверить())
        return false;
    записать();
    if (m_безЗакрытия)
        return false;
    m_изменена = false;
    return true;
}

// --- The other ways out -------------------------------------------------------------------

void RecordEditorSession::вернутьМесто() {
    // The current kind may differ from the one the window was opened with, but a change of kind
    // stays within 0-1, 2-4 or 5-7, so the branch still leads to the original place.
    const int вид = m_место.вид;
    if (вид <= 1) {
        for (auto it = m_исходное.поля.cbegin(); it != m_исходное.поля.cend(); ++it)
            задатьПоле(it.key(), it.value());
    } else if (ВидЗаписи::ВТаблицеЧастей(вид)) {
        задатьЯчейку(m_место.графаТекста, {});
        задатьЯчейку(m_место.графаТекста, m_исходное.текст);
        задатьЯчейку(m_место.графаЗаписи, m_исходное.запись);
    } else {
        задатьПоле(m_место.поле, {});
        задатьПоле(m_место.полеТекста, m_исходное.текст);
        задатьПоле(m_место.поле, m_исходное.запись);
    }
}

bool RecordEditorSession::отменить() {
    // With m_повторно set the question is asked even if nothing is marked as changed. Yes closes
    // only if the record passes the checks, No puts the original contents back, and Cancel keeps
    // the window open.
    if (!m_изменена && !m_повторно)
        return true;
    const Answer ответ = prompter().message(QStringLiteral("Сохранить изменения?"), MessageButtons::YesNoCancel,
                                            MessageIcon::Warning);
    if (ответ == Answer::Yes)
        return подтвердить();
    if (ответ == Answer::No) {
        m_изменена = false;
        вернутьМесто();
        return true;
    }
    return false;
}

// The way out through the window frame. Unlike отменить it does not look at m_повторно, and No
// closes without calling вернутьМесто.
bool RecordEditorSession::закрытьОкно() {
    if (!m_изменена)
        return true;
    const Answer ответ = prompter().message(QStringLiteral("Сохранить изменения?"), MessageButtons::YesNoCancel,
                                            MessageIcon::Warning);
    if (ответ == Answer::Yes)
        return подтвердить();  // a refused record keeps the window open
    if (ответ == Answer::No) {
        m_изменена = false;
        return true;
    }
    return false;
}

bool RecordEditorSession::очистить() {
    const Answer ответ = prompter().message(QStringLiteral("Вы хотите очистить все данные и закрыть форму?"),
                                            MessageButtons::YesNo, MessageIcon::Warning, {}, Answer::No);
    if (ответ != Answer::Yes)
        return false;
    const int вид = m_место.вид;
    // For kinds 0 and 1 both the record field and the separate field of each key are emptied, as
    // записатьИнженера fills them all.
    if (ВидЗаписи::ВТаблицеЧастей(вид)) {
        задатьЯчейку(m_место.графаЗаписи, {});
        задатьЯчейку(m_место.графаТекста, {});
    } else if (ВидЗаписи::ВПолях(вид)) {
        задатьПоле(m_место.полеТекста, {});
        задатьПоле(m_место.поле, {});
    } else {
        задатьПоле(элементКлюча(m_разметка.КлючЗаписи.value(0)), {});
        for (const QString& ключ : m_разметка.ключи)
            задатьПоле(элементКлюча(ключ), {});
    }
    m_изменена = false;
    return true;
}
