#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "plan/DrawingStyles.h"

class Prompter;
class StatusSink;
class ТаблицыПлана;

// The logic of the dialog "Копирование координат": which tables of the plan can serve as the
// source of a coordinate copy, the preselection of the last confirmed choice, the options "все
// таблицы раздела" and "все экземпляры раздела", and, for a drawing target, the styles of the
// existing and of the new points. The window shows this state and hands the user's actions to
// it; OK writes the result into the program-wide values of the copy (CopyChoice.h) and the
// default styles (InsertOptions.h).

// One row of the candidate table of a generation: the key (with its pair letter), the caption
// shown, whether the table carries styles of its own, whether it is one coordinate set.
struct ИсточникКопирования {
    QString Ключ;
    QString Заголовок;
    bool Стили = false;
    bool Пара = false;
};
// Table A (generations 2, 3, 5), B (4) or C (6, 8).
std::vector<ИсточникКопирования> ИсточникиКопирования(int версияXML);

enum class Флажок { Снят, Установлен, Серый };

// One style combo: the items of its kind, the chosen item (-1: typed text), the text shown.
struct КомбоСтиля {
    ВидСтиля Вид = ВидСтиля::СимволТочки;
    QStringList Элементы;
    int Индекс = -1;
    QString Текст;
    bool Доступен = true;
    // The choice remembered at focus and after each click; a cancelled colour chooser restores it.
    int ПрежнийИндекс = -1;
    QString ПрежнийТекст;
};

class ВыборКопированияКоординат {
public:
    struct Элемент {
        QString Заголовок;
        int Данные = 0;  // the candidate row, or a group code -1 .. -4
        int Экземпляр = 1;  // the section's instance of a candidate row
    };
    // The colour chooser of "палитра...": the colour number chosen, nothing when cancelled.
    using ВыборЦвета = std::function<std::optional<QString>(const QString& current)>;

    static inline const QString ВсеРазделы = QStringLiteral("Все разделы");
    static inline const QString ИзИсходной = QStringLiteral("из исходной таблицы");
    static inline const QString ПоПриказу = QStringLiteral("по приказу №921");

    // `fromGr`: the target is a drawing table; the style frames are shown.
    ВыборКопированияКоординат(const ТаблицыПлана& plan, bool fromGr);

    // Builds the list and preselects. False when no table of the plan holds coordinates: the
    // status bar and a message say so and the dialog closes unconfirmed.
    bool Загрузить(Prompter& prompter, StatusSink& status);

    const std::vector<Элемент>& Список() const { return m_list; }
    const std::vector<ИсточникКопирования>& Кандидаты() const { return m_candidates; }
    // The chosen entry, -1 when text was typed instead.
    int Выбранный() const { return m_chosen; }
    QString ТекстИсточника() const { return m_text; }
    void Выбрать(int index);
    void ВвестиТекст(const QString& text);

    Флажок ВсеТаблицы = Флажок::Снят;
    Флажок ВсеЭкземпляры = Флажок::Снят;

    bool ПоказатьТипы() const { return m_fromGr; }
    bool Тип(int group) const { return m_types[static_cast<size_t>(group)]; }
    void УстановитьТип(int group, bool ticked);
    // The caption of both type boxes.
    QString ПодписьТипов() const { return m_typesCaption; }

    const КомбоСтиля& Комбо(int k) const { return m_combos[static_cast<size_t>(k)]; }
    void ФокусКомбо(int k);
    // A click that chose item `index` of combo k.
    void ЩелчокКомбо(int k, int index, const ВыборЦвета& chooseColour);
    void ТекстКомбо(int k, const QString& text);

    // The dialog's height in twips: 5055 with the style frames, 2370 without.
    int Высота() const { return m_fromGr ? 5055 : 2370; }

    // OK: writes the choice and confirms.
    void OK();
    bool Подтвержден() const { return m_confirmed; }

private:
    void обновитьПоИсточнику();
    void обновитьТипыГруппы(int group);
    void типыПоПриказу(int group);
    void выбратьСтроку(int k, const QString& text);
    void запомнить(int k);
    void предвыбрать();

    const ТаблицыПлана& m_plan;
    bool m_fromGr;
    std::vector<ИсточникКопирования> m_candidates;
    std::vector<Элемент> m_list;
    int m_chosen = -1;
    QString m_text;
    std::array<bool, 2> m_types{};
    QString m_typesCaption = ИзИсходной;
    std::array<КомбоСтиля, 8> m_combos;
    bool m_confirmed = false;
};

// The choice of item `index` of a style combo, as the copy dialog and the default styles dialog
// take it: "палитра..." asks the colour chooser, "другая..." for the line width, "радиус..." for
// the circle's radius; a cancelled or empty answer restores the item and text remembered last.
// The combo then remembers its choice.
void ЩелчокКомбоСтиля(КомбоСтиля& combo, int index, const ВыборКопированияКоординат::ВыборЦвета& chooseColour);
// Selects the first item equal to the text, or the first item when none is.
void ВыбратьСтрокуКомбо(КомбоСтиля& combo, const QString& text);
// Selects the first item equal to the text; a text that is no item (a colour number, a line
// width, a radius) is kept as the combo's own text.
void ПоказатьСтрокуКомбо(КомбоСтиля& combo, const QString& text);
// The combo remembers its item and text (at focus and after each click).
void ЗапомнитьКомбо(КомбоСтиля& combo);
