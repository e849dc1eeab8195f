/*
 * Drives the choice of where coordinates are copied from: it lists the tables that hold points,
 * followed by four group entries, and keeps the state of the choice, the check boxes and eight
 * style combos. Loading fills the combos and the list and preselects the previous source; each
 * later choice or typed text recomputes which combos are enabled. Confirming writes the state back
 * to the program-wide options, which the next load starts from. The combos stand in two groups of
 * four, 0 to 3 for existing points and 4 to 7 for new ones, and several loops rely on that order.
 */
#include <QHash>

#include <algorithm>

#include "import/CoordinateCopyChoice.h"

#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "drawing/StyleCommands.h"
#include "geometry/CoordinateSources.h"
#include "geometry/CopyChoice.h"
#include "geometry/InsertOptions.h"
#include "geometry/PlanTables.h"
#include "model/SectionTable.h"
#include "plan/GridHelpers.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

namespace {

// The table is built once, on the first call. From version 6 two keys get another caption, so they
// are tested before the lookup; a key that is not listed gives an empty caption.
QString заголовок(const QString& key, int version) {
    static const QHash<QString, QString> captions{
        {"ОУТочкиЗемУч", "Образуемые участки"},
        {"ОУТочкиЧастиЗемУч", "Образуемые участки - части"},
        {"ИУГраницыЧастей", "Измененные участки"},
        {"ИУГраницыЧастейС", "Измененные участки - существующие"},
        {"ИУГраницыЧастейУ", "Измененные участки - уточненные"},
        {"ИУГраницыЧастиС", "Измененные участки - уточн. части (сущ. точки)"},
        {"ИУГраницыЧастиУ", "Измененные участки - уточн. части (уточн. точки)"},
        {"УУТочкиС", "Уточняемые участки - существующие"},
        {"УУТочкиУ", "Уточняемые участки - уточненные"},
        {"УУГраницыЧасти", "Уточняемые части"},
        {"УУГраницыЧастиС", "Уточняемые части - существующие"},
        {"УУГраницыЧастиУ", "Уточняемые части - уточненные"},
        {"УУУГраницыЧастиС", "Уточняемые части (сущ. точки)"},
        {"УУУГраницыЧастиУ", "Уточняемые части (уточн. точки)"},
        {"ОбразЧастиА", "Образуемые части"},
        {"ОЧГраницыЧастиС", "Образуемые части (сущ. точки)"},
        {"ОЧГраницыЧастиУ", "Образуемые части (уточн. точки)"},
        {"ГПТочки", "Геодезические построения"},
        {"РУТочки", "Расположение участков"},
        {"ЧУТочки", "Чертеж участков"},
        {"АбрисАТочки", "Абрис А"},
        {"АбрисБТочки", "Абрис Б"},
        {"АбрисВТочки", "Абрис В"},
        {"АбрисГТочки", "Абрис Г"},
        {"ИДГеоОснова", "Геодезическая основа"},
        {"АСТочки", "Знак"},
        {"СхемаМежЗнТочки", "Схема"},
        {"СхемаКПТТочки", "СхемаКПТ"},
    };
    if (version >= 6 && key == u"ИУГраницыЧастей")
        return QStringLiteral("Измененные участки - образуемые части");
    if (version >= 6 && key == u"УУГраницыЧасти")
        return QStringLiteral("Уточняемые части - образуемые");
    return captions.value(key);
}

const QStringList& группы() {
    static const QStringList names{"Текстовые разделы - участки", "Текстовые разделы - части", "Графические разделы",
                                   ВыборКопированияКоординат::ВсеРазделы};
    return names;
}

}  // namespace

// Keeps the order of ИсточникиКоординат without skipping an entry, because loading uses one index
// for both lists.
std::vector<ИсточникКопирования> ИсточникиКопирования(int версияXML) {
    std::vector<ИсточникКопирования> rows;
    for (const ИсточникКоординат& e : ИсточникиКоординат(версияXML))
        rows.push_back({e.КлючИсточника, заголовок(e.КлючИсточника, версияXML), e.ЧертежнаяТаблица, e.ДваНабора});
    return rows;
}

ВыборКопированияКоординат::ВыборКопированияКоординат(const ТаблицыПлана& plan, bool fromGr)
    : m_plan(plan), m_fromGr(fromGr) {
    // The position within a group sets the kind: 0 symbol, 1 colour, 2 line type, 3 colour again.
    // Combo 6, for example, gives 6 % 4 = 2, the line type of new points.
    for (int k = 0; k < 8; ++k) {
        const int position = k % 4;
        m_combos[static_cast<size_t>(k)].Вид = position == 0   ? ВидСтиля::СимволТочки
                                               : position == 2 ? ВидСтиля::ТипЛинии
                                                               : ВидСтиля::Цвет;
    }
}

// Returns false, after a status line and a message, when no table holds coordinates; the list is
// then empty and nothing is chosen.
bool ВыборКопированияКоординат::Загрузить(Prompter& prompter, StatusSink& status) {
    m_confirmed = false;
    const auto& options = параметрыКопирования();
    if (m_fromGr) {
        const auto& styles = стилиТочекПоУмолчанию();
        // The order must match the combo order and the pointer array in OK, or a style would be
        // saved into another one's field.
        const QString values[8] = {styles.ЗнакТочкиПоУмолчанию, styles.ЦветТочкиПоУмолчанию, styles.СтильЛинииПоУмолчанию,
                                   styles.ЦветЛинииПоУмолчанию, styles.ЗнакНовойТочки,       styles.ЦветНовойТочки,
                                   styles.СтильНовойЛинии,      styles.ЦветНовойЛинии};
        for (int k = 0; k < 8; ++k) {
            КомбоСтиля& combo = m_combos[static_cast<size_t>(k)];
            for (const ЭлементСтиля& item : ЭлементыСтиля(combo.Вид))
                combo.Элементы << item.текст;
            выбратьСтроку(k, values[k]);
        }
        // An option text that cannot be read as true or false counts as ticked.
        ВсеТаблицы = ИстинаИзТекста(options.КопироватьВсеТаблицы).value_or(true) ? Флажок::Установлен : Флажок::Снят;
        ВсеЭкземпляры = ИстинаИзТекста(options.КопироватьВсеЭкземпляры).value_or(true) ? Флажок::Установлен : Флажок::Снят;
    }
    const int version = m_plan.ВерсияXML();
    m_candidates = ИсточникиКопирования(version);
    const auto& entries = ИсточникиКоординат(version);
    m_list.clear();
    for (size_t r = 0; r < m_candidates.size(); ++r) {
        // The index r addresses the same source in both lists; it is also what a list entry stores
        // as its data.
        const ИсточникКоординат& e = entries[r];
        const int section = НомерРаздела(e.Раздел);
        if (section < 0)
            continue;
        const int count = m_plan.ЧислоЭкземпляров(section);
        for (int instance = 1; instance <= count; ++instance) {
            if (!m_plan.ЭкземплярЕсть(section, instance))
                continue;
            const auto* grid = m_plan.Таблица(instance, e.КлючТаблицы());
            // Tables without points are left out, so an entry for a single table always has
            // something to copy.
            if (!grid || ТаблицаПустая(grid, 0))
                continue;
            QString caption = m_candidates[r].Заголовок;
            // Only later instances carry their number: the second one of a section ends in " (2)".
            if (instance > 1)
                caption += QStringLiteral(" (%1)").arg(instance);
            m_list.push_back({caption, static_cast<int>(r), instance});
        }
    }
    // Tested before the group entries are added, since with them the list would never be empty.
    if (m_list.empty()) {
        status.showStatus(QStringLiteral("Перенос координат не выполнен."));
        prompter.message(QStringLiteral("В текстовых и графических разделах не найдены координаты для переноса!"),
                         MessageButtons::Ok, MessageIcon::Information);
        return false;
    }
    // Groups store negative data, so they cannot be mistaken for a source index: -1 parcels, -2
    // parts, -3 graphic sections, -4 all sections.
    for (int g = 0; g < 4; ++g)
        m_list.push_back({группы()[g], -(g + 1)});
    предвыбрать();
    // The saved ticks are applied after the combos are filled and a source is chosen: a ticked
    // group then replaces the loaded styles with the prescribed ones, unless all sections are
    // chosen.
    if (m_fromGr) {
        m_types = {options.ТипыСуществующихИзИсходной, options.ТипыНовыхИзИсходной};
        обновитьТипыГруппы(0);
        обновитьТипыГруппы(1);
    }
    return true;
}

// Finds the list entry of the last confirmed source. A stored source key is matched together with
// its instance, an instance below 1 counting as 1; a stored number such as "-3" is matched with
// the entry data and so finds a group. When the entry is no longer listed, the first one is
// chosen.
void ВыборКопированияКоординат::предвыбрать() {
    const ВыборИсточника& previous = выборРастра();
    int chosen = -1;
    if (!previous.КодРастра.isEmpty()) {
        const auto row = std::find_if(m_candidates.begin(), m_candidates.end(),
                                      [&](const auto& c) { return c.Ключ == previous.КодРастра; });
        if (row != m_candidates.end()) {
            const int r = static_cast<int>(row - m_candidates.begin());
            const int instance = std::max(previous.НомерРастра, 1);
            for (size_t i = 0; i < m_list.size() && chosen < 0; ++i)
                if (m_list[i].Данные == r && m_list[i].Экземпляр == instance)
                    chosen = static_cast<int>(i);
        } else if (const auto number = ЧислоЦеликом(previous.КодРастра)) {
            for (size_t i = 0; i < m_list.size() && chosen < 0; ++i)
                if (m_list[i].Данные == *number)
                    chosen = static_cast<int>(i);
        }
    }
    if (chosen < 0 && !m_list.empty())
        chosen = 0;
    if (chosen >= 0)
        Выбрать(chosen);
}

void ВыборКопированияКоординат::Выбрать(int index) {
    if (index < 0 || index >= static_cast<int>(m_list.size()))
        return;
    m_chosen = index;
    m_text = m_list[static_cast<size_t>(index)].Заголовок;
    обновитьПоИсточнику();
}

// Typed text belongs to no list entry, so the index becomes -1, and confirming then leaves the
// remembered source as it was.
void ВыборКопированияКоординат::ВвестиТекст(const QString& text) {
    m_chosen = -1;
    m_text = text;
    обновитьПоИсточнику();
}

// Brings the combos, check boxes and types caption in line with the current source. The combos
// come first because they depend on the text alone; the rest needs a list entry, so typed text
// leaves it unchanged.
void ВыборКопированияКоординат::обновитьПоИсточнику() {
    обновитьТипыГруппы(0);
    обновитьТипыГруппы(1);
    if (m_chosen < 0)
        return;
    const int c = m_list[static_cast<size_t>(m_chosen)].Данные;
    // A group spans many instances, so that box turns grey; from -3 down the tables box does too.
    // Choosing a single table later does not reset a grey box here.
    if (c < 0)
        ВсеЭкземпляры = Флажок::Серый;
    if (c <= -3)
        ВсеТаблицы = Флажок::Серый;
    // For all sections the types caption stays as it was.
    if (c == -4)
        return;
    const bool ownStyles = (c >= 0 && m_candidates[static_cast<size_t>(c)].Стили) || c == -3;
    m_typesCaption = ownStyles ? ИзИсходной : ПоПриказу;
}

void ВыборКопированияКоординат::УстановитьТип(int group, bool ticked) {
    m_types[static_cast<size_t>(group)] = ticked;
    обновитьТипыГруппы(group);
}

// A ticked group takes the prescribed styles and locks its four combos, group 1 being combos 4 to
// 7. With all sections chosen the combos stay open and keep their values even when ticked.
// Unticking only unlocks them; the earlier styles do not come back.
void ВыборКопированияКоординат::обновитьТипыГруппы(int group) {
    const bool all = m_text == ВсеРазделы;
    if (m_types[static_cast<size_t>(group)] && !all)
        типыПоПриказу(group);
    for (int k = 4 * group; k < 4 * group + 4; ++k)
        m_combos[static_cast<size_t>(k)].Доступен = !m_types[static_cast<size_t>(group)] || all;
}

// The groups differ only in the line colour, black for existing and red for new. Where the combos
// were never filled, these calls change nothing.
void ВыборКопированияКоординат::типыПоПриказу(int group) {
    выбратьСтроку(4 * group, QStringLiteral("окружн. зал."));
    выбратьСтроку(4 * group + 1, QStringLiteral("черный"));
    выбратьСтроку(4 * group + 2, QStringLiteral("сплошная"));
    выбратьСтроку(4 * group + 3, group == 0 ? QStringLiteral("черный") : QStringLiteral("красный"));
}

void ВыборКопированияКоординат::выбратьСтроку(int k, const QString& text) {
    ВыбратьСтрокуКомбо(m_combos[static_cast<size_t>(k)], text);
}

void ВыборКопированияКоординат::запомнить(int k) { ЗапомнитьКомбо(m_combos[static_cast<size_t>(k)]); }

// A text missing from the list selects the first item, so index and text always agree after this
// call. An empty combo is left alone, which also keeps the access by index valid.
void ВыбратьСтрокуКомбо(КомбоСтиля& combo, const QString& text) {
    if (combo.Элементы.isEmpty())
        return;
    const qsizetype found = combo.Элементы.indexOf(text);
    combo.Индекс = found < 0 ? 0 : static_cast<int>(found);
    combo.Текст = combo.Элементы[combo.Индекс];
}

// Unlike ВыбратьСтрокуКомбо, this keeps a text that is not among the items and marks it with index
// -1.
void ПоказатьСтрокуКомбо(КомбоСтиля& combo, const QString& text) {
    combo.Индекс = static_cast<int>(combo.Элементы.indexOf(text));
    combo.Текст = text;
}

// Saves the state a cancelled chooser goes back to; it is taken when a combo gets the focus and
// again after each click.
void ЗапомнитьКомбо(КомбоСтиля& combo) {
    combo.ПрежнийИндекс = combo.Индекс;
    combo.ПрежнийТекст = combo.Текст;
}

void ВыборКопированияКоординат::ФокусКомбо(int k) { запомнить(k); }

void ВыборКопированияКоординат::ЩелчокКомбо(int k, int index, const ВыборЦвета& chooseColour) {
    ЩелчокКомбоСтиля(m_combos[static_cast<size_t>(k)], index, chooseColour);
}

// Handles a click on a combo item. The last item is a command that opens a chooser instead of
// naming a style: with five items, index 4 is the command. An accepted answer replaces the text
// while the index stays on the command item.
void ЩелчокКомбоСтиля(КомбоСтиля& combo, int index, const ВыборКопированияКоординат::ВыборЦвета& chooseColour) {
    if (index < 0 || index >= combo.Элементы.size())
        return;
    // What a cancelled chooser restores: the choice before this click, whatever focus changes
    // the chooser's window brings meanwhile.
    const int прежнийИндекс = combo.ПрежнийИндекс;
    const QString прежнийТекст = combo.ПрежнийТекст;
    combo.Индекс = index;
    combo.Текст = combo.Элементы[index];
    const bool command = index == combo.Элементы.size() - 1;
    if (command) {
        // A colour, a line width or a radius: a cancelled or empty answer restores the choice,
        // so the command's own text never becomes a style.
        const auto answer = combo.Вид == ВидСтиля::Цвет
                                ? (chooseColour ? chooseColour(combo.ПрежнийТекст) : std::nullopt)
                            : combo.Вид == ВидСтиля::ТипЛинии ? ЗапроситьТолщинуЛинии()
                                                              : ЗапроситьРадиусОкружности();
        if (!answer) {
            combo.Индекс = прежнийИндекс;
            combo.Текст = прежнийТекст;
        } else {
            combo.Текст = *answer;
        }
    }
    // The outcome becomes the state that the next cancelled chooser restores.
    ЗапомнитьКомбо(combo);
}

// Takes over typed text without saving it as the previous state, so a cancelled chooser may still
// return to an earlier one.
void ВыборКопированияКоординат::ТекстКомбо(int k, const QString& text) {
    КомбоСтиля& combo = m_combos[static_cast<size_t>(k)];
    combo.Индекс = static_cast<int>(combo.Элементы.indexOf(text));
    combo.Текст = text;
}

// Writes the choice to the program-wide options. The styles and their two ticks are saved only
// when the graphic options were loaded, as the combos are empty otherwise.
void ВыборКопированияКоординат::OK() {
    auto& options = параметрыКопирования();
    if (m_fromGr) {
        auto& styles = стилиТочекПоУмолчанию();
        QString* values[8] = {&styles.ЗнакТочкиПоУмолчанию, &styles.ЦветТочкиПоУмолчанию, &styles.СтильЛинииПоУмолчанию,
                              &styles.ЦветЛинииПоУмолчанию, &styles.ЗнакНовойТочки,       &styles.ЦветНовойТочки,
                              &styles.СтильНовойЛинии,      &styles.ЦветНовойЛинии};
        for (int k = 0; k < 8; ++k)
            *values[k] = m_combos[static_cast<size_t>(k)].Текст;
    }
    // A grey box is saved as ticked, since only the cleared state counts as false.
    options.КопироватьВсеТаблицы = ТекстИстины(ВсеТаблицы != Флажок::Снят);
    options.КопироватьВсеЭкземпляры = ТекстИстины(ВсеЭкземпляры != Флажок::Снят);
    if (m_fromGr) {
        options.ТипыСуществующихИзИсходной = m_types[0];
        options.ТипыНовыхИзИсходной = m_types[1];
    }
    ВыборИсточника& choice = выборРастра();
    if (m_chosen < 0) {
        options.ТипыСуществующихИзИсходной = false;
    } else {
        const Элемент& entry = m_list[static_cast<size_t>(m_chosen)];
        if (entry.Данные >= 0) {
            choice.КодРастра = m_candidates[static_cast<size_t>(entry.Данные)].Ключ;
            choice.НомерРастра = entry.Экземпляр;
        } else {
            // A group is stored as its number in text form, "-2" for parts, which предвыбрать
            // reads back; the remembered instance is not touched.
            choice.КодРастра = QString::number(entry.Данные);
        }
    }
    // Set last, and cleared at the start of each load, so it holds only for a choice confirmed
    // since then.
    m_confirmed = true;
}
